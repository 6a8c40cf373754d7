#pragma once

#include <cstdint>

// FEAL-8: 8-byte key and blocks, one key schedule at a time (global).
void FealSetKey(const uint8_t key[8]);
void FealEncrypt(const uint8_t in[8], uint8_t out[8]);
void FealDecrypt(const uint8_t in[8], uint8_t out[8]);
