/*
 * Judges names and paths by their text alone, without asking the file system.
 */
#include "common/file_names.h"

bool IsPlainFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..")
        return false;
    return name.find_first_of("\\/:") == std::string::npos;
}

bool IsContainedRelativePath(const std::string& path) {
    if (path.find(':') != std::string::npos)
        return false;
    if (!path.empty() && (path[0] == '\\' || path[0] == '/'))
        return false;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find_first_of("\\/", start);
        if (end == std::string::npos)
            end = path.size();
        // Whole parts are compared, so "a..b" passes while "a/../b" fails at its second part. A
        // trailing separator just gives an empty last part.
        if (path.compare(start, end - start, "..") == 0)
            return false;
        start = end + 1;
    }
    return true;
}
