/*
 * Encrypts and decrypts 8-byte blocks in place as four 16-bit words, changing one word per round
 * with a function of the other three and three subkeys. The round function reads a shared
 * 65536-entry table that MacGuffinBuildTable fills from the S-boxes. MacGuffinSetKey builds that
 * table and then derives the schedule by running the cipher on itself, so it normally comes before
 * the other calls. Encryption and decryption take the same schedule and walk it in opposite
 * directions.
 */
#include "net/macguffin_cipher.h"

#include "net/byte_order.h"

#include <cstring>

namespace {

constexpr uint8_t kDesSboxes[8][64] = {
    {14, 4,  13, 1, 2,  15, 11, 8, 3, 10, 6, 12, 5,  9,  0,  7,  0,  15, 7,  4,  14, 2,
     13, 1,  10, 6, 12, 11, 9,  5, 3, 8,  4, 1,  14, 8,  13, 6,  2,  11, 15, 12, 9,  7,
     3,  10, 5,  0, 15, 12, 8,  2, 4, 9,  1, 7,  5,  11, 3,  14, 10, 0,  6,  13},
    {15, 1,  8,  14, 6,  11, 3,  4, 9,  7,  2, 13, 12, 0,  5,  10, 3,  13, 4,  7, 15, 2,
     8,  14, 12, 0,  1,  10, 6,  9, 11, 5,  0, 14, 7,  11, 10, 4,  13, 1,  5,  8, 12, 6,
     9,  3,  2,  15, 13, 8,  10, 1, 3,  15, 4, 2,  11, 6,  7,  12, 0,  5,  14, 9},
    {10, 0,  9,  14, 6, 3,  15, 5,  1,  13, 12, 7, 11, 4,  2,  8,  13, 7, 0,  9, 3, 4,
     6,  10, 2,  8,  5, 14, 12, 11, 15, 1,  13, 6, 4,  9,  8,  15, 3,  0, 11, 1, 2, 12,
     5,  10, 14, 7,  1, 10, 13, 0,  6,  9,  8,  7, 4,  15, 14, 3,  11, 5, 2,  12},
    {7, 13, 14, 3, 0, 6,  9, 10, 1,  2, 8,  5, 11, 12, 4,  15, 13, 8,  11, 5, 6, 15,
     0, 3,  4,  7, 2, 12, 1, 10, 14, 9, 10, 6, 9,  0,  12, 11, 7,  13, 15, 1, 3, 14,
     5, 2,  8,  4, 3, 15, 0, 6,  10, 1, 13, 8, 9,  4,  5,  11, 12, 7,  2,  14},
    {2,  12, 4, 1,  7,  10, 11, 6, 8, 5,  3, 15, 13, 0,  14, 9,  14, 11, 2,  12, 4,  7,
     13, 1,  5, 0,  15, 10, 3,  9, 8, 6,  4, 2,  1,  11, 10, 13, 7,  8,  15, 9,  12, 5,
     6,  3,  0, 14, 11, 8,  12, 7, 1, 14, 2, 13, 6,  15, 0,  9,  10, 4,  5,  3},
    {12, 1,  10, 15, 9,  2,  6, 8,  0, 13, 3,  4,  14, 7,  5, 11, 10, 15, 4, 2, 7, 12,
     9,  5,  6,  1,  13, 14, 0, 11, 3, 8,  9,  14, 15, 5,  2, 8,  12, 3,  7, 0, 4, 10,
     1,  13, 11, 6,  4,  3,  2, 12, 9, 5,  15, 10, 11, 14, 1, 7,  6,  0,  8, 13},
    {4, 11, 2,  14, 15, 0,  8,  13, 3, 12, 9,  7, 5,  10, 6,  1,  13, 0,  11, 7,  4, 9,
     1, 10, 14, 3,  5,  12, 2,  15, 8, 6,  1,  4, 11, 13, 12, 3,  7,  14, 10, 15, 6, 8,
     0, 5,  9,  2,  6,  11, 13, 8,  1, 4,  10, 7, 9,  5,  0,  15, 14, 2,  3,  12},
    {13, 2, 8,  4, 6, 15, 11, 1,  10, 9,  3, 14, 5,  0,  12, 7,  1,  15, 13, 8, 10, 3,
     7,  4, 12, 5, 6, 11, 0,  14, 9,  2,  7, 11, 4,  1,  9,  12, 14, 2,  0,  6, 10, 13,
     15, 3, 5,  8, 2, 1,  14, 7,  4,  10, 8, 13, 15, 12, 9,  0,  3,  5,  6,  11},
};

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

// Each entry holds the output bits of all eight boxes, computed as if one 16-bit index supplied
// all their inputs. It is zero until MacGuffinBuildTable runs, and the round function then returns
// 0 for any input.
uint16_t g_table[65536];

// For each pair of boxes, in holds the bits taken from each of the three words, and out the result
// bits that the pair supplies.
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
                    // For pair 0, boxes 0 and 1 read bits 2, 5, 1 and 4 of the first word, giving
                    // the mask 0x0036.
                    masks.in[pair][word] = static_cast<uint16_t>(
                        masks.in[pair][word] | (1u << kSelect[box][2 * word + which]));
                }
            }
            // Pair 2 joins boxes 4 and 6, which write bits 8-9 and 12-13, so its mask is 0x3300.
            masks.out[pair] = static_cast<uint16_t>(masks.out[pair] | (3u << (2 * box)));
        }
    }
    return masks;
}

constexpr PairMasks kMasks = MakePairMasks();

uint16_t RoundFunction(uint16_t a, uint16_t b, uint16_t c) {
    uint16_t out = 0;
    for (int pair = 0; pair < 4; ++pair) {
        // The masked bits of the three words never overlap within a pair, so they can be joined
        // with OR into one index without losing any. Changing kSelect or kPairs has to preserve
        // this.
        uint16_t index = static_cast<uint16_t>((a & kMasks.in[pair][0]) | (b & kMasks.in[pair][1]) |
                                               (c & kMasks.in[pair][2]));
        // The entry also carries bits for the six boxes outside this pair, computed from inputs
        // that are not theirs; the mask removes them.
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
                // The k-th selected bit becomes bit k of the box input, so the order within a
                // kSelect row matters.
                input |= static_cast<int>((index >> kSelect[box][k]) & 1) << k;
            }
            // DES reads the row from the outer two input bits, the column from the inner four,
            // and MacGuffin keeps the outer two output bits.
            int row = (((input >> 5) & 1) << 1) | (input & 1);
            // An input of 35 (binary 100011) gives row 3 and column 1. Box 0 holds 12 (binary
            // 1100) there, whose outer bits 1 and 0 make outer 2.
            int column = (input >> 1) & 15;
            int value = kDesSboxes[box][16 * row + column];
            int outer = (((value >> 3) & 1) << 1) | (value & 1);
            out = static_cast<uint16_t>(out | (outer << (2 * box)));
        }
        g_table[index] = out;
    }
}

// Exposes the bare round function, without subkeys; the table has to be built first.
uint16_t MacGuffinRoundFunction(uint16_t a, uint16_t b, uint16_t c) {
    return RoundFunction(a, b, c);
}

// Each key half gives a block that is encrypted once per round of the schedule, and the first
// three words of each result are XORed into that round's subkeys. The second half works on top of
// what the first left behind.
void MacGuffinSetKey(const uint8_t key[16], uint16_t schedule[kMacGuffinScheduleWords]) {
    MacGuffinBuildTable();
    // The schedule is read by MacGuffinEncrypt while it is still being filled, so it has to start
    // at zero for the same key to give the same result.
    std::memset(schedule, 0, sizeof(uint16_t) * kMacGuffinScheduleWords);
    for (int halfIndex = 0; halfIndex < 2; ++halfIndex) {
        uint8_t half[8] = {};
        for (int i = 0; i < 8 && key[8 * halfIndex + i] != 0; ++i) {
            half[i] = key[8 * halfIndex + i];
        }
        for (int j = 0; j < kMacGuffinRounds; ++j) {
            // half is encrypted in place and carried into the next turn, including its fourth
            // word, which goes into no subkey.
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
        // Moving the words down by one makes the next round change what was r[1]; after four
        // rounds each word has been changed once.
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
        // The rotation is undone before the XOR, the reverse of the encryption order. r[1] to r[3]
        // then hold the values that the round function saw, so the same XOR cancels itself.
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
