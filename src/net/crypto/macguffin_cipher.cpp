#include "net/crypto/macguffin_cipher.h"

#include "common/des_tables.h"
#include "net/crypto/byte_order.h"

#include <cstring>

namespace {

// The bits each S-box reads: two of the first word, two of the second, two of the third, in
// that order from the least significant bit of its 6-bit index. Every bit of every word feeds
// exactly one box.
constexpr int kSelect[8][6] = {
    {2, 5, 6, 9, 11, 13},  {1, 4, 7, 10, 8, 14}, {3, 6, 8, 13, 0, 15}, {12, 14, 1, 2, 4, 10},
    {0, 10, 3, 14, 6, 12}, {7, 8, 12, 15, 1, 5}, {9, 15, 5, 11, 2, 7}, {11, 13, 0, 4, 3, 9},
};

// Boxes 0-1, 2-3, 4-6 and 5-7 read disjoint bits, so one lookup in the combined table serves a
// pair; box j writes output bits 2j and 2j + 1.
constexpr int kPairs[4][2] = {{0, 1}, {2, 3}, {4, 6}, {5, 7}};

uint16_t g_table[65536];

struct PairMasks {
    uint16_t in[4][3];
    uint16_t out[4];
};

constexpr PairMasks MakePairMasks() {
    PairMasks masks{};
    for (int pair = 0; pair < 4; ++pair) {
        for (int box : kPairs[pair]) {
            for (int word = 0; word < 3; ++word) {
                for (int which = 0; which < 2; ++which) {
                    masks.in[pair][word] = static_cast<uint16_t>(
                        masks.in[pair][word] | (1u << kSelect[box][2 * word + which]));
                }
            }
            masks.out[pair] = static_cast<uint16_t>(masks.out[pair] | (3u << (2 * box)));
        }
    }
    return masks;
}

constexpr PairMasks kMasks = MakePairMasks();

uint16_t RoundFunction(uint16_t a, uint16_t b, uint16_t c) {
    uint16_t out = 0;
    for (int pair = 0; pair < 4; ++pair) {
        uint16_t index = static_cast<uint16_t>((a & kMasks.in[pair][0]) | (b & kMasks.in[pair][1]) |
                                               (c & kMasks.in[pair][2]));
        out = static_cast<uint16_t>(out | (g_table[index] & kMasks.out[pair]));
    }
    return out;
}

void LoadWords(const uint8_t block[8], uint16_t r[4]) {
    for (int i = 0; i < 4; ++i) {
        r[i] = LoadLe16(block + 2 * i);
    }
}

void StoreWords(const uint16_t r[4], uint8_t block[8]) {
    for (int i = 0; i < 4; ++i) {
        StoreLe16(r[i], block + 2 * i);
    }
}

} // namespace

void MacGuffinBuildTable() {
    for (uint32_t index = 0; index < 65536; ++index) {
        uint16_t out = 0;
        for (int box = 0; box < 8; ++box) {
            int input = 0;
            for (int k = 0; k < 6; ++k) {
                input |= static_cast<int>((index >> kSelect[box][k]) & 1) << k;
            }
            // DES reads the row from the outer two input bits, the column from the inner four,
            // and MacGuffin keeps the outer two output bits.
            int row = (((input >> 5) & 1) << 1) | (input & 1);
            int column = (input >> 1) & 15;
            int value = des::kS[box][16 * row + column];
            int outer = (((value >> 3) & 1) << 1) | (value & 1);
            out = static_cast<uint16_t>(out | (outer << (2 * box)));
        }
        g_table[index] = out;
    }
}

uint16_t MacGuffinRoundFunction(uint16_t a, uint16_t b, uint16_t c) {
    return RoundFunction(a, b, c);
}

void MacGuffinSetKey(const uint8_t key[16], uint16_t schedule[kMacGuffinScheduleWords]) {
    MacGuffinBuildTable();
    std::memset(schedule, 0, sizeof(uint16_t) * kMacGuffinScheduleWords);
    for (int halfIndex = 0; halfIndex < 2; ++halfIndex) {
        uint8_t half[8] = {};
        for (int i = 0; i < 8 && key[8 * halfIndex + i] != 0; ++i) {
            half[i] = key[8 * halfIndex + i];
        }
        for (int j = 0; j < kMacGuffinRounds; ++j) {
            MacGuffinEncrypt(half, schedule);
            for (int k = 0; k < 3; ++k) {
                schedule[3 * j + k] ^= LoadLe16(half + 2 * k);
            }
        }
    }
}

void MacGuffinEncrypt(uint8_t block[8], const uint16_t schedule[kMacGuffinScheduleWords]) {
    uint16_t r[4];
    LoadWords(block, r);
    for (int round = 0; round < kMacGuffinRounds; ++round) {
        const uint16_t* k = schedule + 3 * round;
        r[0] ^= RoundFunction(r[1] ^ k[0], r[2] ^ k[1], r[3] ^ k[2]);
        uint16_t first = r[0];
        r[0] = r[1];
        r[1] = r[2];
        r[2] = r[3];
        r[3] = first;
    }
    StoreWords(r, block);
}

void MacGuffinDecrypt(uint8_t block[8], const uint16_t schedule[kMacGuffinScheduleWords]) {
    uint16_t r[4];
    LoadWords(block, r);
    for (int round = kMacGuffinRounds - 1; round >= 0; --round) {
        uint16_t last = r[3];
        r[3] = r[2];
        r[2] = r[1];
        r[1] = r[0];
        r[0] = last;
        const uint16_t* k = schedule + 3 * round;
        r[0] ^= RoundFunction(r[1] ^ k[0], r[2] ^ k[1], r[3] ^ k[2]);
    }
    StoreWords(r, block);
}
