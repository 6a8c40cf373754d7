#include "net/crypto/ripemd128_hash.h"

#include "net/crypto/byte_order.h"

namespace {

constexpr uint8_t kLeftWord[64] = {0, 1,  2,  3,  4,  5,  6,  7, 8,  9, 10, 11, 12, 13, 14, 15,
                                   7, 4,  13, 1,  10, 6,  15, 3, 12, 0, 9,  5,  2,  14, 11, 8,
                                   3, 10, 14, 4,  9,  15, 8,  1, 2,  7, 0,  6,  13, 11, 5,  12,
                                   1, 9,  11, 10, 0,  8,  12, 4, 13, 3, 7,  15, 14, 5,  6,  2};
constexpr uint8_t kRightWord[64] = {5,  14, 7, 0, 9, 2,  11, 4,  13, 6,  15, 8,  1,  10, 3,  12,
                                    6,  11, 3, 7, 0, 13, 5,  10, 14, 15, 8,  12, 4,  9,  1,  2,
                                    15, 5,  1, 3, 7, 14, 6,  9,  11, 8,  12, 2,  10, 0,  4,  13,
                                    8,  6,  4, 1, 3, 11, 15, 0,  5,  12, 2,  13, 9,  7,  10, 14};
constexpr uint8_t kLeftShift[64] = {11, 14, 15, 12, 5,  8,  7,  9,  11, 13, 14, 15, 6,  7,  9,  8,
                                    7,  6,  8,  13, 11, 9,  7,  15, 7,  12, 15, 9,  11, 7,  13, 12,
                                    11, 13, 6,  7,  14, 9,  13, 15, 14, 8,  13, 6,  5,  12, 7,  5,
                                    11, 12, 14, 15, 14, 15, 9,  8,  9,  14, 5,  6,  8,  6,  5,  12};
constexpr uint8_t kRightShift[64] = {8,  9,  9,  11, 13, 15, 15, 5,  7,  7,  8,  11, 14, 14, 12, 6,
                                     9,  13, 15, 7,  12, 8,  9,  11, 7,  7,  12, 7,  6,  15, 13, 11,
                                     9,  7,  15, 11, 8,  6,  6,  14, 12, 13, 5,  14, 13, 13, 7,  5,
                                     15, 5,  8,  11, 14, 14, 6,  14, 6,  9,  12, 9,  12, 5,  15, 8};
constexpr uint32_t kLeftConstant[4] = {0x00000000, 0x5A827999, 0x6ED9EBA1, 0x8F1BBCDC};
constexpr uint32_t kRightConstant[4] = {0x50A28BE6, 0x5C4DD124, 0x6D703EF3, 0x00000000};

inline uint32_t F(int round, uint32_t x, uint32_t y, uint32_t z) {
    switch (round) {
    case 0:
        return x ^ y ^ z;
    case 1:
        return (x & y) | (~x & z);
    case 2:
        return (x | ~y) ^ z;
    default:
        return (x & z) | (y & ~z);
    }
}

} // namespace

void Ripemd128Init(uint32_t state[4]) {
    state[0] = 0x67452301;
    state[1] = 0xEFCDAB89;
    state[2] = 0x98BADCFE;
    state[3] = 0x10325476;
}

void Ripemd128Compress(uint32_t state[4], const uint32_t words[16]) {
    uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    uint32_t a2 = a, b2 = b, c2 = c, d2 = d;
    for (int j = 0; j < 64; ++j) {
        int round = j / 16;
        uint32_t t = Rotl32(a + F(round, b, c, d) + words[kLeftWord[j]] + kLeftConstant[round],
                            kLeftShift[j]);
        a = d;
        d = c;
        c = b;
        b = t;
        t = Rotl32(a2 + F(3 - round, b2, c2, d2) + words[kRightWord[j]] + kRightConstant[round],
                   kRightShift[j]);
        a2 = d2;
        d2 = c2;
        c2 = b2;
        b2 = t;
    }
    uint32_t t = state[1] + c + d2;
    state[1] = state[2] + d + a2;
    state[2] = state[3] + a + b2;
    state[3] = state[0] + b + c2;
    state[0] = t;
}

void Ripemd128Finish(uint32_t state[4], const uint8_t* tail, uint32_t lengthLow,
                     uint32_t lengthHigh) {
    uint32_t words[16] = {};
    uint32_t rest = lengthLow & 63;
    for (uint32_t i = 0; i < rest; ++i) {
        words[i >> 2] ^= static_cast<uint32_t>(tail[i]) << (8 * (i & 3));
    }
    words[(rest >> 2) & 15] ^= 1u << (8 * (rest & 3) + 7);
    if (rest > 55) {
        Ripemd128Compress(state, words);
        for (auto& w : words) {
            w = 0;
        }
    }
    words[14] = lengthLow << 3;
    words[15] = (lengthLow >> 29) | (lengthHigh << 3);
    Ripemd128Compress(state, words);
}
