// The united-server character choice: width and columns by the count, the hit test's edges, the
// tick count and its limit, the confirmation and its packet, the balloon and the previews.

#include "ui/windows/account/sel_char_for_userver_wnd.h"

#include <algorithm>

#include "char_window_fixture.h"
#include "ui/controls/check_box.h"
#include "ui/controls/trans_balloon_text.h"

namespace {

// Each test fills the mode's character list, opens window 127 and then reads the window's members
// or drives its handlers directly. Data must be in place before Open(), since size, columns and
// check boxes are read back right after it.
class SelCharForUServerWnd : public CharWindowTest {
protected:
    // n characters in slots 0 to n - 1, ids 100 + slot.
    void Characters(int n) {
        for (int i = 0; i < n; ++i)
            AddCharacter(
                {.id = uint32_t(100 + i), .name = "C" + std::to_string(i), .slot = uint8_t(i)});
        // The window's count is a global of its own, so it is set from the mode's list here. A
        // test that adds characters without this helper has to set it itself.
        g_unitedCharCount = m_mode.m_charCount;
    }
    // A null or a window of another class only records a failure here, so callers still need their
    // own ASSERT before using the pointer.
    UISelCharForUServerWnd* Open() {
        auto* w = dynamic_cast<UISelCharForUServerWnd*>(g_windowMgr.MakeWindow(127));
        EXPECT_NE(w, nullptr);
        return w;
    }
};

// The step lies between 12 and 13 characters: three more columns of 81 pixels turn 540 into 783.
TEST_F(SelCharForUServerWnd, WidthAndColumnsByTheCount) {
    Mount();
    struct Case {
        int count, width, columns;
    } cases[] = {{1, 540, 6}, {12, 540, 6}, {13, 783, 9}, {20, 783, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        // Starts the list again at slot 0. Without it the characters of the previous case would
        // still be counted.
        m_mode.m_charCount = 0;
        Characters(c.count);
        UISelCharForUServerWnd* w = Open();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->m_w, c.width);
        EXPECT_EQ(w->m_h, 400);
        // Centred; one wider than the screen starts at its left edge.
        EXPECT_EQ(w->m_x, std::max(0, (640 - c.width) / 2));
        EXPECT_EQ(w->m_y, 40);
        EXPECT_EQ(w->m_columns, c.columns);
        EXPECT_EQ(int(w->m_checkBoxes.size()), c.count);
        // Boxes go to their column and row; slots past the previews are listed, not drawn.
        UICheckBox* last = w->m_checkBoxes.back();
        const int i = c.count - 1;
        // With 13 characters the last index is 12; in 9 columns that is column 3 of row 1, so x is
        // 63 + 243 = 306 and y is 77 + 149 = 226.
        EXPECT_EQ(last->m_x, 63 + 81 * (i % c.columns));
        EXPECT_EQ(last->m_y, 77 + 149 * (i / c.columns));
        int shown = 0;
        for (int empty : w->m_slotEmpty)
            shown += empty == 0;
        // A zero in m_slotEmpty marks a filled preview. 20 characters give 20 boxes but only 18
        // previews.
        EXPECT_EQ(shown, std::min(c.count, 18));
        g_windowMgr.RemoveAllWindows();
    }
}

// Columns are 81 pixels wide from x = 27: 107 is still column 0 and 108 is column 1. At (500, 300)
// the column is 473 / 81 = 5 in the second row, so the slot is 6 + 5 = 11.
TEST_F(SelCharForUServerWnd, HitTestEdges) {
    Mount();
    Characters(12);
    UISelCharForUServerWnd* w = Open();
    ASSERT_NE(w, nullptr);
    struct Case {
        int x, y, slot; // -1: none
    } cases[] = {
        {26, 100, -1},  {27, 100, 0},  {107, 100, 0}, {108, 100, 1},  {513, 100, 6},
        {514, 100, -1}, {100, 94, -1}, {100, 95, 0},  {100, 210, 0},  {100, 211, -1},
        {100, 249, -1}, {100, 250, 6}, {100, 364, 6}, {100, 365, -1}, {500, 300, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        const CHARACTER_INFO* hit = w->HitTest(c.x, c.y);
        if (c.slot < 0) {
            EXPECT_EQ(hit, nullptr);
        } else {
            // Stops the test before the next line would read through a null pointer.
            ASSERT_NE(hit, nullptr);
            EXPECT_EQ(hit->Slot(), c.slot);
        }
    }
}

TEST_F(SelCharForUServerWnd, TicksAndTheirLimit) {
    Mount();
    Characters(12);
    UISelCharForUServerWnd* w = Open();
    ASSERT_NE(w, nullptr);
    UICheckBox* first = w->m_checkBoxes[0];
    // Three presses tick, untick and tick again. A handler that only counted upwards would end at
    // 3 instead of 1.
    first->OnLBtnDown(1, 1);
    first->OnLBtnDown(1, 1);
    first->OnLBtnDown(1, 1);
    EXPECT_EQ(w->m_tickCount, 1);
    EXPECT_EQ(first->m_state, 1);
    // Eight more boxes bring the count to nine, the most that is accepted; no message may have
    // appeared up to there.
    for (int i = 1; i < 9; ++i)
        w->m_checkBoxes[size_t(i)]->OnLBtnDown(1, 1);
    EXPECT_EQ(w->m_tickCount, 9);
    EXPECT_TRUE(m_mode.m_boxes.empty());
    // The tenth press must bring one message and leave both the box and the count as they were.
    w->m_checkBoxes[9]->OnLBtnDown(1, 1);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"M1212"});
    EXPECT_EQ(w->m_checkBoxes[9]->m_state, 0);
    EXPECT_EQ(w->m_tickCount, 9);
}

TEST_F(SelCharForUServerWnd, ConfirmingSendsTheKeptIds) {
    Mount();
    Characters(12);
    g_session.m_accountId = 0x0A0B0C0D;
    ScriptedLoginPeer peer;
    peer.Accept();
    // The packet carries the account, the number ticked and nine id fields, with zeros in the
    // unused ones. Boxes 2 and 11 stand for ids 102 and 111, as ids are 100 + slot.
    peer.Expect(Cat({Le16(0x028C), Le32(0x0A0B0C0D), Le32(2), Le32(102), Le32(111), Le32(0),
                     Le32(0), Le32(0), Le32(0), Le32(0), Le32(0), Le32(0)}));
    peer.Close();
    Connect(peer);
    UISelCharForUServerWnd* w = Open();
    ASSERT_NE(w, nullptr);
    // Nothing ticked: the question, then the refusal.
    m_mode.m_answers = {141};
    w->SendMsg(w, 0, 0, 0, 0, 0); // Enter is OK
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"M1211", "M1217"}));
    EXPECT_TRUE(m_mode.m_boxes[0].yesNo);
    EXPECT_FALSE(m_mode.m_boxes[1].yesNo);
    // No by default.
    w->m_checkBoxes[2]->OnLBtnDown(1, 1);
    w->m_checkBoxes[11]->OnLBtnDown(1, 1);
    w->SendMsg(w, 6, 138, 0, 0, 0);
    // Looks the window up in the manager's delete queue by its address, anew at each call, and
    // never reads through the pointer. So it can be asked before and after the confirmation.
    auto queued = [&] {
        const auto& q = g_windowMgr.m_deleteQueue;
        return std::find(q.begin(), q.end(), w) != q.end();
    };
    EXPECT_FALSE(queued());
    m_mode.m_answers = {141};
    w->SendMsg(w, 6, 138, 0, 0, 0);
    // The script is compared once the packet is delivered; any mismatch is listed by Problems().
    EXPECT_TRUE(Deliver(peer));
    for (const std::string& p : peer.Problems())
        ADD_FAILURE() << p;
    EXPECT_TRUE(queued());
}

TEST_F(SelCharForUServerWnd, BalloonFollowsTheCharacterUnderTheMouse) {
    Mount();
    Characters(12);
    UISelCharForUServerWnd* w = Open();
    ASSERT_NE(w, nullptr);
    w->OnMouseMove(30, 100);
    ASSERT_NE(w->m_balloon, nullptr);
    EXPECT_TRUE(g_windowMgr.HasWindow(w->m_balloon));
    // The lines alternate label and value, so 24 lines are 12 pairs with the values at odd
    // indexes. The size is asserted first because the checks below index up to 23.
    ASSERT_EQ(w->m_balloonLines.size(), 24u);
    EXPECT_EQ(w->m_balloonLines[0], "Name");
    EXPECT_EQ(w->m_balloonLines[1], "C0");
    EXPECT_EQ(w->m_balloonLines[4], "Lv. ");
    EXPECT_EQ(w->m_balloonLines[5], "10");
    EXPECT_EQ(w->m_balloonLines[7], "1234");
    EXPECT_EQ(w->m_balloonLines[9], "300");
    EXPECT_EQ(w->m_balloonLines[11], "40");
    EXPECT_EQ(w->m_balloonLines[22], "LUK");
    EXPECT_EQ(w->m_balloonLines[23], "6");
    EXPECT_EQ(w->m_balloon->m_w, 140);
    // The balloon is placed in screen coordinates, 20 pixels right of the mouse: 50 + 30 + 20 =
    // 100 for this 540-pixel window.
    EXPECT_EQ(w->m_balloon->m_x, w->m_x + 30 + 20);
    EXPECT_EQ(w->m_balloon->m_y, w->m_y + 100);
    // Near the screen's right edge the balloon stays on it, 3 pixels over at most.
    w->OnMouseMove(510, 300);
    ASSERT_NE(w->m_balloon, nullptr);
    // Unlimited, x would be 50 + 510 + 20 = 580 and the right edge 720, so the balloon is held at
    // 503.
    EXPECT_EQ(w->m_balloon->m_x, 640 - 140 + 3);
    // One pixel left of the first column no character is hit; the balloon must go and its pointer
    // must be cleared with it.
    w->OnMouseMove(26, 100);
    EXPECT_EQ(w->m_balloon, nullptr);
}

TEST_F(SelCharForUServerWnd, PreviewsInTheirColumns) {
    CharLook c{.id = 100, .name = "C0", .slot = 7};
    CHARACTER_INFO record = Record(c);
    CharPreview p;
    // The preview is built only to learn the file names, so the test sprites lie where the window
    // will look for them.
    BuildCharPreview(p, record, 1);
    Sprite(p.sprName[0], {kRed});
    Action(p.actName[0], {.attach = {0, 0, 0}});
    Sprite(p.sprName[1], {kGreen});
    Action(p.actName[1], {.attach = {0, 8, 0}});
    Mount();
    AddCharacter(c);
    // Only one record is added, but the count must reach past slot 7 for its place to exist.
    g_unitedCharCount = 8;
    UISelCharForUServerWnd* w = Open();
    ASSERT_NE(w, nullptr);
    w->OnDraw();
    // Slot 7 of 6 columns: column 1 of row 1.
    const int x = 68 + 81, y = 191 + 149;
    EXPECT_EQ(At(*w, x - 2, y - 2), kRed);
    EXPECT_EQ(At(*w, x + 1, y + 1), kRed);
    // The head's point (0, 8) meets the body's (0, 0), which lifts the head by 8; its 4 x 4 frame
    // starts 2 higher still, at y - 10.
    EXPECT_EQ(At(*w, x - 2, y - 10), kGreen);
    EXPECT_EQ(At(*w, x - 3, y), kGrey);
}

} // namespace
