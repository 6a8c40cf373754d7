/*
 * Collects bytes in a growing vector through calls that return the object, so a record can be
 * written as one chain in file order. The integer and float writers above one byte go through
 * Little, which fixes the byte order whatever the host's is.
 */
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// Little-endian byte building for the map-format writers.
class MapBytes {
public:
    MapBytes& U8(uint8_t v) {
        m_bytes.push_back(v);
        return *this;
    }
    MapBytes& U16(uint16_t v) { return Little(v, 2); }
    MapBytes& U32(uint32_t v) { return Little(v, 4); }
    MapBytes& I16(int16_t v) { return Little(static_cast<uint16_t>(v), 2); }
    MapBytes& I32(int32_t v) { return Little(static_cast<uint32_t>(v), 4); }
    MapBytes& F32(float f) {
        // Copies the bit pattern, not the value: 1.0f is 0x3F800000 and is written 00 00 80 3F.
        uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        return Little(bits, 4);
    }
    MapBytes& Raw(const std::string& s) {
        m_bytes.insert(m_bytes.end(), s.begin(), s.end());
        return *this;
    }
    MapBytes& Zeros(size_t n) {
        m_bytes.insert(m_bytes.end(), n, 0);
        return *this;
    }
    // A zero-padded fixed text field, cut to leave room for its end.
    MapBytes& Text(const std::string& s, size_t n) {
        // One byte is kept for the closing zero: "abcdef" in 4 becomes "abc" and a zero. n must be
        // at least 1, since n - 1 would wrap at 0.
        const size_t used = s.size() < n ? s.size() : n - 1;
        m_bytes.insert(m_bytes.end(), s.begin(), s.begin() + static_cast<std::ptrdiff_t>(used));
        return Zeros(n - used);
    }
    MapBytes& Append(const std::vector<uint8_t>& more) {
        m_bytes.insert(m_bytes.end(), more.begin(), more.end());
        return *this;
    }

    const std::vector<uint8_t>& Bytes() const { return m_bytes; }
    std::vector<uint8_t>& Bytes() { return m_bytes; }
    size_t Size() const { return m_bytes.size(); }

private:
    // Writes the n lowest bytes, lowest first: 0x1234 in 2 bytes gives 34 12.
    MapBytes& Little(uint64_t v, int n) {
        for (int i = 0; i < n; ++i)
            m_bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
        return *this;
    }
    std::vector<uint8_t> m_bytes;
};
