#pragma once

#include <cstdint>

// FEAL-8: 8-byte key and blocks, one key schedule at a time (global).
// The cipher's whole interface, offered by the network layer; nothing of the program uses it.
void FealSetKey(const uint8_t key[8]);
void FealEncrypt(const uint8_t in[8], uint8_t out[8]);
void FealDecrypt(const uint8_t in[8], uint8_t out[8]);
