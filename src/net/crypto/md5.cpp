#include "net/crypto/md5.h"

#include <cstring>

namespace {

inline uint32_t Rotl(uint32_t x, int n) {
    return (x << n) | (x >> (32 - n));
}
inline uint32_t F(uint32_t x, uint32_t y, uint32_t z) {
    return (x & y) | (~x & z);
}
inline uint32_t G(uint32_t x, uint32_t y, uint32_t z) {
    return (x & z) | (y & ~z);
}
inline uint32_t H(uint32_t x, uint32_t y, uint32_t z) {
    return x ^ y ^ z;
}
inline uint32_t I(uint32_t x, uint32_t y, uint32_t z) {
    return y ^ (x | ~z);
}

constexpr uint32_t kT[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

constexpr int kShift[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

} // namespace

void CMD5Context::Init() {
    m_bits[0] = 0;
    m_bits[1] = 0;
    m_state[0] = 0x67452301;
    m_state[1] = 0xefcdab89;
    m_state[2] = 0x98badcfe;
    m_state[3] = 0x10325476;
}

void CMD5Context::Update(const uint8_t* bytes, int length) {
    if (length <= 0 || bytes == nullptr) {
        return;
    }
    uint32_t count = static_cast<uint32_t>(length);
    uint32_t offset = (m_bits[0] >> 3) & 0x3F;
    uint32_t low = m_bits[0] + (count << 3);
    if (low < m_bits[0]) {
        m_bits[1]++;
    }
    m_bits[0] = low;
    m_bits[1] += count >> 29;

    uint32_t room = 64 - offset;
    uint32_t done = 0;
    if (count >= room) {
        std::memcpy(m_buffer + offset, bytes, room);
        Transform(m_buffer);
        for (done = room; done + 64 <= count; done += 64) {
            Transform(bytes + done);
        }
        offset = 0;
    }
    std::memcpy(m_buffer + offset, bytes + done, count - done);
}

void CMD5Context::Final(uint8_t digest[16]) {
    uint8_t length[8];
    for (int i = 0; i < 4; ++i) {
        length[i] = static_cast<uint8_t>(m_bits[0] >> (8 * i));
        length[4 + i] = static_cast<uint8_t>(m_bits[1] >> (8 * i));
    }
    uint32_t offset = (m_bits[0] >> 3) & 0x3F;
    uint32_t padLength = offset < 56 ? 56 - offset : 120 - offset;
    uint8_t padding[64] = {0x80};
    Update(padding, static_cast<int>(padLength));
    Update(length, 8);
    for (int i = 0; i < 4; ++i) {
        for (int b = 0; b < 4; ++b) {
            digest[4 * i + b] = static_cast<uint8_t>(m_state[i] >> (8 * b));
        }
    }
}

void CMD5Context::Transform(const uint8_t block[64]) {
    // Bytes are assembled one by one, so the block's alignment does not matter.
    uint32_t x[16];
    for (int i = 0; i < 16; ++i) {
        x[i] = static_cast<uint32_t>(block[4 * i]) |
               (static_cast<uint32_t>(block[4 * i + 1]) << 8) |
               (static_cast<uint32_t>(block[4 * i + 2]) << 16) |
               (static_cast<uint32_t>(block[4 * i + 3]) << 24);
    }
    uint32_t a = m_state[0], b = m_state[1], c = m_state[2], d = m_state[3];
    for (int step = 0; step < 64; ++step) {
        int round = step / 16;
        uint32_t f = 0;
        int index = 0;
        switch (round) {
        case 0:
            f = F(b, c, d);
            index = step;
            break;
        case 1:
            f = G(b, c, d);
            index = (5 * step + 1) & 15;
            break;
        case 2:
            f = H(b, c, d);
            index = (3 * step + 5) & 15;
            break;
        default:
            f = I(b, c, d);
            index = (7 * step) & 15;
            break;
        }
        uint32_t next = b + Rotl(a + f + x[index] + kT[step], kShift[round][step & 3]);
        a = d;
        d = c;
        c = b;
        b = next;
    }
    m_state[0] += a;
    m_state[1] += b;
    m_state[2] += c;
    m_state[3] += d;
}

void MakeLoginDigest(const uint8_t* challenge, int challengeLength, const char* password,
                     bool passwordFirst, uint8_t digest[16]) {
    const auto* text = reinterpret_cast<const uint8_t*>(password != nullptr ? password : "");
    int textLength = static_cast<int>(std::strlen(reinterpret_cast<const char*>(text)));
    CMD5Context context;
    context.Init();
    if (passwordFirst) {
        context.Update(text, textLength);
        context.Update(challenge, challengeLength);
    } else {
        context.Update(challenge, challengeLength);
        context.Update(text, textLength);
    }
    context.Final(digest);
}
