#pragma once
// The program's one pseudo-random generator, as the C runtime's rand(): 0 .. 32767. Effects,
// primitives and particles draw from it; tests seed it or put a script in its place.

#include <cstdint>

int GameRand();
void SeedGameRandom(uint32_t seed);

// Null restores the generator.
using GameRandomSource = int (*)();
void SetGameRandomSource(GameRandomSource source);
