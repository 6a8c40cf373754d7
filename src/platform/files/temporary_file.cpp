#include "platform/files/temporary_file.h"

#include "platform/files/write_all.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace platform {

namespace {

// The folder of a path ("." for a bare name), so that its entry for the file can be synced.
std::string FolderOf(const std::string& path) {
    const size_t cut = path.find_last_of('/');
    if (cut == std::string::npos)
        return ".";
    return cut == 0 ? "/" : path.substr(0, cut);
}

bool WriteSynced(const std::string& temporary, const void* data, size_t size) {
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    bool ok = (size == 0 || WriteAll(fd, data, size)) && ::fsync(fd) == 0;
    int error = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    errno = error;
    return ok;
}

// The file at path holds exactly these bytes.
bool Holds(const std::string& path, const void* data, size_t size) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const auto* expected = static_cast<const char*>(data);
    char chunk[4096];
    size_t at = 0;
    bool same = true;
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0) {
            same = false;
            break;
        }
        if (got == 0)
            break;
        if (at + size_t(got) > size || std::memcmp(chunk, expected + at, size_t(got)) != 0) {
            same = false;
            break;
        }
        at += size_t(got);
    }
    ::close(fd);
    return same && at == size;
}

} // namespace

bool CommitTemporaryFile(const std::string& temporary, const std::string& path, bool written) {
    std::error_code error;
    if (written)
        std::filesystem::rename(temporary, path, error);
    if (!written || error) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

bool ReplaceFileDurably(const std::string& temporary, const std::string& path, const void* data,
                        size_t size) {
    errno = 0;
    // The same bytes again (a file saved on every exit, mostly unchanged) leave the file as it
    // is: each synced write waits for the disk.
    if (Holds(path, data, size)) {
        ::unlink(temporary.c_str());
        return true;
    }
    if (!WriteSynced(temporary, data, size) || ::rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        errno = error;
        return false;
    }
    // The rename is in place; a folder that cannot be synced does not undo it.
    const int folder = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

} // namespace platform
