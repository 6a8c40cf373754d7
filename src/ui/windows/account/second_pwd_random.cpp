/*
 * Steps a 32-bit linear congruential state, wrapping modulo 2^32, and uses it to reorder a byte
 * range in place.
 */
#include "ui/windows/account/second_pwd_random.h"

#include <utility>

#include "net/protocol_settings.h"

CSecondPwdRandom::CSecondPwdRandom(uint32_t seed) : m_state(seed) {
    const SecondPasswordRandomSettings& settings = GetSecondPasswordRandomSettings();
    m_multiplier = settings.multiplier;
    m_increment = settings.increment;
}

CSecondPwdRandom::~CSecondPwdRandom() = default;

uint32_t CSecondPwdRandom::Next() {
    m_state = m_state * m_multiplier + m_increment;
    return m_state;
}

void ShuffleDigits(uint8_t* first, uint8_t* last, CSecondPwdRandom& generator) {
    const ptrdiff_t n = last - first;
    // Ranges of zero or one element draw nothing; i = 3 draws modulo 4, so j is 0 to 3.
    for (ptrdiff_t i = 1; i < n; ++i) {
        const ptrdiff_t j = ptrdiff_t(generator.Next() % uint32_t(i + 1));
        if (j != i)
            std::swap(first[i], first[j]);
    }
}
