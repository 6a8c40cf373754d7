// The companion skill lists: immediate raises, the shared second after a list changed length,
// use levels of the kind, the size steps, the rows shown, and the right-click menu.

#include "ui/windows/character/skill_list_wnd.h"

#include <gtest/gtest.h>

#include <new>
#include <utility>
#include <vector>

#include "app/mouse_device.h"
#include "app/window_messages.h"
#include "support/fake_clock.h"
#include "ui/controls/bitmap_button.h"
#include "ui/framework/window_catalogue.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/character/skill_describe_wnd.h"
#include "ui/windows/character/skill_window_fixture.h"

namespace {

// Stands in for the menu window and notes what it is told.
struct MenuNote {
    int message;
    intptr_t a;
};
// Kept outside the menu because the window manager owns that window, and the notes must be
// readable whether or not it still exists. The test that uses it clears it first.
std::vector<MenuNote> g_menuNotes;

class NotingMenu : public UIWindow {
public:
    intptr_t SendMsg(UIWindow*, int message, intptr_t a, intptr_t, intptr_t, intptr_t) override {
        // The argument of kWndMsgAddEntry is noted as 0, so that the test can compare the whole
        // list of notes with fixed values.
        g_menuNotes.push_back({message, message == kWndMsgAddEntry ? 0 : a});
        return 0;
    }
};

// What the windows of the class share, back to the state of a new run.
void ResetShared() {
    // These are static members and outlive every window. A count left by an earlier test would
    // make the first refresh of the next one look like a change of the list.
    UISkillListWnd::s_lastCount = 0;
    UISkillListWnd::s_changeTime = 0;
    UISkillListWnd::s_hasChangeTime = false;
    UISkillListWnd::s_listChanged = 0;
    UISkillListWnd::s_lastRaisedId = 0;
}

class CompanionSkills : public SkillWindowTest {
protected:
    void SetUp() override {
        SkillWindowTest::SetUp();
        ResetShared();
        *GetUIRectInfo("SKILLLISTWNDINFO") = WndRectInfo{40, 20, 280, 240, {}};
    }
    void TearDown() override {
        ResetShared();
        SkillWindowTest::TearDown();
    }
    // Uses EXPECT_NE because the ASSERT macros return without a value and cannot stand in a
    // function that returns one.
    UISkillListWnd* Open(int id = kHomunSkillListWnd) {
        auto* window = dynamic_cast<UISkillListWnd*>(g_windowMgr.MakeWindow(id));
        EXPECT_NE(window, nullptr);
        return window;
    }
    // Sends a button's command without a sender. The ids used here are 193 plus the row for a
    // raise, 207 and 214 for the first row's level down and up, and 138 for use.
    void Press(UISkillListWnd* w, int id) { w->SendMsg(nullptr, kWndMsgCommand, id, 0, 0, 0); }
    FakeClock m_clock{5000};
};

// A skill is listed when it has a level or may be raised: 8001 has level 1, 8003 has level 0 but
// m_upgradable 1, and 8002 has neither and is left out. Each window reads the list of its own
// kind, 1 or 2.
TEST_F(CompanionSkills, TheKindsListOnlyLearnedOrRaisableSkills) {
    g_session.m_homunSkillList.push_back(MakeSkill(8001, 1, 5, 0, 0));
    g_session.m_homunSkillList.push_back(MakeSkill(8002, 0, 5, 0, 0));
    g_session.m_homunSkillList.push_back(MakeSkill(8003, 0, 5, 0, 1));
    g_session.m_merceSkillList.push_back(MakeSkill(8201, 2, 5, 0, 0));
    UISkillListWnd* homun = Open(kHomunSkillListWnd);
    UISkillListWnd* merce = Open(kMerSkillListWnd);
    ASSERT_EQ(homun->m_shown.size(), 2u);
    EXPECT_EQ(homun->m_shown[0].m_skillId, 8001);
    EXPECT_EQ(homun->m_shown[1].m_skillId, 8003);
    EXPECT_EQ(homun->m_kind, 1);
    ASSERT_EQ(merce->m_shown.size(), 1u);
    EXPECT_EQ(merce->m_kind, 2);
    EXPECT_EQ(homun->m_info, GetUIRectInfo("SKILLLISTWNDINFO"));
}

TEST_F(CompanionSkills, ARaiseIsAskedAtOnceAndOnlyWithPoints) {
    g_session.m_homunSkillList.push_back(MakeSkill(8001, 1, 5, 0));
    UISkillListWnd* w = Open();
    Press(w, 193);
    EXPECT_TRUE(m_mode.m_calls.empty()) << "no points";
    g_session.m_homunSkillPoint = 2;
    // The points were changed straight in the session, so the window is told to refresh before its
    // raise button is looked at.
    w->SendMsg(nullptr, kWndMsgRefreshItems, 0, 0, 0, 0);
    EXPECT_NE(w->m_raiseButtons[0]->m_x, -200);
    Press(w, 193);
    EXPECT_EQ(CallsOf(MM_REQ_SKILL_UP), (std::vector<ModeCall>{{MM_REQ_SKILL_UP, 8001, 0}}));
}

// The growing list moves rows under the mouse, so a press meant for one skill could hit another.
// While s_listChanged is 1, a raise goes through only for the skill in s_lastRaisedId.
TEST_F(CompanionSkills, ForASecondAfterTheListGrewOnlyTheSkillRaisedLastIsRaised) {
    g_session.m_homunSkillPoint = 3;
    // With level 0 and m_upgradable 0 this skill is not listed yet, which leaves 8001 alone on row
    // 0.
    g_session.m_homunSkillList.push_back(MakeSkill(8002, 0, 5, 0, 0));
    g_session.m_homunSkillList.push_back(MakeSkill(8001, 0, 5, 0, 1));
    UISkillListWnd* w = Open();
    ASSERT_EQ(w->m_shown.size(), 1u);
    EXPECT_EQ(UISkillListWnd::s_listChanged, 0) << "the first count is no change";
    Press(w, 193); // raises 8001, remembered as the last raised
    m_clock.Advance(200);
    g_session.m_homunSkillList.Find(8002)->m_level = 1; // learned: a row more, above 8001
    // The rows are counted again on this message: one has become two, so the flag goes up at clock
    // 5200.
    w->SendMsg(nullptr, kWndMsgRefreshItems, 0, 0, 0, 0);
    ASSERT_EQ(w->m_shown.size(), 2u);
    EXPECT_EQ(UISkillListWnd::s_listChanged, 1);
    m_mode.m_calls.clear();
    Press(w, 193); // row 0 is now 8002
    EXPECT_TRUE(m_mode.m_calls.empty());
    Press(w, 194); // 8001 moved down a row
    EXPECT_EQ(CallsOf(MM_REQ_SKILL_UP), (std::vector<ModeCall>{{MM_REQ_SKILL_UP, 8001, 0}}));
    // The clock is now 6201, 1001 after the change. No refresh is sent in between, so the press
    // itself has to notice that the second is over before it decides on the raise.
    m_clock.Advance(1001);
    m_mode.m_calls.clear();
    Press(w, 193);
    EXPECT_EQ(UISkillListWnd::s_listChanged, 0);
    EXPECT_EQ(CallsOf(MM_REQ_SKILL_UP), (std::vector<ModeCall>{{MM_REQ_SKILL_UP, 8002, 0}}));
}

// The list changes at clock 5010. At 6009 only 999 have passed and the flag stays; at 100 the
// clock stands before the change, which ends the flag instead of holding it until 5010 comes round
// again.
TEST_F(CompanionSkills, TheFlagEndsWhenTheClockGoesBack) {
    g_session.m_homunSkillList.push_back(MakeSkill(8001, 1, 5, 0));
    UISkillListWnd* w = Open();
    m_clock.Advance(10);
    g_session.m_homunSkillList.push_back(MakeSkill(8003, 1, 5, 0));
    w->SendMsg(nullptr, kWndMsgRefreshItems, 0, 0, 0, 0);
    EXPECT_EQ(UISkillListWnd::s_listChanged, 1);
    m_clock.Advance(999);
    // Moving the mouse is enough to have the time checked; no refresh or press is needed.
    w->OnMouseHover(50, 50);
    EXPECT_EQ(UISkillListWnd::s_listChanged, 1);
    m_clock.Set(100);
    w->OnMouseHover(50, 50);
    EXPECT_EQ(UISkillListWnd::s_listChanged, 0);
}

TEST_F(CompanionSkills, TheTitleShowsItsSecondPicturesForTheSecondAfterAChange) {
    // Both pictures have the same size and differ in colour, so one pixel of the title bar tells
    // which of them was drawn.
    Picture("basic_interface\\titlebar_left.bmp", 12, 17, 0x102030);
    Picture("basic_interface\\titlebar_left2.bmp", 12, 17, 0x302010);
    Mount();
    g_session.m_homunSkillList.push_back(MakeSkill(8001, 1, 5, 0));
    UISkillListWnd* w = Open();
    w->OnDraw();
    EXPECT_EQ(At(*w, 2, 2), 0x102030u);
    m_clock.Advance(10);
    g_session.m_homunSkillList.push_back(MakeSkill(8003, 1, 5, 0));
    w->SendMsg(nullptr, kWndMsgRefreshItems, 0, 0, 0, 0);
    w->OnDraw();
    EXPECT_EQ(At(*w, 2, 2), 0x302010u);
    m_clock.Advance(1001);
    // The window was opened with one skill and grew to two; this refresh finds two again, so it
    // starts no new second.
    w->SendMsg(nullptr, kWndMsgRefreshItems, 0, 0, 0, 0);
    w->OnDraw();
    EXPECT_EQ(At(*w, 2, 2), 0x102030u);
}

// The height is 56 plus 32 for each row, with 2 to 7 rows: asking for 200 leaves room for 4 whole
// rows and gives 184, while 100 is raised to 120 and 400 cut to 280. The width comes out as 248,
// 280 or 312; both 260 and 300 give 280.
TEST_F(CompanionSkills, ResizingSnapsToRowsAndColumns) {
    UISkillListWnd* w = Open();
    struct Case {
        int askW, askH, w, h, rows;
    } const cases[] = {{300, 200, 280, 184, 4}, {240, 100, 248, 120, 2}, {200, 400, 248, 280, 7},
                       {260, 150, 280, 120, 2}, {315, 287, 312, 280, 7}, {400, 160, 312, 152, 3}};
    for (const Case& c : cases) {
        // One window takes all the cases in turn, so a result may depend only on the size asked
        // for and not on the size before it.
        w->SendMsg(nullptr, kWndMsgResizeGrip, 3, c.askW, c.askH, 0);
        EXPECT_EQ(w->m_w, c.w) << c.askW << "x" << c.askH;
        EXPECT_EQ(w->m_h, c.h) << c.askW << "x" << c.askH;
        EXPECT_EQ(w->m_visibleRows, c.rows) << c.askW << "x" << c.askH;
    }
}

// The fixture fills the use levels with 0, and opening the window replaces that by the learned
// level, 3. Three presses down give 2, 1 and 1, and three up give 2, 3 and 3, so both ends hold.
TEST_F(CompanionSkills, UseLevelsOfTheKindStayWithinOneAndTheLevel) {
    g_session.m_homunSkillList.push_back(MakeSkill(8007, 3, 5, 0));
    UISkillListWnd* w = Open();
    EXPECT_EQ(g_session.GetHomunSkillUseLevel(8007), 3) << "the refresh sets a missing one";
    struct Case {
        int arrow, want;
    } const cases[] = {{207, 2}, {207, 1}, {207, 1}, {214, 2}, {214, 3}, {214, 3}};
    for (const Case& c : cases) {
        Press(w, c.arrow);
        EXPECT_EQ(g_session.GetHomunSkillUseLevel(8007), c.want);
    }
}

TEST_F(CompanionSkills, TheMenuOffersTheDescriptionAndItsCommandsOpenTheirWindows) {
    // The catalogue now makes the noting menu whenever a menu window is asked for, so the list's
    // own code runs unchanged up to the messages it sends.
    SetCatalogueFactory(kMenuWnd, []() -> UIWindow* { return new (std::nothrow) NotingMenu(); });
    g_menuNotes.clear();
    g_session.m_homunSkillList.push_back(MakeSkill(8001, 1, 5, 0));
    UISkillListWnd* w = Open();
    w->OnRBtnDown(50, 30);
    // The menu is placed by the global mouse position, one pixel right and down of it, and not by
    // the window coordinates passed to the click: 100, 60 becomes 101, 61.
    g_mouse.m_x = 100;
    g_mouse.m_y = 60;
    w->OnRBtnUp(50, 30);
    ASSERT_EQ(w->m_menuItems.size(), 1u);
    EXPECT_EQ(w->m_menuItems[0].command, 3);
    // Copied into pairs because MenuNote has no comparison of its own.
    std::vector<std::pair<int, intptr_t>> got;
    for (const MenuNote& n : g_menuNotes)
        got.push_back({n.message, n.a});
    EXPECT_EQ(got, (std::vector<std::pair<int, intptr_t>>{{kWndMsgAddEntry, 0},
                                                          {kWndMsgSetMenuOwner, kHomunSkillListWnd},
                                                          {kWndMsgFitEntries, 0}}));
    UIWindow* menu = g_windowMgr.GetWindow(kMenuWnd);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->m_x, 101);
    EXPECT_EQ(menu->m_y, 61);
    // The argument is the place of the chosen entry in m_menuItems; the command stored there, 3,
    // opens the description for the skill that was clicked.
    w->SendMsg(nullptr, kWndMsgMenuChosen, 0, 0, 0, 0);
    auto* describe = dynamic_cast<UISkillDescribeWnd*>(g_windowMgr.GetWindow(kSkillDescribeWnd));
    ASSERT_NE(describe, nullptr);
    EXPECT_EQ(describe->m_skillId, 8001);
    // The menu offers one entry here, so its command is overwritten to reach the branch that opens
    // the rename window.
    w->m_menuItems[0].command = 14;
    w->SendMsg(nullptr, kWndMsgMenuChosen, 0, 0, 0, 0);
    auto* rename = dynamic_cast<UISkillNameChangeWnd*>(g_windowMgr.GetWindow(kSkillNameChangeWnd));
    ASSERT_NE(rename, nullptr);
    EXPECT_EQ(rename->m_skillId, 8001);
    w->OnRBtnDown(50, 200); // no row: no menu
    w->OnRBtnUp(50, 200);
    EXPECT_TRUE(w->m_menuItems.empty());
    EXPECT_EQ(g_windowMgr.GetWindow(kMenuWnd), nullptr);
    // The catalogue is shared by the whole test program; without this, later tests would be given
    // the noting menu too.
    SetCatalogueFactory(kMenuWnd, nullptr);
}

// The use level is set to 2 while the learned level is 3, so a 2 in the drag and in the use
// request shows that the chosen level is taken and not the learned one.
TEST_F(CompanionSkills, ASkillIsDraggedFromItsIconAndUsedWithItsKindsLevel) {
    g_session.m_homunSkillList.push_back(MakeSkill(8007, 3, 5, 0));
    UISkillListWnd* w = Open();
    g_session.SetHomunSkillUseLevel(8007, 2);
    w->OnLBtnDown(90, 30); // beside the icon: no drag
    EXPECT_EQ(m_mode.m_dragInfo.kind, 0);
    w->OnLBtnDown(50, 30);
    EXPECT_EQ(m_mode.m_dragInfo.kind, 8);
    EXPECT_EQ(m_mode.m_dragInfo.itemIndex, 8007);
    EXPECT_EQ(m_mode.m_dragInfo.skillLevel, 2);
    w->OnLBtnDblClk(50, 30);
    // The double click and this command each start a use, which makes the two requests counted
    // below.
    Press(w, 138);
    const std::vector<ModeCall> uses = CallsOf(MM_BEGIN_SKILL_USE);
    ASSERT_EQ(uses.size(), 2u);
    EXPECT_EQ(uses[0].b, 2);
}

} // namespace
