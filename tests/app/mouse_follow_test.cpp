// The game's pointer through the whole window layer: SDL's mouse events, the main window's
// procedure, the mouse device's poll and the window manager's dispatch, held exclusively (kept
// inside the window) and shared.

#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "app/app_globals.h"
#include "app/main_window.h"
#include "app/mouse_device.h"
#include "platform/window/native_window.h"
#include "platform/window/window.h"
#include "session/game_session.h"
#include "support/fake_clock.h"
#include "ui/framework/frame_wnd.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"

namespace {

// A button-sized frame that notes where it was pressed.
class Target : public UIFrameWnd {
public:
    void OnLBtnDown(int x, int y) override {
        m_log += "down " + std::to_string(x) + "," + std::to_string(y) + " ";
    }
    void OnLBtnUp(int, int) override { m_log += "up "; }
    std::string m_log;
};

class MouseFollow : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        g_isQuitting = 0;
        g_isAppActive = 1;
        g_session.MouseExclusive = GetParam() ? 1 : 0;
        ASSERT_EQ(CreateMainWindow(nullptr, SW_SHOW), 1);
        PumpMessages();
        g_mouse.Init();
        ASSERT_TRUE(g_mouse.HasDevice());
        platform::GetClientSize(g_hMainWnd, m_width, m_height);
        g_windowMgr.SetSize(m_width, m_height);
        g_windowMgr.m_lastCursorX = g_windowMgr.m_lastCursorY = -1;
    }
    void TearDown() override {
        g_windowMgr.RemoveAllWindows();
        g_windowMgr.ReleaseCapture();
        g_mouse.Release();
        DestroyMainWindow();
        g_session.MouseExclusive = 1;
        g_isQuitting = 0;
    }
    Uint32 WindowId() const { return SDL_GetWindowID(platform::NativeWindowOf(g_hMainWnd)); }
    // The system pointer at (x, y) in the window, moved by (dx, dy) since the last event.
    void Motion(int x, int y, int dx, int dy) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = WindowId();
        e.motion.x = x;
        e.motion.y = y;
        e.motion.xrel = dx;
        e.motion.yrel = dy;
        SDL_PushEvent(&e);
    }
    void Button(int x, int y, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = WindowId();
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
    // One frame's input as the modes take it.
    void Frame() {
        PumpMessages();
        g_mouse.Poll();
        g_windowMgr.ProcessMouse();
    }
    bool Exclusive() const { return GetParam(); }

    int m_width = 640, m_height = 480;
    FakeClock m_clock{1000};
};

TEST_P(MouseFollow, ThePointerFollowsTheMotionAndStaysInTheWindow) {
    const int startX = g_mouse.m_x, startY = g_mouse.m_y;
    // The system pointer at (100, 50) after moving by (30, -20): held or shared, the game's
    // pointer goes where the system pointer is, whatever it showed before.
    ASSERT_FALSE(startX == 100 && startY == 50);
    Motion(100, 50, 30, -20);
    Frame();
    EXPECT_EQ(g_mouse.m_x, 100);
    EXPECT_EQ(g_mouse.m_y, 50);
    EXPECT_EQ(g_mouse.m_dx, 30);
    EXPECT_EQ(g_mouse.m_dy, -20);
    Motion(110, 55, 10, 5);
    Motion(120, 60, 10, 5);
    Frame();
    EXPECT_EQ(g_mouse.m_x, 120);
    EXPECT_EQ(g_mouse.m_y, 60);
    if (Exclusive()) {
        Motion(m_width - 1, 0, 5000, -5000);
        Frame();
        EXPECT_EQ(g_mouse.m_x, m_width - 1);
        EXPECT_EQ(g_mouse.m_y, 0);
    }
}

TEST_P(MouseFollow, AClickLandsOnTheButtonWhereThePointerIsDrawn) {
    auto* target = new Target();
    target->Create(40, 20);
    target->m_x = 200;
    target->m_y = 150;
    g_windowMgr.AddWindow(target);
    // Bring the game's pointer to (210, 160), inside the button.
    const int dx = 210 - g_mouse.m_x, dy = 160 - g_mouse.m_y;
    Motion(210, 160, dx, dy);
    Frame();
    ASSERT_EQ(g_mouse.m_x, 210);
    ASSERT_EQ(g_mouse.m_y, 160);
    Button(210, 160, true);
    Frame();
    Button(210, 160, false);
    Frame();
    EXPECT_EQ(target->m_log, "down 10,10 up ");
    // Moved away, a click misses it.
    Motion(400, 400, 400 - g_mouse.m_x, 400 - g_mouse.m_y);
    Frame();
    Button(400, 400, true);
    Frame();
    Button(400, 400, false);
    Frame();
    EXPECT_EQ(target->m_log, "down 10,10 up ");
}

INSTANTIATE_TEST_SUITE_P(HeldAndShared, MouseFollow, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Exclusive" : "Shared";
                         });

} // namespace
