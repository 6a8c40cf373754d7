// List boxes: scrolling, keyboard selection, clicks, colours, flags and the server tips.

#include "ui/controls/list_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/mouse_device.h"
#include "render/device/dc_bitmap.h"
#include "replay/replay_mgr.h"
#include "support/fake_clock.h"
#include "support/window_fixtures.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/trans_balloon_text.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"

namespace {

// Checks list box behaviour by driving the controls with messages, clicks and mouse steps, then
// reading back their fields, the owner's log and the drawn pixels. MakeBox puts a filled box under
// an Owner, and Owner records the row reports the box sends up, so a test can tell a selection
// from a reported choice. CountInRow works on the box's bitmap and gives useful counts only after
// OnDraw. Tests that go through g_windowMgr, the mouse or the replay flag share global state and
// put it back before they end.
class Owner : public UIWindow {
public:
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override {
        // Message 6 carries the sender's id in a and the row in b, so a report of row 1 is logged
        // as {138, 1}. The call is still passed on to the base class.
        if (message == 6)
            m_chosen.push_back({int(a), int(b)});
        return UIWindow::SendMsg(sender, message, a, b, c, d);
    }
    std::vector<std::pair<int, int>> m_chosen;
};

// The default height of 100 holds six whole rows of 16 pixels (96), which is where the 6 in the
// scroll tests comes from. Changing it shifts nearly every expected scroll position. The box is
// attached before its rows are added.
template <class Box> Box* MakeBox(Owner& owner, int rows, int h = 100) {
    owner.Create(200, 200);
    auto* box = new Box();
    box->CreateAt(0, 0, 120, h, 0);
    // This id is the first number of each pair the click tests expect in m_chosen.
    box->m_id = 138;
    owner.AddChild(box);
    for (int i = 0; i < rows; ++i)
        box->AddItem(("row" + std::to_string(i)).c_str());
    return box;
}

TEST(ListBox, VisibleRowsSetTheBarsRangeAndTheWheel) {
    for (int rows : {0, 6, 10}) {
        SCOPED_TRACE(rows);
        Owner owner;
        UIListBox* box = MakeBox<UIListBox>(owner, rows);
        EXPECT_EQ(box->Visible(), 6);
        // The furthest first row is the row count less the visible rows: 10 - 6 = 4, and 6 - 6 =
        // 0.
        EXPECT_EQ(box->m_vBar->m_maxPos, rows == 10 ? 4 : 0);
        EXPECT_EQ(box->m_vBar->m_visible, rows ? 6 : 0); // an empty box never set the range
        EXPECT_EQ(box->m_vBar->m_total, rows);
        // One wheel notch moves three rows, which stays below the limit of 4 for ten rows. With
        // six rows or none there is nowhere to go.
        box->OnWheel(-120);
        EXPECT_EQ(box->m_firstRow, rows == 10 ? 3 : 0);
        EXPECT_EQ(box->m_hBar->m_maxPos, 0); // the horizontal bar never gets a range
    }
}

// The steps run on one box, so each starts where the last one ended. Message 10 moves five rows
// down, but from 10 only four remain to the limit 20 - 6 = 14, so it returns 4. Message 9 goes
// five back to 9, and message 7 with -20 stops at 0 and returns -9.
TEST(ListBox, ScrollMessagesClampAndReturnTheRowsMoved) {
    struct Step {
        int rows, message, a, first, returned;
    } steps[] = {
        {20, 10, 0, 5, 5}, {20, 10, 0, 10, 5},  {20, 10, 0, 14, 4},
        {20, 9, 0, 9, -5}, {20, 7, -20, 0, -9},
    };
    Owner owner;
    UIListBox* box = MakeBox<UIListBox>(owner, 20);
    for (const Step& s : steps) {
        EXPECT_EQ(box->SendMsg(nullptr, s.message, s.a, 0, 0, 0), s.returned);
        EXPECT_EQ(box->m_firstRow, s.first);
        EXPECT_EQ(box->m_vBar->GetPos(), s.first);
    }
    Owner few;
    UIListBox* small = MakeBox<UIListBox>(few, 3);
    EXPECT_EQ(small->SendMsg(nullptr, 7, 1, 0, 0, 0), 1); // no upper clamp while all rows fit
    EXPECT_EQ(small->m_firstRow, 1);
}

// Message 40 selects the row given in a, held to the last row (99 becomes 19), while 19 and 18
// step the selection down and up. The view follows by one row per message, so it can lag behind
// the selection: row 15 is selected while rows 1 to 6 are in view. The steps build on each other
// and cannot be reordered.
TEST(ListBox, KeySelectionScrollsOneRowAtATime) {
    struct Step {
        int message, a, selected, first;
    } steps[] = {
        {40, 15, 15, 1}, // far below: only one row scrolled
        {19, 0, 16, 2},  {40, 99, 19, 3}, {19, 0, 19, 4},
        {40, 0, 0, 3},   {18, 0, 0, 2}, // row 0 stays, and it is still above the top row
    };
    Owner owner;
    UIListBox* box = MakeBox<UIListBox>(owner, 20);
    for (const Step& s : steps) {
        box->SendMsg(nullptr, s.message, s.a, 0, 0, 0);
        EXPECT_EQ(box->m_selected, s.selected) << s.message << " " << s.a;
        EXPECT_EQ(box->m_firstRow, s.first) << s.message << " " << s.a;
    }
    Owner none;
    UIListBox* empty = MakeBox<UIListBox>(none, 0);
    // A value no empty box could have chosen itself, so any write by the three messages would
    // show.
    empty->m_selected = 2;
    for (int message : {18, 19, 40}) {
        empty->SendMsg(nullptr, message, 1, 0, 0, 0);
        EXPECT_EQ(empty->m_selected, 2);
    }
}

TEST(ListBox, ClicksSelectAndDoubleClicksReportTheRow) {
    Owner owner;
    UIListBox* box = MakeBox<UIListBox>(owner, 3);
    // Rows are 16 pixels high, so y 20 falls in row 1 (16 to 31). The y of 60 used below would be
    // row 3, one past the last of three rows.
    box->OnLBtnDown(10, 20);
    EXPECT_EQ(box->m_selected, 1);
    box->OnLBtnDblClk(10, 20);
    EXPECT_EQ(owner.m_chosen, (std::vector<std::pair<int, int>>{{138, 1}}));
    box->OnLBtnDown(10, 60); // below the rows
    EXPECT_EQ(box->m_selected, -1);
    box->OnLBtnDblClk(10, 60);
    EXPECT_EQ(owner.m_chosen.size(), 1u);
    // Selects row 0 first, so that the -1 after ClearItems proves a reset and is not left over
    // from the click below the rows.
    box->OnLBtnDown(10, 0);
    box->ClearItems();
    EXPECT_EQ(box->m_selected, -1);
    box->OnLBtnDblClk(10, 0);
    EXPECT_EQ(owner.m_chosen.size(), 1u);
    EXPECT_EQ(box->GetRowAt(-1, 0), -1);
}

TEST(ListBox, DoubleClickAndWheelThroughTheManager) {
    FakeClock clock(5000);
    g_windowMgr.SetSize(640, 480);
    ResetMouseSteps();
    // Created with new, unlike the owners on the stack, because it is handed to the window
    // manager; the test never deletes it itself.
    auto* owner = new Owner();
    g_windowMgr.AddWindow(owner);
    UIListBox* box = MakeBox<UIListBox>(*owner, 10);
    owner->m_x = 100;
    owner->m_y = 50;
    // Screen position (110, 70) less the owner's (100, 50) is (10, 20) in the box, again row 1.
    // The full press and release comes before the double click, as the report needs a selected
    // row.
    MouseStep(110, 50 + 20, kButtonPressed);
    MouseStep(110, 50 + 20, kButtonReleased);
    MouseStep(110, 50 + 20, kButtonDoubleClick);
    MouseStep(110, 50 + 20, kButtonReleased);
    EXPECT_EQ(box->m_selected, 1);
    EXPECT_EQ(owner->m_chosen, (std::vector<std::pair<int, int>>{{138, 1}}));
    MouseStep(110, 50 + 20, kButtonIdle, kButtonIdle, -120);
    EXPECT_EQ(box->m_firstRow, 3);
    ResetMouseSteps();
    g_windowMgr.RemoveAllWindows();
}

TEST(ListBox, AllTextJoinsTheRowsWithoutSeparators) {
    Owner owner;
    UIListBox* box = MakeBox<UIListBox>(owner, 0);
    box->AddItem("ab");
    box->AddItem("cd");
    EXPECT_EQ(box->GetTotalTextLength(), 4);
    EXPECT_EQ(box->GetAllText(), "abcd");
}

TEST(ListBox, HorizontalScrollStopsAtTheWidestRow) {
    Owner owner;
    UIListBox* box = MakeBox<UIListBox>(owner, 0);
    box->AddItem(std::string(60, 'W').c_str());
    const int bound = box->m_widest - box->m_w;
    // Guarantees that the first step of 15 is not cut short; otherwise the expected returns below
    // would not hold.
    ASSERT_GT(bound, 15);
    EXPECT_EQ(box->SendMsg(nullptr, 12, 0, 0, 0, 0), 15);
    // Starting from 15, the huge step stops at the bound and returns only the distance really
    // moved. The last call likewise starts at bound - 15 and stops at 0.
    EXPECT_EQ(box->SendMsg(nullptr, 8, 10000, 0, 0, 0), bound - 15);
    EXPECT_EQ(box->SendMsg(nullptr, 11, 0, 0, 0, 0), -15);
    EXPECT_EQ(box->SendMsg(nullptr, 8, -10000, 0, 0, 0), -(bound - 15));
}

// Counts pixels of a colour in one drawn row.
int CountInRow(UIWindow& w, int row, uint32_t rgb) {
    int n = 0;
    // Takes the row's 16 pixel lines but only columns 0 to 99, and masks off the top byte so that
    // only the colour is compared. Rows count from the top of the bitmap, so this matches list
    // rows only while the box is unscrolled.
    for (int y = row * 16; y < row * 16 + 16; ++y)
        for (int x = 0; x < 100; ++x)
            n += (w.m_dc->Pixels()[y * w.m_w + x] & 0xFFFFFF) == rgb;
    return n;
}

TEST(ListBox, ColourCodesCarryToTheNextRowExceptInTheColourList) {
    Owner owner;
    UIListBox* box = MakeBox<UIListBox>(owner, 0);
    box->AddItem("^ff0000RED");
    box->AddItem("next");
    box->m_selected = -1;
    box->OnDraw();
    EXPECT_GT(CountInRow(*box, 1, 0xFF0000), 0);
    // No black at all in the second row: its text is wholly in the red carried over from the
    // first.
    EXPECT_EQ(CountInRow(*box, 1, 0x000000), 0);

    Owner exOwner;
    exOwner.Create(200, 200);
    auto* ex = new UIListBoxEx();
    ex->CreateAt(0, 0, 120, 100, 0);
    exOwner.AddChild(ex);
    ex->AddItem("^ff0000RED", 0x00FF00); // COLORREF green
    // A COLORREF keeps red in its low byte while the bitmap keeps blue there, so 0xFF0000 here is
    // looked for as 0x0000FF below.
    ex->AddItem("next", 0xFF0000);       // COLORREF blue
    ex->m_selected = -1;
    ex->OnDraw();
    EXPECT_GT(CountInRow(*ex, 0, 0xFF0000), 0);
    EXPECT_GT(CountInRow(*ex, 1, 0x0000FF), 0);
    EXPECT_EQ(CountInRow(*ex, 1, 0xFF0000), 0);
    ASSERT_NE(ex->GetItem(1), nullptr);
    EXPECT_EQ(ex->GetItem(1)->text, "next");
    EXPECT_EQ(ex->GetItem(2), nullptr);
}

TEST(ListBox, SelectedRowGetsItsBoxAndTransparentBoxesClearToTheKey) {
    Owner owner;
    UIListBox* box = MakeBox<UIListBox>(owner, 2);
    box->m_selected = 1;
    box->OnDraw();
    EXPECT_EQ(box->m_dc->Pixels()[16 * box->m_w + 110] & 0xFFFFFF, 0xCADFFBu);
    EXPECT_EQ(box->m_dc->Pixels()[31 * box->m_w + 110] & 0xFFFFFF, 0xFFFFFFu); // height - 1
    box->m_transparent = 1;
    box->OnDraw();
    EXPECT_EQ(box->m_dc->Pixels()[90 * box->m_w + 5], kDCTransparent);
}

TEST(ListBoxNavi, FlagsUseTheBaseIndexAndClicksReportAtOnce) {
    Owner owner;
    auto* navi = MakeBox<UIListBoxNavi>(owner, 8);
    navi->SetBaseIndex(3);
    // The flag lands at base plus index, 3 + 2 = 5.
    navi->SetItemFlag(2, 1);
    EXPECT_EQ(navi->m_flags[5], 1);
    navi->ClearItems();
    for (int i = 0; i < 3; ++i)
        navi->AddItem("x");
    // With the base at -1 the target is -1 + 0 = -1, outside the list, so the call must change
    // nothing. The new rows each start with a flag of 0.
    navi->SetItemFlag(0, 1); // base -1 after a clear
    EXPECT_EQ(navi->m_flags, (std::vector<int>{0, 0, 0}));
    navi->OnLBtnDown(5, 20);
    EXPECT_EQ(owner.m_chosen, (std::vector<std::pair<int, int>>{{138, 1}}));
    // During replay playback a click is ignored: y 36 would be row 2, yet the selection stays at 1
    // and nothing is reported. The flag is global, so it is cleared before the checks.
    g_isReplayPlayback = 1;
    navi->OnLBtnDown(5, 36);
    g_isReplayPlayback = 0;
    EXPECT_EQ(navi->m_selected, 1);
    EXPECT_EQ(owner.m_chosen.size(), 1u);
}

TEST(ListBoxNavi, FlaggedRowsDrawInTheMarkColourThenBlackAgain) {
    Owner owner;
    auto* navi = MakeBox<UIListBoxNavi>(owner, 0);
    navi->AddItem("flagged");
    navi->AddItem("plain");
    navi->SetBaseIndex(0);
    navi->SetItemFlag(0, 1);
    // Red is the low byte 0xF0, so the same colour reads as 0xF01414 in the bitmap.
    navi->SetMarkColor(0x1414F0); // RGB(240, 20, 20)
    navi->m_selected = -1;
    navi->OnDraw();
    EXPECT_GT(CountInRow(*navi, 0, 0xF01414), 0);
    EXPECT_GT(CountInRow(*navi, 1, 0x000000), 0);
    EXPECT_EQ(CountInRow(*navi, 1, 0xF01414), 0);
}

TEST(ServerListBox, TipBalloonFollowsTheMouseAndGoesWithTheBox) {
    g_windowMgr.SetSize(640, 480);
    auto* owner = new Owner();
    owner->Create(300, 300);
    owner->Move(40, 30);
    g_windowMgr.AddWindow(owner);
    auto* box = new UIServerListBox();
    box->CreateAt(10, 20, 120, 100, 0);
    owner->AddChild(box);
    box->AddItem("first");
    // Tips are matched to rows by position, so one is pushed for every item, even an empty one for
    // a row without a tip.
    box->m_tipTexts.push_back("");
    box->AddItem("second");
    box->m_tipTexts.push_back("second tip");
    // Differs from the y passed to OnMouseHover: the hover's y picks the row, while the balloon's
    // height comes from the global mouse, 77 - 6 = 71.
    g_mouse.m_y = 77;
    box->OnMouseHover(5, 20);
    ASSERT_NE(box->m_tipBalloon, nullptr);
    EXPECT_TRUE(g_windowMgr.HasWindow(box->m_tipBalloon));
    EXPECT_EQ(box->m_tipBalloon->m_x, 40 + 10 + 80);
    EXPECT_EQ(box->m_tipBalloon->m_y, 77 - 6);
    EXPECT_EQ(box->m_tipBalloon->m_lines, std::vector<std::string>{"second tip"});
    // Kept because the box drops its own pointer on the next hover, while the manager must still
    // be asked about that balloon.
    UIColorTransBalloonText* shown = box->m_tipBalloon;
    box->OnMouseHover(5, 4); // the row without a tip
    EXPECT_EQ(box->m_tipBalloon, nullptr);
    g_windowMgr.ProcessMouse(); // queued windows go at the manager's next mouse step
    EXPECT_FALSE(g_windowMgr.HasWindow(shown));
    box->OnMouseHover(5, 20);
    shown = box->m_tipBalloon;
    ASSERT_NE(shown, nullptr);
    owner->RemoveChild(box); // a destroyed box takes its balloon along
    g_windowMgr.ProcessMouse();
    EXPECT_FALSE(g_windowMgr.HasWindow(shown));
    g_windowMgr.RemoveAllWindows();
    g_mouse.m_y = 0;
}

} // namespace
