/*
 * Keeps the list of replay files in one folder, turns names into paths inside it, and hands the
 * chosen path to the replay manager for playback or recording. RefreshFileList fills the list,
 * SelectFile picks from it, and OpenReplayFile resolves the selection, the named file or a new
 * name. The stored path has two forms: a bare name after SetFilePath, and a path with the folder
 * once MakeNewFilePath has built one. SetReplayMgr has to come before OpenReplayFile, which
 * otherwise returns 0.
 */
#include "replay/replay_file_mgr.h"

#include <algorithm>
#include <cstdio>

#include "platform/files/file_io.h"
#include "replay/replay_mgr.h"

namespace {

constexpr size_t kPathLimit = 259;
constexpr const char* kExtension = ".vrf";
constexpr size_t kNumberedNameLength = 23;

bool EndsWithExtension(const std::string& name) {
    return name.size() >= 4 && name.compare(name.size() - 4, 4, kExtension) == 0;
}

} // namespace

CReplayFileMgr::CReplayFileMgr() = default;

CReplayFileMgr* CReplayFileMgr::GetInstance() {
    static CReplayFileMgr instance;
    return &instance;
}

bool CReplayFileMgr::SetReplayMgr(CReplayMgr* mgr) {
    if (!mgr)
        return false;
    m_mgr = mgr;
    return true;
}

bool CReplayFileMgr::IsSafeName(const std::string& name) {
    if (name.empty() || name.size() > kReplayMaxNameBytes || name.find("..") != std::string::npos)
        return false;
    for (const char c : name) {
        // Without the cast, a signed char holding 0xE9 would be negative and fall below 0x20, so
        // names with non-ASCII bytes would be refused.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || c == ':' || byte < 0x20 || byte == 0x7F)
            return false;
    }
    return true;
}

// Checks only the length, then reads up to four digits from position 15: "VelmoranReplay_0012.vrf"
// gives 12, and a non-digit in that first place gives 0.
int CReplayFileMgr::NumberOf(const std::string& name) {
    if (name.size() != kNumberedNameLength)
        return 0;
    int number = 0;
    for (size_t i = 15; i < 19 && name[i] >= '0' && name[i] <= '9'; ++i)
        number = number * 10 + (name[i] - '0');
    return number;
}

std::string CReplayFileMgr::PathInFolder(const std::string& name) const {
    if (!IsSafeName(name))
        return {};
    const std::string path = m_folder + "/" + name;
    // The name is one path part: what follows the folder holds no separator.
    if (path.size() > kPathLimit || path.compare(0, m_folder.size() + 1, m_folder + "/") != 0 ||
        path.find('/', m_folder.size() + 1) != std::string::npos)
        return {};
    return path;
}

bool CReplayFileMgr::SetFilePath(const std::string& name) {
    if (!m_userDefinedName || !IsSafeName(name))
        return false;
    m_path = name.substr(0, kPathLimit);
    return true;
}

bool CReplayFileMgr::RefreshFileList() {
    m_files.clear();
    // An index into the old list means nothing in the new one. A folder that cannot be listed
    // leaves the list empty and still returns true.
    m_selected = -1;
    std::vector<std::string> names;
    if (!platform::ListFolder(m_folder, &names))
        return true;
    for (const std::string& name : names) {
        if (!EndsWithExtension(name) || !IsSafeName(name))
            continue;
        const std::string path = m_folder + "/" + name;
        uint64_t size = 0;
        const int fd = platform::OpenForReading(path);
        if (fd < 0)
            continue;
        const bool regular = platform::RegularFileSize(fd, &size);
        platform::CloseFile(fd);
        if (regular)
            m_files.push_back(ReplayFileEntry{NumberOf(name), name});
    }
    return true;
}

const char* CReplayFileMgr::GetFileName(int index) const {
    if (index < 0 || size_t(index) >= m_files.size())
        return nullptr;
    return m_files[size_t(index)].name.c_str();
}

bool CReplayFileMgr::SelectFile(int index) {
    if (index < 0)
        return false;
    // An index past the end picks the last entry: 7 with three entries selects 2. An empty list
    // gives -1, which is no selection.
    m_selected = std::min(index, int(m_files.size()) - 1);
    return true;
}

bool CReplayFileMgr::NameExists() const {
    const std::string wanted = m_path + kExtension;
    for (const ReplayFileEntry& entry : m_files)
        if (entry.name == wanted)
            return true;
    return false;
}

int CReplayFileMgr::MakeNewFilePath() {
    RefreshFileList();
    // The name is tested again with its extension, which counts towards the 80 bytes: a 78-byte
    // name grows to 82 and a numbered name is used instead.
    if (m_userDefinedName && IsSafeName(m_path) && IsSafeName(m_path + kExtension)) {
        if (m_repeatedNameCheck && NameExists()) {
            m_path.clear();
            return -2;
        }
        // The path now holds a separator, so another call without a new SetFilePath fails the name
        // test above and takes a numbered name.
        m_path = PathInFolder(m_path + kExtension);
        return 1;
    }
    std::vector<int> numbers;
    for (const ReplayFileEntry& entry : m_files)
        numbers.push_back(entry.number);
    // Ascending order lets one pass find the lowest free number: 0, 1, 1, 2, 4 gives 3. Unsorted,
    // 2 before 1 would end at 2, which is taken.
    std::sort(numbers.begin(), numbers.end());
    int n = 1;
    for (const int number : numbers)
        if (number == n)
            ++n;
    char name[32];
    std::snprintf(name, sizeof name, "VelmoranReplay_%04d.vrf", n);
    m_path = PathInFolder(name);
    return 1;
}

int CReplayFileMgr::OpenReplayFile(int command, int, int) {
    if (!m_mgr)
        return 0;
    if (command == kReplayOpenSelected || command == kReplayOpenNamed) {
        std::string path;
        if (command == kReplayOpenSelected) {
            if (m_selected < 0 || m_files.empty())
                return 0;
            path = PathInFolder(m_files[size_t(m_selected)].name);
        } else {
            // No extension is added here, so the stored name has to be the full file name.
            path = PathInFolder(m_path);
        }
        if (path.empty() || !m_mgr->OpenFile(path, kReplayReadMode))
            return 0;
        return 1;
    }
    if (MakeNewFilePath() == -2)
        return -2;
    if (m_path.empty() || !m_mgr->OpenFile(m_path, kReplayWriteMode))
        return 0;
    return 1;
}
