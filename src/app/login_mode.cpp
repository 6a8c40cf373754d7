/*
 * Runs the login mode's frame: input and window processing first, then drawing, then the wait for
 * the next frame. OnInit takes the start state from g_loginStartState, and OnExit empties the
 * renderer for the mode that follows.
 */
#include "app/login_mode.h"

#include "app/app_globals.h"
#include "app/frame_drawing.h"
#include "app/frame_pacing.h"
#include "app/frame_timer.h"
#include "app/main_window.h"
#include "app/mouse_device.h"
#include "common/client_locale.h"
#include "render/device/renderer.h"
#include "session/game_session.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"

CLoginMode::CLoginMode() {
    m_fadeInPending = 1;
}

int CLoginMode::Run() {
    return RunLoop(false);
}

void CLoginMode::OnInit(const char*) {
    m_nextState = g_loginStartState;
}

// The picture backdrop of most services, with the wallpaper over it on the first screen; the
// other services show only the wallpaper.
void CLoginMode::DrawBackdrop() {
    switch (g_serviceType) {
    case 0:
    case 1:
    case 3:
    case 4:
    case 8:
    case 9:
    case 10:
    case 11:
    case 12:
    case 14:
        g_windowMgr.RenderLoginBackground();
        if (m_state == 0)
            g_windowMgr.RenderWallPaper();
        break;
    default:
        g_windowMgr.RenderWallPaper();
        break;
    }
}

void CLoginMode::OnUpdate() {
    PumpMessages();
    g_mouse.Poll();
    g_windowMgr.ProcessMouse();
    g_windowMgr.OnProcess();
    // The result is dropped, but the call moves the timer's last tick on, so no backlog of steps
    // builds up during login.
    g_frameTimer.Elapsed(); // the login screen has no world to step
    UpdateTooltip();
    // A windowed client draws even in the background, a full-screen one only while active. The
    // wait below runs in both cases, which keeps an inactive client from spinning.
    bool drawing = IsAppActive() || g_isFullScreen == 0;
    if (drawing) {
        if (g_renderer)
            g_renderer->BeginFrame();
        DrawBackdrop();
        g_windowMgr.Render();
        DrawMouseCursor();
        DrawFadeIn();
        if (g_renderer && g_renderer->DrawScene()) {
            g_windowMgr.RenderSerial();
            g_renderer->Flip(true);
            SaveScreenShot();
        }
    }
    WaitForNextFrame();
}

void CLoginMode::OnExit() {
    ResetRendererForModeExit();
}
