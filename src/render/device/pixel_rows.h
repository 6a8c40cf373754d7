#pragma once
// Row operations on 32-bit pixels, done eight pixels at a time so that the optimiser turns each
// block into a few vector instructions: window surfaces are filled, copied and compared every
// frame, and one pixel at a time is what made a redraw cost several frames.

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace pixel_rows {

inline constexpr size_t kBlock = 8;

inline void Fill(uint32_t* row, size_t count, uint32_t value) {
    uint32_t block[kBlock];
    for (size_t k = 0; k < kBlock; ++k)
        block[k] = value;
    size_t i = 0;
    for (; i + kBlock <= count; i += kBlock)
        std::memcpy(row + i, block, sizeof block);
    for (; i < count; ++i)
        row[i] = value;
}

// Every pixel of `from` but those equal to `key` copied into `to`.
inline void CopySkippingKey(uint32_t* to, const uint32_t* from, size_t count, uint32_t key) {
    size_t i = 0;
    for (; i + kBlock <= count; i += kBlock) {
        uint32_t in[kBlock], out[kBlock];
        std::memcpy(in, from + i, sizeof in);
        std::memcpy(out, to + i, sizeof out);
        for (size_t k = 0; k < kBlock; ++k)
            out[k] = in[k] == key ? out[k] : in[k];
        std::memcpy(to + i, out, sizeof out);
    }
    for (; i < count; ++i)
        to[i] = from[i] == key ? to[i] : from[i];
}

// Makes `to` the row `from` with the bits set; true when `to` held that already. Blocks of `to`
// that hold it are only read.
inline bool SetBitsInto(uint32_t* to, const uint32_t* from, size_t count, uint32_t bits) {
    uint32_t any = 0;
    size_t i = 0;
    for (; i + kBlock <= count; i += kBlock) {
        uint32_t block[kBlock], against[kBlock], differ = 0;
        std::memcpy(block, from + i, sizeof block);
        std::memcpy(against, to + i, sizeof against);
        for (size_t k = 0; k < kBlock; ++k) {
            block[k] |= bits;
            differ |= block[k] ^ against[k];
        }
        if (differ)
            std::memcpy(to + i, block, sizeof block);
        any |= differ;
    }
    for (; i < count; ++i) {
        const uint32_t value = from[i] | bits;
        any |= value ^ to[i];
        to[i] = value;
    }
    return any == 0;
}

} // namespace pixel_rows
