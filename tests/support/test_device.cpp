/*
 * Runs one shared window, device and renderer for all drawing tests in the process.
 * StartTestDevice keeps the running set when the setup matches and otherwise tears it down and
 * builds a new one, so tests with equal setups share renderer state. The two ReadTest functions
 * copy the device's target into a surface, while LockedBackBufferPixel reads the memory the
 * renderer has locked.
 */
#include "support/test_device.h"

#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/window/message_box.h"
#include "platform/window/window.h"
#include "render/device/device.h"
#include "render/device/renderer.h"

namespace {

HWND g_testWindow = nullptr;
bool g_running = false;
TestDeviceSetup g_current;

LRESULT TestProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    return platform::DefWindowProc(w, m, wp, lp);
}

bool Same(const TestDeviceSetup& a, const TestDeviceSetup& b) {
    return a.width == b.width && a.height == b.height && a.screenFormat == b.screenFormat &&
           a.maxTextureSize == b.maxTextureSize && a.vertexFog == b.vertexFog;
}

} // namespace

bool StartTestDevice(const TestDeviceSetup& setup) {
    if (g_running && Same(setup, g_current) && g_renderer)
        return true;
    // Also clears up what an earlier start left behind when it failed halfway, as those returns
    // release nothing themselves.
    StopTestDevice();
    // No test may block on a box.
    platform::SetMessageBoxHandler([](const platform::MessageBoxRequest&) { return IDOK; });
    // Headless unless the caller chose a driver (the benchmarks have no test main to ask).
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    g_testWindow =
        platform::CreateWindow("test", 0, 0, int(setup.width), int(setup.height), TestProc);
    if (!g_testWindow)
        return false;
    gpu::DeviceOptions options;
    options.screenFormat = setup.screenFormat;
    options.maxTextureSize = setup.maxTextureSize;
    options.vertexFog = setup.vertexFog;
    // The options have to be set before Init, which creates the device.
    g_device.SetGpuOptions(options);
    DeviceGuid guid;
    if (g_device.Init(g_testWindow, &guid, &guid, nullptr, kDeviceBackBuffer) < 0)
        return false;
    g_renderer = g_device.CreateRenderer();
    if (!g_renderer)
        return false;
    // Recorded only after full success, so a failed start is never taken for a running device.
    g_current = setup;
    g_running = true;
    return true;
}

void StopTestDevice() {
    // Teardown runs in reverse order of creation: renderer, device objects, then the window they
    // draw to.
    if (g_renderer) {
        g_device.DeleteRenderer(g_renderer);
        g_renderer = nullptr;
    }
    g_device.ReleaseObjects();
    // Later tests in the same process read the screen size from the window, not this device.
    g_device.m_width = g_device.m_height = 0;
    if (g_testWindow) {
        platform::DestroyWindow(g_testWindow);
        g_testWindow = nullptr;
    }
    g_running = false;
}

uint32_t ReadTestPixel(int x, int y) {
    gpu::Device* d = g_device.Gpu();
    if (!d)
        return 0xDEADBEEF;
    // The whole target is copied for a single pixel; ReadTestPicture is cheaper for checking many.
    gpu::Surface s(d->TargetWidth(), d->TargetHeight(), d->ScreenFormat());
    if (!d->ReadTarget(s))
        return 0xDEADBEEF;
    return s.GetPixel(uint32_t(x), uint32_t(y));
}

std::vector<uint32_t> ReadTestPicture() {
    std::vector<uint32_t> picture;
    gpu::Device* d = g_device.Gpu();
    if (!d)
        return picture;
    gpu::Surface s(d->TargetWidth(), d->TargetHeight(), d->ScreenFormat());
    if (!d->ReadTarget(s))
        return picture;
    picture.reserve(size_t(s.Width()) * s.Height());
    for (uint32_t y = 0; y < s.Height(); ++y)
        for (uint32_t x = 0; x < s.Width(); ++x)
            picture.push_back(s.GetPixel(x, y));
    return picture;
}

// Valid only while the lock is held. The pitch is in bytes: with a pitch of 256, pixel (3, 2) lies
// at 2 * 256 + 3 * 4 = 524.
uint32_t LockedBackBufferPixel(int x, int y) {
    uint32_t p = 0;
    std::memcpy(&p,
                g_renderer->m_lockedPixels + size_t(y) * size_t(g_renderer->m_lockedPitch) +
                    size_t(x) * 4,
                4);
    return p & 0xFFFFFF;
}
