#pragma once
// Targa pictures: uncompressed (type 2) and run-length coded (type 10) true colour.

#include <cstddef>
#include <cstdint>

#include "files/picture.h"

// Pixels carry alpha (255 for 24-bit pictures). False (out untouched) for anything else or for
// data that ends before the picture does.
bool DecodeTga(const uint8_t* data, size_t size, Picture& out);
