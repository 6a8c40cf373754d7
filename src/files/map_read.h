#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "files/file_reader.h"

// Reading helpers shared by the map-format loaders.

// True when `count` records of `size` bytes each follow; the count comes from the file, so it
// may be negative or huge.
inline bool HasRecords(const CFileReader& reader, int64_t count, size_t size) {
    return !reader.Failed() && count >= 0 &&
           (size == 0 || static_cast<uint64_t>(count) <= reader.Remaining() / size);
}

// A fixed field of n bytes holding a text that ends at its first zero byte (or fills the field).
inline std::string FixedText(CFileReader& reader, size_t n) {
    if (reader.Remaining() < n) {
        reader.Skip(n); // marks the reader failed
        return std::string();
    }
    const char* p = reinterpret_cast<const char*>(reader.Here());
    std::string text(p, strnlen(p, n));
    reader.Skip(n);
    return text;
}

// Reads the four-byte magic and compares it.
inline bool ReadMagic(CFileReader& reader, const char magic[4]) {
    char got[4] = {};
    return reader.Bytes(got, 4) && std::memcmp(got, magic, 4) == 0;
}
