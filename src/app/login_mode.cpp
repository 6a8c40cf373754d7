#include "app/login_mode.h"

#include "app/app_globals.h"
#include "app/frame_pacing.h"
#include "app/main_window.h"
#include "app/mouse_device.h"
#include "app/subsystem_seams.h"

CLoginMode::CLoginMode() {
    m_fadeInPending = 1;
}

int CLoginMode::Run() {
    return RunLoop(false);
}

void CLoginMode::OnInit(const char*) {
    m_nextState = g_loginStartState;
}

void CLoginMode::OnUpdate() {
    PumpMessages();
    g_mouse.Poll();
    FrameTimerSteps();
    UpdateTooltip();
    bool drawing = IsAppActive() || !IsDeviceFullScreen();
    if (drawing) {
        BeginFrame();
        DrawMouseCursor();
        DrawFadeIn();
        if (DrawScene()) {
            Flip();
            SaveScreenShot();
        }
    }
    WaitForNextFrame();
}

void CLoginMode::OnExit() {
    ResetRendererForModeExit();
}
