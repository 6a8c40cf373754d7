#include "gamemode/game_mode.h"

#include "app/frame_pacing.h"
#include "app/main_window.h"
#include "app/mouse_device.h"
#include "app/subsystem_seams.h"
#include "app/time_scheduler.h"
#include "platform/clock.h"

namespace {
constexpr uint32_t kSpritePurgeMs = 15000;
} // namespace

int CGameMode::Run() {
    return RunLoop(true);
}

void CGameMode::OnUpdate() {
    PumpMessages();
    g_mouse.Poll();
    if (m_loopCond) {
        if (CTimeScheduler* scheduler = CTimeScheduler::GetInstance())
            scheduler->Process();
    }
    const int steps = FrameTimerSteps();
    m_worldSteps += steps;
    UpdateTooltip();
    if (IsAppActive() || !IsDeviceFullScreen()) {
        BeginFrame();
        DrawMouseCursor();
        DrawFadeIn();
        QueueGameOverlays();
        if (DrawScene()) {
            DrawGameOverlaysAfterScene();
            Flip();
            SaveScreenShot();
        }
    }
    // Idle sprite atlases go at most every 15 s, and only while the world runs.
    const uint32_t now = platform::timeGetTime();
    if (steps > 0 && now - m_lastSpritePurge >= kSpritePurgeMs) {
        PurgeSpriteCache();
        m_lastSpritePurge = now;
    }
    WaitForNextFrame();
}

void CGameMode::OnExit() {
    ResetRendererForModeExit();
}
