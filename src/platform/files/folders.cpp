/*
 * Creates, lists and deletes folders, with program paths first turned into local ones by
 * ToLocalPath. MakeFolders is the exception: it takes a local path and works with plain mkdir.
 * Deletion is a recursion between DeleteFolder and RemoveEntry, in which each folder is emptied
 * before it is removed.
 */
#include "platform/files/folders.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>

namespace platform {

bool MakeFolders(const std::string& folder) {
    std::string part;
    size_t pos = 0;
    while (pos != std::string::npos) {
        // Searching from pos + 1 steps over a leading slash: "/a/b" gives "/a", then "/a/b" when
        // no further slash is found. An empty path creates nothing and still returns true.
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

namespace fs = std::filesystem;

std::string ToLocalPath(const char* path) {
    std::string out = path ? path : "";
    std::replace(out.begin(), out.end(), '\\', '/');
    return out;
}

bool MakeDirs(const char* path) {
    const std::string local = ToLocalPath(path);
    if (local.empty())
        return false;
    // The end of the string counts as a separator, so "a/b" tries "a" and then "a/b".
    for (size_t i = 0; i <= local.size(); ++i) {
        if (i < local.size() && local[i] != '/')
            continue;
        if (i == 0)
            continue; // an absolute path's root
        const std::string prefix = local.substr(0, i);
        std::error_code ec;
        if (fs::is_directory(prefix, ec))
            continue;
        // The second check accepts a folder that someone else created since the first one.
        if (!fs::create_directory(prefix, ec) && !fs::is_directory(prefix, ec))
            return false;
    }
    return true;
}

namespace {

char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool WildcardMatch(const char* pattern, const char* name) {
    const char* star = nullptr;
    const char* resume = nullptr;
    while (*name) {
        if (*pattern == '*') {
            star = pattern++;
            resume = name;
        } else if (*pattern == '?' || (*pattern && LowerAscii(*pattern) == LowerAscii(*name))) {
            ++pattern;
            // On a later mismatch the last '*' takes one more character and matching restarts
            // behind it. For "*.txt" and "a.b.txt" the first dot fails at 'b', and the retry
            // succeeds from the second dot.
            ++name;
        } else if (star) {
            pattern = star + 1;
            name = ++resume;
        } else {
            return false;
        }
    }
    while (*pattern == '*')
        ++pattern;
    return *pattern == '\0';
}

// Makes the entry writable and removes it; a folder is emptied first.
void RemoveEntry(const fs::directory_entry& entry) {
    std::error_code ec;
    // is_directory follows links, so the link test keeps a link to a folder from having its target
    // emptied.
    if (entry.is_directory(ec) && !entry.is_symlink(ec)) {
        DeleteFolder(entry.path().c_str());
        return;
    }
    // Changing permissions would act on the target of a link, so links skip it.
    if (!entry.is_symlink(ec))
        fs::permissions(entry.path(), fs::perms::owner_write, fs::perm_options::add, ec);
    fs::remove(entry.path(), ec);
}

} // namespace

void ListFiles(std::vector<std::string>& list, const char* folder, const char* pattern) {
    // The two parts are joined as plain text, so folder must bring its own separator: "data\" and
    // "*.txt" search "data", while "data" and "*.txt" search the current folder for "data*.txt".
    std::string full = ToLocalPath(folder) + ToLocalPath(pattern);
    std::string dir = ".";
    std::string namePattern = full;
    const size_t slash = full.rfind('/');
    if (slash != std::string::npos) {
        dir = slash == 0 ? "/" : full.substr(0, slash);
        namePattern = full.substr(slash + 1);
    }
    std::vector<std::string> found;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (WildcardMatch(namePattern.c_str(), name.c_str()))
            found.push_back(name);
    }
    std::sort(found.begin(), found.end());
    list.insert(list.end(), found.begin(), found.end());
}

void DeleteFolder(const char* path) {
    const fs::path folder = ToLocalPath(path);
    std::error_code ec;
    if (fs::is_symlink(folder, ec)) {
        fs::remove(folder, ec);
        return;
    }
    // A read-only folder would keep its entries.
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ec);
    // Entries are collected first, because deleting during the iteration leaves open which ones
    // the iterator still returns.
    std::vector<fs::directory_entry> entries;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        entries.push_back(*it);
    for (const auto& entry : entries)
        RemoveEntry(entry);
    fs::remove(folder, ec);
}
