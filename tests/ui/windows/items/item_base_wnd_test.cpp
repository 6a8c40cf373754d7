// The item grid: its scroll range, scrolling, resize steps, hidden eggs and hit tests.

#include "ui/windows/items/item_base_wnd.h"

#include <gtest/gtest.h>

#include <new>

#include "app/window_messages.h"
#include "support/session_items.h"
#include "ui/controls/resizer.h"
#include "ui/controls/scroll_bar.h"
#include "ui/windows/items/item_window_fixture.h"

namespace {

// A grid window as a derived one builds it: the grip, the scroll bar, columns and rows.
class GridWnd : public UIItemBaseWnd {
public:
    void OnCreate(int w, int h) override {
        m_resizer = new (std::nothrow) UIResizer();
        m_resizer->Create(16, 16);
        m_resizer->Move(w - 15, h - 15);
        AddChild(m_resizer);
        m_scrollBar = new (std::nothrow) UIScrollBar();
        m_scrollBar->Setup(w - 15, 17, 1, h - 38);
        AddChild(m_scrollBar);
        m_columns = (w - 40) / 32;
        m_rows = (h - 38) / 32;
    }
};

class ItemGrid : public ItemWindowTest {
protected:
    void SetUp() override {
        ItemWindowTest::SetUp();
        m_grid.Create(280, 102); // 7 columns, 2 rows
    }
    void Fill(int n, int firstIndex = 2) {
        m_grid.m_itemList.clear();
        for (int i = 0; i < n; ++i)
            m_grid.m_itemList.push_back(MakeListItem(firstIndex + i, 1));
        m_grid.UpdateScrollBar();
    }
    // The top-left point of cell (column, row).
    static int CellX(int column) { return 40 + 32 * column + 5; }
    static int CellY(int row) { return 17 + 32 * row + 5; }
    GridWnd m_grid;
};

TEST_F(ItemGrid, AFullGridHasNoScrollRangeAndOneMoreEntryGivesOne) {
    ASSERT_EQ(m_grid.m_columns, 7);
    ASSERT_EQ(m_grid.m_rows, 2);
    Fill(14);
    EXPECT_EQ(m_grid.m_hasScroll, 0);
    EXPECT_EQ(m_grid.m_scrollBar->m_maxPos, 0);
    EXPECT_EQ(m_grid.m_scrollBar->m_total, 2);
    Fill(15);
    EXPECT_EQ(m_grid.m_hasScroll, 1);
    EXPECT_EQ(m_grid.m_scrollBar->m_maxPos, 1);
    EXPECT_EQ(m_grid.m_scrollBar->m_total, 3);
}

TEST_F(ItemGrid, ScrollingIsClampedAndReportsTheRealChange) {
    Fill(7 * 5); // five rows, range 3
    EXPECT_EQ(m_grid.SendMsg(nullptr, kWndMsgScrollRows, 2, 0, 0, 0), 2);
    EXPECT_EQ(m_grid.SendMsg(nullptr, kWndMsgScrollRows, 5, 0, 0, 0), 1);
    EXPECT_EQ(m_grid.m_startRow, 3);
    EXPECT_EQ(m_grid.m_scrollBar->GetPos(), 3);
    EXPECT_EQ(m_grid.SendMsg(nullptr, kWndMsgScrollRows, 1, 0, 0, 0), 0);
    EXPECT_EQ(m_grid.SendMsg(nullptr, kWndMsgPageUp, 0, 0, 0, 0), -1);
    EXPECT_EQ(m_grid.SendMsg(nullptr, kWndMsgScrollRows, -9, 0, 0, 0), -2);
    EXPECT_EQ(m_grid.SendMsg(nullptr, kWndMsgPageDown, 0, 0, 0, 0), 1);
    // The wheel goes by at most three rows, and by one less than the rows shown.
    m_grid.OnWheel(-120);
    EXPECT_EQ(m_grid.m_startRow, 2);
    m_grid.OnWheel(120);
    EXPECT_EQ(m_grid.m_startRow, 1);
}

TEST_F(ItemGrid, ResizeStepsByWholeCells) {
    struct Case {
        int w, h, wantW, wantH, columns, rows;
    } cases[] = {
        {300, 200, 280, 198, 7, 5},
        {240, 100, 248, 102, 6, 2},
        {400, 300, 312, 230, 8, 6},
    };
    for (const Case& c : cases) {
        m_grid.SendMsg(nullptr, kWndMsgResizeGrip, 7, c.w, c.h, 0);
        EXPECT_EQ(m_grid.m_w, c.wantW) << c.w << "x" << c.h;
        EXPECT_EQ(m_grid.m_h, c.wantH) << c.w << "x" << c.h;
        EXPECT_EQ(m_grid.m_columns, c.columns);
        EXPECT_EQ(m_grid.m_rows, c.rows);
        EXPECT_EQ(m_grid.m_resizer->m_x, c.wantW - 15);
        EXPECT_EQ(m_grid.m_resizer->m_y, c.wantH - 15);
        EXPECT_EQ(m_grid.m_scrollBar->m_x, c.wantW - 15);
        EXPECT_EQ(m_grid.m_scrollBar->m_h, c.wantH - 38);
    }
    // Only the bottom-right grip resizes.
    m_grid.SendMsg(nullptr, kWndMsgResizeGrip, 3, 248, 102, 0);
    EXPECT_EQ(m_grid.m_w, 312);
}

TEST_F(ItemGrid, AnEggWhosePetIsOutTakesNoCellButCountsForRangeAndSkippedRows) {
    Fill(15);
    ItemInfo egg = MakeListItem(90, 1, 9050, 3);
    egg.m_damaged = 1;
    m_grid.m_itemList.insert(std::next(m_grid.m_itemList.begin()), egg); // position 1
    m_grid.UpdateScrollBar();
    EXPECT_EQ(m_grid.m_scrollBar->m_total, 3); // 16 entries
    // Cell 1 shows the entry after the egg.
    EXPECT_EQ(m_grid.GetItemAt(CellX(1), CellY(0)).m_itemIndex, 3);
    EXPECT_EQ(m_grid.GetListIndexAt(CellX(1), CellY(0)), 2);
    // One row down: the first seven positions are skipped, the egg among them.
    m_grid.SendMsg(nullptr, kWndMsgScrollRows, 1, 0, 0, 0);
    EXPECT_EQ(m_grid.GetItemAt(CellX(0), CellY(0)).m_itemIndex, 8);
    // The same egg with its pet at home takes its cell.
    std::next(m_grid.m_itemList.begin())->m_damaged = 0;
    m_grid.SendMsg(nullptr, kWndMsgScrollRows, -1, 0, 0, 0);
    EXPECT_EQ(m_grid.GetItemAt(CellX(1), CellY(0)).m_itemIndex, 90);
}

TEST_F(ItemGrid, HitTestsStayInsideTheGrid) {
    Fill(9);
    EXPECT_EQ(m_grid.GetItemAt(CellX(0), CellY(0)).m_itemIndex, 2);
    EXPECT_EQ(m_grid.GetItemAt(CellX(1), CellY(1)).m_itemIndex, 10);
    EXPECT_EQ(m_grid.GetItemAt(CellX(2), CellY(1)).m_itemIndex, 0); // past the list
    EXPECT_EQ(m_grid.GetItemAt(39, CellY(0)).m_itemIndex, 0);
    EXPECT_EQ(m_grid.GetItemAt(CellX(0), 16).m_itemIndex, 0);
    EXPECT_EQ(m_grid.GetItemAt(CellX(0), 17 + 64).m_itemIndex, 0);
    EXPECT_EQ(m_grid.GetItemAt(m_grid.m_w - 20, CellY(0)).m_itemIndex, 0);
    EXPECT_EQ(m_grid.GetListIndexAt(CellX(1), CellY(1)), 8);
    EXPECT_EQ(m_grid.GetListIndexAt(CellX(2), CellY(1)), -1);
    // The list index has no right bound: the column is clamped to the last one.
    Fill(14);
    EXPECT_EQ(m_grid.GetListIndexAt(m_grid.m_w + 50, CellY(0)), 6);
    EXPECT_EQ(m_grid.GetItemByListIndex(13).m_itemIndex, 15);
    EXPECT_EQ(m_grid.GetItemByListIndex(14).m_itemIndex, 0);
    EXPECT_EQ(m_grid.GetItemByListIndex(-1).m_itemIndex, 0);
}

TEST_F(ItemGrid, TheBaseRefusesEveryDrop) {
    Drag(1, 5, 3);
    m_grid.DragAndDrop(50, 30, nullptr);
    EXPECT_EQ(m_mode.m_calls, (std::vector<ModeCall>{{MM_CANCEL_DRAG, 0, 0}}));
}

} // namespace
