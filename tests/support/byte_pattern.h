#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Bytes that look random but are the same on every run: a linear congruential sequence.
inline std::vector<uint8_t> BytePattern(size_t length, uint32_t seed) {
    std::vector<uint8_t> bytes(length);
    for (auto& b : bytes) {
        seed = seed * 1103515245u + 12345u;
        b = static_cast<uint8_t>(seed >> 16);
    }
    return bytes;
}
