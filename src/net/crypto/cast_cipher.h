#pragma once

#include <cstdint>

// CAST-128 (RFC 2144): 64-bit blocks, keys of 0 to 16 bytes (zero-padded), 12 rounds for keys
// of 10 bytes or less, else 16.
struct CastContext {
    uint32_t masking[16] = {};
    uint8_t rotation[16] = {};
    int rounds = 0;
};

extern const uint32_t kCastSboxes[8][256];

// The cipher's whole interface, offered by the network layer; nothing of the program uses it.
void CastSetKey(CastContext* context, const uint8_t* key, int keyLength);
void CastEncrypt(const CastContext* context, const uint8_t in[8], uint8_t out[8]);
void CastDecrypt(const CastContext* context, const uint8_t in[8], uint8_t out[8]);
