// The player's skill window: tabs for filled lists, raises over the prerequisite chain, one
// request per applied level, the hover description at the screen's edge, use levels, dragging,
// the list view's size steps, and the tree's cells read back from the screen.

#include "ui/windows/character/new_skill_list_wnd.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>
#include <vector>

#include "app/window_messages.h"
#include "render/device/device.h"
#include "render/device/renderer.h"
#include "session/session_events.h"
#include "startup/session_listeners.h"
#include "support/box_answer_mode.h"
#include "support/test_device.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/tab_control.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/character/skill_window_fixture.h"

namespace {

// Opens the skill window over skill lists that each test fills in the session first. The window
// works on its own copies of those lists: clicks raise levels in m_treeCopies and lower
// m_pointsLeft, and the session changes just when the server's answer comes in. Input goes either
// straight to the window's handlers through ClickCell, or through the window manager through
// StepAtCell, which also covers hovering, the wheel and dragging. What the window asks of the game
// is read from the calls recorded by m_mode.
class SkillList : public SkillWindowTest {
protected:
    void SetUp() override {
        SkillWindowTest::SetUp();
        // The two pictures have clearly different colours, so a pixel read from the screen tells
        // an empty cell from one holding skill 5.
        Picture("basic_interface\\no_skill.bmp", 24, 24, 0x204080);
        Picture("item\\SKILL_5.bmp", 24, 24, 0x10C020);
        Mount();
        *GetUIRectInfo("SKILLLISTWNDINFO") = WndRectInfo{40, 20, 280, 240, {}};
    }
    void Open() {
        m_window = dynamic_cast<UINewSkillListWnd*>(g_windowMgr.MakeWindow(kNewSkillListWnd));
        ASSERT_NE(m_window, nullptr);
    }
    // The point inside a tree cell's icon, in window coordinates.
    static std::pair<int, int> CellPoint(int cell) {
        // Seven cells to a row, 68 pixels apart across and 56 down. The icons start at 76, 44, so
        // the point lies 4 and 6 pixels inside: cell 8 gives 148, 106.
        return {80 + 68 * (cell % 7), 50 + 56 * (cell / 7)};
    }
    void ClickCell(int cell) {
        const auto [x, y] = CellPoint(cell);
        // The hover comes first, so that the window knows the cell when the button is released. A
        // raise needs no press before it.
        m_window->OnMouseHover(x, y);
        m_window->OnLBtnUp(x, y);
    }
    // The level in the window's copy, with the chosen but unsent raises counted in. An id in none
    // of the lists gives -1, which can't be mistaken for level 0.
    int CopyLevel(int id) const {
        for (const auto& list : m_window->m_treeCopies)
            for (const SkillInfo& s : list)
                if (s.m_skillId == id)
                    return s.m_level;
        return -1;
    }
    // Sends the apply command, 225, under a mode that gives the answer to the one question, 141
    // for yes or 142 for no. Earlier recorded calls are not cleared here, so a test that applies
    // more than once clears m_calls in between.
    std::vector<ModeCall> ApplyAnswered(int answer) {
        BoxAnswerMode box(&m_mode, answer);
        g_modeMgr.m_curMode = &box;
        m_window->SendMsg(nullptr, kWndMsgCommand, 225, 0, 0, 0);
        g_modeMgr.m_curMode = &m_mode;
        EXPECT_EQ(box.m_texts.size(), 1u);
        return CallsOf(MM_REQ_SKILL_UP);
    }
    // One mouse step of the window manager over an on-screen cell (0-41); twice still, so that
    // the window sees a hover.
    void StepAtCell(int cell, int left, int wheel = 0) {
        const auto [x, y] = CellPoint(cell);
        MouseStep(m_window->m_x + x, m_window->m_y + y, left, kButtonIdle, wheel);
        MouseStep(m_window->m_x + x, m_window->m_y + y, kButtonIdle);
    }
    void TearDown() override {
        // The button and position of the last step must not carry over into the next test.
        ResetMouseSteps();
        SkillWindowTest::TearDown();
    }
    UINewSkillListWnd* m_window = nullptr;
};

TEST_F(SkillList, TabsAreMadeOnlyForFilledListsAndTheOtherSkills) {
    struct Case {
        std::vector<int> filled;
        // -1 stands for the other skills' tab, which comes last. Filled lists keep their order,
        // and empty ones between them leave no gap: lists 0 and 2 give tabs 0, 2, -1.
        std::vector<int> tabs;
    } const cases[] = {{{}, {-1}}, {{0}, {0, -1}}, {{0, 2}, {0, 2, -1}}, {{1}, {1, -1}}};
    for (const Case& c : cases) {
        for (int list : c.filled)
            g_session.m_skillTree[list].push_back(MakeSkill(100 + list, 1, 5, 0));
        g_session.m_extraSkillList.push_back(MakeSkill(300, 1, 1, -1));
        Open();
        EXPECT_EQ(m_window->m_tabLists, c.tabs);
        EXPECT_EQ(m_window->m_tabControl->GetTabCount(), int(c.tabs.size()));
        // The session outlives the window, so both are emptied before the next case is filled in.
        g_windowMgr.DeleteWindow(kNewSkillListWnd);
        g_windowMgr.RemoveAllWindows();
        for (CSkillList& list : g_session.m_skillTree)
            list.clear();
        g_session.m_extraSkillList.clear();
    }
}

TEST_F(SkillList, ATabWhoseListEmptiedIsRefusedAndTheStripSnapsBack) {
    g_session.m_skillTree[0].push_back(MakeSkill(5, 1, 5, 0));
    g_session.m_extraSkillList.push_back(MakeSkill(300, 1, 1, -1));
    Open();
    // Tab numbers are places in the strip, not list numbers: with tabs 0 and -1, number 1 is the
    // other skills' tab.
    m_window->SendMsg(nullptr, kWndMsgSelectTab, 1, 0, 0, 0);
    EXPECT_EQ(m_window->m_curTab, 1);
    g_session.m_skillTree[0].clear();
    m_window->SendMsg(nullptr, kWndMsgRefreshItems, 0, 0, 0, 0);
    // A click on the strip marks the new tab before its message is sent. Setting it by hand copies
    // that state, so the test can see the window put the mark back to 1 when it refuses.
    m_window->m_tabControl->m_selected = 0;
    m_window->SendMsg(nullptr, kWndMsgSelectTab, 0, 0, 0, 0);
    EXPECT_EQ(m_window->m_curTab, 1);
    EXPECT_EQ(m_window->m_tabControl->m_selected, 1);
}

// The rebuild message makes the tabs again, and list 1 goes in between the two present ones. The
// other skills' tab is there although its list is empty.
TEST_F(SkillList, ARebuiltTreeAddsTabsForNewlyFilledLists) {
    g_session.m_skillTree[0].push_back(MakeSkill(5, 1, 5, 0));
    Open();
    EXPECT_EQ(m_window->m_tabLists, (std::vector<int>{0, -1}));
    g_session.m_skillTree[1].push_back(MakeSkill(60, 1, 5, 0));
    m_window->SendMsg(nullptr, kWndMsgSkillTreeRebuilt, 0, 0, 0, 0);
    EXPECT_EQ(m_window->m_tabLists, (std::vector<int>{0, 1, -1}));
    EXPECT_EQ(m_window->m_curTab, 0);
}

// Skill 6 at cell 1 needs skill 5 at level 2, and skill 5 is at 0. The chain lists the
// prerequisite with its needed level and then the clicked skill with 0. The raise works along it
// from the front, so the single point goes to skill 5, and skill 6 stays at 0 because nothing is
// left for it.
TEST_F(SkillList, APrerequisiteTwoLevelsShortWithOnePointTakesThePoint) {
    g_session.m_skillTree[0].push_back(MakeSkill(5, 0, 10, 0));
    g_session.m_skillTree[0].push_back(MakeSkill(6, 0, 5, 1, 1, 1, {{5, 2}}));
    g_session.m_skillPoints = 1;
    Open();
    ClickCell(1);
    EXPECT_EQ(m_window->m_chain, (std::list<std::pair<int, int>>{{5, 2}, {6, 0}}));
    EXPECT_EQ(CopyLevel(5), 1);
    EXPECT_EQ(CopyLevel(6), 0);
    EXPECT_EQ(m_window->m_pointsLeft, 0);
    EXPECT_EQ(m_window->m_pending, (std::list<std::pair<int, int>>{{5, 1}}));
    EXPECT_EQ(m_window->m_raisePending, 1);
    EXPECT_EQ(m_window->m_applyButton->m_disabled, 0);
    EXPECT_EQ(g_session.m_skillTree[0].Find(5)->m_level, 0); // the session waits for the server
    // The request names skill 5, which got the point, not the clicked skill 6.
    EXPECT_EQ(ApplyAnswered(141), (std::vector<ModeCall>{{MM_REQ_SKILL_UP, 5, 0}}));
}

// Each level goes out as a request of its own, so three levels of one skill are three equal calls.
// The tree raises by a click on the cell, the list view by command 193; both must lead to the same
// requests.
TEST_F(SkillList, ThreeChosenLevelsSendThreeRaisesInEitherView) {
    for (int listView : {0, 1}) {
        g_session.Simplicity_SkillList = listView;
        g_session.m_skillTree[0].push_back(MakeSkill(5, 0, 10, 0));
        g_session.m_skillPoints = 3;
        Open();
        for (int n = 0; n < 3; ++n) {
            if (listView)
                m_window->SendMsg(nullptr, kWndMsgCommand, 193, 0, 0, 0);
            else
                ClickCell(0);
        }
        EXPECT_EQ(CopyLevel(5), 3);
        EXPECT_TRUE(ApplyAnswered(142).empty()) << "no: nothing is sent";
        m_mode.m_calls.clear();
        // Chosen again for the yes. There are three points in all, so three requests are the most
        // that can follow.
        for (int n = 0; n < 3; ++n) {
            if (listView)
                m_window->SendMsg(nullptr, kWndMsgCommand, 193, 0, 0, 0);
            else
                ClickCell(0);
        }
        const ModeCall raise{MM_REQ_SKILL_UP, 5, 0};
        EXPECT_EQ(ApplyAnswered(141), (std::vector<ModeCall>{raise, raise, raise}))
            << "list view " << listView;
        EXPECT_EQ(m_window->m_raisePending, 0);
        g_windowMgr.DeleteWindow(kNewSkillListWnd);
        g_windowMgr.RemoveAllWindows();
        g_session.m_skillTree[0].clear();
        m_mode.m_calls.clear();
    }
}

TEST_F(SkillList, NoRaiseWithoutPointsOrPastTheMaximumOrWhilePinned) {
    g_session.m_skillTree[0].push_back(MakeSkill(5, 2, 3, 0));
    g_session.m_skillPoints = 5;
    Open();
    ClickCell(0);
    // The first click took the skill from 2 to its maximum of 3. This one must neither raise it
    // nor cost a point, so 4 of the 5 points are left.
    ClickCell(0);
    EXPECT_EQ(CopyLevel(5), 3);
    EXPECT_EQ(m_window->m_pointsLeft, 4);
    // Going back to level 2 matters for the check below: at the maximum, RaiseSkill would refuse
    // even without the pin.
    m_window->SendMsg(nullptr, kWndMsgCommand, 317, 0, 0, 0); // reset
    EXPECT_EQ(CopyLevel(5), 2);
    const auto [x, y] = CellPoint(0);
    // A right click pins the shown chain, and a second one frees it. While it is pinned a raise is
    // refused, even with points left and a level below the maximum.
    m_window->OnRBtnUp(x, y);
    EXPECT_EQ(m_window->m_chainPinned, 1);
    EXPECT_FALSE(m_window->RaiseSkill(5));
    m_window->OnRBtnUp(x, y);
    EXPECT_EQ(m_window->m_chainPinned, 0);
}

// The description opens 24 pixels right of the cursor if it fits: 80 + 24 = 104. In the second
// case the cursor is at 80 + 488 = 568 on the screen, and 568 + 24 + 280 = 872 would pass the
// edge. It opens to the left instead, at 568 - 24 - 280 = 264.
TEST_F(SkillList, TheDescriptionOpensLeftOfTheCursorAtTheRightEdgeWithOneScriptCall) {
    g_session.Show_SkillDescript = 1;
    g_session.m_skillTree[0].push_back(MakeSkill(5, 1, 10, 0));
    g_session.m_skillTree[0].push_back(MakeSkill(9, 1, 10, 6));
    Open();
    struct Case {
        int windowX, cell, left;
    } const cases[] = {{0, 0, 80 + 24}, {80, 6, 80 + 488 - 24 - 280}};
    int calls = 0;
    for (const Case& c : cases) {
        m_window->Move(c.windowX, 20);
        const auto [x, y] = CellPoint(c.cell);
        m_window->OnMouseHover(x, y);
        // Hovering the same cell again must not run the script a second time; the counter goes up
        // by one per case, not two.
        m_window->OnMouseHover(x, y);
        UIWindow* describe = g_windowMgr.GetWindow(kSkillDescribeWnd);
        ASSERT_NE(describe, nullptr);
        EXPECT_EQ(describe->m_x, c.left) << "cell " << c.cell;
        EXPECT_EQ(describe->m_y, 20 + y);
        EXPECT_EQ(describe->m_show, 1);
        EXPECT_EQ(ScriptNumber("descriptCalls"), ++calls) << "one call per skill shown";
    }
    m_window->OnMouseHover(CellPoint(3).first, CellPoint(3).second); // an empty cell
    // Over an empty cell the description is hidden, not removed, so the manager still finds it.
    EXPECT_EQ(g_windowMgr.GetWindow(kSkillDescribeWnd)->m_show, 0);
}

TEST_F(SkillList, TheListViewSnapsItsHeightToWholeRows) {
    g_session.Simplicity_SkillList = 1;
    g_session.m_skillTree[0].push_back(MakeSkill(5, 1, 10, 0));
    Open();
    struct Case {
        int asked, got;
    } const cases[] = {{350, 368}, {371, 400}, {450, 400}, {369, 400}, {337, 368}};
    for (const Case& c : cases) {
        m_window->SendMsg(nullptr, kWndMsgResizeGrip, 3, 280, c.asked, 0);
        EXPECT_EQ(m_window->m_h, c.got) << c.asked;
        // Whole rows by integer division: (368 - 62) / 32 is 9 and (400 - 62) / 32 is 10.
        EXPECT_EQ(m_window->m_visibleRows, (c.got - 62) / 32);
    }
    EXPECT_EQ(m_window->m_x, 40); // back at the saved place
    // Command 156 switches from the list to the tree, which has its own size of 560 by 400.
    m_window->SendMsg(nullptr, kWndMsgCommand, 156, 0, 0, 0);
    EXPECT_EQ(g_session.Simplicity_SkillList, 0);
    EXPECT_EQ(m_window->m_w, 560);
    EXPECT_EQ(m_window->m_h, 400);
    m_window->SendMsg(nullptr, kWndMsgResizeGrip, 3, 560, 350, 0);
    EXPECT_EQ(m_window->m_h, 350); // the tree takes any size
}

TEST_F(SkillList, UseLevelArrowsStayWithinOneAndTheLevel) {
    g_session.m_skillTree[0].push_back(MakeSkill(7, 3, 10, 0));
    Open();
    EXPECT_NE(m_window->m_downArrows[0]->m_x, -200); // a levelled skill gets its arrows
    struct Case {
        // Command 42 raises the use level of the first cell's skill and 0 lowers it. With none
        // chosen yet the first raise gives 1; the skill's level, 3, is the upper end, and a
        // further step at either end changes nothing.
        int arrow, want;
    } const cases[] = {{42, 1}, {42, 2}, {42, 3}, {42, 3}, {0, 2}, {0, 1}, {0, 1}};
    for (const Case& c : cases) {
        m_window->SendMsg(nullptr, kWndMsgCommand, c.arrow, 0, 0, 0);
        EXPECT_EQ(g_session.GetSkillUseLevel(7), c.want);
    }
}

TEST_F(SkillList, ASkillIsDraggedAsKindEightAndUsedByADoubleClick) {
    g_session.m_skillTree[0].push_back(MakeSkill(7, 3, 10, 0));
    g_session.SetSkillUseLevel(7, 2);
    Open();
    const auto [x, y] = CellPoint(0);
    m_window->OnLBtnDown(x, y);
    EXPECT_EQ(m_mode.m_dragInfo.kind, 8);
    // For a dragged skill itemIndex carries the skill id. The level carried along, and the one
    // sent on a double click, is the chosen use level 2, not the learned 3.
    EXPECT_EQ(m_mode.m_dragInfo.itemIndex, 7);
    EXPECT_EQ(m_mode.m_dragInfo.skillLevel, 2);
    m_window->OnLBtnDblClk(x, y);
    const std::vector<ModeCall> uses = CallsOf(MM_BEGIN_SKILL_USE);
    ASSERT_EQ(uses.size(), 1u);
    EXPECT_EQ(uses[0].b, 2);
}

TEST_F(SkillList, TheSessionsSkillChangesRefreshTheWindowAndARebuiltTreeAddsTabs) {
    // The listeners are global, so the former set is kept and put back at the end, and later tests
    // run without them.
    const SessionEvents saved = GetSessionEvents();
    InstallSessionListeners();
    g_session.m_skillTree[0].push_back(MakeSkill(5, 0, 10, 0));
    g_session.m_skillPoints = 2;
    Open();
    ClickCell(0);
    EXPECT_EQ(m_window->m_raisePending, 1);
    SkillInfo learned = MakeSkill(5, 1, 10, 0);
    // The points are set before the skill is updated, because the update refreshes the window at
    // once and the window takes its points from the session then.
    g_session.m_skillPoints = 1;
    g_session.UpdatePlayerSkill(learned, true);
    EXPECT_EQ(m_window->m_raisePending, 0) << "a refresh throws the chosen raises away";
    EXPECT_EQ(CopyLevel(5), 1);
    EXPECT_EQ(m_window->m_pointsLeft, 1);
    g_session.m_skillTree[2].push_back(MakeSkill(2001, 0, 5, 0));
    // The list was filled directly, which tells nobody, so the event is raised by hand. It adds
    // the tab for list 2, which a mere refresh would not do.
    session_events::ListChanged(SessionList::kSkillTree);
    EXPECT_EQ(m_window->m_tabLists, (std::vector<int>{0, 2, -1}));
    GetSessionEvents() = saved;
}

// The tree shows six rows of seven. Position 42 is on row 42 / 7 = 6, counted from 0, and so comes
// into view after scrolling by one.
TEST_F(SkillList, ASkillAtTreePositionFortyTwoIsScrolledToRaisedAndDragged) {
    g_session.m_skillTree[0].push_back(MakeSkill(9, 1, 10, 0));
    g_session.m_skillTree[0].push_back(MakeSkill(5, 1, 10, 42));
    g_session.m_skillPoints = 1;
    Open();
    ResetMouseSteps();
    EXPECT_EQ(m_window->m_scrollable, 1) << "position 42 lies on the seventh row";
    StepAtCell(0, kButtonIdle, -120);
    ASSERT_EQ(m_window->m_scrollPos, 1);
    StepAtCell(35, kButtonIdle);
    // On-screen cell 35 plus one scrolled row of 7 is position 42.
    EXPECT_EQ(m_window->m_hoveredCell, 42);
    StepAtCell(35, kButtonPressed);
    EXPECT_EQ(m_mode.m_dragInfo.kind, 8);
    EXPECT_EQ(m_mode.m_dragInfo.itemIndex, 5);
    // The press already started a drag; a release on the same cell still counts as a click and
    // raises the skill from 1 to 2.
    StepAtCell(35, kButtonReleased);
    EXPECT_EQ(CopyLevel(5), 2);
    EXPECT_EQ(m_window->m_pointsLeft, 0);
    EXPECT_EQ(m_window->m_raisePending, 1);
    StepAtCell(0, kButtonIdle, 120);
    EXPECT_EQ(m_window->m_scrollPos, 0);
}

// Rows are the records divided by seven, rounded up: 42 fill six rows and need no scrolling, 43
// start a seventh and do. The fifty-record case has to stay last, because the steps after the loop
// use its list.
TEST_F(SkillList, TheOtherSkillsTabCountsARowPerSevenRecords) {
    struct Case {
        int records, rows;
    } const cases[] = {{1, 1}, {7, 1}, {8, 2}, {42, 6}, {43, 7}, {50, 8}};
    const SessionEvents saved = GetSessionEvents();
    InstallSessionListeners();
    Open();
    ASSERT_TRUE(m_window->IsOtherTab(m_window->m_curTab));
    for (const Case& c : cases) {
        g_session.m_extraSkillList.clear();
        for (int i = 0; i < c.records; ++i)
            g_session.m_extraSkillList.push_back(MakeSkill(100 + i, 1, 1, -1));
        g_session.RefreshSkillWnds();
        EXPECT_EQ(m_window->m_scrollable, c.rows > 6 ? 1 : 0) << c.records;
        EXPECT_EQ(m_window->m_scrollBar->m_total, c.rows) << c.records;
    }
    // The last record of fifty, on the eighth row, is reached by the wheel and dragged.
    ResetMouseSteps();
    StepAtCell(0, kButtonIdle, -120);
    // Eight rows less the six visible ones make 2 the last scroll position, and one notch gets
    // there.
    ASSERT_EQ(m_window->m_scrollPos, 2);
    StepAtCell(35, kButtonPressed);
    // Cell 35 plus two scrolled rows is 35 + 14 = 49. The ids start at 100, so the dragged record
    // is 149.
    EXPECT_EQ(m_window->m_hoveredCell, 49);
    EXPECT_EQ(m_mode.m_dragInfo.itemIndex, 149);
    GetSessionEvents() = saved;
}

// Colours on the screen come through 16-bit window textures: a channel may be off by a few.
bool Near(uint32_t got, uint32_t want) {
    // Five bits a channel lose up to 7 of 255, hence the limit of 8. The top byte is not compared.
    // The channels become int before the subtraction, since an unsigned difference below zero
    // would wrap around.
    for (int shift : {0, 8, 16})
        if (std::abs(int(got >> shift & 0xFF) - int(want >> shift & 0xFF)) > 8)
            return false;
    return true;
}

// Starts a real 640 by 480 device before the common set-up, so that the pictures and the window
// are made with the device already there. The tree window, 560 by 400 placed at 40, 20, lies fully
// on that screen.
class SkillListOnScreen : public SkillList {
protected:
    void SetUp() override {
        TestDeviceSetup setup;
        setup.width = 640;
        setup.height = 480;
        ASSERT_TRUE(StartTestDevice(setup));
        SkillList::SetUp();
    }
};

TEST_F(SkillListOnScreen, TheTreesCellsReachTheScreen) {
    g_session.m_skillTree[0].push_back(MakeSkill(5, 2, 10, 8, 0));
    Open();
    m_window->Move(40, 20);
    m_window->Invalidate();
    // Cleared to black, which is near neither picture's colour, so a cell that was not drawn fails
    // the check.
    ASSERT_EQ(g_device.Clear(0xFF000000), S_OK);
    g_windowMgr.Render();
    ASSERT_TRUE(g_renderer->DrawScene());
    ASSERT_TRUE(g_renderer->LockBackBuffer());
    for (int cell = 0; cell < 42; ++cell) {
        // The middle of the 24-pixel icon on the screen: window place, first icon at 76, 44, cell
        // step, then 12. Cell 8, the second of the second row, gives 196, 132 and is the one place
        // where the skill's own picture must show.
        const int sx = 40 + 76 + 68 * (cell % 7) + 12, sy = 20 + 44 + 56 * (cell / 7) + 12;
        const uint32_t want = cell == 8 ? 0x10C020 : 0x204080;
        EXPECT_TRUE(Near(LockedBackBufferPixel(sx, sy), want))
            << "cell " << cell << " " << std::hex << LockedBackBufferPixel(sx, sy);
    }
    g_renderer->UnlockBackBuffer(false);
}

TEST_F(SkillListOnScreen, ASkillAtPositionFortyTwoReachesTheScreenOnceScrolled) {
    g_session.m_skillTree[0].push_back(MakeSkill(5, 2, 10, 42, 0));
    Open();
    m_window->Move(40, 20);
    ResetMouseSteps();
    // The window is moved first, since the step takes its screen point from the window's place.
    // One notch down brings the seventh row in as the last visible one.
    StepAtCell(0, kButtonIdle, -120);
    ASSERT_EQ(m_window->m_scrollPos, 1);
    m_window->Invalidate();
    ASSERT_EQ(g_device.Clear(0xFF000000), S_OK);
    g_windowMgr.Render();
    ASSERT_TRUE(g_renderer->DrawScene());
    ASSERT_TRUE(g_renderer->LockBackBuffer());
    const int sx = 40 + 76 + 12, sy = 20 + 44 + 56 * 5 + 12; // cell 35, first of the last row
    EXPECT_TRUE(Near(LockedBackBufferPixel(sx, sy), 0x10C020))
        << std::hex << LockedBackBufferPixel(sx, sy);
    g_renderer->UnlockBackBuffer(false);
}

} // namespace
