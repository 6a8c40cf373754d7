/*
 * Supplies what the program's modes share: the frame loop, state changes, fades, cursor, tooltip
 * and screenshots. RunLoop applies a requested state, calls the mode's OnUpdate, and repeats until
 * the loop flag or the quit flag ends it, closing with a fade-out. Requests are stored first and
 * acted on later: a state waits for ApplyPendingState, a screenshot for SaveScreenShot. Fades,
 * cursor frames and tooltips are timed by the millisecond clock rather than by counting frames,
 * and both fades share one start time.
 */
#include "app/mode.h"

#include <ctime>
#include <filesystem>

#include "app/app_globals.h"
#include "app/cursor_frame.h"
#include "app/frame_drawing.h"
#include "app/mode_mgr.h"
#include "app/mouse_device.h"
#include "app/music_fade.h"
#include "app/screenshot_name.h"
#include "app/session_seams.h"
#include "app/window_mgr_messages.h"
#include "app/window_seams.h"
#include "common/client_locale.h"
#include "platform/clock.h"
#include "platform/window/window.h"
#include "render/device/device.h"
#include "render/device/renderer.h"
#include "render/device/screen_draw.h"
#include "render/device/text_dc_back_buffer.h"

uint32_t g_fadeStartTime = 0;
int g_screenshotCounter = 0;

namespace {
// The length equals the largest alpha value, so elapsed milliseconds serve directly as alpha
// without scaling.
constexpr uint32_t kFadeMs = 255;
constexpr uint32_t kTooltipMs = 100;
} // namespace

CMode::CMode() {
    uint32_t now = platform::timeGetTime();
    m_tooltipTime = now;
    m_cursorStart = now;
}

CMode::~CMode() {
    // The manager may have deleted it already with the mode's windows.
    WindowSeams().RemoveTooltip(m_tooltip);
}

int CMode::Run() {
    return 0;
}
void CMode::OnInit(const char*) {}
void CMode::OnExit() {}
void CMode::OnUpdate() {}
void CMode::OnUpdateInactive(int) {}
void CMode::OnChangeState(int) {}

// Message 2 ends the current mode's loop and the mode manager's run. Message 68 only notes a
// screenshot; its optional prefix is copied into a string, so the sender's text need not outlive
// the call.
intptr_t CMode::SendMsg(int message, intptr_t a, intptr_t, intptr_t, intptr_t) {
    switch (message) {
    case 2:
        if (g_modeMgr.m_curMode)
            g_modeMgr.m_curMode->m_loopCond = 0;
        OpenQuitPage();
        g_modeMgr.m_running = 0;
        break;
    case 68:
        m_screenshotPending = 1;
        if (a)
            m_screenshotPrefix = reinterpret_cast<const char*>(a);
        break;
    default:
        break;
    }
    return 0;
}

bool CMode::ApplyPendingState() {
    if (WindowSeams().HasModalBox() || m_nextState == -1)
        return false;
    m_state = m_nextState;
    m_stateFrames = 0;
    // The request is cleared before OnChangeState runs, so a state requested inside that handler
    // survives and is applied on a later call.
    m_nextState = -1;
    OnChangeState(m_state);
    return true;
}

int CMode::RunLoop(bool sleepAfterFrame) {
    // Both flags are tested only between frames: a frame that clears one still runs to its end
    // before the fade-out starts.
    while (m_loopCond == 1 && g_isQuitting == 0) {
        ApplyPendingState();
        OnUpdate();
        if (sleepAfterFrame)
            platform::Sleep(1);
        else
            ++m_stateFrames;
    }
    FadeOut(false);
    return 1;
}

void CMode::DrawFadeIn() {
    // The clock starts at the first drawn frame after the request, not at the request, so loading
    // time does not eat up the fade.
    if (m_fadeInPending) {
        g_fadeStartTime = platform::timeGetTime();
        MusicFader().Start(SessionSeams().MusicVolume());
        m_fadeInPending = 0;
    }
    // Unsigned subtraction stays right when the millisecond clock wraps. At 55 ms the alpha is
    // 200, giving 0xC8000000, a mostly opaque black; from 255 ms on nothing is drawn.
    uint32_t elapsed = platform::timeGetTime() - g_fadeStartTime;
    if (elapsed < kFadeMs)
        FillWholeScreen((kFadeMs - elapsed) << 24);
}

// Blocks the caller for about 255 ms and presents frames itself, with no OnUpdate in between. The
// alpha rises with time: 100 ms gives 0x64000000.
void CMode::FadeOut(bool showLogo) {
    platform::ClockUnheld watchingTheClock;
    MusicFader().Start(0);
    g_fadeStartTime = platform::timeGetTime();
    g_device.SaveRenderTarget();
    for (;;) {
        uint32_t elapsed = platform::timeGetTime() - g_fadeStartTime;
        if (elapsed >= kFadeMs)
            break;
        FillWholeScreen(elapsed << 24);
        if (showLogo)
            DrawBitmapAt("vel_logo.bmp", ScreenWidth() - 192, ScreenHeight() - 122);
        if (g_renderer && g_renderer->DrawScene())
            g_renderer->Flip(true);
        else
            platform::Sleep(1); // nothing to present: do not spin
        g_device.RestoreRenderTarget();
    }
}

void CMode::DrawMouseCursor() {
    int n = CursorFrameCount(m_cursorKind);
    uint32_t now = platform::timeGetTime();
    // With swapped buttons the right one is the primary, so the cursor follows the button the user
    // clicks with.
    int primary = g_mouse.m_buttonsSwapped ? g_mouse.m_rightState : g_mouse.m_leftState;
    CursorFrameChoice choice =
        ChooseCursorFrame(m_cursorKind, now - m_cursorStart, n, primary == 0);
    if (choice.restart)
        m_cursorStart = now;
    m_cursorFrame = choice.frame;
    // The windows are told the frame even when the cursor kind has no frames and nothing is drawn.
    WindowSeams().SendToWindows(kWndMgrCursorFrame, m_cursorFrame, 0);
    if (n > 0) {
        DrawCursorSprite(static_cast<int>(g_mouse.m_x + m_cursorOffsetX),
                         static_cast<int>(g_mouse.m_y + m_cursorOffsetY), m_cursorKind,
                         m_cursorFrame);
    }
}

void CMode::SetCursorAction(int kind) {
    // Setting the same kind again must not restart its animation, or a caller that sets it on
    // every frame would hold it at frame 0.
    if (kind == m_cursorKind)
        return;
    m_cursorKind = kind;
    m_cursorFrame = 0;
    m_cursorStart = platform::timeGetTime();
    WindowSeams().SendToWindows(kWndMgrCursorAction, kind, 0);
}

void CMode::ShowTooltip(const char* text, int x, int y, uint32_t rgb) {
    if (!text || !*text)
        return;
    // Each call with text renews the time, so a tooltip stays while it is being asked for and goes
    // once more than 100 ms pass without a call. Empty text changes nothing.
    m_tooltipTime = platform::timeGetTime();
    m_tooltip = WindowSeams().ShowTooltip(m_tooltip, text, x, y, rgb);
}

void CMode::UpdateTooltip() {
    if (m_tooltip && platform::timeGetTime() - m_tooltipTime > kTooltipMs)
        RemoveTooltip();
}

void CMode::RemoveTooltip() {
    if (m_tooltip) {
        WindowSeams().RemoveTooltip(m_tooltip);
        // Cleared so that the next ShowTooltip and the destructor do not pass on a pointer to a
        // removed tooltip.
        m_tooltip = nullptr;
    }
    m_tooltipTime = platform::timeGetTime();
}

void CMode::SaveScreenShot() {
    if (!m_screenshotPending)
        return;
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::string stamp = ScreenshotStamp(local, g_serviceType, SessionSeams().AccountId());
    int h = ScreenHeight();
    if (!stamp.empty()) {
        // Four black copies, each one pixel off to a side, give the white text drawn last an
        // outline that reads on any background. The stamp goes into the back buffer before the
        // picture is saved.
        TextOutBackBuffer(5, h - 16, stamp.c_str(), 0);
        TextOutBackBuffer(3, h - 16, stamp.c_str(), 0);
        TextOutBackBuffer(4, h - 15, stamp.c_str(), 0);
        TextOutBackBuffer(4, h - 17, stamp.c_str(), 0);
        TextOutBackBuffer(4, h - 16, stamp.c_str(), 0xFFFFFF);
    }
    // Cleared before the folder is tried, so a folder that can't be made does not bring the
    // request back on every frame.
    m_screenshotPending = 0;

    std::error_code ec;
    std::filesystem::path folder =
        std::filesystem::path(g_baseDir[0] ? g_baseDir : ".") / "ScreenShot";
    std::filesystem::create_directories(folder, ec);
    if (!std::filesystem::is_directory(folder, ec))
        return;

    // The top bit tells whether the key is down at this moment.
    bool ctrl = (platform::GetAsyncKeyState(VK_CONTROL) & 0x8000) != 0;
    std::string path =
        NextScreenshotPath(folder.string(), m_screenshotPrefix, SessionSeams().ServerName(),
                           g_serviceType, ctrl, g_screenshotCounter, [](const std::string& p) {
                               std::error_code e;
                               // The error_code overload keeps a file-system error from throwing;
                               // exists then answers false.
                               return std::filesystem::exists(p, e);
                           });
    std::string line = SaveScreenshot(path, ctrl && g_serviceType != kServiceVietnam)
                           ? path + " is Saved."
                           : path + " could not be saved.";
    // The chat line goes out as the address of a local string, so the receiver must copy the text
    // before the call returns.
    WindowSeams().SendToWindows(kWndMgrChatLine, reinterpret_cast<intptr_t>(line.c_str()),
                                0x00FF00);
    m_screenshotPrefix.clear();
}
