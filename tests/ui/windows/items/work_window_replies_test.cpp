// What the work windows' OK and Cancel put on the wire through the real game mode: every pick
// list's reply byte for byte, the repair entry echoed with the bytes the client does not read,
// the refine index and the forging request.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "app/mode_messages.h"
#include "app/window_messages.h"
#include "gamemode/packets/zone_dispatch.h"
#include "net/packet_fields.h"
#include "support/session_items.h"
#include "support/zone_map_mode_test.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/items/make_target_wnds.h"
#include "ui/windows/items/pick_list_wnds.h"
#include "ui/windows/items/repair_refine_wnds.h"
#include "ui/windows/items/slot_machine_wnds.h"

namespace {

using Bytes = std::vector<uint8_t>;
// The same two command ids serve every window in these tests that has an OK or a Cancel.
constexpr int kOk = 138, kCancel = 139;

class WorkWindowReplies : public ZoneMapModeTest {
protected:
    void SetUp() override {
        ZoneMapModeTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        // Empties the record of sent packets, so that the byte comparisons below start with the
        // windows' replies.
        AllSent();
        // The first number is the inventory index, the second the item id and the last the count.
        // The indexes differ from the positions in the list, so a reply that sent a position would
        // be noticed.
        g_session.m_inventoryItems = {MakeHeldItem(5, 9001, 7, 1), MakeHeldItem(7, 1201, 4, 1),
                                      MakeHeldItem(9, 4001, 6, 1), MakeHeldItem(4, 1000, 3, 5)};
    }
    void AfterZoneExit() override {
        // Windows are removed before the inventory they show is cleared. The held material indexes
        // belong to the global session and would otherwise reach the next test.
        g_windowMgr.RemoveAllWindows();
        g_session.m_inventoryItems.clear();
        g_session.m_heldMaterialIndexes.clear();
    }
};

TEST_F(WorkWindowReplies, EveryPickListRepliesByteForByte) {
    // A setUpMsg of 0 means that the window needs no preparation. What Cancel sends differs by
    // list: identify, card, arrow and making fill the choice with 0xFF bytes, while both spell
    // forms send zeros. The making and purpose replies keep their set-up value even when
    // cancelled.
    struct Case {
        const char* what;
        int id;
        int setUpMsg;
        intptr_t setUpValue;
        int button;
        bool choose;
        Bytes want;
    } cases[] = {
        {"identify", kItemIdentifyWnd, 0, 0, kOk, true, {0x78, 0x01, 7, 0}},
        {"identify cancelled", kItemIdentifyWnd, 0, 0, kCancel, false, {0x78, 0x01, 0xFF, 0xFF}},
        {"card", kItemCompositionWnd, 77, 9, kOk, true, {0x7C, 0x01, 9, 0, 7, 0}},
        {"card cancelled",
         kItemCompositionWnd,
         77,
         9,
         kCancel,
         false,
         {0x7C, 0x01, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"egg", kPetEggListWnd, 0, 0, kOk, true, {0xA7, 0x01, 7, 0}},
        {"arrow", kMakingArrowListWnd, 34, 2, kOk, true, {0xAE, 0x01, 0xB7, 0x04}},
        {"arrow cancelled", kMakingArrowListWnd, 34, 2, kCancel, false, {0xAE, 0x01, 0xFF, 0xFF}},
        {"making", kMakingArrowListWnd, 34, 4, kOk, true, {0x5B, 0x02, 4, 0, 0xB7, 0x04}},
        {"making cancelled",
         kMakingArrowListWnd,
         34,
         4,
         kCancel,
         false,
         {0x5B, 0x02, 4, 0, 0xFF, 0xFF}},
        {"spell", kSpellListWnd, 0, 0, kOk, true, {0xCE, 0x01, 0xB7, 0x04, 0, 0}},
        {"spell cancelled", kSpellListWnd, 0, 0, kCancel, false, {0xCE, 0x01, 0, 0, 0, 0}},
        {"spell with a purpose",
         kSpellListWnd,
         27,
         3,
         kOk,
         true,
         {0x43, 0x04, 3, 0, 0, 0, 0xB7, 0x04}},
        {"spell with a purpose cancelled",
         kSpellListWnd,
         27,
         3,
         kCancel,
         false,
         {0x43, 0x04, 3, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        UIWindow* list = g_windowMgr.MakeWindow(c.id);
        ASSERT_NE(list, nullptr) << c.what;
        if (c.setUpMsg)
            list->SendMsg(nullptr, c.setUpMsg, c.setUpValue, 0, 0, 0);
        // Two rows are fed and the second is chosen, so a reply that always took the first row
        // would fail. The expected choice is index 7 or id 1207 (0x04B7).
        for (int value : {5, 7}) {
            const uint16_t itemId = uint16_t(1200 + value);
            // Message 31 adds a row but takes its value in three ways: the arrow list reads a
            // 16-bit id through a pointer, the spell list takes the id itself, and the others take
            // an inventory index as the second value. itemId lives only for this pass, so it is
            // valid just during the call.
            if (c.id == kMakingArrowListWnd)
                list->SendMsg(nullptr, 31, reinterpret_cast<intptr_t>(&itemId), 0, 0, 0);
            else if (c.id == kSpellListWnd)
                list->SendMsg(nullptr, 31, 1200 + value, 0, 0, 0);
            else
                list->SendMsg(nullptr, 31, 0, value, 0, 0);
        }
        // Nothing checks this cast at run time, so a window added to the table must derive from
        // UIItemIdentifyWnd or be one. A selection of -1 means no row.
        static_cast<UIItemIdentifyWnd*>(list)->m_selected = c.choose ? 1 : -1;
        list->SendMsg(nullptr, kWndMsgCommand, c.button, 0, 0, 0);
        EXPECT_EQ(Sent(c.want.size()), c.want) << c.what;
        // Both buttons must close the window, which also lets the next case with the same id begin
        // with an empty list.
        EXPECT_EQ(g_windowMgr.GetWindow(c.id), nullptr) << c.what;
    }
    // The egg list's Cancel answers nothing; the cart choice sends its number.
    UIWindow* eggs = g_windowMgr.MakeWindow(kPetEggListWnd);
    ASSERT_NE(eggs, nullptr);
    eggs->SendMsg(nullptr, kWndMsgCommand, kCancel, 0, 0, 0);
    EXPECT_TRUE(AllSent().empty());
    // The level is set before the cart window is made. Command 9004 goes out as cart 5, one more
    // than its distance from 9000.
    g_session.m_baseLevel = 99;
    UIWindow* carts = g_windowMgr.MakeWindow(kSelectCartWnd);
    ASSERT_NE(carts, nullptr);
    carts->SendMsg(nullptr, kWndMsgCommand, 9004, 0, 0, 0);
    EXPECT_EQ(Sent(4), (Bytes{0xAF, 0x01, 5, 0}));
    // The level lives in the global session, so it is put back by hand.
    g_session.m_baseLevel = 0;
}

TEST_F(WorkWindowReplies, RepairRefineAndForgingReplies) {
    // Index 7 and item 1201 (0x04B1), both little-endian, followed by nine bytes that all differ,
    // so that a lost or swapped byte shows. The reply is the two-byte header and these 13 bytes
    // unchanged.
    const uint8_t entry[13] = {7,    0,    0xB1, 0x04, 0xA1, 0xA2, 0xA3,
                               0xA4, 0xA5, 0xA6, 0xA7, 0xA8, 0xA9};
    auto* repair = dynamic_cast<UIItemRepairWnd*>(g_windowMgr.MakeWindow(kItemRepairWnd));
    ASSERT_NE(repair, nullptr);
    repair->SendMsg(nullptr, 31, reinterpret_cast<intptr_t>(entry), 0, 0, 0);
    // Message 19 with value 0 moves the selection down, here from none to the first row; without
    // it OK would have no row to answer for.
    repair->SendMsg(nullptr, 19, 0, 0, 0, 0);
    repair->SendMsg(nullptr, kWndMsgCommand, kOk, 0, 0, 0);
    Bytes want = {0xFD, 0x01};
    want.insert(want.end(), entry, entry + 13);
    EXPECT_EQ(Sent(15), want);

    UIWindow* refine = g_windowMgr.MakeWindow(kWeaponRefineWnd);
    ASSERT_NE(refine, nullptr);
    // Refining passes the item id first and the inventory index second. Only the index comes back
    // in the reply, as four bytes.
    refine->SendMsg(nullptr, 31, 1201, 7, 0, 0);
    refine->SendMsg(nullptr, 19, 0, 0, 0, 0);
    refine->SendMsg(nullptr, kWndMsgCommand, kOk, 0, 0, 0);
    EXPECT_EQ(Sent(6), (Bytes{0x22, 0x02, 7, 0, 0, 0}));

    auto* process =
        dynamic_cast<UIMakeTargetProcessWnd*>(g_windowMgr.MakeWindow(kMakeTargetProcessWnd));
    ASSERT_NE(process, nullptr);
    process->SendMsg(nullptr, 40, 1201, 0, 0, 0);
    // The drag is written into the mode by hand, since no mouse takes part: index 4 is the stack
    // of item 1000.
    m_mode->m_dragInfo.kind = 1;
    m_mode->m_dragInfo.itemIndex = 4;
    process->DragAndDrop(10, 10, nullptr);
    process->SendMsg(nullptr, kWndMsgCommand, kOk, 0, 0, 0);
    // Target 1201 (0x04B1), then three material ids of two bytes each: 1000 (0x03E8) in the first
    // slot and 0 for the two empty ones.
    EXPECT_EQ(Sent(10), (Bytes{0x8E, 0x01, 0xB1, 0x04, 0xE8, 0x03, 0, 0, 0, 0}));
}

TEST_F(WorkWindowReplies, TamingOpensTheMachineWhoseClickTriesTheCapture) {
    // Four different bytes, so the packet's 4, 3, 2, 1 proves the byte order.
    const uint32_t monster = 0x01020304;
    m_mode->SendMsg(MM_REQ_USE_SKILL, 10000, intptr_t(monster), 1, 0);
    auto* machine =
        dynamic_cast<UIPetTamingDeceiveWnd*>(g_windowMgr.GetWindow(kPetTamingDeceiveWnd));
    ASSERT_NE(machine, nullptr);
    EXPECT_EQ(machine->m_targetId, int(monster));
    // Drops whatever using the skill has sent; the next six bytes must come from the click.
    AllSent();
    machine->OnLBtnDown(20, 20);
    EXPECT_EQ(Sent(6), (Bytes{0x9F, 0x01, 4, 3, 2, 1}));
    const uint8_t result[3] = {0xA0, 0x01, 1};
    OnCaptureResult(*m_mode, PacketIn(result, sizeof result));
    EXPECT_EQ(machine->m_stopFrame, 7);
    // The click alone already sets the stop frame to 7, so it is the divisor of 7 that shows the
    // result has reached the machine.
    EXPECT_EQ(machine->m_frameDiv, 7);
}

} // namespace
