#pragma once
// JPEG encoding to a file: a baseline picture at the library's default quality.

#include <cstdint>
#include <string>

namespace platform {

// width x height pixels of blue, green and red bytes, rows top first and packed (width x 3
// bytes each). The file is written under a temporary name and renamed when complete, so a
// failed write leaves no half picture behind. False when anything failed.
bool EncodeJpegFileBgr(const std::string& path, int width, int height, const uint8_t* bgr);

} // namespace platform
