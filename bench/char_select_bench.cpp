// A warm frame of the character select window with three composed previews, drawn through the
// window manager (which redraws the window every frame), against queuing the same sprite layers
// straight through CMode::DrawSprite; and, to tell the costs apart, the frame without the
// redraw and the layers with the window's surface queued by hand. Warm frames count their
// allocations.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/mode_mgr.h"
#include "common/client_locale.h"
#include "files/action.h"
#include "files/bitmap_res.h"
#include "files/file_mgr.h"
#include "files/layered_image.h"
#include "files/palette.h"
#include "files/res_mgr.h"
#include "files/sprite.h"
#include "files/ui_resource_mgr.h"
#include "login/login_mode.h"
#include "platform/code_page_convert.h"
#include "render/device/dc_bitmap.h"
#include "render/device/device.h"
#include "render/device/renderer.h"
#include "render/device/sprite_resource_seams.h"
#include "render/device/texture.h"
#include "session/game_session.h"
#include "session/login_globals.h"
#include "support/archive_writer.h"
#include "support/bench_frames.h"
#include "support/bitmap_writer.h"
#include "support/scene_teardown.h"
#include "support/sprite_writers.h"
#include "support/temp_data_folder.h"
#include "support/test_device.h"
#include "support/window_tiles.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/windows/account/select_char_wnd.h"
#include "ui/windows/window_factories.h"

namespace {

constexpr int kWidth = 1024, kHeight = 768;

std::string Archived(const std::string& name, const std::string& folder) {
    return "data\\" + (name.compare(0, folder.size(), folder) == 0 ? name : folder + name);
}

// A sprite of one w x h frame of palette indexes 1 to 15 in stripes.
std::vector<uint8_t> Sprite(int w, int h) {
    SpriteFixture s;
    SpriteFrameFixture f;
    f.width = uint16_t(w);
    f.height = uint16_t(h);
    for (int i = 0; i < w * h; ++i)
        f.indexes.push_back(uint8_t(1 + (i / w) % 15));
    s.paletteFrames.push_back(f);
    for (int i = 1; i < 16; ++i) {
        s.palette[size_t(i) * 4] = uint8_t(16 * i);
        s.palette[size_t(i) * 4 + 1] = uint8_t(255 - 16 * i);
        s.palette[size_t(i) * 4 + 2] = 128;
    }
    return WriteSprite(s);
}

std::vector<uint8_t> Action(int w, int h, int attachY) {
    ActionFixture a;
    for (int action = 0; action < 17; ++action) {
        ActionFrameFixture f;
        ActionLayerFixture layer;
        layer.width = w;
        layer.height = h;
        f.layers.push_back(layer);
        f.attachPoints.push_back({0, attachY, 0, 0});
        a.actions.push_back({f});
    }
    return WriteAction(a);
}

struct Screen {
    CLoginMode* mode = nullptr;
    UISelectCharWnd* window = nullptr;
    // The layers the window draws, resolved once, with their places.
    struct Layer {
        const CActRes* act;
        const CSprRes* spr;
        float x, y;
    };
    std::vector<Layer> layers;
    bool ready = false;

    bool Start() {
        return StartOnBenchDevice(ready, kWidth, kHeight, [this] { return Build(); });
    }

    bool Build() {
        InstallSpriteResourceSeams();
        RegisterPictureResources();
        RegisterSpriteResources();
        RegisterActionResources();
        RegisterLayeredImageResources();
        g_codePage = 949;
        g_windowMgr.SetSize(kWidth, kHeight);
        // The window is made through the catalogue, whose factories the program registers at
        // start-up.
        RegisterWindowFactories();
        CUIResourceMgr::CreateInstance();
        g_session.BuildSpriteNameTables();
        g_session.ConnectSpritePathBuilder();
        g_session.SetSex(1);
        for (int id : {5, 6, 7})
            g_session.m_accessoryNames[size_t(id)] = "_bench" + std::to_string(id);

        CArchiveWriter pak;
        auto picture = [&](const char* utf8, int w, int h, uint32_t rgb) {
            const std::vector<uint8_t> bmp = MakeSolidBmp(w, h, rgb);
            pak.Add(CodePageLiteral((std::string("data\\texture\\유저인터페이스\\") + utf8).c_str(),
                                    949),
                    std::string(bmp.begin(), bmp.end()));
        };
        picture("login_interface\\win_select2.bmp", 576, 358, 0xD0C8C0);
        picture("login_interface\\box_select.bmp", 126, 145, 0xFF00FF);
        for (const char* name : {"btn_ok", "btn_make", "btn_cancel", "btn_del", "btn_charge",
                                 "btn_big_used", "btn_del_res", "btn_cancel_res"})
            for (const char* suffix : {".bmp", "_a.bmp", "_b.bmp"})
                picture((std::string(name) + suffix).c_str(), 42, 20, 0x406080);

        mode = new CLoginMode();
        g_modeMgr.m_curMode = mode;
        g_modeMgr.m_curModeType = 0;
        g_session.m_charSlotCount = 9;
        g_session.m_lastUsableSlot = 8;
        g_session.m_premiumSlotFirst = 9;
        for (int slot = 0; slot < 3; ++slot) {
            CHARACTER_INFO c;
            c.SetU32(0, uint32_t(1000 + slot));
            c.bytes[56] = uint8_t(slot); // three jobs
            c.bytes[58] = uint8_t(slot + 1);
            c.bytes[62] = 50;
            c.bytes[66] = 5;
            c.bytes[70] = 6;
            c.bytes[72] = 7;
            const std::string name = "Bench" + std::to_string(slot);
            std::copy(name.begin(), name.end(), c.bytes + 78);
            c.bytes[108] = uint8_t(slot);
            mode->AddChar(c);
            CHARACTER_INFO copy = c;
            CharPreview p;
            BuildCharPreview(p, copy, 1);
            const int sizes[5][2] = {{40, 80}, {32, 32}, {30, 20}, {30, 20}, {30, 20}};
            for (int i = 0; i < 5; ++i) {
                const std::vector<uint8_t> spr = Sprite(sizes[i][0], sizes[i][1]);
                const std::vector<uint8_t> act = Action(sizes[i][0], sizes[i][1], i == 0 ? -60 : 0);
                pak.Add(Archived(p.sprName[i], "sprite\\"), std::string(spr.begin(), spr.end()));
                pak.Add(Archived(p.actName[i], "sprite\\"), std::string(act.begin(), act.end()));
            }
        }
        g_charCount = 3;
        if (!pak.WriteTo((BenchDataFolder().root / "bench.dnf").string()) ||
            !g_fileMgr.AddPak("bench.dnf"))
            return false;
        window = dynamic_cast<UISelectCharWnd*>(g_windowMgr.MakeWindow(5));
        if (!window)
            return false;
        for (int slot = 0; slot < 3; ++slot) {
            const CharPreview& p = window->m_previews[size_t(slot)];
            for (int i = 0; i < 5; ++i) {
                const auto* act =
                    dynamic_cast<const CActRes*>(GetResMgr().GetRes(p.actName[i].c_str()));
                const auto* spr =
                    dynamic_cast<const CSprRes*>(GetResMgr().GetRes(p.sprName[i].c_str()));
                if (!act || !spr)
                    return false;
                layers.push_back({act, spr, float(window->m_x + p.x), float(window->m_y + p.y)});
            }
        }
        return true;
    }
    // The window holds its pictures and sprites: it goes before the resource manager does.
    ~Screen() {
        g_windowMgr.RemoveAllWindows();
        if (mode) {
            g_modeMgr.m_curMode = nullptr;
            delete mode;
        }
    }
};

Screen& GetScreen() {
    return BenchScene<Screen>();
}

// The window manager's frame of the login screens: its mouse step invalidates the select window
// every frame (so that the previews move), then every window's step and the drawing. Without
// the mouse step the window's surface stays as it was drawn.
void ManagerFrame(bool mouseStep) {
    g_renderer->BeginFrame();
    if (mouseStep)
        g_windowMgr.ProcessMouse();
    g_windowMgr.OnProcess();
    g_windowMgr.Render();
    g_renderer->DrawScene();
    g_device.Gpu()->WaitIdle();
}

void DirectFrame() {
    g_renderer->BeginFrame();
    for (const Screen::Layer& l : GetScreen().layers)
        GetScreen().mode->DrawSprite(l.x, l.y, l.act, l.spr, 0, 0, 1.0f, 0, 0xFFFFFFFF);
    g_renderer->DrawScene();
    g_device.Gpu()->WaitIdle();
}

// The window's own surface tiles queued by hand, then the layers: what the manager's frame
// costs beyond the previews is this surface.
void DirectFrameWithSurface() {
    g_renderer->BeginFrame();
    QueueWindowTiles(*GetScreen().window);
    for (const Screen::Layer& l : GetScreen().layers)
        GetScreen().mode->DrawSprite(l.x, l.y, l.act, l.spr, 0, 0, 1.0f, 0, 0xFFFFFFFF);
    g_renderer->DrawScene();
    g_device.Gpu()->WaitIdle();
}

template <class Frame> void Run(benchmark::State& state, Frame frame) {
    if (RunWarmFrames(state, GetScreen().Start(), 5, frame, "no OpenGL context or no fixtures"))
        state.counters["layers"] = double(GetScreen().layers.size());
}

void BM_SelectScreenFrame(benchmark::State& state) {
    Run(state, [] { ManagerFrame(true); });
}
BENCHMARK(BM_SelectScreenFrame)->Unit(benchmark::kMicrosecond);

void BM_SameLayersThroughDrawSprite(benchmark::State& state) {
    Run(state, [] { DirectFrame(); });
}
BENCHMARK(BM_SameLayersThroughDrawSprite)->Unit(benchmark::kMicrosecond);

void BM_SameLayersAndTheWindowSurfaceDirectly(benchmark::State& state) {
    Run(state, [] { DirectFrameWithSurface(); });
}
BENCHMARK(BM_SameLayersAndTheWindowSurfaceDirectly)->Unit(benchmark::kMicrosecond);

void BM_SelectScreenSurfaceUnchanged(benchmark::State& state) {
    Run(state, [] { ManagerFrame(false); });
}
BENCHMARK(BM_SelectScreenSurfaceUnchanged)->Unit(benchmark::kMicrosecond);

} // namespace
