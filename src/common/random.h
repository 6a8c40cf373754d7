#pragma once

// The program's one random generator: the C library's rand(), never seeded by the program.
// Tests replace the source to script the draws.
using RandSource = int (*)();

int Rand();
// Null restores rand(). Returns the previous source.
RandSource SetRandSource(RandSource source);
