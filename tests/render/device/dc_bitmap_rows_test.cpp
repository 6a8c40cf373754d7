// Window surfaces fill, copy, stretch textures and upload row by row; these compare them, pixel for pixel, with a
// plain model that visits one pixel at a time and checks each against the surface's bounds.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "render/device/dc_bitmap.h"
#include "render/device/device.h"
#include "render/device/renderer.h"
#include "render/device/texture.h"
#include "support/test_device.h"

namespace {

// The surface as one pixel at a time would draw it.
struct PlainSurface {
    int w, h;
    std::vector<uint32_t> pixels;

    PlainSurface(int width, int height) : w(width), h(height), pixels(size_t(w) * h, 0) {}
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
    void Put(int x, int y, uint32_t v) {
        if (Inside(x, y))
            pixels[size_t(y) * size_t(w) + size_t(x)] = v;
    }
    void Fill(const RECT* rect, uint32_t colour) {
        const uint32_t v = (colour & 0xFF00FF00u) | (colour & 0xFF) << 16 | (colour >> 16 & 0xFF);
        const RECT all{0, 0, w, h};
        const RECT& r = rect ? *rect : all;
        for (int y = int(r.top); y < int(r.bottom); ++y)
            for (int x = int(r.left); x < int(r.right); ++x)
                Put(x, y, v);
    }
    void Copy(int x, int y, int bw, int bh, const uint32_t* from, bool skipKey) {
        for (int j = 0; j < bh; ++j)
            for (int i = 0; i < bw; ++i) {
                const uint32_t v = from[size_t(j) * size_t(bw) + size_t(i)];
                if (!skipKey || v != kDCTransparent)
                    Put(x + i, y + j, v);
            }
    }
    // What a blit from a surface of sw x sh reads: its top-left w x h, at most its own size, and
    // nothing from at or past this surface's right and bottom edges.
    void Blit(int x, int y, int bw, int bh, const PlainSurface& from) {
        if (x >= w || y >= h)
            return;
        for (int j = 0; j < bh && j < from.h && y + j < h; ++j)
            for (int i = 0; i < bw && i < from.w && x + i < w; ++i) {
                const uint32_t v = from.pixels[size_t(j) * size_t(from.w) + size_t(i)];
                if (v != kDCTransparent)
                    Put(x + i, y + j, v);
            }
    }
};

std::vector<uint32_t> Block(std::mt19937& random, int w, int h) {
    std::vector<uint32_t> block(size_t(w) * size_t(h));
    for (uint32_t& v : block)
        v = random() % 4 == 0 ? kDCTransparent : uint32_t(random());
    return block;
}

int Between(std::mt19937& random, int low, int high) {
    return low + int(random() % uint32_t(high - low + 1));
}

// One random operation on both surfaces: fills, copies with and without the key and blits, at
// places inside, across and wholly outside every edge.
void RandomOperation(std::mt19937& random, CDCBitmap& dc, PlainSurface& plain) {
    const int x = Between(random, -40, dc.Width() + 8), y = Between(random, -40, dc.Height() + 8);
    const int bw = Between(random, 1, 60), bh = Between(random, 1, 50);
    switch (random() % 4) {
    case 0: {
        const RECT rect{x, y, x + bw, y + bh};
        const uint32_t colour = uint32_t(random());
        dc.Fill(&rect, colour);
        plain.Fill(&rect, colour);
        break;
    }
    case 1:
    case 2: {
        const std::vector<uint32_t> block = Block(random, bw, bh);
        const bool skipKey = random() % 2 == 0;
        dc.CopyPixels(x, y, bw, bh, block.data(), skipKey);
        plain.Copy(x, y, bw, bh, block.data(), skipKey);
        break;
    }
    default: {
        const int sw = Between(random, 1, 40), sh = Between(random, 1, 40);
        const std::vector<uint32_t> pixels = Block(random, sw, sh);
        CDCBitmap source(sw, sh);
        source.CopyPixels(0, 0, sw, sh, pixels.data(), false);
        PlainSurface plainSource(sw, sh);
        plainSource.pixels = pixels;
        dc.BlitFrom(x, y, bw, bh, &source);
        plain.Blit(x, y, bw, bh, plainSource);
        break;
    }
    }
}

std::vector<uint32_t> Pixels(CDCBitmap& dc) {
    return std::vector<uint32_t>(dc.Pixels(), dc.Pixels() + size_t(dc.Width()) * dc.Height());
}

TEST(DCBitmapRows, FillsCopiesAndBlitsMatchThePlainModelAtEverySize) {
    const int sizes[][2] = {{1, 1}, {7, 3}, {17, 9}, {64, 40}, {257, 5}, {300, 100}};
    std::mt19937 random(1234);
    for (const auto& size : sizes) {
        SCOPED_TRACE(testing::Message() << size[0] << " x " << size[1]);
        CDCBitmap dc(size[0], size[1]);
        PlainSurface plain(size[0], size[1]);
        const uint32_t clear = uint32_t(random());
        dc.Fill(nullptr, clear);
        plain.Fill(nullptr, clear);
        for (int n = 0; n < 300; ++n) {
            RandomOperation(random, dc, plain);
            ASSERT_EQ(Pixels(dc), plain.pixels) << "after operation " << n;
        }
    }
}

// Whole-surface clears between runs of operations, the pixels read only now and then: a clear
// that waits in its rows until they are drawn on comes out as if it had been written at once.
TEST(DCBitmapRows, ClearsBetweenOperationsMatchThePlainModel) {
    const int sizes[][2] = {{1, 1}, {9, 5}, {64, 40}, {300, 100}};
    std::mt19937 random(777);
    for (const auto& size : sizes) {
        SCOPED_TRACE(testing::Message() << size[0] << " x " << size[1]);
        CDCBitmap dc(size[0], size[1]);
        PlainSurface plain(size[0], size[1]);
        for (int run = 0; run < 60; ++run) {
            const uint32_t clear = random() % 2 ? kDCTransparent : uint32_t(random());
            dc.Fill(nullptr, clear);
            plain.Fill(nullptr, clear);
            for (int n = int(random() % 5); n > 0; --n)
                RandomOperation(random, dc, plain);
            if (random() % 3 == 0) {
                ASSERT_EQ(Pixels(dc), plain.pixels) << "after run " << run;
            }
        }
        ASSERT_EQ(Pixels(dc), plain.pixels);
    }
}

// A cleared surface as a blit's source gives its cleared pixels, not what it held before.
TEST(DCBitmapRows, ClearedSourceBlitsItsClearColour) {
    CDCBitmap source(8, 4), target(8, 4);
    const RECT all{0, 0, 8, 4};
    source.Fill(&all, 0x00112233);
    source.Fill(nullptr, 0x00445566);
    target.Fill(nullptr, 0x00000000);
    target.BlitFrom(0, 0, 8, 4, &source);
    PlainSurface plain(8, 4);
    plain.Fill(nullptr, 0x00445566);
    EXPECT_EQ(Pixels(target), plain.pixels);
    EXPECT_EQ(Pixels(source), plain.pixels);
}

// A clear made while the context is out is written at once: what is drawn through the context
// after it stays when the surface is drawn on again.
TEST(DCBitmapRows, ClearWhileTheContextIsOutIsWrittenAtOnce) {
    CDCBitmap dc(16, 8);
    DCHandle* hdc = nullptr;
    ASSERT_TRUE(dc.GetDC(hdc));
    dc.Fill(nullptr, 0x00FFFFFF);
    auto* canvas = reinterpret_cast<uint32_t*>(hdc->canvas.pixels);
    canvas[3 * 16 + 5] = 0x00ABCDEF; // as text would write it
    dc.ReleaseDC(hdc);
    const RECT top{0, 0, 16, 2};
    dc.Fill(&top, 0x00000000);
    PlainSurface plain(16, 8);
    plain.Fill(nullptr, 0x00FFFFFF);
    plain.Put(5, 3, 0x00ABCDEF);
    plain.Fill(&top, 0x00000000);
    EXPECT_EQ(Pixels(dc), plain.pixels);
}

class DCBitmapRowsDevice : public ::testing::Test {
protected:
    void SetUp() override {
        TestDeviceSetup setup;
        setup.width = 640;
        setup.height = 320;
        ASSERT_TRUE(StartTestDevice(setup));
    }
    static std::vector<uint32_t> Show(CDCBitmap& dc) {
        EXPECT_EQ(g_device.Clear(0xFF000000), S_OK);
        dc.Draw(3, 2, dc.Width(), dc.Height(), 0xFFFFFFFF);
        EXPECT_TRUE(g_renderer->DrawScene());
        return ReadTestPicture();
    }
};

// A surface redrawn frame after frame, mostly as before, shows what a new surface holding the
// model's pixels shows the first time: the tiles left alone were the unchanged ones.
TEST_F(DCBitmapRowsDevice, RedrawnSurfaceShowsWhatAFreshOneOfTheSamePixelsShows) {
    ASSERT_TRUE(g_renderer);
    std::mt19937 random(99);
    CDCBitmap dc(600, 300); // three tiles across, two down, the last ones partial
    PlainSurface plain(600, 300);
    for (int frame = 0; frame < 6; ++frame) {
        SCOPED_TRACE(testing::Message() << "frame " << frame);
        dc.Fill(nullptr, 0xFF203040);
        plain.Fill(nullptr, 0xFF203040);
        for (int n = 0; n < frame * 3; ++n)
            RandomOperation(random, dc, plain);
        const std::vector<uint32_t> redrawn = Show(dc);
        // The surface keeps its pixels as drawn; what it shows is them made opaque.
        ASSERT_EQ(Pixels(dc), plain.pixels);
        std::vector<uint32_t> opaque = plain.pixels;
        for (uint32_t& v : opaque)
            v |= 0xFF000000u;
        CDCBitmap fresh(600, 300);
        fresh.CopyPixels(0, 0, 600, 300, opaque.data(), false);
        ASSERT_EQ(redrawn, Show(fresh));
    }
}

// A texture stretched onto the surface one pixel at a time, each texel read through the surface's
// bounds-checked reader and each source column found by its own division.
void PlainStretch(PlainSurface& plain, int x, int y, CTexture& texture, int sx, int sy, int w,
                  int h, bool mirror, int dw, int dh) {
    const gpu::Surface& texels = texture.Gpu()->Read();
    for (int j = 0; j < dh; ++j)
        for (int k = 0; k < dw; ++k) {
            const int dx = x + k, dy = y + j;
            const int ty = sy + int(int64_t(j) * h / dh);
            const int i = int(int64_t(k) * w / dw);
            const int tx = sx + (mirror ? w - 1 - i : i);
            if (!plain.Inside(dx, dy) || tx < 0 || ty < 0 || tx >= int(texels.Width()) ||
                ty >= int(texels.Height()))
                continue;
            const uint32_t t = texels.GetPixel(uint32_t(tx), uint32_t(ty));
            if (texture.m_format == 0 && (t & 0x8000))
                plain.Put(dx, dy,
                          0xFF000000u | ((t >> 10) & 31) << 19 | ((t >> 5) & 31) << 11 |
                              (t & 31) << 3);
            else if (texture.m_format == 1 && (t & 0xF000))
                plain.Put(dx, dy, ((t >> 8) & 15) << 20 | ((t >> 4) & 15) << 12 | (t & 15) << 4);
        }
}

// Stretched, shrunk and mirrored textures of both texel formats, their source boxes reaching
// past the texture and their places past every edge of the surface.
TEST_F(DCBitmapRowsDevice, StretchedTexturesMatchThePlainModel) {
    std::mt19937 random(4321);
    for (int format : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "format " << format);
        CDCBitmap dc(90, 70);
        PlainSurface plain(90, 70);
        dc.Fill(nullptr, 0x00102030);
        plain.Fill(nullptr, 0x00102030);
        for (int n = 0; n < 120; ++n) {
            const int tw = Between(random, 1, 40), th = Between(random, 1, 30);
            CTexture texture(uint32_t(tw), uint32_t(th), format);
            ASSERT_TRUE(texture.Gpu());
            const std::vector<uint32_t> texels = Block(random, tw, th);
            texture.Update(0, 0, tw, th, texels.data(), false, 0);
            const int sx = Between(random, -4, tw), sy = Between(random, -4, th);
            const int w = Between(random, 1, tw + 4), h = Between(random, 1, th + 4);
            const int dw = Between(random, 1, 3 * w), dh = Between(random, 1, 3 * h);
            const int x = Between(random, -50, 95), y = Between(random, -40, 75);
            const bool mirror = random() % 2 == 0;
            dc.DrawTextureStretched(x, y, &texture, sx, sy, w, h, mirror, dw, dh);
            PlainStretch(plain, x, y, texture, sx, sy, w, h, mirror, dw, dh);
            ASSERT_EQ(Pixels(dc), plain.pixels) << "after draw " << n;
        }
    }
}

} // namespace
