#include "net/crypto/cast_cipher.h"

#include "net/crypto/byte_order.h"

namespace {

const uint32_t* const S1 = kCastSboxes[0];
const uint32_t* const S2 = kCastSboxes[1];
const uint32_t* const S3 = kCastSboxes[2];
const uint32_t* const S4 = kCastSboxes[3];
const uint32_t* const S5 = kCastSboxes[4];
const uint32_t* const S6 = kCastSboxes[5];
const uint32_t* const S7 = kCastSboxes[6];
const uint32_t* const S8 = kCastSboxes[7];

inline uint8_t Byte(const uint32_t* words, int index) {
    return static_cast<uint8_t>(words[index / 4] >> (24 - 8 * (index % 4)));
}

uint32_t Round(int round, uint32_t data, uint32_t mask, int rotation) {
    uint32_t i = 0;
    uint32_t f = 0;
    switch (round % 3) {
    case 0:
        i = Rotl32(mask + data, rotation);
        f = ((S1[i >> 24] ^ S2[(i >> 16) & 255]) - S3[(i >> 8) & 255]) + S4[i & 255];
        break;
    case 1:
        i = Rotl32(mask ^ data, rotation);
        f = ((S1[i >> 24] - S2[(i >> 16) & 255]) + S3[(i >> 8) & 255]) ^ S4[i & 255];
        break;
    default:
        i = Rotl32(mask - data, rotation);
        f = ((S1[i >> 24] + S2[(i >> 16) & 255]) ^ S3[(i >> 8) & 255]) - S4[i & 255];
        break;
    }
    return f;
}

// One pass of the key schedule: updates x through z and back, writing 16 subkey words.
void SchedulePass(uint32_t x[4], uint32_t out[16]) {
    uint32_t z[4];
    auto zb = [&](int i) { return Byte(z, i); };
    auto xb = [&](int i) { return Byte(x, i); };
    for (int half = 0; half < 2; ++half) {
        z[0] = x[0] ^ S5[xb(13)] ^ S6[xb(15)] ^ S7[xb(12)] ^ S8[xb(14)] ^ S7[xb(8)];
        z[1] = x[2] ^ S5[zb(0)] ^ S6[zb(2)] ^ S7[zb(1)] ^ S8[zb(3)] ^ S8[xb(10)];
        z[2] = x[3] ^ S5[zb(7)] ^ S6[zb(6)] ^ S7[zb(5)] ^ S8[zb(4)] ^ S5[xb(9)];
        z[3] = x[1] ^ S5[zb(10)] ^ S6[zb(9)] ^ S7[zb(11)] ^ S8[zb(8)] ^ S6[xb(11)];
        uint32_t* k = out + 8 * half;
        if (half == 0) {
            k[0] = S5[zb(8)] ^ S6[zb(9)] ^ S7[zb(7)] ^ S8[zb(6)] ^ S5[zb(2)];
            k[1] = S5[zb(10)] ^ S6[zb(11)] ^ S7[zb(5)] ^ S8[zb(4)] ^ S6[zb(6)];
            k[2] = S5[zb(12)] ^ S6[zb(13)] ^ S7[zb(3)] ^ S8[zb(2)] ^ S7[zb(9)];
            k[3] = S5[zb(14)] ^ S6[zb(15)] ^ S7[zb(1)] ^ S8[zb(0)] ^ S8[zb(12)];
        } else {
            k[0] = S5[zb(3)] ^ S6[zb(2)] ^ S7[zb(12)] ^ S8[zb(13)] ^ S5[zb(9)];
            k[1] = S5[zb(1)] ^ S6[zb(0)] ^ S7[zb(14)] ^ S8[zb(15)] ^ S6[zb(12)];
            k[2] = S5[zb(7)] ^ S6[zb(6)] ^ S7[zb(8)] ^ S8[zb(9)] ^ S7[zb(2)];
            k[3] = S5[zb(5)] ^ S6[zb(4)] ^ S7[zb(10)] ^ S8[zb(11)] ^ S8[zb(6)];
        }
        x[0] = z[2] ^ S5[zb(5)] ^ S6[zb(7)] ^ S7[zb(4)] ^ S8[zb(6)] ^ S7[zb(0)];
        x[1] = z[0] ^ S5[xb(0)] ^ S6[xb(2)] ^ S7[xb(1)] ^ S8[xb(3)] ^ S8[zb(2)];
        x[2] = z[1] ^ S5[xb(7)] ^ S6[xb(6)] ^ S7[xb(5)] ^ S8[xb(4)] ^ S5[zb(1)];
        x[3] = z[3] ^ S5[xb(10)] ^ S6[xb(9)] ^ S7[xb(11)] ^ S8[xb(8)] ^ S6[zb(3)];
        if (half == 0) {
            k[4] = S5[xb(3)] ^ S6[xb(2)] ^ S7[xb(12)] ^ S8[xb(13)] ^ S5[xb(8)];
            k[5] = S5[xb(1)] ^ S6[xb(0)] ^ S7[xb(14)] ^ S8[xb(15)] ^ S6[xb(13)];
            k[6] = S5[xb(7)] ^ S6[xb(6)] ^ S7[xb(8)] ^ S8[xb(9)] ^ S7[xb(3)];
            k[7] = S5[xb(5)] ^ S6[xb(4)] ^ S7[xb(10)] ^ S8[xb(11)] ^ S8[xb(7)];
        } else {
            k[4] = S5[xb(8)] ^ S6[xb(9)] ^ S7[xb(7)] ^ S8[xb(6)] ^ S5[xb(3)];
            k[5] = S5[xb(10)] ^ S6[xb(11)] ^ S7[xb(5)] ^ S8[xb(4)] ^ S6[xb(7)];
            k[6] = S5[xb(12)] ^ S6[xb(13)] ^ S7[xb(3)] ^ S8[xb(2)] ^ S7[xb(8)];
            k[7] = S5[xb(14)] ^ S6[xb(15)] ^ S7[xb(1)] ^ S8[xb(0)] ^ S8[xb(13)];
        }
    }
}

} // namespace

void CastSetKey(CastContext* context, const uint8_t* key, int keyLength) {
    if (keyLength < 0 || key == nullptr) {
        keyLength = 0;
    }
    if (keyLength > 16) {
        keyLength = 16;
    }
    uint8_t padded[16] = {};
    for (int i = 0; i < keyLength; ++i) {
        padded[i] = key[i];
    }
    context->rounds = keyLength <= 10 ? 12 : 16;
    uint32_t x[4];
    for (int i = 0; i < 4; ++i) {
        x[i] = LoadBe32(padded + 4 * i);
    }
    uint32_t rotations[16];
    SchedulePass(x, context->masking);
    SchedulePass(x, rotations);
    for (int i = 0; i < 16; ++i) {
        context->rotation[i] = static_cast<uint8_t>(rotations[i] & 31);
    }
}

void CastEncrypt(const CastContext* context, const uint8_t in[8], uint8_t out[8]) {
    uint32_t left = LoadBe32(in);
    uint32_t right = LoadBe32(in + 4);
    for (int r = 0; r < context->rounds; ++r) {
        uint32_t next = left ^ Round(r, right, context->masking[r], context->rotation[r]);
        left = right;
        right = next;
    }
    StoreBe32(right, out);
    StoreBe32(left, out + 4);
}

void CastDecrypt(const CastContext* context, const uint8_t in[8], uint8_t out[8]) {
    uint32_t left = LoadBe32(in);
    uint32_t right = LoadBe32(in + 4);
    for (int r = context->rounds - 1; r >= 0; --r) {
        uint32_t next = left ^ Round(r, right, context->masking[r], context->rotation[r]);
        left = right;
        right = next;
    }
    StoreBe32(right, out);
    StoreBe32(left, out + 4);
}
