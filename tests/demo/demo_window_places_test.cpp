// On the smallest screen the game has, the windows a player opens from the menu buttons, from the
// equipment window's Status button, from the level-up button and by hot key stand whole on it,
// even where their usual places would put part of them past an edge.

#include <gtest/gtest.h>

#include <string>

#include "app/mode.h"
#include "app/mode_mgr.h"
#include "demo_data_fixture.h"
#include "platform/win32_defs.h"
#include "support/window_fixtures.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/quest/navigation/navi_mgr.h"

namespace {

constexpr int kScreenW = 640, kScreenH = 480;
// The game mode's number, so that the window manager takes keys as hot keys.
constexpr int kGameModeType = 1;
// The menu buttons' controls and the buttons inside the windows they open.
constexpr int kInfoButton = 146, kBookingButton = 333, kQuestButton = 315;
constexpr int kStatusButton = 320, kLevelUpIcon = 146, kCloseButton = 155;
int g_heldModifier = 0;

class QuietMode : public CMode {
public:
    intptr_t SendMsg(int, intptr_t, intptr_t, intptr_t, intptr_t) override { return 0; }
};

UIWindow* Control(UIWindow* window, int id) {
    if (window)
        for (UIWindow* child : window->m_children)
            if (child->m_id == id)
                return child;
    return nullptr;
}

// What lies past an edge of the screen, or "" when the window stands whole on it.
std::string PastTheEdge(int id) {
    const UIWindow* w = g_windowMgr.GetWindow(id);
    if (!w)
        return "window " + std::to_string(id) + " did not open";
    if (w->m_x >= 0 && w->m_y >= 0 && w->m_x + w->m_w <= kScreenW && w->m_y + w->m_h <= kScreenH)
        return "";
    return "window " + std::to_string(id) + " stands at " + std::to_string(w->m_x) + ", " +
           std::to_string(w->m_y) + " with " + std::to_string(w->m_w) + " x " +
           std::to_string(w->m_h);
}

class DemoWindowPlaces : public DemoDataTest {
protected:
    void SetUp() override {
        DemoDataTest::SetUp();
        if (!StartDevice(kScreenW, kScreenH))
            GTEST_SKIP() << "no OpenGL context";
        LoadScripts();
        g_windowMgr.SetSize(kScreenW, kScreenH);
        m_savedMode = g_modeMgr.m_curMode;
        m_savedType = g_modeMgr.m_curModeType;
        g_modeMgr.m_curMode = &m_mode;
        g_modeMgr.m_curModeType = kGameModeType;
        g_windowMgr.m_isKeyHeld = [](int key) { return key == g_heldModifier; };
        // Windows an earlier test left open would reopen with the basic panel.
        g_windowMgr.ResetOpenFlags(g_windowMgr.m_chatWndShow, 0);
        CreateNaviMgr();
        g_naviMgr->m_guideMode = 0;
        ASSERT_NE(g_windowMgr.MakeWindow(kBasicInfoWnd), nullptr);
        m_buttons = g_windowMgr.MakeWindow(kButtonsOfBasicWnd);
        ASSERT_NE(m_buttons, nullptr);
        ResetMouseSteps();
    }
    void TearDown() override {
        ResetMouseSteps();
        g_windowMgr.RemoveAllWindows();
        g_windowMgr.m_recentWindowIds.clear();
        g_windowMgr.m_isKeyHeld = nullptr;
        g_modeMgr.m_curMode = m_savedMode;
        g_modeMgr.m_curModeType = m_savedType;
        DemoDataTest::TearDown();
    }
    // A left click in the middle of a control, through the window manager's mouse steps.
    static void Click(UIWindow* control) {
        ASSERT_NE(control, nullptr);
        int x = 0, y = 0;
        control->GetGlobalCoor(x, y);
        x += control->m_w / 2;
        y += control->m_h / 2;
        MouseStep(x, y, kButtonIdle);
        MouseStep(x, y, kButtonPressed);
        MouseStep(x, y, kButtonReleased);
        MouseStep(x, y, kButtonIdle);
    }
    static void Press(int key, int modifier) {
        g_heldModifier = modifier;
        g_windowMgr.ProcessKeyboard(key, 0, 1);
        g_heldModifier = 0;
    }
    KeptWindowRecords m_kept{"ITEMWNDINFO",         "EQUIPWNDINFO",          "STATUSWNDINFO",
                             "OPTIONWNDINFO",       "MESSENGERGROUPWNDINFO", "SKILLLISTWNDINFO",
                             "MERCHANTITEMWNDINFO", "QUESTWNDINFO",          "SHORTCUTWNDINFO"};
    QuietMode m_mode;
    CMode* m_savedMode = nullptr;
    int m_savedType = 0;
    UIWindow* m_buttons = nullptr;
};

// The equipment window opens with its status panel attached below it, where the bottom of the
// small screen cuts it off; its Status button takes the panel away and brings it back.
TEST_F(DemoWindowPlaces, TheStatusPanelOfTheEquipmentWindowStandsOnTheScreen) {
    ASSERT_NO_FATAL_FAILURE(Click(Control(m_buttons, kInfoButton)));
    EXPECT_EQ(PastTheEdge(kEquipWnd), "");
    EXPECT_EQ(PastTheEdge(kStatusWnd), "");
    UIWindow* equip = g_windowMgr.GetWindow(kEquipWnd);
    ASSERT_NO_FATAL_FAILURE(Click(Control(equip, kStatusButton)));
    g_windowMgr.ProcessMouse(); // the windows closed by id go
    EXPECT_EQ(g_windowMgr.GetWindow(kStatusWnd), nullptr);
    ASSERT_NO_FATAL_FAILURE(Click(Control(equip, kStatusButton)));
    EXPECT_EQ(PastTheEdge(kStatusWnd), "");
}

TEST_F(DemoWindowPlaces, TheLevelUpButtonAndTheWindowsItOpensStandOnTheScreen) {
    // The button the level-up packet shows, then its click.
    ASSERT_NE(g_windowMgr.MakeWindow(kNotifyLevelUpWnd), nullptr);
    EXPECT_EQ(PastTheEdge(kNotifyLevelUpWnd), "");
    ASSERT_NO_FATAL_FAILURE(Click(Control(g_windowMgr.GetWindow(kNotifyLevelUpWnd), kLevelUpIcon)));
    EXPECT_EQ(PastTheEdge(kEquipWnd), "");
    EXPECT_EQ(PastTheEdge(kStatusWnd), "");
}

TEST_F(DemoWindowPlaces, TheBookingListAndTheQuestWindowFromTheMenuStandOnTheScreen) {
    ASSERT_NO_FATAL_FAILURE(Click(Control(m_buttons, kBookingButton)));
    EXPECT_EQ(PastTheEdge(kSeekPartyListWnd), "");
    g_windowMgr.DeleteWindow(kSeekPartyListWnd);
    ASSERT_NO_FATAL_FAILURE(Click(Control(m_buttons, kQuestButton)));
    EXPECT_EQ(PastTheEdge(kNewQuestWnd), "");
    // Its close button is within reach, so the window that covers the menu can be closed.
    ASSERT_NO_FATAL_FAILURE(Click(Control(g_windowMgr.GetWindow(kNewQuestWnd), kCloseButton)));
    g_windowMgr.ProcessMouse(); // the windows closed by id go
    EXPECT_EQ(g_windowMgr.GetWindow(kNewQuestWnd), nullptr);
}

TEST_F(DemoWindowPlaces, TheEmotionListOpenedByItsKeyStandsOnTheScreen) {
    Press('L', VK_MENU);
    EXPECT_EQ(PastTheEdge(kEmotionListWnd), "");
}

// A window the player drags partly past an edge stays where the player left it.
TEST_F(DemoWindowPlaces, ThePlayersOwnDragIsLeftAlone) {
    ASSERT_NO_FATAL_FAILURE(Click(Control(m_buttons, kInfoButton)));
    UIWindow* equip = g_windowMgr.GetWindow(kEquipWnd);
    ASSERT_NE(equip, nullptr);
    const int x = equip->m_x + equip->m_w / 2, y = equip->m_y + 8;
    MouseStep(x, y, kButtonIdle);
    MouseStep(x, y, kButtonPressed);
    for (int step = 1; step <= 8; ++step)
        MouseStep(x + step * 30, y, kButtonHeld);
    MouseStep(x + 240, y, kButtonReleased);
    EXPECT_GT(equip->m_x + equip->m_w, kScreenW);
}

} // namespace
