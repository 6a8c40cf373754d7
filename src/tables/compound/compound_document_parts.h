#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Constants and path splitting shared by the compound document's reading and writing halves.
namespace compound {

inline constexpr int32_t kFree = -1;
inline constexpr int32_t kEndOfChain = -2;
inline constexpr int32_t kFatSector = -3;
inline constexpr uint32_t kSectorSize = 512;
inline constexpr uint32_t kMiniSectorSize = 64;
inline constexpr uint32_t kMiniStreamCutoff = 4096;
inline constexpr size_t kEntriesPerSector = 128; // four-byte table entries
inline constexpr size_t kEntrySize = 128;        // bytes of a directory entry
inline constexpr size_t kEntriesPerDirectorySector = 4;
inline constexpr size_t kMaxNameLength = 31;

struct SplitPath {
    std::u16string storage; // without the last '\'; a lone leading '\' stays as "\"
    std::u16string name;
};

// Cuts at the last '\'. "\a" gives storage "\" (the root) and name "a"; "a" gives no storage.
inline SplitPath Split(const std::u16string& path) {
    size_t cut = path.rfind(u'\\');
    if (cut == std::u16string::npos)
        return {std::u16string(), path};
    if (cut == 0)
        return {u"\\", path.substr(1)};
    return {path.substr(0, cut), path.substr(cut + 1)};
}

} // namespace compound
