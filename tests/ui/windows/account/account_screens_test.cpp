// The login road's windows drawn for real on the offscreen device and read back: each shows its
// picture where it lies, with its controls over it.

#include <cstdlib>
#include <fstream>
#include <set>

#include "account_fixture.h"
#include "login/login_mode.h"
#include "platform/code_page_convert.h"
#include "render/device/device.h"
#include "render/device/renderer.h"
#include "render/device/surface.h"
#include "support/test_device.h"
#include "support/ui_pictures.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/framework/snap_mgr.h"
#include "ui/windows/account/loading_wnd.h"
#include "ui/windows/account/login_wnd.h"
#include "ui/windows/account/notice_wnd.h"
#include "ui/windows/account/select_server_wnd.h"
#include "ui/windows/account/wait_wnd.h"

namespace {

// Each pair of these differs by far more than the 8 per channel that Near allows, so one pixel of
// a window's body tells which picture was drawn.
constexpr uint32_t kLoginPicture = 0x3366CC;
constexpr uint32_t kServicePicture = 0x22AA44;
constexpr uint32_t kBoxPicture = 0xAA8844;
constexpr uint32_t kMapPicture = 0x884422;

class AccountScreens : public UIPictureTest {
protected:
    void SetUp() override {
        UIPictureTest::SetUp();
        Picture("login_interface\\win_login.bmp", 280, 120, kLoginPicture);
        Picture("login_interface\\win_service.bmp", 280, 200, kServicePicture);
        Picture("win_msgbox.bmp", 280, 120, kBoxPicture);
        Picture("login_interface\\win_selectmap.bmp", 280, 200, kMapPicture);
        Picture("loading01.bmp", 64, 48, 0x123456);
        PatternPicture("colorchip.bmp", 32, 8); // chip (2, 2) is 0x7F0202
        // Four stems with three suffixes make twelve button pictures.
        for (const char* stem : {"btn_ok", "btn_cancel", "btn_back", "btn_next"})
            for (const char* suffix : {".bmp", "_a.bmp", "_b.bmp"})
                Picture(std::string(stem) + suffix, 40, 20, 0xEEEEEE);
        Mount();
        TestDeviceSetup setup;
        setup.width = 640;
        setup.height = 480;
        ASSERT_TRUE(StartTestDevice(setup));
        g_windowMgr.SetSize(640, 480);
        m_savedMode = g_modeMgr.m_curMode;
        g_modeMgr.m_curMode = &m_mode;
        m_savedKey = g_regKeyPath;
        g_regKeyPath = "Software\\Test\\Screens";
    }
    void TearDown() override {
        g_windowMgr.RemoveAllWindows();
        // The snap manager is global and outlives the test, so it is emptied once the windows are
        // gone.
        g_snapMgr.Clear();
        g_modeMgr.m_curMode = m_savedMode;
        g_regKeyPath = m_savedKey;
        UIPictureTest::TearDown();
    }
    // The background 0x102030 is near none of the window pictures, so a window that was not drawn
    // fails its pixel checks. It is not near black either, its channels being 16, 32 and 48, so
    // Ink does not count it. A failed assertion here ends DrawFrame and not the test that called
    // it.
    static void DrawFrame() {
        ASSERT_EQ(g_device.Clear(0xFF102030), S_OK);
        g_windowMgr.Render();
        ASSERT_TRUE(g_renderer->DrawScene());
    }
    // The colours of the back buffer inside the window, and one pixel of it.
    static std::set<uint32_t> Colours(const UIWindow* w) {
        // Stays empty when the back buffer can't be locked, which fails the minimum counts the
        // tests ask for. The window has to lie wholly on the screen, as its coordinates are not
        // clipped.
        std::set<uint32_t> colours;
        if (!g_renderer->LockBackBuffer())
            return colours;
        for (int y = w->m_y; y < w->m_y + w->m_h; ++y)
            for (int x = w->m_x; x < w->m_x + w->m_w; ++x)
                colours.insert(LockedBackBufferPixel(x, y));
        g_renderer->UnlockBackBuffer(false);
        return colours;
    }
    // Pixels near black (text) in a rectangle of the window.
    static int Ink(const UIWindow* w, int x0, int y0, int x1, int y1) {
        int n = 0;
        if (!g_renderer->LockBackBuffer())
            return 0;
        // The right and lower edges are left out: 92, 30, 192, 46 covers 100 x 16 pixels. A pixel
        // counts when none of its channels is above 8.
        for (int y = w->m_y + y0; y < w->m_y + y1; ++y)
            for (int x = w->m_x + x0; x < w->m_x + x1; ++x)
                n += Near(LockedBackBufferPixel(x, y), 0);
        g_renderer->UnlockBackBuffer(false);
        return n;
    }
    // The screen keeps fewer bits per channel than the pictures.
    static bool Near(uint32_t a, uint32_t b) {
        // Compares channel by channel and ignores the top byte. 0xF2 against 0xF8 differs by 6 and
        // passes; 0xF2 against 0xE8 differs by 10 and fails.
        for (int shift : {0, 8, 16})
            if (std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF)) > 8)
                return false;
        return true;
    }

    SettingsFolder m_settings;
    WorkingFolder m_work;
    MsgTableFixture m_msgs;
    AccountTestMode m_mode;
    CMode* m_savedMode = nullptr;
    std::string m_savedKey;
};

TEST_F(AccountScreens, TheLoginWindowShowsItsPictureAndItsFields) {
    auto* w = dynamic_cast<UILoginWnd*>(g_windowMgr.MakeWindow(3));
    ASSERT_NE(w, nullptr);
    w->m_idEdit->SetText("alice");
    DrawFrame();
    EXPECT_TRUE(Near(ReadTestPixel(w->m_x + 4, w->m_y + 4), kLoginPicture));
    // The point is 98 pixels into a field 100 wide, past the end of the short name, so the field's
    // own colour is read and not a letter.
    EXPECT_TRUE(
        Near(ReadTestPixel(w->m_x + 92 + 98, w->m_y + 30 + 8), 0xF2F2F2u)); // the name field
    EXPECT_GT(Ink(w, 92, 30, 192, 46), 5);                                  // the typed name
    // The same rectangle 32 pixels lower has no ink, which shows that the ink counted above comes
    // from the letters and not from the field.
    EXPECT_EQ(Ink(w, 92, 62, 192, 78), 0);                                  // an empty password
    EXPECT_GE(Colours(w).size(), 3u);
}

TEST_F(AccountScreens, TheServerListShowsItsRowsOverTheBody) {
    auto* w = dynamic_cast<UISelectServerWnd*>(g_windowMgr.MakeWindow(2));
    ASSERT_NE(w, nullptr);
    w->AddRow("Midgard", "");
    w->AddRow("Asgard", "");
    DrawFrame();
    EXPECT_TRUE(Near(ReadTestPixel(w->m_x + 4, w->m_y + 4), kServicePicture));
    // The list's own background away from its text.
    EXPECT_TRUE(Near(ReadTestPixel(w->m_x + 12 + 200, w->m_y + 22 + 100), 0xF0F0F0u));
    EXPECT_GT(Ink(w, 12, 22, 268, 38), 5); // the first row
    EXPECT_GT(Colours(w).size(), 3u);
}

TEST_F(AccountScreens, TheWaitWindowShowsItsTextOnThePicture) {
    auto* w = dynamic_cast<UIWaitWnd*>(g_windowMgr.MakeWindow(6));
    ASSERT_NE(w, nullptr);
    w->SetMsg("please wait");
    DrawFrame();
    EXPECT_TRUE(Near(ReadTestPixel(w->m_x + 4, w->m_y + 4), kBoxPicture));
    // The viewer's background is chip (2, 2) of colorchip.bmp. The point lies well below the
    // single line of text.
    EXPECT_TRUE(Near(ReadTestPixel(w->m_x + 200, w->m_y + 80), 0x7F0202)); // the viewer
    EXPECT_GT(Ink(w, 10, 22, 270, 87), 5);
}

TEST_F(AccountScreens, TheNoticeShowsItsLines) {
    // The temporary stream closes at the end of this statement, so the lines are on disk before
    // the window is made and reads them.
    std::ofstream("notice_patch.txt") << "first line of the notice\nsecond\n";
    auto* w = dynamic_cast<UINoticeWnd*>(g_windowMgr.MakeWindow(93));
    ASSERT_NE(w, nullptr);
    DrawFrame();
    EXPECT_GT(Ink(w, 30, 22, 570, 38), 5); // the first row
    EXPECT_GT(Colours(w).size(), 2u);
}

TEST_F(AccountScreens, TheZoneChoiceHasItsOwnPicture) {
    CLoginMode login;
    g_modeMgr.m_curMode = &login;
    // State 30 gets win_selectmap.bmp and state 6 gets win_service.bmp. The state is set before
    // the window is made, and removing the windows ends each round, so the next state gets a new
    // one.
    for (int state : {30, 6}) {
        login.m_state = state;
        auto* w = dynamic_cast<UISelectServerWnd*>(g_windowMgr.MakeWindow(2));
        ASSERT_NE(w, nullptr);
        DrawFrame();
        EXPECT_TRUE(Near(ReadTestPixel(w->m_x + 4, w->m_y + 4),
                         state == 30 ? kMapPicture : kServicePicture))
            << state;
        g_windowMgr.RemoveAllWindows();
    }
    // login is destroyed at the end of this body, before TearDown removes the windows, so the
    // global has to leave it first.
    g_modeMgr.m_curMode = &m_mode;
}

TEST_F(AccountScreens, TheLoadingWindowPutsItsPictureOnTheWallpaper) {
    const std::vector<std::string> saved = g_loadingImages;
    // The resource name is needed in code page 949, so the literal is converted. With a single
    // entry, index 0 is the one valid choice.
    g_loadingImages = {CodePageLiteral("유저인터페이스\\loading01.bmp", 949)};
    g_loadingImageIndex = 0;
    // Cleared first, so a wallpaper found below must have come from window 7.
    g_windowMgr.SetWallPaper(nullptr);
    ASSERT_NE(g_windowMgr.MakeWindow(7), nullptr);
    ASSERT_NE(g_windowMgr.m_wallPaper, nullptr);
    // 64 is the width given to loading01.bmp in SetUp, which tells that picture from the others.
    EXPECT_EQ(g_windowMgr.m_wallPaper->m_w, 64u);
    g_loadingImages = saved;
    g_loadingImageIndex = 0;
    g_windowMgr.SetWallPaper(nullptr);
}

} // namespace
