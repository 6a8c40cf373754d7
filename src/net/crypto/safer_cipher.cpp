#include "net/crypto/safer_cipher.h"

namespace {

uint8_t g_exp[256];
uint8_t g_log[256];
bool g_tablesBuilt = false;

inline uint8_t Rol8(uint8_t x, int n) {
    return static_cast<uint8_t>((x << n) | (x >> (8 - n)));
}
inline void Pht(uint8_t& x, uint8_t& y) {
    y = static_cast<uint8_t>(y + x);
    x = static_cast<uint8_t>(x + y);
}
inline void Ipht(uint8_t& x, uint8_t& y) {
    x = static_cast<uint8_t>(x - y);
    y = static_cast<uint8_t>(y - x);
}

} // namespace

void SaferBuildTables() {
    unsigned value = 1;
    for (int i = 0; i < 256; ++i) {
        g_exp[i] = static_cast<uint8_t>(value & 0xFF); // 45^128 = 256 is stored as 0
        g_log[g_exp[i]] = static_cast<uint8_t>(i);
        value = value * 45 % 257;
    }
    g_tablesBuilt = true;
}

void SaferSetKey(const uint8_t userKey1[8], const uint8_t userKey2[8], int rounds,
                 bool strengthened, uint8_t* schedule) {
    if (!g_tablesBuilt) {
        SaferBuildTables();
    }
    if (rounds < 0) {
        rounds = 0;
    }
    if (rounds > kSaferMaxRounds) {
        rounds = kSaferMaxRounds;
    }
    uint8_t ka[9] = {};
    uint8_t kb[9] = {};
    uint8_t* key = schedule;
    *key++ = static_cast<uint8_t>(rounds);
    for (int j = 0; j < 8; ++j) {
        ka[j] = Rol8(userKey1[j], 5);
        ka[8] ^= ka[j];
        kb[j] = userKey2[j];
        kb[8] ^= kb[j];
        *key++ = userKey2[j];
    }
    for (int i = 1; i <= rounds; ++i) {
        for (int j = 0; j < 9; ++j) {
            ka[j] = Rol8(ka[j], 6);
            kb[j] = Rol8(kb[j], 6);
        }
        for (int j = 0; j < 8; ++j) {
            uint8_t bias = g_exp[g_exp[18 * i + j + 1]];
            uint8_t base = strengthened ? ka[(j + 2 * i - 1) % 9] : ka[j];
            *key++ = static_cast<uint8_t>(base + bias);
        }
        for (int j = 0; j < 8; ++j) {
            uint8_t bias = g_exp[g_exp[18 * i + j + 10]];
            uint8_t base = strengthened ? kb[(j + 2 * i) % 9] : kb[j];
            *key++ = static_cast<uint8_t>(base + bias);
        }
    }
}

void SaferEncrypt(const uint8_t in[8], const uint8_t* schedule, uint8_t out[8]) {
    if (!g_tablesBuilt) {
        SaferBuildTables();
    }
    uint8_t a = in[0], b = in[1], c = in[2], d = in[3], e = in[4], f = in[5], g = in[6], h = in[7],
            t = 0;
    int rounds = schedule[0] > kSaferMaxRounds ? kSaferMaxRounds : schedule[0];
    const uint8_t* key = schedule;
    auto next = [&] { return *++key; };
    while (rounds-- > 0) {
        a ^= next();
        b += next();
        c += next();
        d ^= next();
        e ^= next();
        f += next();
        g += next();
        h ^= next();
        a = static_cast<uint8_t>(g_exp[a] + next());
        b = g_log[b] ^ next();
        c = g_log[c] ^ next();
        d = static_cast<uint8_t>(g_exp[d] + next());
        e = static_cast<uint8_t>(g_exp[e] + next());
        f = g_log[f] ^ next();
        g = g_log[g] ^ next();
        h = static_cast<uint8_t>(g_exp[h] + next());
        Pht(a, b);
        Pht(c, d);
        Pht(e, f);
        Pht(g, h);
        Pht(a, c);
        Pht(e, g);
        Pht(b, d);
        Pht(f, h);
        Pht(a, e);
        Pht(b, f);
        Pht(c, g);
        Pht(d, h);
        t = b;
        b = e;
        e = c;
        c = t;
        t = d;
        d = f;
        f = g;
        g = t;
    }
    a ^= next();
    b += next();
    c += next();
    d ^= next();
    e ^= next();
    f += next();
    g += next();
    h ^= next();
    out[0] = a;
    out[1] = b;
    out[2] = c;
    out[3] = d;
    out[4] = e;
    out[5] = f;
    out[6] = g;
    out[7] = h;
}

void SaferDecrypt(const uint8_t in[8], const uint8_t* schedule, uint8_t out[8]) {
    if (!g_tablesBuilt) {
        SaferBuildTables();
    }
    uint8_t a = in[0], b = in[1], c = in[2], d = in[3], e = in[4], f = in[5], g = in[6], h = in[7],
            t = 0;
    int rounds = schedule[0] > kSaferMaxRounds ? kSaferMaxRounds : schedule[0];
    const uint8_t* key = schedule + 8 * (1 + 2 * rounds);
    auto prev = [&] { return *--key; };
    h ^= *key;
    g -= prev();
    f -= prev();
    e ^= prev();
    d ^= prev();
    c -= prev();
    b -= prev();
    a ^= prev();
    while (rounds-- > 0) {
        t = e;
        e = b;
        b = c;
        c = t;
        t = f;
        f = d;
        d = g;
        g = t;
        Ipht(a, e);
        Ipht(b, f);
        Ipht(c, g);
        Ipht(d, h);
        Ipht(a, c);
        Ipht(e, g);
        Ipht(b, d);
        Ipht(f, h);
        Ipht(a, b);
        Ipht(c, d);
        Ipht(e, f);
        Ipht(g, h);
        h -= prev();
        g ^= prev();
        f ^= prev();
        e -= prev();
        d -= prev();
        c ^= prev();
        b ^= prev();
        a -= prev();
        h = g_log[h] ^ prev();
        g = static_cast<uint8_t>(g_exp[g] - prev());
        f = static_cast<uint8_t>(g_exp[f] - prev());
        e = g_log[e] ^ prev();
        d = g_log[d] ^ prev();
        c = static_cast<uint8_t>(g_exp[c] - prev());
        b = static_cast<uint8_t>(g_exp[b] - prev());
        a = g_log[a] ^ prev();
    }
    out[0] = a;
    out[1] = b;
    out[2] = c;
    out[3] = d;
    out[4] = e;
    out[5] = f;
    out[6] = g;
    out[7] = h;
}
