// A warm frame of the login mode on the character select (state 7, nothing received) against
// clearing and presenting an empty frame on the same offscreen device. Warm frames count their
// allocations.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>

#include "app/mode_mgr.h"
#include "common/client_locale.h"
#include "login/login_mode.h"
#include "platform/clock.h"
#include "render/device/device.h"
#include "render/device/renderer.h"
#include "support/bench_frames.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"

namespace {

constexpr int kWidth = 1024, kHeight = 768;

// Each reading of the clock is one frame later, so that the frame pacing never waits.
std::atomic<uint32_t> g_now{1000000};
uint32_t SteppingClock() {
    return g_now.fetch_add(20);
}

struct Login {
    CLoginMode* mode = nullptr;
    bool Start() {
        if (mode)
            return true;
        if (!StartBenchDevice(kWidth, kHeight))
            return false;
        platform::SetTimeSource(SteppingClock);
        g_windowMgr.SetSize(kWidth, kHeight);
        if (const char* service = std::getenv("GC_BENCH_SERVICE"))
            g_serviceType = std::atoi(service);
        mode = new CLoginMode();
        g_modeMgr.m_curMode = mode;
        g_modeMgr.m_curModeType = 0;
        mode->m_fadeInPending = 0;
        mode->m_state = 7;
        mode->OnChangeState(7);
        return true;
    }
};

Login& GetLogin() {
    static Login login;
    return login;
}

void EmptyFrame() {
    g_renderer->BeginFrame();
    g_renderer->DrawScene();
    g_renderer->Flip(true);
    g_device.Gpu()->WaitIdle();
}

void LoginFrame() {
    GetLogin().mode->OnUpdate();
    g_device.Gpu()->WaitIdle();
}

template <class Frame> void Run(benchmark::State& state, Frame frame) {
    RunWarmFrames(state, GetLogin().Start(), 5, frame);
}

void BM_EmptyFrameClearAndPresent(benchmark::State& state) {
    Run(state, [] { EmptyFrame(); });
}
BENCHMARK(BM_EmptyFrameClearAndPresent)->Unit(benchmark::kMicrosecond);

void BM_WarmLoginFrameCharacterSelect(benchmark::State& state) {
    Run(state, [] { LoginFrame(); });
}
BENCHMARK(BM_WarmLoginFrameCharacterSelect)->Unit(benchmark::kMicrosecond);

} // namespace
