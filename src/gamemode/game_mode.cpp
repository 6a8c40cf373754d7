#include "gamemode/game_mode.h"

#include "app/mode_mgr.h"

#include "actors/game_actor.h"
#include "actors/mercenary_ai.h"
#include "app/frame_drawing.h"
#include "app/frame_pacing.h"
#include "app/frame_timer.h"
#include "app/main_window.h"
#include "app/mouse_device.h"
#include "app/post_scene_drawer.h"
#include "app/time_scheduler.h"
#include "common/client_locale.h"
#include "effects/particles/effect_mgr.h"
#include "files/altitude.h"
#include "files/res_mgr.h"
#include "gamemode/mode_messages.h"
#include "platform/clock.h"
#include "render/device/post_scene.h"
#include "render/device/renderer.h"
#include "render/world/actor_pick_node.h"
#include "render/world/ground.h"
#include "render/world/light_fade.h"
#include "render/world/path_finder.h"
#include "session/game_session.h"
#include "session/guild_info.h"
#include "ui/controls/actor_mark_wnd.h"
#include "ui/framework/ui_rect_info.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_messages.h"
#include "world/view.h"
#include "world/weather_effects.h"
#include "world/world.h"

#include <bit>
#include <cstring>
#include <ctime>
#include <new>
#include <utility>

namespace {

constexpr uint32_t kSpritePurgeMs = 15000;

void QueueGameOverlays() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    SceneOverlayState state;
    state.serviceType = g_serviceType;
    state.mapAttackFlag2 = g_session.GetMapAttackFlag2();
    state.minute = local.tm_min;
    state.second = local.tm_sec;
    state.screenWidth = ScreenWidth();
    QueueSceneOverlays(GameModeOverlayDrawer(), state);
}

struct MapColour {
    const char* name;
    uint32_t colour;
};
// First match wins, names compared exactly.
constexpr MapColour kMapColours[] = {
    {"yuno.rsw", 0xFF99CCFF},       {"valkyrie.rsw", 0xFF99CCFF},
    {"mhx01.rsw", 0xFF99CCFF},      {"himinn.rsw", 0xFF99CCFF},
    {"airplane.rsw", 0xFF99CCFF},   {"airplane_01.rsw", 0xFF99CCFF},
    {"sch_gld.rsw", 0xFF99CCFF},    {"bat_fild02.rsw", 0xFF99CCFF},
    {"que_qsch01.rsw", 0xFF99CCFF}, {"gld2_ald.rsw", 0xFF99CCFF},
    {"que_qsch02.rsw", 0xFF99CCFF}, {"que_qsch03.rsw", 0xFF99CCFF},
    {"que_qsch04.rsw", 0xFF99CCFF}, {"que_qsch05.rsw", 0xFF99CCFF},
    {"que_qaru01.rsw", 0xFF99CCFF}, {"que_qaru02.rsw", 0xFF99CCFF},
    {"que_qaru03.rsw", 0xFF99CCFF}, {"que_qaru04.rsw", 0xFF99CCFF},
    {"que_qaru05.rsw", 0xFF99CCFF}, {"bat_b01.rsw", 0xFF99CCFF},
    {"bat_b02.rsw", 0xFF99CCFF},    {"2009mhx_03.rsw", 0xFF99CCFF},
    {"2009mhx_07.rsw", 0xFF99CCFF}, {"gonryun.rsw", 0xFF6699CC},
    {"gon_dun02.rsw", 0xFF6699CC},  {"ra_temsky.rsw", 0xFF6699CC},
    {"que_temsky.rsw", 0xFF6699CC}, {"sky1.rsw", 0xFF6699CC},
    {"thana_boss.rsw", 0xFFE0D5C2}, {"user@example.com", 0xFF290086},
    {"bif_dun01.rsw", 0xFF290086},  {"bif_fild01.rsw", 0xFF0F3A93},
    {"ecl_fild01.rsw", 0xFF061523},
};

} // namespace

uint32_t MapBackgroundColour(const char* worldName) {
    for (const MapColour& m : kMapColours)
        if (std::strcmp(m.name, worldName) == 0)
            return m.colour;
    return 0;
}

int g_frameSteps = 0;

CGameMode::CGameMode() = default;

CGameMode::~CGameMode() {
    // A mode left without OnExit still stops its loader before the world goes.
    if (m_world)
        m_world->Unload();
}

int CGameMode::Run() {
    return RunLoop(true);
}

void CGameMode::OnInit(const char* worldName) {
    g_guildInfo.Clear();
    m_pickupItemIds.clear();
    m_world = std::make_unique<CWorld>();
    m_world->m_mode = this;
    m_view = std::make_unique<CView>();
    m_view->m_world = m_world.get();
    std::strncpy(m_rswName, worldName ? worldName : "", sizeof m_rswName - 1);
    m_rswName[sizeof m_rswName - 1] = '\0';
    if (g_renderer)
        g_renderer->ClearFrame(true);
    m_view->Init();
    if (!m_world->Load()) {
        // The loader has said why; with no map there is nothing to play on, so the player goes
        // back to the login screen instead of a black one.
        m_loopCond = 0;
        g_modeMgr.Switch(0, "login.rsw");
        return;
    }
    CreateMousePointer();
    m_backgroundColour = MapBackgroundColour(m_rswName);
    if (g_renderer)
        g_renderer->m_clearColor = m_backgroundColour;
    g_lightFade.m_lightmap = 1;
    g_lightFade.SetWeatherEffects(&DefaultWeatherEffects());
    g_lightFade.DetachWeather();
    g_lightFade.StartWeatherForMap(m_rswName);
    g_actorPicker.Build(1, 0, 0, ScreenWidth(), ScreenHeight());
    g_pathFinder.SetAttr(m_world->m_attr);
    // The world-map rectangles follow the screen once, at the first map.
    if (!g_session.m_worldMapScaled)
        g_session.m_worldMapScaled = g_session.ScaleMapPosTable();
    m_view->m_focus = m_view->m_focusTarget;
    g_frameTimer.Start();
}

void CGameMode::StepWorld(bool withWater) {
    if (!m_world)
        return;
    if (withWater && g_effectMgr)
        g_effectMgr->Process();
    m_world->OnProcess();
    if (withWater && m_world->m_ground)
        m_world->m_ground->NextWaterFrame();
    if (m_view)
        m_view->Step();
}

void CGameMode::StepWorlds(int steps) {
    g_frameSteps = steps;
    for (int i = 0; i < steps; ++i)
        StepWorld(true);
    if (steps == 0)
        StepWorld(false);
}

void CGameMode::OnUpdate() {
    PumpMessages();
    g_mouse.Poll();
    g_windowMgr.ProcessMouse();
    g_windowMgr.OnProcess();
    if (m_loopCond) {
        if (CTimeScheduler* scheduler = CTimeScheduler::GetInstance())
            scheduler->Process();
    }
    const int steps = static_cast<int>(g_frameTimer.Elapsed());
    m_worldSteps += steps;
    StepWorlds(steps);
    UpdateTooltip();
    if (IsAppActive() || g_isFullScreen == 0) {
        // The ground and the models are lit with the faded light of this frame.
        g_lightFade.Update();
        if (g_renderer)
            g_renderer->BeginFrame();
        g_actorPicker.Clear();
        if (m_view)
            m_view->Render();
        g_windowMgr.RenderWallPaper();
        g_windowMgr.Render();
        DrawMouseCursor();
        DrawFadeIn();
        QueueGameOverlays();
        if (g_renderer && g_renderer->DrawScene()) {
            DrawPostSceneOverlays(*g_renderer);
            g_renderer->Flip(true);
            SaveScreenShot();
        }
    }
    // Idle sprite atlases go at most every 15 s, and only while the world runs.
    const uint32_t now = platform::timeGetTime();
    if (steps > 0 && now - m_lastSpritePurge >= kSpritePurgeMs) {
        if (g_renderer)
            g_renderer->PurgeSpriteCache();
        m_lastSpritePurge = now;
    }
    WaitForNextFrame();
}

void CGameMode::OnExit() {
    SaveShortcutItems();
    SaveSkillUseLevels();
    // The weather's owner is the player, who goes with the world.
    g_lightFade.DetachWeather();
    g_pathFinder.SetAttr(nullptr);
    if (m_world) {
        m_world->Unload();
        m_world.reset();
    }
    if (m_view) {
        m_view->Release();
        m_view.reset();
    }
    g_actorPicker.Clear();
    CResMgr& resources = GetResMgr();
    resources.UnloadUnusedOfType("rsm");
    resources.UnloadUnusedOfType("rsw");
    resources.UnloadUnusedOfType("gat");
    resources.UnloadUnused();
    ResetRendererForModeExit();
    if (g_effectMgr)
        g_effectMgr->DeleteAll();
}

std::string CGameMode::GetCharName(int) {
    return std::string();
}

void CGameMode::CellToWorld(int32_t cellX, int32_t cellY, float& x, float& z) const {
    const C3dAttr* attr = m_world ? m_world->m_attr : nullptr;
    if (!attr) {
        x = z = 0.0f;
        return;
    }
    const float s = float(attr->m_cellSize);
    x = s * (float(cellX) - float(attr->m_width) * 0.5f) + s / 2.0f;
    z = s * (float(cellY) - float(attr->m_height) * 0.5f) + s / 2.0f;
}

namespace {

// The open mark of an actor, or a new one made, added to the window manager and told the
// actor with message 34.
template <class Mark>
UIWindow* AttachMark(std::map<uint32_t, UIWindow*>& marks, CGameActor* actor, intptr_t b,
                     intptr_t c) {
    if (!actor)
        return nullptr;
    auto it = marks.find(actor->m_gid);
    if (it != marks.end()) {
        if (g_windowMgr.HasWindow(it->second))
            return it->second;
        marks.erase(it);
    }
    auto* mark = new (std::nothrow) Mark();
    if (!mark)
        return nullptr;
    g_windowMgr.AddWindow(mark);
    mark->SendMsg(nullptr, kWndMsgSetUp, intptr_t(actor->m_gid), b, c, 0);
    marks[actor->m_gid] = mark;
    return mark;
}

} // namespace

UIWindow* CGameMode::AttachEmblemWnd(CGameActor* actor, int guildId, int emblemVersion) {
    if (guildId == 0)
        return nullptr;
    return AttachMark<UIEmblemWnd>(m_emblemWnds, actor, guildId, emblemVersion);
}

UIWindow* CGameMode::AttachWordDisplayWnd(CGameActor* actor) {
    return AttachMark<UIWordDisplayWnd>(m_wordDisplayWnds, actor, 0, 0);
}

void CGameMode::SetDealPartnerName(std::string name) {
    m_exchangePartnerName = std::move(name);
}
