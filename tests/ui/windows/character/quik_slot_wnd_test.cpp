// The quick slots: made where the script and the record place them, the session's slots 36 and
// 37, drops that keep one copy, drops beside the slots, and use by slot.

#include "ui/windows/character/quik_slot_wnd.h"

#include <gtest/gtest.h>

#include "app/window_messages.h"
#include "ui/windows/character/shortcut_bar_fixture.h"

namespace {

// Checks a bar of two slots against the session's shortcut array, where window slot n is session
// slot 36 + n. The window shows its own copy, m_slots, filled when it is made and again on
// kWndMsgRefreshItems, so a test that writes the session later has to send that message. Drops
// change the session and the copy and report each changed slot to the mode, whose recorded calls
// the tests read back.
class QuikSlots : public ShortcutBarTest {};

TEST_F(QuikSlots, AreMadeAtTheScriptsSizeAndTheRecordsPlace) {
    UIQuikSlotWnd* quick = QuickSlots();
    ASSERT_NE(quick, nullptr);
    EXPECT_EQ(quick->m_w, 77);
    EXPECT_EQ(quick->m_h, 34);
    EXPECT_EQ(quick->m_x, 300);
    EXPECT_EQ(quick->m_y, 40);
    EXPECT_FALSE(quick->IsPlayerInfoWnd());
    EXPECT_TRUE(quick->m_children.empty());
    // A record off the screen goes back to the top right corner.
    g_windowMgr.RemoveAllWindows();
    *GetUIRectInfo("QUICKSLOTWNDINFO") = WndRectInfo{600, 10, 77, 34, {}};
    // The window is made again because the record is used when a window is created. At x 600 a
    // width of 77 would reach 677 on a screen 640 wide, so the place is given up and x becomes
    // 516.
    quick = QuickSlots();
    ASSERT_NE(quick, nullptr);
    EXPECT_EQ(quick->m_x, 640 - 124);
    EXPECT_EQ(quick->m_y, 0);
}

TEST_F(QuikSlots, ASkillFromTheBarDroppedBesideTheSlotsChangesNeitherBar) {
    Learn(5, 3);
    g_session.m_shortcutSlots[2] = {1, 5, 1};
    UIShortCutWnd* bar = Bar();
    UIQuikSlotWnd* quick = QuickSlots();
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(quick, nullptr);
    // Calls made while the windows were set up are dropped, so the counts below belong to the
    // drops alone.
    m_mode.m_calls.clear();
    // The drag is of kind 7, from slot 2 of the shortcut bar. Both places are inside the window,
    // which is 77 wide, but right of its slots.
    for (int x : {62, 70}) {
        DragSkill(7, 5, 1, 2);
        quick->DragAndDrop(x, 10, &m_mode.m_dragInfo);
    }
    DragSkill(7, 5, 1, 2);
    quick->DragAndDrop(10, 30, &m_mode.m_dragInfo); // below the slots
    EXPECT_TRUE(ReportedSlots().empty());
    // Each of the three drops ends its drag even though it changes no slot.
    EXPECT_EQ(m_mode.Cancels(), 3);
    EXPECT_EQ(g_session.m_shortcutSlots[2].id, 5);
    EXPECT_EQ(g_session.m_shortcutSlots[36].id, 0);
    // Its own skill dropped beside the slots leaves them.
    g_session.m_shortcutSlots[37] = {1, 5, 1};
    quick->SendMsg(nullptr, kWndMsgRefreshItems, 0, 0, 0, 0);
    // Kind 16 marks a drag that began in the quick slots, and its last argument 1 is the window's
    // slot, so session slot 37 is emptied. The same spot did nothing for the drag from the bar.
    DragSkill(16, 5, 1, 1);
    quick->DragAndDrop(70, 10, &m_mode.m_dragInfo);
    EXPECT_EQ(ReportedSlots(), (std::vector<intptr_t>{37}));
    EXPECT_EQ(g_session.m_shortcutSlots[37].id, 0);
    EXPECT_EQ(quick->m_slots[1].id, 0);
}

TEST_F(QuikSlots, TheSameSkillOnTheSecondSlotEmptiesTheFirst) {
    Learn(5, 3);
    g_session.m_shortcutSlots[36] = {1, 5, 2};
    UIQuikSlotWnd* quick = QuickSlots();
    ASSERT_NE(quick, nullptr);
    // The delay ends at 52000 and lasts 4000. Drawing the window is what gives the slot its
    // overlay, so it has to happen before the overlay list is checked.
    Running(5, 52000, 4000);
    quick->Invalidate();
    quick->DrawTree(false);
    SkillCooldown& five = g_session.m_skillCooldowns.front();
    ASSERT_EQ(five.quickSlots.size(), 1u);
    m_mode.m_calls.clear();
    DragSkill(16, 5, 2, 0);
    quick->DragAndDrop(UIQuikSlotWnd::SlotX(1) + 5, 10, &m_mode.m_dragInfo);
    // The order counts: the old slot is reported as emptied before the new one is reported as
    // filled.
    EXPECT_EQ(ReportedSlots(), (std::vector<intptr_t>{36, 37}));
    EXPECT_EQ(g_session.m_shortcutSlots[36].id, 0);
    EXPECT_EQ(g_session.m_shortcutSlots[37].id, 5);
    // For a skill the count field holds the use level, which moves along with it.
    EXPECT_EQ(g_session.m_shortcutSlots[37].count, 2);
    EXPECT_EQ(quick->m_slots[1].id, 5);
    // The bar's own slots are left alone, and the overlay moved along.
    EXPECT_TRUE(five.shortcutSlots.empty());
    ASSERT_EQ(five.quickSlots.size(), 1u);
    EXPECT_EQ(five.quickSlots.front().m_slotIndex, 1);
    EXPECT_EQ(five.quickSlots.front().m_x, UIQuikSlotWnd::SlotX(1));
}

TEST_F(QuikSlots, SlotsAreUsedAndDraggedWithTheirOwnKind) {
    Learn(5, 3);
    Hold(MakeHeldItem(3, 501, 0, 7));
    g_session.m_shortcutSlots[36] = {1, 5, 0};
    g_session.m_shortcutSlots[37] = {0, 501, 0};
    UIQuikSlotWnd* quick = QuickSlots();
    ASSERT_NE(quick, nullptr);
    EXPECT_EQ(quick->m_slots[0].count, 3); // no use level chosen
    // Slots 2 and -1 do not exist here, so four requests lead to two calls.
    for (int slot : {0, 1, 2, -1})
        quick->SendMsg(nullptr, kWndMsgUseShortcut, slot, 0, 0, 0);
    ASSERT_EQ(m_mode.m_calls.size(), 2u);
    EXPECT_EQ(m_mode.m_calls[0].message, MM_BEGIN_SKILL_USE);
    EXPECT_EQ(m_mode.m_calls[0].b, 3);
    // The slot stores the item's id 501, but the request carries its inventory index 3, looked up
    // from the id.
    EXPECT_EQ(m_mode.m_calls[1], (ModeCall{MM_REQ_USE_ITEM, 3, 0}));
    quick->OnLBtnDown(UIQuikSlotWnd::SlotX(0) + 5, 10);
    EXPECT_EQ(m_mode.m_dragInfo.kind, 16);
    EXPECT_EQ(m_mode.m_dragInfo.extra, 0);
    EXPECT_EQ(m_mode.m_dragInfo.skillLevel, 3);
    quick->OnLBtnDown(UIQuikSlotWnd::SlotX(1) + 5, 10);
    // Skill and item drags share kind 16, since the kind names the place the drag started from and
    // not what is dragged.
    EXPECT_EQ(m_mode.m_dragInfo.kind, 16);
    EXPECT_EQ(m_mode.m_dragInfo.itemIndex, 3);
    // An item from the inventory lands by its id.
    Hold(MakeHeldItem(4, 502, 2, 1));
    m_mode.SetDragItem(1, g_session.GetInventoryItem(4), 1, -1);
    quick->DragAndDrop(UIQuikSlotWnd::SlotX(0) + 5, 10, &m_mode.m_dragInfo);
    // The dropped item replaces skill 5: the kind turns from 1 to 0, and the id stored is 502, not
    // the inventory index 4.
    EXPECT_EQ(g_session.m_shortcutSlots[36].kind, 0);
    EXPECT_EQ(g_session.m_shortcutSlots[36].id, 502);
}

} // namespace
