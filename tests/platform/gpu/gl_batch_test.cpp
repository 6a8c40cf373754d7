// However many draws a frame queues, and wherever the device draws what it gathered, the picture
// reads back as the same draws drawn a few at a time: blended quads, each over the last, in runs
// shorter and longer than one batch. Strips, fans and indexed draws read back as the triangles
// they stand for drawn as a list, and an area read back holds what the whole picture holds.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/gpu/gpu_device.h"
#include "platform/window/window.h"
#include "support/gpu_test_window.h"

namespace {

constexpr int kSize = 64;

class GlBatch : public ::testing::Test {
protected:
    void SetUp() override {
        m_window = platform::CreateWindow("batch test", 0, 0, kSize, kSize, TestProc);
        ASSERT_NE(m_window, nullptr);
        m_device = gpu::CreateGlDevice(m_window, gpu::DeviceOptions{});
        ASSERT_NE(m_device, nullptr);
        ASSERT_TRUE(m_device->CreateRenderTarget(kSize, kSize));
        ASSERT_TRUE(m_device->CreateDepthBuffer(m_device->GetCaps().zBufferFormats[0]));
    }
    void TearDown() override {
        m_device.reset();
        if (m_window)
            platform::DestroyWindow(m_window);
    }

    std::vector<uint32_t> ReadBack() {
        gpu::Surface target(kSize, kSize, gpu::kFormatX8R8G8B8);
        EXPECT_TRUE(m_device->ReadTarget(target));
        std::vector<uint32_t> pixels;
        for (uint32_t y = 0; y < uint32_t(kSize); ++y)
            for (uint32_t x = 0; x < uint32_t(kSize); ++x)
                pixels.push_back(target.GetPixel(x, y));
        return pixels;
    }

    // quads small translucent quads, each blended over what the ones before left; with
    // readEvery, a pixel is read back after every so many of them, which draws what was
    // gathered so far.
    std::vector<uint32_t> Draw(int quads, int readEvery) {
        gpu::Device& d = *m_device;
        d.Clear(gpu::CLEAR_TARGET | gpu::CLEAR_ZBUFFER, 0xFF000000, 1.0f);
        d.SetRenderState(gpu::RS_ZENABLE, 0);
        d.SetRenderState(gpu::RS_ALPHATESTENABLE, 0);
        d.SetRenderState(gpu::RS_FOGENABLE, 0);
        d.SetRenderState(gpu::RS_ALPHABLENDENABLE, 1);
        d.SetRenderState(gpu::RS_SRCBLEND, gpu::BLEND_SRCALPHA);
        d.SetRenderState(gpu::RS_DESTBLEND, gpu::BLEND_INVSRCALPHA);
        d.SetTexture(0, nullptr);
        d.SetTextureStageState(0, gpu::TSS_COLOROP, gpu::TOP_SELECTARG2);
        d.SetTextureStageState(0, gpu::TSS_COLORARG2, gpu::TA_DIFFUSE);
        d.SetTextureStageState(0, gpu::TSS_ALPHAOP, gpu::TOP_SELECTARG2);
        d.SetTextureStageState(0, gpu::TSS_ALPHAARG2, gpu::TA_DIFFUSE);
        gpu::Surface pixel(kSize, kSize, gpu::kFormatX8R8G8B8);
        for (int i = 0; i < quads; ++i) {
            const uint32_t h = uint32_t(i) * 2654435761u;
            const float x = float((h >> 8) % (kSize - 6)), y = float((h >> 20) % (kSize - 6));
            const uint32_t colour = 0x80000000u | (h * 40503u) >> 8;
            TLV q[4] = {{x, y, 0, 1, colour, 0, 0, 0},
                        {x + 6, y, 0, 1, colour, 0, 0, 0},
                        {x, y + 6, 0, 1, colour, 0, 0, 0},
                        {x + 6, y + 6, 0, 1, colour, 0, 0, 0}};
            EXPECT_TRUE(d.DrawPrimitive(gpu::PT_TRIANGLESTRIP, gpu::FVF_TLVERTEX, q, 4));
            if (readEvery > 0 && i % readEvery == readEvery - 1) {
                EXPECT_TRUE(d.ReadTargetArea(pixel, gpu::Rect{0, 0, 1, 1}));
            }
        }
        return ReadBack();
    }

    // A clear, then the draw with translucent colours blended, read back.
    template <class DrawCall> std::vector<uint32_t> DrawBlended(DrawCall draw) {
        gpu::Device& d = *m_device;
        d.Clear(gpu::CLEAR_TARGET | gpu::CLEAR_ZBUFFER, 0xFF000000, 1.0f);
        d.SetRenderState(gpu::RS_ZENABLE, 0);
        d.SetRenderState(gpu::RS_ALPHATESTENABLE, 0);
        d.SetRenderState(gpu::RS_FOGENABLE, 0);
        d.SetRenderState(gpu::RS_CULLMODE, gpu::CULL_NONE);
        d.SetRenderState(gpu::RS_ALPHABLENDENABLE, 1);
        d.SetRenderState(gpu::RS_SRCBLEND, gpu::BLEND_SRCALPHA);
        d.SetRenderState(gpu::RS_DESTBLEND, gpu::BLEND_INVSRCALPHA);
        d.SetTexture(0, nullptr);
        d.SetTextureStageState(0, gpu::TSS_COLOROP, gpu::TOP_SELECTARG2);
        d.SetTextureStageState(0, gpu::TSS_COLORARG2, gpu::TA_DIFFUSE);
        d.SetTextureStageState(0, gpu::TSS_ALPHAOP, gpu::TOP_SELECTARG2);
        d.SetTextureStageState(0, gpu::TSS_ALPHAARG2, gpu::TA_DIFFUSE);
        EXPECT_TRUE(draw(d));
        return ReadBack();
    }

    HWND m_window = nullptr;
    std::unique_ptr<gpu::Device> m_device;
};

// Seven points of a fan around the middle, each of its own translucent colour.
std::vector<TLV> Points() {
    const float c = kSize / 2.0f;
    const float xs[7] = {c, 4, 30, 60, 58, 20, 2}, ys[7] = {c, 3, 1, 12, 50, 62, 40};
    std::vector<TLV> v;
    for (int i = 0; i < 7; ++i)
        v.push_back(
            {xs[i], ys[i], 0, 1, 0x90000000u | (uint32_t(0x3A7F13 * (i + 1)) & 0xFFFFFF), 0, 0, 0});
    return v;
}

// The triangles a list of corners stands for, drawn as a list of their own.
std::vector<TLV> AsList(const std::vector<TLV>& v, const std::vector<uint16_t>& corners) {
    std::vector<TLV> list;
    for (uint16_t k : corners)
        list.push_back(v[k]);
    return list;
}

TEST_F(GlBatch, EveryKindOfDrawReadsBackAsItsTrianglesDrawnAsAList) {
    const std::vector<TLV> v = Points();
    struct Case {
        const char* what;
        uint32_t type;
        std::vector<uint16_t> indices;   // empty: the points in order
        std::vector<uint16_t> triangles; // the corners of the list it stands for
    };
    const Case cases[] = {
        {"a strip, every second triangle wound back",
         gpu::PT_TRIANGLESTRIP,
         {},
         {0, 1, 2, 2, 1, 3, 2, 3, 4, 4, 3, 5, 4, 5, 6}},
        {"a fan", gpu::PT_TRIANGLEFAN, {}, {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 5, 0, 5, 6}},
        {"a list, the last corner left over", gpu::PT_TRIANGLELIST, {}, {0, 1, 2, 3, 4, 5}},
        {"an indexed list",
         gpu::PT_TRIANGLELIST,
         {6, 0, 1, 3, 0, 5, 2, 2, 4},
         {6, 0, 1, 3, 0, 5, 2, 2, 4}},
        {"an indexed strip", gpu::PT_TRIANGLESTRIP, {3, 0, 6, 1, 5}, {3, 0, 6, 6, 0, 1, 6, 1, 5}},
        {"an indexed fan with a corner past the points",
         gpu::PT_TRIANGLEFAN,
         {0, 2, 9, 4, 6},
         {0, 4, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<uint32_t> drawn = DrawBlended([&](gpu::Device& d) {
            if (c.indices.empty())
                return d.DrawPrimitive(c.type, gpu::FVF_TLVERTEX, v.data(), uint32_t(v.size()));
            return d.DrawIndexedPrimitive(c.type, gpu::FVF_TLVERTEX, v.data(), uint32_t(v.size()),
                                          c.indices.data(), uint32_t(c.indices.size()));
        });
        const std::vector<TLV> list = AsList(v, c.triangles);
        const std::vector<uint32_t> asList = DrawBlended([&](gpu::Device& d) {
            return d.DrawPrimitive(gpu::PT_TRIANGLELIST, gpu::FVF_TLVERTEX, list.data(),
                                   uint32_t(list.size()));
        });
        EXPECT_TRUE(drawn == asList);
        int lit = 0;
        for (uint32_t p : drawn)
            lit += p != 0;
        EXPECT_GT(lit, 100);
    }
}

TEST_F(GlBatch, ALongRunOfDrawsReadsBackAsTheSameDrawsAFewAtATime) {
    // Six vertices a quad: runs below one batch, about one, and several.
    for (const int quads : {1000, 10922, 10923, 33000}) {
        SCOPED_TRACE(quads);
        const std::vector<uint32_t> gathered = Draw(quads, 0);
        const std::vector<uint32_t> fewAtATime = Draw(quads, 997);
        EXPECT_TRUE(gathered == fewAtATime);
        int drawn = 0;
        for (uint32_t p : gathered)
            drawn += p != 0;
        EXPECT_GT(drawn, kSize * kSize / 2);
    }
}

TEST_F(GlBatch, AnAreaReadBackHoldsWhatTheWholePictureHolds) {
    const std::vector<uint32_t> whole = Draw(500, 0);
    const struct {
        gpu::Rect area;
    } areas[] = {{{0, 0, kSize, kSize}}, {{0, 0, kSize, 9}}, {{5, 7, 40, 31}}, {{60, 60, 90, 90}}};
    for (const auto& a : areas) {
        gpu::Surface part(kSize, kSize, gpu::kFormatX8R8G8B8);
        ASSERT_TRUE(m_device->ReadTargetArea(part, a.area));
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const bool inside =
                    x >= a.area.left && x < a.area.right && y >= a.area.top && y < a.area.bottom;
                ASSERT_EQ(part.GetPixel(uint32_t(x), uint32_t(y)),
                          inside ? whole[size_t(y) * kSize + size_t(x)] : 0u)
                    << x << "," << y;
            }
    }
}

} // namespace
