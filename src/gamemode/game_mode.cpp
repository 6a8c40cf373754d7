#include "gamemode/game_mode.h"

#include "app/frame_pacing.h"
#include "app/main_window.h"
#include "app/mouse_device.h"
#include "app/subsystem_seams.h"
#include "app/time_scheduler.h"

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
    m_worldSteps += FrameTimerSteps();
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
    WaitForNextFrame();
}
