#pragma once

#include <cstdint>

// A Crypton-shaped 128-bit block cipher of 12 rounds: byte substitution by four S-boxes made of
// nibble permutations, a masked bit permutation of each column, a byte transposition and key
// addition. One key schedule at a time (global). Blocks are four little-endian 32-bit words.

void CryptonBuildTables();
// keyBits 65 to 256 (taken as 128, 192 or 256). Any other length is refused and the schedule
// stays as it was, so that no schedule is ever built from a previous key's words.
bool CryptonSetKey(const uint32_t* key, int keyBits);
void CryptonEncrypt(const uint32_t in[4], uint32_t out[4]);
// Decryption completes the cipher; the fixed-key value cipher only encrypts.
void CryptonDecrypt(const uint32_t in[4], uint32_t out[4]);
