#include "net/crypto/crypton_cipher.h"

#include "net/crypto/byte_order.h"

namespace {

constexpr int kRounds = 12;

// Nibble permutations of the S-box network.
constexpr uint8_t kP0[16] = {15, 14, 10, 1, 11, 5, 8, 13, 9, 3, 2, 7, 0, 6, 4, 12};
constexpr uint8_t kP1[16] = {11, 10, 13, 7, 8, 14, 0, 5, 15, 6, 3, 4, 1, 9, 2, 12};
constexpr uint8_t kP2[16] = {13, 11, 12, 7, 1, 9, 14, 4, 0, 15, 6, 2, 8, 10, 5, 3};
// Column masks of the bit permutation, one per row offset.
constexpr uint32_t kMasks[4] = {0x3FCFF3FCu, 0xFC3FCFF3u, 0xF3FC3FCFu, 0xCFF3FC3Fu};
constexpr uint32_t kKeyConstant = 0x9E3779B9u;

bool g_tablesBuilt = false;
uint8_t g_sbox[4][256];
uint8_t g_inverseSbox[4][256];
// The bit permutations act on the four bits one position holds across the rows: per parity
// (odd, even rounds) and bit position, a map of 4-bit vectors and its inverse.
uint8_t g_pi[2][32][16];
uint8_t g_inversePi[2][32][16];

uint32_t g_encryptKeys[kRounds + 1][4];
uint32_t g_decryptKeys[kRounds + 1][4];
uint32_t g_keyWords[8];

uint8_t NibbleNetwork(uint8_t x) {
    uint8_t left = x >> 4, right = x & 15;
    right ^= kP0[left];
    left ^= kP1[right];
    right ^= kP2[left];
    return static_cast<uint8_t>((left << 4) | right);
}

uint8_t Rol8(uint8_t x, int n) {
    return n == 0 ? x : static_cast<uint8_t>((x << n) | (x >> (8 - n)));
}

inline uint8_t Cell(const uint32_t a[4], int row, int column) {
    return static_cast<uint8_t>(a[row] >> (8 * column));
}

inline void SetCell(uint32_t a[4], int row, int column, uint8_t value) {
    a[row] = (a[row] & ~(0xFFu << (8 * column))) | (static_cast<uint32_t>(value) << (8 * column));
}

// parity 0: odd rounds, 1: even rounds (their substitution is the inverse of the odd one).
void Gamma(uint32_t a[4], int parity, bool inverse) {
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            int box = (row + column + 2 * parity) & 3;
            uint8_t v = Cell(a, row, column);
            SetCell(a, row, column, inverse ? g_inverseSbox[box][v] : g_sbox[box][v]);
        }
    }
}

void Pi(uint32_t a[4], int parity, bool inverse) {
    uint32_t out[4] = {};
    const auto& map = inverse ? g_inversePi[parity] : g_pi[parity];
    for (int bit = 0; bit < 32; ++bit) {
        int vector = 0;
        for (int row = 0; row < 4; ++row) {
            vector |= static_cast<int>((a[row] >> bit) & 1) << row;
        }
        int mapped = map[bit][vector];
        for (int row = 0; row < 4; ++row) {
            out[row] |= static_cast<uint32_t>((mapped >> row) & 1) << bit;
        }
    }
    for (int row = 0; row < 4; ++row) {
        a[row] = out[row];
    }
}

void Tau(uint32_t a[4]) {
    uint32_t copy[4] = {a[0], a[1], a[2], a[3]};
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            SetCell(a, row, column, Cell(copy, column, row));
        }
    }
}

void AddKey(uint32_t a[4], const uint32_t key[4]) {
    for (int i = 0; i < 4; ++i) {
        a[i] ^= key[i];
    }
}

void Round(uint32_t a[4], int round, const uint32_t key[4]) {
    int parity = (round & 1) ? 0 : 1;
    Gamma(a, parity, false);
    Pi(a, parity, false);
    Tau(a);
    AddKey(a, key);
}

void InverseRound(uint32_t a[4], int round, const uint32_t key[4]) {
    int parity = (round & 1) ? 0 : 1;
    AddKey(a, key);
    Tau(a);
    Pi(a, parity, true);
    Gamma(a, parity, true);
}

} // namespace

void CryptonBuildTables() {
    for (int x = 0; x < 256; ++x) {
        uint8_t s = NibbleNetwork(static_cast<uint8_t>(x));
        g_sbox[0][x] = s;
        g_sbox[1][x] = Rol8(s, 3);
    }
    for (int box = 0; box < 2; ++box) {
        for (int x = 0; x < 256; ++x) {
            g_sbox[box + 2][g_sbox[box][x]] = static_cast<uint8_t>(x);
        }
    }
    for (int box = 0; box < 4; ++box) {
        for (int x = 0; x < 256; ++x) {
            g_inverseSbox[box][g_sbox[box][x]] = static_cast<uint8_t>(x);
        }
    }
    for (int parity = 0; parity < 2; ++parity) {
        for (int bit = 0; bit < 32; ++bit) {
            for (int vector = 0; vector < 16; ++vector) {
                int mapped = 0;
                for (int out = 0; out < 4; ++out) {
                    int value = 0;
                    for (int row = 0; row < 4; ++row) {
                        uint32_t mask = kMasks[(out + row + 2 * parity) & 3];
                        value ^= ((vector >> row) & 1) & static_cast<int>((mask >> bit) & 1);
                    }
                    mapped |= value << out;
                }
                g_pi[parity][bit][vector] = static_cast<uint8_t>(mapped);
                g_inversePi[parity][bit][mapped] = static_cast<uint8_t>(vector);
            }
        }
    }
    g_tablesBuilt = true;
}

bool CryptonSetKey(const uint32_t* key, int keyBits) {
    if (key == nullptr || keyBits < 65 || keyBits > 256) {
        return false;
    }
    if (!g_tablesBuilt) {
        CryptonBuildTables();
    }
    int copies = (keyBits + 63) / 64;
    for (int i = 4; i < 8; ++i) {
        g_keyWords[i] = 0;
    }
    for (int i = 0; i < 2 * copies; ++i) {
        g_keyWords[i] = key[i];
    }
    // Even and odd key words pass one round each without key, then mix.
    uint32_t even[4] = {g_keyWords[0], g_keyWords[2], g_keyWords[4], g_keyWords[6]};
    uint32_t odd[4] = {g_keyWords[1], g_keyWords[3], g_keyWords[5], g_keyWords[7]};
    Gamma(even, 0, false);
    Pi(even, 0, false);
    Gamma(odd, 1, false);
    Pi(odd, 1, false);
    uint32_t foldEven = even[0] ^ even[1] ^ even[2] ^ even[3];
    uint32_t foldOdd = odd[0] ^ odd[1] ^ odd[2] ^ odd[3];
    uint32_t base[8];
    for (int i = 0; i < 4; ++i) {
        base[i] = even[i] ^ foldOdd;
        base[4 + i] = odd[i] ^ foldEven;
    }
    for (int round = 0; round <= kRounds; ++round) {
        for (int i = 0; i < 4; ++i) {
            g_encryptKeys[round][i] = Rotl32(base[(round + i) & 7], (8 * round + i) & 31) ^
                                      (kKeyConstant * static_cast<uint32_t>(round + 1) + i);
        }
    }
    for (int round = 0; round <= kRounds; ++round) {
        for (int i = 0; i < 4; ++i) {
            g_decryptKeys[round][i] = g_encryptKeys[kRounds - round][i];
        }
    }
    return true;
}

void CryptonEncrypt(const uint32_t in[4], uint32_t out[4]) {
    if (!g_tablesBuilt) {
        CryptonBuildTables();
    }
    uint32_t a[4] = {in[0], in[1], in[2], in[3]};
    AddKey(a, g_encryptKeys[0]);
    for (int round = 1; round <= kRounds; ++round) {
        Round(a, round, g_encryptKeys[round]);
    }
    for (int i = 0; i < 4; ++i) {
        out[i] = a[i];
    }
}

void CryptonDecrypt(const uint32_t in[4], uint32_t out[4]) {
    if (!g_tablesBuilt) {
        CryptonBuildTables();
    }
    uint32_t a[4] = {in[0], in[1], in[2], in[3]};
    for (int round = kRounds; round >= 1; --round) {
        InverseRound(a, round, g_decryptKeys[kRounds - round]);
    }
    AddKey(a, g_decryptKeys[kRounds]);
    for (int i = 0; i < 4; ++i) {
        out[i] = a[i];
    }
}
