/*
 * Opens, reads, writes and seeks single files on top of g_fileMgr. Reading and writing take
 * separate paths: a read open loads the whole file into a memory block, and Read and Seek then
 * only move m_position within it, while a write open keeps a descriptor and passes the calls on to
 * the platform functions. Whichever of m_data and m_handle is set tells later calls which path to
 * take. Open refuses an object that is already open, so Close has to come before a second Open.
 */
#include "files/file.h"

#include <cstring>
#include <string_view>
#include <utility>

#include "files/file_error.h"
#include "platform/files/file_io.h"
#include "platform/files/write_all.h"

namespace {
// The buffer FileExists builds its name in: 256 bytes with the terminator.
constexpr size_t kMaxExistsName = 255;
} // namespace

std::string MakeDataPath(const char* name) {
    std::string path = "data\\";
    path += name ? name : "";
    size_t colon = path.find(':');
    // Keeps one character before the first colon: for C:\x.txt the path is data\C:\x.txt, the
    // colon is at 6, and erasing 5 characters leaves C:\x.txt.
    if (colon != std::string::npos && colon > 0)
        path.erase(0, colon - 1);
    for (size_t at = path.find("//"); at != std::string::npos; at = path.find("//"))
        path.erase(at, 1);
    return path;
}

bool FileExists(const char* name, bool diskOnly) {
    std::string path = MakeDataPath(name);
    if (path.size() > kMaxExistsName)
        return false;
    return g_fileMgr.Exists(path.c_str(), diskOnly);
}

bool CFile::Open(const char* name, uint32_t mode, bool addDataPrefix, bool diskOnly) {
    if (!name || IsOpen())
        return false;
    if (mode == kModeRead) {
        std::string path = addDataPrefix ? MakeDataPath(name) : std::string(name);
        if (path.size() > kMaxNameLength)
            return false;
        uint32_t size = 0;
        FileBlock data = g_fileMgr.GetData(path.c_str(), &size, diskOnly);
        if (!data)
            return false;
        // The members change only once the data is there, so a failed open leaves the object
        // closed and ready for another try.
        m_data = std::move(data);
        m_size = size;
        m_position = 0;
        m_name = std::move(path);
        return true;
    }
    if (!(mode & 1))
        return false;
    if (std::string_view(name).size() > kMaxNameLength) {
        ReportFileError(name);
        return false;
    }
    int fd = g_fileMgr.CreateDiskFile(name);
    if (fd < 0) {
        ReportFileError(name);
        return false;
    }
    m_handle = fd;
    m_size = static_cast<uint32_t>(platform::DescriptorSize(fd));
    m_position = 0;
    m_name = name;
    return true;
}

bool ReadWholeFileInto(const char* name, std::vector<uint8_t>& buffer, uint32_t* size) {
    if (!name)
        return false;
    const std::string path = MakeDataPath(name);
    if (path.size() > CFile::kMaxNameLength)
        return false;
    return g_fileMgr.GetDataInto(path.c_str(), buffer, size, false);
}

std::vector<uint8_t> CSpareFileBuffer::Take() {
    std::lock_guard<std::mutex> hold(m_lock);
    // Leaves the kept storage empty, so a second thread taking at the same time gets an empty
    // vector instead of sharing this one.
    return std::exchange(m_bytes, {});
}

void CSpareFileBuffer::Keep(std::vector<uint8_t>& bytes) {
    std::lock_guard<std::mutex> hold(m_lock);
    if (bytes.capacity() > m_bytes.capacity())
        std::swap(bytes, m_bytes);
}

bool CFile::Read(void* buffer, uint32_t count) {
    if (m_handle >= 0)
        return platform::ReadAll(m_handle, buffer, count);
    // In read mode m_position never exceeds m_size, so the subtraction cannot wrap; a read past
    // the end fails without copying a part.
    if (!m_data || count > m_size - m_position)
        return false;
    if (count)
        std::memcpy(buffer, m_data.get() + m_position, count);
    m_position += count;
    return true;
}

bool CFile::Write(const void* buffer, uint32_t count) {
    if (m_handle < 0)
        return false;
    return platform::WriteAll(m_handle, buffer, count);
}

bool CFile::Seek(int32_t distance, int origin) {
    if (m_handle >= 0) {
        if (origin < 0 || origin > 2)
            return true;
        return platform::SeekFile(m_handle, distance, origin);
    }
    if (!m_data)
        return false;
    uint32_t position = m_position;
    switch (origin) {
    case kSeekSet:
        position = static_cast<uint32_t>(distance);
        break;
    case kSeekCur:
        position = m_position + static_cast<uint32_t>(distance);
        break;
    case kSeekEnd:
        position = m_size + static_cast<uint32_t>(distance);
        break;
    default:
        break;
    }
    // The sums are unsigned, so a move before the start wraps to a large number and ends here too:
    // from position 10 of 100 bytes, -20 gives 4294967286, the position becomes 100 and the call
    // fails.
    if (position > m_size) {
        m_position = m_size;
        return false;
    }
    m_position = position;
    return true;
}

void CFile::Close() {
    if (m_handle >= 0) {
        platform::CloseFile(m_handle);
        m_handle = -1;
    } else {
        m_data.reset();
    }
    m_position = 0;
    m_size = 0;
}
