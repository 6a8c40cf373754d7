/*
 * Runs CSpriteAtlasCache against a test device, with a clock and a texture maker that the tests
 * steer through globals. A picture and its palette go into a cell of an atlas, the atlas into a
 * bucket chosen by size class, and the caller gets the atlas texture and the cell's rectangle in
 * texture coordinates. Cells age by the clock: past a quarter of the 15000 ms purge time another
 * picture may take them, and past the whole of it a purge drops idle atlases. Tests that tie real
 * sprites to the cache install the resource seams first.
 */
#include <gtest/gtest.h>

#include "app/client_info.h"
#include "files/sprite.h"
#include "files/sprite_seams.h"
#include "render/device/device.h"
#include "render/device/renderer.h"
#include "render/device/sprite_atlas.h"
#include "render/device/sprite_resource_seams.h"
#include "render/device/texture.h"
#include "support/sprite_writers.h"
#include "support/test_device.h"

namespace {

// Milliseconds handed out by TestClock. The tests move it forward by hand, so cell ages are exact
// whatever the speed of the machine.
uint32_t g_now = 1000;
// SetUp does not reset this count, so a test that checks it has to zero it first.
int g_clockReads = 0;
uint32_t TestClock() {
    ++g_clockReads;
    return g_now;
}

bool g_makerFails = false;
CTexture* TestMaker(int w, int h) {
    if (g_makerFails)
        return nullptr;
    auto* t = new CTexture(uint32_t(w), uint32_t(h), 0);
    // A CTexture can exist without its GPU side. Turning that into null gives the cache a single
    // sign of failure to check.
    if (!t->Gpu()) {
        delete t;
        return nullptr;
    }
    return t;
}

// Starts the device and puts the globals back for each test. The two palettes hold equal colours
// under different serials, so a lookup that went by colour alone would mix them up.
class SpriteAtlasCache : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(StartTestDevice());
        g_now = 1000;
        g_makerFails = false;
        // Service type 10 changes the rectangles the cache returns, so tests that compare exact
        // edges need another value here.
        g_serviceType = 0;
        uint8_t entries[1024] = {};
        for (int i = 0; i < 256; ++i) {
            // The first byte follows the index and the third is fixed, so the entries differ from
            // one another and none is all zero bytes, which is what a cleared texel reads as.
            entries[i * 4] = uint8_t(i);
            entries[i * 4 + 2] = 0x80;
        }
        C3dDevice::ConvertPalette(m_palette.colors, entries, 256);
        m_palette.serial = NextSpriteSerial();
        m_other = m_palette;
        m_other.serial = NextSpriteSerial();
    }
    void TearDown() override { g_serviceType = 0; }

    // A frame of w x h whose pixels are all index.
    static std::unique_ptr<SprFrame> Frame(int w, int h, uint8_t index = 5) {
        auto f = std::make_unique<SprFrame>();
        f->width = int16_t(w);
        f->height = int16_t(h);
        std::vector<uint8_t> plain(size_t(w) * size_t(h), index);
        // Frames keep their pixels as encoded runs, so the plain indexes are encoded here and the
        // cache has to decode them when it paints a cell.
        f->pixels = EncodeSprRuns(plain.data(), w, h);
        f->serial = NextSpriteSerial();
        return f;
    }
    SprPalette m_palette;
    SprPalette m_other;
};

TEST_F(SpriteAtlasCache, BucketsAndCellsBySizeClass) {
    struct Case {
        int w, h, bucket, atlasW, atlasH, cellW, cellH;
    };
    // The buckets fit five times the width class plus the height class, with classes 0 to 4 for
    // sides up to 32, 64, 128, 256 and beyond: 40 x 100 is 1 * 5 + 2 = 7. Past 256 a cell side
    // grows in steps of 256, so 300 takes 512 and 600 takes 768, and the atlas widens with it.
    const Case cases[] = {
        {32, 32, 0, 256, 256, 32, 32},      {20, 50, 1, 256, 256, 32, 64},
        {40, 100, 7, 256, 256, 64, 128},    {300, 20, 20, 512, 256, 512, 32},
        {256, 256, 18, 256, 256, 256, 256}, {600, 10, 20, 768, 256, 768, 32},
    };
    CSpriteAtlasCache cache(1, &TestMaker, &TestClock);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w * 1000 + c.h);
        EXPECT_EQ(CSpriteAtlasCache::BucketOf(c.w, c.h), c.bucket);
        auto frame = Frame(c.w, c.h);
        AtlasRect rect;
        ASSERT_NE(cache.AddSpriteTexture(frame.get(), &m_palette, rect), nullptr);
        // The newest atlas is last in its bucket. That matters for bucket 20, where 300 x 20 and
        // 600 x 10 land in atlases of different widths.
        const SpriteAtlas& atlas = *cache.m_atlasBuckets[c.bucket].back();
        EXPECT_EQ(atlas.width, c.atlasW);
        EXPECT_EQ(atlas.height, c.atlasH);
        EXPECT_EQ(atlas.cellWidth, c.cellW);
        EXPECT_EQ(atlas.cellHeight, c.cellH);
        EXPECT_EQ(atlas.columns * atlas.rows, int(atlas.cells.size()));
        // Each case starts an atlas and takes its first cell at the origin, so the right edge is
        // just the picture's share of the width, not the cell's: 300 / 512, not 1.
        EXPECT_FLOAT_EQ(rect.right, float(c.w) / float(c.atlasW));
        EXPECT_FLOAT_EQ(rect.bottom, float(c.h) / float(c.atlasH));
    }
    // Cells of 64 x 128 divide a 256 x 256 atlas into 4 columns and 2 rows. Cells 32 high give
    // bucket 20 its 8 rows.
    const SpriteAtlas& tall = *cache.m_atlasBuckets[7].back();
    EXPECT_EQ(tall.columns, 4);
    EXPECT_EQ(tall.rows, 2);
    EXPECT_EQ(cache.m_atlasBuckets[20].front()->rows, 8);
}

TEST_F(SpriteAtlasCache, FindsWhatWasAddedAndUploadsThePalettedPixels) {
    CSpriteAtlasCache cache(1, &TestMaker, &TestClock);
    auto a = Frame(40, 100, 7);
    auto b = Frame(40, 100, 9);
    AtlasRect first, second, found;
    // A lookup that misses returns null and adds nothing; the caller has to add the picture
    // itself.
    EXPECT_EQ(cache.FindSpriteTexture(a.get(), &m_palette, found), nullptr);
    CTexture* ta = cache.AddSpriteTexture(a.get(), &m_palette, first);
    CTexture* tb = cache.AddSpriteTexture(b.get(), &m_palette, second);
    ASSERT_NE(ta, nullptr);
    // Both pictures need a 64 x 128 cell, so they share an atlas, and b's cell starts 64 texels
    // in.
    EXPECT_EQ(ta, tb);
    EXPECT_FLOAT_EQ(second.left, 64.0f / 256.0f);
    EXPECT_FLOAT_EQ(second.right, (64.0f + 40.0f) / 256.0f);
    EXPECT_EQ(cache.FindSpriteTexture(b.get(), &m_palette, found), ta);
    EXPECT_FLOAT_EQ(found.left, second.left);
    // The same image with another palette is another cell.
    AtlasRect third;
    cache.AddSpriteTexture(a.get(), &m_other, third);
    EXPECT_NE(third.left, first.left);
    const gpu::Surface& texels = ta->Gpu()->Read();
    EXPECT_EQ(texels.GetPixel(0, 0), m_palette.colors[7] & 0xFFFF);
    // The last pixel of b: 39 columns into the second cell and on row 99. Texels are 16 bits wide,
    // so only the low half of the palette colour is compared.
    EXPECT_EQ(texels.GetPixel(64 + 39, 99), m_palette.colors[9] & 0xFFFF);
    EXPECT_EQ(texels.GetPixel(64 + 40, 0), 0u); // the rest of the cell is cleared
}

TEST_F(SpriteAtlasCache, CellsAreReusedOnlyAfterAQuarterOfThePurgeTime) {
    CSpriteAtlasCache cache(4, &TestMaker, &TestClock);
    // Each fills an atlas cell of its own size class whole: one cell to an atlas.
    auto a = Frame(256, 256), b = Frame(256, 256), c = Frame(256, 256);
    AtlasRect r;
    CTexture* ta = cache.AddSpriteTexture(a.get(), &m_palette, r);
    // A quarter of 15000 ms is 3750 ms, so an age of 3000 keeps the cell and b gets an atlas of
    // its own.
    g_now += 3000;
    CTexture* tb = cache.AddSpriteTexture(b.get(), &m_palette, r);
    EXPECT_NE(ta, tb); // a's only cell is 3000 ms old: not free
    // Now a is 4000 ms old and b 1000, which leaves a's cell as the one that can be taken.
    g_now += 1000;
    CTexture* tc = cache.AddSpriteTexture(c.get(), &m_palette, r);
    EXPECT_EQ(tc, ta); // 4000 ms: taken
    // Taking over a cell forgets its former picture, so a has to be added again before it can be
    // drawn.
    EXPECT_EQ(cache.FindSpriteTexture(a.get(), &m_palette, r), nullptr);
    EXPECT_EQ(cache.m_atlasBuckets[18].size(), 2u);
}

TEST_F(SpriteAtlasCache, AFrameReadsTheClockOnceAndKeepsTheCellsItUses) {
    CSpriteAtlasCache cache(4, &TestMaker, &TestClock);
    // Each fills an atlas cell of its own size class whole: one cell to an atlas.
    auto a = Frame(256, 256), b = Frame(256, 256), c = Frame(256, 256);
    AtlasRect r;
    g_clockReads = 0;
    // BeginFrame takes the time once, and adds and lookups up to EndFrame are stamped with it.
    // Here that is 1000.
    cache.BeginFrame();
    CTexture* ta = cache.AddSpriteTexture(a.get(), &m_palette, r);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(cache.FindSpriteTexture(a.get(), &m_palette, r), ta);
    EXPECT_EQ(g_clockReads, 1);
    // A frame that stalls past a quarter of the purge time does not give a's cell away.
    g_now += 5000;
    // The clock says 6000 but the frame's time is still 1000, so a's age counts as zero and its
    // cell is not up for reuse.
    CTexture* tb = cache.AddSpriteTexture(b.get(), &m_palette, r);
    EXPECT_NE(tb, ta);
    EXPECT_EQ(g_clockReads, 1);
    cache.EndFrame();
    // The next frame finds both cells idle since the first frame's start.
    cache.BeginFrame();
    // This frame started at 6000 and both cells are stamped 1000. An age of 5000 passes 3750, and
    // the first atlas is taken.
    CTexture* tc = cache.AddSpriteTexture(c.get(), &m_palette, r);
    EXPECT_EQ(tc, ta);
    EXPECT_EQ(cache.FindSpriteTexture(a.get(), &m_palette, r), nullptr);
    cache.EndFrame();
    EXPECT_EQ(g_clockReads, 2);
    // A purge reads the clock: b's atlas, idle since the first frame, goes; c's stays.
    g_now += 11000;
    // The clock stands at 17000, so the limit returned is 2000: b's stamp of 1000 is older, c's
    // 6000 is not.
    EXPECT_EQ(cache.PurgeSpriteCache(), g_now - 15000);
    ASSERT_EQ(cache.m_atlasBuckets[18].size(), 1u);
    // The atlas left over has a's old texture, because c was painted into that one.
    EXPECT_EQ(cache.m_atlasBuckets[18].front()->texture, ta);
    EXPECT_EQ(g_clockReads, 3);
}

TEST_F(SpriteAtlasCache, PurgeAndClearReturnTheSpareTextures) {
    CSpriteAtlasCache cache(2, &TestMaker, &TestClock);
    // The first constructor argument is the number of spare atlas textures made up front.
    ASSERT_EQ(cache.m_spareAtlases.size(), 2u);
    auto a = Frame(256, 256), b = Frame(256, 256), c = Frame(256, 256), big = Frame(300, 300);
    AtlasRect r;
    cache.AddSpriteTexture(a.get(), &m_palette, r);
    cache.AddSpriteTexture(b.get(), &m_palette, r);
    cache.AddSpriteTexture(c.get(), &m_palette, r); // no spare left: a texture of its own
    // A 300 x 300 picture falls into bucket 24 and needs more than a 256 x 256 atlas.
    cache.AddSpriteTexture(big.get(), &m_palette, r);
    EXPECT_TRUE(cache.m_spareAtlases.empty());
    g_now += 10000;
    // A lookup that hits renews the cell's time, which is what carries b through the purge below.
    cache.FindSpriteTexture(b.get(), &m_palette, r);
    g_now += 5001;
    EXPECT_EQ(cache.PurgeSpriteCache(), g_now - 15000);
    // a, c and big were idle for 15001 ms; b for 5001.
    EXPECT_EQ(cache.m_atlasBuckets[18].size(), 1u);
    EXPECT_TRUE(cache.m_atlasBuckets[24].empty());
    // Three atlases were dropped but the list grew by one, and clearing b's atlas brings it to
    // two: it does not grow past the count it began with.
    EXPECT_EQ(cache.m_spareAtlases.size(), 1u);
    cache.ClearSpriteCache();
    EXPECT_EQ(cache.m_spareAtlases.size(), 2u);
    for (const auto& bucket : cache.m_atlasBuckets)
        EXPECT_TRUE(bucket.empty());
}

TEST_F(SpriteAtlasCache, ACellTakenFromAnUsedSpareTextureHoldsNothingOfItsPastPicture) {
    CSpriteAtlasCache cache(1, &TestMaker, &TestClock);
    auto full = Frame(256, 256, 9);
    AtlasRect r;
    CTexture* spare = cache.AddSpriteTexture(full.get(), &m_palette, r);
    ASSERT_NE(spare, nullptr);
    cache.ClearSpriteCache(); // the painted texture goes back to the spares
    ASSERT_EQ(cache.m_spareAtlases.size(), 1u);
    auto small = Frame(10, 20, 7);
    ASSERT_EQ(cache.AddSpriteTexture(small.get(), &m_palette, r), spare);
    // Without a palette there is nothing to paint with, yet the picture still claims the second
    // cell, at x 32 to 63. That cell has to be cleared too, or the old index 9 would show in it.
    auto unpainted = Frame(10, 20, 7);
    ASSERT_EQ(cache.AddSpriteTexture(unpainted.get(), nullptr, r), spare);
    const gpu::Surface& texels = spare->Gpu()->Read();
    const uint32_t seven = m_palette.colors[7] & 0xFFFF;
    struct Texel {
        uint32_t x, y, want;
    };
    // The corners of the 10 x 20 picture, the texels just past its right and lower edges, the far
    // corner of its 32 x 32 cell, and then the same kind of points in the second cell, where 41,19
    // is 32 + 9 across.
    const Texel cases[] = {
        {0, 0, seven}, {9, 19, seven}, {10, 0, 0},  {0, 20, 0},
        {31, 31, 0},   {32, 0, 0},     {41, 19, 0}, {63, 31, 0}, // the cell without a palette
    };
    for (const Texel& t : cases)
        EXPECT_EQ(texels.GetPixel(t.x, t.y), t.want) << t.x << "," << t.y;
}

TEST_F(SpriteAtlasCache, ServiceTypeTenPullsLargeEdgesIn) {
    g_serviceType = 10;
    CSpriteAtlasCache cache(1, &TestMaker, &TestClock);
    auto f = Frame(100, 30);
    AtlasRect r;
    ASSERT_NE(cache.AddSpriteTexture(f.get(), &m_palette, r), nullptr);
    // The right edge moves in from 0.390625 to 0.385625, while the bottom edge of the 30 pixel
    // height stays as it is.
    EXPECT_FLOAT_EQ(r.right, 100.0f / 256.0f - 0.005f);
    EXPECT_FLOAT_EQ(r.bottom, 30.0f / 256.0f);
}

TEST_F(SpriteAtlasCache, NoTextureGivesNullAndTheBucketStaysUsable) {
    // With no spares the first add has to call the maker, which lets the test make it fail.
    CSpriteAtlasCache cache(0, &TestMaker, &TestClock);
    auto f = Frame(10, 10);
    AtlasRect r;
    g_makerFails = true;
    EXPECT_EQ(cache.AddSpriteTexture(f.get(), &m_palette, r), nullptr);
    // A failed add must not leave an atlas without a texture behind, or the retry below would find
    // a free cell in it.
    EXPECT_TRUE(cache.m_atlasBuckets[0].empty());
    g_makerFails = false;
    EXPECT_NE(cache.AddSpriteTexture(f.get(), &m_palette, r), nullptr);
}

TEST_F(SpriteAtlasCache, PicturesBiggerThanAFreeCellGetAnAtlasOfTheirOwn) {
    CSpriteAtlasCache cache(0, &TestMaker, &TestClock);
    auto narrow = Frame(300, 20), wide = Frame(700, 20);
    AtlasRect r;
    CTexture* first = cache.AddSpriteTexture(narrow.get(), &m_palette, r);
    // The 512 wide atlas has seven free cells in this same bucket, but 700 does not fit them, so a
    // free cell has to be checked for size as well.
    CTexture* second = cache.AddSpriteTexture(wide.get(), &m_palette, r);
    EXPECT_NE(first, second);
    EXPECT_EQ(cache.m_atlasBuckets[20].back()->width, 768);
    EXPECT_FLOAT_EQ(r.right, 700.0f / 768.0f);
}

TEST(SpriteAtlasSmallDevice, AnAtlasLargerThanTheTexturesIsNotMade) {
    TestDeviceSetup setup;
    setup.maxTextureSize = 256;
    ASSERT_TRUE(StartTestDevice(setup));
    CSpriteAtlasCache cache(1, &TestMaker, &TestClock);
    auto wide = std::make_unique<SprFrame>();
    wide->width = 300;
    wide->height = 20;
    wide->serial = NextSpriteSerial();
    AtlasRect r;
    // A width of 300 needs a 512 wide atlas, over the device's limit of 256. The frame has no
    // pixels, which is fine because a null palette means nothing is painted.
    EXPECT_EQ(cache.AddSpriteTexture(wide.get(), nullptr, r), nullptr);
    EXPECT_TRUE(cache.m_atlasBuckets[20].empty());
    auto small = std::make_unique<SprFrame>();
    small->width = small->height = 20;
    small->serial = NextSpriteSerial();
    EXPECT_NE(cache.AddSpriteTexture(small.get(), nullptr, r), nullptr);
    StopTestDevice();
}

TEST_F(SpriteAtlasCache, AReusedAddressIsNotTheOldPicture) {
    CSpriteAtlasCache cache(1, &TestMaker, &TestClock);
    auto f = Frame(20, 20, 3);
    AtlasRect r;
    ASSERT_NE(cache.AddSpriteTexture(f.get(), &m_palette, r), nullptr);
    // Another picture made at the same address has a serial of its own.
    f->serial = NextSpriteSerial();
    // The pointers are the same as in the add, so the miss comes from the serial alone.
    EXPECT_EQ(cache.FindSpriteTexture(f.get(), &m_palette, r), nullptr);
    SprPalette redone = m_palette;
    redone.serial = NextSpriteSerial();
    EXPECT_EQ(cache.FindSpriteTexture(f.get(), &redone, r), nullptr);
}

TEST_F(SpriteAtlasCache, UnloadingASpriteFreesItsCells) {
    // The seams carry the news of a freed sprite to the caches, so they have to be in place before
    // the sprite goes.
    InstallSpriteResourceSeams();
    CSpriteAtlasCache cache(1, &TestMaker, &TestClock);
    SpriteFixture fixture;
    SpriteFrameFixture frame;
    frame.width = frame.height = 8;
    frame.indexes.assign(64, 4);
    fixture.paletteFrames = {frame};
    const std::vector<uint8_t> bytes = WriteSprite(fixture);
    auto spr = std::make_unique<CSprRes>();
    ASSERT_TRUE(spr->LoadFromBuffer("sprite\\a.spr", bytes.data(), bytes.size()));
    AtlasRect r;
    ASSERT_NE(cache.AddSpriteTexture(spr->GetFrame(0, 0), &spr->m_palette, r), nullptr);
    // Points into the atlas's own cell list. Nothing is added after this, so the reference holds
    // through the reset below.
    const AtlasCell& cell = cache.m_atlasBuckets[0].front()->cells[0];
    EXPECT_TRUE(cell.used);
    spr.reset();
    EXPECT_FALSE(cell.used);
    EXPECT_EQ(cell.image, nullptr);
    // The seams are global; default ones keep later tests from running with these.
    SetSpriteResourceSeams(SpriteResourceSeams{});
}

// exit() from deep inside a library (Xlib's handler when the window is taken away) runs the
// static destructors while sprites are still held: a sprite freed after the list of caches
// must not walk that list.
TEST(SpriteAtlasAtExit, ASpriteFreedByAStaticDestructorAfterTheCachesListIsSafe) {
    // The threadsafe style runs the test program again for the child process, so its statics start
    // out unmade.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Exit code 3 shows that the static destructors ran through, since a crash in them would end
    // the child by a signal; code 1 means the sprite did not load. The cache is never deleted, so
    // it never takes itself off the list.
    EXPECT_EXIT(
        {
            // Made before the cache, so destroyed after the list the cache joins.
            static std::unique_ptr<CSprRes> held;
            InstallSpriteResourceSeams();
            SpriteFixture fixture;
            SpriteFrameFixture frame;
            frame.width = frame.height = 8;
            frame.indexes.assign(64, 4);
            fixture.paletteFrames = {frame};
            const std::vector<uint8_t> bytes = WriteSprite(fixture);
            held = std::make_unique<CSprRes>();
            if (!held->LoadFromBuffer("sprite\\a.spr", bytes.data(), bytes.size()))
                std::exit(1);
            static CSpriteAtlasCache* cache = new CSpriteAtlasCache(
                0, [](int, int) -> CTexture* { return nullptr; }, nullptr);
            (void)cache;
            std::exit(3);
        },
        ::testing::ExitedWithCode(3), "");
}

TEST_F(SpriteAtlasCache, ASpriteFrameDrawnFromItsCell) {
    InstallSpriteResourceSeams();
    SpriteFixture fixture;
    SpriteFrameFixture frame;
    frame.width = frame.height = 8;
    frame.indexes.assign(64, 1);
    for (int i = 0; i < 8; ++i)
        frame.indexes[size_t(i) * 8] = 0; // a transparent first column
    fixture.paletteFrames = {frame};
    fixture.palette[4] = 0; // index 1: green
    fixture.palette[5] = 255;
    fixture.palette[6] = 0;
    const std::vector<uint8_t> bytes = WriteSprite(fixture);
    CSprRes spr;
    ASSERT_TRUE(spr.LoadFromBuffer("sprite\\g.spr", bytes.data(), bytes.size()));
    CSpriteAtlasCache cache(1, &TestMaker, &TestClock);
    AtlasRect r;
    CTexture* atlas = cache.AddSpriteTexture(spr.GetFrame(0, 0), &spr.m_palette, r);
    ASSERT_NE(atlas, nullptr);
    EXPECT_FLOAT_EQ(r.right, 8.0f / 256.0f);
    g_renderer->ResetLists();
    g_renderer->SetFog(false);
    g_renderer->m_clearColor = 0xFFFF0000;
    g_renderer->BeginFrame();
    // The picture sits in the first cell, so its 8 x 8 texels are the top left corner of the
    // atlas.
    atlas->DrawSurface(10, 10, 8, 8, 0xFFFFFFFF);
    ASSERT_TRUE(g_renderer->DrawScene());
    // Compares the three colour channels with a tolerance of 8, because 16-bit texels round
    // colours: 0xF8 for 0xFF is 7 off and passes.
    auto near = [](uint32_t got, uint32_t want) {
        for (int shift : {0, 8, 16}) {
            const int a = int(got >> shift & 0xFF), b = int(want >> shift & 0xFF);
            if (a - b > 8 || b - a > 8)
                return false;
        }
        return true;
    };
    EXPECT_TRUE(near(ReadTestPixel(14, 14), 0x00FF00)) << std::hex << ReadTestPixel(14, 14);
    // Column 10 on screen is the sprite's transparent first column, so the red clear colour has to
    // show through.
    EXPECT_TRUE(near(ReadTestPixel(10, 14), 0xFF0000)) << std::hex << ReadTestPixel(10, 14);
    SetSpriteResourceSeams(SpriteResourceSeams{});
}

} // namespace
