/*
 * Checks the surface code against slow, plain references, without a device or window. The format
 * converter is compared with a conversion that works from the channel masks one pixel at a time.
 * Fill is compared with a second surface of the same size and starting content, written through
 * SetPixel.
 */
#include "platform/gpu/gpu_surface.h"

#include <gtest/gtest.h>

#include <bit>
#include <vector>

namespace {

// The conversion worked out pixel by pixel, channel by channel: the converter's reference.
uint32_t Widen(uint32_t pixel, uint32_t mask) {
    if (mask == 0)
        return 0;
    // For the mask 0xF800 the shift is 11 and the width 5 bits. A zero mask has returned already,
    // since it has no lowest set bit to find.
    const int shift = std::countr_zero(mask);
    const int bits = std::popcount(mask);
    const uint32_t v = (pixel & mask) >> shift;
    // Wide channels keep their top eight bits.
    if (bits >= 8)
        return (v >> (bits - 8)) & 0xFF;
    uint32_t out = 0;
    int filled = 0;
    // Narrow channels repeat their bits until eight are filled, so full stays full. The five bits
    // 10110 become 1011010110, and dropping the two extra low bits gives 10110101, or 0xB5.
    while (filled < 8) {
        out = (out << bits) | v;
        filled += bits;
    }
    return (out >> (filled - 8)) & 0xFF;
}

uint32_t PixelToArgb(uint32_t pixel, const gpu::PixelFormat& f) {
    // A format without an alpha mask counts as opaque.
    const uint32_t a = f.aMask ? Widen(pixel, f.aMask) : 0xFF;
    return a << 24 | Widen(pixel, f.rMask) << 16 | Widen(pixel, f.gMask) << 8 |
           Widen(pixel, f.bMask);
}

// The converter built once per format gives what the pixel-by-pixel conversion gives.
TEST(PixelToArgbConverter, MatchesThePixelConversionOfEveryFormat) {
    const gpu::PixelFormat formats[] = {
        gpu::kFormatX8R8G8B8, gpu::kFormatR5G6B5,   gpu::kFormatX1R5G5B5, gpu::kFormatA1R5G5B5,
        gpu::kFormatA4R4G4B4, gpu::kFormatA8R8G8B8, gpu::kFormatV8U8};
    for (const gpu::PixelFormat& f : formats) {
        SCOPED_TRACE(f.bitCount);
        const gpu::PixelToArgbConverter convert(f);
        // All 65536 values of a 16 bit pixel can be tried; wider formats get a handful.
        if (f.bitCount == 16) {
            for (uint32_t v = 0; v <= 0xFFFF; ++v)
                ASSERT_EQ(convert(v), PixelToArgb(v, f)) << v;
        } else {
            for (uint32_t v : {0u, 0xFFFFFFFFu, 0x80402010u, 0x00FF00FFu, 0x12345678u, 0xFEDCBA98u})
                ASSERT_EQ(convert(v), PixelToArgb(v, f)) << v;
        }
    }
}

// A fill gives every pixel of the rectangle, clipped to the surface, what SetPixel gives it, and
// leaves the others: in every pixel size, with values whose bytes are alike and unlike.
TEST(Surface, FillWritesWhatSetPixelWrites) {
    // An 8 bit format with three bits each of red and green and two of blue.
    const gpu::PixelFormat eight{gpu::PF_RGB, 8, 0xE0, 0x1C, 0x03, 0};
    const gpu::PixelFormat formats[] = {eight, gpu::kFormatA1R5G5B5, gpu::kFormatA8R8G8B8};
    const uint32_t values[] = {0u, 0xFFFFFFFFu, 0x12345678u, 0x8000u, 0x00AB00ABu, 0xABABABABu};
    // In turn: wholly inside, over the top left edge, past the bottom right edge, and the whole
    // surface.
    const gpu::Rect rects[] = {{2, 1, 9, 5}, {-3, -2, 4, 3}, {5, 4, 40, 30}, {0, 0, 11, 7}};
    for (const gpu::PixelFormat& f : formats)
        for (uint32_t value : values)
            for (const gpu::Rect& rect : rects) {
                SCOPED_TRACE(testing::Message() << f.bitCount << " " << std::hex << value);
                gpu::Surface filled(11, 7, f), plain(11, 7, f);
                for (uint32_t y = 0; y < 7; ++y)
                    for (uint32_t x = 0; x < 11; ++x) {
                        // The uneven background makes a pixel wrongly touched outside the
                        // rectangle stand out.
                        filled.SetPixel(x, y, x * 31 + y * 7 + 5);
                        plain.SetPixel(x, y, x * 31 + y * 7 + 5);
                    }
                filled.Fill(&rect, value);
                // Negative coordinates are skipped because the cast to unsigned would make them
                // huge.
                for (int32_t y = rect.top; y < rect.bottom; ++y)
                    for (int32_t x = rect.left; x < rect.right; ++x)
                        if (x >= 0 && y >= 0)
                            plain.SetPixel(uint32_t(x), uint32_t(y), value);
                // Whole rows of Pitch bytes are compared, so any padding after the 11 pixels must
                // match too.
                const std::vector<uint8_t> a(filled.Pixels(), filled.Pixels() + 7 * filled.Pitch());
                const std::vector<uint8_t> b(plain.Pixels(), plain.Pixels() + 7 * plain.Pitch());
                ASSERT_EQ(a, b);
            }
}

} // namespace
