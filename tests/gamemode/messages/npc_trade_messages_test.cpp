// The NPC, shop, deal and store requests on the entered map against the session's real lists:
// every byte each one sends reaches the scripted zone peer, and the limits and guards hold (the
// 2048-byte lists, the shared one-second list guard, the portal walk, the deal's checks).
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "actors/game_actor.h"
#include "app/mode_messages.h"
#include "gamemode/chatcmd/chat_command_table.h"
#include "session/game_session.h"
#include "session/item_info.h"
#include "support/msg_text_overrides.h"
#include "support/session_items.h"
#include "support/window_fixtures.h"
#include "support/zone_map_mode_test.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "world/world.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Sends NPC, shop, deal and store messages through a live map mode and compares the bytes that
// arrive at the scripted peer. A test fills the global session's lists, calls Msg, then reads the
// peer with Sent or AllSent; reading uses the bytes up, so each check sees just what came since
// the last one. Refusals show as an empty read, sometimes with a chat line taken from kTexts. The
// fixture sets the account before zone entry and empties the session's lists after it, because the
// session outlives the mode.
constexpr uint32_t kOwnAccount = 0x00A1B2C3;
constexpr uint32_t kNpc = 0x01020304, kPartner = 0x00C0FFEE;

const std::map<int, const char*> kTexts = {
    {531, "too long"}, {72, "deal pending"}, {51, "equipped"}, {297, "deal full"}};

// Writes the low byte first and drops anything above 16 bits. The buffer must already reach at +
// 1, as nothing here grows it.
void Put16(Bytes& b, size_t at, uint32_t v) {
    b[at] = uint8_t(v);
    b[at + 1] = uint8_t(v >> 8);
}
// The first Put16 keeps just the low half of v, the second takes the high half. 70000 is
// 0x00011170 and becomes 70 11 01 00.
void Put32(Bytes& b, size_t at, uint32_t v) {
    Put16(b, at, v);
    Put16(b, at + 2, v >> 16);
}

ItemInfo PricedItem(int index, int count, int id, int price) {
    ItemInfo item = MakeListItem(index, count, id);
    item.m_price = price;
    return item;
}

class NpcTradeMessages : public ZoneMapModeTest {
protected:
    void BeforeZoneEntry() override {
        m_savedAccount = g_session.m_accountId;
        g_session.m_accountId = kOwnAccount;
    }
    void AfterZoneExit() override {
        g_session.m_accountId = m_savedAccount;
        g_session.ClearNpcTradeLists();
        g_session.ClearShopMakeList();
        g_session.ClearMerchantPurchaseList();
        g_session.ClearOwnExchangeOffer();
        g_session.m_inventoryItems.clear();
        g_session.ClearEquipment();
        m_texts.Restore();
        g_windowMgr.RemoveAllWindows();
    }
    // A fatal failure in the base SetUp returns instead of throwing, so it has to be tested for
    // here before the mode and the peer are used.
    void SetUp() override {
        ZoneMapModeTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        // Discards what entering the map sent, so the first check of a test starts from an empty
        // stream.
        AllSent();
        m_texts.Set(kTexts);
        m_chat = AddChatWindow();
    }
    // The fixture owns the actor it put in the world. It is unlinked before the delete so the
    // world's list holds no dangling pointer, and this comes before the base TearDown, while the
    // mode is still there.
    void TearDown() override {
        if (m_actor && m_mode && m_mode->m_world) {
            m_mode->m_world->m_actors.Remove(m_actor);
            delete m_actor;
        }
        ZoneMapModeTest::TearDown();
    }
    intptr_t Msg(int message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0) {
        return m_mode->SendMsg(message, a1, a2, a3, 0);
    }
    // Messages carry pointers as plain integers. The pointed-to text or record has to live until
    // Msg returns.
    template <class T> intptr_t Ptr(const T* p) { return reinterpret_cast<intptr_t>(p); }
    // Puts the actor in the world's list and its name in the mode's name map, since requests may
    // need either. m_actor remembers one actor for TearDown, so a test calls this once.
    void AddActor(uint32_t id, const char* name) {
        m_actor = new CGameActor;
        m_actor->m_gid = id;
        m_actor->m_job = 100;
        m_mode->m_world->m_actors.push_back(m_actor);
        m_mode->m_actorNames[int(id)] = name;
    }
    std::vector<std::string> Lines() const { return ChatTexts(m_chat); }

    ChatLineLog* m_chat = nullptr;
    CGameActor* m_actor = nullptr;
    uint32_t m_savedAccount = 0;
    MsgTextOverrides m_texts;
};

TEST_F(NpcTradeMessages, DialogAnswersGoOutAsTheirRecords) {
    Msg(MM_REQ_NEXT_SCRIPT, kNpc);
    EXPECT_EQ(Sent(6), (Bytes{0xB9, 0x00, 0x04, 0x03, 0x02, 0x01}));
    // The message takes the choice first and the NPC second; the packet has them the other way
    // round, with the choice as a single last byte.
    Msg(MM_REQ_CHOOSE_MENU, 2, kNpc);
    EXPECT_EQ(Sent(7), (Bytes{0xB8, 0x00, 0x04, 0x03, 0x02, 0x01, 2}));
    // Set beforehand so that the zero below proves the close request ended the talk.
    m_mode->m_isNpcTalking = 1;
    Msg(MM_REQ_CLOSE_NPC_DIALOG, kNpc);
    EXPECT_EQ(Sent(6), (Bytes{0x46, 0x01, 0x04, 0x03, 0x02, 0x01}));
    EXPECT_EQ(m_mode->m_isNpcTalking, 0);
}

TEST_F(NpcTradeMessages, NumbersGoOnlyToAnNpcInTheWorldAndTextsAlsoToNone) {
    // No actor has this id yet, so both answers are dropped. The same number goes out once
    // AddActor has put the NPC in the world.
    Msg(MM_REQ_INPUT_NUMBER, kNpc, 77);
    Msg(MM_REQ_INPUT_TEXT, kNpc, Ptr("hi"));
    EXPECT_TRUE(AllSent().empty());
    // Id 0 passes without an actor. The length 11 is 2 for the packet id, 2 for the length, 4 for
    // the NPC and 3 for "hi" with its terminator.
    Msg(MM_REQ_INPUT_TEXT, 0, Ptr("hi"));
    EXPECT_EQ(Sent(11), (Bytes{0xD5, 0x01, 11, 0, 0, 0, 0, 0, 'h', 'i', 0}));
    AddActor(kNpc, "Kafra");
    Msg(MM_REQ_INPUT_NUMBER, kNpc, 77);
    EXPECT_EQ(Sent(10), (Bytes{0x43, 0x01, 0x04, 0x03, 0x02, 0x01, 77, 0, 0, 0}));
}

TEST_F(NpcTradeMessages, AWarpPortalIsWalkedIntoOnceWhileLeaving) {
    const int32_t portal[3] = {int32_t(kNpc), 45, 1};
    Msg(MM_CONTACTNPC, Ptr(portal));
    EXPECT_EQ(Sent(7), (Bytes{0x90, 0x00, 0x04, 0x03, 0x02, 0x01, 1}));
    EXPECT_EQ(m_mode->m_isLeaving, 1);
    // The same record again sends nothing, because the first contact set m_isLeaving.
    Msg(MM_CONTACTNPC, Ptr(portal));
    EXPECT_TRUE(AllSent().empty());
    // Other NPCs are contacted while leaving.
    const int32_t npc[3] = {int32_t(kNpc), 100, 0};
    Msg(MM_CONTACTNPC, Ptr(npc));
    EXPECT_EQ(Sent(7), (Bytes{0x90, 0x00, 0x04, 0x03, 0x02, 0x01, 0}));
}

// A purchase list of n entries, each a different item id.
void FillPurchases(int n) {
    g_session.ClearNpcTradeLists();
    // Entry i = 510, for example, gets id 1510 and amount 1 + 510 % 3 = 1, the values checked at
    // the end of the longest packet.
    for (int i = 0; i < n; ++i)
        g_session.AddPurchaseItem(MakeListItem(-1, 1 + i % 3, 1000 + i));
}

TEST_F(NpcTradeMessages, APurchaseOf2048BytesGoesAndOneMoreEntryIsRefusedAloud) {
    // The packet is a 4-byte head plus 4 bytes an entry: 512 entries make 2052 bytes and are
    // refused, 511 make exactly 2048 and go.
    FillPurchases(512);
    Msg(MM_REQ_BUY_NPC_ITEMS);
    EXPECT_TRUE(AllSent().empty());
    EXPECT_EQ(Lines(), std::vector<std::string>{"too long"});
    // The refused list stays for the player to shorten.
    EXPECT_EQ(g_session.GetPurchaseItemCount(), 512);
    FillPurchases(511);
    Msg(MM_REQ_BUY_NPC_ITEMS);
    const Bytes sent = Sent(2048);
    ASSERT_EQ(sent.size(), 2048u);
    EXPECT_EQ(sent[0] | sent[1] << 8, 0x00C8);
    EXPECT_EQ(sent[2] | sent[3] << 8, 2048);
    EXPECT_EQ(sent[4] | sent[5] << 8, 1);
    EXPECT_EQ(sent[6] | sent[7] << 8, 1000);
    // The last entry starts at 4 + 4 * 510 = 2044, with the amount before the item id.
    EXPECT_EQ(sent[2044] | sent[2045] << 8, 1 + 510 % 3);
    EXPECT_EQ(sent[2046] | sent[2047] << 8, 1510);
    // Unlike the refused list, a sent one is emptied.
    EXPECT_EQ(g_session.GetPurchaseItemCount(), 0);
}

TEST_F(NpcTradeMessages, TheCashShopFollowsTheSameLimit) {
    // The head is 10 bytes here, as it also carries the 32-bit value 300 and a 16-bit entry count.
    // So 510 entries give 2050 bytes, over the limit, although the NPC purchase takes 511.
    FillPurchases(510);
    Msg(MM_REQ_BUY_CASH_ITEMS, 300);
    EXPECT_TRUE(AllSent().empty());
    EXPECT_EQ(Lines(), std::vector<std::string>{"too long"});
    FillPurchases(2);
    Msg(MM_REQ_BUY_CASH_ITEMS, 300);
    // Two entries give 10 + 2 * 4 = 18 bytes. 300 is 0x012C, and the ids 1000 and 1001 are 0x03E8
    // and 0x03E9.
    EXPECT_EQ(Sent(18), (Bytes{0x88, 0x02, 18, 0, 0x2C, 0x01, 0, 0, 2, 0, 1, 0, 0xE8, 0x03, 2, 0,
                               0xE9, 0x03}));
    EXPECT_EQ(g_session.GetPurchaseItemCount(), 0);
    // A dead player's list only empties.
    FillPurchases(2);
    // The list was refilled first, so the zero count below shows that it was emptied without a
    // packet. The deal request, which goes out for a living player, is silent too.
    m_mode->m_isPlayerDead = 1;
    Msg(MM_REQ_BUY_CASH_ITEMS, 300);
    Msg(MM_REQ_DEAL_BUY, kNpc);
    EXPECT_TRUE(AllSent().empty());
    EXPECT_EQ(g_session.GetPurchaseItemCount(), 0);
}

TEST_F(NpcTradeMessages, TheOwnShopClosedSendsAnEmptyTitleWithTheWholeList) {
    g_session.AddShopMakeItem(PricedItem(3, 2, 501, 1000), false);
    g_session.AddShopMakeItem(PricedItem(4, 1, 502, 70000), false);
    Msg(MM_REQ_OPENSTORE, Ptr("My shop"), 0);
    const Bytes sent = Sent(101);
    // Starting from zeros covers the 80 title bytes at 4 and the open flag at 84, which must both
    // stay empty although a title was passed. Two 8-byte entries follow from 85, hence 85 + 16 =
    // 101.
    Bytes want(101, 0);
    Put16(want, 0, 0x01B2);
    Put16(want, 2, 101);
    Put16(want, 85, 3);
    Put16(want, 87, 2);
    Put32(want, 89, 1000);
    Put16(want, 93, 4);
    Put16(want, 95, 1);
    // A price above 65535 shows that all four bytes are written.
    Put32(want, 97, 70000);
    EXPECT_EQ(sent, want);
    EXPECT_EQ(g_session.m_shopTitle, "");
    EXPECT_EQ(g_session.GetShopMakeItemCount(), 0);
}

TEST_F(NpcTradeMessages, EntriesWithoutAnIndexAreNotCountedInTheLength) {
    g_session.AddShopMakeItem(PricedItem(3, 2, 501, 1000), false);
    // Pushed straight into the list with index 0. The packet must leave it out of both the entries
    // and the length: 85 + 8 = 93, not 101.
    g_session.m_shopMakeItems.push_back(PricedItem(0, 5, 502, 9));
    const std::string title(100, 'T');
    Msg(MM_REQ_OPENSTORE, Ptr(title.c_str()), 1);
    const Bytes sent = AllSent();
    ASSERT_EQ(sent.size(), 93u);
    EXPECT_EQ(sent[2], 93);
    // The title is cut to 79 bytes with its terminator, and the shop opens.
    EXPECT_EQ(std::string(sent.begin() + 4, sent.begin() + 83), std::string(79, 'T'));
    // The title field spans bytes 4 to 83, so 79 characters leave the last byte for the
    // terminator. The open flag comes right after it.
    EXPECT_EQ(sent[83], 0);
    EXPECT_EQ(sent[84], 1);
    EXPECT_EQ(g_session.m_shopTitle, std::string(79, 'T'));
    // The buying store writes the item id from its text and keeps the list.
    g_session.AddShopMakeItem(PricedItem(3, 2, 501, 1000), true);
    g_session.m_shopMakeItems.push_back(PricedItem(0, 5, 502, 9));
    Msg(MM_REQ_OPENBUYINGSTORE, Ptr("Buying"), 1, 50000);
    const Bytes store = AllSent();
    // The buying store's head is 89 bytes: packet id, length, the 32-bit 50000, the flag, then the
    // 80-byte title. One written entry of 8 bytes makes 97.
    ASSERT_EQ(store.size(), 97u);
    Bytes want(97, 0);
    Put16(want, 0, 0x0815);
    Put16(want, 2, 97);
    Put32(want, 4, 50000);
    // The flag stands before the title here, while the own shop's packet has it after.
    want[8] = 1;
    for (size_t i = 0; i < 6; ++i)
        want[9 + i] = uint8_t("Buying"[i]);
    // The item id 501 stands where the own shop's entry has the list index 3.
    Put16(want, 89, 501);
    Put16(want, 91, 2);
    Put32(want, 93, 1000);
    EXPECT_EQ(store, want);
    // Both entries remain, including the one that was not written.
    EXPECT_EQ(g_session.GetShopMakeItemCount(), 2);
}

TEST_F(NpcTradeMessages, ListRequestsShareOneSecond) {
    // The clock is set by hand, so the edge is exact: a request at +999 is dropped and one at
    // +1000 goes.
    m_clock.Set(2000000);
    Msg(MM_REQ_SHOP_ITEM_LIST, kPartner);
    EXPECT_EQ(Sent(6), (Bytes{0x30, 0x01, 0xEE, 0xFF, 0xC0, 0x00}));
    m_clock.Set(2000000 + 999);
    Msg(MM_REQ_SHOP_ITEM_LIST, kPartner);
    // A different request from the one that went out, yet dropped too, which shows that the guard
    // is shared.
    Msg(MM_REQ_BUYING_STORE_ITEM_LIST, kPartner);
    EXPECT_TRUE(AllSent().empty());
    m_clock.Set(2000000 + 1000);
    // The own account is never asked for.
    Msg(MM_REQ_BUYING_STORE_ITEM_LIST, kOwnAccount);
    EXPECT_TRUE(AllSent().empty());
    // Goes out at the same clock value as the refused request for the own account, so a refusal
    // does not start a new second. The requests dropped at +999 did not either.
    Msg(MM_REQ_BUYING_STORE_ITEM_LIST, kPartner);
    EXPECT_EQ(Sent(6), (Bytes{0x60, 0x03, 0xEE, 0xFF, 0xC0, 0x00}));
}

TEST_F(NpcTradeMessages, PurchasesFromAPlayerCountOnlyTheEntriesWritten) {
    g_session.AddMerchantPurchaseItem(MakeListItem(5, 3, 607));
    // The entry with index 0 must be skipped, leaving one entry: 12 bytes of head plus amount 3
    // and index 5 make 16.
    g_session.m_merchantPurchaseItems.push_back(MakeListItem(0, 1, 608));
    Msg(MM_REQ_BUY_FROM_SHOP, kPartner, 42);
    EXPECT_EQ(Sent(16),
              (Bytes{0x01, 0x08, 16, 0, 0xEE, 0xFF, 0xC0, 0x00, 42, 0, 0, 0, 3, 0, 5, 0}));
    // The list is still there after the first request. This packet puts the index first and adds
    // the item id, 607 or 0x025F, so an entry takes 6 bytes and the length is 18.
    Msg(MM_REQ_SELL_TO_BUYING_STORE, kPartner, 43);
    EXPECT_EQ(Sent(18), (Bytes{0x11, 0x08, 18, 0, 0xEE, 0xFF, 0xC0, 0x00, 43, 0, 0, 0, 5, 0, 0x5F,
                               0x02, 3, 0}));
    EXPECT_TRUE(AllSent().empty());
}

TEST_F(NpcTradeMessages, TheSpecialSellListAndItsEmptyForm) {
    g_session.m_inventoryItems = {MakeListItem(7, 5, 909)};
    g_session.AddSellItem(MakeListItem(7, 2, 909));
    // The head is 12 bytes with a 32-bit entry count, and each entry adds an index and an amount.
    // The amount sent is the 2 chosen for sale, not the 5 held.
    Msg(MM_REQ_SELL_LIST_0870, 9);
    EXPECT_EQ(Sent(16), (Bytes{0x70, 0x08, 16, 0, 9, 0, 0, 0, 1, 0, 0, 0, 7, 0, 2, 0}));
    EXPECT_EQ(g_session.GetSellItemCount(), 0);
    Msg(MM_REQ_EMPTY_SELL_LIST_0870, 9);
    EXPECT_EQ(Sent(12), (Bytes{0x70, 0x08, 12, 0, 9, 0, 0, 0, 0, 0, 0, 0}));
    Msg(MM_REQ_CLOSE_SHOP);
    Msg(MM_REQ_CLOSE_BUYING_STORE);
    EXPECT_EQ(Sent(4), (Bytes{0x2E, 0x01, 0x17, 0x08}));
}

TEST_F(NpcTradeMessages, ADealIsAskedOnlyOfANamedActor) {
    // With no actor and no name known for the id, the request is dropped.
    Msg(MM_REQ_EXCHANGE, kPartner);
    EXPECT_TRUE(AllSent().empty());
    AddActor(kPartner, "Trader");
    Msg(MM_REQ_EXCHANGE, kPartner);
    EXPECT_EQ(Sent(6), (Bytes{0xE4, 0x00, 0xEE, 0xFF, 0xC0, 0x00}));
    EXPECT_EQ(m_mode->m_exchangePartnerName, "Trader");
    Msg(MM_ACK_EXCHANGE, 3);
    EXPECT_EQ(Sent(3), (Bytes{0xE6, 0x00, 3}));
    Msg(MM_REQ_CONCLUDE_EXCHANGE);
    Msg(MM_REQ_CANCEL_EXCHANGE);
    Msg(MM_REQ_EXEC_EXCHANGE);
    EXPECT_EQ(Sent(6), (Bytes{0xEB, 0x00, 0xED, 0x00, 0xEF, 0x00}));
}

TEST_F(NpcTradeMessages, OffersRefuseWornItemsAFullDealAndASecondWait) {
    // Index 4 is in the inventory and also in an equipment slot, which makes it a worn item. Index
    // 3 is free to offer.
    g_session.m_inventoryItems = {MakeListItem(3, 5, 501), MakeListItem(4, 1, 1201, 4)};
    g_session.m_equipItems[2] = MakeListItem(4, 1, 1201, 4);
    Msg(MM_REQ_ADD_EXCHANGE_ITEM, 4, 1);
    EXPECT_TRUE(AllSent().empty());
    Msg(MM_REQ_ADD_EXCHANGE_ITEM, 3, 2);
    EXPECT_EQ(Sent(8), (Bytes{0xE8, 0x00, 3, 0, 2, 0, 0, 0}));
    EXPECT_EQ(m_mode->m_isExchangeItemPending, 1);
    EXPECT_EQ(m_mode->m_exchangeItemAmount, 2);
    // Index 0 offers money, with the sum as the amount. It waits like any item while an offer is
    // pending, and the chat lines at the end show that this refusal is silent.
    Msg(MM_REQ_ADD_EXCHANGE_ITEM, 0, 500);
    EXPECT_TRUE(AllSent().empty());
    // Cleared by hand, as no answer from the peer ends the wait in this test.
    m_mode->m_isExchangeItemPending = 0;
    // Fills each slot of the own offer, so the next item meets the full-deal check and not the
    // pending one.
    for (int slot = 0; slot < CGameSession::kExchangeSlots; ++slot)
        g_session.m_myExchangeItems[slot] = MakeListItem(20 + slot, 1, 501);
    Msg(MM_REQ_ADD_EXCHANGE_ITEM, 3, 1);
    EXPECT_TRUE(AllSent().empty());
    // Money still goes with ten goods offered.
    Msg(MM_REQ_ADD_EXCHANGE_ITEM, 0, 500);
    EXPECT_EQ(Sent(8), (Bytes{0xE8, 0x00, 0, 0, 0xF4, 0x01, 0, 0}));
    EXPECT_EQ(Lines(), (std::vector<std::string>{"equipped", "deal full"}));
}

TEST_F(NpcTradeMessages, HostileIllustrationNamesShowNothing) {
    for (const char* name : {"../x", "a\\b", "C:x", "a/b", "..", "a b"}) {
        SCOPED_TRACE(name);
        // Set again for each name, so the empty result shows that a refused name also removes the
        // picture shown before.
        m_mode->m_illustBmpName = "old.bmp";
        Msg(MM_SET_ILLUST, Ptr(name), 2);
        EXPECT_EQ(m_mode->m_illustBmpName, "");
        EXPECT_EQ(m_mode->m_illustPos, -1);
    }
    const std::string tooLong(65, 'a');
    Msg(MM_SET_ILLUST, Ptr(tooLong.c_str()), 2);
    EXPECT_EQ(m_mode->m_illustBmpName, "");
    // A bare name gets ".bmp" added; the next one already ends in ".BMP" and stays as it is, so
    // the ending is matched without regard to case.
    Msg(MM_SET_ILLUST, Ptr("kafra_03"), 2);
    EXPECT_EQ(m_mode->m_illustBmpName, "kafra_03.bmp");
    EXPECT_EQ(m_mode->m_illustPos, 2);
    Msg(MM_SET_ILLUST, Ptr("4_F_KAFRA1.BMP"), 3);
    EXPECT_EQ(m_mode->m_illustBmpName, "4_F_KAFRA1.BMP");
    Msg(MM_SET_ILLUST, Ptr(""), -1);
    EXPECT_EQ(m_mode->m_illustBmpName, "");
    EXPECT_EQ(m_mode->m_illustPos, -1);
}

TEST_F(NpcTradeMessages, TheShopSidesAndASaleGoOut) {
    Msg(MM_REQ_DEAL_BUY, kNpc);
    Msg(MM_REQ_DEAL_SELL, kNpc);
    // Both packets are read in one go, 7 bytes each. They differ in the last byte: 0 for buying, 1
    // for selling.
    EXPECT_EQ(Sent(14), (Bytes{0xC5, 0x00, 0x04, 0x03, 0x02, 0x01, 0, 0xC5, 0x00, 0x04, 0x03, 0x02,
                               0x01, 1}));
    g_session.m_inventoryItems = {MakeListItem(7, 5, 909), MakeListItem(8, 1, 910)};
    g_session.AddSellItem(MakeListItem(7, 2, 909));
    g_session.AddSellItem(MakeListItem(8, 1, 910));
    Msg(MM_REQ_SELL_NPC_ITEMS);
    // 4 bytes of head and two entries of index and amount make 12.
    EXPECT_EQ(Sent(12), (Bytes{0xC9, 0x00, 12, 0, 7, 0, 2, 0, 8, 0, 1, 0}));
    EXPECT_EQ(g_session.GetSellItemCount(), 0);
}

TEST_F(NpcTradeMessages, ClosingTheDealWindowsKeepsTheDialogWhenAsked) {
    // The three fields start away from their cleared values, so each check below shows a real
    // change. The clean-up is local: no packet may go out.
    m_mode->m_isNpcTalking = 1;
    m_mode->m_illustPos = 2;
    m_mode->m_illustBmpName = "kafra.bmp";
    Msg(MM_CLOSE_DEAL_WINDOWS, 1);
    EXPECT_EQ(m_mode->m_isNpcTalking, 0);
    EXPECT_EQ(m_mode->m_illustPos, -1);
    EXPECT_EQ(m_mode->m_illustBmpName, "");
    EXPECT_TRUE(AllSent().empty());
}

} // namespace
