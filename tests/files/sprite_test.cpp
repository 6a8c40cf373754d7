/*
 * Tests the run coding of sprite pixels, the sprite loader for versions 0x100 to 0x201, and the
 * palette loader. Most sprite files are built in memory from a fixture by WriteSprite; a few are
 * spelled out byte by byte where the layout itself matters. The SpriteLoad fixture installs
 * recording texture links, so a loaded colour frame is checked through what was uploaded for its
 * texture, while palette frames are checked through their kept coding. The halving switches are
 * globals, which is why they are cleared on both sides of a test.
 */
#include <gtest/gtest.h>

#include <string>

#include "file_fixture.h"
#include "files/palette.h"
#include "files/res_mgr.h"
#include "files/sprite.h"
#include "map_error_capture.h"
#include "sprite_seam_capture.h"
#include "support/sprite_writers.h"

namespace {

using Bytes = std::vector<uint8_t>;

struct RunCase {
    Bytes plain;
    Bytes coded;
};

TEST(SprRuns, CodesZeroRunsAndSplitsLongOnes) {
    // A zero is written as 0 followed by a one-byte run length, and other bytes stand for
    // themselves. The length stops at 255, so 300 zeros become 0, 255, 0, 45, while exactly 255
    // zeros need one pair and no empty second one.
    const RunCase cases[] = {
        {{5, 0, 0, 0, 7}, {5, 0, 3, 7}}, {Bytes(300, 0), {0, 255, 0, 45}},
        {{1, 2, 3}, {1, 2, 3}},          {{0}, {0, 1}},
        {Bytes(255, 0), {0, 255}},
    };
    for (const RunCase& c : cases) {
        // Each case is coded as a single row, so the width alone carries the pixel count.
        const int w = static_cast<int>(c.plain.size());
        EXPECT_EQ(EncodeSprRuns(c.plain.data(), w, 1), c.coded);
        Bytes back;
        ASSERT_TRUE(DecodeSprRuns(c.coded.data(), c.coded.size(), w, 1, back));
        EXPECT_EQ(back, c.plain);
    }
}

TEST(SprRuns, CountZeroIsOneAndRunsCrossRows) {
    Bytes out;
    const Bytes zeroCount = {0, 0};
    ASSERT_TRUE(DecodeSprRuns(zeroCount.data(), zeroCount.size(), 1, 1, out));
    EXPECT_EQ(out, Bytes{0});
    // A run of 4 zeros that starts on the first row of a 3 x 2 frame ends on the second.
    const Bytes crossing = {9, 0, 4, 8};
    ASSERT_TRUE(DecodeSprRuns(crossing.data(), crossing.size(), 3, 2, out));
    EXPECT_EQ(out, (Bytes{9, 0, 0, 0, 0, 8}));
}

TEST(SprRuns, ShortOrCutCodingsAreRefused) {
    // The frame needs 3 pixels. These give none, one, a zero with its count cut off, a single
    // zero, and two pixels followed by a zero without a count.
    const Bytes cases[] = {{}, {1}, {0}, {0, 1}, {1, 2, 0}};
    for (const Bytes& coded : cases) {
        Bytes out;
        EXPECT_FALSE(DecodeSprRuns(coded.data(), coded.size(), 3, 1, out)) << coded.size();
    }
}

TEST(SprRuns, HalvingKeepsTheFirstOfEachPair) {
    // Read as rows 1 2 3, 4 5 6, 7 8 9. The first flag halves the width and the second the height;
    // 3 / 2 rounds down to 1, so the odd last column or row is dropped instead of making a pair of
    // its own.
    const Bytes pixels = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    EXPECT_EQ(HalveSprPixels(pixels.data(), 3, 3, true, true), Bytes{1});
    EXPECT_EQ(HalveSprPixels(pixels.data(), 3, 3, true, false), (Bytes{1, 4, 7}));
    EXPECT_EQ(HalveSprPixels(pixels.data(), 3, 3, false, true), (Bytes{1, 2, 3}));
}

class SpriteLoad : public FileFolderTest {
protected:
    // The recording links are a member, so they are already installed when this runs.
    void SetUp() override {
        FileFolderTest::SetUp();
        RegisterSpriteResources();
        g_spriteReduce1 = g_spriteReduce2 = 0;
    }
    void TearDown() override {
        GetResMgr().UnloadAll();
        g_spriteReduce1 = g_spriteReduce2 = 0;
        FileFolderTest::TearDown();
    }
    static SpriteFrameFixture Indexed(uint16_t w, uint16_t h, Bytes indexes) {
        SpriteFrameFixture f;
        f.width = w;
        f.height = h;
        f.indexes = std::move(indexes);
        return f;
    }
    // The first palette frame is 3 x 2 with four zeros in a row that cross from one row to the
    // next; the second is a single pixel that shows whether reading went on at the right place.
    // Colour frames are added from version 0x200 up.
    static SpriteFixture Sample(uint16_t version) {
        SpriteFixture f;
        f.version = version;
        f.paletteFrames = {Indexed(3, 2, {1, 0, 0, 0, 0, 2}), Indexed(1, 1, {7})};
        if (version >= 0x200) {
            SpriteFrameFixture c;
            c.width = 2;
            c.height = 2;
            c.pixels = {0xFF112233, 0x80445566, 0x00778899, 0x12345678};
            f.colourFrames = {c};
        }
        // Colour i is stored as i, 255 - i, 0x40, so each entry differs and swapped channels show.
        // Colour 1 converts to 0x01FE40.
        for (int i = 0; i < 256; ++i) {
            f.palette[size_t(i) * 4] = uint8_t(i);
            f.palette[size_t(i) * 4 + 1] = uint8_t(255 - i);
            f.palette[size_t(i) * 4 + 2] = 0x40;
        }
        return f;
    }
    static bool Load(CSprRes& spr, const Bytes& bytes) {
        return spr.LoadFromBuffer("sprite\\test.spr", bytes.data(), bytes.size());
    }
    void PutBytes(const std::string& relative, const Bytes& bytes) {
        Put(relative, std::string(bytes.begin(), bytes.end()));
    }
    SpriteSeamCapture m_links;
    MapErrorCapture m_errors;
};

TEST_F(SpriteLoad, EveryVersionRoundTrips) {
    for (uint16_t version : {0x100, 0x101, 0x200, 0x201}) {
        SCOPED_TRACE(version);
        const SpriteFixture f = Sample(version);
        const Bytes bytes = WriteSprite(f);
        CSprRes spr;
        ASSERT_TRUE(spr.LoadFromBuffer("sprite\\test.spr", bytes.data(), bytes.size()));
        // A 0x100 file brings no palette, so the flag must stay false there.
        EXPECT_EQ(spr.m_hasPalette, version >= 0x101);
        if (version >= 0x101) {
            EXPECT_EQ(spr.m_palette.colors[1], 0x01FE40u);
            EXPECT_NE(spr.m_palette.serial, 0u);
        }
        ASSERT_EQ(spr.m_frames[0].size(), 2u);
        EXPECT_EQ(spr.m_paletteFrameCount, 2);
        const SprFrame& first = *spr.m_frames[0][0];
        EXPECT_EQ(first.width, 3);
        EXPECT_EQ(first.height, 2);
        // The pixels 1, 0, 0, 0, 0, 2 are kept as 1, 0, 4, 2 for every version, also for those
        // whose files store the frame uncoded.
        EXPECT_EQ(first.pixels, (Bytes{1, 0, 4, 2}));
        // Frames of one sprite must not share a serial.
        EXPECT_NE(first.serial, spr.m_frames[0][1]->serial);
        ASSERT_EQ(spr.m_frames[1].size(), version >= 0x200 ? 1u : 0u);
        if (version >= 0x200) {
            const auto* up = SpriteSeamCapture::UploadOf(spr.m_frames[1][0]->texture);
            ASSERT_NE(up, nullptr);
            EXPECT_EQ(up->pixels, f.colourFrames[0].pixels);
        }
    }
}

TEST_F(SpriteLoad, ColourFramesAreStoredBottomRowFirstAsAlphaBlueGreenRed) {
    // After the magic come the version 0x200 low byte first, no palette frames, one colour frame,
    // then width 1 and height 2, all 16 bits wide.
    Bytes bytes = {'S',  'P',  0x00, 0x02, 0,    0,    1,    0, 1,
                   0,    2,    0,    0x80, 0x10, 0x20, 0x30, // first stored pixel: the bottom row
                   0xFF, 0x01, 0x02, 0x03};
    // The 1024 zero bytes are the palette at the end of the file: 256 colours of 4 bytes.
    bytes.resize(bytes.size() + 1024, 0);
    CSprRes spr;
    ASSERT_TRUE(Load(spr, bytes));
    const auto* up = SpriteSeamCapture::UploadOf(spr.m_frames[1][0]->texture);
    ASSERT_NE(up, nullptr);
    // Stored bytes 80 10 20 30 become 0x80302010, and the row stored first ends up last in the
    // upload, at index 1.
    EXPECT_EQ(up->pixels[1], 0x80302010u); // bottom-left corner
    EXPECT_EQ(up->pixels[0], 0xFF030201u);
}

TEST_F(SpriteLoad, KeptCodingsHoldNoCountZero) {
    // One 2 x 1 frame coded 0, 0, 5: the count 0 stands for one zero.
    Bytes bytes = {'S', 'P', 0x01, 0x02, 1, 0, 0, 0, 2, 0, 1, 0, 3, 0, 0, 0, 5};
    bytes.resize(bytes.size() + 1024, 0);
    CSprRes spr;
    ASSERT_TRUE(Load(spr, bytes));
    // The count is rewritten to 1 on loading, so code that walks the kept coding need not treat a
    // count of 0 specially.
    EXPECT_EQ(spr.m_frames[0][0]->pixels, (Bytes{0, 1, 5}));
}

TEST_F(SpriteLoad, PaletteOfVersion101ComesFromTheEnd) {
    SpriteFixture f = Sample(0x101);
    // Byte 1020 is the first byte of the last colour and lands in bits 16 to 23 after conversion.
    // A palette read from a wrong offset would miss it.
    f.palette[4 * 255] = 0xAB;
    const Bytes bytes = WriteSprite(f);
    CSprRes spr;
    ASSERT_TRUE(Load(spr, bytes));
    EXPECT_EQ(spr.m_palette.colors[255] >> 16, 0xABu);
    EXPECT_EQ(spr.m_frames[0][1]->pixels, Bytes{7});
}

TEST_F(SpriteLoad, HalvingBySpriteMode) {
    struct Case {
        int reduce1, reduce2;
        int16_t w, h;
        uint16_t hx, hy;
    };
    // For a 3 x 3 frame the first switch halves the width and the second the height, each to 3 / 2
    // = 1. A side that is not halved keeps 3 and a halved mark of 0.
    const Case cases[] = {{1, 1, 1, 1, 1, 1}, {0, 1, 3, 1, 0, 1}, {1, 0, 1, 3, 1, 0}};
    for (uint16_t version : {0x100, 0x201}) {
        for (const Case& c : cases) {
            g_spriteReduce1 = c.reduce1;
            g_spriteReduce2 = c.reduce2;
            SpriteFixture f = Sample(version);
            f.paletteFrames = {Indexed(3, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9})};
            // Leaves the palette frame as the sole frame, so the two versions can share one table.
            f.colourFrames.clear();
            CSprRes spr;
            ASSERT_TRUE(Load(spr, WriteSprite(f)));
            const SprFrame& frame = *spr.m_frames[0][0];
            EXPECT_EQ(frame.width, c.w);
            EXPECT_EQ(frame.height, c.h);
            EXPECT_EQ(frame.halvedX, c.hx);
            EXPECT_EQ(frame.halvedY, c.hy);
            Bytes plain;
            ASSERT_TRUE(DecodeSprRuns(frame.pixels.data(), frame.pixels.size(), frame.width,
                                      frame.height, plain));
            // Pixel 1 is the top-left corner, which halving keeps in every case. Decoding with the
            // halved sides also proves that the coding was redone for the smaller frame.
            EXPECT_EQ(plain[0], 1);
        }
    }
    g_spriteReduce1 = g_spriteReduce2 = 1;
    // The colour frame of the sample is 2 x 2, so with both switches on it halves to a width of 1.
    SpriteFixture f = Sample(0x201);
    CSprRes spr;
    ASSERT_TRUE(Load(spr, WriteSprite(f)));
    const SprFrame& colour = *spr.m_frames[1][0];
    EXPECT_EQ(colour.width, 1);
    EXPECT_EQ(colour.halvedX, 1);
    // The texture is made at the halved size; the picture goes up at full size.
    EXPECT_EQ(SpriteSeamCapture::WidthOf(colour.texture), 1);
    EXPECT_EQ(SpriteSeamCapture::UploadOf(colour.texture)->w, 2);
}

TEST_F(SpriteLoad, LargePaletteFramesAreCodedWhole) {
    // 400 x 300 pixels, every seventh one set: the coding fits a 0x201 file's 16-bit length.
    Bytes plain(400 * 300, 0);
    // The values run from 1 to 251 and so are never zero. Each set pixel with the zeros after it
    // codes to 3 bytes, which makes 17143 * 3 = 51429 bytes, below the limit of 65535.
    for (size_t i = 0; i < plain.size(); i += 7)
        plain[i] = uint8_t(i % 251 + 1);
    for (uint16_t version : {0x100, 0x201}) {
        SCOPED_TRACE(version);
        SpriteFixture f = Sample(version);
        f.paletteFrames = {Indexed(400, 300, plain), Indexed(1, 1, {7})};
        CSprRes spr;
        ASSERT_TRUE(Load(spr, WriteSprite(f)));
        ASSERT_EQ(spr.m_frames[0].size(), 2u);
        const SprFrame& frame = *spr.m_frames[0][0];
        EXPECT_EQ(frame.width, 400);
        EXPECT_EQ(frame.height, 300);
        Bytes back;
        ASSERT_TRUE(DecodeSprRuns(frame.pixels.data(), frame.pixels.size(), 400, 300, back));
        EXPECT_EQ(back, plain);
        // The small frame after the large one comes out right only if the reader moved on by the
        // exact stored size.
        EXPECT_EQ(spr.m_frames[0][1]->pixels, Bytes{7});
    }
}

TEST_F(SpriteLoad, BadFilesAreRefused) {
    const Bytes good = WriteSprite(Sample(0x201));
    // Returns a copy of the good file with one byte changed. Byte 0 is in the magic, byte 2 is the
    // low half of the version and byte 4 the low half of the palette frame count.
    auto withByte = [&](size_t at, uint8_t v) {
        Bytes b = good;
        b[at] = v;
        return b;
    };
    // 400 x 300 declared, a few pixels stored.
    Bytes rawShort = {'S', 'P', 0x00, 0x01, 1, 0, 0x90, 0x01, 0x2C, 0x01, 1, 2, 3};
    // The coding has 4 bytes, two runs of 255 zeros, so it gives 510 pixels where 400 * 300 =
    // 120000 are declared.
    Bytes codedShort = {'S',  'P',  0x01, 0x02, 1, 0, 0,   0, 0x90,
                        0x01, 0x2C, 0x01, 4,    0, 0, 255, 0, 255};
    codedShort.resize(codedShort.size() + 1024, 0);
    SpriteFixture wide = Sample(0x200);
    // A side is kept as a signed 16-bit number, so 40000 is above the largest value, 32767,
    // although it fits the unsigned field in the file.
    wide.paletteFrames = {Indexed(40000, 1, Bytes(40000, 1))};
    SpriteFixture noisy = Sample(0x201);
    // 65536 non-zero pixels code to more bytes than the 16-bit length can say.
    noisy.paletteFrames = {Indexed(256, 256, Bytes(65536, 3))};
    // A null message means that refusal is checked but not what was reported. The file cut at 14
    // bytes ends right after the first frame's sides and coding length, before any of its pixels.
    const struct {
        const char* what;
        Bytes bytes;
        const char* message;
    } cases[] = {
        {"wrong magic", withByte(0, 'X'), "Illegal File Format"},
        {"version 0x202", withByte(2, 0x02), "Unsupported Version. Content may be corrupted"},
        {"cut in a frame", Bytes(good.begin(), good.begin() + 14), nullptr},
        {"no palette", Bytes(good.begin(), good.end() - 1024), nullptr},
        {"palette frame count past the file", withByte(4, 200), nullptr},
        {"raw frame larger than the file", rawShort, nullptr},
        {"coded frame larger than its coding", codedShort, nullptr},
        {"side beyond 16 bits signed", WriteSprite(wide), nullptr},
        {"coding longer than 16 bits", WriteSprite(noisy), nullptr},
        {"empty", Bytes{}, "Illegal File Format"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A capture per case keeps the counts below free of texts from the cases before it.
        MapErrorCapture errors;
        CSprRes spr;
        EXPECT_FALSE(Load(spr, c.bytes));
        // A refused file leaves the sprite empty even when some of its frames had been read before
        // the fault was met, as in the case with no palette.
        EXPECT_TRUE(spr.m_frames[0].empty());
        EXPECT_TRUE(spr.m_frames[1].empty());
        EXPECT_FALSE(spr.m_hasPalette);
        if (c.message) {
            ASSERT_FALSE(errors.Texts().empty());
            EXPECT_EQ(errors.Texts()[0], c.message);
            // A wrong magic names the file in a box of its own.
            if (std::string(c.message).rfind("Illegal", 0) == 0) {
                ASSERT_EQ(errors.Texts().size(), 2u);
                EXPECT_EQ(errors.Texts()[1], "sprite\\test.spr");
            } else {
                EXPECT_EQ(errors.Texts().size(), 1u);
            }
        }
    }
    // Every sprite of the loop is gone by now, so a count above 0 would mean that a failed load
    // had left a texture behind.
    EXPECT_EQ(SpriteSeamCapture::Live(), 0);
}

TEST_F(SpriteLoad, ThroughTheManagerWithMessages) {
    PutBytes("data/sprite/hero.spr", WriteSprite(Sample(0x201)));
    auto* spr = dynamic_cast<CSprRes*>(GetResMgr().GetRes("hero.spr"));
    ASSERT_NE(spr, nullptr);
    EXPECT_EQ(spr->m_frames[0].size(), 2u);
    EXPECT_EQ(GetResMgr().GetRes("none.spr"), nullptr);
    ASSERT_FALSE(m_errors.Texts().empty());
    EXPECT_EQ(m_errors.Texts()[0], "Spr :: Cannot find File : sprite\\none.spr");
}

TEST_F(SpriteLoad, ShortPaletteFilesGiveZeroForTheMissingColours) {
    std::array<uint8_t, 1024> entries{};
    // Byte 4 is the first byte of colour 1, hence 0x120000 below.
    entries[4] = 0x12;
    PutBytes("data/palette/dye.pal", WritePalette(entries));
    // 600 bytes hold 600 / 4 = 150 whole colours, numbers 0 to 149.
    PutBytes("data/palette/short.pal", Bytes(600, 0x22));
    auto* pal = dynamic_cast<CPaletteRes*>(GetResMgr().GetRes("dye.pal"));
    ASSERT_NE(pal, nullptr);
    EXPECT_EQ(pal->m_palette.colors[1], 0x120000u);
    auto* shortPal = dynamic_cast<CPaletteRes*>(GetResMgr().GetRes("short.pal"));
    ASSERT_NE(shortPal, nullptr);
    EXPECT_EQ(shortPal->m_palette.colors[149], 0x222222u); // bytes 596 to 599: the file's
    EXPECT_EQ(shortPal->m_palette.colors[150], 0u);
    EXPECT_EQ(shortPal->m_palette.colors[200], 0u);
    CPaletteRes empty;
    // No bytes at all is the extreme short palette: loading succeeds and leaves colours of zero.
    EXPECT_TRUE(empty.LoadFromBuffer(nullptr, 0));
    EXPECT_EQ(empty.m_palette.colors[0], 0u);
    EXPECT_EQ(GetResMgr().GetRes("gone.pal"), nullptr);
    EXPECT_EQ(m_errors.Texts().back(), "CPaletteRes :: Cannot find File : palette\\gone.pal");
}

TEST_F(SpriteLoad, WithoutTheDeviceLinkPalettesDoNotLoad) {
    // With default links there is nothing to convert a palette with, so both loaders must report
    // failure instead of keeping raw entries. The fixture's capture still puts back the links it
    // saved when it is destroyed.
    SetSpriteResourceSeams(SpriteResourceSeams{});
    const Bytes bytes = WriteSprite(Sample(0x101));
    CSprRes spr;
    EXPECT_FALSE(Load(spr, bytes));
    CPaletteRes pal;
    const Bytes entries(1024, 0);
    EXPECT_FALSE(pal.LoadFromBuffer(entries.data(), entries.size()));
}

} // namespace
