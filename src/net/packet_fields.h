#pragma once
// Little-endian packet fields, read and written at offsets with bounds checks: a read past the
// end gives 0 or an empty text, a write past the end is dropped.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

class PacketIn {
public:
    PacketIn(const uint8_t* bytes, size_t length) : m_bytes(bytes), m_length(length) {}
    size_t Length() const { return m_length; }
    const uint8_t* At(size_t offset) const { return m_bytes + offset; }
    uint8_t U8(size_t at) const { return at < m_length ? m_bytes[at] : 0; }
    uint16_t U16(size_t at) const { return uint16_t(U8(at) | U8(at + 1) << 8); }
    uint32_t U32(size_t at) const { return uint32_t(U16(at)) | uint32_t(U16(at + 2)) << 16; }
    // A text field of size bytes that ends at its first zero, or after size bytes.
    std::string Text(size_t at, size_t size) const { return std::string(TextView(at, size)); }
    std::string_view TextView(size_t at, size_t size) const {
        if (at >= m_length)
            return {};
        size = std::min(size, m_length - at);
        const void* zero = std::memchr(m_bytes + at, 0, size);
        const size_t n = zero ? size_t(static_cast<const uint8_t*>(zero) - (m_bytes + at)) : size;
        return std::string_view(reinterpret_cast<const char*>(m_bytes + at), n);
    }

private:
    const uint8_t* m_bytes;
    size_t m_length;
};

class PacketOut {
public:
    PacketOut(uint8_t* bytes, size_t length) : m_bytes(bytes), m_length(length) {
        std::memset(bytes, 0, length);
    }
    uint8_t* Bytes() const { return m_bytes; }
    void U8(size_t at, uint32_t v) {
        if (at < m_length)
            m_bytes[at] = uint8_t(v);
    }
    void U16(size_t at, uint32_t v) {
        U8(at, v);
        U8(at + 1, v >> 8);
    }
    void U32(size_t at, uint32_t v) {
        U16(at, v);
        U16(at + 2, v >> 16);
    }
    // At most size bytes of the text; the rest of the field stays zero.
    void Text(size_t at, const char* text, size_t size) {
        if (!text)
            return;
        for (size_t i = 0; i < size && text[i]; ++i)
            U8(at + i, uint8_t(text[i]));
    }
    void Bytes(size_t at, const uint8_t* bytes, size_t size) {
        for (size_t i = 0; i < size; ++i)
            U8(at + i, bytes[i]);
    }

private:
    uint8_t* m_bytes;
    size_t m_length;
};
