#include "platform/files/private_files.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

bool MakePrivateFolder(const std::string& folder) {
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat info {};
    return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool WriteNewPrivateFile(const std::string& path, const void* data, size_t size, bool* existed) {
    if (existed)
        *existed = false;
    // O_EXCL makes taking the name and creating the file one step: an older log is never
    // replaced, even by a second writer.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (existed)
            *existed = errno == EEXIST;
        return false;
    }
    const auto* bytes = static_cast<const char*>(data);
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, bytes + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += size_t(n);
    }
    const bool ok = ::close(fd) == 0 && done == size;
    if (!ok)
        ::unlink(path.c_str());
    return ok;
}

} // namespace platform
