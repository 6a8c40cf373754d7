/*
 * Serves one animation per kind and action from a fixed table. GetAnimation answers from the table
 * first, and on a miss builds a path with AnimationPath and hands it to LoadFile, which fills the
 * entry. Table entries are bare pointers into the files held by m_files, so both must be emptied
 * together, as Clear does. LoadFile also instantiates the file's first model into m_record,
 * replacing the previous one, while m_sizes keeps growing across loads.
 */
#include "files/granny_anim_bank.h"

#include <cstring>

#include "common/format.h"
#include "files/file.h"
#include "files/file_error.h"

GrannyAnimBank g_grannyAnimBank;

namespace {

constexpr const char* kActionNames[GrannyAnimBank::kUsedActions] = {"stand", "move", "attack",
                                                                    "dead", "damage"};
// The job whose model holds each kind's stand animation.
constexpr int kKindJobs[GrannyAnimBank::kUsedKinds] = {1288, 722,  1324, 1000, 1000,
                                                       1000, 1000, 1286, 1285, 1287};
// Kind 1 is never loaded.
constexpr int kNeverLoadedKind = 1;
constexpr int kFreedSections[4] = {1, 2, 4, 5};

std::unique_ptr<granny::File> ReadFile(const char* path) {
    CFile file;
    if (!file.Open(path)) {
        ReportFileError((std::string("Cannot find File : ") + path).c_str());
        return nullptr;
    }
    auto read = granny::ReadEntireFileFromMemory(file.GetSize(), file.GetData());
    if (!read)
        ReportGrannyReadFailure("Unable to load file .gr2 (GrannyAnimBank :: LoadFile)");
    return read;
}

} // namespace

GrannyAnimBank::GrannyAnimBank() {
    std::memset(m_table, 0, sizeof m_table);
}

GrannyAnimBank::~GrannyAnimBank() = default;

// The table is zeroed and the record dropped before the files, because both point into file
// memory. Animation pointers handed out earlier are dead after this call.
void GrannyAnimBank::Clear() {
    std::memset(m_table, 0, sizeof m_table);
    m_record.reset();
    m_sizes = GrannyInstantiation{};
    m_files.clear();
    m_lastFile.clear();
}

std::string GrannyAnimBank::AnimationPath(int kind, int action) const {
    // The cast turns a negative number into a huge one, so one compare rejects both ends: -1
    // becomes 4294967295.
    if (unsigned(kind) >= unsigned(kUsedKinds) || unsigned(action) >= unsigned(kUsedActions))
        return {};
    if (action == 0) {
        const auto jobName = GetGrannySeams().jobName;
        const char* name = jobName ? jobName(kKindJobs[kind]) : nullptr;
        return name ? FormatString("model\\3dmob\\%s", name) : std::string();
    }
    return FormatString("model\\3dmob_bone\\%d_%s.gr2", kind, kActionNames[action]);
}

const granny::Animation* GrannyAnimBank::GetAnimation(int kind, int action) {
    // The table is wider than the kinds and actions that have a path. An entry LoadFile put at
    // kind 50 is returned here, while an empty one there gets an empty path and null.
    if (kind >= 0 && kind < kKinds && action >= 0 && action < kActions && m_table[kind][action])
        return m_table[kind][action];
    const std::string path = AnimationPath(kind, action);
    if (path.empty())
        return nullptr;
    if (FileExists(path.c_str(), false) && kind != kNeverLoadedKind)
        LoadFile(path.c_str(), kind, action);
    // Reached with indices AnimationPath has already bounded. A load that failed leaves the entry
    // null, so the next call tries the file again.
    return m_table[kind][action];
}

bool GrannyAnimBank::LoadFile(const char* path, int kind, int action) {
    if (kind < 0 || kind >= kKinds || action < 0 || action >= kActions)
        return false;
    if (!granny::VersionsMatch(2, 1, 0, 5)) {
        ReportFileError("doesn't match the .h file used during compilation");
        return false;
    }
    std::unique_ptr<granny::File> file = ReadFile(path);
    if (!file)
        return false;
    m_lastFile = path;
    // Kept for the run: the instance record and the table point into what was read.
    granny::File& kept = *file;
    // Moving the pointer does not move the file it owns, so the reference taken before stays
    // valid.
    m_files.push_back(std::move(file));
    const granny::FileInfo* info = granny::GetFileInfo(kept);
    if (!info) {
        ReportFileError("Unable to access file data .gr2");
        return false;
    }
    m_artToolValue = info->artToolValue;
    m_exporterValue = info->exporterValue;
    m_record.reset();
    if (!info->models.empty())
        m_record = InstantiateGrannyModel(info->models.front(), m_sizes, nullptr);
    if (!info->animations.empty()) {
        // The animation comes from the file of the same name with its extension made ".gr2".
        std::string named = path;
        // A path such as "3_move.gr2" maps to itself, so that file is read twice: once for the
        // model, once for the animation.
        const size_t dot = named.rfind('.');
        if (dot != std::string::npos)
            named.erase(dot);
        named += ".gr2";
        std::unique_ptr<granny::File> animationFile = ReadFile(named.c_str());
        const granny::FileInfo* animationInfo =
            animationFile ? granny::GetFileInfo(*animationFile) : nullptr;
        if (animationInfo && animationInfo->animations.size() == 1) {
            // The entry points into animationFile, so that file has to join m_files as well.
            m_table[kind][action] = &animationInfo->animations.front();
            m_files.push_back(std::move(animationFile));
        } else if (animationInfo) {
            ReportFileError("This sample only supports single-animation files");
        }
    }
    if (!m_table[kind][action])
        return false;
    // Sized for the largest skeleton so far: after models of 40 and then 30 bones it still holds
    // 40.
    m_sizes.localPose = granny::NewLocalPose(m_sizes.maxBones);
    for (int s : kFreedSections)
        granny::FreeFileSection(kept, s);
    m_frameRate = C3dGrannyModelRes::kFrameRate;
    return true;
}
