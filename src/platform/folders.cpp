/*
 * Walks the path slash by slash and makes each prefix in turn, shortest first, so every parent
 * exists before the folder inside it.
 */
#include "platform/folders.h"

#include <sys/stat.h>

#include <cerrno>

namespace platform {

bool MakeFolders(const std::string& folder) {
    std::string part;
    size_t pos = 0;
    while (pos != std::string::npos) {
        pos = folder.find('/', pos + 1);
        part = folder.substr(0, pos);
        if (part.empty())
            continue;
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    return true;
}

} // namespace platform
