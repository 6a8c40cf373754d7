#pragma once

#include <cstdint>

// MD5 as RFC 1321 defines it; the account server's digest login hashes with it.
class CMD5Context {
public:
    void Init();
    // A length of 0 or less does nothing.
    void Update(const uint8_t* bytes, int length);
    void Final(uint8_t digest[16]);
    void Transform(const uint8_t block[64]);

    uint32_t m_bits[2] = {0, 0}; // low, high
    uint32_t m_state[4] = {0, 0, 0, 0};
    uint8_t m_buffer[64] = {};
};

// The digest of the account server's digest login: MD5 over the challenge and the password
// (without terminator), or over the password first when passwordFirst is set.
void MakeLoginDigest(const uint8_t* challenge, int challengeLength, const char* password,
                     bool passwordFirst, uint8_t digest[16]);
