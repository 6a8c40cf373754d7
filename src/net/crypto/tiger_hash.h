#pragma once

#include <cstddef>
#include <cstdint>

// The Tiger hash (original padding): 64-byte blocks, three 64-bit words of result.
extern const uint64_t kTigerSboxes[4][256];

// The hash's whole interface, offered by the network layer; nothing of the program uses it.
void TigerCompress(const uint8_t block[64], uint64_t state[3]);
void TigerHash(const uint8_t* data, size_t length, uint64_t result[3]);
