// Text stamped onto the finished frame, passes and all, leaves the same pixels as drawing each
// pass through a reading of the whole back buffer and writing it all back.

#include "render/device/text_dc_back_buffer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <random>
#include <vector>

#include "app/client_info.h"
#include "platform/gpu/gpu_device.h"
#include "platform/gpu/gpu_surface.h"
#include "render/device/dc_surface.h"
#include "render/device/device.h"
#include "render/device/renderer.h"
#include "render/device/text_dc.h"
#include "support/test_device.h"

namespace {

constexpr int kWidth = 160, kHeight = 48;

// A frame of noise, so that any pixel the text should leave alone and does not shows.
void PutNoise(uint32_t seed) {
    gpu::Device& d = *g_device.Gpu();
    gpu::Surface noise(d.TargetWidth(), d.TargetHeight(), d.ScreenFormat());
    std::mt19937 random(seed);
    for (uint32_t y = 0; y < noise.Height(); ++y)
        for (uint32_t x = 0; x < noise.Width(); ++x)
            noise.SetPixel(
                x, y, g_device.ColorToPixel(random() & 0xFF, random() & 0xFF, random() & 0xFF));
    ASSERT_TRUE(d.WriteTarget(noise));
}

// Each pass drawn into the whole back buffer, read back and written back whole.
void PlainPasses(int x, int y, const char* text, const TextPass* passes, size_t count) {
    CDCSurface backBuffer(int(g_device.m_width), int(g_device.m_height), g_renderer);
    CTextDC dc(&backBuffer);
    dc.SetFont(0, 12, false);
    for (size_t i = 0; i < count; ++i) {
        dc.SetTextColor(passes[i].colour);
        dc.TextOutBytes(x + passes[i].dx, y + passes[i].dy, text, std::strlen(text));
    }
}

struct StampCase {
    const char* name;
    gpu::PixelFormat format;
    int x, y;
    std::vector<TextPass> passes;
};

void PrintTo(const StampCase& c, std::ostream* os) {
    *os << c.name;
}

class BackBufferPasses : public ::testing::TestWithParam<StampCase> {
protected:
    void SetUp() override {
        TestDeviceSetup setup;
        setup.width = kWidth;
        setup.height = kHeight;
        setup.screenFormat = GetParam().format;
        ASSERT_TRUE(StartTestDevice(setup));
        g_languageType = 0;
        g_langTextMark = 0;
    }
};

TEST_P(BackBufferPasses, StampedTextLeavesThePixelsOfThePlainPasses) {
    const StampCase& c = GetParam();
    const char* text = "Build 2024-05-17 Wg";
    PutNoise(7);
    const std::vector<uint32_t> before = ReadTestPicture();
    PlainPasses(c.x, c.y, text, c.passes.data(), c.passes.size());
    const std::vector<uint32_t> plain = ReadTestPicture();
    PutNoise(7);
    ASSERT_EQ(ReadTestPicture(), before);
    TextOutBackBufferPasses(c.x, c.y, text, c.passes.data(), c.passes.size());
    const std::vector<uint32_t> stamped = ReadTestPicture();
    ASSERT_EQ(stamped.size(), size_t(kWidth) * kHeight);
    EXPECT_NE(plain, before); // the text shows
    EXPECT_EQ(stamped, plain);
}

// The stamp kept from the last call is put down again on another frame, and any change to what
// it was made from stamps afresh: each time the pixels of the plain passes.
TEST_P(BackBufferPasses, KeptStampLeavesThePixelsOfThePlainPassesAgain) {
    const StampCase& c = GetParam();
    struct Call {
        const char* text;
        int x, y;
        uint32_t noise;
        size_t passes;
    };
    const Call calls[] = {
        {"Build 2024-05-17 Wg", c.x, c.y, 7, c.passes.size()},
        {"Build 2024-05-17 Wg", c.x, c.y, 8, c.passes.size()},     // kept
        {"Build 2024-05-17 Wg", c.x + 3, c.y, 8, c.passes.size()}, // moved inside its box
        {"Build 2024-05-18 Wg", c.x + 3, c.y, 9, c.passes.size()}, // another text
        {"Build 2024-05-18 Wg", c.x + 3, c.y, 9, c.passes.size() - 1}, // fewer passes
        {"Build 2024-05-18 Wg", c.x + 3, c.y, 10, c.passes.size() - 1}, // kept
    };
    for (const Call& call : calls) {
        PutNoise(call.noise);
        PlainPasses(call.x, call.y, call.text, c.passes.data(), call.passes);
        const std::vector<uint32_t> plain = ReadTestPicture();
        PutNoise(call.noise);
        TextOutBackBufferPasses(call.x, call.y, call.text, c.passes.data(), call.passes);
        EXPECT_EQ(ReadTestPicture(), plain) << call.text << " at " << call.x << " on noise "
                                            << call.noise << " with " << call.passes << " passes";
    }
}

// Another colour in one pass, same text and place: stamped afresh.
TEST_P(BackBufferPasses, AnotherPassColourIsStampedAfresh) {
    const StampCase& c = GetParam();
    const char* text = "Build 2024-05-17 Wg";
    std::vector<TextPass> passes = c.passes;
    PutNoise(7);
    TextOutBackBufferPasses(c.x, c.y, text, passes.data(), passes.size());
    passes.back().colour = RGB(200, 40, 90);
    PutNoise(7);
    PlainPasses(c.x, c.y, text, passes.data(), passes.size());
    const std::vector<uint32_t> plain = ReadTestPicture();
    PutNoise(7);
    TextOutBackBufferPasses(c.x, c.y, text, passes.data(), passes.size());
    EXPECT_EQ(ReadTestPicture(), plain);
}

const std::vector<TextPass> kOutline = {
    {1, 0, 0x000000}, {-1, 0, 0x000000}, {0, 1, 0x000000}, {0, -1, 0x000000}, {0, 0, 0xFFFFFF}};
// Passes in the colours a key would be taken from first.
const std::vector<TextPass> kKeyColours = {
    {1, 1, RGB(255, 0, 255)}, {0, 1, RGB(0, 255, 0)}, {1, 0, RGB(0, 0, 255)}, {0, 0, 0x102030}};

INSTANTIATE_TEST_SUITE_P(
    Stamps, BackBufferPasses,
    ::testing::Values(StampCase{"Outline", gpu::kFormatX8R8G8B8, 30, 20, kOutline},
                      StampCase{"AcrossTheLeftAndTopEdges", gpu::kFormatX8R8G8B8, -9, -5, kOutline},
                      StampCase{"AcrossTheRightAndBottomEdges", gpu::kFormatX8R8G8B8, 120, 40,
                                kOutline},
                      StampCase{"KeyColoursAsInk", gpu::kFormatX8R8G8B8, 10, 10, kKeyColours},
                      StampCase{"SixteenBitScreen", gpu::kFormatR5G6B5, 30, 20, kOutline}),
    [](const ::testing::TestParamInfo<StampCase>& info) { return std::string(info.param.name); });

} // namespace
