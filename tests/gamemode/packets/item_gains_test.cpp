// Items obtained in their three forms, storage additions, item uses by the player and others,
// ammunition and the failed actions, against the session's real inventory and storage.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "actors/able_to_make_effect.h"
#include "actors/npc.h"
#include "effects/byid/vel_effect.h"
#include "gamemode/game_mode.h"
#include "gamemode/packets/zone_dispatch.h"
#include "net/packet_fields.h"
#include "net/packet_ids.h"
#include "session/game_session.h"
#include "session/item_info.h"
#include "support/fake_clock.h"
#include "support/mapless_game_mode.h"
#include "support/msg_text_overrides.h"
#include "support/running_game_mode.h"
#include "support/session_items.h"
#include "support/window_fixtures.h"
#include "support/world_npc.h"
#include "text/msg_string.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "world/world.h"
#include "zone_delivery.h"

namespace {

constexpr uint32_t kOwnAccount = 2000001, kOtherActor = 110050;

// An item-obtained packet of a form: its length, and the fields the tests vary.
struct Pickup {
    // The id picks the packet's form and so its length. The defaults describe an accepted gain of
    // one item 501 at inventory index 7, so a test sets just the fields it is about.
    uint16_t id = PACKET_ZC_ITEM_PICKUP_ACK;
    int index = 7, amount = 1, itemId = 501, type = 0, result = 0, location = 0;
    uint32_t expire = 0;
    int flags = 0;
};

std::vector<uint8_t> PickupBytes(const Pickup& p) {
    // Each later form adds to the end of the one before: 4 bytes of expiry at 23 make 27, and 2
    // bytes of flags at 27 make 29.
    const size_t length = p.id == PACKET_ZC_ITEM_PICKUP_ACK    ? 23
                          : p.id == PACKET_ZC_ITEM_PICKUP_ACK2 ? 27
                                                               : 29;
    std::vector<uint8_t> bytes(length);
    PacketOut out(bytes.data(), bytes.size());
    out.U16(0, p.id);
    out.U16(2, uint32_t(p.index));
    out.U16(4, uint32_t(p.amount));
    out.U16(6, uint32_t(p.itemId));
    out.U8(8, 1);
    // The refine level and the first card are the same in each packet; they come back as m_refine
    // 2 and m_slots[0] 4001.
    out.U8(10, 2);
    out.U16(11, 4001);
    out.U16(19, uint32_t(p.location));
    out.U8(21, uint32_t(p.type));
    out.U8(22, uint32_t(p.result));
    out.U32(23, p.expire);
    out.U16(27, uint32_t(p.flags));
    return bytes;
}

// The item-obtained notice stands in: it notes the messages it gets.
struct NoticeWnd : UIWindow {
    // The meaning of the arguments depends on the message: 36 carries the amount to show in b and
    // a text pointer in c, 34 carries a pointer to the item record in a. The text and the count
    // are copied out here, so the tests can compare them after the call has returned.
    intptr_t SendMsg(UIWindow*, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t) override {
        messages.push_back(message);
        if (message == 36) {
            shown = int(b);
            idText = reinterpret_cast<const char*>(c);
        }
        if (message == 34)
            recordCount = reinterpret_cast<const ItemInfo*>(a)->m_count;
        (void)a;
        return 0;
    }
    // Kept in order of arrival, because the tests check the sequence as well as the content.
    std::vector<int> messages;
    int shown = 0, recordCount = 0;
    std::string idText;
};

// Known wordings replace the client's message strings, so expected chat lines do not depend on a
// text table. The formats must keep their arguments: 153 takes the item name, then the amount.
const std::map<int, const char*> kTexts = {
    {153, "%s %d got"},      {52, "too heavy"},    {53, "cannot hold"},
    {220, "too many kinds"}, {279, "too many"},    {1418, "over the most"},
    {242, "put arrows on"},  {243, "overweight"},  {244, "no skills overweight"},
    {245, "arrows on"},      {1040, "daggers on"}, {1175, "bullets on"},
};

class ItemGains : public ::testing::Test {
protected:
    // The own account is set here because the use packets name their actor by it: kOwnAccount in a
    // packet means the player, another number means someone else.
    void SetUp() override {
        m_texts.Set(kTexts);
        m_chat = AddChatWindow();
        m_notice = MakeStandInWindow<NoticeWnd>(kNotifyItemObtainWnd);
        m_savedAccount = g_session.m_accountId;
        g_session.m_accountId = kOwnAccount;
        g_session.m_inventoryItems.clear();
        g_session.ClearStorageList();
    }
    void TearDown() override {
        m_texts.Restore();
        g_windowMgr.RemoveAllWindows();
        g_session.m_inventoryItems.clear();
        g_session.ClearStorageList();
        // The deal test leaves an offer in the global session and the ammunition test an index in
        // slot 15; both go back to empty here.
        g_session.ClearPartnerExchangeOffer();
        g_session.m_accountId = m_savedAccount;
        g_session.SetSlot15ItemIndex(0);
    }
    std::vector<std::string> Lines() const { return ChatTexts(m_chat); }
    // The amount is passed apart from the item, because the printed gain can differ from the count
    // held: a stack grown from 5 to 8 prints 3.
    std::string Gained(const ItemInfo& item, int shown) const {
        return item.MakeFullName() + " " + std::to_string(shown) + " got";
    }

    // Declared before the mode, so the fake time is in place when the mode is constructed and
    // until after it is destroyed.
    FakeClock m_clock{500000};
    CGameMode m_mode;
    ChatLineLog* m_chat = nullptr;
    NoticeWnd* m_notice = nullptr;
    uint32_t m_savedAccount = 0;
    MsgTextOverrides m_texts;
};

TEST_F(ItemGains, ANewItemIsAddedPrintedAndShownInEachForm) {
    ASSERT_NE(m_notice, nullptr);
    for (uint16_t id :
         {PACKET_ZC_ITEM_PICKUP_ACK, PACKET_ZC_ITEM_PICKUP_ACK2, PACKET_ZC_ITEM_PICKUP_ACK3}) {
        SCOPED_TRACE(id);
        // SetUp runs once for the whole test, so each form starts by emptying what the previous
        // one left.
        g_session.m_inventoryItems.clear();
        m_chat->m_lines.clear();
        m_notice->messages.clear();
        // A leftover id gives the later emptiness check something to prove: the packet has to
        // clear the list.
        m_mode.m_pickupItemIds = {90001};
        Pickup p;
        p.id = id;
        p.amount = 4;
        p.expire = 77;
        p.flags = 1;
        Deliver(m_mode, PickupBytes(p));
        EXPECT_TRUE(m_mode.m_pickupItemIds.empty());
        ASSERT_TRUE(g_session.HasInventoryItem(7));
        const ItemInfo held = g_session.GetInventoryItem(7);
        EXPECT_EQ(held.m_count, 4);
        EXPECT_EQ(held.GetItemId(), 501);
        EXPECT_EQ(held.m_refine, 2);
        EXPECT_EQ(held.m_slots[0], 4001);
        EXPECT_EQ(held.m_wornMask, 0);
        // The same 77 and flag 1 are set for all three forms. The first has no room for either and
        // must leave 0; the second carries the expiry, and just the third carries the flags too.
        EXPECT_EQ(held.m_expireTime, id == PACKET_ZC_ITEM_PICKUP_ACK ? 0 : 77);
        EXPECT_EQ(held.m_bindState, id == PACKET_ZC_ITEM_PICKUP_ACK3 ? 1 : 0);
        EXPECT_EQ(Lines(), std::vector<std::string>{Gained(held, 4)});
        // The order is part of the check: 76 comes first, then 36 with the amount and the id as
        // text, then 34 with the item record.
        EXPECT_EQ(m_notice->messages, (std::vector<int>{76, 36, 34}));
        EXPECT_EQ(m_notice->shown, 4);
        EXPECT_EQ(m_notice->idText, "501");
    }
}

TEST_F(ItemGains, TypeTenIsWornAtTheAmmunitionSlot) {
    Pickup p;
    p.type = 10;
    p.itemId = 1750;
    Deliver(m_mode, PickupBytes(p));
    // The packet's location is left at 0, so the mask 0x8000, bit 15, comes from the type alone.
    // The item also stays in the inventory while marked as worn.
    EXPECT_EQ(g_session.GetInventoryItem(7).m_wornMask, 0x8000);
}

TEST_F(ItemGains, AHeldStackShowsTheGainAndStoresThePacketAmount) {
    Pickup p;
    // With result 3 the amount is the new total of the stack, not what was added to it.
    p.result = 3;
    p.amount = 8;
    p.location = 2;
    // Not yet held: the whole amount is shown.
    Deliver(m_mode, PickupBytes(p));
    EXPECT_EQ(m_notice->shown, 8);
    EXPECT_EQ(g_session.GetInventoryItem(7).m_count, 8);
    EXPECT_EQ(g_session.GetInventoryItem(7).m_equipMask, 0); // type 0 keeps no location

    // With 5 already held, a total of 8 means a gain of 8 - 5 = 3. Adding the packet's amount to
    // the stack would give 13.
    g_session.m_inventoryItems = {MakeListItem(7, 5, 501)};
    m_chat->m_lines.clear();
    Deliver(m_mode, PickupBytes(p));
    EXPECT_EQ(m_notice->shown, 3);
    // The record given to the notice already has the new total, while the amount shown is the
    // gain.
    EXPECT_EQ(m_notice->recordCount, 8);
    EXPECT_EQ(g_session.GetInventoryItem(7).m_count, 8);
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0], Gained(g_session.GetInventoryItem(7), 3));
}

TEST_F(ItemGains, AFinishedDealIsAppliedOnceWithTheNextHeldStack) {
    ItemInfo offered = MakeListItem(30, 2, 909);
    g_session.AddPartnerExchangeItem(offered);
    g_session.SetPartnerExchangeMoney(150);
    const int money = g_session.m_money;
    // An exchange state of 1 with an offer waiting is what the next result 3 packet completes: the
    // partner's item and money go to the player and the state returns to 0.
    m_mode.m_exchangeState = 1;
    Pickup p;
    p.result = 3;
    p.amount = 2;
    Deliver(m_mode, PickupBytes(p));
    EXPECT_EQ(m_mode.m_exchangeState, 0);
    EXPECT_EQ(g_session.GetInventoryItem(30).m_count, 2);
    EXPECT_EQ(g_session.m_money, money + 150);
    // The same packet again arrives with the state at 0. A second application would show as 4 of
    // item 30 and 300 more money.
    Deliver(m_mode, PickupBytes(p));
    EXPECT_EQ(g_session.GetInventoryItem(30).m_count, 2);
    EXPECT_EQ(g_session.m_money, money + 150);
    // TearDown does not restore the money, so the test does.
    g_session.m_money = money;
}

TEST_F(ItemGains, RefusalsPrintTheirTextsAndResultsPastTheFormDoNothing) {
    struct Case {
        uint16_t id;
        int result;
        std::vector<std::string> lines;
    };
    // Results 1 and 6 share one text. Result 7 has a text in the third form alone, so for the
    // other two it is already past the end, as 8 is for the third.
    const Case cases[] = {
        {PACKET_ZC_ITEM_PICKUP_ACK, 1, {"cannot hold"}},
        {PACKET_ZC_ITEM_PICKUP_ACK, 2, {"too heavy"}},
        {PACKET_ZC_ITEM_PICKUP_ACK, 4, {"too many kinds"}},
        {PACKET_ZC_ITEM_PICKUP_ACK, 5, {"too many"}},
        {PACKET_ZC_ITEM_PICKUP_ACK, 6, {"cannot hold"}},
        {PACKET_ZC_ITEM_PICKUP_ACK, 7, {}},
        {PACKET_ZC_ITEM_PICKUP_ACK2, 7, {}},
        {PACKET_ZC_ITEM_PICKUP_ACK3, 7, {"over the most"}},
        {PACKET_ZC_ITEM_PICKUP_ACK3, 8, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.result);
        m_chat->m_lines.clear();
        Pickup p;
        p.id = c.id;
        p.result = c.result;
        Deliver(m_mode, PickupBytes(p));
        EXPECT_EQ(Lines(), c.lines);
        // No case may add anything, which is also why the inventory needs no clearing between
        // cases.
        EXPECT_EQ(g_session.GetInventoryCount(), 0);
    }
}

TEST_F(ItemGains, AStorageAdditionMergesByIndex) {
    std::vector<uint8_t> bytes(22);
    PacketOut out(bytes.data(), bytes.size());
    out.U16(0, PACKET_ZC_STORAGE_ITEM_ADDED);
    out.U16(2, 12);
    // The amount takes 32 bits here, and 70000 would not fit into the 16 bits of an obtained
    // item's amount.
    out.U32(4, 70000);
    out.U16(8, 1201);
    out.U8(10, 4);
    out.U8(11, 1);
    out.U8(13, 7);
    // The last two bytes of the packet are the fourth card, read back as m_slots[3].
    out.U16(20, 4444);
    Deliver(m_mode, bytes);
    // The second delivery has the same index 12, so it must raise the one record to 70000 + 70000
    // = 140000 and not add a second.
    Deliver(m_mode, bytes);
    ASSERT_EQ(g_session.GetStorageItemCount(), 1);
    const ItemInfo stored = g_session.GetStorageItem(12);
    EXPECT_EQ(stored.m_count, 140000);
    EXPECT_EQ(stored.GetItemId(), 1201);
    EXPECT_EQ(stored.m_kind, 4);
    EXPECT_EQ(stored.m_refine, 7);
    EXPECT_EQ(stored.m_slots[3], 4444);
}

// Remaining is what is left of the stack after the use, not what was used up. Result 0 is a failed
// use and 1 a successful one.
std::vector<uint8_t> UseBytes(int index, int itemId, uint32_t actor, int remaining, int result) {
    std::vector<uint8_t> bytes(13);
    PacketOut out(bytes.data(), bytes.size());
    out.U16(0, PACKET_ZC_USE_ITEM_ACK2);
    out.U16(2, uint32_t(index));
    out.U16(4, uint32_t(itemId));
    out.U32(6, actor);
    out.U16(10, uint32_t(remaining));
    out.U8(12, uint32_t(result));
    return bytes;
}

TEST_F(ItemGains, AnotherActorsUseLeavesTheInventoryAndThePendingUseAlone) {
    g_session.m_inventoryItems = {MakeListItem(7, 5, 501)};
    m_mode.m_isItemUsePending = 1;
    // The index and item match a stack the player holds, so the actor's number is the one thing
    // that keeps the count at 5 instead of 1.
    Deliver(m_mode, UseBytes(7, 501, kOtherActor, 1, 1));
    EXPECT_EQ(g_session.GetInventoryItem(7).m_count, 5);
    EXPECT_EQ(m_mode.m_isItemUsePending, 1);
}

TEST_F(ItemGains, TheOwnUseLeavesTheRemainingAmountAndAFailureOnlyClearsThePending) {
    g_session.m_inventoryItems = {MakeListItem(7, 5, 501)};
    m_mode.m_isItemUsePending = 1;
    // The failed answer still carries a remaining amount of 1; the count staying at 5 shows that
    // it is ignored.
    Deliver(m_mode, UseBytes(7, 501, kOwnAccount, 1, 0));
    EXPECT_EQ(m_mode.m_isItemUsePending, 0);
    EXPECT_EQ(g_session.GetInventoryItem(7).m_count, 5);
    m_mode.m_isItemUsePending = 1;
    // The stack is set to 2. Subtracting the field instead would leave 5 - 2 = 3.
    Deliver(m_mode, UseBytes(7, 501, kOwnAccount, 2, 1));
    EXPECT_EQ(m_mode.m_isItemUsePending, 0);
    EXPECT_EQ(g_session.GetInventoryItem(7).m_count, 2);
    // A remaining amount of 0 removes the record altogether instead of keeping an empty stack.
    Deliver(m_mode, UseBytes(7, 501, kOwnAccount, 0, 1));
    EXPECT_FALSE(g_session.HasInventoryItem(7));
    Deliver(m_mode, UseBytes(9, 501, kOwnAccount, 0, 1)); // not held: nothing to take
    EXPECT_EQ(g_session.GetInventoryCount(), 0);
}

TEST_F(ItemGains, AmmunitionOpensTheNextEquipRequestAtOnce) {
    std::vector<uint8_t> bytes(4);
    PacketOut out(bytes.data(), bytes.size());
    out.U16(0, PACKET_ZC_AMMO_EQUIPPED);
    out.U16(2, 9);
    // The last request lies 1 before the fake time. The answer moves it back to 498000, a full
    // 2000 before now, so the wait counts as over.
    m_mode.m_lastItemRequestTime = 499999;
    Deliver(m_mode, bytes);
    EXPECT_EQ(g_session.m_slot15ItemIndex, 9);
    EXPECT_EQ(m_mode.m_lastItemRequestTime, 500000u - 2000u);
}

TEST_F(ItemGains, AFailedActionTellsWhyAndAmmunitionIsNamedByJob) {
    struct Case {
        int result;
        int job;
        std::vector<std::string> lines;
    };
    // The job matters for result 3 alone, where 12 and 4065 share a text and 25 has none. Results
    // 4 and -1 lie outside the known ones and print nothing; -1 has 0xFFFF in its low 16 bits.
    const Case cases[] = {
        {0, 0, {"put arrows on"}},
        {1, 0, {"overweight"}},
        {2, 0, {"no skills overweight"}},
        {3, 3, {"arrows on"}},
        {3, 12, {"daggers on"}},
        {3, 4065, {"daggers on"}},
        {3, 24, {"bullets on"}},
        {3, 25, {}},
        {4, 0, {}},
        {-1, 0, {}},
    };
    // The job is global and not covered by TearDown, so it is saved here and put back after the
    // loop.
    const int savedJob = g_session.m_job;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.result << " " << c.job);
        m_chat->m_lines.clear();
        g_session.m_job = c.job;
        std::vector<uint8_t> bytes(4);
        PacketOut out(bytes.data(), bytes.size());
        out.U16(0, PACKET_ZC_ACTION_FAILED);
        out.U16(2, uint32_t(c.result));
        Deliver(m_mode, bytes);
        EXPECT_EQ(Lines(), c.lines);
    }
    g_session.m_job = savedJob;
}

// Another actor's use on a world with that actor: its item effect starts on it.
TEST(ItemUseOnTheWorld, AnotherActorsUsePlaysTheItemsEffectOnThatActor) {
    // The starter below captures nothing, so the list and the effect it uses have to be static.
    static std::vector<int> started;
    static CVelEffect effect;
    // A static list outlives the test and would still hold the ids of an earlier run when the
    // tests are repeated in one process.
    started.clear();
    std::unique_ptr<CGameMode> mode = MakeMaplessGameMode();
    RunGameMode(*mode, kOwnAccount);
    ASSERT_NE(MakeNpc(*mode, kOtherActor), nullptr);
    CAbleToMakeEffect::SetStarter([](CAbleToMakeEffect*, int id, int, int, int, int) {
        started.push_back(id);
        return &effect;
    });
    Deliver(*mode, UseBytes(7, 12045, kOtherActor, 0, 0));
    EXPECT_TRUE(started.empty()); // a failed use shows nothing
    Deliver(*mode, UseBytes(7, 12045, kOtherActor, 0, 1));
    // One entry for two deliveries: item 12045 starts effect 593 on success, and the failed use
    // before it added nothing.
    EXPECT_EQ(started, std::vector<int>{593});
    CAbleToMakeEffect::SetStarter(nullptr);
    // The starter handed out a static object, so the actor's effect list is emptied before the
    // mode and its actors go.
    if (CGameActor* npc = mode->m_world->GetActor(kOtherActor))
        npc->m_effectList.clear();
    mode.reset();
    EndGameMode();
}

} // namespace
