#include "files/des_block.h"

#include <array>

namespace des {
namespace {
using ByteTables = std::array<std::array<uint64_t, 256>, 8>;
using SpTables = std::array<std::array<uint32_t, 64>, 8>;

// For each input byte and value, the bits it contributes to a 64-bit permutation's output.
constexpr ByteTables BuildPermutation(const uint8_t (&table)[64]) {
    ByteTables out{};
    for (int byte = 0; byte < 8; ++byte) {
        for (int value = 0; value < 256; ++value) {
            uint64_t bits = 0;
            for (int o = 0; o < 64; ++o) {
                int source = table[o] - 1;
                if (source / 8 == byte && (value >> (7 - source % 8)) & 1)
                    bits |= uint64_t{1} << (63 - o);
            }
            out[byte][value] = bits;
        }
    }
    return out;
}

// S-box j followed by the permutation P, for each 6-bit input of that box.
constexpr SpTables BuildSp() {
    SpTables out{};
    for (int j = 0; j < 8; ++j) {
        for (int six = 0; six < 64; ++six) {
            int row = ((six >> 4) & 2) | (six & 1);
            int column = (six >> 1) & 15;
            uint32_t before = uint32_t{kS[j][row * 16 + column]} << (28 - 4 * j);
            uint32_t after = 0;
            for (int o = 0; o < 32; ++o) {
                if ((before >> (32 - kP[o])) & 1)
                    after |= uint32_t{1} << (31 - o);
            }
            out[j][six] = after;
        }
    }
    return out;
}

constexpr ByteTables kIpTables = BuildPermutation(kIP);
constexpr ByteTables kFpTables = BuildPermutation(kFP);
constexpr SpTables kSpTables = BuildSp();

inline uint64_t Permute(const ByteTables& tables, uint64_t in) {
    return tables[0][in >> 56] | tables[1][(in >> 48) & 0xFF] | tables[2][(in >> 40) & 0xFF] |
           tables[3][(in >> 32) & 0xFF] | tables[4][(in >> 24) & 0xFF] |
           tables[5][(in >> 16) & 0xFF] | tables[6][(in >> 8) & 0xFF] | tables[7][in & 0xFF];
}
} // namespace
} // namespace des

void DesBlock(const uint8_t source[8], uint8_t destination[8]) {
    using namespace des;
    uint64_t in = 0;
    for (int i = 0; i < 8; ++i)
        in = (in << 8) | source[i];
    uint64_t permuted = Permute(kIpTables, in);
    uint32_t left = static_cast<uint32_t>(permuted >> 32);
    uint32_t right = static_cast<uint32_t>(permuted);
    // R with its last bit in front and its first bit behind: the expansion's six-bit groups are
    // then consecutive windows of this 34-bit value.
    uint64_t wide = (uint64_t{right & 1} << 33) | (uint64_t{right} << 1) | (right >> 31);
    uint32_t f = 0;
    for (int j = 0; j < 8; ++j)
        f |= kSpTables[j][(wide >> (28 - 4 * j)) & 0x3F];
    left ^= f;
    uint64_t out = Permute(kFpTables, (uint64_t{left} << 32) | right);
    for (int i = 7; i >= 0; --i) {
        destination[i] = static_cast<uint8_t>(out);
        out >>= 8;
    }
}

void DesBlock(uint8_t block[8]) {
    DesBlock(block, block);
}
