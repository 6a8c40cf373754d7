/*
 * Turns a program file name into a real path on a case-sensitive disk. SplitName cuts the name
 * into segments that cannot climb above the root, ResolveSegments walks them folder by folder, and
 * FindInFolder matches each one against the folder's kept listing. Resolve and ResolveForCreate
 * repeat the walk with another encoding of the name when the first one fails. Both hold m_lock
 * during the walk, and the private helpers rely on that, because they read and change m_listings
 * without locking.
 */
#include "files/file_disk.h"

#include <vector>

#include "files/hashed_name.h"
#include "platform/code_page_convert.h"
#include "platform/files/file_io.h"

namespace {
constexpr int kProgramNamesCodePage = 949;

std::string JoinPath(const std::string& folder, const std::string& name) {
    if (folder.empty())
        return name;
    if (folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}
} // namespace

void CDiskNames::SetRoot(std::string root) {
    std::lock_guard<std::mutex> guard(m_lock);
    while (root.size() > 1 && root.back() == '/')
        root.pop_back();
    m_root = root.empty() ? std::string(".") : std::move(root);
    // The listings are keyed by paths that begin with the old root, so they are of no use under
    // the new one.
    m_listings.clear();
}

bool CDiskNames::SplitName(std::string_view name, std::vector<std::string>* segments) {
    segments->clear();
    if (name.empty() || name[0] == '\\' || name[0] == '/')
        return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find_first_of("\\/", start);
        if (end == std::string_view::npos)
            end = name.size();
        std::string_view part = name.substr(start, end - start);
        start = end + 1;
        if (part.empty() || part == ".")
            continue;
        // A drive letter, or a stream name of another file system.
        if (part.find(':') != std::string_view::npos)
            return false;
        // A .. takes back the segment before it: a/../b gives b, while a/../../b finds nothing to
        // take back and fails.
        if (part == "..") {
            if (segments->empty())
                return false;
            segments->pop_back();
            continue;
        }
        segments->emplace_back(part);
    }
    return !segments->empty();
}

bool CDiskNames::ReadListing(const std::string& folder, Listing* listing) {
    std::vector<std::string> names;
    if (!platform::ListFolder(folder, &names))
        return false;
    listing->m_exact.clear();
    listing->m_folded.clear();
    platform::FolderChangeTime(folder, &listing->m_changed);
    for (std::string& name : names) {
        std::string folded = name;
        LowerAscii(folded);
        // emplace keeps the first name when two differ only in case. It copies name, so it has to
        // run before the next line moves name away.
        listing->m_folded.emplace(std::move(folded), name);
        listing->m_exact.insert(std::move(name));
    }
    return true;
}

bool CDiskNames::FindInFolder(const std::string& folder, const std::string& segment,
                              std::string* found) {
    auto lookup = [&](const Listing& listing) {
        if (listing.m_exact.count(segment)) {
            *found = segment;
            return true;
        }
        std::string folded = segment;
        LowerAscii(folded);
        auto it = listing.m_folded.find(folded);
        if (it == listing.m_folded.end())
            return false;
        *found = it->second;
        return true;
    };
    auto it = m_listings.find(folder);
    if (it != m_listings.end()) {
        if (lookup(it->second))
            return true;
        int64_t changed = 0;
        // A miss is believed only while the folder's stamp is unchanged; otherwise the folder is
        // listed once more. A hit is not checked here, which is why ResolveExisting tests the path
        // itself.
        if (!platform::FolderChangeTime(folder, &changed) || changed == it->second.m_changed)
            return false;
        if (!ReadListing(folder, &it->second)) {
            m_listings.erase(it);
            return false;
        }
        return lookup(it->second);
    }
    Listing listing;
    if (!ReadListing(folder, &listing))
        return false;
    // Has to come before the listing is moved into the map.
    bool hit = lookup(listing);
    m_listings.emplace(folder, std::move(listing));
    return hit;
}

bool CDiskNames::ResolveSegments(const std::vector<std::string>& segments, size_t count,
                                 std::string* path) {
    std::string current = m_root;
    for (size_t i = 0; i < count; ++i) {
        std::string found;
        if (!FindInFolder(current, segments[i], &found))
            return false;
        current = JoinPath(current, found);
    }
    *path = std::move(current);
    return true;
}

bool CDiskNames::ResolveExisting(const std::vector<std::string>& segments, std::string* path) {
    if (!ResolveSegments(segments, segments.size(), path))
        return false;
    if (platform::PathExists(*path))
        return true;
    // Removed since its folder was listed: list again.
    m_listings.clear();
    return ResolveSegments(segments, segments.size(), path) && platform::PathExists(*path);
}

bool CDiskNames::Resolve(std::string_view name, std::string* path) {
    std::vector<std::string> segments;
    if (!SplitName(name, &segments))
        return false;
    // Held across all the tries, including the call to m_toUtf8, so the converter must not call
    // back into a locking method of this object: one thread cannot lock a std::mutex twice.
    std::lock_guard<std::mutex> guard(m_lock);
    if (ResolveExisting(segments, path))
        return true;
    std::string utf8;
    // An identical UTF-8 form would only repeat the failed search. A different one is split again,
    // since segments still holds the old bytes.
    if (m_toUtf8 && m_toUtf8(name, &utf8) && utf8 != name && SplitName(utf8, &segments) &&
        ResolveExisting(segments, path))
        return true;
    // The program's own names (sprite and interface folders) are Korean text whatever the
    // service, and a data folder unpacked on Linux holds them in UTF-8.
    std::string korean;
    if (!code_page_convert::ToUtf8(kProgramNamesCodePage, name, korean) || korean == name ||
        korean == utf8 || !SplitName(korean, &segments))
        return false;
    return ResolveExisting(segments, path);
}

bool CDiskNames::ResolveForCreate(std::string_view name, std::string* path) {
    std::vector<std::string> segments;
    if (!SplitName(name, &segments))
        return false;
    std::lock_guard<std::mutex> guard(m_lock);
    std::string folder;
    auto place = [&](const std::vector<std::string>& parts) {
        // Only the folders have to exist. SplitName has returned at least one segment, so size() -
        // 1 cannot wrap, and with a single segment folder becomes the root.
        if (!ResolveSegments(parts, parts.size() - 1, &folder))
            return false;
        std::string existing;
        if (FindInFolder(folder, parts.back(), &existing))
            *path = JoinPath(folder, existing);
        else
            *path = JoinPath(folder, parts.back());
        return true;
    };
    if (place(segments))
        return true;
    std::string utf8;
    if (!m_toUtf8 || !m_toUtf8(name, &utf8) || utf8 == name || !SplitName(utf8, &segments))
        return false;
    return place(segments);
}

// path has to be spelled as the resolve functions return it, because the listings are keyed by
// that form: ./data/a.txt drops the listing of ./data.
void CDiskNames::ForgetFolderOf(const std::string& path) {
    std::lock_guard<std::mutex> guard(m_lock);
    size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        m_listings.erase(m_root);
    else
        m_listings.erase(path.substr(0, slash));
}

void CDiskNames::ForgetAll() {
    std::lock_guard<std::mutex> guard(m_lock);
    m_listings.clear();
}
