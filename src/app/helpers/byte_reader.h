#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

// Little-endian reads over a byte block, checked against its end. A read past the end fails,
// yields zero and leaves the reader failed, so a parser can read a whole record and check once.
class ByteReader {
public:
    ByteReader(const void* data, size_t size)
        : m_data(static_cast<const uint8_t*>(data)), m_size(data ? size : 0) {}

    bool Ok() const { return m_ok; }
    size_t Offset() const { return m_offset; }
    size_t Remaining() const { return m_size - m_offset; }
    // True when n more bytes are there; a failed reader has none.
    bool Has(size_t n) const { return m_ok && n <= Remaining(); }
    // True when count records of `size` bytes each are there (count may come from the input).
    bool HasRecords(int64_t count, size_t size) const {
        return m_ok && count >= 0 &&
               (size == 0 || static_cast<uint64_t>(count) <= Remaining() / size);
    }
    void Fail() { m_ok = false; }

    bool Skip(size_t n) {
        if (!Has(n))
            return Failed();
        m_offset += n;
        return true;
    }
    bool ReadBytes(void* out, size_t n) {
        if (!Has(n)) {
            std::memset(out, 0, n);
            return Failed();
        }
        std::memcpy(out, m_data + m_offset, n);
        m_offset += n;
        return true;
    }
    uint8_t U8() { return static_cast<uint8_t>(Little(1)); }
    uint16_t U16() { return static_cast<uint16_t>(Little(2)); }
    uint32_t U32() { return static_cast<uint32_t>(Little(4)); }
    int16_t I16() { return static_cast<int16_t>(U16()); }
    int32_t I32() { return static_cast<int32_t>(U32()); }
    float F32() {
        uint32_t bits = U32();
        float f;
        std::memcpy(&f, &bits, sizeof f);
        return f;
    }
    // A fixed field of n bytes holding a text that ends at its first zero (or at n).
    std::string FixedText(size_t n) {
        if (!Has(n)) {
            Failed();
            return std::string();
        }
        const char* p = reinterpret_cast<const char*>(m_data + m_offset);
        m_offset += n;
        return std::string(p, strnlen(p, n));
    }

private:
    bool Failed() {
        m_ok = false;
        m_offset = m_size;
        return false;
    }
    uint64_t Little(size_t n) {
        if (!Has(n)) {
            Failed();
            return 0;
        }
        uint64_t v = 0;
        for (size_t i = 0; i < n; ++i)
            v |= static_cast<uint64_t>(m_data[m_offset + i]) << (8 * i);
        m_offset += n;
        return v;
    }

    const uint8_t* m_data;
    size_t m_size;
    size_t m_offset = 0;
    bool m_ok = true;
};
