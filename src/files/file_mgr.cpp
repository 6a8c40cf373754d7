/*
 * Looks names up in the registered archives and on the disk and reads whole files from the one
 * that holds them. ReadPaksInto and ReadDiskInto find the file, ask a reserve callback for storage
 * of its size and fill it, so the same code serves a fresh FileBlock and a buffer the caller
 * keeps. g_readFolder decides which source comes first, with the other as fallback, unless
 * diskOnly rules the archives out. m_paksLock guards the archive list, and m_disk has its own
 * lock.
 */
#include "files/file_mgr.h"

#include <cstring>
#include <mutex>
#include <new>

#include "files/archive.h"
#include "files/hashed_name.h"
#include "files/mem_map_file.h"
#include "platform/files/file_io.h"

bool g_readFolder = false;
CFileMgr g_fileMgr;

namespace {
// Blocks carry zeros after the data, so a loader that scans a text for its end stops there.
constexpr size_t kBlockPadding = 8;

// Only the padding is cleared: every caller fills the data in full or drops the block, and
// clearing megabytes of a map file first cost a good part of its read.
FileBlock AllocateBlock(size_t size) {
    FileBlock block(new (std::nothrow) uint8_t[size + kBlockPadding]);
    if (block)
        std::memset(block.get() + size, 0, kBlockPadding);
    return block;
}

// A read into a block of its own, which is dropped when the read fails.
template <typename ReadInto> FileBlock ReadBlock(ReadInto readInto) {
    FileBlock block;
    // Can run more than once in a read, when one archive fails and the next is tried; the new
    // block then replaces the old one.
    auto reserve = [&block](size_t length) {
        block = AllocateBlock(length);
        return block.get();
    };
    if (!readInto(reserve))
        block.reset();
    return block;
}
} // namespace

// Without the resets the members would go in reverse order of declaration, m_pak before m_file.
CFileMgr::Pak::~Pak() {
    // The file image goes first, then its archive.
    m_file.reset();
    m_pak.reset();
}

CFileMgr::CFileMgr() = default;
CFileMgr::~CFileMgr() = default;

bool CFileMgr::AddPak(const char* fileName) {
    if (!fileName)
        return false;
    std::string path;
    if (!m_disk.Resolve(fileName, &path))
        path.clear();
    auto pak = std::make_unique<Pak>();
    pak->m_file = std::make_unique<CMemMapFile>(path.empty() ? nullptr : path.c_str());
    pak->m_pak = std::make_unique<CDPak>();
    bool opened = pak->m_file->IsOpen() && pak->m_pak->Open(pak->m_file.get());
    // Taken only now, so that readers are not held up while the archive is being opened.
    std::unique_lock<std::shared_mutex> guard(m_paksLock);
    // In front, so that its files hide those of the same name in archives added earlier.
    m_paks.insert(m_paks.begin(), std::move(pak));
    return opened;
}

FileBlock CFileMgr::GetData(const char* name, uint32_t* size, bool diskOnly) {
    if (diskOnly)
        return ReadFromDisk(name, size);
    if (g_readFolder) {
        if (FileBlock block = ReadFromDisk(name, size))
            return block;
        return ReadFromPaks(name, size);
    }
    if (FileBlock block = ReadFromPaks(name, size))
        return block;
    return ReadFromDisk(name, size);
}

// The buffer is not shrunk, so its size does not tell the file's length; *size does. A file of 100
// bytes read into a buffer of 4096 has zeros at 100 to 107 and leaves the older bytes from 108 on.
bool CFileMgr::GetDataInto(const char* name, std::vector<uint8_t>& buffer, uint32_t* size,
                           bool diskOnly) {
    auto reserve = [&buffer](size_t length) -> uint8_t* {
        // Grows only: a buffer already large enough is written over in place, which is the
        // point of keeping it.
        if (buffer.size() < length + kBlockPadding) {
            try {
                buffer.resize(length + kBlockPadding);
            } catch (const std::bad_alloc&) {
                return nullptr;
            }
        }
        std::memset(buffer.data() + length, 0, kBlockPadding);
        return buffer.data();
    };
    return Read(name, diskOnly, size, reserve);
}

template <typename Reserve>
bool CFileMgr::Read(const char* name, bool diskOnly, uint32_t* size, Reserve& reserve) {
    if (diskOnly)
        return ReadDiskInto(m_disk, name, size, reserve);
    if (g_readFolder)
        return ReadDiskInto(m_disk, name, size, reserve) || ReadPaksInto(name, size, reserve);
    return ReadPaksInto(name, size, reserve) || ReadDiskInto(m_disk, name, size, reserve);
}

FileBlock CFileMgr::ReadFromPaks(const char* name, uint32_t* size) {
    return ReadBlock([&](auto& reserve) { return ReadPaksInto(name, size, reserve); });
}

template <typename Reserve>
bool CFileMgr::ReadPaksInto(const char* name, uint32_t* size, Reserve& reserve) {
    HashedName key;
    if (!name || !key.Set(name))
        return false;
    // Held during the read too, since AddPak and Clear change the list under the exclusive lock
    // and Clear destroys the archives.
    std::shared_lock<std::shared_mutex> guard(m_paksLock);
    for (const auto& pak : m_paks) {
        PakEntry entry;
        if (!pak->m_pak->Find(key, &entry))
            continue;
        uint8_t* destination = reserve(entry.m_realSize);
        if (!destination)
            continue;
        if (pak->m_pak->Read(entry, destination, entry.m_realSize)) {
            if (size)
                *size = entry.m_realSize;
            return true;
        }
    }
    return false;
}

FileBlock CFileMgr::ReadFromDisk(const char* name, uint32_t* size) {
    return ReadBlock([&](auto& reserve) { return ReadDiskInto(m_disk, name, size, reserve); });
}

FileBlock CFileMgr::ReadFromFolderAbove(const char* name, uint32_t* size) {
    CDiskNames above;
    // SplitName refuses a .. that climbs above the root, so m_disk cannot reach this folder. A
    // separate resolver rooted there can, and it holds names to that folder in turn.
    above.SetRoot(m_disk.GetRoot() + "/..");
    return ReadBlock([&](auto& reserve) { return ReadDiskInto(above, name, size, reserve); });
}

template <typename Reserve>
bool CFileMgr::ReadDiskInto(CDiskNames& names, const char* name, uint32_t* size, Reserve& reserve) {
    std::string path;
    if (!name || !names.Resolve(name, &path))
        return false;
    int fd = platform::OpenForReading(path);
    if (fd < 0)
        return false;
    uint64_t fileSize = 0;
    bool read = false;
    // An empty file counts as missing.
    if (platform::RegularFileSize(fd, &fileSize) && fileSize > 0 && fileSize <= 0xFFFFFFFFull) {
        size_t length = static_cast<size_t>(fileSize);
        uint8_t* destination = reserve(length);
        read = destination && platform::ReadAll(fd, destination, length);
        if (read && size)
            *size = static_cast<uint32_t>(length);
    }
    platform::CloseFile(fd);
    return read;
}

bool CFileMgr::ReadDiskInParts(const char* name, uint8_t* head, size_t headLength, PlaceRest place,
                               void* context, bool diskOnly) {
    if (!name || !head || !place)
        return false;
    // Keeps the order of Read: where archives come first, a name they hold must not be taken from
    // the disk.
    if (!diskOnly && !g_readFolder && InPaks(name))
        return false;
    std::string path;
    if (!m_disk.Resolve(name, &path))
        return false;
    const int fd = platform::OpenForReading(path);
    if (fd < 0)
        return false;
    uint64_t fileSize = 0;
    bool read = false;
    if (platform::RegularFileSize(fd, &fileSize) && fileSize >= headLength &&
        fileSize <= 0xFFFFFFFFull && platform::ReadAll(fd, head, headLength, 0)) {
        size_t length = 0;
        // fileSize is at least headLength by now, so the subtraction cannot wrap: of 1000 bytes
        // with a head of 16, place may ask for up to 984. A length of 0 succeeds without a read,
        // but place still has to return a pointer.
        if (uint8_t* rest = place(context, fileSize, &length))
            read = length <= fileSize - headLength &&
                   (length == 0 ||
                    platform::ReadAll(fd, rest, length, static_cast<int64_t>(headLength)));
    }
    platform::CloseFile(fd);
    return read;
}

bool CFileMgr::InPaks(const char* name) {
    HashedName key;
    if (!key.Set(name))
        return false;
    std::shared_lock<std::shared_mutex> guard(m_paksLock);
    for (const auto& pak : m_paks)
        if (pak->m_pak->Find(key, nullptr))
            return true;
    return false;
}

bool CFileMgr::Exists(const char* name, bool diskOnly) {
    if (!name)
        return false;
    if (!diskOnly && InPaks(name))
        return true;
    std::string path;
    // Tests only that the path is there, so an empty file exists here although ReadDiskInto counts
    // it as missing.
    return m_disk.Resolve(name, &path);
}

int CFileMgr::CreateDiskFile(const char* name) {
    std::string path;
    if (!name || !m_disk.ResolveForCreate(name, &path))
        return -1;
    int fd = platform::CreateForWriting(path);
    // Forgotten after the file is made: if this came first, another thread could list the folder
    // again without the new file.
    if (fd >= 0)
        m_disk.ForgetFolderOf(path);
    return fd;
}

bool CFileMgr::DiskPath(const char* name, bool forCreate, std::string* path) {
    if (!name)
        return false;
    return forCreate ? m_disk.ResolveForCreate(name, path) : m_disk.Resolve(name, path);
}

void CFileMgr::Clear() {
    {
        std::unique_lock<std::shared_mutex> guard(m_paksLock);
        // The exclusive lock waits for running archive reads to end before the archives are
        // destroyed.
        m_paks.clear();
    }
    m_disk.SetRoot(".");
    m_disk.SetToUtf8(nullptr);
}
