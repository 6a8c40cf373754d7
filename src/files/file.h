#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "files/file_mgr.h"

// Reads a whole file as CFile::Open does in read mode (the data folder prefix, archives and
// disk), into a buffer the caller keeps between reads (see CFileMgr::GetDataInto).
bool ReadWholeFileInto(const char* name, std::vector<uint8_t>& buffer, uint32_t* size);

// The storage of the last file of one kind that went away, kept for the next one: reading a
// file of megabytes into fresh memory costs a page fault every 4 KB as it is first written.
class CSpareFileBuffer {
public:
    std::vector<uint8_t> Take();
    // Keeps the larger of the two storages; bytes is left with the other.
    void Keep(std::vector<uint8_t>& bytes);
    // The file read whole into the kept storage and parsed there, the storage kept again after.
    template <class Parse> bool Read(const char* name, Parse&& parse) {
        std::vector<uint8_t> bytes = Take();
        uint32_t size = 0;
        const bool loaded = ReadWholeFileInto(name, bytes, &size) && parse(bytes.data(), size);
        Keep(bytes);
        return loaded;
    }

private:
    std::mutex m_lock;
    std::vector<uint8_t> m_bytes;
};

// One file, read whole from the archives or the disk, or created on the disk for writing.
class CFile {
public:
    enum : uint32_t {
        kModeRead = 0,
        kModeWrite = 0x1001, // what the callers pass; any mode with bit 0 set writes
    };
    enum : int { kSeekSet = 0, kSeekCur = 1, kSeekEnd = 2 };
    // The name field: 128 bytes with its terminator.
    static constexpr size_t kMaxNameLength = 127;

    CFile() = default;
    ~CFile() { Close(); }
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // mode 0 reads the whole file (through MakeDataPath when addDataPrefix is set; from the
    // disk only when diskOnly is set); a mode with bit 0 set creates the file for writing.
    bool Open(const char* name, uint32_t mode = kModeRead, bool addDataPrefix = true,
              bool diskOnly = false);
    bool Read(void* buffer, uint32_t count);
    bool Write(const void* buffer, uint32_t count);
    bool Seek(int32_t distance, int origin);
    void Close();

    bool IsOpen() const { return m_data || m_handle >= 0; }
    // The whole file in read mode (followed by at least 8 zero bytes), else null.
    const uint8_t* GetData() const { return m_data.get(); }
    uint32_t GetSize() const { return m_size; }
    uint32_t GetPosition() const { return m_position; }
    const std::string& GetName() const { return m_name; }

private:
    int m_handle = -1; // write mode only
    FileBlock m_data;  // read mode only
    uint32_t m_position = 0;
    uint32_t m_size = 0;
    std::string m_name;
};

// "data\" followed by name; a drive-qualified name passes without the prefix, and every "//"
// loses one of its slashes.
std::string MakeDataPath(const char* name);

bool FileExists(const char* name, bool diskOnly);

// As ReadWholeFileInto for a file on the disk, in two parts straight into the caller's storage
// (see CFileMgr::ReadDiskInParts); place(fileSize, &length) gives the room for the rest. False
// when the file has to be read whole instead.
template <class Place>
bool ReadDiskFileInParts(const char* name, uint8_t* head, size_t headLength, Place& place) {
    if (!name)
        return false;
    const std::string path = MakeDataPath(name);
    if (path.size() > CFile::kMaxNameLength)
        return false;
    return g_fileMgr.ReadDiskInParts(
        path.c_str(), head, headLength,
        [](void* context, uint64_t fileSize, size_t* length) {
            return (*static_cast<Place*>(context))(fileSize, length);
        },
        &place, false);
}
