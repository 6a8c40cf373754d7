#pragma once
// The 3D device and the renderer on a hidden window of the offscreen video driver, for tests
// that draw for real and read the pixels back.

#include <cstdint>
#include <vector>

#include "platform/gpu/gpu_defs.h"

struct TestDeviceSetup {
    uint32_t width = 64;
    uint32_t height = 64;
    gpu::PixelFormat screenFormat = gpu::kFormatX8R8G8B8;
    uint32_t maxTextureSize = 0;
    bool vertexFog = true;
};

// Starts g_device and g_renderer as asked, reusing them when they already run that way.
// False when no OpenGL context can be had.
bool StartTestDevice(const TestDeviceSetup& setup = TestDeviceSetup{});
void StopTestDevice();
// The back buffer as 0x00RRGGBB (32-bit screens) or screen-format values.
uint32_t ReadTestPixel(int x, int y);
// The whole back buffer, row by row, as ReadTestPixel gives each pixel; empty without a device.
std::vector<uint32_t> ReadTestPicture();
// A pixel of the back buffer g_renderer holds locked (32-bit screens), as 0x00RRGGBB.
uint32_t LockedBackBufferPixel(int x, int y);
