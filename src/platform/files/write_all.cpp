/*
 * Repeats write() from where the last call stopped; a failure can leave the first part of the data
 * written, and size 0 succeeds without a call.
 */
#include "platform/files/write_all.h"

#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace platform {

bool WriteAll(int fd, const void* data, size_t size) {
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    size_t done = 0;
    while (done < size) {
        ssize_t n = ::write(fd, bytes + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

} // namespace platform
