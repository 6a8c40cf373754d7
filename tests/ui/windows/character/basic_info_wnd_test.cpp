// The basic panel: the experience ratio and the level caps, both layouts with their colours, the
// control table, and the menu buttons with their replay gate and the single toggle.

#include "ui/windows/character/basic_info_wnd.h"

#include <gtest/gtest.h>

#include <lua.hpp>

#include <string>

#include "app/lua_host.h"
#include "app/window_messages.h"
#include "replay/replay_mgr.h"
#include "session/game_session.h"
#include "support/window_fixtures.h"
#include "ui/controls/bar_graph.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/character/basic_buttons_wnd.h"
#include "ui/windows/items/item_window_fixture.h"

namespace {

// Pixels of text drawn in red (the surface holds 0xRRGGBB) in rows [top, bottom).
int RedPixels(UIWindow& w, int top, int bottom) {
    // Rows at or past the window's height are skipped instead of read, so a caller may pass a
    // bottom edge below the window.
    int n = 0;
    for (int y = top; y < bottom && y < w.m_h; ++y)
        for (int x = 0; x < w.m_w; ++x) {
            const uint32_t p = At(w, x, y);
            // A pixel counts only if red is above 0x80 and both green and blue are below 0x40.
            // White fails on green and blue, black fails on red, so neither the background nor
            // plain text adds to the total. The comparison is a bool, so each match adds exactly
            // 1.
            n += (p >> 16 & 0xFF) > 0x80 && (p >> 8 & 0xFF) < 0x40 && (p & 0xFF) < 0x40;
        }
    return n;
}

// Makes a real panel for a fixed character and lets the tests call it directly. Panel and tests
// meet in g_session: a test writes a value there, then asks the panel for a text, a layout or a
// drawing. Because g_session, g_windowMgr and the replay flag are globals, whatever SetUp or a
// test changes in them has to be undone in TearDown.
class BasicPanel : public ItemWindowTest {
protected:
    void SetUp() override {
        ItemWindowTest::SetUp();
        // A white background: each drawing starts from it.
        Picture("basic_interface\\basewin_bg2.bmp", 220, 134, 0xFFFFFF);
        Mount();
        m_scripts.Open();
        // The stub answers for id 182 only; for another id the Lua function returns nothing.
        // luaL_dostring gives 0 on success, and a failed ASSERT in SetUp keeps the test body from
        // running without a script.
        ASSERT_EQ(luaL_dostring(m_scripts.GetState(),
                                "function GetWindowInfo(id)\n"
                                "  if id == 182 then return 220, 24, 0, 0 end\n"
                                "end\n"),
                  0);
        // The host and the character are in place before MakeWindow, so whatever the panel reads
        // while it is being made is already defined. Tests that don't set a job rely on job 7,
        // whose caps are base level 99 and job level 50.
        g_session.m_luaHost = &m_scripts;
        g_session.m_job = 7;
        g_session.m_baseLevel = 50;
        g_session.m_jobLevel = 20;
        m_window = dynamic_cast<UIBasicInfoWnd*>(g_windowMgr.MakeWindow(kBasicInfoWnd));
        ASSERT_NE(m_window, nullptr);
    }
    void TearDown() override {
        // The windows go first, while the script host and session values they were made with still
        // exist.
        g_windowMgr.RemoveAllWindows();
        // g_session outlives the fixture but m_scripts does not, so the pointer must not stay
        // behind.
        g_session.m_luaHost = nullptr;
        g_session.m_job = 0;
        g_session.m_baseLevel = g_session.m_jobLevel = 0;
        g_session.m_baseExp = g_session.m_jobExp = 0;
        // The limits return to 999999, not to 0 like the fields around them.
        g_session.m_baseExpLimit = g_session.m_jobExpLimit = 999999;
        g_session.m_hp = g_session.m_maxHp = g_session.m_sp = g_session.m_maxSp = 0;
        g_session.m_weight = g_session.m_maxWeight = 0;
        g_isReplayPlayback = 0;
        ItemWindowTest::TearDown();
    }
    CLuaHost m_scripts;
    KeptWindowRecords m_kept{"BASICINFOWNDINFO", "EQUIPWNDINFO",  "ITEMWNDINFO",
                             "SHORTCUTWNDINFO",  "OPTIONWNDINFO", "SKILLLISTWNDINFO",
                             "QUESTWNDINFO"};
    // Not owned here: the fixture never deletes it and leaves its removal to g_windowMgr.
    UIBasicInfoWnd* m_window = nullptr;
};

// With a limit of zero or less, the expected values equal exp / (exp + 1): 10 with limit 0 gives
// 10/11, and 50 with limit -3 gives 50/51. Negative experience gives 0. At the level cap the
// answer is 1 whatever the numbers are, even for 0 of 0, and the cap depends on the job: level 99
// is the end for job 7, while job 4054 still gets 5/100 there and is full at 150.
TEST_F(BasicPanel, TheExperienceRatioNeverDividesByZero) {
    const struct {
        int job, level, exp, next;
        double ratio;
    } cases[] = {
        {7, 50, 0, 0, 0.0},       {7, 50, 10, 0, 10.0 / 11.0}, {7, 50, 50, -3, 50.0 / 51.0},
        {7, 50, -5, 100, 0.0},    {7, 50, 50, 100, 0.5},       {7, 99, 5, 100, 1.0},
        {4054, 99, 5, 100, 0.05}, {4054, 150, 5, 100, 1.0},    {4190, 150, 0, 0, 1.0},
        {4211, 149, 1, 4, 0.25},
    };
    // ExpRatio takes no arguments and reads the session, so each row has to be written there
    // first.
    for (const auto& c : cases) {
        g_session.m_job = c.job;
        g_session.m_baseLevel = c.level;
        g_session.m_baseExp = c.exp;
        g_session.m_baseExpLimit = c.next;
        EXPECT_DOUBLE_EQ(UIBasicInfoWnd::ExpRatio(), c.ratio) << c.job << " " << c.exp;
    }
}

// Pairs on both sides of a limit pin it exactly: 98 and 99 for job 23, 69 and 70 for 4008, 49 and
// 50 for 7. The row of 71 for job 4022 only shows that this level is at or beyond its cap.
TEST_F(BasicPanel, JobLevelCapsByGroup) {
    const struct {
        int job, level;
        bool max;
    } cases[] = {
        {23, 98, false},  {23, 99, true},   {4045, 99, true}, {4008, 69, false},
        {4008, 70, true}, {24, 70, true},   {4022, 71, true}, {0, 10, true},
        {4001, 9, false}, {4023, 10, true}, {7, 49, false},   {7, 50, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UIBasicInfoWnd::IsJobLevelMax(c.job, c.level), c.max) << c.job << " " << c.level;
}

TEST_F(BasicPanel, TheMaximumLevelShowsAFullBarOutOfView) {
    // 99 is the cap of job 7, so the line must read 100.0 although 5 of 100 would be 5.0.
    g_session.m_baseLevel = 99;
    g_session.m_baseExp = 5;
    g_session.m_baseExpLimit = 100;
    m_window->ApplyLayout(55);
    EXPECT_NE(m_window->MakeLevelLine().text.find("100.0"), std::string::npos)
        << m_window->MakeLevelLine().text;
    m_window->ApplyLayout(134);
    // The full bar is hidden by position: x = -200 puts it left of the panel. The job bar stays at
    // 85 because job level 20 is below the cap of 50.
    EXPECT_EQ(m_window->m_expBar->m_x, -200);
    EXPECT_EQ(m_window->m_expBar->m_y, 78);
    EXPECT_EQ(m_window->m_jobExpBar->m_x, 85);
    g_session.m_baseLevel = 50;
    // The height is already 134, yet the bars have to be placed again. A shortcut that returned
    // early for an unchanged height would leave the base bar at -200 after the level drops.
    m_window->ApplyLayout(134);
    EXPECT_EQ(m_window->m_expBar->m_x, 85);
    EXPECT_EQ(m_window->m_expBar->m_y, 13 + 76);
    // No new layout is needed for the text: MakeLevelLine reads the session on each call, and 25
    // of 100 gives 25.0.
    g_session.m_baseExp = 25;
    EXPECT_NE(m_window->MakeLevelLine().text.find("25.0"), std::string::npos)
        << m_window->MakeLevelLine().text;
}

TEST_F(BasicPanel, HpAtAQuarterIsBlackBelowItRed) {
    m_window->ApplyLayout(55);
    g_session.m_maxHp = 100;
    // A zero maximum draws no red, as the last check of this test confirms, so red in rows 36 to
    // 51 can only come from the HP value.
    g_session.m_maxSp = 0;
    const struct {
        int hp;
        bool red;
    } cases[] = {{25, false}, {24, true}, {100, false}, {0, true}};
    for (const auto& c : cases) {
        g_session.m_hp = c.hp;
        // All rows draw on the same surface. The red 24 comes right before the black 100, so a
        // drawing that failed to cover the earlier one would be caught.
        m_window->OnDraw();
        EXPECT_EQ(RedPixels(*m_window, 36, 52) > 0, c.red) << c.hp;
    }
    // Without maximums nothing is divided and no value is shown in red.
    g_session.m_maxHp = 0;
    // m_hp is still 0 from the last row. 0 of 100 was red, 0 of 0 is not.
    m_window->OnDraw();
    EXPECT_EQ(RedPixels(*m_window, 36, 52), 0);
}

// Half counts as red already: 50 of 100 is, 49 is not. The zero maximum splits in two, with 0 of 0
// black and 1 of 0 red, so a bare test of weight * 2 >= maximum would get 0 of 0 wrong.
TEST_F(BasicPanel, AWeightOfHalfTheMaximumIsRed) {
    m_window->ApplyLayout(134);
    const struct {
        int weight, maximum;
        bool red;
    } cases[] = {{50, 100, true}, {49, 100, false}, {80, 100, true}, {0, 0, false}, {1, 0, true}};
    for (const auto& c : cases) {
        g_session.m_weight = c.weight;
        g_session.m_maxWeight = c.maximum;
        m_window->OnDraw();
        EXPECT_EQ(RedPixels(*m_window, 13 + 100, 134) > 0, c.red) << c.weight;
    }
}

TEST_F(BasicPanel, TheTitleSwitchesLayoutsWithTheButtonsUnder) {
    // SetUp makes only the basic panel, so finding this second window shows that it comes along
    // with it.
    UIWindow* buttons = g_windowMgr.GetWindow(kButtonsOfBasicWnd);
    ASSERT_NE(buttons, nullptr);
    m_window->ApplyLayout(55);
    EXPECT_EQ(buttons->m_show, 0);
    // A double click on the title flips between heights 55 and 134. The tall layout shows the
    // buttons and puts them directly below the panel's bottom edge.
    m_window->OnLBtnDblClk(30, 5);
    EXPECT_EQ(m_window->m_h, 134);
    EXPECT_EQ(buttons->m_show, 1);
    EXPECT_EQ(buttons->m_y, m_window->m_y + 134);
    m_window->OnLBtnDblClk(30, 5);
    EXPECT_EQ(m_window->m_h, 55);
    // The compact layout's arrow shows and hides the buttons.
    m_window->OnLBtnDown(m_window->m_w - 6, 55 - 10);
    EXPECT_EQ(m_window->m_showButtons, 1);
    EXPECT_EQ(buttons->m_show, 1);
    m_window->OnLBtnDown(m_window->m_w - 6, 55 - 10);
    EXPECT_EQ(buttons->m_show, 0);
    // Other heights change nothing.
    m_window->ApplyLayout(60);
    EXPECT_EQ(m_window->m_h, 55);
}

TEST_F(BasicPanel, TheControlTableTogglesAndClosesAll) {
    m_window->ApplyLayout(134);
    m_window->SendMsg(nullptr, kWndMsgCommand, 146, 0, 0, 0);
    EXPECT_NE(g_windowMgr.GetWindow(kEquipWnd), nullptr);
    // 149 removes the window that 146 opened. It is gone from the manager, not merely hidden,
    // unlike with the single toggle tested below.
    m_window->SendMsg(nullptr, kWndMsgCommand, 149, 0, 0, 0);
    EXPECT_EQ(g_windowMgr.GetWindow(kEquipWnd), nullptr);
    m_window->SendMsg(nullptr, kWndMsgCommand, 148, 0, 0, 0);
    EXPECT_NE(g_windowMgr.GetWindow(kItemWnd), nullptr);
    // Equipment is opened again so that 176 has two windows to close. 176 also brings the panel
    // back to its compact height.
    m_window->SendMsg(nullptr, kWndMsgCommand, 146, 0, 0, 0);
    m_window->SendMsg(nullptr, kWndMsgCommand, 176, 0, 0, 0);
    EXPECT_EQ(g_windowMgr.GetWindow(kItemWnd), nullptr);
    EXPECT_EQ(g_windowMgr.GetWindow(kEquipWnd), nullptr);
    EXPECT_EQ(m_window->m_h, 55);
    // An unknown control goes to the frame.
    EXPECT_EQ(m_window->SendMsg(nullptr, kWndMsgCommand, 9999, 0, 0, 0), 0);
}

TEST_F(BasicPanel, MenuButtonsDuringAReplay) {
    auto* buttons = dynamic_cast<UIButtonsOfBasicWnd*>(g_windowMgr.GetWindow(kButtonsOfBasicWnd));
    ASSERT_NE(buttons, nullptr);
    CReplayMgr& replay = *CReplayMgr::GetInstance();
    g_isReplayPlayback = 1;
    // With m_playWindows at 0 the equipment button is refused even though m_playEquip is set; both
    // are needed. 173, 315 and 225 pass without m_playWindows.
    replay.m_playWindows = 0;
    replay.m_playEquip = 1;
    EXPECT_FALSE(UIButtonsOfBasicWnd::IsAllowedInReplay(146));
    EXPECT_TRUE(UIButtonsOfBasicWnd::IsAllowedInReplay(173));
    EXPECT_TRUE(UIButtonsOfBasicWnd::IsAllowedInReplay(315));
    EXPECT_TRUE(UIButtonsOfBasicWnd::IsAllowedInReplay(225));
    // The gate must hold in the message handler too, not just in the query: the refused command
    // opens nothing.
    buttons->SendMsg(nullptr, kWndMsgCommand, 146, 0, 0, 0);
    EXPECT_EQ(g_windowMgr.GetWindow(kEquipWnd), nullptr);
    replay.m_playWindows = 1;
    EXPECT_TRUE(UIButtonsOfBasicWnd::IsAllowedInReplay(146));
    EXPECT_FALSE(UIButtonsOfBasicWnd::IsAllowedInReplay(148));
    EXPECT_FALSE(UIButtonsOfBasicWnd::IsAllowedInReplay(147));
    buttons->SendMsg(nullptr, kWndMsgCommand, 146, 0, 0, 0);
    EXPECT_NE(g_windowMgr.GetWindow(kEquipWnd), nullptr);
    // The replay manager is a singleton and TearDown resets only g_isReplayPlayback, so these two
    // flags are cleared here.
    replay.m_playWindows = replay.m_playEquip = 0;
    g_isReplayPlayback = 0;
    buttons->SendMsg(nullptr, kWndMsgCommand, 225, 1, 0, 0);
    // Only the top byte differs between the two states, 0xFF against 0x90; the colour below it
    // stays white.
    EXPECT_EQ(buttons->m_backColor, 0xFFFFFFFFu);
    buttons->SendMsg(nullptr, kWndMsgCommand, 225, 0, 0, 0);
    EXPECT_EQ(buttons->m_backColor, 0x90FFFFFFu);
    // Outside a replay the same command acts as a toggle and closes the window opened during the
    // replay.
    buttons->SendMsg(nullptr, kWndMsgCommand, 146, 0, 0, 0);
    EXPECT_EQ(g_windowMgr.GetWindow(kEquipWnd), nullptr);
}

TEST_F(BasicPanel, TheSingleToggleShowsAndHidesItsWindow) {
    // The button lives on the stack and is driven directly. The first Toggle has to create the
    // target; later ones only flip m_show, which is why the equipment pointer stays usable to the
    // end.
    UIMiniBtnWnd toggle;
    toggle.Create(20, 20);
    toggle.m_targetWndId = kEquipWnd;
    toggle.Toggle();
    UIWindow* equipment = g_windowMgr.GetWindow(kEquipWnd);
    ASSERT_NE(equipment, nullptr);
    EXPECT_EQ(equipment->m_show, 1);
    toggle.Toggle();
    EXPECT_EQ(equipment->m_show, 0);
    toggle.OnLBtnDown(1, 1);
    EXPECT_EQ(equipment->m_show, 1);
    // Missing pictures are not kept.
    toggle.SetBitmaps("none_a.bmp", "none_b.bmp");
    EXPECT_TRUE(toggle.m_shownBitmap.empty());
    // There is no expectation here: drawing without a stored picture just has to complete.
    toggle.OnDraw();
}

} // namespace
