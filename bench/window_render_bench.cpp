// Forty frame windows (title bar, body, text) drawn each frame through UIWindowMgr::Render into
// the offscreen device, against queuing the same surface tiles straight into the renderer; a
// frame in which every window's title changes, so that each redraws and sends its title's rows
// again; and one in which every window redraws the pixels it had. Warm frames also count their
// allocations. The windows take their frame colours from a colour chip in an archive of the
// benchmark.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "files/bitmap_res.h"
#include "files/file_mgr.h"
#include "platform/code_page_convert.h"
#include "render/device/dc_bitmap.h"
#include "render/device/device.h"
#include "render/device/renderer.h"
#include "render/device/texture.h"
#include "support/archive_writer.h"
#include "support/bench_frames.h"
#include "support/bitmap_writer.h"
#include "support/scene_teardown.h"
#include "support/window_tiles.h"
#include "ui/framework/frame_wnd.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"

namespace {

constexpr int kWindows = 40;
constexpr int kWidth = 1024, kHeight = 768;

class BenchFrame : public UIFrameWnd {
public:
    explicit BenchFrame(int n) : m_n(n) {}
    void OnDraw() override {
        ClearDC(0xFFFF00FF);
        DrawBox(0, 0, m_w, 17, 0x804020);
        TextOutA(18, 3, m_title, 0, 0, 12, 0xFFFFFF);
        DrawBody(17, 0, nullptr);
        for (int line = 0; line < 4; ++line)
            TextOutA(8, 26 + 15 * line, "Lorem ipsum dolor sit amet", 0, 0, 12, 0x000000);
    }
    int m_n;
    char m_title[32] = {};
};

struct Desk {
    std::vector<BenchFrame*> windows;
    bool ready = false;

    bool Start() {
        return StartOnBenchDevice(ready, kWidth, kHeight, [this] { return Build(); });
    }

    bool Build() {
        g_windowMgr.SetSize(kWidth, kHeight);
        // The frames' colours come from the colour chip, as in the game's data.
        RegisterPictureResources();
        CArchiveWriter pak;
        const std::vector<uint8_t> chip = MakeFramedBmp(32, 16, 0xB0C8E0, 0x405060);
        pak.Add(CodePageLiteral("data\\texture\\유저인터페이스\\colorchip.bmp", 949),
                std::string(chip.begin(), chip.end()));
        if (!pak.WriteTo((BenchDataFolder().root / "bench.dnf").string()) ||
            !g_fileMgr.AddPak("bench.dnf"))
            return false;
        // Usual sizes: small boxes, item and status windows, a few large ones.
        const int sizes[][2] = {{280, 120}, {200, 300}, {300, 200}, {160, 100}, {400, 300}};
        for (int i = 0; i < kWindows; ++i) {
            auto* w = new BenchFrame(i);
            std::snprintf(w->m_title, sizeof w->m_title, "Window %d", i);
            w->Create(sizes[i % 5][0], sizes[i % 5][1]);
            w->m_x = (i * 97) % (kWidth - 400);
            w->m_y = (i * 53) % (kHeight - 300);
            g_windowMgr.AddWindow(w);
            windows.push_back(w);
        }
        return true;
    }
    // The manager owns the windows.
    ~Desk() { g_windowMgr.RemoveAllWindows(); }
};

Desk& GetDesk() {
    return BenchScene<Desk>();
}

// The same tiles as the manager draws, queued by hand.
void DirectFrame(const Desk& desk) {
    g_renderer->BeginFrame();
    for (BenchFrame* w : desk.windows)
        QueueWindowTiles(*w);
    g_renderer->DrawScene();
    g_device.Gpu()->WaitIdle();
}

template <class Frame> void Run(benchmark::State& state, Frame frame) {
    if (RunWarmFrames(state, GetDesk().Start(), 3, frame))
        state.counters["windows"] = kWindows;
}

void BM_UnchangedWindowsThroughManager(benchmark::State& state) {
    Run(state, [] { WindowManagerFrame(); });
}
BENCHMARK(BM_UnchangedWindowsThroughManager)->Unit(benchmark::kMillisecond);

void BM_SameTilesQueuedDirectly(benchmark::State& state) {
    Run(state, [] { DirectFrame(GetDesk()); });
}
BENCHMARK(BM_SameTilesQueuedDirectly)->Unit(benchmark::kMillisecond);

// A title that differs from the last frame's, as a clock or a counter in it would.
void RetitleWindows(Desk& desk, unsigned frame) {
    for (BenchFrame* w : desk.windows) {
        std::snprintf(w->m_title, sizeof w->m_title, "Window %d - %u", w->m_n, frame);
        w->Invalidate();
    }
}

void BM_EveryWindowRedraws(benchmark::State& state) {
    unsigned frame = 0;
    Run(state, [&frame] {
        RetitleWindows(GetDesk(), ++frame);
        WindowManagerFrame();
    });
}
BENCHMARK(BM_EveryWindowRedraws)->Unit(benchmark::kMillisecond);

void BM_EveryWindowRedrawsTheSamePixels(benchmark::State& state) {
    Run(state, [] {
        g_windowMgr.InvalidateAll();
        WindowManagerFrame();
    });
}
BENCHMARK(BM_EveryWindowRedrawsTheSamePixels)->Unit(benchmark::kMillisecond);

} // namespace
