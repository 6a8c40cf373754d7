#pragma once

#include <cstdint>

// A MISTY1-shaped cipher (the structure of RFC 2994 with 7-bit and 9-bit S-boxes of this
// program): 16-byte key, blocks of two 32-bit words whose high halves are the left halves.
struct MistyContext {
    // 0-7 key words, 8-15 the 9-bit and 16-23 the 7-bit parts of the derived words,
    // 24-31 the derived words whole.
    uint16_t keys[32] = {};
};

// The cipher's whole interface, offered by the network layer; nothing of the program uses it.
void MistySetKey(MistyContext* context, const uint8_t key[16]);
void MistyEncrypt(const MistyContext* context, const uint32_t in[2], uint32_t out[2]);
void MistyDecrypt(const MistyContext* context, const uint32_t in[2], uint32_t out[2]);
