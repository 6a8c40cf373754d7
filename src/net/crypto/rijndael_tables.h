#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The Rijndael constant tables, computed at compile time from the field arithmetic that
// defines them (so they equal the published ones byte for byte).
namespace rijndael {

constexpr uint8_t Mul(uint8_t a, uint8_t b) {
    uint8_t product = 0;
    while (b != 0) {
        if (b & 1) {
            product ^= a;
        }
        a = static_cast<uint8_t>((a << 1) ^ ((a & 0x80) ? 0x1B : 0));
        b >>= 1;
    }
    return product;
}

constexpr std::array<uint8_t, 256> MakeSbox() {
    std::array<uint8_t, 256> box{};
    for (int x = 0; x < 256; ++x) {
        // x^254 is the multiplicative inverse (0 stays 0).
        uint8_t inverse = 1;
        uint8_t power = static_cast<uint8_t>(x);
        for (int e = 254; e != 0; e >>= 1) {
            if (e & 1) {
                inverse = Mul(inverse, power);
            }
            power = Mul(power, power);
        }
        uint8_t s = inverse;
        uint8_t result = 0x63;
        for (int i = 0; i < 5; ++i) {
            result ^= s;
            s = static_cast<uint8_t>((s << 1) | (s >> 7));
        }
        box[static_cast<std::size_t>(x)] = result;
    }
    return box;
}

inline constexpr std::array<uint8_t, 256> kSbox = MakeSbox();

constexpr std::array<uint8_t, 256> MakeInverse(const std::array<uint8_t, 256>& box) {
    std::array<uint8_t, 256> inverse{};
    for (int x = 0; x < 256; ++x) {
        inverse[box[static_cast<std::size_t>(x)]] = static_cast<uint8_t>(x);
    }
    return inverse;
}

inline constexpr std::array<uint8_t, 256> kInvSbox = MakeInverse(kSbox);

constexpr uint32_t Word(uint8_t b0, uint8_t b1, uint8_t b2, uint8_t b3) {
    return (static_cast<uint32_t>(b0) << 24) | (static_cast<uint32_t>(b1) << 16) |
           (static_cast<uint32_t>(b2) << 8) | b3;
}

constexpr uint32_t RotateRight(uint32_t x, int n) {
    return n == 0 ? x : (x >> n) | (x << (32 - n));
}

// kind 0: SubBytes with MixColumns; 1: InvSubBytes with InvMixColumns; 2: InvMixColumns only.
constexpr std::array<std::array<uint32_t, 256>, 4> MakeRoundTables(int kind) {
    std::array<std::array<uint32_t, 256>, 4> tables{};
    for (int x = 0; x < 256; ++x) {
        uint32_t w = 0;
        if (kind == 0) {
            uint8_t s = kSbox[static_cast<std::size_t>(x)];
            w = Word(Mul(s, 2), s, s, Mul(s, 3));
        } else {
            uint8_t s = kind == 1 ? kInvSbox[static_cast<std::size_t>(x)] : static_cast<uint8_t>(x);
            w = Word(Mul(s, 14), Mul(s, 9), Mul(s, 13), Mul(s, 11));
        }
        for (int t = 0; t < 4; ++t) {
            tables[static_cast<std::size_t>(t)][static_cast<std::size_t>(x)] =
                RotateRight(w, 8 * t);
        }
    }
    return tables;
}

inline constexpr auto kEncTables = MakeRoundTables(0);
inline constexpr auto kDecTables = MakeRoundTables(1);
inline constexpr auto kKeyTables = MakeRoundTables(2);

constexpr std::array<uint8_t, 30> MakeRoundConstants() {
    std::array<uint8_t, 30> rcon{};
    uint8_t value = 1;
    for (auto& entry : rcon) {
        entry = value;
        value = Mul(value, 2);
    }
    return rcon;
}

inline constexpr std::array<uint8_t, 30> kRoundConstants = MakeRoundConstants();

} // namespace rijndael
