/*
 * Covers the item lists of the global session: inventory, worn equipment, storage, cart, shop and
 * trade lists, and exchange offers. A test changes a list, then checks its content and often the
 * notices sent about it, which collect in m_told until Told() hands them over. A call to Told()
 * whose result is dropped discards the notices of the steps before it. The session outlives the
 * tests, so TearDown empties the lists they fill.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "replay/replay_mgr.h"
#include "session/game_session.h"
#include "session/session_events.h"
#include "support/session_items.h"

namespace {

// Turns a notice into text, so a failed comparison prints readable names. The merchant selection
// alone includes the kind, because its tests tell the kinds apart.
std::string ListName(SessionList list, int kind) {
    switch (list) {
    case SessionList::kCart:
        return "cart";
    case SessionList::kStorage:
        return "storage";
    case SessionList::kExchange:
        return "exchange";
    case SessionList::kShopMake:
        return "shop make";
    case SessionList::kBuyingStoreMake:
        return "buying store make";
    case SessionList::kMerchantSel:
        return "merchant selection " + std::to_string(kind);
    case SessionList::kPartyRecruit:
        return "party recruit";
    case SessionList::kSkills:
        return "skills";
    case SessionList::kHomunSkills:
        return "homunculus skills";
    case SessionList::kMerceSkills:
        return "mercenary skills";
    case SessionList::kSkillTree:
        return "skill tree";
    case SessionList::kQuests:
        return "quests";
    case SessionList::kMessenger:
        return "messenger";
    }
    // Reached only by a value that none of the cases names.
    return "?";
}

// The session's lists with a listener of the test's own: what the session told of a change,
// the changed list by name, "items" for the inventory, "equipped" for a worn item. The
// program's own listeners, which hand these on to the windows, are put back afterwards.
class ItemLists : public ::testing::Test {
protected:
    void SetUp() override {
        // Keeps a copy of the whole set of handlers before three of them are replaced; the rest
        // stay in force during the test.
        m_saved = GetSessionEvents();
        SessionEvents& e = GetSessionEvents();
        e.listChanged = [this](SessionList list, int kind) {
            m_told.push_back(ListName(list, kind));
        };
        e.itemsChanged = [this] { m_told.push_back("items"); };
        e.itemEquipped = [this] { m_told.push_back("equipped"); };
    }
    void TearDown() override {
        // The handlers go back first. The lambdas hold this fixture's address, so they must be
        // gone before it is destroyed, and the clears below then no longer write to m_told.
        GetSessionEvents() = m_saved;
        CGameSession& s = g_session;
        s.ClearInventoryAndEquipment();
        s.ClearNpcTradeLists();
        s.ClearMerchantTradeLists();
        s.ClearStorageList();
        s.ClearCartList();
        s.m_merchantSelItems.clear();
        s.ClearMyShopList();
        s.ClearShopMakeList();
        s.ClearAltEquipment();
        s.ClearViewedEquipment();
        s.ClearOwnExchangeOffer();
        s.ClearPartnerExchangeOffer();
        s.m_buyingStoreItemIds.clear();
        s.SetSlot15ItemIndex(0);
        // Reset here too, so that a test which ends early cannot leave playback switched on for
        // the next one.
        g_isReplayPlayback = 0;
    }
    // What the session told since the last call.
    std::vector<std::string> Told() {
        std::vector<std::string> told;
        // The swap hands over the notices and leaves m_told empty in one step, so each call covers
        // only what came after the previous one.
        told.swap(m_told);
        return told;
    }
    using Names = std::vector<std::string>;
    SessionEvents m_saved;
    std::vector<std::string> m_told;
    // A reference to the global session, not a copy: changes made through it last until something
    // undoes them.
    CGameSession& s = g_session;
    const Names kItems = {"items"};
};

TEST_F(ItemLists, InventoryMergesRemovesAndRefreshes) {
    // True means a new entry was made. The second add finds index 5 in place, merges 2 + 3 into 5
    // and returns false.
    EXPECT_TRUE(s.AddInventoryItem(MakeListItem(5, 2)));
    EXPECT_EQ(Told(), kItems);
    EXPECT_FALSE(s.AddInventoryItem(MakeListItem(5, 3)));
    ASSERT_EQ(s.GetInventoryCount(), 1);
    EXPECT_EQ(s.GetInventoryItem(5).m_count, 5);
    Told();
    // Removing 7 of 5 drops the entry instead of leaving a negative count.
    s.RemoveInventoryItem(5, 7);
    EXPECT_FALSE(s.HasInventoryItem(5));
    EXPECT_EQ(Told(), kItems);
    s.RemoveInventoryItem(99, 1); // missing: only the refresh
    EXPECT_EQ(Told(), kItems);
    EXPECT_EQ(s.GetInventoryItemAt(9).m_itemIndex, 0); // a cleared record past the end
}

TEST_F(ItemLists, UpdatesAndKindFilters) {
    s.UpdateInventoryItem(MakeListItem(3, 0)); // a missing index is appended, count 0 and all
    EXPECT_EQ(s.GetInventoryCount(), 1);
    EXPECT_EQ(s.GetInventoryItem(3).m_count, 0);
    // An update replaces the count where an add would sum it: after 4 and then 6 the entry holds
    // 6, not 10.
    s.UpdateInventoryItem(MakeListItem(3, 4));
    ItemInfo named = MakeListItem(3, 6);
    named.m_fullName = "Shown";
    s.UpdateInventoryItem(named);
    EXPECT_EQ(s.GetInventoryItem(3).m_count, 6);
    // Plain ItemInfo assignment leaves the full name behind, so this shows that the update carries
    // it over separately.
    EXPECT_EQ(s.m_inventoryItems[0].m_fullName, "Shown");
    // For an index already present a count of 0 removes the entry, unlike the append of a missing
    // index above.
    s.UpdateInventoryItem(MakeListItem(3, 0));
    EXPECT_EQ(s.GetInventoryCount(), 0);

    // Each kind gets its own index, 100 + kind, so no two items merge. The two removals then split
    // the list between them: the first drops 4, 5, 8, 9, 11 and 15, and the second drops what is
    // left, kind 20 included.
    for (int kind : {0, 4, 5, 8, 9, 11, 15, 20, 2})
        s.AddInventoryItem(MakeListItem(100 + kind, 1, 501, kind));
    s.RemoveEquipItems();
    std::vector<int> kinds;
    for (const ItemInfo& i : s.m_inventoryItems)
        kinds.push_back(i.m_kind);
    EXPECT_EQ(kinds, (std::vector<int>{0, 20, 2})); // 20 is not equipment for the lists
    s.RemoveNonEquipItems();
    EXPECT_EQ(s.GetInventoryCount(), 0);
    ItemInfo shield = MakeListItem(120, 1, 2101, 20);
    EXPECT_TRUE(shield.IsEquipType()); // unlike the name rules
}

TEST_F(ItemLists, FindsAndWornIndices) {
    // Both items share an id. The plain search returns the first in the list, index 1; with true
    // it passes over the unidentified one and returns index 2. An id that is not held gives a
    // record with index 0.
    ItemInfo unidentified = MakeListItem(1, 1, 1201), identified = MakeListItem(2, 1, 1201);
    identified.m_identified = 1;
    s.AddInventoryItem(unidentified);
    s.AddInventoryItem(identified);
    EXPECT_EQ(s.FindInventoryItemById(1201).m_itemIndex, 1);
    EXPECT_EQ(s.FindInventoryItemById(1201, true).m_itemIndex, 2);
    EXPECT_EQ(s.FindInventoryItemById(999).m_itemIndex, 0);
    s.AddInventoryItem(MakeListItem(9, 300, 1750));
    // Slot 15 is given an index and nothing more, so the count of 300 read through it comes from
    // the inventory entry.
    s.SetSlot15ItemIndex(9);
    EXPECT_EQ(s.GetEquipItem(15).m_count, 300);
    EXPECT_TRUE(s.IsWornItemIndex(9));
    // Index 0 stands for no item, so it must not count as worn even though empty slots hold 0.
    EXPECT_FALSE(s.IsWornItemIndex(0));
    ItemInfo worn = MakeListItem(2, 1, 1201);
    // Mask 2 is bit 1, so the item goes to slot 1.
    worn.m_wornMask = 2;
    s.SetEquipItem(worn);
    EXPECT_TRUE(s.IsWornItemIndex(2));
    EXPECT_FALSE(s.IsWornItemIndex(1));
}

TEST_F(ItemLists, EquipSlotsByMask) {
    // A mask yields at most three slots in rising order, padded with -1. 0x301 has bits 0, 8 and 9
    // set and gives those slots, while the ten bits of 0x3FF are cut to 0, 1 and 2. The higher
    // bits map elsewhere: 1024 to 8, 4096 to 0, 8192 to 4 and 16384 to 1, so 7168 = 1024 + 2048 +
    // 4096 gives 0, 8 and 9.
    struct Case {
        int mask;
        std::vector<int> slots;
    } cases[] = {
        {0x301, {0, 8, 9}},  {7168, {0, 8, 9}},    {0x8000, {15, -1, -1}}, {0, {-1, -1, -1}},
        {2, {1, -1, -1}},    {16384, {1, -1, -1}}, {8192, {4, -1, -1}},    {0x3FF, {0, 1, 2}},
        {4096, {0, -1, -1}}, {1024, {8, -1, -1}},
    };
    for (const Case& c : cases) {
        const CGameSession::EquipSlots got = CGameSession::GetEquipSlots(c.mask);
        EXPECT_EQ(std::vector<int>(got.slot, got.slot + 3), c.slots) << c.mask;
    }
    // Masks built from 1024, 2048 and 4096 count, as do 8192 and 16384 alone. One ordinary bit
    // spoils the match, as in 1025 = 1024 + 1.
    for (int mask : {1024, 2048, 3072, 4096, 5120, 6144, 7168, 8192, 16384})
        EXPECT_TRUE(CGameSession::IsAltEquipLocation(mask)) << mask;
    for (int mask : {0, 1, 512, 1025, 0x8000})
        EXPECT_FALSE(CGameSession::IsAltEquipLocation(mask)) << mask;
}

TEST_F(ItemLists, EquippingBindsAndMovesTheItem) {
    ItemInfo item = MakeListItem(7, 1, 1201, 4);
    // Equipping turns bind state 1 into 2, which the check on slot 1 confirms.
    item.m_bindState = 1;
    item.m_wornMask = 0x22; // slots 1 and 5
    s.AddInventoryItem(item);
    Told();
    EXPECT_TRUE(s.EquipItem(item));
    EXPECT_EQ(s.GetEquipItem(1).m_bindState, 2);
    EXPECT_EQ(s.GetEquipItem(5).m_itemIndex, 7);
    EXPECT_EQ(s.GetEquipItem(5).m_count, 1);
    EXPECT_FALSE(s.HasInventoryItem(7));
    // Equipping sends other notices as well, so the test looks for this one anywhere in the list
    // instead of fixing the sequence.
    const Names told = Told();
    EXPECT_NE(std::find(told.begin(), told.end(), "equipped"), told.end());

    ItemInfo costume = MakeListItem(8, 1, 19500, 4);
    // Mask 1024 is bit 10 but belongs to alternative slot 8. Ordinary slots 8 and 10 are both
    // checked, to show that neither the mapped number nor the bit number reached the ordinary set.
    costume.m_wornMask = 1024;
    s.EquipItem(costume);
    EXPECT_EQ(s.GetAltEquipItem(8).m_itemIndex, 8);
    EXPECT_EQ(s.GetEquipItem(8).m_itemIndex, 0);
    EXPECT_EQ(s.GetEquipItem(10).m_itemIndex, 0);
    s.ClearEquipment();
    EXPECT_EQ(s.GetEquipItem(1).m_itemIndex, 0);
}

TEST_F(ItemLists, ViewedSlotsKeepTheirShownName) {
    // The slot has a full name before the item arrives, and that name must stay, while the bind
    // state, look id and index come from the item. The count of 5 is stored as 1.
    s.m_viewedEquipItems[2].m_fullName = "Before";
    ItemInfo item = MakeListItem(4, 5, 1201);
    item.m_wornMask = 4;
    item.m_fullName = "After";
    item.m_bindState = 2;
    item.m_lookId = 77;
    s.SetViewedEquipItem(item);
    // Copy construction keeps the full name, which the first check below needs.
    const ItemInfo slot = s.GetViewedEquipItem(2);
    EXPECT_EQ(slot.m_fullName, "Before");
    EXPECT_EQ(slot.m_bindState, 2);
    EXPECT_EQ(slot.m_lookId, 77);
    EXPECT_EQ(slot.m_count, 1);
    EXPECT_EQ(slot.m_itemIndex, 4);
}

TEST_F(ItemLists, ShopPurchaseAndSell) {
    ShopListEntry entry;
    entry.m_itemIndex = -1;
    entry.m_price = 50;
    entry.m_payPrice = 40;
    entry.m_kind = 0;
    entry.m_identified = 1;
    entry.m_itemName = "0501";
    // With false the entry stands on its own, so an index of -1 is accepted; with true the index
    // must be held in the inventory.
    s.AddShopListEntry(entry, false);
    ASSERT_EQ(s.GetShopItemCount(), 1);
    EXPECT_EQ(s.GetShopItemAt(0).m_itemName, "501"); // rewritten as its value
    EXPECT_EQ(s.GetShopItemAt(0).m_payPrice, 40);
    entry.m_itemIndex = 12;
    s.AddShopListEntry(entry, true); // not held: nothing
    EXPECT_EQ(s.GetShopItemCount(), 1);
    ItemInfo held = MakeListItem(12, 3, 1201);
    held.m_refine = 4;
    s.AddInventoryItem(held);
    // Now that index 12 is held, the new row combines two sources: the refine level 4 of the held
    // item and the entry's id, 501, in place of the held 1201.
    s.AddShopListEntry(entry, true);
    ASSERT_EQ(s.GetShopItemCount(), 2);
    EXPECT_EQ(s.GetShopItemAt(1).m_refine, 4);
    EXPECT_EQ(s.GetShopItemAt(1).m_itemName, "501");

    ItemInfo apple = MakeListItem(0, 2, 512);
    // Two adds of 2 merge under the id into 4, and 4 times the pay price of 15 gives the total of
    // 60.
    apple.m_payPrice = 15;
    s.AddPurchaseItem(apple);
    s.AddPurchaseItem(apple);
    EXPECT_EQ(s.GetPurchaseItemAmount("512"), 4);
    EXPECT_EQ(s.GetPurchaseTotal(), 60);
    s.RemovePurchaseItem(MakeListItem(0, 4, 512));
    EXPECT_EQ(s.GetPurchaseItemCount(), 0);

    // The limit applies to the sum already listed: of 3 held, 4 is refused, 2 is taken, and a
    // further 2 is refused, which leaves 2.
    s.AddSellItem(MakeListItem(12, 4)); // more than held
    EXPECT_EQ(s.GetSellItemCount(), 0);
    s.AddSellItem(MakeListItem(12, 2));
    s.AddSellItem(MakeListItem(12, 2)); // 4 in all would exceed 3
    EXPECT_EQ(s.GetSellItemAmount(12), 2);
    s.AddSellItem(MakeListItem(13, 1)); // not in the inventory
    EXPECT_EQ(s.GetSellItemCount(), 1);
    EXPECT_TRUE(s.IsSellListHeld());
    // One of the three remains while the sell list still asks for two, so the list is no longer
    // covered.
    s.RemoveInventoryItem(12, 2);
    EXPECT_FALSE(s.IsSellListHeld());
    s.ClearNpcTradeLists();
    // An empty sell list counts as held, because nothing in it is short.
    EXPECT_TRUE(s.IsSellListHeld());
    EXPECT_EQ(s.GetShopItemCount(), 0);
}

TEST_F(ItemLists, StorageCartAndReplays) {
    EXPECT_TRUE(s.AddStorageItem(MakeListItem(1, 2)));
    EXPECT_EQ(Told(), Names{"storage"});
    // Removing a missing item returns false but still sends the storage notice.
    EXPECT_FALSE(s.RemoveStorageItem(MakeListItem(2, 1)));
    EXPECT_EQ(Told(), Names{"storage"});
    EXPECT_TRUE(s.RemoveStorageItem(MakeListItem(1, 2)));
    EXPECT_EQ(s.GetStorageItemCount(), 0);
    g_isReplayPlayback = 1;
    // During playback the add reports success yet stores nothing until m_playStorage is set.
    EXPECT_TRUE(s.AddStorageItem(MakeListItem(1, 2)));
    EXPECT_EQ(s.GetStorageItemCount(), 0);
    CReplayMgr::GetInstance()->m_playStorage = 1;
    s.AddStorageItem(MakeListItem(1, 2));
    EXPECT_EQ(s.GetStorageItemCount(), 1);
    // TearDown resets the playback flag but not this one, so the test has to put it back itself.
    CReplayMgr::GetInstance()->m_playStorage = 0;
    g_isReplayPlayback = 0;
    Told();

    EXPECT_TRUE(s.AddCartItem(MakeListItem(4, 1)));
    EXPECT_FALSE(s.AddCartItem(MakeListItem(4, 1)));
    EXPECT_EQ(s.GetCartItemAmount(4), 2);
    EXPECT_EQ(Told(), (Names{"cart", "cart"}));
}

TEST_F(ItemLists, MerchantSelectionAndShopMaking) {
    s.AddCartItem(MakeListItem(4, 2));
    // Filling copies the cart, so the selection starts with 2 of index 4.
    s.FillMerchantSelFromCart();
    EXPECT_EQ(s.GetMerchantSelItemCount(), 1);
    Told();
    EXPECT_FALSE(s.AddMerchantSelItem(MakeListItem(4, 1), 1)); // kind 1: no merge, no refresh
    EXPECT_TRUE(Told().empty());
    // Kind 0 merges 2 + 1 into 3 and returns false, as no new entry was made. The add of index 5
    // with kind 2 makes one and returns true, and both send a notice that carries the kind.
    EXPECT_FALSE(s.AddMerchantSelItem(MakeListItem(4, 1), 0));
    EXPECT_EQ(s.GetMerchantSelItemAmount(4), 3);
    EXPECT_TRUE(s.AddMerchantSelItem(MakeListItem(5, 1), 2));
    EXPECT_EQ(Told(), (Names{"merchant selection 0", "merchant selection 2"}));
    // Kind 2 subtracts, 3 - 1 = 2, while kind 1 below drops the entry although only one of the two
    // was asked for. The removal of the missing index 9 fails but still sends a notice.
    EXPECT_TRUE(s.RemoveMerchantSelItem(MakeListItem(4, 1), 2));
    EXPECT_EQ(s.GetMerchantSelItemAmount(4), 2);
    EXPECT_TRUE(s.RemoveMerchantSelItem(MakeListItem(4, 1), 1)); // kind 1 erases the entry
    EXPECT_FALSE(s.RemoveMerchantSelItem(MakeListItem(9, 1), 2));
    EXPECT_EQ(Told(),
              (Names{"merchant selection 0", "merchant selection 1", "merchant selection 2"}));

    // The inventory fill takes only items whose id is on this list, so id 909 is left out and
    // index 3 lands at position 1. The count of 2 also shows that the earlier selection is gone.
    s.m_buyingStoreItemIds = {501, 7};
    s.AddInventoryItem(MakeListItem(1, 3, 501));
    s.AddInventoryItem(MakeListItem(2, 3, 909));
    s.AddInventoryItem(MakeListItem(3, 3, 7));
    s.FillMerchantSelFromInventory();
    ASSERT_EQ(s.GetMerchantSelItemCount(), 2);
    EXPECT_EQ(s.GetMerchantSelItemAt(1).m_itemIndex, 3);
    // The shop offers id 7, so of the inventory items only that one is selected, and the offered
    // price of 90 shows up as its pay price. An id without an offer has the price -1.
    ItemInfo offered = MakeListItem(50, 1, 7);
    offered.m_price = 90;
    s.AddMerchantShopItem(offered);
    s.FillMerchantSelForBuyingStore();
    ASSERT_EQ(s.GetMerchantSelItemCount(), 1);
    EXPECT_EQ(s.GetMerchantSelItemAt(0).m_payPrice, 90);
    EXPECT_EQ(s.GetMerchantShopItemPrice(501), -1);
    Told();

    // With true an index can be entered once: the second add is refused, merges nothing and sends
    // no notice.
    EXPECT_TRUE(s.AddShopMakeItem(MakeListItem(1, 1), true));
    EXPECT_FALSE(s.AddShopMakeItem(MakeListItem(1, 1), true));
    EXPECT_EQ(Told(), Names{"buying store make"});
    // The flag changes the rule and the notice, not the list: this add meets the entry made with
    // true and brings it to 1 + 2 = 3.
    EXPECT_FALSE(s.AddShopMakeItem(MakeListItem(1, 2), false)); // merged
    EXPECT_TRUE(s.AddShopMakeItem(MakeListItem(2, 1), false));
    EXPECT_EQ(Told(), (Names{"shop make", "shop make"}));
    EXPECT_EQ(s.GetShopMakeItemAmount(1), 3);
    s.SetShopMakeItemPrice(0, 10, 11);
    s.SetShopMakeItemCount(5, 9); // outside: nothing
    EXPECT_EQ(s.GetShopMakeItemAt(0).m_payPrice, 11);
    // With false the count drops from 3 to 2. With true the whole entry goes although 2 are left,
    // so the repeated call finds nothing, returns false and still sends a notice.
    EXPECT_TRUE(s.RemoveShopMakeItem(MakeListItem(1, 1), false));
    EXPECT_EQ(s.GetShopMakeItemAmount(1), 2);
    EXPECT_TRUE(s.RemoveShopMakeItem(MakeListItem(1, 1), true));
    EXPECT_FALSE(s.RemoveShopMakeItem(MakeListItem(1, 1), true));
    EXPECT_EQ(Told(), (Names{"shop make", "buying store make", "buying store make"}));

    ItemInfo sold = MakeListItem(6, 2, 1201);
    s.AddMyShopItem(sold);
    // This record matches by id, not by index: it has index 0 and still takes one from the entry
    // at index 6.
    ItemInfo asked = MakeListItem(0, 1, 1201);
    asked.m_itemName = "1201";
    asked.m_itemIndex = 0;
    s.RemoveMyShopItemById(asked);
    EXPECT_EQ(s.GetMyShopItemAmount(6), 1);
    // The argument starts with id 0, and the call writes the id of the entry it found back into
    // it, even as that entry disappears.
    ItemInfo byIndex = MakeListItem(6, 1, 0);
    s.RemoveMyShopItem(byIndex);
    EXPECT_EQ(byIndex.m_itemName, "1201");
    EXPECT_EQ(s.GetMyShopItemCount(), 0);

    ItemInfo bought = MakeListItem(8, 2, 512);
    bought.m_payPrice = 5;
    s.AddMerchantPurchaseItem(bought);
    // The copy must be made before the clear; it keeps its 2 pieces after the list itself is
    // emptied.
    s.CopyMerchantPurchaseList();
    s.ClearMerchantTradeLists();
    EXPECT_EQ(s.GetMerchantPurchaseItemCount(), 0);
    EXPECT_EQ(s.GetMerchantPurchaseCopyItem(8).m_count, 2);
}

TEST_F(ItemLists, ExchangeOffersAndLimits) {
    // Two pieces of each item, so that offering one leaves one behind, and eleven items in all to
    // go one past the ten places of an offer.
    for (int i = 1; i <= 10; ++i)
        s.AddInventoryItem(MakeListItem(i, 2));
    s.AddInventoryItem(MakeListItem(11, 2));
    Told();
    // Each accepted offer takes its pieces out of the inventory, so after two offers of one piece
    // index 1 is gone from there.
    EXPECT_TRUE(s.OfferExchangeItem(MakeListItem(1, 1)));
    EXPECT_TRUE(s.OfferExchangeItem(MakeListItem(1, 1))); // merged into its slot
    EXPECT_EQ(s.GetOwnExchangeCount(), 1);
    EXPECT_EQ(s.GetOwnExchangeItem(0).m_count, 2);
    EXPECT_FALSE(s.HasInventoryItem(1));
    // Nine more items fill the offer to ten. Item 11 is then refused, and its count in the
    // inventory must stay at 2.
    for (int i = 2; i <= 10; ++i)
        s.OfferExchangeItem(MakeListItem(i, 1));
    EXPECT_TRUE(s.IsOwnExchangeFull());
    EXPECT_FALSE(s.OfferExchangeItem(MakeListItem(11, 1)));
    EXPECT_EQ(s.GetInventoryItem(11).m_count, 2); // unchanged
    EXPECT_TRUE(s.IsInOwnExchangeOffer(10));
    s.SetOwnExchangeMoney(500);
    const Names told = Told();
    // The accepted offers are 2 + 9 = 11, and the money makes 12, so the refused offer sent no
    // exchange notice.
    EXPECT_EQ(std::count(told.begin(), told.end(), "exchange"), 12); // 11 offers, the money

    // Eleven adds for ten places: the last place holds 109, so the eleventh item, 110, did not
    // overwrite it.
    for (int i = 0; i < 11; ++i)
        s.AddPartnerExchangeItem(MakeListItem(100 + i, 1));
    EXPECT_EQ(s.GetPartnerExchangeItem(9).m_itemIndex, 109);
    s.SetPartnerExchangeMoney(20);
    // Clearing one side takes its items and its money and leaves the partner's 20 alone.
    s.ClearOwnExchangeOffer();
    EXPECT_EQ(s.GetOwnExchangeCount(), 0);
    EXPECT_EQ(s.m_myExchangeMoney, 0);
    EXPECT_EQ(s.m_partnerExchangeMoney, 20);
    s.ClearPartnerExchangeOffer();
    EXPECT_EQ(s.m_partnerExchangeMoney, 0);
    Told();
    s.SetOwnExchangeMoney(1);
    EXPECT_EQ(Told(), Names{"exchange"});
}

} // namespace
