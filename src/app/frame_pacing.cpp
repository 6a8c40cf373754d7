#include "app/frame_pacing.h"

#include "platform/clock.h"

namespace {
uint32_t g_lastFrame = 0;
bool g_started = false;
constexpr uint32_t kFrameMs = 1000 / 60;
} // namespace

void WaitForNextFrame() {
    uint32_t now = platform::timeGetTime();
    if (g_started) {
        uint32_t elapsed = now - g_lastFrame;
        if (elapsed < kFrameMs) {
            platform::Sleep(kFrameMs - elapsed);
            now = platform::timeGetTime();
        }
    }
    g_started = true;
    g_lastFrame = now;
}
