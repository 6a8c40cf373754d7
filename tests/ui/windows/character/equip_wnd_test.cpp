// The equipment window: slots under points, drop marks, wearing and taking off, the ammunition
// box, the state and cart buttons, the attached status window and another player's view.

#include "ui/windows/character/equip_wnd.h"

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "app/mode_messages.h"
#include "app/window_messages.h"
#include "session/game_session.h"
#include "support/session_items.h"
#include "support/window_fixtures.h"
#include "ui/controls/bitmap_button.h"
#include "ui/framework/frame_wnd.h"
#include "ui/framework/window_catalogue.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/items/item_window_fixture.h"

namespace {

// A row's middle, in window coordinates, of the slot rows at the left and right.
constexpr int kLeftX = 10, kRightX = 260, kAmmoX = 120, kAmmoY = 70;
// The rows start at y = 37 and are 26 pixels apart, and the point lies 5 pixels into the row: row
// 0 gives 42, row 1 gives 68, row 4 gives 146.
constexpr int RowY(int row) {
    return 20 + 17 + 26 * row + 5;
}

// An item that is held but not worn. Bit n of the mask stands for slot n, so 0x2 fits slot 1 and
// 0x22 fits slots 1 and 5; a mask of 0 fits nowhere.
ItemInfo Wearable(int index, int mask, int kind = 4) {
    ItemInfo item = MakeHeldItem(index, 1201, kind, 1);
    item.m_equipMask = mask;
    return item;
}

// The item is worn in every place its mask allows, so a two-slot mask fills both slots with the
// same item.
ItemInfo Worn(int index, int mask) {
    ItemInfo item = Wearable(index, mask);
    item.m_wornMask = mask;
    return item;
}

// The status window's place is taken by a plain frame while its class is made elsewhere.
class StatusStandIn : public UIFrameWnd {};

class EquipWindow : public ItemWindowTest {
protected:
    void SetUp() override {
        ItemWindowTest::SetUp();
        for (const char* name : {"btn_off", "btn_items_off", "btn_items_on"})
            Picture(std::string("basic_interface\\") + name + ".bmp", 36, 16, 0x406080);
        Mount();
        SetCatalogueFactory(kStatusWnd,
                            []() -> UIWindow* { return new (std::nothrow) StatusStandIn(); });
        m_window = dynamic_cast<UIEquipWnd*>(g_windowMgr.MakeWindow(kEquipWnd));
        ASSERT_NE(m_window, nullptr);
    }
    void TearDown() override {
        SetCatalogueFactory(kStatusWnd, nullptr);
        // Worn items, costumes, the ammunition index, the cart and the state bits all live in the
        // global session and would otherwise show up in the next test's window.
        g_session.ClearEquipment();
        g_session.ClearAltEquipment();
        g_session.m_slot15ItemIndex = 0;
        g_session.m_cartValue = 0;
        g_session.m_ownStateFlags = 0;
        ItemWindowTest::TearDown();
    }
    // Returns all recorded calls in order, so a comparison also fails on an extra, missing or
    // swapped request.
    std::vector<ModeCall> Calls() const { return m_mode.m_calls; }
    KeptWindowRecords m_kept{"EQUIPWNDINFO", "STATUSWNDINFO"};
    UIEquipWnd* m_window = nullptr;
};

// Slots do not run top to bottom: the left column reads 8, 0, 1, 2, 3 and the right one 9, 4, 5,
// 6, 7. The pairs 29 and 30, and 274 and 275, pin the last pixel that still counts as a slot; y =
// 36 is just above the first row and y = 166 is in the gap at the end of the last.
TEST_F(EquipWindow, SlotsUnderPoints) {
    const struct {
        int x, y, slot;
    } cases[] = {
        {kLeftX, RowY(0), 8},  {kLeftX, RowY(1), 0},  {kLeftX, RowY(4), 3}, {kRightX, RowY(0), 9},
        {kRightX, RowY(2), 5}, {kRightX, RowY(4), 7}, {6, RowY(1), 0},      {29, RowY(1), 0},
        {30, RowY(1), -1},     {274, RowY(1), 4},     {275, RowY(1), -1},   {kLeftX, 36, -1},
        {kLeftX, 166, -1},     {100, RowY(2), -1},    {kAmmoX, kAmmoY, 15}, {115, kAmmoY, -1},
        {139, kAmmoY, -1},     {kAmmoX, 64, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(m_window->GetSlotAt(c.x, c.y), c.slot) << c.x << "," << c.y;
    // A miss can be passed straight on: slot -1 gives an empty item with index 0.
    EXPECT_EQ(m_window->GetSlotItem(-1).m_itemIndex, 0);
}

TEST_F(EquipWindow, ATwoHandedItemMarksBothSlotsAndComesOffByTheFirst) {
    // 0x22 has bits 1 and 5 set, so the item needs slots 1 and 5 together. The marks are filled
    // from the lowest slot up and unused ones stay -1.
    g_session.AddInventoryItem(Wearable(5, 0x22));
    Drag(1, 5, 1);
    m_window->OnMouseHover(100, 100);
    EXPECT_EQ(m_window->m_markSlot[0], 1);
    EXPECT_EQ(m_window->m_markSlot[1], 5);
    EXPECT_EQ(m_window->m_markSlot[2], -1);
    // Outside the window the marks go.
    m_window->OnMouseHover(-5, 100);
    EXPECT_EQ(m_window->m_markSlot[0], -1);

    g_session.SetEquipItem(Worn(6, 0x22));
    m_window->OnLBtnDblClk(kRightX, RowY(2)); // slot 5
    m_window->OnLBtnDblClk(kLeftX, RowY(2));  // slot 1
    // Both double-clicks name slot 1, the lowest slot of the item, although the first one hit slot
    // 5.
    const std::vector<ModeCall> off = {{MM_REQ_TAKEOFF_EQUIP, 1, 0}, {MM_REQ_TAKEOFF_EQUIP, 1, 0}};
    EXPECT_EQ(Calls(), off);
    // The drag of item 5 from above is still on record, so it is cleared to make sure the values
    // below come from the press.
    m_mode.ClearDragInfo();
    m_window->OnLBtnDown(kRightX, RowY(2));
    EXPECT_EQ(m_mode.m_dragInfo.kind, 2);
    EXPECT_EQ(m_mode.m_dragInfo.itemIndex, 6);
    // Dragging also names the item by its first slot: pressed in slot 5, it carries 1.
    EXPECT_EQ(m_mode.m_dragInfo.extra, 1);
}

TEST_F(EquipWindow, TheCostumePageTakesOffWithItsFlag) {
    // 0x400 is bit 10, yet the costume is shown in slot 8, the place of the normal top headgear,
    // on the second page.
    ItemInfo costume = Worn(7, 0x400); // the top headgear's costume
    g_session.SetAltEquipItem(costume);
    m_window->OnLBtnDblClk(kLeftX, RowY(0));
    EXPECT_TRUE(Calls().empty()) << "the normal page has nothing in slot 8";
    m_window->SendMsg(nullptr, kWndMsgSelectTab, 1, 0, 0, 0);
    m_window->OnLBtnDblClk(kLeftX, RowY(0));
    // The last value tells the two pages apart for the same slot number: 1 for a costume, 0 for
    // normal equipment.
    const std::vector<ModeCall> off = {{MM_REQ_TAKEOFF_EQUIP, 8, 1}};
    EXPECT_EQ(Calls(), off);
}

TEST_F(EquipWindow, AnItemThatCannotBeWornMarksNothing) {
    g_session.AddInventoryItem(Wearable(5, 0));
    Drag(1, 5, 1);
    m_window->OnMouseHover(100, 100);
    EXPECT_EQ(m_window->m_markSlot[0], -1);
    m_window->DragAndDrop(100, 100, nullptr);
    // No wear request goes out, but the drag must still be ended, or it would stay on the mouse.
    const std::vector<ModeCall> onlyEnd = {{MM_CANCEL_DRAG, 0, 0}};
    EXPECT_EQ(Calls(), onlyEnd);
}

TEST_F(EquipWindow, TheAmmunitionBoxIsSlot15) {
    ItemInfo arrows = MakeHeldItem(9, 1750, 10, 50);
    arrows.m_equipMask = arrows.m_wornMask = 0x8000;
    // Ammunition stays in the inventory; the session only keeps its index, and slot 15 is looked
    // up through that index. Here 9 leads to the stack of 50.
    g_session.AddInventoryItem(arrows);
    g_session.m_slot15ItemIndex = 9;
    EXPECT_EQ(m_window->GetSlotItem(15).m_itemIndex, 9);
    m_window->OnLBtnDown(kAmmoX, kAmmoY);
    EXPECT_EQ(m_mode.m_dragInfo.kind, 2);
    // The drag carries the whole stack and not a single piece.
    EXPECT_EQ(m_mode.m_dragInfo.count, 50);
    EXPECT_EQ(m_mode.m_dragInfo.extra, 15);
    m_window->OnLBtnDblClk(kAmmoX, kAmmoY);
    const std::vector<ModeCall> off = {{MM_REQ_TAKEOFF_EQUIP, 15, 0}};
    EXPECT_EQ(Calls(), off);
}

// Kinds 10 and 16 use the arrow request, and kind 16 does so even unidentified and with a mask of
// 0. Kind 4 must be identified and not yet worn. Kind 5 with a mask of 0 fits nowhere and sends
// nothing.
TEST_F(EquipWindow, DropsWearOrOnlyEndTheDrag) {
    const struct {
        int kind, mask, worn, identified;
        int request; // 0: none
    } cases[] = {
        {10, 0x8000, 0, 1, MM_WEAR_EQUIP_ARROW},
        {16, 0, 0, 0, MM_WEAR_EQUIP_ARROW},
        {4, 0x2, 0, 1, MM_REQ_WEAR_EQUIP},
        {4, 0x2, 0x2, 1, 0},
        {4, 0x2, 0, 0, 0},
        {5, 0, 0, 1, 0},
    };
    for (const auto& c : cases) {
        m_mode.m_calls.clear();
        // Each case reuses index 5, so the item of the case before has to go first.
        g_session.m_inventoryItems.clear();
        ItemInfo item = Wearable(5, c.mask, c.kind);
        item.m_wornMask = c.worn;
        item.m_identified = uint8_t(c.identified);
        g_session.AddInventoryItem(item);
        Drag(1, 5, 1);
        m_window->DragAndDrop(100, 100, nullptr);
        std::vector<ModeCall> want;
        if (c.request)
            want.push_back({c.request, 5, c.mask});
        // The drag ends after every drop, and the request comes before the end.
        want.push_back({MM_CANCEL_DRAG, 0, 0});
        EXPECT_EQ(Calls(), want) << c.kind << " " << c.mask;
    }
    // Anything but an inventory item only ends the drag.
    m_mode.m_calls.clear();
    Drag(6, 5, 1);
    m_window->DragAndDrop(100, 100, nullptr);
    const std::vector<ModeCall> onlyEnd = {{MM_CANCEL_DRAG, 0, 0}};
    EXPECT_EQ(Calls(), onlyEnd);
}

// The state button shows with a cart or with one of the bits 4, 5, 22 and 24; bit 3 alone does not
// count. The items button depends on the cart only. One window runs through all cases, so the
// buttons must also come back after being hidden.
TEST_F(EquipWindow, StateAndCartButtonsSit230PixelsDownWithoutCartOrBits) {
    EXPECT_EQ(m_window->m_h, 187);
    const struct {
        int cart;
        uint32_t word;
        bool stateHidden;
        int request; // what the state button sends; 0 nothing
    } cases[] = {
        {0, 0, true, 0},
        {1, 0, false, MM_REQ_REMOVE_CART},
        {0, 1u << 4, false, MM_REQ_REMOVE_OPTION_BIT4},
        {0, 1u << 5, false, MM_REQ_REMOVE_OPTION_OTHER},
        {0, 1u << 24, false, MM_REQ_REMOVE_OPTION_OTHER},
        {0, 1u << 22, false, MM_REQ_REMOVE_OPTION_OTHER},
        {0, 1u << 3, true, 0},
    };
    for (const auto& c : cases) {
        g_session.m_cartValue = c.cart;
        g_session.m_ownStateFlags = c.word;
        m_window->SendMsg(nullptr, kWndMsgRefreshState, 0, 0, 0, 0);
        UIBitmapButton* state = m_window->m_stateButton;
        UIBitmapButton* items = m_window->m_itemsButton;
        ASSERT_NE(state, nullptr);
        ASSERT_NE(items, nullptr);
        EXPECT_EQ(m_window->IsStateButtonHidden(), c.stateHidden) << c.word;
        // Visible at 187 - 20 - 40 = 127, hidden at 357. The items button is at 107 or 337, so
        // both hidden places lie below the window's 187 pixels.
        EXPECT_EQ(state->m_y, 187 - 20 - 40 + (c.stateHidden ? 230 : 0)) << c.word;
        EXPECT_EQ(items->m_y, 187 - 20 - 60 + (c.cart ? 0 : 230)) << c.word;
        // Centres the 36 pixel wide picture in a window 280 wide.
        EXPECT_EQ(state->m_x, 280 / 2 - 18);
        // Below the window, nothing reaches the hidden buttons.
        for (UIBitmapButton* button : {state, items}) {
            // HitTest takes screen coordinates, so the window's own position is added; the extra 1
            // steps inside the button.
            const UIWindow* hit =
                m_window->HitTest(m_window->m_x + button->m_x + 1, m_window->m_y + button->m_y + 1);
            const bool hidden = button->m_y > m_window->m_h;
            EXPECT_EQ(hit == button, !hidden) << c.word;
        }
        m_mode.m_calls.clear();
        // The command goes straight to the window, so a hidden state button is shown to send
        // nothing even when its command arrives.
        m_window->SendMsg(nullptr, kWndMsgCommand, 202, 0, 0, 0);
        std::vector<ModeCall> want;
        if (c.request)
            want.push_back({c.request, 0, 0});
        EXPECT_EQ(Calls(), want) << c.word;
    }
}

TEST_F(EquipWindow, TheShowEquipmentBoxAndTheStatusButton) {
    m_window->SendMsg(nullptr, kWndMsgCommand, 167, 1, 0, 0);
    const std::vector<ModeCall> shown = {{MM_REQ_EQUIP_OPEN_CONFIG, 1, 0}};
    EXPECT_EQ(Calls(), shown);

    // The status window opened with the equipment and follows it.
    UIWindow* status = g_windowMgr.GetWindow(kStatusWnd);
    ASSERT_NE(status, nullptr);
    m_window->Move(40, 60);
    EXPECT_EQ(status->m_x, m_window->m_x);
    EXPECT_EQ(status->m_y, m_window->m_y + m_window->m_h);
    // This message switches the attachment: the first one closes the status window, the next opens
    // it again.
    m_window->SendMsg(nullptr, 98, 320, 0, 0, 0);
    EXPECT_EQ(m_window->m_statusAttached, 0);
    EXPECT_EQ(g_windowMgr.GetWindow(kStatusWnd), nullptr);
    m_window->SendMsg(nullptr, 98, 320, 0, 0, 0);
    EXPECT_EQ(m_window->m_statusAttached, 1);
    // Fetched anew, because the earlier pointer belongs to the window that was closed.
    status = g_windowMgr.GetWindow(kStatusWnd);
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->m_y, m_window->m_y + m_window->m_h);
    // Closing the equipment takes the status window along.
    m_window->SendMsg(nullptr, kWndMsgCommand, 155, 0, 0, 0);
    EXPECT_EQ(g_windowMgr.GetWindow(kEquipWnd), nullptr);
    EXPECT_EQ(g_windowMgr.GetWindow(kStatusWnd), nullptr);
}

// The same command folds and unfolds: 187 becomes 17, the title bar's height, and then 187 again.
TEST_F(EquipWindow, MinimisedToTheTitleAndBack) {
    m_window->SendMsg(nullptr, kWndMsgCommand, 156, 0, 0, 0);
    EXPECT_EQ(m_window->m_h, 17);
    m_window->OnDraw(); // only the title bar
    m_window->SendMsg(nullptr, kWndMsgCommand, 156, 0, 0, 0);
    EXPECT_EQ(m_window->m_h, 187);
}

TEST_F(EquipWindow, AnotherPlayersViewIsReadOnly) {
    auto* other = dynamic_cast<UIEquipWnd*>(g_windowMgr.MakeWindow(kEquipViewWnd));
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->m_isOtherPlayer, 1);
    EXPECT_EQ(other->m_h, 167);
    // The view has no state button and no check box, so these pointers stay null and code shared
    // with the own window must allow for that. It is also 20 pixels lower than the own window.
    EXPECT_EQ(other->m_stateButton, nullptr);
    EXPECT_EQ(other->m_showEquipCheck, nullptr);
    ItemInfo viewed = Worn(3, 0x2);
    g_session.SetViewedEquipItem(viewed);
    // The items come from the viewed player's equipment, with the same rule of bit 1 for slot 1.
    // Slot 15 is empty in this view.
    EXPECT_EQ(other->GetSlotItem(1).m_itemIndex, 3);
    EXPECT_EQ(other->GetSlotItem(15).m_itemIndex, 0);
    g_session.AddInventoryItem(Wearable(5, 0x2));
    Drag(1, 5, 1);
    other->DragAndDrop(100, 100, nullptr);
    other->OnLBtnDblClk(kLeftX, RowY(2));
    // Not even the end of the drag is sent, unlike a refused drop on the own window.
    EXPECT_TRUE(Calls().empty());
    m_mode.ClearDragInfo();
    other->OnLBtnDown(kLeftX, RowY(2));
    EXPECT_EQ(m_mode.m_dragInfo.kind, 0);
    g_session.ClearViewedEquipment();
    other->SendMsg(nullptr, kWndMsgCommand, 155, 0, 0, 0);
    EXPECT_EQ(g_windowMgr.GetWindow(kEquipViewWnd), nullptr);
    // Closing the view leaves the player's own equipment window open.
    EXPECT_NE(g_windowMgr.GetWindow(kEquipWnd), nullptr);
}

} // namespace
