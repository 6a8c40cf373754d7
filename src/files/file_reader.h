#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

// A bounds-checked little-endian reader over a block of bytes. A read that would run past the
// end fails, leaves the position where it was and marks the reader as failed, so a loader can
// read a run of fields and test once.
class CFileReader {
public:
    CFileReader(const uint8_t* data, size_t size) : m_data(data), m_size(data ? size : 0) {}

    size_t Position() const { return m_position; }
    size_t Size() const { return m_size; }
    size_t Remaining() const { return m_size - m_position; }
    bool Failed() const { return m_failed; }
    const uint8_t* Here() const { return m_data + m_position; }

    bool Skip(size_t count) {
        if (!Has(count))
            return false;
        m_position += count;
        return true;
    }
    // The next count bytes in place, for a loader that checks a run of records once and then
    // decodes them straight into their final arrays; null when they are not all there.
    const uint8_t* Take(size_t count) {
        if (!Has(count))
            return nullptr;
        const uint8_t* here = m_data + m_position;
        m_position += count;
        return here;
    }
    bool Bytes(void* out, size_t count) {
        if (!Has(count))
            return false;
        std::memcpy(out, m_data + m_position, count);
        m_position += count;
        return true;
    }
    uint8_t U8() {
        uint8_t v = 0;
        Bytes(&v, 1);
        return v;
    }
    uint16_t U16() {
        uint8_t b[2] = {};
        Bytes(b, 2);
        return static_cast<uint16_t>(b[0] | (b[1] << 8));
    }
    uint32_t U32() {
        uint8_t b[4] = {};
        Bytes(b, 4);
        return uint32_t{b[0]} | (uint32_t{b[1]} << 8) | (uint32_t{b[2]} << 16) |
               (uint32_t{b[3]} << 24);
    }
    int32_t I32() { return static_cast<int32_t>(U32()); }
    float F32() {
        uint32_t bits = U32();
        float f;
        std::memcpy(&f, &bits, sizeof f);
        return f;
    }
    // A zero-terminated text that ends within maxLength bytes (and within the block); the reader
    // moves past its zero.
    bool CString(std::string_view* out, size_t maxLength) {
        size_t limit = Remaining() < maxLength ? Remaining() : maxLength;
        const void* zero = limit ? std::memchr(m_data + m_position, 0, limit) : nullptr;
        if (!zero) {
            m_failed = true;
            return false;
        }
        size_t length = static_cast<const uint8_t*>(zero) - (m_data + m_position);
        *out = std::string_view(reinterpret_cast<const char*>(m_data + m_position), length);
        m_position += length + 1;
        return true;
    }

private:
    bool Has(size_t count) {
        if (count > m_size - m_position) {
            m_failed = true;
            return false;
        }
        return true;
    }

    const uint8_t* m_data;
    size_t m_size;
    size_t m_position = 0;
    bool m_failed = false;
};

// A float from a file that later code turns into a count or a time: NaN becomes fallback, and
// anything else is held within [-limit, limit], so that no conversion of it can overflow.
inline float HeldFileFloat(float value, float limit, float fallback) {
    if (value != value)
        return fallback;
    return value > limit ? limit : value < -limit ? -limit : value;
}

// Fields of a block that Take has checked.
inline uint16_t ReadU16LE(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
inline uint32_t ReadU32LE(const uint8_t* p) {
    return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}
inline int32_t ReadI32LE(const uint8_t* p) {
    return static_cast<int32_t>(ReadU32LE(p));
}
inline float ReadF32LE(const uint8_t* p) {
    uint32_t bits = ReadU32LE(p);
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}
