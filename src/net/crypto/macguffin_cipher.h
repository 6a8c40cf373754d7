#pragma once

#include <cstdint>

// MacGuffin: a 32-round unbalanced Feistel network on four 16-bit words, whose round function
// feeds three words through the outer two output bits of the eight DES S-boxes.
inline constexpr int kMacGuffinRounds = 32;
inline constexpr int kMacGuffinScheduleWords = 3 * kMacGuffinRounds;

// Fills the global 65,536-entry table of S-box outputs.
void MacGuffinBuildTable();
// The round function on the three key-mixed words (the table must be built); the block
// functions run it inline, so only tests call it by name, to check it against the S-boxes.
uint16_t MacGuffinRoundFunction(uint16_t a, uint16_t b, uint16_t c);
// The cipher's whole interface, offered by the network layer; nothing of the program uses it.
// Each 8-byte half of the key is taken up to its first zero byte.
void MacGuffinSetKey(const uint8_t key[16], uint16_t schedule[kMacGuffinScheduleWords]);
void MacGuffinEncrypt(uint8_t block[8], const uint16_t schedule[kMacGuffinScheduleWords]);
void MacGuffinDecrypt(uint8_t block[8], const uint16_t schedule[kMacGuffinScheduleWords]);
