/*
 * Thin wrappers over the POSIX file calls that report failure through their result instead of
 * throwing on a failed system call. Callers own the descriptors and mappings they get, and give
 * them back through CloseFile and Unmap. Results passed through pointers are written only on
 * success.
 */
#include "platform/files/file_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

int OpenForReading(const std::string& path) {
    return ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
}

int CreateForWriting(const std::string& path) {
    return ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
}

int OpenForAppending(const std::string& path) {
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0600);
}

void CloseFile(int fd) {
    // Accepts the -1 of a failed open, so callers can close without a test.
    if (fd >= 0)
        ::close(fd);
}

bool RegularFileSize(int fd, uint64_t* size) {
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0)
        return false;
    *size = static_cast<uint64_t>(info.st_size);
    return true;
}

uint64_t DescriptorSize(int fd) {
    struct stat info {};
    // Zero stands for an empty file as well as a failed fstat.
    return ::fstat(fd, &info) == 0 && info.st_size > 0 ? static_cast<uint64_t>(info.st_size) : 0;
}

bool ReadAll(int fd, void* buffer, size_t count, int64_t offset) {
    uint8_t* bytes = static_cast<uint8_t*>(buffer);
    size_t done = 0;
    while (done < count) {
        // pread needs the absolute place for each round: with offset 100 and 30 bytes done, the
        // next call reads from 130.
        ssize_t n = offset < 0 ? ::read(fd, bytes + done, count - done)
                               : ::pread(fd, bytes + done, count - done,
                                         static_cast<off_t>(offset) + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR)
            continue;
        // Zero means the file ended before count bytes; the buffer then holds the part read so
        // far.
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

bool SeekFile(int fd, int64_t distance, int origin) {
    static constexpr int kWhence[3] = {SEEK_SET, SEEK_CUR, SEEK_END};
    if (origin < 0 || origin > 2)
        return false;
    return ::lseek(fd, static_cast<off_t>(distance), kWhence[origin]) >= 0;
}

const uint8_t* MapReadOnly(int fd, size_t size) {
    // A size of 0 makes mmap fail, so an empty file gives null. The view stays valid after fd is
    // closed.
    void* base = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    return base == MAP_FAILED ? nullptr : static_cast<const uint8_t*>(base);
}

void Unmap(const uint8_t* view, size_t size) {
    if (view)
        ::munmap(const_cast<uint8_t*>(view), size);
}

bool PathExists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

bool FolderChangeTime(const std::string& folder, int64_t* stamp) {
    // The modification time of a folder moves when entries are added, removed or renamed, not when
    // a file inside it is rewritten.
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0)
        return false;
    *stamp = static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    return true;
}

bool ListFolder(const std::string& folder, std::vector<std::string>* names) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return false;
    // Cleared only once the folder is open, so a failed call leaves the caller's list as it was.
    names->clear();
    while (dirent* entry = ::readdir(dir)) {
        std::string name = entry->d_name;
        if (name != "." && name != "..")
            names->push_back(std::move(name));
    }
    ::closedir(dir);
    return true;
}

} // namespace platform
