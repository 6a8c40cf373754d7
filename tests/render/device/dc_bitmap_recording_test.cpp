// Recorded surface drawing against the same calls carried out one at a time: every case draws
// two frames into a surface of each kind and compares the pixels.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "files/bitmap_res.h"
#include "render/device/dc_bitmap.h"
#include "render/device/text_dc.h"
#include "render/device/texture.h"
#include "support/test_device.h"

namespace {

// Small enough for a single tile: the tests compare Tiles()[0] and assert that there is no second
// one.
constexpr int kW = 48, kH = 28;

// What the drawing reads besides its arguments, made the same for either surface.
struct Sources {
    Sources() {
        picture.Create(6, 4);
        // Pixels 0, 5, 10, 15 and 20 get the key colour. The others differ from one another, pixel
        // 1 being 0xFF102030 + 0x0811 = 0xFF102841, so a picture drawn one pixel off shows.
        for (size_t i = 0; i < picture.m_pixels.size(); ++i)
            picture.m_pixels[i] = i % 5 == 0 ? kDCTransparent : 0xFF102030u + uint32_t(i) * 0x0811;
        picture.MakeTinted(1);
        child.Fill(nullptr, 0x00336699);
        // Right and bottom are exclusive, so the hole covers columns 2 to 4 and rows 1 and 2 of
        // the 9 x 5 child.
        RECT hole{2, 1, 5, 3};
        child.Fill(&hole, kDCTransparent);
        const uint32_t texels[8] = {0xFFFF0000, 0xFF00FF00, kDCTransparent, 0xFF0000FF,
                                    0xFFFFFFFF, 0xFF000000, 0xFF808080,     0xFFFF0000};
        texture.Update(0, 0, 4, 2, texels, false, 0);
    }
    CBitmapRes picture;
    CDCBitmap child{9, 5};
    CTexture texture{4, 2, 0};
};

void Text(CDCBitmap& dc, int x, int y, const char* text, COLORREF colour) {
    CTextDC t(&dc);
    t.SetFont(0, 12, false);
    t.SetTextColor(colour);
    t.DrawText(x, y, text, std::strlen(text));
}

// Fill takes red in the low byte while the surface keeps it in the third: 0x804020 is stored as
// 0x00204080.
void Box(CDCBitmap& dc, int l, int t, int r, int b, uint32_t colour) {
    const RECT rect{l, t, r, b};
    dc.Fill(&rect, colour);
}

// One call of every kind.
void EveryKind(CDCBitmap& dc, Sources& s) {
    dc.Fill(nullptr, 0xFFFF00FF);
    Box(dc, 2, 2, 30, 12, 0x804020);
    const uint32_t raw[6] = {0xFF0000FF, kDCTransparent, 0xFF00FF00, 1, 2, kDCTransparent};
    dc.CopyPixels(40, 20, 3, 2, raw, true);
    // Starts two columns left of the surface, so that a clipped call is recorded too: four of the
    // six columns land, at x 0 to 3.
    dc.CopyBitmap(-2, 14, s.picture, false, true);
    dc.CopyBitmap(8, 20, s.picture, true, false);
    dc.BlitFrom(36, 2, 9, 5, &s.child);
    dc.DrawTextureStretched(20, 14, &s.texture, 0, 0, 4, 2, true, 8, 6);
    Text(dc, 3, 1, "Ab", 0xFFFFFF);
}

// One call of every kind, as EveryKind makes them, with one of them moved or changed in place:
// the record keeps its length, so only the rows the changed call reaches are drawn again.
enum Changed {
    kNone,
    kBox,
    kBoxColour,
    kCopy,
    kBitmap,
    kBlit,
    kTexture,
    kText,
    kTextMoved,
    kClearColour
};

// Has to make the same calls in the same order as EveryKind, because the cases set a frame of one
// against a frame of the other. A call added to just one of them would change the record's length.
void EveryKindWith(CDCBitmap& dc, Sources& s, Changed changed) {
    dc.Fill(nullptr, changed == kClearColour ? 0xFF102030 : 0xFFFF00FF);
    // The box goes from rows 2 to 11 to rows 9 to 16. Rows 2 to 8 lose it, so they must be drawn
    // again along with the rows it enters.
    if (changed == kBox)
        Box(dc, 2, 9, 30, 17, 0x804020);
    else
        Box(dc, 2, 2, 30, 12, changed == kBoxColour ? 0x804021 : 0x804020);
    const uint32_t raw[6] = {0xFF0000FF, kDCTransparent, 0xFF00FF00, 1, 2, kDCTransparent};
    dc.CopyPixels(40, changed == kCopy ? 3 : 20, 3, 2, raw, true);
    dc.CopyBitmap(-2, changed == kBitmap ? 24 : 14, s.picture, false, true);
    dc.CopyBitmap(8, 20, s.picture, true, false);
    dc.BlitFrom(36, changed == kBlit ? 12 : 2, 9, 5, &s.child);
    dc.DrawTextureStretched(20, changed == kTexture ? 2 : 14, &s.texture, 0, 0, 4, 2, true, 8, 6);
    Text(dc, 3, changed == kTextMoved ? 13 : 1, changed == kText ? "Ag" : "Ab", 0xFFFFFF);
}

// Fixes the change at compile time, which leaves a function of the two arguments that a Frame
// takes.
template <Changed kChanged> void EveryKindChanged(CDCBitmap& dc, Sources& s) {
    EveryKindWith(dc, s, kChanged);
}

using Frame = std::function<void(CDCBitmap&, Sources&)>;

// A frame runs on two surfaces with separate sources, so it must do the same on both and touch
// nothing but its arguments.
struct Case {
    const char* name;
    Frame first;
    Frame between; // on the surface and its sources, after the first frame was shown
    Frame second;
    bool skipped; // the second frame leaves the pixels untouched
};

// An empty std::function would throw when called, so a case without a step between its frames
// names this.
void Nothing(CDCBitmap&, Sources&) {}

const Case kCases[] = {
    {"identical calls", EveryKind, Nothing, EveryKind, true},
    {"one changed argument", EveryKind, Nothing,
     [](CDCBitmap& dc, Sources& s) {
         // Repeats the whole first frame and then adds a box, so the records differ in length and
         // not in their common part.
         EveryKind(dc, s);
         Box(dc, 2, 2, 30, 12, 0x804021);
     },
     false},
    {"a changed argument inside a call", EveryKind, Nothing,
     [](CDCBitmap& dc, Sources& s) {
         // The clear that opens EveryKind paints over these two calls, so the pixels end as they
         // were. The frame still does not count as skipped, since its calls are not those of the
         // first.
         dc.Fill(nullptr, 0xFFFF00FF);
         Box(dc, 2, 2, 30, 13, 0x804020);
         EveryKind(dc, s);
     },
     false},
    {"changed text", EveryKind, Nothing,
     [](CDCBitmap& dc, Sources& s) {
         EveryKind(dc, s);
         Text(dc, 3, 1, "Ac", 0xFFFFFF);
     },
     false},
    {"changed picture", EveryKind,
     [](CDCBitmap&, Sources& s) {
         // The second frame repeats the calls and their arguments, so the difference has to be
         // noticed in the picture they read.
         s.picture.Changed();
         s.picture.m_pixels[7] = 0xFFABCDEF;
     },
     EveryKind, false},
    {"rebuilt tint", EveryKind,
     [](CDCBitmap&, Sources& s) {
         s.picture.FreeTinted();
         s.picture.MakeTinted(2);
     },
     EveryKind, false},
    {"changed texture", EveryKind,
     [](CDCBitmap&, Sources& s) {
         const uint32_t texel = 0xFF00FFFF;
         s.texture.Update(1, 1, 1, 1, &texel, false, 0);
     },
     EveryKind, false},
    {"changed child surface", EveryKind,
     [](CDCBitmap&, Sources& s) { Box(s.child, 0, 0, 2, 2, 0xFF); }, EveryKind, false},
    {"pixels written directly", EveryKind,
     [](CDCBitmap& dc, Sources&) { dc.Pixels()[3 * kW + 5] = 0xFF010203; }, EveryKind, false},
    {"a partial update without a clear", EveryKind, Nothing,
     [](CDCBitmap& dc, Sources&) {
         Box(dc, 10, 5, 20, 25, 0x00FF00);
         Text(dc, 12, 8, "x", 0x0000FF);
     },
     false},
    {"the same partial update twice", [](CDCBitmap& dc, Sources&) { Box(dc, 10, 5, 20, 25, 0xFF); },
     Nothing, [](CDCBitmap& dc, Sources&) { Box(dc, 10, 5, 20, 25, 0xFF); }, true},
    {"a clear alone", EveryKind, Nothing,
     [](CDCBitmap& dc, Sources&) { dc.Fill(nullptr, 0x123456); }, false},
    {"a box moved in place", EveryKind, Nothing, EveryKindChanged<kBox>, false},
    {"a box's colour in place", EveryKind, Nothing, EveryKindChanged<kBoxColour>, false},
    {"pixels copied elsewhere in place", EveryKind, Nothing, EveryKindChanged<kCopy>, false},
    {"a picture moved in place", EveryKind, Nothing, EveryKindChanged<kBitmap>, false},
    {"a blit moved in place", EveryKind, Nothing, EveryKindChanged<kBlit>, false},
    {"a texture moved in place", EveryKind, Nothing, EveryKindChanged<kTexture>, false},
    {"text changed in place", EveryKind, Nothing, EveryKindChanged<kText>, false},
    {"text moved in place", EveryKind, Nothing, EveryKindChanged<kTextMoved>, false},
    {"the clear's colour in place", EveryKind, Nothing, EveryKindChanged<kClearColour>, false},
    {"back from a change in place", EveryKindChanged<kTextMoved>, Nothing, EveryKind, false},
    {"sources change after the calls that read them",
     [](CDCBitmap& dc, Sources& s) {
         // These calls may still be waiting when the sources change below, yet they must come out
         // with the old contents, and the three draws at the end with the new.
         EveryKind(dc, s);
         Box(s.child, 0, 0, 9, 5, 0x00FF00);
         const uint32_t texel = 0xFF00FFFF;
         s.texture.Update(0, 0, 1, 1, &texel, false, 0);
         s.picture.FreeTinted();
         s.picture.MakeTinted(3);
         s.picture.Create(6, 4);
         dc.BlitFrom(0, 20, 9, 5, &s.child);
         dc.DrawTextureStretched(30, 14, &s.texture, 0, 0, 4, 2, false, 4, 2);
         dc.CopyBitmap(14, 0, s.picture, true, false);
     },
     Nothing, EveryKind, false},
};

class SurfaceRecording : public ::testing::Test {
protected:
    void SetUp() override {
        TestDeviceSetup setup;
        setup.width = 64;
        setup.height = 64;
        ASSERT_TRUE(StartTestDevice(setup));
    }
};

// Looks at the surface's own 48 x 28 pixels; if the tile is larger, what lies beyond them is not
// compared.
bool SameTexels(const gpu::Surface& a, const gpu::Surface& b) {
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            if (a.GetPixel(uint32_t(x), uint32_t(y)) != b.GetPixel(uint32_t(x), uint32_t(y)))
                return false;
    return true;
}

// Needs a surface with pixels, as Pixels() is null for an empty one.
std::vector<uint32_t> PixelsOf(CDCBitmap& dc) {
    const uint32_t* p = dc.Pixels();
    return std::vector<uint32_t>(p, p + size_t(kW) * kH);
}

TEST_F(SurfaceRecording, RecordedFramesGiveThePixelsOfCallsCarriedOutAtOnce) {
    // After the first frame alone, and after both.
    for (const Case& c : kCases)
        for (int frames = 1; frames <= 2; ++frames) {
            // Cases change their sources, so both sides get new ones. The two-frame run starts
            // over too, because reading the pixels after one frame counts as a change and would
            // disturb the second.
            Sources plainSources;
            CDCBitmap plain(kW, kH);
            c.first(plain, plainSources);
            plain.UploadTiles();
            if (frames == 2) {
                c.between(plain, plainSources);
                c.second(plain, plainSources);
                plain.UploadTiles();
            }

            Sources sources;
            CDCBitmap recorded(kW, kH);
            {
                // Recording lasts as long as this object. The upload belongs inside the block, as
                // part of the recorded frame, and the block ends before the step between the
                // frames, which acts outside recording.
                CSurfaceRecording recording;
                c.first(recorded, sources);
                recorded.UploadTiles();
            }
            if (frames == 2) {
                c.between(recorded, sources);
                // Taken after the step between the frames, so that a stamp moved by that step is
                // not put down to the second frame.
                const uint64_t shown = recorded.ContentStamp();
                {
                    CSurfaceRecording recording;
                    c.second(recorded, sources);
                    recorded.UploadTiles();
                }
                // Checks both ways: a repeated frame must leave the stamp alone, and a differing
                // one must move it even if the pixels come out equal.
                EXPECT_EQ(recorded.ContentStamp() == shown, c.skipped) << c.name;
            }
            // What the tiles took, before the pixels are read (which takes them as changed).
            ASSERT_EQ(recorded.Tiles().size(), 1u);
            ASSERT_EQ(plain.Tiles().size(), 1u);
            EXPECT_TRUE(
                SameTexels(recorded.Tiles()[0]->Gpu()->Read(), plain.Tiles()[0]->Gpu()->Read()))
                << c.name << ", frames " << frames;
            EXPECT_EQ(PixelsOf(recorded), PixelsOf(plain)) << c.name << ", frames " << frames;
        }
}

TEST_F(SurfaceRecording, AShownSurfaceSendsTheRecordedPixelsToItsTiles) {
    Sources plainSources, sources;
    CDCBitmap plain(kW, kH), recorded(kW, kH);
    // One plain frame is enough to compare with two recorded ones, as EveryKind starts with a
    // clear of the whole surface.
    EveryKind(plain, plainSources);
    plain.UploadTiles();
    for (int frame = 0; frame < 2; ++frame) {
        CSurfaceRecording recording;
        EveryKind(recorded, sources);
        recorded.UploadTiles();
    }
    ASSERT_EQ(recorded.Tiles().size(), 1u);
    const gpu::Surface& want = plain.Tiles()[0]->Gpu()->Read();
    const gpu::Surface& got = recorded.Tiles()[0]->Gpu()->Read();
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            ASSERT_EQ(got.GetPixel(uint32_t(x), uint32_t(y)),
                      want.GetPixel(uint32_t(x), uint32_t(y)))
                << x << "," << y;
}

TEST_F(SurfaceRecording, ARecordStillKeptAtTheEndIsCarriedOutAndASurfaceEndedWithOneDropsIt) {
    Sources sources;
    CDCBitmap kept(kW, kH);
    auto dropped = std::make_unique<CDCBitmap>(kW, kH);
    {
        CSurfaceRecording recording;
        Box(kept, 0, 0, 4, 4, 0x0000FF);
        dropped->BlitFrom(0, 0, 9, 5, &sources.child);
        // Ends the surface inside the recording, with its blit not yet uploaded or read; the
        // record must go with it, as there is nothing left to draw into.
        dropped.reset();
        // A source that ends while a record reads it has the record carried out first.
        auto child = std::make_unique<CDCBitmap>(4, 4);
        child->Fill(nullptr, 0x00FF00);
        kept.BlitFrom(10, 0, 4, 4, child.get());
        // The blit into kept still needs these pixels, so it has to be drawn before they are
        // freed; p[10] below is where its first pixel lands.
        child.reset();
    }
    const uint32_t* p = kept.Pixels();
    EXPECT_EQ(p[0], 0x00FF0000u);
    EXPECT_EQ(p[10], 0x0000FF00u);
}

TEST_F(SurfaceRecording, RecordingLeavesSurfacesWithoutPixelsAlone) {
    CDCBitmap none(0, 0);
    Sources sources;
    // Opened before the calls, so that RecordsDrawing is false because the surface has no pixels
    // and not because nothing is recording.
    CSurfaceRecording recording;
    none.Fill(nullptr, 0);
    none.CopyBitmap(0, 0, sources.picture, false, false);
    none.BlitFrom(0, 0, 4, 4, &sources.child);
    Text(none, 0, 0, "a", 0);
    EXPECT_FALSE(none.RecordsDrawing());
    EXPECT_EQ(none.Pixels(), nullptr);
}

} // namespace
