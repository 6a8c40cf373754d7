#include "net/crypto/misty_cipher.h"

#include <array>
#include <cstddef>

namespace {

// Power maps over GF(2^9) and GF(2^7) with a constant added: permutations, as in the
// cipher's own design (x^5 and x^81).
constexpr uint32_t FieldMul(uint32_t a, uint32_t b, int bits, uint32_t poly) {
    uint32_t product = 0;
    for (int i = 0; i < bits; ++i) {
        if (b & (1u << i)) {
            product ^= a << i;
        }
    }
    for (int i = 2 * bits - 2; i >= bits; --i) {
        if (product & (1u << i)) {
            product ^= poly << (i - bits);
        }
    }
    return product;
}

template <std::size_t N>
constexpr std::array<uint16_t, N> PowerBox(int bits, uint32_t poly, int exponent,
                                           uint32_t constant) {
    std::array<uint16_t, N> box{};
    for (uint32_t x = 0; x < N; ++x) {
        uint32_t result = 1;
        for (int e = 0; e < exponent; ++e) {
            result = FieldMul(result, x, bits, poly);
        }
        box[x] = static_cast<uint16_t>((exponent == 0 ? 1 : result) ^ constant);
    }
    return box;
}

constexpr auto kS9 = PowerBox<512>(9, 0x211, 5, 0x0B5);
constexpr auto kS7 = PowerBox<128>(7, 0x83, 81, 0x4D);

uint16_t Fi(uint16_t in, uint16_t key) {
    uint16_t d9 = in >> 7;
    uint16_t d7 = in & 0x7F;
    d9 = kS9[d9] ^ d7;
    d7 = (kS7[d7] ^ d9) & 0x7F;
    d7 ^= key >> 9;
    d9 ^= key & 0x1FF;
    d9 = kS9[d9] ^ d7;
    return static_cast<uint16_t>((d7 << 9) | d9);
}

inline uint16_t K(const MistyContext* c, int i) {
    return c->keys[i & 7];
}
inline uint16_t KDerived(const MistyContext* c, int i) {
    // The two stored parts of the derived word, joined again for FI.
    return static_cast<uint16_t>((c->keys[16 + (i & 7)] << 9) | c->keys[8 + (i & 7)]);
}

uint32_t Fo(const MistyContext* c, uint32_t in, int k) {
    uint16_t t0 = static_cast<uint16_t>(in >> 16);
    uint16_t t1 = static_cast<uint16_t>(in);
    t0 ^= K(c, k);
    t0 = Fi(t0, KDerived(c, k + 5));
    t0 ^= t1;
    t1 ^= K(c, k + 2);
    t1 = Fi(t1, KDerived(c, k + 1));
    t1 ^= t0;
    t0 ^= K(c, k + 7);
    t0 = Fi(t0, KDerived(c, k + 3));
    t0 ^= t1;
    t1 ^= K(c, k + 4);
    return (static_cast<uint32_t>(t1) << 16) | t0;
}

uint32_t Fl(const MistyContext* c, uint32_t in, int k) {
    uint16_t d0 = static_cast<uint16_t>(in >> 16);
    uint16_t d1 = static_cast<uint16_t>(in);
    if (k % 2 == 0) {
        d1 ^= d0 & K(c, k / 2);
        d0 ^= d1 | c->keys[24 + ((k / 2 + 6) & 7)];
    } else {
        d1 ^= d0 & c->keys[24 + (((k - 1) / 2 + 2) & 7)];
        d0 ^= d1 | K(c, (k - 1) / 2 + 4);
    }
    return (static_cast<uint32_t>(d0) << 16) | d1;
}

uint32_t FlInverse(const MistyContext* c, uint32_t in, int k) {
    uint16_t d0 = static_cast<uint16_t>(in >> 16);
    uint16_t d1 = static_cast<uint16_t>(in);
    if (k % 2 == 0) {
        d0 ^= d1 | c->keys[24 + ((k / 2 + 6) & 7)];
        d1 ^= d0 & K(c, k / 2);
    } else {
        d0 ^= d1 | K(c, (k - 1) / 2 + 4);
        d1 ^= d0 & c->keys[24 + (((k - 1) / 2 + 2) & 7)];
    }
    return (static_cast<uint32_t>(d0) << 16) | d1;
}

} // namespace

void MistySetKey(MistyContext* context, const uint8_t key[16]) {
    for (auto& value : context->keys) {
        value = 0;
    }
    for (int i = 0; i < 8; ++i) {
        context->keys[i] = static_cast<uint16_t>((key[2 * i] << 8) | key[2 * i + 1]);
    }
    for (int i = 0; i < 8; ++i) {
        uint16_t derived = Fi(context->keys[i], context->keys[(i + 1) & 7]);
        context->keys[8 + i] = derived & 0x1FF;
        context->keys[16 + i] = derived >> 9;
        context->keys[24 + i] = derived;
    }
}

void MistyEncrypt(const MistyContext* context, const uint32_t in[2], uint32_t out[2]) {
    uint32_t d0 = in[0];
    uint32_t d1 = in[1];
    for (int round = 0; round < 8; round += 2) {
        d0 = Fl(context, d0, round);
        d1 = Fl(context, d1, round + 1);
        d1 ^= Fo(context, d0, round);
        d0 ^= Fo(context, d1, round + 1);
    }
    d0 = Fl(context, d0, 8);
    d1 = Fl(context, d1, 9);
    out[0] = d1;
    out[1] = d0;
}

void MistyDecrypt(const MistyContext* context, const uint32_t in[2], uint32_t out[2]) {
    uint32_t d1 = in[0];
    uint32_t d0 = in[1];
    d0 = FlInverse(context, d0, 8);
    d1 = FlInverse(context, d1, 9);
    for (int round = 6; round >= 0; round -= 2) {
        d0 ^= Fo(context, d1, round + 1);
        d1 ^= Fo(context, d0, round);
        d0 = FlInverse(context, d0, round);
        d1 = FlInverse(context, d1, round + 1);
    }
    out[0] = d0;
    out[1] = d1;
}
