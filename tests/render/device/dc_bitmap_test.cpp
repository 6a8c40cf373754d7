/*
 * Exercises a 32-bit pixel surface in memory by writing to it through its fill, copy, blit,
 * sprite, texture and text paths and reading single pixels back. Plain tests need no device; tests
 * on the fixture start one first, because textures and the screen depend on it. A test that shows
 * a surface clears the back buffer, calls Draw, runs the renderer's DrawScene and only then reads
 * the screen. The surface holds its own pixels and, after Draw, the texture tiles made from them,
 * and some tests alter a tile directly to learn whether Draw sends pixels again.
 */
#include "render/device/dc_bitmap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "files/action.h"
#include "files/sprite.h"
#include "render/device/device.h"
#include "render/device/renderer.h"
#include "render/device/sprite_resource_seams.h"
#include "render/device/text_dc.h"
#include "render/device/texture.h"
#include "support/sprite_writers.h"
#include "support/test_device.h"

namespace {

// Reads a pixel by row-major index with the surface width as the stride: (1, 2) on a surface 4
// wide is index 9. Nothing is range-checked, so x and y must lie inside the surface.
uint32_t At(CDCBitmap& dc, int x, int y) {
    return dc.Pixels()[size_t(y) * size_t(dc.Width()) + size_t(x)];
}

TEST(DCBitmap, FillSwapsRedAndBlueOfTheColorRef) {
    CDCBitmap dc(4, 3);
    // A null rectangle fills the whole surface. The colour has red in its low byte while a stored
    // pixel has it in bits 16 to 23, so 0x000000FF is stored as 0x00FF0000 and the top byte is
    // carried over unchanged.
    dc.Fill(nullptr, 0x000000FF);
    EXPECT_EQ(At(dc, 3, 2), 0x00FF0000u);
    // Right and bottom are exclusive: this covers x 1 and 2 on row 1 only, which is why (3, 1) and
    // (1, 2) must keep the first fill.
    RECT r{1, 1, 3, 2};
    dc.Fill(&r, 0xFF123456);
    EXPECT_EQ(At(dc, 1, 1), 0xFF563412u);
    EXPECT_EQ(At(dc, 2, 1), 0xFF563412u);
    EXPECT_EQ(At(dc, 3, 1), 0x00FF0000u);
    EXPECT_EQ(At(dc, 1, 2), 0x00FF0000u);
}

TEST(DCBitmap, CopyPixelsSkipsTheKeyOnlyWhenAskedAndCopiesEveryRow) {
    const uint32_t src[6] = {0xFF000001, kDCTransparent, 0xFF000003,
                             0xFF000004, 0xFF000005,     kDCTransparent};
    CDCBitmap dc(4, 4);
    dc.Fill(nullptr, 0xFF777777);
    // A zero pixel under the block's left edge does not end the copy.
    dc.Pixels()[size_t(2) * 4 + 1] = 0;
    // The 3 x 2 block lands on x 1 to 3, y 1 to 2. Its key pixels fall on (2, 1) and (3, 2), where
    // the grey fill has to survive.
    dc.CopyPixels(1, 1, 3, 2, src, true);
    EXPECT_EQ(At(dc, 1, 1), 0xFF000001u);
    EXPECT_EQ(At(dc, 2, 1), 0xFF777777u);
    EXPECT_EQ(At(dc, 1, 2), 0xFF000004u);
    EXPECT_EQ(At(dc, 3, 2), 0xFF777777u);
    // With the flag off the key is an ordinary value and overwrites what was there.
    dc.CopyPixels(1, 1, 3, 2, src, false);
    EXPECT_EQ(At(dc, 2, 1), kDCTransparent);
    EXPECT_EQ(At(dc, 3, 2), kDCTransparent);
    // Blocks reaching past the edge are cut off there.
    dc.CopyPixels(3, 3, 3, 2, src, false);
    EXPECT_EQ(At(dc, 3, 3), 0xFF000001u);
}

TEST(DCBitmap, BlitFromLeavesTransparentPixelsAndClips) {
    CDCBitmap source(3, 2), target(4, 3);
    source.Fill(nullptr, 0xFF0000FF); // stored 0xFFFF0000
    // Index 1 is source pixel (1, 0), which the blit at (2, 1) puts over target (3, 1).
    source.Pixels()[1] = kDCTransparent;
    target.Fill(nullptr, 0xFF00FF00);
    // The source is 3 wide but only target columns 2 and 3 remain, so its last column is cut off.
    target.BlitFrom(2, 1, 3, 2, &source);
    EXPECT_EQ(At(target, 2, 1), 0xFFFF0000u);
    EXPECT_EQ(At(target, 3, 1), 0xFF00FF00u); // under the transparent source pixel
    EXPECT_EQ(At(target, 3, 2), 0xFFFF0000u);
    EXPECT_EQ(At(target, 1, 1), 0xFF00FF00u);
    // x equals the target's width, so no column is left to draw, and nothing may wrap round onto
    // another row.
    target.BlitFrom(4, 0, 3, 2, &source); // starts outside
    EXPECT_EQ(At(target, 3, 0), 0xFF00FF00u);
}

// Feeds DrawSpriteLayers from plain vectors, so a test can state the encoded bytes of a frame
// directly. It offers exactly one frame, type 0 and index 0.
class FakeLayers : public SpriteLayerSource {
public:
    std::vector<SpriteLayerRef> layers;
    std::vector<uint8_t> data;
    int width = 0, height = 0;
    int LayerCount() const override { return int(layers.size()); }
    SpriteLayerRef Layer(int i) const override { return layers[size_t(i)]; }
    // Returns false and leaves out untouched for other frames. On success out points into data
    // rather than copying it, so data must not be changed or destroyed while the frame is in use.
    bool Frame(int type, int index, PaletteFrame& out) const override {
        if (type != 0 || index != 0)
            return false;
        out = PaletteFrame{width, height, data.data(), data.size()};
        return true;
    }
};

TEST(DCBitmap, SpriteFramesDecodeRunsClipAndMirror) {
    // Colours are 5 bits per channel, red in bits 10 to 14 and blue in bits 0 to 4. Entries carry
    // no alpha, yet drawn pixels are expected with 0xFF in the top byte.
    uint32_t palette[256] = {};
    palette[1] = 0x7C00; // red 31
    palette[2] = 0x001F; // blue 31
    FakeLayers frame;
    // 4 x 2: row 0 = 1 0 0 2, row 1 = 2 1 (run continues) 0 1
    frame.width = 4;
    frame.height = 2;
    // A zero byte is followed by a count of clear pixels; other bytes are one palette index each.
    // So 1, then 0 2, then 2 make row 0, and 2, 1, then 0 1, then 1 make row 1: nine bytes for
    // eight pixels.
    frame.data = {1, 0, 2, 2, 2, 1, 0, 1, 1};
    // The layer with sprite index -1 comes first to show that it is passed over without stopping
    // the layers after it.
    frame.layers = {{-1, 0, false}, {0, 0, false}};
    CDCBitmap dc(8, 4);
    dc.Fill(nullptr, 0);
    // The position is the frame's centre: left is 4 - 4/2 = 2 and top is 2 - 2/2 = 1.
    dc.DrawSpriteLayers(4, 2, frame, palette); // left = 2, top = 1
    // A 5-bit channel fills the top bits of its byte: 31 << 19 is 0xF80000, so full red becomes
    // 0xF8 and not 0xFF.
    const uint32_t red = 0xFF000000u | 31u << 19, blue = 0xFF000000u | 31u << 3;
    EXPECT_EQ(At(dc, 2, 1), red);
    EXPECT_EQ(At(dc, 3, 1), 0u);
    EXPECT_EQ(At(dc, 5, 1), blue);
    EXPECT_EQ(At(dc, 2, 2), blue);
    EXPECT_EQ(At(dc, 3, 2), red);
    EXPECT_EQ(At(dc, 5, 2), red);

    // Left half outside: only the right half is drawn, still decoded in step.
    CDCBitmap clipped(8, 4);
    clipped.Fill(nullptr, 0);
    // Frame columns 2 and 3 land on x 0 and 1. The bytes of the hidden columns must still be
    // consumed, or row 1 would begin at the wrong byte and (1, 2) would not be red.
    clipped.DrawSpriteLayers(0, 2, frame, palette); // left = -2
    EXPECT_EQ(At(clipped, 1, 1), blue);
    EXPECT_EQ(At(clipped, 0, 1), 0u);
    EXPECT_EQ(At(clipped, 1, 2), red);
    EXPECT_EQ(At(clipped, 0, 2), 0u);

    // Mirrored: each row from its right end.
    frame.layers = {{0, 0, true}};
    CDCBitmap mirrored(8, 4);
    mirrored.Fill(nullptr, 0);
    // Row 0 now reads 2 0 0 1 from the left and row 1 reads 1 0 1 2, within the same box as the
    // unmirrored frame.
    mirrored.DrawSpriteLayers(4, 2, frame, palette);
    EXPECT_EQ(At(mirrored, 5, 1), red);
    EXPECT_EQ(At(mirrored, 2, 1), blue);
    EXPECT_EQ(At(mirrored, 5, 2), blue);
    EXPECT_EQ(At(mirrored, 2, 2), red);

    // A layer of a sprite index of -1 alone draws nothing.
    frame.layers = {{-1, 0, false}};
    CDCBitmap none(8, 4);
    none.Fill(nullptr, 0);
    none.DrawSpriteLayers(4, 2, frame, palette);
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ(none.Pixels()[i], 0u);
}

TEST(DCBitmap, SpriteRunsPastTheEndOfTheDataStop) {
    uint32_t palette[256] = {};
    palette[3] = 0x03E0;
    FakeLayers frame;
    frame.width = 3;
    frame.height = 3;
    frame.data = {3, 0}; // a run byte with no count, then nothing
    frame.layers = {{0, 0, false}};
    CDCBitmap dc(3, 3);
    dc.Fill(nullptr, 0);
    // Half of 3 rounds down to 1, so the frame's corner is at (0, 0). The single index 3 gives one
    // green pixel; the truncated run must end decoding without reading past the two bytes.
    dc.DrawSpriteLayers(1, 1, frame, palette);
    EXPECT_EQ(At(dc, 0, 0), 0xFF000000u | 31u << 11);
    EXPECT_EQ(At(dc, 1, 0), 0u);
}

// Starts a device for each test. The 320 x 120 screen leaves room around the largest surface
// shown, 300 x 100 at (10, 5), so its surroundings can be checked too.
class DCBitmapDevice : public ::testing::Test {
protected:
    void SetUp() override {
        TestDeviceSetup setup;
        setup.width = 320;
        setup.height = 120;
        ASSERT_TRUE(StartTestDevice(setup));
    }
};

TEST_F(DCBitmapDevice, TexturedDrawMirroredAndScaled) {
    CTexture texture(4, 2, 0);
    ASSERT_TRUE(texture.Gpu());
    const uint32_t pixels[8] = {0xFFFF0000, 0xFF00FF00, kDCTransparent, 0xFF0000FF,
                                0xFFFFFFFF, 0xFF000000, 0xFF808080,     0xFFFF0000};
    texture.Update(0, 0, 4, 2, pixels, false, 0);
    CDCBitmap dc(10, 6);
    dc.Fill(nullptr, 0x00010101);
    // Each texel becomes a 2 x 2 block, so the draw covers x 1 to 8 and y 1 to 4. Mirrored, texels
    // 3, 2, 1 and 0 start at x 1, 3, 5 and 7.
    dc.DrawTexture(1, 1, &texture, 0, 0, 4, 2, true, 2, 2);
    // Mirrored: column 0 of the block shows texel 3 (blue), as a 2 x 2 block.
    const uint32_t blue = 0xFF0000F8;
    EXPECT_EQ(At(dc, 1, 1), blue);
    EXPECT_EQ(At(dc, 2, 2), blue);
    EXPECT_EQ(At(dc, 3, 1), 0x00010101u); // texel 2 is transparent
    EXPECT_EQ(At(dc, 5, 1), 0xFF00F800u);
    EXPECT_EQ(At(dc, 8, 2), 0xFFF80000u);
    EXPECT_EQ(At(dc, 1, 3), 0xFFF80000u); // second row, texel 3
    EXPECT_EQ(At(dc, 7, 4), 0xFFF8F8F8u);
    EXPECT_EQ(At(dc, 8, 4), 0xFFF8F8F8u);
    EXPECT_EQ(At(dc, 9, 5), 0x00010101u);
}

TEST_F(DCBitmapDevice, FourBitTexelsDrawWithoutAlphaAndOtherFormatsNotAtAll) {
    CTexture texture(2, 1, 1);
    ASSERT_TRUE(texture.Gpu());
    // The first pixel's channels all have a zero low nibble, so four bits hold them exactly and
    // 0xA05030 returns unchanged. Only its alpha is dropped in the result.
    const uint32_t pixels[2] = {0xF0A05030, 0x00FFFFFF}; // the second has no alpha
    texture.Update(0, 0, 2, 1, pixels, false, 0);
    CDCBitmap dc(4, 2);
    dc.Fill(nullptr, 0x00010101);
    dc.DrawTexture(0, 0, &texture, 0, 0, 2, 1, false, 1, 1);
    EXPECT_EQ(At(dc, 0, 0), 0x00A05030u);
    EXPECT_EQ(At(dc, 1, 0), 0x00010101u);
    // The first pixel is the one that was drawn from the previous texture, so the unchanged fill
    // at (0, 1) comes from the texture's format and not from the pixel's alpha.
    CTexture other(2, 1, 4);
    ASSERT_TRUE(other.Gpu());
    other.Update(0, 0, 2, 1, pixels, false, 0);
    dc.DrawTexture(0, 1, &other, 0, 0, 2, 1, false, 1, 1);
    EXPECT_EQ(At(dc, 0, 1), 0x00010101u);
}

TEST_F(DCBitmapDevice, TilesOfTwoHundredFiftySixDrawSideBySide) {
    CDCBitmap dc(300, 100);
    dc.Fill(nullptr, 0xFF0000FF); // red
    RECT right{256, 0, 300, 100};
    dc.Fill(&right, 0xFFFF0000); // blue
    ASSERT_TRUE(g_renderer);
    EXPECT_EQ(g_device.Clear(0xFF000000), S_OK);
    // Drawn at x 10, the seam between the tiles lies at 10 + 256 = 266, so the red and blue
    // samples at 265 and 267 sit on either side of it. The last pixel is (309, 104).
    dc.Draw(10, 5, 300, 100, 0xFFFFFFFF);
    ASSERT_EQ(dc.Tiles().size(), 2u);
    // A width of 300 splits into 256 and 44. The used size is the part of a tile the surface
    // covers, whatever the size of the texture behind it.
    EXPECT_EQ(dc.Tiles()[0]->m_usedWidth, 256u);
    EXPECT_EQ(dc.Tiles()[0]->m_usedHeight, 100u);
    EXPECT_EQ(dc.Tiles()[1]->m_usedWidth, 44u);
    // Draw itself brings the tiles up to date and clears the change mark; it does not wait for
    // DrawScene.
    EXPECT_EQ(dc.m_changed, 0);
    ASSERT_TRUE(g_renderer->DrawScene());
    EXPECT_EQ(ReadTestPixel(5, 50), 0x000000u);
    EXPECT_EQ(ReadTestPixel(12, 50), 0xFF0000u);
    EXPECT_EQ(ReadTestPixel(265, 50), 0xFF0000u);
    EXPECT_EQ(ReadTestPixel(267, 50), 0x0000FFu);
    EXPECT_EQ(ReadTestPixel(309, 104), 0x0000FFu);
    EXPECT_EQ(ReadTestPixel(311, 50), 0x000000u);
    // Smaller sizes keep the bitmap and its tiles.
    const CTexture* first = dc.Tiles()[0].get();
    dc.Resize(100, 50);
    EXPECT_EQ(dc.Width(), 300);
    EXPECT_EQ(dc.Tiles()[0].get(), first);
    // Growing one side replaces the storage at exactly the requested size, so the height falls
    // from 100 to 50. The tiles are dropped since they no longer match.
    dc.Resize(400, 50);
    EXPECT_EQ(dc.Width(), 400);
    EXPECT_EQ(dc.Height(), 50);
    EXPECT_TRUE(dc.Tiles().empty());
}

TEST_F(DCBitmapDevice, OnlyTilesWhosePixelsChangedAreSentAgain) {
    ASSERT_TRUE(g_renderer);
    CDCBitmap dc(300, 100);
    // One full frame. The ASSERT inside leaves only this lambda, so the test body carries on after
    // a failure here.
    auto show = [&] {
        EXPECT_EQ(g_device.Clear(0xFF000000), S_OK);
        dc.Draw(0, 0, 300, 100, 0xFFFFFFFF);
        ASSERT_TRUE(g_renderer->DrawScene());
    };
    dc.Fill(nullptr, 0xFF0000FF);
    show();
    ASSERT_EQ(dc.Tiles().size(), 2u);
    EXPECT_EQ(ReadTestPixel(0, 0), 0xFF0000u);
    // A mark put into the left tile behind the surface's back shows whether it is sent again.
    const uint32_t blue = 0xFF0000FFu;
    dc.Tiles()[0]->Update(0, 0, 1, 1, &blue, false, 1);
    // The whole surface drawn again, the same but for one pixel of the right tile.
    dc.Fill(nullptr, 0xFF0000FF);
    // x 280 is in the second tile, at its column 24, so the left tile ends up with the same pixels
    // as before.
    RECT dot{280, 40, 281, 41};
    dc.Fill(&dot, 0xFF00FF00);
    show();
    EXPECT_EQ(ReadTestPixel(0, 0), 0x0000FFu); // not sent again
    EXPECT_EQ(ReadTestPixel(280, 40), 0x00FF00u);
    EXPECT_EQ(ReadTestPixel(281, 40), 0xFF0000u);
    // A change in the left tile's first row sends that row, and only the rows that changed.
    dc.Tiles()[0]->Update(0, 50, 1, 1, &blue, false, 1);
    RECT corner{1, 0, 2, 1};
    dc.Fill(&corner, 0xFF00FF00);
    dc.Fill(&dot, 0xFF0000FF);
    show();
    // Row 0 was sent because of the change at x 1, and that overwrote the first mark as well.
    EXPECT_EQ(ReadTestPixel(0, 0), 0xFF0000u);
    EXPECT_EQ(ReadTestPixel(1, 0), 0x00FF00u);
    EXPECT_EQ(ReadTestPixel(0, 50), 0x0000FFu); // a row that did not change is not sent
    EXPECT_EQ(ReadTestPixel(280, 40), 0xFF0000u);
}

TEST_F(DCBitmapDevice, NewWindowSurfaceShowsNothing) {
    std::unique_ptr<CDCBitmap> dc = CreateDCBitmap(64, 32);
    ASSERT_TRUE(dc);
    // A new window surface starts filled with the key colour, so drawing it leaves the cleared
    // background visible.
    EXPECT_EQ(At(*dc, 10, 10), kDCTransparent);
    EXPECT_EQ(g_device.Clear(0xFF204060), S_OK);
    dc->Draw(0, 0, 64, 32, 0xFFFFFFFF);
    ASSERT_TRUE(g_renderer->DrawScene());
    EXPECT_EQ(ReadTestPixel(0, 0), 0x204060u);
    EXPECT_EQ(ReadTestPixel(30, 20), 0x204060u);
}

TEST_F(DCBitmapDevice, SurfaceMadeAnewInPlaceMatchesANewSurface) {
    // A drawn-on surface made anew at sizes the same, smaller, larger and again the same, then
    // drawn on and shown beside a new surface drawn on alike: the same pixels, read back.
    ASSERT_TRUE(g_renderer);
    std::unique_ptr<CDCBitmap> renewed = CreateDCBitmap(120, 40);
    ASSERT_TRUE(renewed);
    const struct {
        int w, h;
    } sizes[] = {{120, 40}, {100, 30}, {150, 50}, {150, 50}, {140, 60}, {0, 0}, {60, 20}};
    for (const auto& size : sizes) {
        RECT old{2, 2, 30, 10};
        // Dirties the surface before it is renewed, so any pixel left over would differ from the
        // freshly made one. After the zero size there are no pixels and this does nothing.
        renewed->Fill(&old, 0xFF123456);
        const uint32_t* before = renewed->Pixels();
        // Must be worked out before Renew changes the width and height. It is true for the first
        // size and for the second 150 x 50.
        const bool sameSize = renewed->Width() == size.w && renewed->Height() == size.h;
        ASSERT_TRUE(renewed->Renew(size.w, size.h));
        std::unique_ptr<CDCBitmap> made = CreateDCBitmap(size.w, size.h);
        ASSERT_TRUE(made);
        ASSERT_EQ(renewed->Width(), made->Width());
        ASSERT_EQ(renewed->Height(), made->Height());
        if (size.w == 0) {
            EXPECT_EQ(renewed->Pixels(), nullptr);
            continue;
        }
        if (sameSize) {
            EXPECT_EQ(renewed->Pixels(), before) << "storage of the same size is kept";
        }
        ASSERT_TRUE(std::equal(made->Pixels(), made->Pixels() + size.w * size.h,
                               renewed->Pixels()))
            << size.w;
        // The mark scales with the width: for 120 it spans x 40 to 59 and y 4 to 11. Both surfaces
        // receive it after Renew, so the later drawing path is compared too.
        RECT mark{size.w / 3, 4, size.w / 2, 12};
        for (CDCBitmap* dc : {renewed.get(), made.get()})
            dc->Fill(&mark, 0xFF00FF00);
        std::vector<uint32_t> shown[2];
        // Both surfaces are shown at the same place on a freshly cleared screen, so the two lists
        // of samples, every third pixel each way, can be compared directly.
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(g_device.Clear(0xFF204060), S_OK);
            (i == 0 ? renewed : made)->Draw(0, 0, size.w, size.h, 0xFFFFFFFF);
            ASSERT_TRUE(g_renderer->DrawScene());
            for (int y = 0; y < size.h; y += 3)
                for (int x = 0; x < size.w; x += 3)
                    shown[i].push_back(ReadTestPixel(x, y));
        }
        EXPECT_EQ(shown[0], shown[1]) << size.w;
    }
}

TEST(DCBitmap, SurfaceWithItsContextOutIsNotMadeAnewInPlace) {
    CDCBitmap dc(8, 8);
    DCHandle* hdc = nullptr;
    ASSERT_TRUE(dc.GetDC(hdc));
    // Renew refuses while the context from GetDC is held and leaves the size alone; after
    // ReleaseDC the same call succeeds.
    EXPECT_FALSE(dc.Renew(4, 4));
    EXPECT_EQ(dc.Width(), 8);
    dc.ReleaseDC(hdc);
    EXPECT_TRUE(dc.Renew(4, 4));
    EXPECT_EQ(dc.Width(), 4);
    EXPECT_EQ(At(dc, 3, 3), kDCTransparent);
}

TEST_F(DCBitmapDevice, SpriteResourceFramesDrawThroughTheirAction) {
    SpriteFixture fixture;
    SpriteFrameFixture frame;
    frame.width = 3;
    frame.height = 1;
    // Index 0 is the clear colour, so the middle pixel must stay as filled. With the centre at (2,
    // 1), the three columns start at 2 - 3/2 = 1.
    frame.indexes = {1, 0, 1};
    fixture.paletteFrames.push_back(frame);
    fixture.palette[4] = 255; // entry 1: red
    const std::vector<uint8_t> bytes = WriteSprite(fixture);
    InstallSpriteResourceSeams();
    CSprRes sprite;
    ASSERT_TRUE(sprite.LoadFromBuffer("t.spr", bytes.data(), bytes.size()));
    ActMotion motion;
    motion.layers.resize(2);
    motion.layers[0].spriteIndex = -1;
    motion.layers[1].spriteIndex = 0;
    uint32_t palette[256] = {};
    palette[1] = 0x7C00;
    CDCBitmap dc(5, 3);
    dc.Fill(nullptr, 0);
    dc.DrawSprite(2, 1, &sprite, &motion, palette);
    EXPECT_EQ(At(dc, 1, 1), 0xFFF80000u);
    EXPECT_EQ(At(dc, 2, 1), 0u);
    EXPECT_EQ(At(dc, 3, 1), 0xFFF80000u);
    // A frame index the sprite does not have draws nothing.
    motion.layers[1].spriteIndex = 5;
    CDCBitmap none(5, 3);
    none.Fill(nullptr, 0);
    none.DrawSprite(2, 1, &sprite, &motion, palette);
    EXPECT_EQ(At(none, 1, 1), 0u);
}

TEST_F(DCBitmapDevice, TextOfAWindowSurfaceReachesTheScreen) {
    std::unique_ptr<CDCBitmap> dc = CreateDCBitmap(80, 20);
    ASSERT_TRUE(dc);
    // Declared outside the block because the measured size is needed after the text context has
    // ended.
    SIZE size;
    {
        CTextDC text(dc.get());
        text.SetFont(1, 16, false);
        text.SetTextColor(RGB(255, 255, 0));
        // Text at (1, 2) on a surface drawn at (20, 30) begins at (21, 32) on screen, which is the
        // corner of the box checked below.
        text.DrawText(1, 2, "HH", 2);
        text.GetTextExtent("HH", 2, size);
    }
    EXPECT_EQ(g_device.Clear(0xFF000040), S_OK);
    dc->Draw(20, 30, 80, 20, 0xFFFFFFFF);
    ASSERT_TRUE(g_renderer->DrawScene());
    ASSERT_TRUE(g_renderer->LockBackBuffer());
    int ink = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 320; ++x) {
            const uint32_t p = LockedBackBufferPixel(x, y);
            // The text colour or the untouched background, nothing in between.
            ASSERT_TRUE(p == 0x000040 || p == 0xFFFF00) << x << "," << y << " " << std::hex << p;
            if (p == 0xFFFF00) {
                ++ink;
                EXPECT_TRUE(x >= 21 && x < 21 + size.cx && y >= 32 && y < 32 + size.cy);
            }
        }
    g_renderer->UnlockBackBuffer(false);
    // Guards the loop's checks, which would all pass on a screen with no text.
    EXPECT_GT(ink, 20);
}

TEST(DCBitmap, NoPixelsMeansNoDrawing) {
    // One zero side is enough to leave the surface without pixels, even though the height is 5.
    CDCBitmap dc(0, 5);
    EXPECT_EQ(dc.Pixels(), nullptr);
    dc.Fill(nullptr, 0);
    const uint32_t one = 1;
    dc.CopyPixels(0, 0, 1, 1, &one, false);
    dc.Draw(0, 0, 0, 5, 0xFFFFFFFF);
    EXPECT_TRUE(dc.Tiles().empty());
    DCHandle* hdc = nullptr;
    // A context is still given out, but its canvas has null pixels, so code drawing through it
    // must allow for that.
    EXPECT_TRUE(dc.GetDC(hdc));
    EXPECT_EQ(hdc->canvas.pixels, nullptr);
}

} // namespace
