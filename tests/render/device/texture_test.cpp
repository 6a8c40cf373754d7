/*
 * Checks how 32-bit pixels become texels, how textures and surfaces take partial updates, and what
 * reaches the screen or the overlay list when they are drawn. Conversion tests write through
 * Update and read the surface back, partly against plain one-texel rules kept here as a reference.
 * Drawing tests clear the device first and then read back pixels, or inspect the queued polygon
 * without drawing it. The device and renderer are shared globals, so each test starts the device
 * with the setup it needs before it makes a texture or surface.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "render/device/device.h"
#include "render/device/renderer.h"
#include "render/device/screen_draw.h"
#include "render/device/surface.h"
#include "render/device/texture.h"
#include "support/test_device.h"

namespace {

// The texture must have a surface: one made in an unsupported format returns null from Gpu().
uint32_t Texel(const CTexture& t, uint32_t x, uint32_t y) {
    return t.Gpu()->Read().GetPixel(x, y);
}

TEST(TextureConversion, PixelRulesPerFormat) {
    ASSERT_TRUE(StartTestDevice());
    // By the wanted values, formats 0 and 1 turn the magenta key into zero, and into transparent
    // black when the flag is set. Format 2 has no alpha: with the flag set it skips a magenta
    // pixel and leaves 0x1234 in place, and without it stores 0xF81F. In format 1, 0x80123456
    // keeps the top four bits of each channel, which gives 0x8135.
    struct Case {
        int format;
        uint32_t pixel;
        bool black;
        uint32_t before; // texel value before the update
        uint32_t want;
    } cases[] = {
        {0, 0xFFFF00FF, false, 0x1234, 0},      {0, 0x80FF00FF, false, 0x1234, 0},
        {0, 0x7FFF00FF, false, 0x1234, 0x7C1F}, {0, 0xFF000000, true, 0x1234, 0},
        {0, 0xFF000000, false, 0x1234, 0x8000}, {0, 0xFFFFFFFF, false, 0, 0xFFFF},
        {1, 0xFF000000, true, 0x1234, 0},       {1, 0xFF000000, false, 0x1234, 0xF000},
        {1, 0xFFFF00FF, false, 0x1234, 0},      {1, 0x80123456, false, 0, 0x8135},
        {2, 0xFFFF00FF, false, 0x1234, 0xF81F}, {2, 0xFFFF00FF, true, 0x1234, 0x1234},
        {2, 0xFF00FF00, false, 0, 0x07E0},      {2, 0xFF000000, true, 0x1234, 0},
        {4, 0x12345678, false, 0, 0x12345678},
    };
    for (const Case& c : cases) {
        CTexture t(1, 1, c.format);
        ASSERT_NE(t.Gpu(), nullptr);
        // A texel that is known beforehand tells a skipped pixel, which keeps this value, from one
        // written as zero.
        t.Gpu()->Lock(nullptr).SetPixel(0, 0, c.before);
        t.Update(0, 0, 1, 1, &c.pixel, c.black, 0);
        EXPECT_EQ(Texel(t, 0, 0), c.want)
            << "format " << c.format << " pixel " << std::hex << c.pixel << " black " << c.black;
    }
}

// The rule for one A4R4G4B4 texel, written out plainly.
uint32_t PlainArgb4444(uint32_t v, bool black) {
    // Takes the top four bits of red, green and blue. For 0x12FA0BF7 these are F, 0 and F, so c is
    // 0xF0F, the key.
    const uint32_t c = ((v >> 20) & 0xF) << 8 | ((v >> 12) & 0xF) << 4 | ((v >> 4) & 0xF);
    // The test comes after the low bits are dropped and before alpha is joined on, so the key and
    // black are transparent at any alpha. 0x7F0F0F0F becomes 0 with the flag and 0x7000 without
    // it.
    return (c == 0xF0F || (black && c == 0)) ? 0 : (c | (v >> 28) << 12);
}

// Rows longer than eight texels are made several at a time: every texel, those of the last
// few of a row too, is the plain rule's, at any place in the texture.
TEST(TextureConversion, AlphaFourBitRowsHoldThePlainRulesTexels) {
    ASSERT_TRUE(StartTestDevice());
    // 37 is four groups of eight and five left over, so the remainder of a row is tested too. The
    // odd left edge starts the rows away from the start of the surface's row, and 5 + 37 and 2 + 3
    // still fit in 64 x 8.
    constexpr int kWide = 37, kHigh = 3, kLeft = 5, kTop = 2;
    std::vector<uint32_t> pixels(size_t(kWide) * kHigh);
    uint32_t seed = 99;
    for (size_t i = 0; i < pixels.size(); ++i) {
        // A fixed seed with unsigned wraparound gives the same pixels on every run, so a failure
        // can be repeated.
        seed = seed * 1664525u + 1013904223u;
        pixels[i] = seed;
    }
    // The colour key, black, and their neighbours in the dropped low bits.
    const uint32_t special[] = {0xFFF00FF0u, 0x12FA0BF7u, 0xFF000000u, 0x000F0F0Fu,
                                0x00000000u, 0x80F010F0u, 0xFFFFFFFFu, 0x7F0F0F0Fu};
    for (size_t i = 0; i < std::size(special); ++i)
        pixels[i * 4 + 1] = special[i];
    for (bool black : {false, true}) {
        CTexture t(64, 8, 1);
        ASSERT_NE(t.Gpu(), nullptr);
        // The plain rule gives 16-bit values, so the comparison holds only if the device really
        // made a two-byte surface.
        ASSERT_EQ(t.Gpu()->Read().Format().BytesPerPixel(), 2u);
        t.Update(kLeft, kTop, kWide, kHigh, pixels.data(), black, 0);
        // Counting the differences gives one failure for each flag value instead of one for every
        // wrong texel.
        int differing = 0;
        for (int y = 0; y < kHigh; ++y)
            for (int x = 0; x < kWide; ++x)
                differing += Texel(t, uint32_t(kLeft + x), uint32_t(kTop + y)) !=
                             PlainArgb4444(pixels[size_t(y * kWide + x)], black);
        EXPECT_EQ(differing, 0) << "black " << black;
    }
}

// The rule for one A1R5G5B5 texel, written out plainly.
uint32_t PlainArgb1555(uint32_t v, bool black) {
    // The alpha bit is joined on before the key test, unlike in the four-bit rule.
    const uint32_t t =
        (v >> 31) << 15 | ((v >> 19) & 31) << 10 | ((v >> 11) & 31) << 5 | ((v >> 3) & 31);
    // The key needs its alpha bit: 0xFFFF00FF gives 0xFC1F and turns to 0, but 0x7FFF00FF gives
    // 0x7C1F and stays. Black ignores alpha, so 0x80070707, which reduces to 0x8000, is cleared
    // when the flag is set.
    return (t == 0xFC1F || (black && (t & 0x7FFF) == 0)) ? 0 : t;
}

// Pictures' pixels with the colour keys, black and their neighbours in the dropped low bits,
// both alphas, among others.
std::vector<uint32_t> MixedPixels(size_t count, uint32_t seed) {
    std::vector<uint32_t> pixels(count);
    for (uint32_t& v : pixels) {
        seed = seed * 1664525u + 1013904223u;
        v = seed;
    }
    const uint32_t special[] = {0xFFF00FF0u, 0x12FA0BF7u, 0xFF000000u, 0x000F0F0Fu,
                                0x00000000u, 0x80F010F0u, 0xFFFFFFFFu, 0x7F0F0F0Fu,
                                0xFFFF00FFu, 0xFFF807F8u, 0x7FFF00FFu, 0x80070707u};
    // Steps of five put the special pixels at 1, 6, 11, 16 and so on, which reaches every position
    // within a group of eight. The bound on count keeps a short list from being written past its
    // end.
    for (size_t i = 0; i < std::size(special) && i * 5 + 1 < count; ++i)
        pixels[i * 5 + 1] = special[i];
    return pixels;
}

TEST(TextureConversion, OneBitAlphaRowsHoldThePlainRulesTexels) {
    ASSERT_TRUE(StartTestDevice());
    // 45 is five groups of eight and five over, and 3 + 45 and 1 + 3 stay inside 64 x 8.
    constexpr int kWide = 45, kHigh = 3, kLeft = 3, kTop = 1;
    const std::vector<uint32_t> pixels = MixedPixels(size_t(kWide) * kHigh, 7);
    for (bool black : {false, true}) {
        CTexture t(64, 8, 0);
        ASSERT_NE(t.Gpu(), nullptr);
        ASSERT_EQ(t.Gpu()->Read().Format().BytesPerPixel(), 2u);
        t.Update(kLeft, kTop, kWide, kHigh, pixels.data(), black, 0);
        int differing = 0;
        for (int y = 0; y < kHigh; ++y)
            for (int x = 0; x < kWide; ++x)
                differing += Texel(t, uint32_t(kLeft + x), uint32_t(kTop + y)) !=
                             PlainArgb1555(pixels[size_t(y * kWide + x)], black);
        EXPECT_EQ(differing, 0) << "black " << black;
    }
}

// A texture drawn, then some of its rows written again (a part sent to the card), reads back
// from the screen as a new texture sent whole with the same pixels: in every format, with the
// colour key's transparent texels and the alpha of those that have one, over a coloured clear.
TEST(TextureUpload, RowsWrittenAgainShowWhatAWholeUploadShows) {
    TestDeviceSetup setup;
    setup.width = 160;
    setup.height = 96;
    ASSERT_TRUE(StartTestDevice(setup));
    constexpr int kW = 64, kH = 40;
    const std::vector<uint32_t> before = MixedPixels(size_t(kW) * kH, 11);
    const std::vector<uint32_t> after = MixedPixels(size_t(kW) * kH, 12);
    // Both textures go through the same clear, position and colour, so any difference between two
    // pictures comes from the texels.
    auto shown = [](CTexture& t) {
        EXPECT_EQ(g_device.Clear(0xFF305070), S_OK);
        t.DrawSurface(5, 3, kW, kH, 0xFFFFFFFF);
        EXPECT_TRUE(g_renderer->DrawScene());
        return ReadTestPicture();
    };
    // Rows run from top up to but not including bottom: {12, 29} is 17 rows. The bands cover the
    // first row, the last row, the middle and the whole height.
    const struct {
        int top, bottom;
        bool throughRows; // UpdateRows, or Update of the band alone
    } bands[] = {{0, 1, true},  {0, 17, true}, {12, 29, true}, {39, 40, true},
                 {0, 40, true}, {5, 9, false}, {30, 40, false}};
    for (int format : {0, 1, 2, 4})
        for (const auto& band : bands) {
            SCOPED_TRACE(testing::Message() << "format " << format << " rows " << band.top << "-"
                                            << band.bottom << " rows call " << band.throughRows);
            std::vector<uint32_t> picture = before;
            CTexture changed(kW, kH, format);
            ASSERT_NE(changed.Gpu(), nullptr);
            changed.Update(0, 0, kW, kH, picture.data(), false, 0);
            // Draws the old picture before the band changes, so that the later write meets a
            // texture already in use. Without this both writes would come before the first draw.
            shown(changed);
            // The picture now holds old rows with the new band among them, the very pixels that
            // the whole texture gets below.
            std::copy(after.begin() + band.top * kW, after.begin() + band.bottom * kW,
                      picture.begin() + band.top * kW);
            // UpdateRows takes the start of the full picture and a row range. Update takes the
            // first pixel of the band and its height: for rows 5 to 9 that is 5 * 64 = 320 pixels
            // in, and 4 rows.
            if (band.throughRows)
                changed.UpdateRows(kW, kH, band.top, band.bottom, picture.data(), kW);
            else
                changed.Update(0, band.top, kW, band.bottom - band.top,
                               picture.data() + band.top * kW, false, kW);
            const std::vector<uint32_t> redrawn = shown(changed);
            CTexture whole(kW, kH, format);
            ASSERT_NE(whole.Gpu(), nullptr);
            whole.Update(0, 0, kW, kH, picture.data(), false, 0);
            // Two empty pictures would compare equal and prove nothing.
            ASSERT_FALSE(redrawn.empty());
            ASSERT_EQ(redrawn, shown(whole));
            // Compared for the rows call alone, since it is given the size of the whole picture
            // and Update just that of the band.
            if (band.throughRows) {
                EXPECT_EQ(changed.m_usedWidth, whole.m_usedWidth);
                EXPECT_EQ(changed.m_usedHeight, whole.m_usedHeight);
            }
        }
}

TEST(TextureConversion, UnsupportedFormatsMakeNoSurface) {
    ASSERT_TRUE(StartTestDevice());
    CTexture three(4, 4, 3);
    // The constructor reports a format it cannot make through a null surface, so callers have to
    // check Gpu().
    EXPECT_EQ(three.Gpu(), nullptr);
    CTexture six(4, 4, 6);
    EXPECT_EQ(six.Gpu(), nullptr);
    uint32_t pixel = 0xFFFFFFFF;
    three.Update(0, 0, 1, 1, &pixel, false, 0); // nothing to write into, nothing breaks
}

TEST(TextureConversion, LargePictureIsStoredDownscaled) {
    TestDeviceSetup setup;
    setup.maxTextureSize = 256;
    ASSERT_TRUE(StartTestDevice(setup));
    std::vector<uint32_t> pixels(512 * 512);
    // Each pixel carries its own place, x in the low 12 bits and y above them, so a texel tells
    // which pixel it was taken from.
    for (uint32_t y = 0; y < 512; ++y)
        for (uint32_t x = 0; x < 512; ++x)
            pixels[y * 512 + x] = 0xFF000000u | y << 12 | x;
    CTexture t(512, 512, 4);
    ASSERT_NE(t.Gpu(), nullptr);
    EXPECT_EQ(t.m_w, 256u);
    t.Update(0, 0, 512, 512, pixels.data(), false, 0);
    EXPECT_EQ(t.m_usedWidth, 256u);
    EXPECT_EQ(t.m_usedHeight, 256u);
    // At half size, texel (x, y) is pixel (2x, 2y) unchanged, not a blend: (3, 5) comes from
    // column 6 of row 10.
    EXPECT_EQ(Texel(t, 0, 0), pixels[0]);
    EXPECT_EQ(Texel(t, 1, 0), pixels[2]);
    EXPECT_EQ(Texel(t, 3, 5), pixels[10 * 512 + 6]);
    EXPECT_EQ(Texel(t, 255, 255), pixels[510 * 512 + 510]);
}

TEST(TextureConversion, PaletteFrameDecodesZeroRunsAndPads) {
    ASSERT_TRUE(StartTestDevice());
    CTexture t(8, 4, 0);
    uint32_t palette[256] = {};
    // Wider than 16 bits on purpose: the low half, 0x2345, is what the texel holds.
    palette[5] = 0x12345;
    palette[7] = 0x8421;
    // 3 x 2 frame: 5, (0 x2), then 7 7 7
    const uint8_t data[] = {5, 0, 2, 7, 7, 7};
    PaletteFrame frame{3, 2, data, sizeof data};
    // A nonzero fill shows which texels the update clears and which it leaves alone.
    t.Gpu()->Lock(nullptr).Fill(nullptr, 0xAAAA);
    // The block is 4 x 3 and the frame 3 x 2, so one column and one row are left to pad.
    ASSERT_TRUE(t.UpdateFromPalette(1, 0, 4, 3, frame, palette));
    EXPECT_EQ(Texel(t, 1, 0), 0x2345u);
    EXPECT_EQ(Texel(t, 2, 0), 0u);
    EXPECT_EQ(Texel(t, 3, 0), 0u);
    EXPECT_EQ(Texel(t, 4, 0), 0u); // padded to w
    EXPECT_EQ(Texel(t, 1, 1), 0x8421u);
    EXPECT_EQ(Texel(t, 3, 1), 0x8421u);
    EXPECT_EQ(Texel(t, 2, 2), 0u);      // rows below the frame are cleared
    EXPECT_EQ(Texel(t, 0, 0), 0xAAAAu); // outside the block untouched
    // A stream that ends early gives transparent texels, not a read past its end.
    PaletteFrame cut{3, 2, data, 2};
    // The two bytes end on a zero whose run length is missing. Texel (2, 1) held 0x8421 from the
    // first update, so reading 0 proves that the rest of the block was cleared.
    ASSERT_TRUE(t.UpdateFromPalette(0, 0, 3, 2, cut, palette));
    EXPECT_EQ(Texel(t, 0, 0), 0x2345u);
    EXPECT_EQ(Texel(t, 2, 1), 0u);
}

TEST(TextureQuad, DrawSurfaceUsesTexelOffsets) {
    ASSERT_TRUE(StartTestDevice());
    // The offsets are global and apply to later quads as well, so they are put back at the end.
    float keepU = g_texelOffsetU, keepV = g_texelOffsetV;
    g_texelOffsetU = 0.5f;
    g_texelOffsetV = 0.5f;
    CTexture t(200, 100, 0);
    // Sizes are rounded up to powers of two, so u is divided by 256 and v by 128, not by the 200
    // and 100 asked for.
    ASSERT_EQ(t.m_w, 256u);
    ASSERT_EQ(t.m_h, 128u);
    g_renderer->ResetLists();
    t.DrawSurface(3, 4, 200, 100, 0xFF00FF00);
    ASSERT_EQ(g_renderer->m_overlayList.size(), 1u);
    const RenderPoly* p = g_renderer->m_overlayList[0].poly;
    EXPECT_EQ(p->texture, &t);
    EXPECT_EQ(p->vertexCount, 4);
    EXPECT_FLOAT_EQ(p->vertices[0].u, 0.5f / 256);
    // The right edge is (200 + 0.5) / 256. Vertices 0 and 1 are the top corners, and 2 and 3 the
    // bottom ones.
    EXPECT_FLOAT_EQ(p->vertices[1].u, 200.5f / 256);
    EXPECT_FLOAT_EQ(p->vertices[2].v, 100.5f / 128);
    EXPECT_FLOAT_EQ(p->vertices[3].x, 203.0f);
    EXPECT_FLOAT_EQ(p->vertices[3].y, 104.0f);
    EXPECT_EQ(p->vertices[0].diffuse, 0xFF00FF00u);
    // The queued polygon points to a texture local to this test, so it must leave the list before
    // that texture is destroyed.
    g_renderer->ResetLists();
    g_texelOffsetU = keepU;
    g_texelOffsetV = keepV;
}

TEST(TextureQuad, FillScreenRectWithoutAlphaDrawsNothing) {
    ASSERT_TRUE(StartTestDevice());
    g_renderer->ResetLists();
    FillScreenRect(0, 0, 10, 10, 0x00FFFFFF);
    EXPECT_TRUE(g_renderer->m_overlayList.empty());
    // Alpha 1 is the least that draws, so zero alone is dropped.
    FillScreenRect(0, 0, 10, 10, 0x01FFFFFF);
    EXPECT_EQ(g_renderer->m_overlayList.size(), 1u);
    g_renderer->ResetLists();
}

TEST(Surface, DrawSurfaceClipsAtTheLeftEdge) {
    ASSERT_TRUE(StartTestDevice());
    CSurface s(100, 8);
    std::vector<uint32_t> pixels(100 * 8);
    // Red holds the column, so a screen pixel tells which source column landed there.
    for (uint32_t y = 0; y < 8; ++y)
        for (uint32_t x = 0; x < 100; ++x)
            pixels[y * 100 + x] = 0xFF000000u | x << 16 | 0x40;
    s.Update(0, 0, 100, 8, pixels.data(), false, 0);
    g_device.Clear(0xFF000000);
    // Ten columns fall off the left edge, so screen x 0 shows column 10 and x 63 shows column 73.
    s.DrawSurface(-10, 0, 100, 8, 0);
    EXPECT_EQ(ReadTestPixel(0, 0), (10u << 16) | 0x40);
    EXPECT_EQ(ReadTestPixel(63, 7), (73u << 16) | 0x40);
    EXPECT_EQ(ReadTestPixel(0, 8), 0u);
}

TEST(Surface, ColourKeyedBlitLeavesMagentaUnchanged) {
    ASSERT_TRUE(StartTestDevice());
    CSurface s(8, 8);
    // Fills the whole surface with the key colour, so just the 2 x 2 green block is left to draw.
    s.ClearSurface(nullptr, RGB(255, 0, 255));
    uint32_t green[4] = {0xFF00FF00, 0xFF00FF00, 0xFF00FF00, 0xFF00FF00};
    s.Update(2, 2, 2, 2, green, false, 0);
    // Blue differs from both the key and the green, so it shows where the blit wrote nothing.
    g_device.Clear(0xFF0000FF);
    s.DrawSurface(10, 10, 8, 8, 0);
    EXPECT_EQ(ReadTestPixel(12, 12), 0x00FF00u);
    EXPECT_EQ(ReadTestPixel(13, 13), 0x00FF00u);
    EXPECT_EQ(ReadTestPixel(10, 10), 0x0000FFu);
    EXPECT_EQ(ReadTestPixel(17, 17), 0x0000FFu);
}

TEST(Surface, StretchAndWallpaper) {
    ASSERT_TRUE(StartTestDevice());
    CSurfaceWallpaper wall(64, 64);
    uint32_t quarters[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
    wall.Update(0, 0, 2, 2, quarters, false, 0);
    // Stretches the 2 x 2 pixels that were written, not the 64 x 64 surface, so each pixel covers
    // 32 x 32 on the screen. The points read lie well inside those quarters.
    wall.DrawSurfaceStretch(0, 0, 64, 64);
    EXPECT_EQ(ReadTestPixel(5, 5), 0xFF0000u);
    EXPECT_EQ(ReadTestPixel(60, 5), 0x00FF00u);
    EXPECT_EQ(ReadTestPixel(5, 60), 0x0000FFu);
    EXPECT_EQ(ReadTestPixel(60, 60), 0xFFFFFFu);
}

TEST(Surface, SixteenBitUpdateSkipsWhatConvertsToTheKey) {
    TestDeviceSetup setup;
    setup.screenFormat = gpu::kFormatR5G6B5;
    ASSERT_TRUE(StartTestDevice(setup));
    CSurface s(4, 4);
    // The first pixel is not exact magenta, but red 0xFE loses its low bits and gives 0xF81F, the
    // key in this format. It is skipped and the texel stays 0.
    uint32_t pixels[2] = {0xFFFE00FF, 0xFFFF0000};
    s.Update(0, 0, 2, 1, pixels, false, 0);
    EXPECT_EQ(s.Gpu()->GetPixel(0, 0), 0u);
    EXPECT_EQ(s.Gpu()->GetPixel(1, 0), 0xF800u);
    // And the 16-bit path draws: the red pixel reaches the back buffer.
    g_device.Clear(0xFF000000);
    s.DrawSurface(0, 0, 4, 4, 0);
    EXPECT_EQ(ReadTestPixel(1, 0), 0xF800u);
}

} // namespace
