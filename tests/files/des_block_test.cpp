/*
 * Compares DesBlock with a slow reference that moves one bit at a time. Permute and F are the
 * shared parts of that reference: EncryptDes builds the full sixteen-round cipher on them, and
 * OneRound a single round with a zero key. The first test holds the full cipher to known answers,
 * so that a wrong table entry can show there. The second then holds DesBlock to OneRound over
 * pseudo-random blocks.
 */
#include "files/des_block.h"

#include <random>

#include <gtest/gtest.h>

namespace {

// A bit-by-bit DES built from the standard's tables, as a check on the tables and on the fast
// transform of the archive code.
uint64_t Permute(uint64_t in, int inBits, const uint8_t* table, int outBits) {
    uint64_t out = 0;
    for (int o = 0; o < outBits; ++o) {
        // Table entries count from 1 at the most significant bit, so entry 57 of a 64-bit input is
        // reached by a shift of 64 - 57 = 7.
        uint64_t bit = (in >> (inBits - table[o])) & 1;
        out |= bit << (outBits - 1 - o);
    }
    return out;
}

uint32_t F(uint32_t right, uint64_t key) {
    uint64_t expanded = Permute(right, 32, des::kE, 48) ^ key;
    uint32_t sOut = 0;
    for (int j = 0; j < 8; ++j) {
        int six = static_cast<int>((expanded >> (42 - 6 * j)) & 0x3F);
        // The outer two of the six bits choose the row and the inner four the column: 100011 in
        // binary gives row 3, column 1, hence entry 3 * 16 + 1 = 49.
        int row = ((six >> 4) & 2) | (six & 1);
        int column = (six >> 1) & 15;
        sOut = (sOut << 4) | des::kS[j][row * 16 + column];
    }
    return static_cast<uint32_t>(Permute(sOut, 32, des::kP, 32));
}

constexpr uint8_t kPC1[56] = {57, 49, 41, 33, 25, 17, 9,  1,  58, 50, 42, 34, 26, 18,
                              10, 2,  59, 51, 43, 35, 27, 19, 11, 3,  60, 52, 44, 36,
                              63, 55, 47, 39, 31, 23, 15, 7,  62, 54, 46, 38, 30, 22,
                              14, 6,  61, 53, 45, 37, 29, 21, 13, 5,  28, 20, 12, 4};
constexpr uint8_t kPC2[48] = {14, 17, 11, 24, 1,  5,  3,  28, 15, 6,  21, 10, 23, 19, 12, 4,
                              26, 8,  16, 7,  27, 20, 13, 2,  41, 52, 31, 37, 47, 55, 30, 40,
                              51, 45, 33, 48, 44, 49, 39, 56, 34, 53, 46, 42, 50, 36, 29, 32};
// The shifts add up to 28, the width of each half, so both halves end where they began.
constexpr int kShifts[16] = {1, 1, 2, 2, 2, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 1};

uint64_t EncryptDes(uint64_t key, uint64_t plain) {
    uint64_t cd = Permute(key, 64, kPC1, 56);
    uint32_t c = static_cast<uint32_t>(cd >> 28) & 0x0FFFFFFF;
    uint32_t d = static_cast<uint32_t>(cd) & 0x0FFFFFFF;
    uint64_t block = Permute(plain, 64, des::kIP, 64);
    uint32_t left = static_cast<uint32_t>(block >> 32);
    uint32_t right = static_cast<uint32_t>(block);
    for (int round = 0; round < 16; ++round) {
        for (int s = 0; s < kShifts[round]; ++s) {
            c = ((c << 1) | (c >> 27)) & 0x0FFFFFFF;
            d = ((d << 1) | (d >> 27)) & 0x0FFFFFFF;
        }
        uint64_t subkey = Permute((uint64_t{c} << 28) | d, 56, kPC2, 48);
        uint32_t next = left ^ F(right, subkey);
        left = right;
        right = next;
    }
    // The halves go in exchanged, which undoes the exchange made by the last round.
    return Permute((uint64_t{right} << 32) | left, 64, des::kFP, 64);
}

// One round without a key and without the exchange of halves.
uint64_t OneRound(uint64_t in) {
    uint64_t block = Permute(in, 64, des::kIP, 64);
    uint32_t left = static_cast<uint32_t>(block >> 32);
    uint32_t right = static_cast<uint32_t>(block);
    // The right half passes through unchanged, so a second run computes the same F and the XOR
    // cancels it.
    left ^= F(right, 0);
    return Permute((uint64_t{left} << 32) | right, 64, des::kFP, 64);
}

uint64_t Load(const uint8_t* b) {
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i)
        v = (v << 8) | b[i];
    return v;
}

TEST(DesTables, FullCipherMatchesKnownAnswers) {
    struct Case {
        uint64_t key, plain, cipher;
    } cases[] = {
        {0x133457799BBCDFF1ull, 0x0123456789ABCDEFull, 0x85E813540F0AB405ull},
        {0x0E329232EA6D0D73ull, 0x8787878787878787ull, 0x0000000000000000ull},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EncryptDes(c.key, c.plain), c.cipher) << std::hex << c.key;
}

TEST(DesBlockTest, IsOneKeylessRoundAndItsOwnInverse) {
    std::mt19937_64 random(7);
    for (int i = 0; i < 2000; ++i) {
        uint64_t value = i == 0 ? 0 : random();
        uint8_t block[8], out[8];
        for (int b = 0; b < 8; ++b)
            block[b] = static_cast<uint8_t>(value >> (56 - 8 * b));
        DesBlock(block, out);
        ASSERT_EQ(Load(out), OneRound(value)) << std::hex << value;
        // The one-argument form works in place and must bring back the input.
        DesBlock(out);
        ASSERT_EQ(Load(out), value);
    }
}

} // namespace
