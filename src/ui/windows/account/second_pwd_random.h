#pragma once
// The keypad order of the second password: a linear congruential generator whose constants are
// protocol settings, and the shuffle that draws an order from it.

#include <cstddef>
#include <cstdint>

class CSecondPwdRandom {
public:
    // The constants come from the protocol settings at construction.
    explicit CSecondPwdRandom(uint32_t seed);
    virtual ~CSecondPwdRandom();

    uint32_t Next();

    uint32_t m_state = 0;
    uint32_t m_multiplier = 0;
    uint32_t m_increment = 0;
};

// Swaps element i with element Next() % (i + 1), for i from 1 to n - 1.
void ShuffleDigits(uint8_t* first, uint8_t* last, CSecondPwdRandom& generator);
