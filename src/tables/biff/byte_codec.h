#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

// Little-endian fields of the spreadsheet formats. A count of 0 means the width of the value.
// The raw-buffer forms trust the caller's bounds; the vector forms read missing bytes as zero
// and never write past the vector's end.
namespace YExcel {

template <std::integral T>
void LittleEndianRead(const uint8_t* bytes, T& value, size_t offset, size_t count = 0) {
    using U = std::make_unsigned_t<T>;
    if (count == 0 || count > sizeof(T))
        count = sizeof(T);
    U v = 0;
    for (size_t i = 0; i < count; ++i)
        v = static_cast<U>(v | (static_cast<U>(bytes[offset + i]) << (8 * i)));
    value = static_cast<T>(v);
}

template <std::integral T>
void LittleEndianWrite(uint8_t* bytes, T value, size_t offset, size_t count = 0) {
    if (count == 0)
        count = sizeof(T);
    for (size_t i = 0; i < count; ++i) {
        // Past the value's width a signed value repeats its sign.
        size_t shift = i < sizeof(T) ? 8 * i : 8 * (sizeof(T) - 1);
        uint8_t byte = static_cast<uint8_t>(value >> shift);
        if (i >= sizeof(T))
            byte = (std::is_signed_v<T> && value < 0) ? 0xFF : 0;
        bytes[offset + i] = byte;
    }
}

template <std::integral T>
void LittleEndianRead(const std::vector<uint8_t>& bytes, T& value, size_t offset,
                      size_t count = 0) {
    using U = std::make_unsigned_t<T>;
    if (count == 0 || count > sizeof(T))
        count = sizeof(T);
    U v = 0;
    for (size_t i = 0; i < count; ++i) {
        uint8_t byte = offset + i < bytes.size() ? bytes[offset + i] : 0;
        v = static_cast<U>(v | (static_cast<U>(byte) << (8 * i)));
    }
    value = static_cast<T>(v);
}

template <std::integral T>
void LittleEndianWrite(std::vector<uint8_t>& bytes, T value, size_t offset, size_t count = 0) {
    if (count == 0)
        count = sizeof(T);
    if (offset > bytes.size() || count > bytes.size() - offset)
        return;
    LittleEndianWrite(bytes.data(), value, offset, count);
}

// Arrays of n bytes and of n 16-bit units.
inline void LittleEndianRead(const uint8_t* bytes, uint8_t* out, size_t offset, size_t n) {
    for (size_t i = 0; i < n; ++i)
        out[i] = bytes[offset + i];
}
inline void LittleEndianWrite(uint8_t* bytes, const uint8_t* in, size_t offset, size_t n) {
    for (size_t i = 0; i < n; ++i)
        bytes[offset + i] = in[i];
}
inline void LittleEndianRead(const uint8_t* bytes, char16_t* out, size_t offset, size_t n) {
    for (size_t i = 0; i < n; ++i)
        out[i] = static_cast<char16_t>(bytes[offset + 2 * i] | (bytes[offset + 2 * i + 1] << 8));
}
inline void LittleEndianWrite(uint8_t* bytes, const char16_t* in, size_t offset, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        bytes[offset + 2 * i] = static_cast<uint8_t>(in[i] & 0xFF);
        bytes[offset + 2 * i + 1] = static_cast<uint8_t>(in[i] >> 8);
    }
}

} // namespace YExcel
