/*
 * Builds small BMP, Targa and JPEG pictures as byte vectors. The 24-bit BMP helpers build on each
 * other: MakeBmp lays out header and rows, MakeSolidBmp repaints its pixels, and MakeFramedBmp
 * draws over that through PutBmpPixel. They share the 54-byte pixel offset and the rounding of
 * rows to four bytes, so a change to either must be made in all of them.
 */
#include "support/bitmap_writer.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/jpeg/jpeg_encoder.h"
#include "support/temp_folder.h"

void Put16(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    b[at] = uint8_t(v);
    b[at + 1] = uint8_t(v >> 8);
}
void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + size_t(i)] = uint8_t(v >> (8 * i));
}

std::vector<uint8_t> MakeBmp(int w, int h, int bits, uint32_t colours, uint32_t countField) {
    // Rows are padded to four bytes: a width of 5 takes 8 bytes at 8 bits, and 16 instead of 15 at
    // 24 bits.
    size_t stride = bits == 8 ? (size_t(w) + 3) & ~size_t(3) : (size_t(w) * 3 + 3) & ~size_t(3);
    size_t palette = bits == 8 ? colours * 4 : 0;
    size_t offset = 54 + palette;
    std::vector<uint8_t> b(offset + stride * size_t(h), 0);
    b[0] = 'B';
    b[1] = 'M';
    Put32(b, 2, uint32_t(b.size()));
    Put32(b, 10, uint32_t(offset));
    Put32(b, 14, 40);
    Put32(b, 18, uint32_t(w));
    Put32(b, 22, uint32_t(h));
    Put16(b, 26, 1);
    Put16(b, 28, uint32_t(bits));
    // Written as given, independently of colours, so a header can disagree with the palette that
    // follows it.
    Put32(b, 46, countField);
    for (uint32_t i = 0; i < colours; ++i) {
        // The values wrap at 256: entry 200 gets green 144 and red 88.
        b[54 + i * 4] = uint8_t(i);         // blue
        b[54 + i * 4 + 1] = uint8_t(i * 2); // green
        b[54 + i * 4 + 2] = uint8_t(i * 3); // red
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // y counts from the top while rows are stored bottom first, so in a picture of height
            // 3 row 0 is the third one stored.
            uint8_t* row = b.data() + offset + stride * size_t(h - 1 - y);
            if (bits == 8) {
                // The lower bound of 1 avoids a division by zero when no colours are given; all
                // indices are then 0.
                row[x] = uint8_t((x + y) % std::max<uint32_t>(colours, 1));
            } else {
                row[x * 3] = uint8_t(x);
                row[x * 3 + 1] = uint8_t(y);
                row[x * 3 + 2] = 0x7F;
            }
        }
    return b;
}

std::vector<uint8_t> MakeSolidBmp(int w, int h, uint32_t rgb) {
    std::vector<uint8_t> b = MakeBmp(w, h, 24);
    size_t stride = (size_t(w) * 3 + 3) & ~size_t(3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Row order is ignored here because every pixel gets the same colour.
            uint8_t* p = b.data() + 54 + stride * size_t(y) + size_t(x) * 3;
            p[0] = uint8_t(rgb);
            p[1] = uint8_t(rgb >> 8);
            p[2] = uint8_t(rgb >> 16);
        }
    return b;
}

std::vector<uint8_t> MakeTgaHeader(int imageType, int w, int h, int bits) {
    std::vector<uint8_t> b(18, 0);
    b[2] = uint8_t(imageType);
    Put16(b, 12, uint32_t(w));
    Put16(b, 14, uint32_t(h));
    b[16] = uint8_t(bits);
    return b;
}

std::vector<uint8_t> MakeSolidTga(int w, int h, uint32_t argb) {
    std::vector<uint8_t> b = MakeTgaHeader(2, w, h, 32);
    b[17] = 8; // eight alpha bits
    // Low byte first gives blue, green, red, alpha: 0x80FF0000 is stored as 00 00 FF 80.
    for (int i = 0; i < w * h; ++i)
        for (int k = 0; k < 4; ++k)
            b.push_back(uint8_t(argb >> (8 * k)));
    return b;
}

void PutBmpPixel(std::vector<uint8_t>& b, int x, int y, uint32_t rgb) {
    // Takes the size from the low 16 bits of the header fields, so each side must stay below
    // 65536. x and y are not checked and must lie inside the picture.
    const int w = int(b[18] | b[19] << 8), h = int(b[22] | b[23] << 8);
    const size_t stride = (size_t(w) * 3 + 3) & ~size_t(3);
    uint8_t* p = b.data() + 54 + stride * size_t(h - 1 - y) + size_t(x) * 3;
    p[0] = uint8_t(rgb);
    p[1] = uint8_t(rgb >> 8);
    p[2] = uint8_t(rgb >> 16);
}

// Needs both sides to be at least 1. Corners are painted twice in the same colour.
std::vector<uint8_t> MakeFramedBmp(int w, int h, uint32_t fill, uint32_t frame) {
    std::vector<uint8_t> b = MakeSolidBmp(w, h, fill);
    for (int x = 0; x < w; ++x) {
        PutBmpPixel(b, x, 0, frame);
        PutBmpPixel(b, x, h - 1, frame);
    }
    for (int y = 0; y < h; ++y) {
        PutBmpPixel(b, 0, y, frame);
        PutBmpPixel(b, w - 1, y, frame);
    }
    return b;
}

std::vector<uint8_t> MakeSolidJpeg(int w, int h, uint32_t rgb) {
    // A negative product is clamped to 0 so that it cannot turn into a huge vector size; MakeJpeg
    // then returns empty.
    return MakeJpeg(w, h, std::vector<uint32_t>(size_t(std::max(w * h, 0)), rgb));
}

// The encoder writes files only: through a temporary folder.
std::vector<uint8_t> MakeJpeg(int w, int h, const std::vector<uint32_t>& rgb) {
    // The encoder gets a bare pointer, so the pixel count must match the size beforehand.
    if (w <= 0 || h <= 0 || rgb.size() != size_t(w) * size_t(h))
        return {};
    TempFolder folder;
    const std::string path = folder.File("picture.jpg");
    std::vector<uint8_t> bgr;
    bgr.reserve(rgb.size() * 3);
    for (uint32_t c : rgb) {
        // Reorders each pixel to blue first: 0x112233 becomes 33 22 11.
        bgr.push_back(uint8_t(c));
        bgr.push_back(uint8_t(c >> 8));
        bgr.push_back(uint8_t(c >> 16));
    }
    std::vector<uint8_t> bytes;
    if (!folder.Path().empty() && platform::EncodeJpegFileBgr(path, w, h, bgr.data())) {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    return bytes;
}
