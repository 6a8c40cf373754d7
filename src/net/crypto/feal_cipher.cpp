#include "net/crypto/feal_cipher.h"

namespace {

// Sixteen 16-bit subkeys as byte pairs: 0-7 rounds, 8-11 input and 12-15 output whitening.
uint8_t g_subkeys[16][2];
// Rot2((x + d) mod 256) for d = 0 and 1, indexed by the byte sum.
uint8_t g_sTable[2][256];
bool g_sTableBuilt = false;

void BuildSTable() {
    for (int d = 0; d < 2; ++d) {
        for (int x = 0; x < 256; ++x) {
            uint8_t v = static_cast<uint8_t>(x + d);
            g_sTable[d][x] = static_cast<uint8_t>((v << 2) | (v >> 6));
        }
    }
    g_sTableBuilt = true;
}

inline uint8_t S0(uint8_t a, uint8_t b) {
    return g_sTable[0][static_cast<uint8_t>(a + b)];
}
inline uint8_t S1(uint8_t a, uint8_t b) {
    return g_sTable[1][static_cast<uint8_t>(a + b)];
}

void F(const uint8_t a[4], const uint8_t b[2], uint8_t out[4]) {
    uint8_t f1 = static_cast<uint8_t>(a[1] ^ b[0] ^ a[0]);
    uint8_t f2 = static_cast<uint8_t>(a[2] ^ b[1] ^ a[3]);
    f1 = S1(f1, f2);
    f2 = S0(f2, f1);
    out[0] = S0(a[0], f1);
    out[1] = f1;
    out[2] = f2;
    out[3] = S1(a[3], f2);
}

void FK(const uint8_t a[4], const uint8_t b[4], uint8_t out[4]) {
    uint8_t f1 = static_cast<uint8_t>(a[1] ^ a[0]);
    uint8_t f2 = static_cast<uint8_t>(a[2] ^ a[3]);
    f1 = S1(f1, static_cast<uint8_t>(f2 ^ b[0]));
    f2 = S0(f2, static_cast<uint8_t>(f1 ^ b[1]));
    out[0] = S0(a[0], static_cast<uint8_t>(f1 ^ b[2]));
    out[1] = f1;
    out[2] = f2;
    out[3] = S1(a[3], static_cast<uint8_t>(f2 ^ b[3]));
}

void Whiten(uint8_t block[8], int firstKey) {
    for (int i = 0; i < 4; ++i) {
        block[2 * i] ^= g_subkeys[firstKey + i][0];
        block[2 * i + 1] ^= g_subkeys[firstKey + i][1];
    }
}

// The rounds shared by both directions: keys walk up (encrypt) or down (decrypt).
void Rounds(uint8_t block[8], bool forward) {
    uint8_t* left = block;
    uint8_t* right = block + 4;
    for (int i = 0; i < 4; ++i) {
        right[i] ^= left[i];
    }
    for (int r = 0; r < 8; ++r) {
        uint8_t f[4];
        F(right, g_subkeys[forward ? r : 7 - r], f);
        uint8_t next[4];
        for (int i = 0; i < 4; ++i) {
            next[i] = static_cast<uint8_t>(left[i] ^ f[i]);
            left[i] = right[i];
            right[i] = next[i];
        }
    }
    // Undo the last swap, then fold the halves again.
    for (int i = 0; i < 4; ++i) {
        uint8_t t = left[i];
        left[i] = right[i];
        right[i] = t;
        right[i] ^= left[i];
    }
}

} // namespace

void FealSetKey(const uint8_t key[8]) {
    if (!g_sTableBuilt) {
        BuildSTable();
    }
    uint8_t a[4] = {key[0], key[1], key[2], key[3]};
    uint8_t b[4] = {key[4], key[5], key[6], key[7]};
    uint8_t d[4] = {0, 0, 0, 0};
    for (int r = 0; r < 8; ++r) {
        uint8_t mixed[4];
        for (int i = 0; i < 4; ++i) {
            mixed[i] = static_cast<uint8_t>(b[i] ^ d[i]);
        }
        uint8_t next[4];
        FK(a, mixed, next);
        for (int i = 0; i < 4; ++i) {
            d[i] = a[i];
            a[i] = b[i];
            b[i] = next[i];
        }
        g_subkeys[2 * r][0] = next[0];
        g_subkeys[2 * r][1] = next[1];
        g_subkeys[2 * r + 1][0] = next[2];
        g_subkeys[2 * r + 1][1] = next[3];
    }
}

void FealEncrypt(const uint8_t in[8], uint8_t out[8]) {
    if (!g_sTableBuilt) {
        BuildSTable();
    }
    uint8_t block[8];
    for (int i = 0; i < 8; ++i) {
        block[i] = in[i];
    }
    Whiten(block, 8);
    Rounds(block, true);
    Whiten(block, 12);
    for (int i = 0; i < 8; ++i) {
        out[i] = block[i];
    }
}

void FealDecrypt(const uint8_t in[8], uint8_t out[8]) {
    if (!g_sTableBuilt) {
        BuildSTable();
    }
    uint8_t block[8];
    for (int i = 0; i < 8; ++i) {
        block[i] = in[i];
    }
    Whiten(block, 12);
    Rounds(block, false);
    Whiten(block, 8);
    for (int i = 0; i < 8; ++i) {
        out[i] = block[i];
    }
}
