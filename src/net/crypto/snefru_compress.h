#pragma once

#include <cstdint>

// Snefru's 512-bit compression (8 passes) over S-boxes of this program: 16 words in, 4 out.
// Both forms, offered by the network layer; nothing of the program hashes with them.
void SnefruCompress(uint32_t out[4], const uint32_t in[16]);
// The same compression with the sixteen words held in locals rather than an array.
void SnefruCompressLocals(uint32_t out[4], const uint32_t in[16]);
