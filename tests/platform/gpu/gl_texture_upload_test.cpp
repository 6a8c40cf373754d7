// What the device copies to the card before a draw: changed texels and levels to rebuild.

#include <gtest/gtest.h>

#include <memory>

#include "platform/gpu/gpu_device.h"
#include "platform/gpu/gpu_texture.h"
#include "platform/window/window.h"
#include "support/gpu_test_window.h"

namespace {

constexpr int kSize = 32;

class GlTextureUpload : public ::testing::Test {
protected:
    // A failed ASSERT here ends only SetUp; the test body is then skipped, but TearDown still
    // runs.
    void SetUp() override {
        m_window = platform::CreateWindow("texture upload test", 0, 0, kSize, kSize, TestProc);
        ASSERT_NE(m_window, nullptr);
        m_device = gpu::CreateGlDevice(m_window, gpu::DeviceOptions{});
        ASSERT_NE(m_device, nullptr);
        ASSERT_TRUE(m_device->CreateRenderTarget(kSize, kSize));
    }
    void TearDown() override {
        // The device was made on the window, so it is released first. The window may be null if
        // SetUp failed early.
        m_device.reset();
        if (m_window)
            platform::DestroyWindow(m_window);
    }

    // One small quad of the texture, drawn and finished.
    void DrawWith(gpu::Texture& texture) {
        gpu::Device& d = *m_device;
        d.SetTexture(0, &texture);
        d.SetTextureStageState(0, gpu::TSS_COLOROP, gpu::TOP_SELECTARG1);
        d.SetTextureStageState(0, gpu::TSS_COLORARG1, gpu::TA_TEXTURE);
        // The 16 texel wide texture is drawn 4 pixels wide, a reduction by four, so sampling needs
        // the smaller levels and not just the top one.
        d.SetTextureStageState(0, gpu::TSS_MIPFILTER, gpu::TFP_LINEAR);
        TLV q[4] = {{0, 0, 0, 1, 0xFFFFFFFF, 0, 0, 0},
                    {4, 0, 0, 1, 0xFFFFFFFF, 0, 1, 0},
                    {0, 4, 0, 1, 0xFFFFFFFF, 0, 0, 1},
                    {4, 4, 0, 1, 0xFFFFFFFF, 0, 1, 1}};
        EXPECT_TRUE(d.DrawPrimitive(gpu::PT_TRIANGLESTRIP, gpu::FVF_TLVERTEX, q, 4));
        d.WaitIdle();
        // Stage 0 is emptied so that the device does not stay bound to a texture owned by the
        // test.
        d.SetTexture(0, nullptr);
    }

    HWND m_window = nullptr;
    std::unique_ptr<gpu::Device> m_device;
};

TEST_F(GlTextureUpload, LevelsAskedToBeRebuiltGoUpWithTheNextDraw) {
    // Five levels are the full chain for this size: 16, 8, 4, 2, 1.
    gpu::Texture texture(16, 16, gpu::kFormatA8R8G8B8, 5);
    gpu::Surface& texels = texture.Lock(nullptr);
    // Red grows with x and blue with y. The largest value, 15 * 16 = 240, still fits its byte.
    for (uint32_t y = 0; y < 16; ++y)
        for (uint32_t x = 0; x < 16; ++x)
            texels.SetPixel(x, y, 0xFF000000u | (x * 16) << 16 | (y * 16));
    DrawWith(texture);
    EXPECT_FALSE(texture.NeedsUpload());

    // No texel changed, only the levels are to be made again from the top one.
    texture.MarkMipmapsDirty();
    // IsDirty speaks of changed texels alone, while NeedsUpload must also be true when just the
    // levels are stale. A draw that looked at IsDirty alone would skip the rebuild.
    EXPECT_FALSE(texture.IsDirty());
    EXPECT_TRUE(texture.NeedsUpload());
    DrawWith(texture);
    // The draw must clear the request, or the levels would be rebuilt at each later draw.
    EXPECT_FALSE(texture.MipmapsDirty());
    EXPECT_FALSE(texture.NeedsUpload());
}

} // namespace
