// The item merge window through the real game mode: its sizes from the grid rules, the scroll
// range that counts an extra row, OK with fewer than two checked, the merge and cancel packets
// byte for byte, a second list replacing the first, the merged stack and the drawn grid.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "app/window_messages.h"
#include "support/chat_line_spy.h"
#include "support/session_items.h"
#include "support/zone_map_mode_test.h"
#include "ui/controls/check_box.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/items/merge_item_wnd.h"

namespace {

using Bytes = std::vector<uint8_t>;
// The ids travel as the first argument of kWndMsgCommand. Cancel and close are separate buttons,
// yet both lead to the same packet.
constexpr int kOk = 138, kCancel = 139, kClose = 155;

class MergeItemWindow : public ZoneMapModeTest {
protected:
    void SetUp() override {
        ZoneMapModeTest::SetUp();
        // A fatal failure or skip inside the base set-up only returns from that function, so it
        // has to be checked here before the session is touched.
        if (HasFatalFailure() || IsSkipped())
            return;
        // Drops whatever entering the zone sent, so the packet checks below see only the merge
        // window's own traffic.
        AllSent();
        // Thirty stacks of five at inventory indices 10 to 39. Every list a test opens has to stay
        // within that range.
        for (int i = 0; i < 30; ++i)
            g_session.m_inventoryItems.push_back(MakeHeldItem(10 + i, 501, 0, 5));
    }
    void AfterZoneExit() override {
        g_windowMgr.RemoveAllWindows();
        g_session.m_inventoryItems.clear();
    }
    // Makes the window, or gets the one already open, and hands it consecutive inventory indices
    // as a pointer and a count. The result is null if the window has another type, so callers
    // assert on it first.
    CMergeItemWnd* Open(int count, int first = 10) {
        m_indices.clear();
        for (int i = 0; i < count; ++i)
            m_indices.push_back(uint16_t(first + i));
        auto* merge = dynamic_cast<CMergeItemWnd*>(g_windowMgr.MakeWindow(kMergeItemWnd));
        if (merge)
            merge->SendMsg(nullptr, kWndMsgSetUp, reinterpret_cast<intptr_t>(m_indices.data()),
                           intptr_t(m_indices.size()), 0, 0);
        return merge;
    }
    std::vector<uint16_t> m_indices;
};

TEST_F(MergeItemWindow, SizesFollowTheGridRules) {
    CMergeItemWnd* merge = Open(3);
    ASSERT_NE(merge, nullptr);
    EXPECT_EQ(merge->m_w, 195);
    EXPECT_EQ(merge->m_h, 155);
    // Width is taken as given, while height settles on steps of 35: 200 becomes 155 + 35 = 190,
    // which holds four rows.
    merge->SendMsg(nullptr, kWndMsgResizeGrip, 7, 300, 200, 0);
    EXPECT_EQ(merge->m_w, 300);
    EXPECT_EQ(merge->m_h, 190);
    EXPECT_EQ(merge->m_columns, 8);
    EXPECT_EQ(merge->m_rows, 4);
    merge->SendMsg(nullptr, kWndMsgResizeGrip, 7, 900, 900, 0);
    EXPECT_EQ(merge->m_w, 370);
    EXPECT_EQ(merge->m_h, 260);
    // A height of 0 keeps the current one.
    merge->SetSize(300, 0);
    EXPECT_EQ(merge->m_h, 260);
}

TEST_F(MergeItemWindow, TheScrollRangeCountsAFullLastRowTwice) {
    // At 195 by 155 the grid fits 5 columns and 3 rows. The range is items / 5 + 1 - 3, not below
    // 0: 15 items give 3 + 1 - 3 = 1, although they fill exactly three rows.
    const struct { int items, range; } cases[] = {{10, 0}, {15, 1}, {30, 4}, {3, 0}};
    for (const auto& c : cases) {
        CMergeItemWnd* merge = Open(c.items);
        ASSERT_NE(merge, nullptr);
        merge->SendMsg(nullptr, kWndMsgResizeGrip, 7, 195, 155, 0);
        EXPECT_EQ(merge->m_hasScroll, c.range) << c.items;
        // Nine rows is more than any case allows, so the start row stops at the range. One wheel
        // notch then goes back two rows and stops at 0.
        merge->SendMsg(nullptr, kWndMsgScrollRows, 9, 0, 0, 0);
        EXPECT_EQ(merge->m_startRow, c.range) << c.items;
        merge->OnWheel(120);
        EXPECT_EQ(merge->m_startRow, std::max(c.range - 2, 0)) << c.items;
        g_windowMgr.DeleteWindow(kMergeItemWnd);
    }
}

TEST_F(MergeItemWindow, OkNeedsTwoCheckedAndSendsTheirIndices) {
    ChatLineSpy* spy = ChatLineSpy::Install();
    CMergeItemWnd* merge = Open(15);
    ASSERT_NE(merge, nullptr);
    // Box 4 stands for inventory index 14. Alone it brings a chat line instead of a packet.
    merge->m_itemChecks[4]->SetCheckNoNotify(1);
    merge->SendMsg(nullptr, kWndMsgCommand, kOk, 0, 0, 0);
    EXPECT_TRUE(AllSent().empty());
    ASSERT_EQ(spy->lines.size(), 1u);
    EXPECT_EQ(spy->lines[0].colour, 0x0000FFu);
    EXPECT_EQ(g_windowMgr.GetWindow(kMergeItemWnd), merge);
    // A box scrolled out of view still counts.
    merge->m_itemChecks[14]->SetCheckNoNotify(1);
    merge->SendMsg(nullptr, kWndMsgScrollRows, 1, 0, 0, 0);
    merge->SendMsg(nullptr, kWndMsgCommand, kOk, 0, 0, 0);
    // Little-endian words: the packet id 0x096E, the total length 8, then the inventory indices 10
    // + 4 and 10 + 14. Box positions are not sent.
    EXPECT_EQ(Sent(8), (Bytes{0x6E, 0x09, 8, 0, 14, 0, 24, 0}));
    // Sending the merge leaves the window open, unlike cancel and close.
    EXPECT_EQ(g_windowMgr.GetWindow(kMergeItemWnd), merge);
}

TEST_F(MergeItemWindow, CancelAndCloseBothSendTheCancelPacket) {
    for (int button : {kCancel, kClose}) {
        ASSERT_NE(Open(3), nullptr);
        g_windowMgr.GetWindow(kMergeItemWnd)->SendMsg(nullptr, kWndMsgCommand, button, 0, 0, 0);
        EXPECT_EQ(Sent(2), (Bytes{0x74, 0x09})) << button;
        EXPECT_EQ(g_windowMgr.GetWindow(kMergeItemWnd), nullptr) << button;
    }
}

TEST_F(MergeItemWindow, ASecondListReplacesTheFirst) {
    CMergeItemWnd* merge = Open(10);
    ASSERT_NE(merge, nullptr);
    merge->m_itemChecks[0]->SetCheckNoNotify(1);
    // The same window takes the new list. Its boxes are rebuilt, so the earlier check is gone, and
    // each box id is an inventory index: 30 + 2 = 32.
    ASSERT_EQ(Open(3, 30), merge);
    ASSERT_EQ(merge->m_itemChecks.size(), 3u);
    EXPECT_EQ(merge->m_itemCount, 3);
    EXPECT_TRUE(merge->CheckedIndices().empty());
    EXPECT_EQ(merge->m_itemChecks[2]->m_id, 32);
}

TEST_F(MergeItemWindow, TheResultReplacesTheStackAndTheGridShowsHeldItems) {
    CMergeItemWnd* merge = Open(6);
    ASSERT_NE(merge, nullptr);
    // An item that left the inventory is not drawn and its box stays hidden.
    g_session.RemoveInventoryItem(12, 5);
    merge->OnDraw();
    EXPECT_EQ(merge->m_itemChecks[0]->m_show, 1);
    EXPECT_EQ(merge->m_itemChecks[0]->m_x, 10);
    EXPECT_EQ(merge->m_itemChecks[0]->m_y, 40);
    EXPECT_EQ(merge->m_itemChecks[1]->m_x, 45);
    EXPECT_EQ(merge->m_itemChecks[2]->m_show, 0);
    // The missing third item keeps its cell. Had the others moved up, box 5 would sit in the first
    // row at y 40 instead of 40 + 35.
    EXPECT_EQ(merge->m_itemChecks[5]->m_y, 75);
    // The icon's middle of the second cell gives its position; its corner does not.
    EXPECT_EQ(merge->ItemAt(45 + 16, 20 + 12), 1);
    EXPECT_EQ(merge->ItemAt(45, 20), -1);
    // Message 60 carries an inventory index and the new total: the count becomes 25, not 5 + 25.
    merge->SendMsg(nullptr, 60, 10, 25, 0, 0);
    EXPECT_EQ(g_session.GetInventoryItem(10).m_count, 25);
}

} // namespace
