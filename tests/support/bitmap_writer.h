#pragma once
// Small Windows bitmaps (BMP3 layout, rows bottom first) for picture and texture tests.

#include <cstdint>
#include <string>
#include <vector>

// w x h at 8 bits (colours palette entries written, the count field countField) or 24 bits.
// 24-bit pixel (x, y) is blue x, green y, red 0x7F; 8-bit pixel (x, y) has index
// (x + y) % colours, entry i being blue i, green 2i, red 3i.
std::vector<uint8_t> MakeBmp(int w, int h, int bits, uint32_t colours = 0, uint32_t countField = 0);
// A 24-bit bitmap of one colour (0xRRGGBB).
std::vector<uint8_t> MakeSolidBmp(int w, int h, uint32_t rgb);
// The 18-byte Targa header alone: no identification, no colour map, rows bottom first.
std::vector<uint8_t> MakeTgaHeader(int imageType, int w, int h, int bits);
// Sets pixel (x, y) of a 24-bit bitmap made by the writers above (0xRRGGBB).
void PutBmpPixel(std::vector<uint8_t>& bmp, int x, int y, uint32_t rgb);
// A 24-bit bitmap of one colour inside a one-pixel frame of another (both 0xRRGGBB).
std::vector<uint8_t> MakeFramedBmp(int w, int h, uint32_t fill, uint32_t frame);
// A baseline JPEG of one colour (0xRRGGBB) from the platform's encoder; empty when it failed.
std::vector<uint8_t> MakeSolidJpeg(int w, int h, uint32_t rgb);
// A baseline JPEG of w x h pixels (0xRRGGBB, rows top first); empty when it failed.
std::vector<uint8_t> MakeJpeg(int w, int h, const std::vector<uint32_t>& rgb);
// An uncompressed 32-bit Targa of one colour (0xAARRGGBB).
std::vector<uint8_t> MakeSolidTga(int w, int h, uint32_t argb);
void Put16(std::vector<uint8_t>& bytes, size_t at, uint32_t value);
void Put32(std::vector<uint8_t>& bytes, size_t at, uint32_t value);
