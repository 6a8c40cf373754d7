#include "gamemode/game_mode.h"

#include "app/frame_drawing.h"
#include "app/frame_pacing.h"
#include "app/frame_timer.h"
#include "app/main_window.h"
#include "app/mouse_device.h"
#include "app/post_scene_drawer.h"
#include "app/time_scheduler.h"
#include "common/client_locale.h"
#include "platform/clock.h"
#include "render/device/post_scene.h"
#include "render/device/renderer.h"
#include "session/game_session.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"

#include <ctime>

namespace {

constexpr uint32_t kSpritePurgeMs = 15000;

// No map is loaded by the game mode yet, so no map asks for the battle scores.
void QueueGameOverlays() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    SceneOverlayState state;
    state.serviceType = g_serviceType;
    state.mapAttackFlag2 = 0;
    state.minute = local.tm_min;
    state.second = local.tm_sec;
    state.screenWidth = ScreenWidth();
    QueueSceneOverlays(GameModeOverlayDrawer(), state);
}

} // namespace

int CGameMode::Run() {
    return RunLoop(true);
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
    UpdateTooltip();
    if (IsAppActive() || g_session.m_isFullScreen == 0) {
        if (g_renderer)
            g_renderer->BeginFrame();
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
    ResetRendererForModeExit();
}
