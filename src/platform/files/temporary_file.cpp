#include "platform/files/temporary_file.h"

#include <filesystem>

namespace platform {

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

} // namespace platform
