#pragma once

#include "common/des_tables.h"

#include <cstdint>

// One round of the DES block transform with the round key left out, used by the archives to
// scramble entries. The round does not exchange the halves, so the transform is its own inverse.
void DesBlock(uint8_t block[8]);
void DesBlock(const uint8_t source[8], uint8_t destination[8]);
