#include "common/game_random.h"

namespace {

// The linear congruence of the classic C runtime, so that a seed gives the same sequence on
// every platform.
uint32_t g_state = 1;
GameRandomSource g_source = nullptr;

} // namespace

int GameRand() {
    if (g_source)
        return g_source();
    g_state = g_state * 214013u + 2531011u;
    return int((g_state >> 16) & 0x7FFF);
}

void SeedGameRandom(uint32_t seed) {
    g_state = seed;
}

void SetGameRandomSource(GameRandomSource source) {
    g_source = source;
}
