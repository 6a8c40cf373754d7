/*
 * Hashes a byte string by running 64-byte blocks through TigerCompress, which updates three
 * chaining words in place. Each block gets three passes of eight rounds, with the message words
 * reworked by KeySchedule between passes. TigerHash sets the starting words, feeds the full blocks
 * and then pads the remainder; a direct caller of TigerCompress has to supply the state itself.
 */
#include "net/crypto/tiger_hash.h"

#include "net/crypto/byte_order.h"

#include <cstring>

namespace {

const uint64_t* const t1 = kTigerSboxes[0];
const uint64_t* const t2 = kTigerSboxes[1];
const uint64_t* const t3 = kTigerSboxes[2];
const uint64_t* const t4 = kTigerSboxes[3];

inline uint8_t ByteOf(uint64_t x, int i) {
    return static_cast<uint8_t>(x >> (8 * i));
}

// The even bytes of c drive the subtraction from a and the odd bytes the addition to b, with the
// tables in reverse order. c must take in x first, since all eight lookups depend on it.
inline void Round(uint64_t& a, uint64_t& b, uint64_t& c, uint64_t x, uint64_t mul) {
    c ^= x;
    a -= t1[ByteOf(c, 0)] ^ t2[ByteOf(c, 2)] ^ t3[ByteOf(c, 4)] ^ t4[ByteOf(c, 6)];
    b += t4[ByteOf(c, 1)] ^ t3[ByteOf(c, 3)] ^ t2[ByteOf(c, 5)] ^ t1[ByteOf(c, 7)];
    b *= mul;
}

void Pass(uint64_t& a, uint64_t& b, uint64_t& c, const uint64_t x[8], uint64_t mul) {
    Round(a, b, c, x[0], mul);
    Round(b, c, a, x[1], mul);
    Round(c, a, b, x[2], mul);
    Round(a, b, c, x[3], mul);
    Round(b, c, a, x[4], mul);
    Round(c, a, b, x[5], mul);
    Round(a, b, c, x[6], mul);
    Round(b, c, a, x[7], mul);
}

// Works in place and strictly in order: later lines use words already changed above, and the
// second call continues from the result of the first.
void KeySchedule(uint64_t x[8]) {
    x[0] -= x[7] ^ 0xA5A5A5A5A5A5A5A5ull;
    x[1] ^= x[0];
    x[2] += x[1];
    x[3] -= x[2] ^ ((~x[1]) << 19);
    x[4] ^= x[3];
    x[5] += x[4];
    x[6] -= x[5] ^ ((~x[4]) >> 23);
    x[7] ^= x[6];
    x[0] += x[7];
    x[1] -= x[0] ^ ((~x[7]) << 19);
    x[2] ^= x[1];
    x[3] += x[2];
    x[4] -= x[3] ^ ((~x[2]) >> 23);
    x[5] ^= x[4];
    x[6] += x[5];
    x[7] -= x[6] ^ 0x0123456789ABCDEFull;
}

} // namespace

void TigerCompress(const uint8_t block[64], uint64_t state[3]) {
    uint64_t x[8];
    for (int i = 0; i < 8; ++i) {
        x[i] = LoadLe64(block + 8 * i);
    }
    uint64_t a = state[0], b = state[1], c = state[2];
    Pass(a, b, c, x, 5);
    KeySchedule(x);
    // The registers change roles between passes, and the multiplier goes from 5 to 7 to 9.
    Pass(c, a, b, x, 7);
    KeySchedule(x);
    Pass(b, c, a, x, 9);
    // The old state is folded in with a different operation for each word; b - state[1] is not
    // interchangeable with its reverse.
    state[0] = a ^ state[0];
    state[1] = b - state[1];
    state[2] = c + state[2];
}

void TigerHash(const uint8_t* data, size_t length, uint64_t result[3]) {
    result[0] = 0x0123456789ABCDEFull;
    result[1] = 0xFEDCBA9876543210ull;
    result[2] = 0xF096A5B4C3B2E187ull;
    size_t done = 0;
    for (; done + 64 <= length; done += 64) {
        TigerCompress(data + done, result);
    }
    uint8_t tail[64] = {};
    size_t rest = length - done;
    if (rest > 0) {
        std::memcpy(tail, data + done, rest);
    }
    // rest is at most 63, so the marker always fits. For 64 bytes of input, rest is 0 and a block
    // holding just marker and length follows.
    tail[rest] = 0x01;
    // From 56 on, the marker or data reaches into the last eight bytes, which hold the length, so
    // the length moves to a block of its own. With 55 bytes one block is enough.
    if (rest >= 56) {
        TigerCompress(tail, result);
        std::memset(tail, 0, sizeof tail);
    }
    // The whole 64-bit bit count, so that inputs past 512 MiB hash correctly too.
    StoreLe64(static_cast<uint64_t>(length) << 3, tail + 56);
    TigerCompress(tail, result);
}
