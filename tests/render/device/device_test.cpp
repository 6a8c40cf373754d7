/*
 * Starts devices on different screen formats and checks the state start-up leaves: channel
 * layouts, stage states, the depth format and measured texel offsets. Size fitting, palette
 * conversion and the choice of depth format are run on small tables or lists of inputs. The
 * device, renderer and texel offsets are globals shared between tests, so tests start the device
 * they need and put back limits they borrow. The last test takes the main window's route instead,
 * from window to device, renderer and frame, and then takes them down again.
 */
#include <gtest/gtest.h>

#include "platform/window/window.h"
#include "render/device/device.h"
#include "render/device/device_start.h"
#include "render/device/renderer.h"
#include "render/device/texture.h"
#include "support/test_device.h"

namespace {

// The channel layout, the pixel kind and magenta as a pixel of each screen format.
TEST(DeviceFormat, ScreenFormats) {
    // Shift is a channel's lowest bit and loss is 8 minus its width: green in 5-6-5 has 6 bits
    // from bit 5, giving shift 5 and loss 2. No alpha bits means loss 8. Magenta in 5-6-5 is 31 <<
    // 11 | 31 = 0xF81F.
    const struct {
        gpu::PixelFormat format;
        uint32_t redShift, redLoss, greenShift, greenLoss, blueShift, blueLoss;
        uint32_t alphaShift, alphaLoss;
        int kind;
        uint32_t magenta;
    } cases[] = {
        {gpu::kFormatR5G6B5, 11, 3, 5, 2, 0, 3, 0, 8, 2, 0xF81Fu},
        {gpu::kFormatX1R5G5B5, 10, 3, 5, 3, 0, 3, 0, 8, 3, 0x7C1Fu},
        {gpu::kFormatX8R8G8B8, 16, 0, 8, 0, 0, 0, 0, 8, 4, 0xFF00FFu},
    };
    for (const auto& c : cases) {
        TestDeviceSetup setup;
        setup.screenFormat = c.format;
        ASSERT_TRUE(StartTestDevice(setup)) << c.kind;
        EXPECT_EQ(g_device.m_red.shift, c.redShift) << c.kind;
        EXPECT_EQ(g_device.m_red.loss, c.redLoss) << c.kind;
        EXPECT_EQ(g_device.m_green.shift, c.greenShift) << c.kind;
        EXPECT_EQ(g_device.m_green.loss, c.greenLoss) << c.kind;
        EXPECT_EQ(g_device.m_blue.shift, c.blueShift) << c.kind;
        EXPECT_EQ(g_device.m_blue.loss, c.blueLoss) << c.kind;
        EXPECT_EQ(g_device.m_alpha.shift, c.alphaShift) << c.kind;
        EXPECT_EQ(g_device.m_alpha.loss, c.alphaLoss) << c.kind;
        EXPECT_EQ(g_device.m_pixelFormatKind, c.kind);
        EXPECT_EQ(g_device.ColorToPixel(255, 0, 255), c.magenta) << c.kind;
    }
}

TEST(DeviceFormat, GreenOfA565PixelAndTwoStagesOnAThirtyTwoBitScreen) {
    TestDeviceSetup setup;
    setup.screenFormat = gpu::kFormatR5G6B5;
    ASSERT_TRUE(StartTestDevice(setup));
    // 0x07E0 holds green 63; moved back up by its loss of 2 that is 252, or 0xFC, and not 255.
    EXPECT_EQ(g_device.PixelToGreen(0x07E0), 0xFCu);
    ASSERT_TRUE(StartTestDevice());
    EXPECT_TRUE(g_hasTwoStageBlend);
}

TEST(DeviceFormat, FitTextureSize) {
    ASSERT_TRUE(StartTestDevice());
    // Sides round up to a power of two and stay within the minimum and maximum: 100 x 30 gives 128
    // x 32, and 1000 x 5 gives 256 x 8. A ratio of 2 raises the short side to half the long one,
    // so 256 x 32 becomes 256 x 128. A ratio of 0 sets no limit.
    struct Case {
        uint32_t maxSize, ratio, w, h, wantW, wantH;
    } cases[] = {
        {256, 0, 100, 30, 128, 32}, {256, 0, 3, 1, 4, 1},      {256, 2, 256, 32, 256, 128},
        {256, 0, 0, 1, 1, 1},       {256, 0, 1000, 5, 256, 8}, {256, 2, 32, 256, 128, 256},
    };
    // The maximums and the ratio belong to the shared device, so they are saved here and put back
    // after the loop.
    uint32_t keepW = g_device.m_maxTextureWidth, keepH = g_device.m_maxTextureHeight;
    uint32_t keepR = g_device.m_maxTextureAspectRatio;
    for (const Case& c : cases) {
        g_device.m_minTextureWidth = g_device.m_minTextureHeight = 1;
        g_device.m_maxTextureWidth = g_device.m_maxTextureHeight = c.maxSize;
        g_device.m_maxTextureAspectRatio = c.ratio;
        // FitTextureSize changes its arguments in place; copies keep the original size for the
        // failure messages.
        uint32_t w = c.w, h = c.h;
        g_device.FitTextureSize(w, h);
        EXPECT_EQ(w, c.wantW) << c.w << "x" << c.h;
        EXPECT_EQ(h, c.wantH) << c.w << "x" << c.h;
    }
    g_device.m_maxTextureWidth = keepW;
    g_device.m_maxTextureHeight = keepH;
    g_device.m_maxTextureAspectRatio = keepR;
}

TEST(DeviceFormat, ConvertPalette) {
    // The result is 5 bits per channel with bit 15 set for opaque. Magenta, and colours very near
    // it, become 0x0421 with bit 15 clear, while {255, 4, 255} and {253, 0, 255} are just far
    // enough away to stay opaque. The last case gives 2, 6 and 10 for its channels, so 0x88CA.
    struct Case {
        uint8_t r, g, b;
        uint32_t want;
    } cases[] = {
        {255, 0, 255, 0x0421},
        {254, 3, 254, 0x0421},
        {255, 4, 255, 0xFC1F},
        {0, 0, 0, 0x8000},
        {253, 0, 255, 0xFC1F},
        {255, 255, 255, 0xFFFF},
        {0x12, 0x34, 0x56, 0x8000 | (0x12 >> 3) << 10 | (0x34 >> 3) << 5 | (0x56 >> 3)},
    };
    for (const Case& c : cases) {
        // The fourth byte is deliberately not zero; it must have no effect on the result.
        uint8_t entry[4] = {c.r, c.g, c.b, 0x77};
        uint32_t out = 0xDEAD;
        C3dDevice::ConvertPalette(&out, entry, 1);
        EXPECT_EQ(out, c.want) << int(c.r) << "," << int(c.g) << "," << int(c.b);
    }
}

gpu::PixelFormat Z(uint32_t bits) {
    return gpu::PixelFormat{gpu::PF_ZBUFFER, bits, 0, 0, 0, 0};
}

TEST(DeviceFormat, EnumZBufferKeepsSixteenBitsOrTheLast) {
    // Plays the part of the enumeration: it offers formats in order and stops once the callback
    // returns false. The callback leaves its choice in wanted.
    auto run = [](std::vector<gpu::PixelFormat> offered) {
        gpu::PixelFormat wanted{gpu::PF_ZBUFFER, 0, 0, 0, 0, 0};
        for (const auto& f : offered)
            if (!EnumZBufferCallback(&f, &wanted))
                break;
        return wanted.bitCount;
    };
    // 16 bits wins although 32 is listed after it. Without a 16-bit format, each accepted one
    // replaces the one before, so the last remains.
    EXPECT_EQ(run({Z(24), Z(16), Z(32)}), 16u);
    EXPECT_EQ(run({Z(24), Z(32)}), 32u);
    gpu::PixelFormat stencil{gpu::PF_ZBUFFER | gpu::PF_STENCILBUFFER, 32, 0, 0, 0, 0};
    EXPECT_EQ(run({stencil, Z(24)}), 24u);
    EXPECT_FALSE(EnumZBufferCallback(nullptr, nullptr));
}

TEST(DeviceInit, RefusesMissingArguments) {
    C3dDevice device;
    DeviceGuid guid;
    // A non-null handle that belongs to no window. It passes the null check, so the argument
    // errors below come from the other arguments.
    HWND fake = reinterpret_cast<HWND>(&guid);
    EXPECT_EQ(device.Init(nullptr, &guid, &guid, nullptr, 6), E_INVALIDARG);
    EXPECT_EQ(device.Init(fake, &guid, nullptr, nullptr, 6), E_INVALIDARG);
    // 7 is refused while the otherwise equal call with 6 gets past the argument check and fails
    // later, at the window.
    EXPECT_EQ(device.Init(fake, &guid, &guid, nullptr, 7), E_INVALIDARG);
    // A handle that is no window of this program has no GL context to give.
    EXPECT_EQ(device.Init(fake, &guid, &guid, nullptr, 6), kDevErrNoDirectDraw);
    EXPECT_EQ(device.Present(true), kDevErrNoPrimary);
    // Releasing must succeed on a device that never started, and again when repeated.
    EXPECT_EQ(device.ReleaseObjects(), S_OK);
    EXPECT_EQ(device.ReleaseObjects(), S_OK);
}

TEST(DeviceInit, InitialStates) {
    ASSERT_TRUE(StartTestDevice());
    gpu::Device* d = g_device.Gpu();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->GetTextureStageState(1, gpu::TSS_COLOROP), gpu::TOP_MODULATEALPHA_ADDCOLOR);
    EXPECT_EQ(d->GetTextureStageState(0, gpu::TSS_ADDRESSU), gpu::TADDRESS_CLAMP);
    EXPECT_EQ(d->GetTextureStageState(0, gpu::TSS_ADDRESSV), gpu::TADDRESS_CLAMP);
    // Outside its texture, stage 1 yields the border colour, opaque black, whereas stage 0 clamps
    // to the edge texels.
    EXPECT_EQ(d->GetTextureStageState(1, gpu::TSS_ADDRESSU), gpu::TADDRESS_BORDER);
    EXPECT_EQ(d->GetTextureStageState(1, gpu::TSS_BORDERCOLOR), 0xFF000000u);
    EXPECT_EQ(g_device.m_zBufferFormat.bitCount, 16u);
    EXPECT_TRUE(g_device.m_hasZBuffer);
}

TEST(DeviceInit, DeviceMadeAgainTakesTheOffsetsMeasuredOnTheSameScreen) {
    for (const gpu::PixelFormat& screen : {gpu::kFormatX8R8G8B8, gpu::kFormatR5G6B5}) {
        TestDeviceSetup setup;
        setup.screenFormat = screen;
        ASSERT_TRUE(StartTestDevice(setup));
        const float u = g_texelOffsetU, v = g_texelOffsetV;
        // Puts in values that differ from the measured ones, so the comparison passes only if the
        // restart sets the offsets itself.
        g_texelOffsetU = 0.1f;
        g_texelOffsetV = 0.2f;
        StopTestDevice();
        ASSERT_TRUE(StartTestDevice(setup));
        EXPECT_EQ(g_texelOffsetU, u);
        EXPECT_EQ(g_texelOffsetV, v);
    }
}

TEST(DeviceInit, MeasuredTexelOffsetDrawsTheCheckerCrisply) {
    for (const gpu::PixelFormat& screen : {gpu::kFormatX8R8G8B8, gpu::kFormatR5G6B5}) {
        TestDeviceSetup setup;
        setup.screenFormat = screen;
        ASSERT_TRUE(StartTestDevice(setup));
        // Zeroed first so that the values checked below must come from this measurement.
        g_texelOffsetU = 0.0f;
        g_texelOffsetV = 0.0f;
        ASSERT_TRUE(g_device.MeasureTexelOffset());
        // This layer samples texel centres at half a texel, as the old devices did; on a
        // 16-bit screen the rounding lets a slightly earlier candidate score as high.
        float tolerance = screen.bitCount == 16 ? 0.02f : 0.0f;
        EXPECT_NEAR(g_texelOffsetU, 0.5f, tolerance);
        EXPECT_NEAR(g_texelOffsetV, 0.5f, tolerance);
    }
    ASSERT_TRUE(StartTestDevice());
    // The checker drawn one to one through the renderer comes out without blur.
    static const uint32_t W = 0xFFFFFFFF, B = 0xFF000000;
    // Blocks of 2 x 2 pixels in pure black and white: sampling off the texel centres would mix
    // neighbours into grey, which the exact comparison rejects.
    const uint32_t checker[16] = {B, B, W, W, B, B, W, W, W, W, B, B, W, W, B, B};
    CTexture t(4, 4, 4);
    t.Update(0, 0, 4, 4, checker, false, 0);
    g_renderer->ResetLists();
    // Blue occurs nowhere in the checker, so a pixel that was not drawn cannot pass for one that
    // was.
    g_renderer->m_clearColor = 0xFF0000FF;
    g_renderer->BeginFrame();
    t.DrawSurface(20, 30, 4, 4, 0xFFFFFFFF);
    ASSERT_TRUE(g_renderer->DrawScene());
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(ReadTestPixel(20 + x, 30 + y), checker[y * 4 + x] & 0xFFFFFF) << x << y;
}

TEST(DeviceInit, ClearAndPresent) {
    ASSERT_TRUE(StartTestDevice());
    EXPECT_EQ(g_device.Clear(0xFF336699), S_OK);
    EXPECT_EQ(ReadTestPixel(5, 5), 0x336699u);
    EXPECT_TRUE(g_device.SaveRenderTarget());
    // Overwrites the saved picture, so reading 0x336699 again proves that the restore brings back
    // pixels.
    EXPECT_EQ(g_device.Clear(0xFF000000), S_OK);
    EXPECT_TRUE(g_device.RestoreRenderTarget());
    EXPECT_EQ(ReadTestPixel(63, 63), 0x336699u);
    EXPECT_EQ(g_device.Present(true), S_OK);
}

} // namespace

namespace {

LRESULT MainProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    return platform::DefWindowProc(w, m, wp, lp);
}

TEST(DeviceStart, TheMainWindowShowsAFrame) {
    // The main window's route fills the same global device, so the test device has to be gone
    // first.
    StopTestDevice();
    HWND main = platform::CreateWindow("main", 0, 0, 64, 48, MainProc);
    ASSERT_NE(main, nullptr);
    uint8_t guid[16] = {};
    DeviceStartRequest request;
    request.driverGuid = guid;
    request.deviceGuid = guid;
    request.bitCount = 32;
    ASSERT_GE(StartMainDevice(main, request), 0);
    ASSERT_TRUE(CreateMainRenderer());
    // The request names no size; the device takes it from the 64 x 48 window.
    EXPECT_EQ(g_device.m_width, 64u);
    EXPECT_EQ(g_device.m_height, 48u);
    g_renderer->m_clearColor = 0xFF204060;
    g_renderer->BeginFrame();
    EXPECT_TRUE(g_renderer->DrawScene());
    // Flip is called after the scene is drawn. The count stands at 1 afterwards, and the frame's
    // pixels can still be read.
    g_renderer->Flip(true);
    EXPECT_EQ(g_renderer->m_frameCount, 1);
    EXPECT_EQ(ReadTestPixel(10, 10), 0x204060u);
    // Shutdown's half, as the start-up steps take it: the renderer, then the device's objects.
    g_device.DeleteRenderer(g_renderer);
    // The pointer is shared by all tests, so it must not go on referring to the deleted renderer.
    g_renderer = nullptr;
    EXPECT_EQ(g_device.ReleaseObjects(), S_OK);
    // The window goes last, after the device that was started on it has released its objects.
    platform::DestroyWindow(main);
}

} // namespace
