#include "common/random.h"

#include <cstdint>
#include <cstdlib>

namespace {

#if defined(__GLIBC__)
// rand() is random() on a state shared by every thread behind a lock that every draw takes,
// and the effects draw hundreds of numbers a frame. The same generator on a state of the
// thread's own draws the same numbers without it.
struct Generator {
    Generator() {
        // rand()'s state before any seeding is that of the seed 1.
        initstate_r(1, m_state, sizeof m_state, &m_data);
    }
    int Next() {
        int32_t value = 0;
        random_r(&m_data, &value);
        return value;
    }
    void Seed(unsigned seed) { srandom_r(seed, &m_data); }

    random_data m_data{}; // zero before its first set-up, as the library asks
    alignas(int32_t) char m_state[128] = {};
};

Generator& TheGenerator() {
    thread_local Generator generator;
    return generator;
}

int GeneratorRand() {
    return TheGenerator().Next();
}
#else
int GeneratorRand() {
    return std::rand();
}
#endif

RandSource g_source = GeneratorRand;

} // namespace

int Rand() {
    return g_source();
}

void SeedRand(unsigned seed) {
#if defined(__GLIBC__)
    TheGenerator().Seed(seed);
#else
    std::srand(seed);
#endif
}

RandSource SetRandSource(RandSource source) {
    RandSource previous = g_source;
    g_source = source ? source : GeneratorRand;
    return previous;
}
