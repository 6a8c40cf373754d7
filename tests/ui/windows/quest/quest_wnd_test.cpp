// The quest log: its tabs, rows, resize steps, minimising from the saved record, the details
// window, the right-click switch and the overlay's check box.

#include "ui/windows/quest/quest_wnd.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/window_messages.h"
#include "support/zone_map_mode_test.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/resizer.h"
#include "ui/framework/ui_rect_info.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/quest/quest_fixture.h"

namespace {

// Opens the quest log from a saved window record and drives it with messages and mouse calls,
// checking the snapped size, the rows of each tab, the scroll position and the record written
// back. The log gets the record by address and stores its size and tab in it again, so the record
// has to outlive the window. Rows start at y 20 and are 40 high, which is how the tests choose
// their click points. The right-click test runs against the zone peer and builds its own window.
class QuestLog : public QuestTest {
protected:
    UIQuestWnd* Make(int w = 280, int h = 246, int expanded = 246, int tab = 0) {
        // The first two extra values are the expanded height and the tab. A height equal to the
        // expanded one opens the log at full size.
        m_record = WndRectInfo{50, 130, w, h, {expanded, tab, 0, 0, 0, 0}};
        auto* window = new UIQuestWnd();
        window->m_id = kQuestWnd;
        window->Create(600, 422);
        // The manager takes over the window here; the fixture's TearDown removes it with the
        // others.
        g_windowMgr.AddWindow(window);
        window->SendMsg(nullptr, kWndMsgSetUp, reinterpret_cast<intptr_t>(&m_record), 0, 0, 0);
        return window;
    }
    WndRectInfo m_record;
};

// The height is 46 plus 40 for each whole row: 250 leaves 204, which makes 5 rows and 246. Sizes
// stay between 248 x 166 and 312 x 366. One window takes the cases in turn, so each starts from
// the size the last one left.
TEST_F(QuestLog, ResizeSnapsToStepsOfThirtyTwoAndForty) {
    UIQuestWnd* window = Make();
    struct Case {
        int w, h, gotW, gotH, rows;
    } cases[] = {
        {300, 250, 280, 246, 5}, {200, 100, 248, 166, 3}, {400, 500, 312, 366, 8},
        {250, 181, 280, 166, 3}, {319, 379, 312, 366, 8},
    };
    for (const Case& c : cases) {
        window->SendMsg(nullptr, kWndMsgResizeGrip, 7, c.w, c.h, 0);
        EXPECT_EQ(window->m_w, c.gotW) << c.w << "x" << c.h;
        EXPECT_EQ(window->m_h, c.gotH) << c.w << "x" << c.h;
        EXPECT_EQ(window->m_rows, c.rows) << c.w << "x" << c.h;
        // A resize also moves the expanded height, or minimising and restoring would bring back
        // the old size.
        EXPECT_EQ(window->m_expandedHeight, c.gotH);
        EXPECT_EQ(window->m_resizer->m_x, c.gotW - 15);
        EXPECT_EQ(window->m_viewButton->m_x, c.gotW - 107);
        EXPECT_EQ(window->m_closeButton->m_y, c.gotH - 24);
    }
}

// Tab 0 takes flag 1, tab 1 flag 0, and tab 2 takes them all, so quest 1004 with its flag of 2
// shows up only there. Tab numbers out of range go to the nearest end: -1 acts as 0 and 7 as 2.
TEST_F(QuestLog, TabsFilterTheRowsAndClicksSelect) {
    Quests({{1001, 1}, {1002, 0}, {1003, 1}, {1004, 2}});
    UIQuestWnd* window = Make();
    struct Case {
        int tab;
        std::vector<int> rows;
    } cases[] = {{0, {1001, 1003}},
                 {1, {1002}},
                 {2, {1001, 1002, 1003, 1004}},
                 {-1, {1001, 1003}},
                 {7, {1001, 1002, 1003, 1004}}};
    for (const Case& c : cases) {
        window->SendMsg(nullptr, kWndMsgSelectTab, c.tab, 0, 0, 0);
        std::vector<int> got;
        for (int row = 0; row < 5; ++row)
            if (const QuestRecord* quest = window->RecordAtY(20 + 40 * row + 5))
                if (got.empty() || got.back() != quest->questId)
                    got.push_back(quest->questId);
        EXPECT_EQ(got, c.rows) << c.tab;
    }
    window->SendMsg(nullptr, kWndMsgSelectTab, 1, 0, 0, 0);
    window->OnLBtnDown(120, 30);
    EXPECT_EQ(window->m_selectedQuestId, 1002);
    // Below the last record nothing more is selected.
    window->OnLBtnDown(120, 150);
    EXPECT_EQ(window->m_selectedQuestId, 1002);
}

TEST_F(QuestLog, RowsScrollWhenTheyDoNotFit) {
    Quests({{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}});
    UIQuestWnd* window = Make(); // 5 rows
    EXPECT_EQ(window->m_hasScroll, 1);
    // The answer is the number of rows really moved. Seven quests in 5 rows leave only 2 to
    // scroll, so asking for 5 gives 2, and paging up gives -2.
    EXPECT_EQ(window->SendMsg(nullptr, kWndMsgScrollRows, 5, 0, 0, 0), 2);
    EXPECT_EQ(window->RecordAtY(25)->questId, 3);
    EXPECT_EQ(window->SendMsg(nullptr, kWndMsgPageUp, 0, 0, 0, 0), -2);
    window->SendMsg(nullptr, kWndMsgSelectTab, 1, 0, 0, 0);
    EXPECT_EQ(window->m_hasScroll, 0);
    // The start row must go back when the tab changes, or a shorter list would begin past its end.
    EXPECT_EQ(window->m_startRow, 0);
}

TEST_F(QuestLog, ASavedHeightOtherThanTheExpandedOneOpensMinimised) {
    // The height 17 differs from the expanded 286, and that difference alone marks the log as
    // minimised.
    UIQuestWnd* window = Make(280, 17, 286, 1);
    EXPECT_EQ(window->m_h, 17);
    EXPECT_EQ(window->m_x, 50);
    EXPECT_EQ(window->m_y, 130);
    EXPECT_EQ(window->m_tab, 1);
    // This command switches back to the expanded height kept from the record.
    window->SendMsg(nullptr, kWndMsgCommand, 156, 0, 0, 0);
    EXPECT_EQ(window->m_h, 286);
    window->StoreInfo();
    // Both heights are now equal, so the log would next open expanded.
    EXPECT_EQ(m_record.height, 286);
    EXPECT_EQ(m_record.extra[0], 286);
    EXPECT_EQ(m_record.extra[1], 1);
}

TEST_F(QuestLog, ViewOpensTheDetailsOnlyWithASelection) {
    Quests({{1001, 1}});
    UIQuestWnd* window = Make();
    window->SendMsg(nullptr, kWndMsgCommand, 138, 0, 0, 0);
    EXPECT_EQ(g_windowMgr.GetWindow(kQuestDetailWnd), nullptr);
    // The details need a selected quest, and the press makes that selection before the double
    // click.
    window->OnLBtnDown(120, 25);
    window->OnLBtnDblClk(120, 25);
    EXPECT_NE(g_windowMgr.GetWindow(kQuestDetailWnd), nullptr);
}

TEST_F(QuestLog, TheCheckBoxSwitchesTheOverlay) {
    UIQuestWnd* window = Make();
    // The fixture starts with the display flag at 0, so the first command turns it on and the
    // second off. Flag and window have to change together.
    window->SendMsg(nullptr, kWndMsgCommand, 279, 0, 0, 0);
    EXPECT_EQ(g_session.m_questDisplay, 1);
    EXPECT_NE(g_windowMgr.GetWindow(kQuestDisplay), nullptr);
    window->SendMsg(nullptr, kWndMsgCommand, 279, 0, 0, 0);
    EXPECT_EQ(g_session.m_questDisplay, 0);
    EXPECT_EQ(g_windowMgr.GetWindow(kQuestDisplay), nullptr);
}

using QuestLogToggle = ZoneMapModeTest;

TEST_F(QuestLogToggle, ARightClickOnAnInactiveQuestAsksForActive) {
    g_session.ClearQuestList();
    for (auto [id, active] : {std::pair{0x11, 1}, std::pair{0x22, 0}}) {
        QuestRecord record;
        record.questId = id;
        record.active = uint8_t(active);
        g_session.m_questList.push_back(record);
    }
    // The window is handed this record's address, so it must live at least as long as the window.
    // Its tab of 1 lists inactive quests, which puts 0x22 in the first row.
    static WndRectInfo record{0, 120, 280, 246, {246, 1, 0, 0, 0, 0}};
    auto* window = new UIQuestWnd();
    window->Create(600, 422);
    g_windowMgr.AddWindow(window);
    window->SendMsg(nullptr, kWndMsgSetUp, reinterpret_cast<intptr_t>(&record), 0, 0, 0);
    // Empties the peer of earlier bytes, so that the request can be read alone.
    AllSent();
    window->OnRBtnDown(120, 25);
    // The last byte asks for active, the opposite of the quest's flag of 0.
    EXPECT_EQ(Sent(7), (std::vector<uint8_t>{0xB6, 0x02, 0x22, 0, 0, 0, 1}));
    EXPECT_EQ(window->m_selectedQuestId, 0x22);
    window->OnRBtnDown(120, 200); // below the last: nothing
    EXPECT_TRUE(AllSent().empty());
    // This fixture does not take down the quest windows or the list, so the test does it, the
    // window first because it reads the list.
    g_windowMgr.RemoveAllWindows();
    g_session.ClearQuestList();
}

} // namespace
