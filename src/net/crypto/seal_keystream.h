#pragma once

#include <cstdint>

// A SEAL 3.0-shaped keystream generator: tables T, S and R drawn from a 20-byte key through a
// SHA-0-shaped word function, and 512 keystream words per generation step of a counter.
struct SealContext {
    static constexpr int kBufferWords = 512;
    uint32_t t[512] = {};
    uint32_t s[256] = {};
    uint32_t r[16] = {};
    uint32_t counter = 0;
    uint32_t buffer[kBufferWords] = {};
    int index = kBufferWords; // at kBufferWords the buffer is used up
};

// The generator's whole interface, offered by the network layer; nothing of the program uses it.
uint32_t SealWord(const uint8_t key[20], uint32_t index);
void SealSetKey(SealContext* context, const uint8_t key[20]);
void SealSetCounter(SealContext* context, uint32_t value);
// XORs each word with the next keystream word, generating more whenever the buffer runs out.
void SealXor(SealContext* context, uint32_t* words, int count);
// One generation step for the current counter; the buffer then starts over.
void SealGenerate(SealContext* context);
