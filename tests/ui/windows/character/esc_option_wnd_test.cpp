// The escape menu and the choice boxes: the menu's kind from the player's state and the buttons
// each kind shows, what every button asks of the game, the restart question that only a yes
// answers, Escape in the game opening the menu, and the tip of the day.

#include "ui/windows/character/esc_option_wnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/client_info.h"
#include "app/device_settings.h"
#include "app/window_messages.h"
#include "platform/registry/registry.h"
#include "session/item_tables.h"
#include "session/status_timers.h"
#include "support/box_answer_mode.h"
#include "support/fake_text_files.h"
#include "support/mapless_game_mode.h"
#include "support/session_items.h"
#include "support/settings_folder.h"
#include "support/window_fixtures.h"
#include "text/msg_string.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/check_box.h"
#include "ui/controls/text_viewer.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/character/tip_of_the_day_wnd.h"
#include "ui/windows/items/item_window_fixture.h"

namespace {

// Looks at direct children only and gives the first with that id, or null.
UIWindow* ChildOf(UIWindow* window, int id) {
    for (UIWindow* child : window->m_children)
        if (child->m_id == id)
            return child;
    return nullptr;
}

// Runs the menu in a game mode that has a world but no map loaded, since the menu's kind depends
// on the player's death, the map, the inventory and the running status timers. The timers and the
// mode type are global and are put back after each test.
class EscapeMenu : public ItemWindowTest {
protected:
    void SetUp() override {
        ItemWindowTest::SetUp();
        AttachMaplessWorld(m_mode);
    }
    void TearDown() override {
        g_windowMgr.RemoveAllWindows();
        g_statusTimers.clear();
        m_mode.m_isPlayerDead = 0;
        g_modeMgr.m_curModeType = 0;
        ItemWindowTest::TearDown();
    }
    UIEscOptionWnd* Menu() {
        return dynamic_cast<UIEscOptionWnd*>(g_windowMgr.MakeWindow(kEscOptionWnd));
    }
    // The ids of the buttons placed in the window, top to bottom.
    static std::vector<int> PlacedButtons(UIEscOptionWnd* menu) {
        // Pairs of height and id, so that plain sorting puts the buttons in top to bottom order.
        std::vector<std::pair<int, int>> placed;
        // An entry may be null, and a button that the current kind does not use sits at a negative
        // x.
        for (UIBitmapButton* b : menu->m_buttons)
            if (b && b->m_x >= 0)
                placed.emplace_back(b->m_y, b->m_id);
        std::sort(placed.begin(), placed.end());
        std::vector<int> ids;
        for (const auto& p : placed)
            ids.push_back(p.second);
        return ids;
    }
    KeptWindowRecords m_kept{"OPTIONWNDINFO", "DETAILLEVELWNDINFO"};
};

// Death is asked first: alive, the kind is 0 even with both the item and the status. Dead, either
// of the two is enough for kind 2, which adds button 307. Two buttons take 53 pixels and each
// further one 23, so three take 76 and six take 53 + 4 * 23 = 145, all below a title of 17.
TEST_F(EscapeMenu, TheKindFollowsDeathTheReviveItemAndTheReviveStatus) {
    struct Case {
        int dead;
        bool item;
        bool status;
        int kind;
        std::vector<int> buttons;
        int height;
    } const cases[] = {
        {0, true, true, 0, {325, 322, 323, 324, 205, 139}, 17 + 145},
        {1, false, false, 1, {326, 139}, 17 + 53},
        {1, true, false, 2, {307, 326, 139}, 17 + 76},
        {1, false, true, 2, {307, 326, 139}, 17 + 76},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        m_mode.m_isPlayerDead = c.dead;
        if (c.item)
            g_session.m_inventoryItems = {MakeListItem(3, 1, 7621)};
        if (c.status)
            g_statusTimers.push_back(StatusTimer{580, 0, 0, 0});
        UIEscOptionWnd* menu = Menu();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->m_menuKind, c.kind);
        EXPECT_EQ(PlacedButtons(menu), c.buttons);
        EXPECT_EQ(menu->m_h, c.height);
        // The kind is checked on a newly opened menu in each case, and the item and the status
        // must not leak into the next one.
        g_windowMgr.RemoveAllWindows();
        g_session.m_inventoryItems.clear();
        g_statusTimers.clear();
    }
    // The item does not help on a battle map.
    m_mode.m_isPlayerDead = 1;
    g_session.m_inventoryItems = {MakeListItem(3, 1, 7621)};
    // With the same item in the bag, the battle map turns kind 2 back into kind 1, so the revive
    // button is not offered.
    m_mode.m_world->m_isPvpMap = 1;
    UIEscOptionWnd* menu = Menu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->m_menuKind, 1);
    m_mode.m_world->m_isPvpMap = 0;
}

// 141 is the yes; 142 and 139 both leave the menu as it was. The yes comes last on purpose: the
// recorded calls are not cleared between the rounds, and it closes the menu.
TEST_F(EscapeMenu, OnlyAYesToTheRestartQuestionRestartsAndClosesTheMenu) {
    m_mode.m_isPlayerDead = 1;
    for (int answer : {142, 139, 141}) {
        SCOPED_TRACE(answer);
        UIEscOptionWnd* menu = Menu();
        ASSERT_NE(menu, nullptr);
        // Answers the question itself with the given value and hands the restart request on to the
        // real mode, where it is recorded.
        BoxAnswerMode box(&m_mode, answer);
        g_modeMgr.m_curMode = &box;
        menu->SendMsg(nullptr, kWndMsgCommand, 326, 0, 0, 0);
        // Put back before the checks, because a failed ASSERT leaves the test at once and the
        // global pointer would then point to a box that no longer exists.
        g_modeMgr.m_curMode = &m_mode;
        ASSERT_EQ(box.m_texts.size(), 1u);
        EXPECT_EQ(box.m_texts[0], GetMsgStr(1548));
        if (answer == 141) {
            // The first value is 0 for this restart, while button 325 of the living player's menu
            // sends 1.
            EXPECT_EQ(m_mode.m_calls, (std::vector<ModeCall>{{MM_REQ_RESTART, 0, 0}}));
            EXPECT_EQ(g_windowMgr.GetWindow(kEscOptionWnd), nullptr);
        } else {
            EXPECT_TRUE(m_mode.m_calls.empty());
            EXPECT_EQ(g_windowMgr.GetWindow(kEscOptionWnd), menu);
        }
    }
}

// Every button here closes its window, and 139 does so without asking anything of the game. The
// same number means the same thing in each window: 205 quits and 307 revives. Only 174 differs,
// sending restart 1 from the quit box but 0 from the other two.
TEST_F(EscapeMenu, EveryButtonAsksForItsRequest) {
    struct Case {
        int window;
        int control;
        std::vector<ModeCall> calls;
    } const cases[] = {
        {kEscOptionWnd, 139, {}},
        {kEscOptionWnd, 205, {{MM_REQ_QUIT, 0, 0}}},
        {kEscOptionWnd, 307, {{MM_REQ_STANDING_RESURRECTION, 0, 0}}},
        {kEscOptionWnd, 325, {{MM_REQ_RESTART, 1, 0}}},
        {kQuitWnd, 174, {{MM_REQ_RESTART, 1, 0}}},
        {kQuitWnd, 175, {{MM_REQ_QUIT, 0, 0}}},
        {kQuitWnd, 139, {}},
        {kRestartWnd, 174, {{MM_REQ_RESTART, 0, 0}}},
        {kRestartWnd, 206, {{MM_REQ_RESTART, 1, 0}}},
        {kRestartWnd, 205, {{MM_REQ_QUIT, 0, 0}}},
        {kRestartWnd, 139, {}},
        {kRebirthWnd, 307, {{MM_REQ_STANDING_RESURRECTION, 0, 0}}},
        {kRebirthWnd, 174, {{MM_REQ_RESTART, 0, 0}}},
        {kRebirthWnd, 206, {{MM_REQ_RESTART, 1, 0}}},
        {kRebirthWnd, 205, {{MM_REQ_QUIT, 0, 0}}},
        {kRebirthWnd, 139, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.window) + " " + std::to_string(c.control));
        m_mode.m_calls.clear();
        UIWindow* window = g_windowMgr.MakeWindow(c.window);
        ASSERT_NE(window, nullptr);
        // The command below is sent to the window directly and would not notice a missing button,
        // so its presence is checked on its own. Button 307 is found even in the living player's
        // menu, where it exists but is not placed.
        EXPECT_NE(ChildOf(window, c.control), nullptr);
        window->SendMsg(nullptr, kWndMsgCommand, c.control, 0, 0, 0);
        EXPECT_EQ(m_mode.m_calls, c.calls);
        EXPECT_EQ(g_windowMgr.GetWindow(c.window), nullptr);
    }
    // Enter presses the box's default button.
    m_mode.m_calls.clear();
    UIWindow* quit = g_windowMgr.MakeWindow(kQuitWnd);
    ASSERT_NE(quit, nullptr);
    // The quit box's default is the quit button, so Enter gives the same request as 175.
    quit->SendMsg(nullptr, kWndMsgConfirm, 0, 0, 0, 0);
    EXPECT_EQ(m_mode.m_calls, (std::vector<ModeCall>{{MM_REQ_QUIT, 0, 0}}));
}

// Each command is sent twice, first to open the window and then to close it. Unlike the buttons
// that send a request, these two must not close the menu.
TEST_F(EscapeMenu, TheMenuTogglesTheOptionWindowsAndStays) {
    UIEscOptionWnd* menu = Menu();
    ASSERT_NE(menu, nullptr);
    for (const auto& [control, id] : {std::pair{322, kDetailLevelWnd}, {323, kOptionWnd}}) {
        menu->SendMsg(nullptr, kWndMsgCommand, control, 0, 0, 0);
        EXPECT_NE(g_windowMgr.GetWindow(id), nullptr) << id;
        menu->SendMsg(nullptr, kWndMsgCommand, control, 0, 0, 0);
        EXPECT_EQ(g_windowMgr.GetWindow(id), nullptr) << id;
    }
    EXPECT_EQ(g_windowMgr.GetWindow(kEscOptionWnd), menu);
}

TEST_F(EscapeMenu, EscapeInTheGameOpensTheMenuThatLeadsOut) {
    // The mode type is set to the game's by hand, because Escape is expected to open the menu
    // there. TearDown sets it back to 0.
    g_modeMgr.m_curModeType = 1;
    g_windowMgr.DispatchKey(VK_ESCAPE, 1);
    auto* menu = dynamic_cast<UIEscOptionWnd*>(g_windowMgr.GetWindow(kEscOptionWnd));
    ASSERT_NE(menu, nullptr);
    menu->SendMsg(nullptr, kWndMsgCommand, 205, 0, 0, 0);
    EXPECT_EQ(m_mode.m_calls, (std::vector<ModeCall>{{MM_REQ_QUIT, 0, 0}}));
    // The menu opened by the key behaves like one made directly: its quit button sends the request
    // and closes it, so the pointer above must not be used after this.
    EXPECT_EQ(g_windowMgr.GetWindow(kEscOptionWnd), nullptr);
}

// Points the settings path at a key of its own and remembers the start-up flag, as both are
// globals that other tests share. The settings themselves go to the fixture's folder.
class TipOfTheDay : public ItemWindowTest {
protected:
    void SetUp() override {
        ItemWindowTest::SetUp();
        m_savedKey = g_regKeyPath;
        g_regKeyPath = "Software\\TipTest";
        m_savedFlag = g_showTipsAtStartup;
    }
    void TearDown() override {
        g_windowMgr.RemoveAllWindows();
        g_tipOfTheDay.Reset();
        g_regKeyPath = m_savedKey;
        g_showTipsAtStartup = m_savedFlag;
        ItemWindowTest::TearDown();
    }
    UITipOfTheDayWnd* Open(const std::string& tips) {
        // The same text is supplied under both names, so the tips are found whichever of the two
        // is read.
        m_files.AddLocal("tipOfTheday.txt", tips);
        m_files.Add("tipofday.txt", tips);
        // Drops the tips read earlier, or the window would show those of a previous Open.
        g_tipOfTheDay.Reset();
        return dynamic_cast<UITipOfTheDayWnd*>(g_windowMgr.MakeWindow(kTipOfTheDayWnd));
    }
    // The tip's line, under the heading.
    static std::string Shown(UITipOfTheDayWnd* window) {
        const auto& rows = window->m_viewer->m_rows;
        // The heading fills the rows above, so a tip that fits on one line is the last row.
        // Without any rows the result is empty, which avoids calling back() on an empty list.
        return rows.empty() ? std::string() : rows.back();
    }
    SettingsFolder m_settings;
    FakeTextFiles m_files;
    std::string m_savedKey;
    int m_savedFlag = 1;
};

TEST_F(TipOfTheDay, NextAndBackWrapAround) {
    UITipOfTheDayWnd* window = Open("first#second#third#");
    ASSERT_NE(window, nullptr);
    // The mark ends a tip and does not only separate two, so the one after "third" does not add an
    // empty fourth tip.
    ASSERT_EQ(g_tipOfTheDay.GetCount(), 3);
    // Starts on the last tip: next goes from 2 to 0, and back goes from 0 to 2.
    window->m_tipIndex = 2;
    window->SendMsg(nullptr, kWndMsgCommand, 172, 0, 0, 0);
    EXPECT_EQ(window->m_tipIndex, 0);
    EXPECT_EQ(Shown(window), "first");
    window->SendMsg(nullptr, kWndMsgCommand, 200, 0, 0, 0);
    EXPECT_EQ(window->m_tipIndex, 2);
    EXPECT_EQ(Shown(window), "third");
}

// With a count of zero there is no index to wrap to, so next and back must do nothing but leave
// the viewer empty. Closing still has to work.
TEST_F(TipOfTheDay, WithoutTipsTheViewerStaysEmpty) {
    UITipOfTheDayWnd* window = Open("");
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->m_viewer->m_rows.empty());
    window->SendMsg(nullptr, kWndMsgCommand, 172, 0, 0, 0);
    window->SendMsg(nullptr, kWndMsgCommand, 200, 0, 0, 0);
    EXPECT_TRUE(window->m_viewer->m_rows.empty());
    window->SendMsg(nullptr, kWndMsgCommand, 155, 0, 0, 0);
    EXPECT_EQ(g_windowMgr.GetWindow(kTipOfTheDayWnd), nullptr);
}

TEST_F(TipOfTheDay, TheCheckBoxKeepsTheStartUpFlagInTheUsersSettings) {
    // Set before the window is made, because the box takes its first state from this flag.
    g_showTipsAtStartup = 1;
    UITipOfTheDayWnd* window = Open("first#");
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->m_showCheck, nullptr);
    EXPECT_EQ(window->m_showCheck->m_state, 1);
    window->m_showCheck->SetCheck(0);
    // The flag changes as soon as the box does, without the window being closed first.
    EXPECT_EQ(g_showTipsAtStartup, 0);
    // Read back the way start-up reads it, from the settings file of this user.
    platform::RegReload();
    // Starts at 7, a value the box never stores, so the 0 below must have been read.
    uint32_t value = 7;
    EXPECT_TRUE(platform::RegQueryDword(platform::RegHive::LocalMachine, g_regKeyPath,
                                        "SHOWTIPSATSTARTUP", value));
    EXPECT_EQ(value, 0u);
    // Also looks into the text on disk, to show that the value went to the settings in the
    // fixture's folder although the query names the local machine hive.
    EXPECT_NE(ReadTextFile(m_settings.Path() + "/settings.txt").find("SHOWTIPSATSTARTUP"),
              std::string::npos);
}

} // namespace
