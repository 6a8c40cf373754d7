#include "platform/gpu/gpu_surface.h"

#include <gtest/gtest.h>

namespace {

// The converter built once per format gives what the pixel-by-pixel conversion gives.
TEST(PixelToArgbConverter, MatchesThePixelConversionOfEveryFormat) {
    const gpu::PixelFormat formats[] = {
        gpu::kFormatX8R8G8B8, gpu::kFormatR5G6B5,   gpu::kFormatX1R5G5B5, gpu::kFormatA1R5G5B5,
        gpu::kFormatA4R4G4B4, gpu::kFormatA8R8G8B8, gpu::kFormatV8U8};
    for (const gpu::PixelFormat& f : formats) {
        SCOPED_TRACE(f.bitCount);
        const gpu::PixelToArgbConverter convert(f);
        if (f.bitCount == 16) {
            for (uint32_t v = 0; v <= 0xFFFF; ++v)
                ASSERT_EQ(convert(v), gpu::PixelToArgb(v, f)) << v;
        } else {
            for (uint32_t v : {0u, 0xFFFFFFFFu, 0x80402010u, 0x00FF00FFu, 0x12345678u, 0xFEDCBA98u})
                ASSERT_EQ(convert(v), gpu::PixelToArgb(v, f)) << v;
        }
    }
}

} // namespace
