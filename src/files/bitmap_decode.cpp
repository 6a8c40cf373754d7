/*
 * Turns an uncompressed 8- or 24-bit bitmap held in memory into opaque 32-bit pixels, top row
 * first. The header fields are checked before the pixels are allocated, and the earlier checks
 * make the later arithmetic and reads possible. An 8-bit picture gets its palette gathered first,
 * then both depths share one copying loop. The result is built in a local picture and handed over
 * last, so a refusal leaves the caller's picture as it was.
 */
#include "files/bitmap_decode.h"

#include <cstring>

#include "files/file_error.h"

namespace {

uint32_t Le32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

uint16_t Le16(const uint8_t* p) {
    return uint16_t(p[0] | p[1] << 8);
}

// "푸른달빛고래" in code page 949: the mark of the packed variant.
constexpr uint8_t kPackedMark[12] = {0xC7, 0xAA, 0xB8, 0xA5, 0xB4, 0xDE,
                                     0xBA, 0xFB, 0xB0, 0xED, 0xB7, 0xA1};

constexpr size_t kFileHeader = 14;
constexpr size_t kInfoHeader = 40;

} // namespace

bool DecodeBmp(const uint8_t* data, size_t size, bool emblem, Picture& out) {
    // The mark comparison below reads 12 bytes; the header fields need 54, which is checked after
    // it.
    if (!data || size < 12)
        return false;
    if (std::memcmp(data, kPackedMark, sizeof kPackedMark) == 0) {
        // The packed variant's size offset and plane orders are not known to this program;
        // such a picture is refused rather than decoded wrongly.
        return false;
    }
    if (data[0] != 'B' || data[1] != 'M' || size < kFileHeader + kInfoHeader)
        return false;
    const uint8_t* info = data + kFileHeader;
    uint32_t pixelOffset = Le32(data + 10);
    uint32_t infoSize = Le32(info);
    int32_t width = int32_t(Le32(info + 4));
    int32_t height = int32_t(Le32(info + 8));
    uint16_t bits = Le16(info + 14);
    uint32_t compression = Le32(info + 16);
    uint32_t used = Le32(info + 32);
    if (bits != 24 && bits != 8) {
        ReportFileError("Only 16M or 8bit color format supported");
        return false;
    }
    if (emblem && (width != 24 || height != width))
        return false;
    // Newer headers are longer; the palette follows whichever header the file has.
    if (infoSize < kInfoHeader || infoSize > size - kFileHeader || compression != 0 || width <= 0 ||
        height <= 0 || width > kMaxPictureSide || height > kMaxPictureSide)
        return false;
    const size_t paletteStart = kFileHeader + infoSize;
    uint32_t palette[256] = {};
    size_t stride;
    if (bits == 8) {
        // Zero in this field means a full palette of 256. Pixel values beyond a shorter palette
        // find zeroed entries and come out black.
        uint32_t count = used ? used : 256;
        if (count > 256)
            return false;
        size_t paletteEnd = paletteStart + size_t(count) * 4;
        if (paletteEnd > size || pixelOffset > paletteEnd)
            return false;
        for (uint32_t i = 0; i < count; ++i) {
            const uint8_t* e = data + paletteStart + i * 4;
            palette[i] = uint32_t(e[2]) << 16 | uint32_t(e[1]) << 8 | e[0];
        }
        // Rows are padded to a multiple of 4 bytes: 5 pixels take 8 bytes here, and at 24 bits
        // their 15 bytes become 16.
        stride = (size_t(width) + 3) & ~size_t(3);
    } else {
        if (pixelOffset > paletteStart)
            return false;
        stride = (size_t(width) * 3 + 3) & ~size_t(3);
    }
    // The offset is compared first so that size - pixelOffset cannot wrap.
    if (pixelOffset > size || stride * size_t(height) > size - pixelOffset)
        return false;

    Picture pic;
    pic.width = width;
    pic.height = height;
    pic.pixels.resize(size_t(width) * size_t(height));
    for (int32_t y = 0; y < height; ++y) {
        // Bottom row first.
        const uint8_t* row = data + pixelOffset + stride * size_t(height - 1 - y);
        uint32_t* dst = pic.pixels.data() + size_t(y) * size_t(width);
        for (int32_t x = 0; x < width; ++x) {
            uint32_t rgb;
            if (bits == 8) {
                rgb = palette[row[x]];
            } else {
                const uint8_t* p = row + size_t(x) * 3;
                rgb = uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
            }
            dst[x] = 0xFF000000u | rgb;
        }
    }
    out = std::move(pic);
    return true;
}
