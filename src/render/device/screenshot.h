#pragma once
// Screenshots: the finished back buffer read back from the device into a 24-bit BMP or a JPEG
// file, with a small picture stamped into its bottom-right corner.

#include <cstdint>
#include <string>

class CBitmapRes;
class CRenderer;

// overlay may be null (nothing is stamped); its magenta pixels let the screen show through.
// True when the file was written.
bool SaveScreenshotBmp(CRenderer& renderer, const char* fileName, const CBitmapRes* overlay);
bool SaveScreenshotJpg(CRenderer& renderer, const char* fileName, const CBitmapRes* overlay);

// Bytes of one BMP row of a width: three a pixel, padded to a multiple of 4.
uint32_t BmpRowBytes(uint32_t width);
