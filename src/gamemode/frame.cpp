// One frame of the game mode: window messages, received packets, the timed tasks and the mouse,
// the world's fixed steps as the frame timer counts them, then the drawing. The steps of
// families still to come keep what the frame did before them.

#include <ctime>

#include "app/app_globals.h"
#include "app/display_options.h"
#include "app/frame_drawing.h"
#include "app/frame_pacing.h"
#include "app/frame_timer.h"
#include "app/main_window.h"
#include "app/mouse_device.h"
#include "app/post_scene_drawer.h"
#include "app/time_scheduler.h"
#include "common/client_locale.h"
#include "effects/particles/effect_mgr.h"
#include "gamemode/game_mode.h"
#include "net/packet_fields.h"
#include "net/packet_ids.h"
#include "platform/clock.h"
#include "platform/sound/sound_system.h"
#include "render/device/device.h"
#include "render/device/post_scene.h"
#include "render/device/renderer.h"
#include "render/world/actor_pick_node.h"
#include "render/world/ground.h"
#include "render/world/light_fade.h"
#include "replay/replay_mgr.h"
#include "session/game_session.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "world/view.h"
#include "world/world.h"

namespace {

constexpr uint32_t kSpritePurgeMs = 15000;
constexpr uint32_t kServerTimeMs = 12000;
constexpr int kReplayWndPositionReached = 35;

// When the renderer next drops its unused sprite textures.
uint32_t g_spritePurgeTime = 0;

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

void AdvanceReplayClock() {
    // The clock says once that playback reached its end; the control window then shows Play.
    if (CReplayMgr::GetInstance()->AdvanceClock())
        return;
    if (UIWindow* control = g_windowMgr.GetWindow(kReplayControlWnd))
        control->SendMsg(nullptr, kReplayWndPositionReached, 0, 0, 0, 0);
}

} // namespace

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
    ProcessReceivedPackets();
    AdvanceReplayClock();
    g_windowMgr.OnProcess();
    if (m_loopCond) {
        if (CTimeScheduler* scheduler = CTimeScheduler::GetInstance())
            scheduler->Process();
        ProcessMouseInput();
        ProcessFollow();
        ProcessLoopSounds();
        if (m_isOneShotBgmPlaying && IsStreamDone()) {
            m_isOneShotBgmPlaying = 0;
            StartMapBgm();
        }
        if (g_frameSteps > 0) {
            RequestServerTime(0);
            PurgeSpriteCacheIfDue();
        }
        const int steps = static_cast<int>(g_frameTimer.Elapsed());
        g_frameSteps = steps;
        ProcessMouseInput();
        StepWorlds(steps);
    }
    if (g_needRestore) {
        g_needRestore = 0;
        g_device.RestoreSurfaces();
        g_windowMgr.InvalidateAll();
    }
    // The ground and the models are lit with the faded light of this frame.
    g_lightFade.Update();
    if (CanDrawFrame() && (IsAppActive() || g_isFullScreen == 0))
        DrawFrame();
    SaveScreenShot();
    ProcessStatRaiseQueue();
    WaitForNextFrame();
}

void CGameMode::DrawFrame() {
    if (g_renderer)
        g_renderer->BeginFrame();
    g_actorPicker.Clear();
    // Nothing of a map is drawn before it is there.
    if (m_view && m_world)
        m_view->Render();
    DrawMiniMap();
    UpdateIllustration();
    g_windowMgr.RenderWallPaper();
    g_windowMgr.Render();
    // The switches of these numbers (a PvP map, shown ranks, a running timer) come with the
    // map-property packets; each overlay tests its own.
    DrawRankNumbers();
    DrawTimeAttackOverlay();
    DrawTimeNumbers();
    DrawDragIcon();
    DrawMouseCursor();
    DrawSkillLevelDigits();
    DrawFadeIn();
    QueueGameOverlays();
    if (g_renderer && g_renderer->DrawScene()) {
        DrawPostSceneOverlays(*g_renderer, g_session.isEffectOn != 0);
        g_renderer->Flip(true);
    }
}

void CGameMode::RequestServerTime(int force) {
    const uint32_t now = platform::timeGetTime();
    // Wrap-safe: the guard passes once 12 s have gone by.
    if (!force && now - m_lastPingTime <= kServerTimeMs)
        return;
    m_lastPingTime = now;
    uint8_t packet[6];
    PacketOut p(packet, sizeof packet);
    p.U16(0, PACKET_CZ_SYNC_TIME);
    p.U32(2, now);
    SendZonePacket(packet, sizeof packet);
}

void CGameMode::PurgeSpriteCacheIfDue() {
    const uint32_t now = platform::timeGetTime();
    if (int32_t(now - g_spritePurgeTime) <= 0)
        return;
    g_spritePurgeTime = now + kSpritePurgeMs;
    if (g_renderer)
        g_renderer->PurgeSpriteCache();
}
