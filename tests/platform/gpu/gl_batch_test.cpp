// However many draws a frame queues, and wherever the device draws what it gathered, the picture
// reads back as the same draws drawn a few at a time: blended quads, each over the last, in runs
// shorter and longer than one batch; and an area read back holds what the whole picture holds.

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

    HWND m_window = nullptr;
    std::unique_ptr<gpu::Device> m_device;
};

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
