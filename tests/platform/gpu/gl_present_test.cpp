// Presenting copies the back buffer onto the window the right way up, pixel for pixel: the
// window's own framebuffer is read back after the swap.

#include <gtest/gtest.h>

#include <SDL.h>
#include <epoxy/gl.h>

#include <vector>

#include "platform/gpu/gpu_device.h"
#include "platform/window/window.h"
#include "support/gpu_test_window.h"

namespace {

// Small enough that every pixel can be compared: 48 by 48 gives 2304.
constexpr int kSize = 48;

// Corners go in strip order, top left, top right, bottom left, bottom right. Right and bottom
// edges are exclusive, so (0, 0, 10, 4) covers columns 0 to 9 and rows 0 to 3.
void Quad(gpu::Device& d, float l, float t, float r, float b, uint32_t colour) {
    TLV q[4] = {{l, t, 0, 1, colour, 0, 0, 0},
                {r, t, 0, 1, colour, 0, 0, 0},
                {l, b, 0, 1, colour, 0, 0, 0},
                {r, b, 0, 1, colour, 0, 0, 0}};
    d.DrawPrimitive(gpu::PT_TRIANGLESTRIP, gpu::FVF_TLVERTEX, q, 4);
}

TEST(GlPresentTest, TheWindowShowsTheBackBufferTheRightWayUp) {
    HWND window = platform::CreateWindow("present test", 0, 0, kSize, kSize, TestProc);
    ASSERT_NE(window, nullptr);
    {
        auto device = gpu::CreateGlDevice(window, gpu::DeviceOptions{});
        ASSERT_NE(device, nullptr);
        ASSERT_TRUE(device->CreateRenderTarget(kSize, kSize));
        int dw = 0, dh = 0;
        // On a scaled display the drawable can have more pixels than the window has units, and the
        // pixel for pixel comparison below would then not line up.
        SDL_GL_GetDrawableSize(SDL_GL_GetCurrentWindow(), &dw, &dh);
        ASSERT_EQ(dw, kSize);
        ASSERT_EQ(dh, kSize);
        device->Clear(gpu::CLEAR_TARGET | gpu::CLEAR_ZBUFFER, 0xFF102030, 1.0f);
        device->SetRenderState(gpu::RS_ZENABLE, 0);
        device->SetTextureStageState(0, gpu::TSS_COLOROP, gpu::TOP_SELECTARG2);
        device->SetTextureStageState(0, gpu::TSS_COLORARG2, gpu::TA_DIFFUSE);
        // Nothing is symmetric, so that a turned or mirrored picture shows.
        Quad(*device, 0, 0, 10, 4, 0xFFFF0000);
        Quad(*device, 30, 40, 48, 48, 0xFF00FF00);
        Quad(*device, 5, 20, 9, 33, 0xFF0000FF);
        gpu::Surface target(kSize, kSize, gpu::kFormatX8R8G8B8);
        // The expected picture is taken before the swap, so it does not depend on what presenting
        // leaves in the back buffer.
        ASSERT_TRUE(device->ReadTarget(target));
        ASSERT_TRUE(device->Present(true));

        std::vector<uint32_t> shown(size_t(kSize) * kSize);
        // Framebuffer 0 is the window's own, whatever framebuffer the device left bound.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadBuffer(GL_BACK);
        // This format and type pack a pixel as 0xAARRGGBB in a uint32_t, the same layout as the
        // colours given to Quad.
        glReadPixels(0, 0, kSize, kSize, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, shown.data());
        ASSERT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        int wrong = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                // The window's row 0 is its bottom row.
                const uint32_t onWindow = shown[size_t(kSize - 1 - y) * kSize + size_t(x)];
                // The mask drops alpha, which the X8 target does not carry. Mismatches are counted
                // so that a flipped picture gives one failure, not thousands.
                wrong += (onWindow & 0xFFFFFF) != target.GetPixel(uint32_t(x), uint32_t(y));
            }
        EXPECT_EQ(wrong, 0);
        // Two equally blank pictures would pass the count, so one corner of the red quad and one
        // of the green are checked by value.
        EXPECT_EQ(target.GetPixel(0, 0), 0xFF0000u);
        EXPECT_EQ(target.GetPixel(47, 47), 0x00FF00u);
    }
    // The inner block has ended, so the device is already gone when its window is destroyed.
    platform::DestroyWindow(window);
}

} // namespace
