/*
 * Creates the real main window and sends it messages, either through the queue with PumpMessages
 * or straight to MainWndProc, then reads the globals they change. Those globals hold the quitting
 * and active flags, the mouse position, the screen size and the base folder. They outlive the
 * window, so the tests put back much of what they change. Window placement is checked separately
 * as plain arithmetic.
 */
#include "app/main_window.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "app/app_globals.h"
#include "app/display_options.h"
#include "app/mouse_device.h"
#include "platform/window/window.h"
#include "session/game_session.h"
#include "support/temp_folder.h"

namespace {

// The last place that fits is the screen minus the client size: 1920 - 640 = 1280 is kept. One
// pixel further the window is centred, (1920 - 640) / 2 = 640, and a negative place becomes 0.
TEST(MainWindow, SavedPlaceIsKeptOnScreen) {
    struct Case {
        int saved, screen, client, expected;
    } cases[] = {
        {100, 1920, 640, 100}, {1280, 1920, 640, 1280}, {1281, 1920, 640, 640}, {-1, 1920, 640, 0},
        {0, 1920, 640, 0},     {640, 1920, 640, 640},   {5000, 1080, 480, 300},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlaceWindowAxis(c.saved, c.screen, c.client), c.expected) << c.saved;
}

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_isQuitting = 0;
        ASSERT_EQ(CreateMainWindow(nullptr, SW_SHOW), 1);
        ASSERT_NE(g_hMainWnd, nullptr);
        // Handles the messages caused by creating the window, so that a test sees only the effects
        // of its own.
        PumpMessages();
    }
    void TearDown() override {
        DestroyMainWindow();
        EXPECT_EQ(g_hMainWnd, nullptr);
        g_isQuitting = 0;
        g_session.MouseExclusive = 1;
        g_isAppActive = 1;
    }
};

TEST_F(MainWindowTest, CloseSetsQuitting) {
    platform::PostMessage(g_hMainWnd, WM_SYSCOMMAND, SC_CLOSE, 0);
    PumpMessages();
    EXPECT_EQ(g_isQuitting, 1);
    // Closing only raises the flag; the window lives on until DestroyMainWindow.
    EXPECT_TRUE(platform::IsWindow(g_hMainWnd));
}

TEST_F(MainWindowTest, SignalBecomesClose) {
    platform::RequestClose();
    PumpMessages();
    EXPECT_EQ(g_isQuitting, 1);
}

TEST_F(MainWindowTest, BaseFolderIsTheCurrentFolder) {
    EXPECT_NE(g_baseDir[0], '\0');
}

TEST_F(MainWindowTest, AltAloneDoesNotOpenTheWindowMenu) {
    EXPECT_EQ(MainWndProc(g_hMainWnd, WM_SYSCOMMAND, SC_KEYMENU, 0), 0);
    // Windows uses the low four bits of a system command itself, so they must be masked off before
    // the comparison.
    EXPECT_EQ(MainWndProc(g_hMainWnd, WM_SYSCOMMAND, SC_KEYMENU | 3, 'x'), 0);
}

TEST_F(MainWindowTest, CursorOverTheFrameMovesTheProgramMouseAway) {
    g_session.MouseExclusive = 0;
    g_mouse.m_x = 10;
    g_mouse.m_y = 20;
    MainWndProc(g_hMainWnd, WM_SETCURSOR, 0, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(g_mouse.m_x, 10);
    // The low word says which part of the window is under the cursor. Over the caption the
    // position moves off screen to -100; over the client area it stays.
    MainWndProc(g_hMainWnd, WM_SETCURSOR, 0, MAKELPARAM(HTCAPTION, WM_MOUSEMOVE));
    EXPECT_EQ(g_mouse.m_x, -100);
    EXPECT_EQ(g_mouse.m_y, -100);
}

TEST_F(MainWindowTest, MouseMoveSetsPositionWhenNotExclusive) {
    g_session.MouseExclusive = 0;
    MainWndProc(g_hMainWnd, WM_MOUSEMOVE, 0, MAKELPARAM(33, 44));
    EXPECT_EQ(g_mouse.m_x, 33);
    EXPECT_EQ(g_mouse.m_y, 44);
    g_session.MouseExclusive = 1;
    MainWndProc(g_hMainWnd, WM_MOUSEMOVE, 0, MAKELPARAM(1, 2));
    // In exclusive mode the message is ignored, and the position from the first move remains.
    EXPECT_EQ(g_mouse.m_x, 33);
}

TEST_F(MainWindowTest, ActivationFollowsNcActivateAndMoveLoops) {
    MainWndProc(g_hMainWnd, WM_NCACTIVATE, 0, 0);
    EXPECT_FALSE(IsAppActive());
    MainWndProc(g_hMainWnd, WM_NCACTIVATE, 1, 0);
    EXPECT_TRUE(IsAppActive());
    // Dragging or resizing the window counts as being inactive until the loop ends.
    MainWndProc(g_hMainWnd, WM_ENTERSIZEMOVE, 0, 0);
    EXPECT_EQ(g_isAppActive, 0);
    MainWndProc(g_hMainWnd, WM_EXITSIZEMOVE, 0, 0);
    EXPECT_EQ(g_isAppActive, 1);
    g_needRestore = 0;
    EXPECT_EQ(MainWndProc(g_hMainWnd, WM_ACTIVATE, WA_ACTIVE, 0), 1);
    EXPECT_EQ(g_needRestore, 1);
}

// A saved size larger than the display would fail at every start; the window takes the default
// size, and so does the session, which saves it at exit.
TEST(MainWindowSize, ASizeTheDisplayCannotShowTakesTheDefault) {
    int screenW = 0, screenH = 0;
    ASSERT_TRUE(platform::GetScreenSize(screenW, screenH));
    struct Case {
        int width, height, expectedWidth, expectedHeight;
    } cases[] = {
        {screenW + 1, 480, 640, 480},
        {640, screenH + 1, 640, 480},
        {screenW, screenH, screenW, screenH},
    };
    // One pixel too many on either axis resets both, while a size equal to the screen is accepted.
    for (const Case& c : cases) {
        g_screenWidth = c.width;
        g_screenHeight = c.height;
        ASSERT_EQ(CreateMainWindow(nullptr, SW_SHOW), 1);
        int w = 0, h = 0;
        EXPECT_TRUE(platform::GetClientSize(g_hMainWnd, w, h));
        DestroyMainWindow();
        EXPECT_EQ(w, c.expectedWidth) << c.width;
        EXPECT_EQ(h, c.expectedHeight) << c.height;
        EXPECT_EQ(g_screenWidth, c.expectedWidth);
        EXPECT_EQ(g_screenHeight, c.expectedHeight);
    }
    g_screenWidth = 640;
    g_screenHeight = 480;
}

TEST(MainWindowBaseFolder, TooLongAFolderIsNotCut) {
    namespace fs = std::filesystem;
    fs::path old = fs::current_path();
    TempFolder outer;
    ASSERT_FALSE(outer.Path().empty());
    fs::path deep = fs::path(outer.Path()) / std::string(100, 'd') / std::string(100, 'e');
    fs::create_directories(deep);
    fs::current_path(deep);
    ASSERT_EQ(CreateMainWindow(nullptr, SW_SHOW), 1);
    // Copied, because the second creation below overwrites the global buffer.
    std::string base = g_baseDir;
    DestroyMainWindow();
    // The current folder belongs to the whole process, so it is put back before the checks.
    fs::current_path(old);
    // Whatever is stored names the folder the program runs in, never a cut-off prefix of it.
    EXPECT_EQ(base, ".");
    // From a folder whose path fits, the full path is stored again.
    ASSERT_EQ(CreateMainWindow(nullptr, SW_SHOW), 1);
    EXPECT_EQ(std::string(g_baseDir), old.string());
    DestroyMainWindow();
}

} // namespace
