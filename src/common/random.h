#pragma once

// The program's one random generator: the C library's, rand()'s numbers drawn without its lock.
// Tests replace the source to script the draws.
using RandSource = int (*)();

int Rand();
// Seeds the generator as srand() seeds rand(): the same seed gives the same numbers.
void SeedRand(unsigned seed);
// Only tests swap the source, to script the draws. Null restores the generator; returns the
// previous source.
RandSource SetRandSource(RandSource source);
