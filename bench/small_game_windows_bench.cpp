// The small game windows in a warm frame: the basic panel at its large height, the equipment
// window, the homunculus window and the emotion list of 30 sprite buttons, made by id through
// the catalogue and drawn through UIWindowMgr::Render into the offscreen device, against queuing
// their surfaces straight into the renderer (warm frames count their allocations).

#include <benchmark/benchmark.h>

#include <lua.hpp>

#include <cstring>
#include <string>
#include <vector>

#include "app/lua_host.h"
#include "app/window_messages.h"
#include "common/client_locale.h"
#include "files/action.h"
#include "files/bitmap_res.h"
#include "files/file_mgr.h"
#include "files/palette.h"
#include "platform/code_page_convert.h"
#include "render/device/device.h"
#include "render/device/renderer.h"
#include "render/device/sprite_resource_seams.h"
#include "session/game_session.h"
#include "support/archive_writer.h"
#include "support/bench_frames.h"
#include "support/bitmap_writer.h"
#include "support/scene_teardown.h"
#include "support/sprite_writers.h"
#include "support/window_tiles.h"
#include "ui/framework/ui_rect_info.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/window_factories.h"

namespace {

// Sets up four windows in a Desk, then times frames of them along two routes: WindowManagerFrame,
// and QueuedShownWindowsFrame over the same window pointers. Desk::Build works in order of need:
// resource types and window factories are registered, Pictures writes and mounts an archive of
// made-up images, the Lua host and session get their values, and then the windows are made by id.
// Any failed step makes Build return false, which goes back through Start to the benchmark.
constexpr int kWidth = 1024, kHeight = 768;

// i % 4 stays within the four actions that Pictures writes for the emotion sprite, so entry 29
// shows action 1. GetWindowInfo returns nothing for ids other than 182.
const char* kScripts = R"(
function GetEmotionOrderListSize() return 30 end
function GetEmotionActionByWndIdx(i) return i % 4 end
function GetEmotionMsg(i) return "/e" .. i end
function GetWindowInfo(id) if id == 182 then return 220, 24, 0, 0 end end
)";

// The window pointers are borrowed: the destructor has g_windowMgr remove the windows rather than
// deleting them here.
struct Desk {
    std::vector<UIWindow*> windows;
    CLuaHost scripts;
    WndRectInfo basicRect{0, 0, 220, 134, {}};
    bool ready = false;

    bool Start() {
        return StartOnBenchDevice(ready, kWidth, kHeight, [this] { return Build(); });
    }

    bool Pictures() {
        CArchiveWriter pak;
        // Archive names are stored as code page 949 bytes, converted from this file's UTF-8 text.
        // Build sets g_codePage to the same page; a name in other bytes would not match.
        auto picture = [&](const std::string& utf8, int w, int h, uint32_t rgb) {
            const std::vector<uint8_t> bmp = MakeSolidBmp(w, h, rgb);
            pak.Add(CodePageLiteral(("data\\texture\\유저인터페이스\\" + utf8).c_str(), 949),
                    std::string(bmp.begin(), bmp.end()));
        };
        const std::vector<uint8_t> chip = MakeFramedBmp(32, 16, 0xB0C8E0, 0x405060);
        pak.Add(CodePageLiteral("data\\texture\\유저인터페이스\\colorchip.bmp", 949),
                std::string(chip.begin(), chip.end()));
        picture("basic_interface\\basewin_bg2.bmp", 220, 134, 0xFFFFFF);
        picture("basic_interface\\homuninfo_bg.bmp", 280, 180, 0xE0E0E0);
        for (const char* b : {"btn_del", "btn_skill", "btn_feed", "btn_rewrite"})
            picture(std::string(b) + ".bmp", 20, 18, 0x00FF00);
        // The emotion sprite: four actions of one 24 x 24 frame each, over six frames.
        SpriteFixture sprite;
        SpriteFrameFixture frame;
        frame.width = frame.height = 24;
        frame.indexes.assign(24 * 24, 1);
        sprite.paletteFrames = {frame};
        // Every pixel of the frame has index 1, and with four bytes to a palette entry that colour
        // starts at byte 4.
        sprite.palette[4 + 0] = 0xC0;
        ActionLayerFixture layer;
        layer.x = layer.y = -12;
        ActionFrameFixture motion;
        motion.layers = {layer};
        ActionFixture action;
        // All 4 * 6 = 24 motions repeat the same single layer, so the sprite file needs just one
        // image.
        action.actions.assign(4, std::vector<ActionFrameFixture>(6, motion));
        const std::vector<uint8_t> spr = WriteSprite(sprite), act = WriteAction(action);
        pak.Add(CodePageLiteral("data\\sprite\\이팩트\\emotion.spr", 949),
                std::string(spr.begin(), spr.end()));
        pak.Add(CodePageLiteral("data\\sprite\\이팩트\\emotion.act", 949),
                std::string(act.begin(), act.end()));
        // The archive must be on disk before it is added, and && skips the adding when the write
        // fails.
        return pak.WriteTo((BenchDataFolder().root / "bench.dnf").string()) &&
               g_fileMgr.AddPak("bench.dnf");
    }

    bool Build() {
        g_codePage = 949;
        RegisterPictureResources();
        RegisterSpriteResources();
        RegisterActionResources();
        InstallSpriteResourceSeams();
        g_windowMgr.SetSize(kWidth, kHeight);
        RegisterWindowFactories();
        if (!Pictures())
            return false;
        scripts.Open();
        if (luaL_dostring(scripts.GetState(), kScripts) != 0)
            return false;
        // The session holds a plain pointer to this Desk's member, so the destructor has to clear
        // it. It is set before the windows are made, along with the homunculus values.
        g_session.m_luaHost = &scripts;
        g_session.m_homunId = 1;
        std::strcpy(g_session.m_homunName, "Lif");
        g_session.m_homunInfo[0] = 40, g_session.m_homunInfo[1] = 80;
        g_session.m_homunInfo[2] = 10, g_session.m_homunInfo[3] = 30;
        g_session.m_homunInfo[4] = 50, g_session.m_homunInfo[5] = 100;
        g_session.m_homunStatus.level = 12;
        g_session.m_homunStatus.intimacy = 500;
        g_session.m_homunStatus.exp = 300;
        g_session.m_homunStatus.maxExp = 900;
        UIWindow* basic = g_windowMgr.MakeWindow(kBasicInfoWnd);
        UIWindow* equip = g_windowMgr.MakeWindow(kEquipWnd);
        UIWindow* homun = g_windowMgr.MakeWindow(kHomunInfoWnd);
        UIWindow* emotions = g_windowMgr.MakeWindow(kEmotionListWnd);
        if (!basic || !equip || !homun || !emotions)
            return false;
        // The rectangle travels as an address inside an integer argument; as a member of Desk it
        // outlasts the call.
        basic->SendMsg(nullptr, kWndMsgSetUp, reinterpret_cast<intptr_t>(&basicRect), 0, 0, 0);
        // Confirms that the panel took its large height. Otherwise the frames would time a smaller
        // window than intended.
        if (basic->m_h != 134)
            return false;
        // The basic panel is 220 wide from x = 0, so x = 250 clears it. The homunculus picture,
        // 180 high, ends at y = 580, inside the 768 of the frame.
        equip->Move(250, 0);
        homun->Move(0, 400);
        emotions->Move(600, 300);
        windows = {basic, equip, homun, emotions};
        return true;
    }
    // This body runs before the members are destroyed, so the windows go and the session lets go
    // of the host while scripts is still alive.
    ~Desk() {
        g_windowMgr.RemoveAllWindows();
        g_session.m_luaHost = nullptr;
        g_session.m_homunId = -1;
    }
};

Desk& GetDesk() {
    return BenchScene<Desk>();
}

void BM_SmallGameWindowsThroughManager(benchmark::State& state) {
    Desk& desk = GetDesk();
    // The counter is set just when RunWarmFrames returns true; it then reads 4, the windows that
    // Build stored.
    if (RunWarmFrames(state, desk.Start(), 3, [] { WindowManagerFrame(); }))
        state.counters["windows"] = double(desk.windows.size());
}
BENCHMARK(BM_SmallGameWindowsThroughManager)->Unit(benchmark::kMicrosecond);

void BM_SmallGameWindowsQueuedDirectly(benchmark::State& state) {
    Desk& desk = GetDesk();
    RunWarmFrames(state, desk.Start(), 3, [&desk] { QueuedShownWindowsFrame(desk.windows); });
}
BENCHMARK(BM_SmallGameWindowsQueuedDirectly)->Unit(benchmark::kMicrosecond);

} // namespace
