// The shortcut bar: the rows key cycling and hiding the bar, the copy it shows of the session's
// slots, drops that keep one copy of a skill per row, the item types it uses and takes, the
// cool-down overlays that follow a drop, and the bar with a wipe read back from the screen.

#include "ui/windows/character/short_cut_wnd.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "app/window_messages.h"
#include "render/device/device.h"
#include "render/device/renderer.h"
#include "support/box_answer_mode.h"
#include "support/test_device.h"
#include "ui/controls/resizer.h"
#include "ui/windows/character/shortcut_bar_fixture.h"

namespace {

using Slot = CGameSession::ShortcutSlot;

// Compares kind, id and count. Kind 1 is a skill with its use level in count, kind 0 is an item,
// and an empty slot equals Slot{}.
bool SameSlot(const Slot& a, const Slot& b) {
    return a.kind == b.kind && a.id == b.id && a.count == b.count;
}

// The session's slots 0 to 35 are four rows of nine, so column c of row r is slot 9 * r + c.
// Expected slot numbers in these tests follow from that: column 2 of row 1 is slot 11.
class ShortCutBar : public ShortcutBarTest {};

TEST_F(ShortCutBar, TheRowsKeyCyclesOneToFourRowsThenHides) {
    UIShortCutWnd* bar = Bar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->m_rows, 1);
    EXPECT_EQ(bar->m_h, 34); // the record's height
    EXPECT_EQ(bar->m_x, 100);
    EXPECT_EQ(bar->m_y, 200);
    // The key press below is looked up through the script state, so the behaviour has to be set
    // before the first press. A result of 0 means the script ran without error.
    ASSERT_EQ(luaL_dostring(m_scripts.GetState(), "behaviour = 117"), 0);
    auto press = [] {
        g_windowMgr.m_key = 'W';
        return g_windowMgr.RunHotKeyAction(4);
    };
    // Height and resizer follow the row count: two rows are 66 high, with the resizer at 66 - 15 =
    // 51. The resizer would be left behind if it were not moved with each press.
    for (int rows : {2, 3, 4}) {
        ASSERT_TRUE(press());
        EXPECT_EQ(bar->m_rows, rows);
        EXPECT_EQ(bar->m_h, 33 * rows);
        EXPECT_EQ(bar->m_show, 1);
        EXPECT_EQ(bar->m_resizer->m_y, 33 * rows - 15);
    }
    // The fourth press goes back to one row and hides the bar in the same step. The first extra
    // field of the record keeps whether the bar is shown.
    ASSERT_TRUE(press());
    EXPECT_EQ(bar->m_rows, 1);
    EXPECT_EQ(bar->m_h, 33);
    EXPECT_EQ(bar->m_show, 0);
    EXPECT_EQ(GetUIRectInfo("SHORTCUTWNDINFO")->extra[0], 0);
    // Hidden, the key brings the one row back as it was.
    ASSERT_TRUE(press());
    EXPECT_EQ(bar->m_show, 1);
    EXPECT_EQ(bar->m_rows, 1);
    EXPECT_EQ(GetUIRectInfo("SHORTCUTWNDINFO")->extra[0], 1);
}

TEST_F(ShortCutBar, TheResizerStepsByWholeRows) {
    UIShortCutWnd* bar = Bar();
    ASSERT_NE(bar, nullptr);
    // The order of the cases matters, because the result depends on the height before. Growing
    // adds a row only once it fits whole: 120 from three rows (99 high) stays at three, and 140
    // gives four. Shrinking drops a row only once it is passed whole: 40 from four rows still
    // reaches into the second and leaves two. The limits are one and four rows, even for -5 or
    // 500.
    const struct {
        int height, rows;
    } cases[] = {{100, 3}, {120, 3}, {140, 4}, {500, 4}, {40, 2}, {-5, 1}, {70, 2}, {0, 1}};
    for (const auto& c : cases) {
        bar->SendMsg(nullptr, kWndMsgResizeGrip, 7, 280, c.height, 0);
        EXPECT_EQ(bar->m_rows, c.rows) << c.height;
        EXPECT_EQ(bar->m_h, 33 * c.rows) << c.height;
    }
}

TEST_F(ShortCutBar, ARecordWithoutAWholeRowGoesBackToTheDefaults) {
    // One row is 33 high and four are 132, so 20 is too low and 137 too high. Only 34 is accepted,
    // and only then does the bar keep the record's x of 100.
    for (int height : {20, 137, 34}) {
        *GetUIRectInfo("SHORTCUTWNDINFO") = WndRectInfo{100, 200, 280, height, {1}};
        UIShortCutWnd* bar = Bar();
        ASSERT_NE(bar, nullptr);
        const bool kept = height == 34;
        EXPECT_EQ(bar->m_x, kept ? 100 : 185) << height;
        EXPECT_EQ(bar->m_h, 34) << height;
        EXPECT_EQ(bar->m_rows, 1) << height;
        // The window has to go, so that the next round makes one from the new record.
        g_windowMgr.RemoveAllWindows();
    }
}

TEST_F(ShortCutBar, TheCopyShowsUsableSkillsAndHeldItemsOnly) {
    Learn(5, 4);
    g_session.m_skillList.push_back(MakeSkill(6, 0, 10, 0)); // not learnt
    SkillInfo free = MakeSkill(7, 3, 10, 0);
    // Skill 7 is learnt, so its cost of 0 is the one thing that keeps it off the bar.
    free.m_spCost = 0;
    g_session.m_skillList.push_back(free);
    // This skill is in a separate list, which the bar has to search as well.
    g_session.m_homunSkillList.push_back(MakeSkill(8001, 2, 5, 0));
    Hold(MakeHeldItem(3, 501, 0, 7));
    ItemInfo unknown = MakeHeldItem(4, 502, 0, 1);
    unknown.m_identified = 0;
    Hold(unknown);
    // Nine slots for the second row, 9 to 17, compared pairwise with the row below. Level 0 is
    // shown as the skill's own 4, while a chosen level 2 stays. Skills 6 (level 0), 7 (no cost)
    // and 99 (unknown) are left out, and so are items 502 (not identified) and 503 (not held).
    const Slot stored[] = {{1, 5, 0},   {1, 5, 2},   {1, 6, 1},   {1, 7, 1}, {1, 8001, 1},
                           {0, 501, 0}, {0, 502, 0}, {0, 503, 0}, {1, 99, 1}};
    const Slot shown[] = {{1, 5, 4}, {1, 5, 2}, {}, {}, {1, 8001, 1}, {0, 501, 0}, {}, {}, {}};
    for (int i = 0; i < 9; ++i)
        g_session.m_shortcutSlots[9 + i] = stored[i];
    UIShortCutWnd* bar = Bar();
    ASSERT_NE(bar, nullptr);
    for (int i = 0; i < 9; ++i) {
        EXPECT_TRUE(SameSlot(bar->m_slots[9 + i], shown[i])) << i;
        // What the bar leaves out stays in the session.
        EXPECT_TRUE(SameSlot(g_session.m_shortcutSlots[9 + i], stored[i])) << i;
    }
    // A use level never chosen is the skill's own level.
    bar->SendMsg(nullptr, kWndMsgUseShortcut, 0, 1, 0, 0);
    // Column 0 of row 1 is slot 9, stored with level 0, so the call has to carry 4 in b.
    const std::vector<ModeCall> uses = CallsOf(MM_BEGIN_SKILL_USE);
    ASSERT_EQ(uses.size(), 1u);
    EXPECT_EQ(uses[0].b, 4);
}

TEST_F(ShortCutBar, ASkillDroppedInItsRowLeavesOneCopy) {
    Learn(5, 9);
    // A copy counts as the same only with equal skill, equal level and the same row. Where one is
    // removed, its slot is reported before the target slot 6.
    const struct {
        Slot before[2]; // slots 2 and 12 (second row)
        int level;
        std::vector<intptr_t> reported;
        Slot after[2];
    } cases[] = {
        {{{1, 5, 3}, {}}, 3, {2, 6}, {{}, {}}},            // the old copy goes
        {{{1, 5, 2}, {}}, 3, {6}, {{1, 5, 2}, {}}},        // another level stays
        {{{0, 0, 0}, {1, 5, 3}}, 3, {6}, {{}, {1, 5, 3}}}, // another row's copy stays
        {{{1, 5, 3}, {1, 5, 3}}, 3, {2, 6}, {{}, {1, 5, 3}}},
    };
    for (const auto& c : cases) {
        g_session.ClearShortcutSlots();
        g_session.m_shortcutSlots[2] = c.before[0];
        g_session.m_shortcutSlots[12] = c.before[1];
        UIShortCutWnd* bar = Bar();
        ASSERT_NE(bar, nullptr);
        m_mode.m_calls.clear();
        // The source slot is -1, as for a drag from the skill window, so the old copy must be
        // found by searching the row and not through the drag.
        DragSkill(8, 5, c.level, -1);
        bar->DragAndDrop(BarX(6), BarY(0), &m_mode.m_dragInfo);
        EXPECT_EQ(ReportedSlots(), c.reported);
        EXPECT_TRUE(SameSlot(g_session.m_shortcutSlots[2], c.after[0]));
        EXPECT_TRUE(SameSlot(g_session.m_shortcutSlots[12], c.after[1]));
        EXPECT_TRUE(SameSlot(g_session.m_shortcutSlots[6], Slot{1, 5, int16_t(c.level)}));
        EXPECT_TRUE(SameSlot(bar->m_slots[6], Slot{1, 5, int16_t(c.level)}));
        // One drop ends the drag once, however many slots it changed.
        EXPECT_EQ(m_mode.Cancels(), 1);
    }
}

TEST_F(ShortCutBar, UnsuitableDropsChangeNothingButEndTheDrag) {
    g_session.m_skillList.push_back(MakeSkill(6, 0, 10, 0)); // not learnt
    Hold(MakeHeldItem(3, 901, 6, 1));                        // a card
    ItemInfo helm = MakeHeldItem(4, 2201, 4, 1);             // armour without a location
    Hold(helm);
    UIShortCutWnd* bar = Bar();
    ASSERT_NE(bar, nullptr);
    DragSkill(8, 6, 1, -1);
    bar->DragAndDrop(BarX(0), BarY(0), &m_mode.m_dragInfo);
    // Index 3 is the card, refused for its type, and index 4 the armour, refused because its equip
    // mask is 0.
    for (int index : {3, 4}) {
        m_mode.SetDragItem(1, g_session.GetInventoryItem(index), 1, -1);
        bar->DragAndDrop(BarX(1), BarY(0), &m_mode.m_dragInfo);
    }
    // A storage entry's index is not the inventory's.
    helm.m_equipMask = 0x100;
    // The inventory's helm gets a location too. The next drop can then fail only because its drag
    // is of kind 6, from the storage, and not for the reason that stopped the helm before.
    g_session.m_inventoryItems.back() = helm;
    m_mode.SetDragItem(6, helm, 1, -1);
    bar->DragAndDrop(BarX(2), BarY(0), &m_mode.m_dragInfo);
    EXPECT_TRUE(ReportedSlots().empty());
    // One for the skill, two for the inventory items and one for the storage entry.
    EXPECT_EQ(m_mode.Cancels(), 4);
    // From the inventory, the same helm is taken.
    m_mode.SetDragItem(1, helm, 1, -1);
    bar->DragAndDrop(BarX(2), BarY(0), &m_mode.m_dragInfo);
    // The calls were never cleared in this test, so a single report for slot 2 also shows that the
    // refused drops reported nothing.
    EXPECT_EQ(ReportedSlots(), (std::vector<intptr_t>{2}));
    EXPECT_TRUE(SameSlot(g_session.m_shortcutSlots[2], Slot{0, 2201, 0}));
}

// One item to use from a slot, with the exact calls expected in their order. An empty list means
// that the use must send nothing.
struct UseCase {
    int kind, equipMask, wornMask;
    int manner;
    std::vector<ModeCall> calls;
};

TEST_F(ShortCutBar, ItemsAreUsedByTheirType) {
    // The kind decides which request goes out. Types 0 and 2 are used by inventory index 3, and
    // type 4 is worn at its equip mask. Type 10 is taken off first and then worn again, so a worn
    // mask does not stop it, while the worn type 5 sends nothing.
    const UseCase cases[] = {
        {0, 0, 0, 0, {{MM_REQ_USE_ITEM, 3, 0}}},
        {2, 0, 0, 0, {{MM_REQ_USE_ITEM, 3, 0}}},
        {10, 0x8000, 0x8000, 0, {{MM_REQ_TAKEOFF_EQUIP, 15, 0}, {MM_WEAR_EQUIP_ARROW, 3, 0x8000}}},
        {19, 0x8000, 0, 0, {}},
        {18, 0, 0, -5, {}}, // penalised: the box stays shut
        {4, 0x100, 0, 0, {{MM_REQ_WEAR_EQUIP, 3, 0x100}}},
        {5, 0x2, 0x2, 0, {}}, // already worn
        {6, 0, 0, 0, {}},     // no location
    };
    UIShortCutWnd* bar = nullptr;
    for (const UseCase& c : cases) {
        // The inventory is emptied in each round so that the one item of id 1750 is the one the
        // slot finds.
        g_session.m_inventoryItems.clear();
        ItemInfo item = MakeHeldItem(3, 1750, c.kind, 20);
        item.m_equipMask = c.equipMask;
        item.m_wornMask = c.wornMask;
        Hold(item);
        g_session.m_manner = c.manner;
        g_session.m_shortcutSlots[4] = {0, 1750, 0};
        bar = Bar();
        ASSERT_NE(bar, nullptr);
        // The slot and the item changed behind the bar, so its copy is refreshed first. The calls
        // are cleared after that, leaving only those of the use.
        bar->SendMsg(nullptr, kWndMsgRefreshItems, 0, 0, 0, 0);
        m_mode.m_calls.clear();
        bar->SendMsg(nullptr, kWndMsgUseShortcut, 4, 0, 0, 0);
        EXPECT_EQ(m_mode.m_calls, c.calls) << "type " << c.kind;
    }
    // A box asks first, and is opened on yes only.
    g_session.m_inventoryItems.back().m_kind = 18;
    g_session.m_manner = 0;
    // Answer 142 refuses and 141 accepts. The accepting round comes last, so its calls are still
    // there for the check after the loop.
    for (int answer : {142, 141}) {
        m_mode.m_calls.clear();
        // The box mode wraps the recording mode and answers the question in its place. It lives
        // for one round only, so the current mode is set back before it is destroyed and would
        // otherwise be left dangling.
        BoxAnswerMode box(&m_mode, answer);
        g_modeMgr.m_curMode = &box;
        bar->SendMsg(nullptr, kWndMsgUseShortcut, 4, 0, 0, 0);
        g_modeMgr.m_curMode = &m_mode;
        EXPECT_EQ(box.m_texts.size(), 1u);
        EXPECT_EQ(m_mode.m_calls.size(), answer == 141 ? 1u : 0u);
    }
    EXPECT_EQ(m_mode.m_calls, (std::vector<ModeCall>{{MM_REQ_USE_ITEM, 3, 0}}));
}

TEST_F(ShortCutBar, SlotsOutsideTheBarAndEmptySlotsDoNothing) {
    Learn(5, 2);
    // The bar is made with every slot filled and the session is emptied afterwards, so the refresh
    // has to clear the old copies. A stale copy in slot 1 would show up in the last pair below.
    for (int i = 0; i < UIShortCutWnd::kSlots; ++i)
        g_session.m_shortcutSlots[i] = {1, 5, 1};
    UIShortCutWnd* bar = Bar();
    ASSERT_NE(bar, nullptr);
    g_session.ClearShortcutSlots();
    g_session.m_shortcutSlots[0] = {1, 5, 1};
    bar->SendMsg(nullptr, kWndMsgRefreshItems, 0, 0, 0, 0);
    m_mode.m_calls.clear();
    // Pairs of column and row. Each part needs its own range check: column 9 of row 0 would come
    // out as slot 9 in the next row, and row 4 as slot 36, the first of the quick slots. The pair
    // {1, 0} is within range but empty.
    const int outside[][2] = {{9, 0}, {-1, 0}, {0, 4}, {0, -1}, {1000, 1000}, {1, 0}};
    for (const auto& p : outside)
        bar->SendMsg(nullptr, kWndMsgUseShortcut, p[0], p[1], 0, 0);
    EXPECT_TRUE(m_mode.m_calls.empty());
    // The hot key of the slot in the fourth row reaches it.
    g_session.m_shortcutSlots[35] = {1, 5, 1};
    bar->SendMsg(nullptr, kWndMsgRefreshItems, 0, 0, 0, 0);
    bar->SendMsg(nullptr, kWndMsgUseShortcut, 8, 3, 0, 0);
    // Column 8 of row 3 is 9 * 3 + 8 = 35, the bar's last slot.
    EXPECT_EQ(CallsOf(MM_BEGIN_SKILL_USE).size(), 1u);
}

TEST_F(ShortCutBar, TheOverlayFollowsADrop) {
    Learn(5, 3);
    Learn(7, 3);
    g_session.m_shortcutSlots[2] = {1, 5, 1};
    g_session.m_shortcutSlots[6] = {1, 7, 1};
    UIShortCutWnd* bar = Bar();
    ASSERT_NE(bar, nullptr);
    // The arguments are the skill, the end of the delay and its length, so skill 5 started at
    // 52000 - 4000 = 48000. Skill 5 is added first and is therefore the front entry below.
    Running(5, 52000, 4000);
    Running(7, 53000, 4000);
    bar->Invalidate();
    bar->DrawTree(false); // the drawn slots get their overlays
    SkillCooldown& five = g_session.m_skillCooldowns.front();
    SkillCooldown& seven = g_session.m_skillCooldowns.back();
    ASSERT_EQ(five.shortcutSlots.size(), 1u);
    ASSERT_EQ(seven.shortcutSlots.size(), 1u);

    // Skill 5 from slot 2 onto slot 6: 7's overlay there goes, 5's moves along.
    DragSkill(7, 5, 1, 2);
    bar->DragAndDrop(BarX(6), BarY(0), &m_mode.m_dragInfo);
    EXPECT_TRUE(seven.shortcutSlots.empty());
    ASSERT_EQ(five.shortcutSlots.size(), 1u);
    EXPECT_EQ(five.shortcutSlots.front().m_slotIndex, 6);
    EXPECT_EQ(five.shortcutSlots.front().m_x, UIShortCutWnd::SlotX(6));
    // The moved overlay keeps its start time, so the wipe goes on from where it was and does not
    // begin again.
    EXPECT_EQ(five.shortcutSlots.front().m_startTime, 48000u);

    // From the skill window onto slot 11 (second row): a new overlay with the delay's times.
    bar->SendMsg(nullptr, kWndMsgResizeGrip, 7, 280, 100, 0);
    // A height of 100 gives three rows, so the second row can take the drop. Slot 6 is in another
    // row and keeps its copy of the same skill, which makes two overlays.
    DragSkill(8, 5, 1, -1);
    bar->DragAndDrop(BarX(2), BarY(1), &m_mode.m_dragInfo);
    ASSERT_EQ(five.shortcutSlots.size(), 2u);
    EXPECT_EQ(five.shortcutSlots.back().m_slotIndex, 11);
    EXPECT_EQ(five.shortcutSlots.back().m_y, UIShortCutWnd::SlotY(1));
    EXPECT_EQ(five.shortcutSlots.back().m_duration, 4000u);

    // Dragged off the bar: the slot empties and its overlay goes; from elsewhere nothing.
    m_mode.m_calls.clear();
    // The source slot is -1, so there is no slot to empty when this drag ends off the bar. The
    // next drag names slot 6, and that slot is cleared.
    DragSkill(8, 5, 1, -1);
    bar->DragAndDrop(-50, 300, &m_mode.m_dragInfo);
    EXPECT_TRUE(ReportedSlots().empty());
    DragSkill(7, 5, 1, 6);
    bar->DragAndDrop(-50, 300, &m_mode.m_dragInfo);
    EXPECT_EQ(ReportedSlots(), (std::vector<intptr_t>{6}));
    EXPECT_EQ(g_session.m_shortcutSlots[6].id, 0);
    // Only the overlay of the emptied slot goes. The one on slot 11 belongs to the same skill and
    // stays.
    ASSERT_EQ(five.shortcutSlots.size(), 1u);
    EXPECT_EQ(five.shortcutSlots.front().m_slotIndex, 11);

    // An item dropped there takes the slot: no wipe lies over it.
    Hold(MakeHeldItem(3, 501, 0, 7));
    m_mode.SetDragItem(1, g_session.GetInventoryItem(3), 7, -1);
    bar->DragAndDrop(BarX(2), BarY(1), &m_mode.m_dragInfo);
    EXPECT_TRUE(SameSlot(bar->m_slots[11], Slot{0, 501, 0}));
    // This was the skill's last overlay, so the list ends up empty although the delay itself is
    // still recorded.
    EXPECT_TRUE(five.shortcutSlots.empty());
}

TEST_F(ShortCutBar, ASlotIsDraggedWithItsLevelAndPlace) {
    Learn(5, 3);
    Hold(MakeHeldItem(3, 501, 0, 7));
    g_session.m_shortcutSlots[10] = {1, 5, 2};
    g_session.m_shortcutSlots[11] = {0, 501, 0};
    UIShortCutWnd* bar = Bar();
    ASSERT_NE(bar, nullptr);
    // The bar grows to three rows first, so that the presses in row 1 fall inside it.
    bar->SendMsg(nullptr, kWndMsgResizeGrip, 7, 280, 100, 0);
    bar->OnLBtnDown(BarX(1), BarY(1));
    EXPECT_EQ(m_mode.m_dragInfo.kind, 7);
    EXPECT_EQ(m_mode.m_dragInfo.isSkill, 1);
    // For a skill this field holds its id. For the item further down it holds the inventory index
    // 3, not the id 501, so isSkill has to be read first.
    EXPECT_EQ(m_mode.m_dragInfo.itemIndex, 5);
    EXPECT_EQ(m_mode.m_dragInfo.skillLevel, 2);
    EXPECT_EQ(m_mode.m_dragInfo.extra, 10);
    // The press also makes the slot's row the current page: slot 10 is in row 1.
    EXPECT_EQ(g_session.m_shortcutPage, 1);
    bar->OnLBtnDown(BarX(2), BarY(1));
    EXPECT_EQ(m_mode.m_dragInfo.isSkill, 0);
    EXPECT_EQ(m_mode.m_dragInfo.itemIndex, 3);
    EXPECT_EQ(m_mode.m_dragInfo.count, 7);
    // Between the slots nothing is picked up; a double click uses the slot.
    m_mode.ClearDragInfo();
    // Slot 1 starts at SlotX(1), and 27 further on is already the gap before the next slot.
    bar->OnLBtnDown(UIShortCutWnd::SlotX(1) + 27, BarY(1));
    EXPECT_EQ(m_mode.m_dragInfo.kind, 0);
    bar->OnLBtnDblClk(BarX(2), BarY(1));
    EXPECT_EQ(m_mode.m_calls.back(), (ModeCall{MM_REQ_USE_ITEM, 3, 0}));
}

TEST_F(ShortCutBar, TheHoverTextsNameTheKeyTheSkillAndTheItem) {
    Learn(5, 3);
    Hold(MakeHeldItem(3, 501, 0, 7));
    // The cost shown is that of the use level in the slot: 4 at level 2 and 6 at level 3. The
    // key's name leads the text on the shortcut bar only, so an empty slot there still shows the
    // key, while an empty quick slot shows nothing.
    EXPECT_EQ(ShortcutSlotText({1, 5, 2}, SlotBar::kShortcut, "F1"), "F1 Skill5 Use Lv 2 (Sp : 4)");
    EXPECT_EQ(ShortcutSlotText({1, 2039, 2}, SlotBar::kShortcut, "F1"),
              "F1 Skill2039 Use Lv 2 (Sp : 4%)");
    EXPECT_EQ(ShortcutSlotText({1, 5, 3}, SlotBar::kQuickSlot, "F1"), "Skill5 Use Lv 3 (Sp : 6)");
    EXPECT_EQ(ShortcutSlotText({}, SlotBar::kShortcut, "F1"), "F1");
    EXPECT_EQ(ShortcutSlotText({}, SlotBar::kQuickSlot, "F1"), "");
    EXPECT_NE(ShortcutSlotText({0, 501, 0}, SlotBar::kShortcut, "F1"), "");
}

// Colours on the screen come through 16-bit window textures: a channel may be off by a few.
bool Near(uint32_t got, uint32_t want) {
    // Compares the three colour bytes and ignores the top one. The conversion to int keeps a
    // negative difference from wrapping round. A difference of 8 still passes and 9 does not.
    for (int shift : {0, 8, 16})
        if (std::abs(int(got >> shift & 0xFF) - int(want >> shift & 0xFF)) > 8)
            return false;
    return true;
}

// Gives the colour left under a black cover of alpha 0xAA. Each channel keeps 255 - 170 = 85 parts
// of 255, a third: 0xFF becomes 85. The top byte is dropped, which suits Near.
uint32_t Darkened(uint32_t rgb) {
    uint32_t out = 0;
    for (int shift : {0, 8, 16})
        out |= ((rgb >> shift & 0xFF) * (255 - 0xAA) / 255) << shift;
    return out;
}

class ShortCutBarOnScreen : public ShortcutBarTest {
protected:
    void SetUp() override {
        TestDeviceSetup setup;
        setup.width = 640;
        setup.height = 480;
        // The device is started before the base fixture sets up. If it fails, the test body is
        // skipped but TearDown still runs, which is why the renderer is checked for null there.
        ASSERT_TRUE(StartTestDevice(setup));
        ShortcutBarTest::SetUp();
    }
    void TearDown() override {
        if (g_renderer)
            g_renderer->ResetLists();
        ShortcutBarTest::TearDown();
    }
};

TEST_F(ShortCutBarOnScreen, ASkillUnderItsDelayShowsTheWipeOverItsSlot) {
    Learn(5, 3);
    g_session.m_shortcutSlots[0] = {1, 5, 1};
    g_session.m_shortcutSlots[1] = {1, 5, 2};
    UIShortCutWnd* bar = Bar();
    ASSERT_NE(bar, nullptr);
    // The delay ends at 51500 and lasts 3000, so it began at 48500 and is half over at 50000.
    Running(5, 50000 + 1500, 3000); // half of the delay is gone: the left half stays covered
    bar->OnProcess();
    ASSERT_EQ(g_device.Clear(0xFF000000), S_OK);
    g_windowMgr.Render();
    ASSERT_TRUE(g_renderer->DrawScene());
    // The pixels are read only while the back buffer is locked, so all the checks come before the
    // unlock at the end.
    ASSERT_TRUE(g_renderer->LockBackBuffer());
    // Both slots hold skill 5 at different levels. The delay belongs to the skill, so both must
    // show the wipe.
    for (int column : {0, 1}) {
        // The bar stands at 100, 200 on the screen, and slot places are relative to it. Of the two
        // points read, 5 from the slot's left edge is in the covered half and 19 in the open one.
        const int left = 100 + UIShortCutWnd::SlotX(column), top = 200 + UIShortCutWnd::SlotY(0);
        const uint32_t covered = LockedBackBufferPixel(left + 5, top + 4);
        const uint32_t open = LockedBackBufferPixel(left + 19, top + 4);
        EXPECT_TRUE(Near(covered, Darkened(kSkill5Colour))) << column << std::hex << " " << covered;
        EXPECT_TRUE(Near(open, kSkill5Colour)) << column << std::hex << " " << open;
    }
    // The bar itself around the slots is not covered.
    EXPECT_TRUE(Near(LockedBackBufferPixel(100 + 2, 200 + 2), kBarColour));
    g_renderer->UnlockBackBuffer(false);
}

} // namespace
