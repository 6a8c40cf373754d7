#pragma once
// Windows bitmaps of 8 or 24 bits per pixel.

#include <cstddef>
#include <cstdint>

#include "files/picture.h"

// With emblem set the picture must be 24 x 24. False (out untouched) for anything else than
// a whole, uncompressed 8- or 24-bit bitmap.
bool DecodeBmp(const uint8_t* data, size_t size, bool emblem, Picture& out);
