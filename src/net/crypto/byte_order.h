#pragma once

#include <cstdint>
#include <cstring>

// Small loads, stores and helpers shared by the cipher and hash primitives.

inline uint32_t LoadLe32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
inline void StoreLe32(uint32_t v, uint8_t* p) {
    for (int i = 0; i < 4; ++i) {
        p[i] = static_cast<uint8_t>(v >> (8 * i));
    }
}
inline uint16_t LoadLe16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
inline void StoreLe16(uint16_t v, uint8_t* p) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}
inline uint32_t LoadBe32(const uint8_t* p) {
    return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
           (static_cast<uint32_t>(p[2]) << 8) | static_cast<uint32_t>(p[3]);
}
inline void StoreBe32(uint32_t v, uint8_t* p) {
    for (int i = 0; i < 4; ++i) {
        p[i] = static_cast<uint8_t>(v >> (24 - 8 * i));
    }
}
inline uint64_t LoadLe64(const uint8_t* p) {
    return static_cast<uint64_t>(LoadLe32(p)) | (static_cast<uint64_t>(LoadLe32(p + 4)) << 32);
}
inline void StoreLe64(uint64_t v, uint8_t* p) {
    StoreLe32(static_cast<uint32_t>(v), p);
    StoreLe32(static_cast<uint32_t>(v >> 32), p + 4);
}
// Two 16-bit values in one word, the first in the low half, and a 128-byte context cleared:
// companions of the further ciphers that none of them happens to need, kept with the set.
inline uint32_t PackWords16(uint16_t low, uint16_t high) {
    return static_cast<uint32_t>(low) | (static_cast<uint32_t>(high) << 16);
}
inline void ClearContext128(void* context) {
    std::memset(context, 0, 128);
}

inline uint32_t Rotl32(uint32_t x, int n) {
    n &= 31;
    return n == 0 ? x : (x << n) | (x >> (32 - n));
}
inline uint32_t Rotr32(uint32_t x, int n) {
    n &= 31;
    return n == 0 ? x : (x >> n) | (x << (32 - n));
}
