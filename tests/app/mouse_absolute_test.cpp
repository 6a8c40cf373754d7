// A pointer that reports where it is rather than how far it moved (a tablet, the pointer of a
// virtual machine or a remote desktop, a warp of a test driver), with the mouse held by the game
// ("MouseExclusive" 1): SDL's motion events through the window layer, the main window's
// procedure, the mouse device's poll and the window manager's dispatch.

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

class Target : public UIFrameWnd {
public:
    void OnLBtnDown(int x, int y) override {
        m_log += "down " + std::to_string(x) + "," + std::to_string(y) + " ";
    }
    std::string m_log;
};

class AbsolutePointer : public ::testing::Test {
protected:
    void SetUp() override {
        g_isQuitting = 0;
        g_isAppActive = 1;
        g_session.MouseExclusive = 1;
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
        g_isQuitting = 0;
    }
    // The pointer reported at (x, y) in the window, with the movement it came with.
    void Motion(int x, int y, int dx = 0, int dy = 0) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = SDL_GetWindowID(platform::NativeWindowOf(g_hMainWnd));
        e.motion.x = x;
        e.motion.y = y;
        e.motion.xrel = dx;
        e.motion.yrel = dy;
        SDL_PushEvent(&e);
    }
    void Press(int x, int y) {
        for (bool down : {true, false}) {
            SDL_Event e{};
            e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            e.button.windowID = SDL_GetWindowID(platform::NativeWindowOf(g_hMainWnd));
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = x;
            e.button.y = y;
            SDL_PushEvent(&e);
            Frame();
        }
    }
    void Frame() {
        PumpMessages();
        g_mouse.Poll();
        g_windowMgr.ProcessMouse();
    }

    int m_width = 640, m_height = 480;
    FakeClock m_clock{1000};
};

TEST_F(AbsolutePointer, TheCursorGoesWhereThePointerIsReported) {
    const struct {
        const char* what;
        int x, y, dx, dy;
        int expectX, expectY; // -1: the last column or row
    } cases[] = {
        {"a warp, without movement", 200, 150, 0, 0, 200, 150},
        {"another warp", 17, 301, 0, 0, 17, 301},
        {"a tablet's jump with a movement of its own scale", 400, 90, 3, -1, 400, 90},
        {"the corner", 0, 0, 0, 0, 0, 0},
        {"past the right and bottom edges, kept on the screen", 5000, 5000, 0, 0, -1, -1},
        {"past the left and top edges", -40, -3, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        Motion(c.x, c.y, c.dx, c.dy);
        Frame();
        EXPECT_EQ(g_mouse.m_x, c.expectX < 0 ? m_width - 1 : c.expectX) << c.what;
        EXPECT_EQ(g_mouse.m_y, c.expectY < 0 ? m_height - 1 : c.expectY) << c.what;
    }
    // Of several reports between two frames the last counts.
    Motion(10, 10);
    Motion(300, 200);
    Frame();
    EXPECT_EQ(g_mouse.m_x, 300);
    EXPECT_EQ(g_mouse.m_y, 200);
}

TEST_F(AbsolutePointer, AClickAfterAWarpLandsOnTheWindowThere) {
    auto* target = new Target();
    target->Create(40, 20);
    target->m_x = 200;
    target->m_y = 150;
    g_windowMgr.AddWindow(target);
    Motion(215, 162);
    Frame();
    Press(215, 162);
    EXPECT_EQ(target->m_log, "down 15,12 ");
    Motion(500, 400);
    Frame();
    Press(500, 400);
    EXPECT_EQ(target->m_log, "down 15,12 ");
}

} // namespace
