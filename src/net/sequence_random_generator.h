#pragma once

#include <cstdint>

// A seedable generator object; its constants come from the fixed-value settings.
class CSequenceRandomGenerator {
public:
    virtual ~CSequenceRandomGenerator();

    int Reset();
    int Seed(uint32_t seed, uint32_t value);

    uint32_t m_seedWord = 0;
    uint32_t m_multiplier = 1;
    uint32_t m_current = 0;
    uint32_t m_reserved = 0;
};

// One 32-bit value as a 16-byte cipher block (the value in the first 4 bytes, zeros after)
// under the fixed 256-bit key of the settings; offered as the network layer has it, though
// nothing of the program enciphers a value this way.
uint8_t* EncipherValueWithFixedKey(uint32_t value, uint8_t out[16]);
