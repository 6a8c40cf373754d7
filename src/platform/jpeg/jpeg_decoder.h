#pragma once
// JPEG decoding from memory: the picture's size first, then its rows as blue-green-red bytes.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

// Reads the parameters and the whole picture: width x height pixels, rows top first, exactly
// width x 3 bytes each (blue, green, red). False when the data is not a readable JPEG.
bool DecodeJpegBgr(const uint8_t* data, size_t size, int& width, int& height,
                   std::vector<uint8_t>& bgr);

} // namespace platform
