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

// count records from a block the reader has checked, appended to out; the record type's memory
// form is the record's byte for byte (the caller checks that for its type and machine). They
// pass through a small buffer that stays in the first-level cache: the vector is built from it
// directly instead of value-initialised first and then overwritten, which for arrays of
// megabytes cost as much as the copy itself.
template <typename T> void AppendRecords(std::vector<T>& out, const uint8_t* at, size_t count) {
    static_assert(std::is_trivially_copyable_v<T>);
    constexpr size_t kChunk = 8192 / sizeof(T) > 0 ? 8192 / sizeof(T) : 1;
    // Left unconstructed: the copy into it makes its records.
    union Buffer {
        Buffer() {}
        T records[kChunk];
    } buffer;
    out.reserve(out.size() + count);
    while (count > 0) {
        const size_t n = count < kChunk ? count : kChunk;
        std::memcpy(static_cast<void*>(buffer.records), at, n * sizeof(T));
        out.insert(out.end(), buffer.records, buffer.records + n);
        at += n * sizeof(T);
        count -= n;
    }
}

// The same into an emptied vector.
template <typename T> void CopyRecords(std::vector<T>& out, const uint8_t* at, size_t count) {
    out.clear();
    AppendRecords(out, at, count);
}
