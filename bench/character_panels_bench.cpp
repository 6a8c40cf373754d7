// The character panels on one warm frame: a four-row shortcut bar with eight cool-down wipes, the
// quick slots, the basic panel with its menu buttons, the status and equipment windows, the
// options and detail level, the hot keys and the escape menu, drawn through UIWindowMgr::Render
// against queuing the same surface tiles and wipe polygons straight into the renderer. A second
// pair redraws the basic panel and the status window after a value change against the same text
// calls on a plain surface.

#include <benchmark/benchmark.h>

#include <lua.hpp>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/lua_host.h"
#include "platform/clock.h"
#include "render/device/dc_bitmap.h"
#include "render/device/device.h"
#include "render/device/renderer.h"
#include "render/device/texture_manager.h"
#include "session/game_session.h"
#include "session/skill_cooldowns.h"
#include "support/bench_frames.h"
#include "support/scene_teardown.h"
#include "support/window_tiles.h"
#include "ui/framework/cooltimer_mgr.h"
#include "ui/framework/frame_wnd.h"
#include "ui/framework/ui_rect_info.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/character/short_cut_wnd.h"
#include "ui/windows/window_factories.h"

namespace {

constexpr int kWidth = 1024, kHeight = 768;

constexpr char kScripts[] = R"(
function GetWindowInfo(id)
    if id == 36 then return 280, 133, 300, 600 end
    if id == 159 then return 77, 34, 600, 600 end
    if id == 182 then return 220, 40, 0, 140 end
    return 400, 300, 500, 100
end
function GetHotKey(list, i) return 0, 0, "K" .. i, "" end
function GetUserHotKeyInfo(tab, i) return 0, 0, "K" .. i, "Key " .. i end
function GetOriginalHotKeyInfo(tab, i) return 0, 0, "K" .. i, "Key " .. i end
function GetKeyDes(key, mod) return "Key" end
function GetSkillName(id) return "Skill" .. id end
function GetSkillIdName(id) return "SKILL_" .. id end
)";

void ManagerFrameOnce() {
    g_renderer->BeginFrame();
    g_windowMgr.Render();
    g_renderer->DrawScene();
}

// The basic panel's and the status window's texts, about as many and as long, on one surface.
class PlainValues : public UIFrameWnd {
public:
    void OnDraw() override {
        ClearDC(0xFFFF00FF);
        for (int i = 0; i < kTexts; ++i) {
            char text[32];
            std::snprintf(text, sizeof text, "%d / %d", m_value + i, 1000 + i);
            TextOutA(8 + 130 * (i % 2), 6 + 13 * (i / 2), text, 0, 0, 12, 0);
        }
    }
    static constexpr int kTexts = 34;
    int m_value = 0;
};

struct Panels {
    CLuaHost scripts;
    std::vector<UIWindow*> windows;
    UIWindow* basic = nullptr;
    UIWindow* status = nullptr;
    PlainValues* plain = nullptr;
    bool madeCooltimers = false;
    bool ready = false;

    bool Start() {
        return StartOnBenchDevice(ready, kWidth, kHeight, [this] { return Build(); });
    }

    bool Build() {
        g_windowMgr.SetSize(kWidth, kHeight);
        RegisterWindowFactories(); // the windows are made by id, as in the program
        scripts.Open();
        if (luaL_dostring(scripts.GetState(), kScripts) != 0)
            return false;
        g_session.m_luaHost = &scripts;
        madeCooltimers = CCooltimerMgr::CreateInstance();
        g_session.m_hp = 700;
        g_session.m_maxHp = 1000;
        g_session.m_sp = 40;
        g_session.m_maxSp = 100;
        g_session.m_baseLevel = 50;
        g_session.m_baseExp = 1234;
        g_session.m_baseExpLimit = 5000;
        // Eight skills in the bar's first row; their delays start once the bar has drawn.
        for (int i = 0; i < 8; ++i) {
            SkillInfo skill;
            skill.m_valid = 1;
            skill.m_skillId = 1 + i;
            skill.m_useType = 1;
            skill.m_level = 1;
            skill.m_spCost = 10;
            skill.m_name = "SKILL_" + std::to_string(1 + i);
            g_session.m_skillList.push_back(skill);
            g_session.m_shortcutSlots[i] = {1, 1 + i, 1};
        }
        *GetUIRectInfo("SHORTCUTWNDINFO") = WndRectInfo{300, 600, 280, 133, {1}};
        basic = g_windowMgr.MakeWindow(kBasicInfoWnd);
        UIWindow* bar = g_windowMgr.MakeWindow(kShortCutWnd);
        UIWindow* quick = g_windowMgr.MakeWindow(kQuikSlotWnd);
        status = g_windowMgr.MakeWindow(kStatusWnd);
        UIWindow* equip = g_windowMgr.MakeWindow(kEquipWnd);
        UIWindow* options = g_windowMgr.MakeWindow(kOptionWnd);
        UIWindow* detail = g_windowMgr.MakeWindow(kDetailLevelWnd);
        UIWindow* keys = g_windowMgr.MakeWindow(kHotKeyWnd);
        UIWindow* escape = g_windowMgr.MakeWindow(kEscOptionWnd);
        if (!basic || !bar || !quick || !status || !equip || !options || !detail || !keys ||
            !escape)
            return false;
        bar->SetShow(1);
        // The covers go to the slots that showed their skill on the last draw.
        ManagerFrameOnce();
        const uint32_t now = platform::timeGetTime();
        for (int i = 0; i < 8; ++i)
            StartSkillCooldown(g_session, 1 + i, 300000 + 1000u * uint32_t(i), now);
        plain = new PlainValues();
        plain->Create(280, 237);
        plain->Move(700, 400);
        windows = {basic, bar, quick, status, equip, options, detail, keys, escape};
        if (UIWindow* buttons = g_windowMgr.GetWindow(kButtonsOfBasicWnd))
            windows.push_back(buttons);
        return true;
    }
    ~Panels() {
        delete plain;
        g_windowMgr.RemoveAllWindows();
        if (madeCooltimers)
            CCooltimerMgr::DestroyInstance();
        g_session.m_luaHost = nullptr;
    }
};

Panels& GetPanels() {
    return BenchScene<Panels>();
}

void DirectFrame(const Panels& scene) {
    g_renderer->BeginFrame();
    for (const UIWindow* w : scene.windows)
        QueueTreeTiles(*w);
    // The wipe covers the bar built on its last draw, filed as they stand.
    for (SkillCooldown& cooldown : g_session.m_skillCooldowns)
        for (CSlotCooldownSet& cover : cooldown.shortcutSlots) {
            RenderPoly* poly = g_renderer->AllocPoly();
            if (!poly)
                continue;
            poly->vertices = cover.m_vertices.data();
            poly->vertexCount = cover.m_vertexCount;
            poly->texture = &g_blankTexture;
            poly->indices = nullptr;
            poly->indexCount = 0;
            poly->srcBlend = 0;
            poly->destBlend = 0;
            poly->stageKind = 0;
            poly->primitiveType = gpu::PT_TRIANGLELIST;
            g_renderer->AddPoly(poly, PF_BLENDED | PF_NO_DEPTH_TEST);
        }
    g_renderer->DrawScene();
    g_device.Gpu()->WaitIdle();
}

template <class Frame> void Run(benchmark::State& state, Frame frame) {
    if (RunWarmFrames(state, GetPanels().Start(), 3, frame))
        state.counters["windows"] = double(GetPanels().windows.size());
    size_t covers = 0;
    for (const SkillCooldown& cooldown : g_session.m_skillCooldowns)
        covers += cooldown.shortcutSlots.size();
    state.counters["wipes"] = double(covers);
}

void BM_CharacterPanelsThroughManager(benchmark::State& state) {
    Run(state, [] { WindowManagerFrame(); });
}
BENCHMARK(BM_CharacterPanelsThroughManager)->Unit(benchmark::kMicrosecond);

void BM_CharacterPanelTilesQueuedDirectly(benchmark::State& state) {
    Run(state, [] { DirectFrame(GetPanels()); });
}
BENCHMARK(BM_CharacterPanelTilesQueuedDirectly)->Unit(benchmark::kMicrosecond);

void Present() {
    g_renderer->DrawScene();
    g_device.Gpu()->WaitIdle();
}

void DrawSurface(UIWindow& w) {
    w.DrawTree(false);
    if (w.m_dc)
        w.m_dc->Draw(w.m_x, w.m_y, w.m_w, w.m_h, 0xFFFFFFFF);
}

// HP goes up and down a point a frame; both windows are told as the session's change event
// tells them.
void BM_BasicPanelAndStatusAfterAValueChange(benchmark::State& state) {
    Panels& scene = GetPanels();
    RunWarmFrames(state, scene.Start(), 3, [&scene] {
        g_renderer->BeginFrame();
        g_session.m_hp = g_session.m_hp == 700 ? 699 : 700;
        scene.basic->Invalidate();
        scene.status->Invalidate();
        DrawSurface(*scene.basic);
        DrawSurface(*scene.status);
        Present();
    });
}
BENCHMARK(BM_BasicPanelAndStatusAfterAValueChange)->Unit(benchmark::kMicrosecond);

void BM_SameTextCallsOnAPlainSurface(benchmark::State& state) {
    Panels& scene = GetPanels();
    RunWarmFrames(state, scene.Start(), 3, [&scene] {
        g_renderer->BeginFrame();
        scene.plain->m_value = scene.plain->m_value == 700 ? 699 : 700;
        scene.plain->Invalidate();
        DrawSurface(*scene.plain);
        Present();
    });
}
BENCHMARK(BM_SameTextCallsOnAPlainSurface)->Unit(benchmark::kMicrosecond);

} // namespace
