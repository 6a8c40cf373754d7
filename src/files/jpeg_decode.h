#pragma once
// JPEG pictures; magenta (red >= 254, green <= 3, blue >= 254) becomes the transparent key.

#include <cstddef>
#include <cstdint>

#include "files/picture.h"

inline constexpr uint32_t kJpegTransparentKey = 0x000A0A0A;

bool DecodeJpg(const uint8_t* data, size_t size, Picture& out);
// One decoded blue-green-red pixel as the picture keeps it.
uint32_t JpegPixel(uint8_t blue, uint8_t green, uint8_t red);
