/*
 * Checks drawing onto device surfaces: text on the back buffer of a small test device, then fills,
 * text, copied pixels and textures on a separate surface. The back buffer tests clear, write text,
 * scan the whole 96 x 32 screen and count the coloured pixels, so missing text fails as well as
 * stray text. The separate surface is read directly through its gpu surface, with no scene drawn.
 */
#include "render/device/dc_surface.h"

#include <gtest/gtest.h>

#include "app/client_info.h"
#include "render/device/device.h"
#include "render/device/renderer.h"
#include "render/device/text_dc.h"
#include "render/device/text_dc_back_buffer.h"
#include "support/test_device.h"

namespace {

class DCSurface : public ::testing::Test {
protected:
    void SetUp() override {
        TestDeviceSetup setup;
        setup.width = 96;
        setup.height = 32;
        ASSERT_TRUE(StartTestDevice(setup));
        // The fixture resets both globals before each test, so a value set elsewhere cannot carry
        // over into text drawing or measuring.
        g_languageType = 0;
        g_langTextMark = 0;
    }
};

TEST_F(DCSurface, TextOnTheBackBufferLandsInsideItsMeasuredBox) {
    EXPECT_EQ(g_device.Clear(0xFF000000), S_OK);
    EXPECT_EQ(TextOutBackBuffer(4, 6, "Test 12", RGB(255, 255, 255)), 0);
    // A length of 0 measures the whole string. With the text at (4, 6) and a height of 12, ink may
    // appear on rows 6 to 17 only.
    const SIZE size = MeasureTextBackBuffer("Test 12", 0, 0, 12, false);
    EXPECT_EQ(size.cy, 12);
    EXPECT_GT(size.cx, 20);
    int ink = 0;
    ASSERT_TRUE(g_renderer->LockBackBuffer());
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 96; ++x) {
            const uint32_t p = LockedBackBufferPixel(x, y);
            // Only pure black or white is accepted, so smoothed glyph edges would fail.
            ASSERT_TRUE(p == 0 || p == 0xFFFFFF) << x << "," << y;
            if (p) {
                ++ink;
                EXPECT_TRUE(x >= 4 && x < 4 + size.cx && y >= 6 && y < 6 + size.cy)
                    << x << "," << y;
            }
        }
    g_renderer->UnlockBackBuffer(false);
    EXPECT_GT(ink, 30);
    EXPECT_EQ(MeasureTextBackBuffer(nullptr, 0, 0, 12, false).cx, 0);
    EXPECT_EQ(MeasureTextBackBuffer("", 0, 0, 12, false).cy, 0);
    // A length counts bytes.
    EXPECT_EQ(MeasureTextBackBuffer("Test 12", 4, 0, 12, false).cx,
              MeasureTextBackBuffer("Test", 0, 0, 12, false).cx);
}

TEST_F(DCSurface, BackBufferTextKeepsItsColour) {
    EXPECT_EQ(g_device.Clear(0xFF000000), S_OK);
    // The three channels differ, so swapped red and blue would show as 0x0040FF and fail.
    EXPECT_EQ(TextOutBackBuffer(2, 2, "HHH", RGB(255, 64, 0)), 0);
    int ink = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 96; ++x) {
            const uint32_t p = ReadTestPixel(x, y);
            ASSERT_TRUE(p == 0 || p == 0xFF4000u) << x << "," << y << " " << std::hex << p;
            ink += p != 0;
        }
    EXPECT_GT(ink, 20);
}

TEST_F(DCSurface, OwnSurfaceTakesTextPixelsAndFills) {
    CDCSurface dc(20, 10);
    ASSERT_TRUE(dc.Surface() && dc.Surface()->Gpu());
    dc.Fill(nullptr, RGB(0, 0, 255));
    const gpu::Surface& s = *dc.Surface()->Gpu();
    EXPECT_EQ(s.GetPixel(5, 5), 0x0000FFu);
    {
        // The text context occupies the surface until this block ends; the pixels are read after
        // that.
        CTextDC text(&dc);
        ASSERT_TRUE(text.IsOpen());
        text.SetFont(0, 12, false);
        text.SetTextColor(RGB(0, 255, 0));
        text.DrawText(0, 0, "H", 1);
        // Only one context at a time.
        DCHandle* second = nullptr;
        EXPECT_FALSE(dc.GetDC(second));
    }
    int green = 0;
    for (uint32_t y = 0; y < 10; ++y)
        for (uint32_t x = 0; x < 20; ++x)
            green += s.GetPixel(x, y) == 0x00FF00u;
    EXPECT_GT(green, 5);
    const uint32_t block[2] = {0xFF123456, 0xFFFF00FF};
    // The block fills the last two columns of the last row. Its second pixel is the key colour and
    // is skipped, leaving the blue fill. These values are in stored order, so 0x123456 returns
    // unswapped.
    dc.CopyPixels(18, 9, 2, 1, block, true);
    EXPECT_EQ(s.GetPixel(18, 9) & 0xFFFFFF, 0x123456u);
    EXPECT_EQ(s.GetPixel(19, 9), 0x0000FFu);
    // A smaller size keeps the existing surface.
    dc.Resize(10, 10);
    EXPECT_EQ(dc.Surface()->m_w, 20u);
    // Growing may give more than was asked: 30 becomes 32, whereas the constructor's 20 stayed 20.
    dc.Resize(30, 10);
    EXPECT_EQ(dc.Surface()->m_w, 32u);
}

TEST_F(DCSurface, TexturedDrawWritesScreenPixelsOfOpaqueTexels) {
    CTexture texture(2, 1, 0);
    const uint32_t pixels[2] = {0xFFFF0000, 0xFFFF00FF};
    texture.Update(0, 0, 2, 1, pixels, false, 0);
    CDCSurface dc(8, 4);
    dc.Fill(nullptr, 0);
    // At scale 2 the first texel covers x 0 to 1 and y 0 to 1, with 0xFF reduced to 0xF8. The
    // second is the key colour, so x 2 stays black.
    dc.DrawTexture(0, 0, &texture, 0, 0, 2, 1, false, 2, 2);
    const gpu::Surface& s = *dc.Surface()->Gpu();
    EXPECT_EQ(s.GetPixel(0, 0), 0xF80000u);
    EXPECT_EQ(s.GetPixel(1, 1), 0xF80000u);
    EXPECT_EQ(s.GetPixel(2, 0), 0u);
}

} // namespace
