#pragma once

#include <cstdint>

// A key-drawn permutation-table cipher on blocks of 4 or 8 bytes: four Feistel rounds whose
// round function is the same construction on half the bytes, down to 2-byte table steps.
struct PermutationContext {
    int blockLength = 0;
    int tableCount = 0; // blockLength squared
    uint8_t tables[64][256] = {};
};

// The cipher's whole interface, offered by the network layer; nothing of the program uses it.
// 0, or -1 for a null argument, an empty key or a block length outside 4 to 8.
int PermutationSetKey(const uint8_t* key, int keyLength, PermutationContext* context,
                      int blockLength);
// 0, or -1 for a null argument or a block length other than 4 or 8 (the only lengths whose
// halving ends at 2-byte steps).
int PermutationEncrypt(uint8_t* block, const PermutationContext* context);
int PermutationDecrypt(uint8_t* block, const PermutationContext* context);
