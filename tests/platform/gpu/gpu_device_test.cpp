/*
 * Draws small scenes through the GL device and checks them by reading the render target back into
 * a surface. A shared fixture makes the window, device, target and depth buffer anew for each
 * test, and its Pixel helper does the reading. The tests set the stage states their draws depend
 * on, since colour comes from what the stages select. The later tests cover the life of bound
 * textures and keyed copies from a surface, the latter run once per pixel format.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/gpu/gpu_device.h"
#include "platform/window/window.h"
#include "support/gpu_test_window.h"

namespace {

class GpuDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_window = platform::CreateWindow("gpu test", 0, 0, 64, 64, TestProc);
        ASSERT_NE(m_window, nullptr);
        m_device = gpu::CreateGlDevice(m_window, gpu::DeviceOptions{});
        ASSERT_NE(m_device, nullptr);
        ASSERT_TRUE(m_device->CreateRenderTarget(64, 64));
        // The depth format is the first one the device itself lists, so the tests do not assume a
        // particular one.
        ASSERT_TRUE(m_device->CreateDepthBuffer(m_device->GetCaps().zBufferFormats[0]));
    }
    void TearDown() override {
        // The device is released before the window it draws to; the window is null if SetUp failed
        // at its first step.
        m_device.reset();
        if (m_window)
            platform::DestroyWindow(m_window);
    }
    // Each call reads the whole 64 by 64 target, so it shows everything drawn so far. Expected
    // values have no alpha: an opaque red reads as 0xFF0000.
    uint32_t Pixel(int x, int y) {
        gpu::Surface s(64, 64, gpu::kFormatX8R8G8B8);
        EXPECT_TRUE(m_device->ReadTarget(s));
        return s.GetPixel(x, y);
    }
    HWND m_window = nullptr;
    std::unique_ptr<gpu::Device> m_device;
};

TEST_F(GpuDeviceTest, ClearFillsTheTarget) {
    ASSERT_TRUE(m_device->Clear(gpu::CLEAR_TARGET | gpu::CLEAR_ZBUFFER, 0xFFFF0000, 1.0f));
    EXPECT_EQ(Pixel(0, 0), 0xFF0000u);
    EXPECT_EQ(Pixel(63, 63), 0xFF0000u);
}

TEST_F(GpuDeviceTest, DiffuseQuadCoversExactPixels) {
    m_device->Clear(gpu::CLEAR_TARGET | gpu::CLEAR_ZBUFFER, 0xFF000000, 1.0f);
    m_device->SetRenderState(gpu::RS_ZENABLE, 0);
    // Selecting the second argument, the diffuse colour, makes the vertex colour the whole result,
    // so no texture is needed.
    m_device->SetTextureStageState(0, gpu::TSS_COLOROP, gpu::TOP_SELECTARG2);
    m_device->SetTextureStageState(0, gpu::TSS_COLORARG2, gpu::TA_DIFFUSE);
    TLV q[4] = {{10, 10, 0, 1, 0xFF00FF00, 0, 0, 0},
                {20, 10, 0, 1, 0xFF00FF00, 0, 0, 0},
                {10, 20, 0, 1, 0xFF00FF00, 0, 0, 0},
                {20, 20, 0, 1, 0xFF00FF00, 0, 0, 0}};
    ASSERT_TRUE(m_device->DrawPrimitive(gpu::PT_TRIANGLESTRIP, gpu::FVF_TLVERTEX, q, 4));
    // The quad runs from 10 to 20 with the far edges exclusive: 10 and 19 are inside, 9 and 20
    // outside. A half pixel shift in the vertex transform would show at one of these corners.
    EXPECT_EQ(Pixel(10, 10), 0x00FF00u);
    EXPECT_EQ(Pixel(19, 19), 0x00FF00u);
    EXPECT_EQ(Pixel(20, 20), 0u);
    EXPECT_EQ(Pixel(9, 10), 0u);
}

TEST_F(GpuDeviceTest, IndexedListAndFanWithATexture) {
    m_device->Clear(gpu::CLEAR_TARGET | gpu::CLEAR_ZBUFFER, 0xFF000000, 1.0f);
    m_device->SetRenderState(gpu::RS_ZENABLE, 0);
    gpu::Texture t(2, 2, gpu::kFormatA8R8G8B8, 1);
    gpu::Surface& texels = t.Lock(nullptr);
    texels.Fill(nullptr, 0xFF0000FF);
    m_device->SetTexture(0, &t);
    // Texture times diffuse: with white vertices the blue texel comes through unchanged.
    m_device->SetTextureStageState(0, gpu::TSS_COLOROP, gpu::TOP_MODULATE);
    m_device->SetTextureStageState(0, gpu::TSS_COLORARG1, gpu::TA_TEXTURE);
    m_device->SetTextureStageState(0, gpu::TSS_COLORARG2, gpu::TA_DIFFUSE);
    // These corners go round the quad, not in strip order, so the list's triangles 0, 1, 2 and 0,
    // 2, 3 share the diagonal from 0 to 2. The fan below uses the same order.
    TLV q[4] = {{30, 30, 0, 1, 0xFFFFFFFF, 0, 0, 0},
                {40, 30, 0, 1, 0xFFFFFFFF, 0, 1, 0},
                {40, 40, 0, 1, 0xFFFFFFFF, 0, 1, 1},
                {30, 40, 0, 1, 0xFFFFFFFF, 0, 0, 1}};
    const uint16_t list[6] = {0, 1, 2, 0, 2, 3};
    ASSERT_TRUE(
        m_device->DrawIndexedPrimitive(gpu::PT_TRIANGLELIST, gpu::FVF_TLVERTEX, q, 4, list, 6));
    // An index past the vertices is dropped, not read.
    const uint16_t bad[3] = {0, 1, 9};
    // Only four vertices are passed, so index 9 has none; the call still succeeds.
    ASSERT_TRUE(
        m_device->DrawIndexedPrimitive(gpu::PT_TRIANGLELIST, gpu::FVF_TLVERTEX, q, 4, bad, 3));
    TLV fan[4] = {{0, 0, 0, 1, 0xFFFFFFFF, 0, 0, 0},
                  {10, 0, 0, 1, 0xFFFFFFFF, 0, 1, 0},
                  {10, 10, 0, 1, 0xFFFFFFFF, 0, 1, 1},
                  {0, 10, 0, 1, 0xFFFFFFFF, 0, 0, 1}};
    ASSERT_TRUE(m_device->DrawPrimitive(gpu::PT_TRIANGLEFAN, gpu::FVF_TLVERTEX, fan, 4));
    EXPECT_EQ(Pixel(35, 35), 0x0000FFu);
    EXPECT_EQ(Pixel(5, 5), 0x0000FFu);
    // A point between the two quads stays black, so neither draw spilled over.
    EXPECT_EQ(Pixel(20, 20), 0u);
    // A primitive type of 99 and a vertex format of 0x42 are refused with false.
    EXPECT_FALSE(m_device->DrawPrimitive(99, gpu::FVF_TLVERTEX, fan, 4));
    EXPECT_FALSE(m_device->DrawPrimitive(gpu::PT_TRIANGLEFAN, 0x42, fan, 4));
    m_device->SetTexture(0, nullptr);
}

// A second stage's texture lives in another array (another size); after a draw with both, a
// change to the first stage's texture must still reach its own array.
TEST_F(GpuDeviceTest, AnUploadAfterATwoStageDrawReachesTheFirstStagesTexture) {
    m_device->Clear(gpu::CLEAR_TARGET | gpu::CLEAR_ZBUFFER, 0xFF000000, 1.0f);
    m_device->SetRenderState(gpu::RS_ZENABLE, 0);
    gpu::Texture first(2, 2, gpu::kFormatA8R8G8B8, 1), second(4, 4, gpu::kFormatA8R8G8B8, 1);
    first.Lock(nullptr).Fill(nullptr, 0xFF0000FF);
    second.Lock(nullptr).Fill(nullptr, 0xFF00FF00);
    m_device->SetTexture(0, &first);
    m_device->SetTexture(1, &second);
    m_device->SetTextureStageState(0, gpu::TSS_COLOROP, gpu::TOP_SELECTARG1);
    m_device->SetTextureStageState(0, gpu::TSS_COLORARG1, gpu::TA_TEXTURE);
    // Stage 1 passes on the result of stage 0, so the second texture is bound and named as an
    // argument, but its green must not show.
    m_device->SetTextureStageState(1, gpu::TSS_COLOROP, gpu::TOP_SELECTARG2);
    m_device->SetTextureStageState(1, gpu::TSS_COLORARG1, gpu::TA_TEXTURE);
    m_device->SetTextureStageState(1, gpu::TSS_COLORARG2, gpu::TA_CURRENT);
    // The ASSERT inside returns from the lambda only, so the test itself carries on after a failed
    // draw.
    auto quad = [&](float x) {
        TLV q[4] = {{x, 0, 0, 1, 0xFFFFFFFF, 0, 0, 0},
                    {x + 8, 0, 0, 1, 0xFFFFFFFF, 0, 1, 0},
                    {x, 8, 0, 1, 0xFFFFFFFF, 0, 0, 1},
                    {x + 8, 8, 0, 1, 0xFFFFFFFF, 0, 1, 1}};
        ASSERT_TRUE(m_device->DrawPrimitive(gpu::PT_TRIANGLESTRIP, gpu::FVF_TLVERTEX, q, 4));
    };
    quad(0);
    EXPECT_EQ(Pixel(4, 4), 0x0000FFu);
    // The first texture was already uploaded as blue for the first quad. Refilling it with red
    // makes the next draw upload again, just after a draw that had two textures in use.
    first.Lock(nullptr).Fill(nullptr, 0xFFFF0000);
    m_device->SetTextureStageState(1, gpu::TSS_COLOROP, gpu::TOP_DISABLE);
    m_device->SetTexture(1, nullptr);
    // Drawn at columns 20 to 27, clear of the first quad; blue at column 24 would mean that the
    // change was lost.
    quad(20);
    EXPECT_EQ(Pixel(24, 4), 0xFF0000u);
    m_device->SetTexture(0, nullptr);
}

} // namespace

TEST_F(GpuDeviceTest, TextureDestroyedBeforeItsFirstDrawLeavesTheStages) {
    auto texture = std::make_unique<gpu::Texture>(4, 4, gpu::kFormatA8R8G8B8, 1);
    m_device->SetTexture(0, texture.get());
    m_device->SetTexture(1, texture.get());
    // The texture sits in two stages and has never been drawn with. Its destruction must clear
    // both bindings, or the device would keep dangling pointers.
    texture.reset();
    EXPECT_EQ(m_device->GetTexture(0), nullptr);
    EXPECT_EQ(m_device->GetTexture(1), nullptr);
}

namespace {

// One step of the copy test: an optional change to the source, then a copy. `what` names the step
// in a failure message.
struct CopyFrame {
    const char* what;
    int changeX, changeY; // a source pixel set to `value` before the copy (-1: none)
    uint32_t value;
    // Left column of the 16 pixel wide piece to copy; 8 takes columns 8 to 23 of the 24 in the
    // source.
    int srcLeft;
};

// Copies of one size onto the target, frame after frame through the same kept scratch texture,
// show their source each time: kept, changed by one pixel, keyed, and taken from elsewhere.
class TargetCopies : public GpuDeviceTest,
                     public ::testing::WithParamInterface<gpu::PixelFormat> {};

TEST_P(TargetCopies, FollowTheirSourceFrameAfterFrame) {
    const gpu::PixelFormat format = GetParam();
    gpu::Surface src(24, 12, format);
    // The key is converted to the source's own format because it is compared with raw source
    // pixels.
    const uint32_t key = gpu::ArgbToPixel(0xFFFF00FF, format);
    src.SetColorKey(key);
    // Every pixel whose x + y divides by 5 gets the key. In the others each product stays within
    // its byte, the largest being red at x = 23 with 23 * 10 = 230, so no channel spills into the
    // next.
    for (uint32_t y = 0; y < src.Height(); ++y)
        for (uint32_t x = 0; x < src.Width(); ++x)
            src.SetPixel(x, y, (x + y) % 5 == 0 ? key
                                                : gpu::ArgbToPixel(0xFF000000 | x * 0x0A0301 |
                                                                       y * 0x001408,
                                                                   format));
    // Changes pile up, since the source is not reset between frames. Pixel (5, 3) starts as ink
    // because 8 does not divide by 5, changes colour and is then keyed; pixel (0, 0) starts keyed
    // and becomes ink.
    const CopyFrame frames[] = {
        {"first", -1, -1, 0, 0},
        {"kept", -1, -1, 0, 0},
        {"one pixel changed", 5, 3, gpu::ArgbToPixel(0xFF20E040, format), 0},
        {"that pixel keyed", 5, 3, key, 0},
        {"a key made ink", 0, 0, gpu::ArgbToPixel(0xFF102030, format), 0},
        {"from further right", -1, -1, 0, 8},
    };
    const gpu::PixelToArgbConverter toArgb(format);
    for (const CopyFrame& f : frames) {
        if (f.changeX >= 0)
            src.SetPixel(uint32_t(f.changeX), uint32_t(f.changeY), f.value);
        // Clearing each time means that a keyed pixel must show black; otherwise the previous
        // frame's copy could show through and hide a mistake.
        ASSERT_TRUE(m_device->Clear(gpu::CLEAR_TARGET | gpu::CLEAR_ZBUFFER, 0xFF000000, 1.0f));
        // Both rectangles are 16 by 12, so nothing is scaled and each source pixel has exactly one
        // target pixel.
        const gpu::Rect from{f.srcLeft, 0, f.srcLeft + 16, 12}, to{30, 40, 46, 52};
        ASSERT_TRUE(m_device->BltToTarget(src, from, to, true));
        gpu::Surface shown(64, 64, gpu::kFormatX8R8G8B8);
        ASSERT_TRUE(m_device->ReadTarget(shown));
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 16; ++x) {
                const uint32_t v = src.GetPixel(uint32_t(f.srcLeft + x), uint32_t(y));
                // Keyed pixels are not copied and leave the cleared black. The others are widened
                // to ARGB and lose their alpha to match the target's format.
                const uint32_t expected = v == key ? 0u : toArgb(v) & 0xFFFFFF;
                ASSERT_EQ(shown.GetPixel(uint32_t(30 + x), uint32_t(40 + y)), expected)
                    << f.what << " at " << x << ", " << y;
            }
        m_device->Present(false); // the next frame's copy takes the same scratch again
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, TargetCopies,
                         ::testing::Values(gpu::kFormatX8R8G8B8, gpu::kFormatR5G6B5),
                         [](const ::testing::TestParamInfo<gpu::PixelFormat>& info) {
                             // The names are single words because gtest accepts only letters,
                             // digits and underscores in them.
                             return std::string(info.param.bitCount == 16 ? "SixteenBit"
                                                                          : "ThirtyTwoBit");
                         });

} // namespace
