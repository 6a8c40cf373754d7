/*
 * Expands a 20-byte key into three word tables and draws keystream from them 512 words at a time.
 * SealSetKey fills the tables through SealWord and has to run before keystream is drawn. SealXor
 * takes words from the context's buffer and calls SealGenerate once it is used up. The position is
 * held in two fields: the counter for the next block and the index inside the current one.
 */
#include "net/crypto/seal_keystream.h"

#include "net/crypto/byte_order.h"

namespace {

constexpr uint32_t kRoundConstants[4] = {0x5A827999, 0x6ED9EBA1, 0x8F1BBCDC, 0xCA62C1D6};

inline uint32_t Rot9(uint32_t x) {
    return Rotr32(x, 9);
}

} // namespace

// Hashes a block whose first word is index / 5 and whose next fifteen are zero, with the key as
// chaining value. One hash yields five words, so index 7 hashes block 1 and returns result[2].
uint32_t SealWord(const uint8_t key[20], uint32_t index) {
    uint32_t h[5];
    for (int i = 0; i < 5; ++i) {
        h[i] = LoadBe32(key + 4 * i);
    }
    uint32_t w[80] = {index / 5};
    // There is no one-bit rotation here as in SHA-1, so a stock SHA-1 routine would give other
    // tables.
    for (int t = 16; t < 80; ++t) {
        w[t] = w[t - 3] ^ w[t - 8] ^ w[t - 14] ^ w[t - 16];
    }
    uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4];
    for (int t = 0; t < 80; ++t) {
        uint32_t f = 0;
        if (t < 20) {
            f = (b & c) | (~b & d);
        } else if (t < 40 || t >= 60) {
            f = b ^ c ^ d;
        } else {
            f = (b & c) | (b & d) | (c & d);
        }
        uint32_t next = Rotl32(a, 5) + f + e + w[t] + kRoundConstants[t / 20];
        e = d;
        d = c;
        c = Rotl32(b, 30);
        b = a;
        a = next;
    }
    const uint32_t result[5] = {h[0] + a, h[1] + b, h[2] + c, h[3] + d, h[4] + e};
    return result[index % 5];
}

void SealSetKey(SealContext* context, const uint8_t key[20]) {
    for (uint32_t i = 0; i < 512; ++i) {
        context->t[i] = SealWord(key, i);
    }
    for (uint32_t i = 0; i < 256; ++i) {
        context->s[i] = SealWord(key, 0x1000 + i);
    }
    for (uint32_t i = 0; i < 16; ++i) {
        context->r[i] = SealWord(key, 0x2000 + i);
    }
    context->counter = 0;
    context->index = SealContext::kBufferWords;
}

// Marking the buffer as used up drops words left over from the old counter.
void SealSetCounter(SealContext* context, uint32_t value) {
    context->counter = value;
    context->index = SealContext::kBufferWords;
}

void SealGenerate(SealContext* c) {
    const uint32_t* T = c->t;
    const uint32_t* S = c->s;
    uint32_t n = c->counter;
    uint32_t a = n ^ c->r[0];
    uint32_t b = Rotr32(n, 8) ^ c->r[1];
    uint32_t cc = Rotr32(n, 16) ^ c->r[2];
    uint32_t d = Rotr32(n, 24) ^ c->r[3];
    auto mix = [&] {
        // The mask 0x7FC leaves a multiple of 4 up to 2044, so p / 4 stays within the 512 entries
        // of T.
        uint32_t p = a & 0x7FC;
        b += T[p / 4];
        a = Rot9(a);
        p = b & 0x7FC;
        cc += T[p / 4];
        b = Rot9(b);
        p = cc & 0x7FC;
        d += T[p / 4];
        cc = Rot9(cc);
        p = d & 0x7FC;
        a += T[p / 4];
        d = Rot9(d);
    };
    mix();
    mix();
    // Captured before the third mix changes the registers; the loop adds them back in alternate
    // pairs.
    const uint32_t n1 = d, n2 = b, n3 = a, n4 = cc;
    mix();
    int out = 0;
    for (int i = 1; i <= 128; ++i) {
        uint32_t p = a & 0x7FC;
        b += T[p / 4];
        a = Rot9(a);
        b ^= a;
        uint32_t q = b & 0x7FC;
        cc ^= T[q / 4];
        b = Rot9(b);
        cc += b;
        p = (p + cc) & 0x7FC;
        d += T[p / 4];
        cc = Rot9(cc);
        d ^= cc;
        q = (q + d) & 0x7FC;
        a ^= T[q / 4];
        d = Rot9(d);
        a += d;
        p = (p + a) & 0x7FC;
        b ^= T[p / 4];
        a = Rot9(a);
        q = (q + b) & 0x7FC;
        cc += T[q / 4];
        b = Rot9(b);
        p = (p + cc) & 0x7FC;
        d ^= T[p / 4];
        cc = Rot9(cc);
        q = (q + d) & 0x7FC;
        a += T[q / 4];
        d = Rot9(d);
        // si wraps after 64 steps, so S is walked twice while 128 steps of four words fill the
        // buffer exactly.
        int si = (4 * (i - 1)) & 255;
        c->buffer[out++] = b + S[si];
        c->buffer[out++] = cc ^ S[si + 1];
        c->buffer[out++] = d + S[si + 2];
        c->buffer[out++] = a ^ S[si + 3];
        if (i & 1) {
            a += n1;
            cc += n3;
        } else {
            a += n2;
            cc += n4;
        }
    }
    c->index = 0;
}

void SealXor(SealContext* context, uint32_t* words, int count) {
    for (int i = 0; i < count; ++i) {
        // Only words this generator wrote are ever used: refill as soon as they run out.
        if (context->index >= SealContext::kBufferWords) {
            SealGenerate(context);
            // SealGenerate leaves the counter alone, so it advances here. Right after SealSetKey,
            // a count of 513 generates for counters 0 and 1 and ends with counter 2 and index 1.
            context->counter++;
        }
        words[i] ^= context->buffer[context->index++];
    }
}
