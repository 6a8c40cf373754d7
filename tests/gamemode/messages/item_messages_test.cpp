// The item, storage, cart and pet requests on the entered map against the session's real lists:
// every byte each one sends reaches the scripted zone peer, and the guards (the 2000 ms pacing,
// the pending flags, the deal window, the pet's intimacy) hold.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "actors/player.h"
#include "app/mode_messages.h"
#include "app/mode_mgr.h"
#include "platform/code_page_convert.h"
#include "session/game_session.h"
#include "session/item_info.h"
#include "support/box_answer_mode.h"
#include "support/session_items.h"
#include "support/window_fixtures.h"
#include "support/zone_map_mode_test.h"
#include "text/msg_string.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "world/world.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The four bytes all differ, so a record carrying the account shows its byte order: C3 B2 A1 00.
constexpr uint32_t kOwnAccount = 0x00A1B2C3;
// Inventory indexes of the three items SetUp puts in. Requests carry these indexes and not item
// ids.
constexpr int kPotionIndex = 3, kSwordIndex = 4, kStackIndex = 5;

// A window standing in for the item windows: it notes the messages and drops it gets.
struct NotingWnd : UIWindow {
    // Messages are kept in order of arrival and answered with 0. Only the first two values are
    // noted, since those are the ones the tests compare.
    intptr_t SendMsg(UIWindow*, int message, intptr_t a, intptr_t b, intptr_t, intptr_t) override {
        messages.push_back({message, a, b});
        return 0;
    }
    // A drop is counted and nothing else, which is enough to tell that the dragged entry was
    // handed to this window.
    intptr_t DragAndDrop(int, int, void*) override {
        ++drops;
        return 0;
    }
    struct Noted {
        int message;
        intptr_t a, b;
    };
    std::vector<Noted> messages;
    int drops = 0;
};

// Replacement lines for the message table, keyed by message id. With a distinct text per id, a
// test can tell from the chat or a box which refusal was given, whatever the real table says.
const std::map<int, const char*> kTexts = {
    {1699, "deal open"},           {699, "locked"},
    {663, "not while sitting"},    {690, "no inventory"},
    {657, "held by an operation"},
};

// Fixture with a known account, a known inventory and a chat window to read refusals from. The
// handlers work on the global session, message table and window manager, so what SetUp and the
// tests put there is undone after the exit.
class ItemMessages : public ZoneMapModeTest {
protected:
    // The account is swapped before the entry, so the whole time on the map runs with the one id
    // that the item use records are compared against.
    void BeforeZoneEntry() override {
        m_savedAccount = g_session.m_accountId;
        g_session.m_accountId = kOwnAccount;
    }
    // Lists, equipment, pet value and locked index are set to fixed values and not to saved ones;
    // only the account and the message texts are restored from copies.
    void AfterZoneExit() override {
        g_session.m_accountId = m_savedAccount;
        g_session.m_inventoryItems.clear();
        g_session.ClearStorageList();
        g_session.ClearCartList();
        g_session.ClearEquipment();
        g_session.m_petValues[2] = 100;
        g_session.m_lockedItemIndex = 0;
        // When SetUp returned early this map is empty, so no table entry is overwritten with a
        // text that was never saved.
        for (auto& [id, text] : m_savedTexts)
            g_msgStringTable[id] = text;
        g_windowMgr.RemoveAllWindows();
    }
    void SetUp() override {
        ZoneMapModeTest::SetUp();
        // A fatal failure or a skip inside the base SetUp only leaves that function. Without this
        // check the code below would go on to use a mode that may not exist.
        if (HasFatalFailure() || IsSkipped())
            return;
        AllSent();
        for (auto& [id, text] : kTexts) {
            // The old text must be copied before the next line replaces it, otherwise the exit
            // would restore the test text.
            m_savedTexts[id] = g_msgStringTable[id];
            g_msgStringTable[id] = text;
        }
        m_chat = AddChatWindow();
        // Two single items and one stack of five; the difference decides whether a drop goes out
        // at once or asks for a count.
        g_session.m_inventoryItems = {MakeListItem(kPotionIndex, 1, 501),
                                      MakeListItem(kSwordIndex, 1, 1201, 4),
                                      MakeListItem(kStackIndex, 5, 512)};
        g_session.ClearEquipment();
        // Both pacing times start at 0, so the first request of a test that sets the clock to
        // 1000000 is far beyond the 2000 ms wait.
        m_mode->m_lastItemRequestTime = 0;
        m_mode->m_lastUnequipRequestTime = 0;
    }
    std::vector<std::string> Lines() const { return ChatTexts(m_chat); }
    // The result is passed through because the take-off tests read it: 1 for a request sent, 0 for
    // one refused.
    intptr_t Msg(int message, intptr_t a1 = 0, intptr_t a2 = 0) {
        return m_mode->SendMsg(message, a1, a2, 0, 0);
    }

    ChatLineLog* m_chat = nullptr;
    uint32_t m_savedAccount = 0;
    std::map<int, const char*> m_savedTexts;
};

TEST_F(ItemMessages, TwoEquipsWithinTwoSecondsSendOneAndADropWaitsToo) {
    m_clock.Set(1000000);
    Msg(MM_REQ_WEAR_EQUIP, kSwordIndex, 2);
    EXPECT_EQ(Sent(6), (Bytes{0xA9, 0x00, kSwordIndex, 0, 2, 0}));
    // One millisecond short of the wait. The drop is refused along with the second equip, so both
    // kinds of request are paced by the same last request time.
    m_clock.Set(1000000 + 1999);
    Msg(MM_REQ_WEAR_EQUIP, kSwordIndex, 2);
    Msg(MM_REQ_DROP_ITEM, kPotionIndex, 1);
    EXPECT_TRUE(AllSent().empty());
    // A refused drop must leave the pending flag alone: with nothing sent, no answer would come to
    // clear it.
    EXPECT_EQ(m_mode->m_isItemDropPending, 0);
    // The arrow form keeps the same pacing.
    Msg(MM_WEAR_EQUIP_ARROW, kPotionIndex, 0x8000);
    EXPECT_TRUE(AllSent().empty());
    // Exactly 2000 ms is enough here, since the wait refuses only what is shorter. The mask 0x8000
    // then goes out lowest byte first, as 00 80.
    m_clock.Set(1000000 + 2000);
    Msg(MM_WEAR_EQUIP_ARROW, kPotionIndex, 0x8000);
    EXPECT_EQ(Sent(6), (Bytes{0xA9, 0x00, kPotionIndex, 0, 0x00, 0x80}));
}

TEST_F(ItemMessages, AnItemThatAsksFirstOpensItsConfirmationAndALockedSlotRefuses) {
    // The confirmation window is replaced by a noting one, so the test can see what it is asked
    // without a real dialog.
    NotingWnd* confirm = MakeStandInWindow<NotingWnd>(138);
    ASSERT_NE(confirm, nullptr);
    ItemInfo asking = MakeListItem(9, 1, 2301, 4);
    // This bind state makes the equip request ask first; the other items in the inventory go out
    // directly.
    asking.m_bindState = 1;
    g_session.m_inventoryItems.push_back(asking);
    m_clock.Set(1000000);
    Msg(MM_REQ_WEAR_EQUIP, 9, 16);
    EXPECT_TRUE(AllSent().empty());
    // Instead of a packet, the confirmation receives message 91 with the inventory index and the
    // wear mask, the two values needed to send the equip later.
    ASSERT_EQ(confirm->messages.size(), 1u);
    EXPECT_EQ(confirm->messages[0].message, 91);
    EXPECT_EQ(confirm->messages[0].a, 9);
    EXPECT_EQ(confirm->messages[0].b, 16);
    // Asking counts for the pacing too: the time is stamped although nothing was sent.
    EXPECT_EQ(m_mode->m_lastItemRequestTime, 1000000u);

    ItemInfo worn = MakeListItem(kSwordIndex, 1, 1201, 4);
    worn.m_wornMask = 2;
    // The lock sits on the piece already worn under mask 2, not on the inventory entry, so it is
    // the occupied slot that refuses the new item.
    worn.m_isLocked = 1;
    g_session.SetEquipItem(worn);
    // Five seconds later the pacing no longer applies, which leaves the lock as the reason for the
    // refusal.
    m_clock.Set(1000000 + 5000);
    Msg(MM_REQ_WEAR_EQUIP, kSwordIndex, 2);
    EXPECT_TRUE(AllSent().empty());
    EXPECT_EQ(Lines(), std::vector<std::string>{"locked"});
}

TEST_F(ItemMessages, TakingOffAnEmptySlotReturnsZeroAndAWornPieceGoesOut) {
    EXPECT_EQ(Msg(MM_REQ_TAKEOFF_EQUIP, 1, 0), 0);
    EXPECT_TRUE(AllSent().empty());
    ItemInfo worn = MakeListItem(kSwordIndex, 1, 1201, 4);
    // The mask is a bit and the take-off request names a slot number: mask 2 is bit 1, so the
    // piece is found under slot 1 below.
    worn.m_wornMask = 2;
    g_session.SetEquipItem(worn);
    m_clock.Set(1000000);
    EXPECT_EQ(Msg(MM_REQ_TAKEOFF_EQUIP, 1, 1), 0); // the alternate set holds nothing there
    // The refused tries before this one did not start the pacing, since this request passes at the
    // same clock value.
    EXPECT_EQ(Msg(MM_REQ_TAKEOFF_EQUIP, 1, 0), 1);
    // The record names the piece by its inventory index, 4, not by the slot it was taken from.
    EXPECT_EQ(Sent(4), (Bytes{0xAB, 0x00, kSwordIndex, 0}));
    EXPECT_EQ(Msg(MM_REQ_TAKEOFF_EQUIP, 1, 0), 0); // within 2000 ms of the last
    EXPECT_TRUE(AllSent().empty());
}

TEST_F(ItemMessages, AnOpenDealRefusesEquipTakeOffAndUseWithItsLine) {
    MakeStandInWindow<NotingWnd>(kExchangeWnd);
    // A piece really is worn, so the take-off below is refused because of the deal and not because
    // the slot is empty.
    ItemInfo worn = MakeListItem(kSwordIndex, 1, 1201, 4);
    worn.m_wornMask = 2;
    g_session.SetEquipItem(worn);
    Msg(MM_REQ_WEAR_EQUIP, kPotionIndex, 2);
    EXPECT_EQ(Msg(MM_REQ_TAKEOFF_EQUIP, 1, 0), 0);
    Msg(MM_REQ_USE_ITEM, kPotionIndex);
    EXPECT_TRUE(AllSent().empty());
    // One line for each of the three requests, in order, so no refusal is silent.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"deal open", "deal open", "deal open"}));
}

TEST_F(ItemMessages, AUseCarriesTheOwnAccountAndWaitsForItsAnswer) {
    Msg(MM_REQ_USE_ITEM, kPotionIndex);
    // The index takes two bytes and the account four, lowest byte first. Sending sets the pending
    // flag that holds back the next uses.
    EXPECT_EQ(Sent(8), (Bytes{0x39, 0x04, kPotionIndex, 0, 0xC3, 0xB2, 0xA1, 0x00}));
    EXPECT_EQ(m_mode->m_isItemUsePending, 1);
    // Pending: nothing more goes out, whatever the item.
    Msg(MM_REQ_USE_ITEM, kStackIndex);
    Msg(MM_REQ_USE_ITEM, kSwordIndex);
    EXPECT_TRUE(AllSent().empty());
    // With the flag cleared, index 0 must be refused for its own sake: it names no inventory
    // entry.
    m_mode->m_isItemUsePending = 0;
    Msg(MM_REQ_USE_ITEM, 0);
    EXPECT_TRUE(AllSent().empty());
}

TEST_F(ItemMessages, ASittingPlayerCannotUseTheRestingItems) {
    ASSERT_NE(m_mode->m_world->m_player, nullptr);
    // State 6 is the one the use request treats as sitting. The player has to exist first, hence
    // the fatal check above.
    m_mode->m_world->m_player->m_state = 6;
    g_session.m_inventoryItems.push_back(MakeListItem(8, 1, 605));
    Msg(MM_REQ_USE_ITEM, 8);
    EXPECT_TRUE(AllSent().empty());
    EXPECT_EQ(Lines(), std::vector<std::string>{"not while sitting"});
    // The potion goes out in the same state, so the refusal depends on the item id as well as on
    // sitting. It also shows that the refused use left nothing pending.
    Msg(MM_REQ_USE_ITEM, kPotionIndex);
    EXPECT_EQ(Sent(8), (Bytes{0x39, 0x04, kPotionIndex, 0, 0xC3, 0xB2, 0xA1, 0x00}));
    // The fixture's exit does not reset the player's state, so the test does.
    m_mode->m_world->m_player->m_state = 0;
}

TEST_F(ItemMessages, AStackOpensTheCountWindowAndASingleItemDropsAtOnce) {
    MakeStandInWindow<NotingWnd>(kItemWnd);
    NotingWnd* count = MakeStandInWindow<NotingWnd>(kItemDropCntWnd);
    ASSERT_NE(count, nullptr);
    m_clock.Set(1000000);
    // The arguments are the drag kind, the item, its count and the slot it came from. A count of
    // five leads to the question, a count of one does not.
    m_mode->SetDragItem(1, g_session.GetInventoryItem(kStackIndex), 5, -1);
    Msg(MM_DROP_DRAGGED, 5000, 5000);
    EXPECT_TRUE(AllSent().empty());
    // The first message sends nothing and the drag stays alive: the count window is shown and
    // given message 13, and the request waits for its answer.
    ASSERT_EQ(count->messages.size(), 1u);
    EXPECT_EQ(count->messages[0].message, 13);
    EXPECT_TRUE(count->m_show);
    // The window answers with the chosen count.
    Msg(MM_DROP_DRAGGED_COUNT, 2);
    // Two of the five go out. The answer also ends the drag, hides the count window and marks the
    // drop as pending.
    EXPECT_EQ(Sent(6), (Bytes{0xC4, 0x02, kStackIndex, 0, 2, 0}));
    EXPECT_EQ(m_mode->m_isItemDropPending, 1);
    EXPECT_EQ(m_mode->m_dragInfo.kind, 0);
    EXPECT_FALSE(count->m_show);

    // Both guards have to be lifted for a second drop: the pending flag by hand, the 2000 ms by
    // moving the clock.
    m_mode->m_isItemDropPending = 0;
    m_clock.Set(1000000 + 5000);
    m_mode->SetDragItem(1, g_session.GetInventoryItem(kPotionIndex), 1, -1);
    Msg(MM_DROP_DRAGGED, 5000, 5000);
    EXPECT_EQ(Sent(6), (Bytes{0xC4, 0x02, kPotionIndex, 0, 1, 0}));
}

TEST_F(ItemMessages, AnItemHeldByAnOperationIsNotDroppedAndThePlayerIsTold) {
    MakeStandInWindow<NotingWnd>(kItemWnd);
    // One item index at a time can be held this way, which is why the sword still drops at the end
    // of the test.
    g_session.m_lockedItemIndex = kPotionIndex;
    m_clock.Set(1000000);
    m_mode->SetDragItem(1, g_session.GetInventoryItem(kPotionIndex), 1, -1);
    BoxAnswerMode box(m_mode.get(), 141);
    g_modeMgr.m_curMode = &box;
    Msg(MM_DROP_DRAGGED, 5000, 5000);
    g_modeMgr.m_curMode = m_mode.get();
    EXPECT_TRUE(AllSent().empty());
    EXPECT_EQ(m_mode->m_dragInfo.kind, 0);
    ASSERT_EQ(box.m_texts.size(), 1u);
    EXPECT_EQ(box.m_texts[0], "held by an operation");
    EXPECT_EQ(box.m_titles[0], CodePageLiteral("메시지", 949));
    // Another item drops as ever.
    m_mode->SetDragItem(1, g_session.GetInventoryItem(kSwordIndex), 1, -1);
    // The clock has not moved since the refusal, so a refused drop does not start the pacing
    // either.
    Msg(MM_DROP_DRAGGED, 5000, 5000);
    EXPECT_EQ(Sent(6), (Bytes{0xC4, 0x02, kSwordIndex, 0, 1, 0}));
}

TEST_F(ItemMessages, ADropWithoutTheInventoryWindowOrOfAGoneItemEndsTheDrag) {
    m_clock.Set(1000000);
    m_mode->SetDragItem(1, g_session.GetInventoryItem(kPotionIndex), 1, -1);
    Msg(MM_DROP_DRAGGED, 5000, 5000);
    // Without the inventory window the player gets a line and the drag ends, so no item is left
    // hanging on the cursor.
    EXPECT_EQ(Lines(), std::vector<std::string>{"no inventory"});
    EXPECT_EQ(m_mode->m_dragInfo.kind, 0);
    MakeStandInWindow<NotingWnd>(kItemWnd);
    ItemInfo gone = MakeListItem(40, 1, 501);
    m_mode->SetDragItem(1, gone, 1, -1);
    Msg(MM_DROP_DRAGGED, 5000, 5000);
    EXPECT_EQ(m_mode->m_dragInfo.kind, 0);
    EXPECT_TRUE(AllSent().empty());
}

TEST_F(ItemMessages, AShortcutEntryDroppedOutsideGoesBackToItsBar) {
    // The map entry made the real bar, which stays until every window goes.
    g_windowMgr.RemoveAllWindows();
    NotingWnd* bar = MakeStandInWindow<NotingWnd>(kShortCutWnd);
    ASSERT_NE(bar, nullptr);
    // Kind 7 marks an entry dragged from the shortcut bar and 3 is the slot it left. Such a drop
    // concerns the bar alone, so the item itself must stay and no request may go out.
    m_mode->SetDragItem(7, g_session.GetInventoryItem(kPotionIndex), 1, 3);
    Msg(MM_DROP_DRAGGED, 5000, 5000);
    EXPECT_EQ(bar->drops, 1);
    EXPECT_EQ(m_mode->m_dragInfo.kind, 0);
    EXPECT_TRUE(AllSent().empty());
}

TEST_F(ItemMessages, MovesMarkTheirSourceEntryAndSendIndexAndCount) {
    // Storage entry 7 holds nine and cart entry 8 holds four, so a move of three takes part of
    // either stack.
    g_session.AddStorageItem(MakeListItem(7, 9, 909));
    g_session.AddCartItem(MakeListItem(8, 4, 910));
    struct Case {
        int message;
        int index;
        Bytes packet;
    };
    // All six share one form of eight bytes: id, two-byte index, four-byte count. They run back to
    // back without the clock moving, so moves are not paced.
    const Case cases[] = {
        {MM_REQ_PUT_STORAGE, kStackIndex, {0x3B, 0x09, kStackIndex, 0, 3, 0, 0, 0}},
        {MM_REQ_GET_STORAGE, 7, {0x63, 0x09, 7, 0, 3, 0, 0, 0}},
        {MM_REQ_PUT_CART, kPotionIndex, {0x26, 0x01, kPotionIndex, 0, 3, 0, 0, 0}},
        {MM_REQ_GET_CART, 8, {0x27, 0x01, 8, 0, 3, 0, 0, 0}},
        {MM_REQ_STORAGE_TO_CART, 7, {0x28, 0x01, 7, 0, 3, 0, 0, 0}},
        {MM_REQ_CART_TO_STORAGE, 8, {0x29, 0x01, 8, 0, 3, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Msg(c.message, c.index, 3);
        EXPECT_EQ(Sent(8), c.packet);
    }
    // The entry a move takes from is marked as locked in its own list; the sword, which no request
    // names, shows that the others are left alone.
    EXPECT_EQ(g_session.GetInventoryItem(kStackIndex).m_isLocked, 1);
    EXPECT_EQ(g_session.GetInventoryItem(kPotionIndex).m_isLocked, 1);
    EXPECT_EQ(g_session.GetInventoryItem(kSwordIndex).m_isLocked, 0);
    // Entries 7 and 8 are each the source of two moves in the table, and both went out, so a mark
    // does not hold back a further move.
    EXPECT_EQ(g_session.GetStorageItem(7).m_isLocked, 1);
    EXPECT_EQ(g_session.GetCartItem(8).m_isLocked, 1);
}

TEST_F(ItemMessages, TheOneValueRequestsSendTheirFieldsAtTheirWidths) {
    struct Case {
        int message;
        intptr_t a1, a2;
        Bytes packet;
    };
    // Argument order and record order can differ: MM_REQ_INSERT_CARD gets 4 and 12 but sends 12
    // first, and MM_REQ_MAKE_ITEM2 sends its second argument ahead of 1201, which is B1 04. Widths
    // differ as well, from one byte for the pet command to four for the captured monster.
    const Case cases[] = {
        {MM_REQ_CLOSE_STORAGE, 0, 0, {0x93, 0x01}},
        {MM_REQ_REMOVE_CART, 0, 0, {0x2A, 0x01}},
        {MM_REQ_REMOVE_OPTION_BIT4, 0, 0, {0x2A, 0x01}},
        {MM_REQ_REMOVE_OPTION_OTHER, 0, 0, {0x2A, 0x01}},
        {MM_REQ_IDENTIFY_ITEM, 0x0102, 0, {0x78, 0x01, 0x02, 0x01}},
        {MM_REQ_CARD_TARGETS, 12, 0, {0x7A, 0x01, 12, 0}},
        {MM_REQ_INSERT_CARD, 4, 12, {0x7C, 0x01, 12, 0, 4, 0}},
        {MM_REQ_MAKE_ITEM2, 1201, 2, {0x5B, 0x02, 2, 0, 0xB1, 0x04}},
        {MM_REQ_MAKE_ARROW, 1750, 0, {0xAE, 0x01, 0xD6, 0x06}},
        {MM_REQ_CHANGE_CART, 3, 0, {0xAF, 0x01, 3, 0}},
        {MM_REQ_REFINE_WEAPON, 0x01020304, 0, {0x22, 0x02, 4, 3, 2, 1}},
        {MM_REQ_SELECT_PET_EGG, 6, 0, {0xA7, 0x01, 6, 0}},
        {MM_REQ_PET_EGG_INFO, 6, 0, {0xA8, 0x01, 6, 0}},
        {MM_REQ_CAPTURE_MONSTER, 110004, 0, {0x9F, 0x01, 0xB4, 0xAD, 0x01, 0x00}},
        {MM_REQ_PET_COMMAND, 2, 0, {0xA1, 0x01, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Msg(c.message, c.a1, c.a2);
        EXPECT_EQ(Sent(c.packet.size()), c.packet);
    }
    // The mode remembers the card index for later steps; 12 is the card in both card rows.
    EXPECT_EQ(m_mode->m_cardIndex, 12);
    EXPECT_TRUE(AllSent().empty());
}

TEST_F(ItemMessages, ForgingSendsTheThreeMaterialIds) {
    // The message takes a pointer to three consecutive items and reads their ids, so all three
    // must exist. An id of 0 stands for an unused place and is sent as zero, which keeps the
    // record at 2 + 2 + 3 * 2 = 10 bytes.
    ItemInfo materials[3] = {MakeListItem(1, 1, 1010), MakeListItem(2, 1, 1011),
                             MakeListItem(3, 1, 0)};
    Msg(MM_REQ_MAKE_ITEM, 1201, reinterpret_cast<intptr_t>(materials));
    EXPECT_EQ(Sent(10), (Bytes{0x8E, 0x01, 0xB1, 0x04, 0xF2, 0x03, 0xF3, 0x03, 0, 0}));
}

TEST_F(ItemMessages, APetNameIsCutTo23BytesAndEndsInZero) {
    const std::string longName(30, 'p');
    Msg(MM_REQ_RENAME_PET, reinterpret_cast<intptr_t>(longName.c_str()));
    // Starting from 26 zero bytes, the loop below writes 23 letters at 2 to 24, so byte 25 remains
    // the terminator although the name has 30 letters.
    Bytes expected(26, 0);
    expected[0] = 0xA5;
    expected[1] = 0x01;
    for (int i = 0; i < 23; ++i)
        expected[size_t(2 + i)] = 'p';
    EXPECT_EQ(Sent(26), expected);
    Msg(MM_REQ_RENAME_PET, reinterpret_cast<intptr_t>("Poring"));
    const Bytes got = Sent(26);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(got.data() + 2)), "Poring");
    EXPECT_EQ(got[25], 0);
}

TEST_F(ItemMessages, PetActsEndingInZeroOrOneWaitForIntimacy) {
    // 899 is one below the intimacy needed. Acts are sorted by their last digit, so 10 and 21 are
    // held back here, and -1 is refused too.
    g_session.m_petValues[2] = 899;
    Msg(MM_REQ_PET_ACT, 10);
    Msg(MM_REQ_PET_ACT, 21);
    Msg(MM_REQ_PET_ACT, -1);
    EXPECT_TRUE(AllSent().empty());
    // Last digit 2: this act goes out even with too little intimacy.
    Msg(MM_REQ_PET_ACT, 12);
    EXPECT_EQ(Sent(6), (Bytes{0xA9, 0x01, 12, 0, 0, 0}));
    // 900 itself is enough, and the act 21 refused above now goes out unchanged.
    g_session.m_petValues[2] = 900;
    Msg(MM_REQ_PET_ACT, 21);
    EXPECT_EQ(Sent(6), (Bytes{0xA9, 0x01, 21, 0, 0, 0}));
}

TEST_F(ItemMessages, ARepairOfNoEntryIsZeroButTheMarkAtSix) {
    Msg(MM_REQ_REPAIR_ITEM, -1);
    // -1 means that no entry was chosen and must not be read as a pointer. The thirteen entry
    // bytes are zero except for FF FF at offset 6 of the record.
    EXPECT_EQ(Sent(15), (Bytes{0xFD, 0x01, 0, 0, 0, 0, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0}));
    const uint8_t entry[13] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
    // Any real entry arrives as a pointer, and its thirteen bytes follow the id unchanged.
    Msg(MM_REQ_REPAIR_ITEM, reinterpret_cast<intptr_t>(entry));
    EXPECT_EQ(Sent(15), (Bytes{0xFD, 0x01, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
}

TEST_F(ItemMessages, AMaterialDragCarriesItsIdAndPicture) {
    // A leftover count is planted so that its reset to 0 at the end can be seen.
    m_mode->m_dragInfo.count = 4;
    Msg(MM_DRAG_MAKE_MATERIAL, reinterpret_cast<intptr_t>("1010"));
    EXPECT_EQ(m_mode->m_dragInfo.kind, 14);
    EXPECT_EQ(m_mode->m_dragInfo.idText, "1010");
    // The picture path is derived from the id text, so the drag must hold the same path the
    // session gives for "1010".
    EXPECT_EQ(m_mode->m_dragInfo.resName, g_session.GetItemResPath("1010", true));
    EXPECT_EQ(m_mode->m_dragInfo.count, 0);
}

} // namespace
