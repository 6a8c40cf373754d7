#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// Finds the program's file names on a Linux disk: '\' and '/' both separate folders, ASCII
// letters match without regard to case, and a name never leads outside the root folder. Each
// folder's listing is read once and kept; it is read again only when a lookup misses and the
// folder has changed since.
class CDiskNames {
public:
    // Converts a name in the active code page to UTF-8; false when it cannot.
    using ToUtf8 = bool (*)(std::string_view name, std::string* utf8);

    void SetRoot(std::string root);
    const std::string& GetRoot() const { return m_root; }
    void SetToUtf8(ToUtf8 convert) { m_toUtf8 = convert; }

    // The path of an existing file or folder, trying the name's own bytes, then its UTF-8 form
    // in the active code page, then its UTF-8 form read as Korean (code page 949), the page of
    // the program's own names. False when it does not exist or would lie outside the root.
    bool Resolve(std::string_view name, std::string* path);
    // The path at which to create a file: its folders must exist; an existing file of the same
    // name in another case is reused.
    bool ResolveForCreate(std::string_view name, std::string* path);
    // Drops the kept listing of the folder holding path (after the program wrote into it).
    void ForgetFolderOf(const std::string& path);
    void ForgetAll();

    // The name's folder segments with "." and ".." applied; false for an absolute name, a drive
    // letter or a ".." above the root.
    static bool SplitName(std::string_view name, std::vector<std::string>* segments);

private:
    struct Listing {
        int64_t m_changed = 0; // the folder's change stamp when it was listed
        std::unordered_set<std::string> m_exact;
        std::unordered_map<std::string, std::string> m_folded; // lower-cased name -> first name
    };

    bool ResolveSegments(const std::vector<std::string>& segments, size_t count, std::string* path);
    bool ResolveExisting(const std::vector<std::string>& segments, std::string* path);
    bool FindInFolder(const std::string& folder, const std::string& segment, std::string* found);
    bool ReadListing(const std::string& folder, Listing* listing);

    std::mutex m_lock;
    std::string m_root = ".";
    ToUtf8 m_toUtf8 = nullptr;
    std::unordered_map<std::string, Listing> m_listings;
};
