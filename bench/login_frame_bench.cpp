// A warm frame of the login mode on the character select (state 7, nothing received) against
// clearing and presenting an empty frame on the same offscreen device, and against its floor:
// the same backdrop pictures, window surfaces and cursor queued straight into the renderer and
// presented, which pays the same present copy of the software rasteriser. Warm frames count their
// allocations; the data folder holds the mouse cursor and the backdrop's pictures. The moving
// cursor's frames are drawn with repeats on, as the program draws them. The paced run lets the
// login mode run on the real clock, sleeping between frames as the program does, and reports
// the CPU time it takes per second of wall time.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "app/client_info.h"
#include "app/frame_drawing.h"
#include "app/mode_mgr.h"
#include "app/mouse_device.h"
#include "common/client_locale.h"
#include "files/action.h"
#include "files/bitmap_res.h"
#include "files/file_mgr.h"
#include "files/sprite.h"
#include "login/login_mode.h"
#include "platform/clock.h"
#include "platform/code_page_convert.h"
#include "render/device/device.h"
#include "render/device/renderer.h"
#include "render/device/sprite_resource_seams.h"
#include "render/device/texture_manager.h"
#include "support/bench_frames.h"
#include "support/bitmap_writer.h"
#include "support/scene_teardown.h"
#include "support/sprite_writers.h"
#include "support/window_tiles.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"

namespace {

constexpr int kWidth = 1024, kHeight = 768;

// Each reading of the clock is one frame later, so that the frame pacing never waits.
std::atomic<uint32_t> g_now{1000000};
uint32_t SteppingClock() {
    return g_now.fetch_add(20);
}

// The mouse cursor, as the game's data has it: one action of four 24 x 24 frames.
void PutCursor() {
    SpriteFixture sprite;
    SpriteFrameFixture frame;
    frame.width = frame.height = 24;
    for (int i = 0; i < 24 * 24; ++i)
        frame.indexes.push_back(uint8_t(i % 7 == 0 ? 0 : 1 + i % 5));
    sprite.paletteFrames.push_back(frame);
    for (int i = 1; i < 6; ++i)
        sprite.palette[size_t(i) * 4] = uint8_t(40 * i);
    PutBenchFile("data/sprite/cursors.spr", WriteSprite(sprite));
    ActionFixture action;
    ActionFrameFixture motion;
    ActionLayerFixture layer;
    layer.width = layer.height = 24;
    motion.layers.push_back(layer);
    action.actions.assign(9, std::vector<ActionFrameFixture>(4, motion));
    PutBenchFile("data/sprite/cursors.act", WriteAction(action));
}

// The backdrop's pictures at the sizes of the game's: twelve tiles of 256 x 256, the tape
// pieces, the grade badge, the adult mark and the four rating texts, each of its own colour.
void PutBackdropPictures() {
    g_fileMgr.SetNameToUtf8([](std::string_view name, std::string* utf8) {
        return code_page_convert::ToUtf8(949, name, *utf8);
    });
    RegisterPictureResources();
    const std::string folder = "data/texture/유저인터페이스/";
    for (int r = 1; r <= 3; ++r)
        for (int k = 1; k <= 4; ++k)
            PutBenchFile(folder + "T_배경" + std::to_string(r) + "-" + std::to_string(k) + ".bmp",
                         MakeSolidBmp(256, 256, uint32_t(0x203040 * r + 0x101010 * k)));
    for (int k = 1; k <= 4; ++k)
        PutBenchFile(folder + "T_테입" + std::to_string(k) + ".tga",
                     MakeSolidTga(256, 128, 0xFFC0A000u + uint32_t(k)));
    PutBenchFile(folder + "T_GameGrade.tga", MakeSolidTga(128, 128, 0xFF40C040u));
    PutBenchFile(folder + "T_던미어성인.tga", MakeSolidTga(256, 128, 0x80FF2020u));
    for (int k = 1; k <= 4; ++k)
        PutBenchFile(folder + "T_R" + std::to_string(k) + ".tga",
                     MakeSolidTga(256, k <= 2 ? 256 : 128, 0xC0FFFFFFu - uint32_t(k)));
}

struct Login {
    CLoginMode* mode = nullptr;
    bool Start() {
        if (mode)
            return true;
        BenchDataFolder();
        if (!StartBenchDevice(kWidth, kHeight))
            return false;
        InstallSpriteResourceSeams();
        RegisterSpriteResources();
        RegisterActionResources();
        PutCursor();
        PutBackdropPictures();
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
    ~Login() {
        if (!mode)
            return;
        g_modeMgr.m_curMode = nullptr;
        delete mode;
        g_windowMgr.RemoveAllWindows();
        g_fileMgr.SetNameToUtf8(nullptr);
    }
};

Login& GetLogin() {
    return BenchScene<Login>();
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

// The backdrop's pictures with their places as the window manager lays them out, once its
// first frame has placed the movable pieces.
struct QueuedPicture {
    CTexture* texture;
    float left, top, right, bottom;
};

std::vector<QueuedPicture> BackdropPictures() {
    const UIWindowMgr& m = g_windowMgr;
    const bool secondTiles = g_serviceType != kServiceKorea && g_loginBackdropIndex == 0;
    const std::string ui = "유저인터페이스\\";
    const auto texture = [&](const std::string& utf8) {
        return g_textureCache.GetTexture(CodePageLiteral((ui + utf8).c_str(), 949), false);
    };
    const float c = float(kWidth / 4), b = float(kHeight / 3);
    std::vector<QueuedPicture> pictures;
    for (int r = 1; r <= 3; ++r)
        for (int k = 1; k <= 4; ++k)
            pictures.push_back({texture(std::string(secondTiles ? "T2_배경" : "T_배경") +
                                        std::to_string(r) + "-" + std::to_string(k) + ".bmp"),
                                (k - 1) * c, (r - 1) * b, k * c, r * b});
    const float tapeTop = float(int(m.m_tapeY + 2.5f * b)),
                tapeBottom = float(int(m.m_tapeY + 3.0f * b));
    for (int k = 1; k <= 4; ++k)
        pictures.push_back({texture("T_테입" + std::to_string(k) + ".tga"), (k - 1) * c, tapeTop,
                            k * c, tapeBottom});
    pictures.push_back({texture("T_GameGrade.tga"), float(m.m_badgeX), float(m.m_badgeY),
                        float(m.m_badgeX + m.m_badgeW), float(m.m_badgeY + m.m_badgeH)});
    const float markX = float(int(m.m_adultMarkX + 3.1f * c)),
                markY = float(int(m.m_adultMarkY + 2.4f * b));
    pictures.push_back(
        {texture("T_던미어성인.tga"), markX, markY, markX + c, markY + float(int(b) / 2)});
    const float rowY = m.m_rateTextY + 0.1f * b;
    for (int j = 0; j < 2; ++j) {
        const float x = m.m_rateTextX + j * c + 0.2f * c;
        pictures.push_back(
            {texture("T_R" + std::to_string(1 + j) + ".tga"), x, rowY, x + c, rowY + b});
        pictures.push_back({texture("T_R" + std::to_string(3 + j) + ".tga"), x, rowY + b, x + c,
                            rowY + b + float(int(b) / 2)});
    }
    return pictures;
}

// The login frame's draws queued directly: the pictures resolved once, every shown window's
// surface tile by tile, the cursor's frame, then drawn and presented as the mode presents them.
void SameDrawsQueuedDirectly(const std::vector<QueuedPicture>& pictures) {
    g_renderer->BeginFrame();
    for (const QueuedPicture& p : pictures)
        CMode::DrawTexture(p.left, p.top, p.right, p.bottom, 0, 0.0999f, 0xFFFFFFFFu, p.texture,
                           0.0f, 0.0f, 1.0f, 1.0f);
    for (const UIWindow* w : g_windowMgr.m_zOrder)
        if (w->m_show && w->m_dc)
            QueueWindowTiles(*w);
    const CLoginMode& mode = *GetLogin().mode;
    DrawCursorSprite(int(g_mouse.m_x + mode.m_cursorOffsetX),
                     int(g_mouse.m_y + mode.m_cursorOffsetY), mode.m_cursorKind,
                     mode.m_cursorFrame);
    if (g_renderer->DrawScene(0))
        g_renderer->Flip(true);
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

void BM_SameDrawsQueuedDirectlyAndPresented(benchmark::State& state) {
    if (!GetLogin().Start()) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    LoginFrame(); // places the backdrop's pieces and loads the pictures
    const std::vector<QueuedPicture> pictures = BackdropPictures();
    Run(state, [&] { SameDrawsQueuedDirectly(pictures); });
    state.counters["pictures"] = double(pictures.size());
    state.counters["windows"] = double(g_windowMgr.m_zOrder.size());
}
BENCHMARK(BM_SameDrawsQueuedDirectlyAndPresented)->Unit(benchmark::kMicrosecond);

// The same screen as the program draws it while the mouse moves: repeats are on, and each
// frame's cursor stands one pixel further along, so that every frame differs from the last.
void BM_MovingCursorLoginFrame(benchmark::State& state) {
    const bool started = GetLogin().Start();
    if (started)
        g_renderer->SetRepeatsSkipped(true);
    int step = 0;
    RunWarmFrames(state, started, 5, [&] {
        g_mouse.m_x = 100 + step++ % 400;
        g_mouse.m_y = 300;
        LoginFrame();
    });
    if (started)
        g_renderer->SetRepeatsSkipped(false);
}
BENCHMARK(BM_MovingCursorLoginFrame)->Unit(benchmark::kMicrosecond);

double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double WallSeconds() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// One iteration is one second of paced frames on the real clock; "cpu_per_wall" is the CPU time
// of the whole process (the rasteriser's threads too) per second of wall time.
void BM_PacedIdleLoginFrameCpuPerSecond(benchmark::State& state) {
    if (!GetLogin().Start()) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    platform::SetTimeSource(nullptr);
    // Idle, the program leaves out frames that repeat the last one.
    g_renderer->SetRepeatsSkipped(true);
    for (int i = 0; i < 5; ++i)
        LoginFrame();
    double cpu = 0.0, wall = 0.0;
    int frames = 0;
    for (auto _ : state) {
        const double cpu0 = ProcessCpuSeconds(), wall0 = WallSeconds();
        while (WallSeconds() - wall0 < 1.0) {
            LoginFrame();
            ++frames;
        }
        cpu += ProcessCpuSeconds() - cpu0;
        wall += WallSeconds() - wall0;
    }
    platform::SetTimeSource(SteppingClock);
    g_renderer->SetRepeatsSkipped(false);
    state.counters["cpu_per_wall"] = wall > 0 ? cpu / wall : 0.0;
    state.counters["frames_per_second"] = wall > 0 ? frames / wall : 0.0;
}
BENCHMARK(BM_PacedIdleLoginFrameCpuPerSecond)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
