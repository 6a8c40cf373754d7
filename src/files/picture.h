#pragma once
// A decoded picture: width x height 32-bit pixels 0xAARRGGBB, rows top first.

#include <cstddef>
#include <cstdint>
#include <vector>

struct Picture {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> pixels;
};

// Pictures larger than this on a side are refused as damaged.
inline constexpr int32_t kMaxPictureSide = 16384;
inline constexpr size_t kMaxPicturePixels = size_t(8192) * 8192;
