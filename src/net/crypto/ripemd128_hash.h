#pragma once

#include <cstdint>

// RIPEMD-128: a 4-word state over 64-byte blocks of little-endian message words.
// The hash's whole interface, offered by the network layer; nothing of the program uses it.
void Ripemd128Init(uint32_t state[4]);
void Ripemd128Compress(uint32_t state[4], const uint32_t words[16]);
// tail: the last lengthLow % 64 bytes of the message; lengths are in bytes.
void Ripemd128Finish(uint32_t state[4], const uint8_t* tail, uint32_t lengthLow,
                     uint32_t lengthHigh);
