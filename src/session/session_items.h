/*
 * Gives the session its operations on the inventory, shop, storage, cart, vending, equipment and
 * exchange lists, whose data lives in the ItemsState base. Entries are read by pos, the place in a
 * list, or by a key such as the item's index or id text; the two are not interchangeable. Lookups
 * return ItemInfo by value, so editing a result leaves the list as it was and a change has to go
 * through one of the modifying methods. The short inline methods only touch their container or
 * field.
 */
#pragma once
// The session's item lists (items_state.h) and what it does with them: each change refreshes
// the windows that show its list. CGameSession inherits them.

#include <string>

#include "session/item_info.h"
#include "session/items_state.h"

// Adds no data members of its own, so whatever must last between calls belongs in ItemsState.
class CSessionItems : public ItemsState {
public:
    // inventory
    bool AddInventoryItem(const ItemInfo& item);
    // Takes the item's index, not its position; a loop over GetInventoryItemAt must pass on the
    // index of the entry it read.
    void RemoveInventoryItem(int index, int count);
    void UpdateInventoryItem(const ItemInfo& item);
    void RemoveEquipItems();
    void RemoveNonEquipItems();
    // Taken by value, so the piece stays usable here even if the list entry it was read from is
    // removed meanwhile.
    bool EquipItem(ItemInfo item);
    void ClearInventoryAndEquipment();
    // Counts entries, not pieces: an entry that holds 50 pieces adds 1.
    int GetInventoryCount() const { return int(m_inventoryItems.size()); }
    ItemInfo GetInventoryItemAt(int pos) const;
    ItemInfo GetInventoryItem(int index) const;
    bool HasInventoryItem(int index) const;
    ItemInfo FindInventoryItemById(int itemId, bool identifiedOnly = false) const;
    bool IsWornItemIndex(int index) const;
    // Stores the index as given, without looking whether the inventory holds it.
    void SetSlot15ItemIndex(int index) { m_slot15ItemIndex = index; }
    // NPC shop: buy, purchase and sell lists
    void AddShopItem(const ItemInfo& item);
    void AddShopListEntry(const ShopListEntry& entry, bool fromInventory);
    void RemoveShopItem(const ItemInfo& item);
    int GetShopItemCount() const { return int(m_shopItems.size()); }
    ItemInfo GetShopItemAt(int pos) const;
    bool HasShopItem(int index) const;
    int GetShopItemAmount(int index) const;
    void AddPurchaseItem(const ItemInfo& item);
    void RemovePurchaseItem(const ItemInfo& item);
    int GetPurchaseItemCount() const { return int(m_purchaseItems.size()); }
    ItemInfo GetPurchaseItemAt(int pos) const;
    // Purchase entries are looked up by the id as text, unlike shop and sell entries, which are
    // looked up by an int index.
    ItemInfo GetPurchaseItem(const std::string& itemIdText) const;
    int GetPurchaseItemAmount(const std::string& itemIdText) const;
    // The sum is 64 bits wide because price times amount soon passes an int: 30000 pieces at
    // 100000 make 3000000000, above 2147483647.
    int64_t GetPurchaseTotal() const;
    void AddSellItem(const ItemInfo& item);
    void RemoveSellItem(const ItemInfo& item);
    int GetSellItemCount() const { return int(m_sellItems.size()); }
    ItemInfo GetSellItemAt(int pos) const;
    ItemInfo GetSellItem(int index) const;
    int GetSellItemAmount(int index) const;
    // Every sell entry is held in the inventory at least as many times.
    bool IsSellListHeld() const;
    void ClearNpcTradeLists();
    // storage and cart
    bool AddStorageItem(const ItemInfo& item);
    bool RemoveStorageItem(const ItemInfo& item);
    // Empties the container and raises no session event itself; the same holds for the other
    // one-line Clear methods.
    void ClearStorageList() { m_storageItems.clear(); }
    int GetStorageItemCount() const { return int(m_storageItems.size()); }
    ItemInfo GetStorageItemAt(int pos) const;
    ItemInfo GetStorageItem(int index) const;
    bool AddCartItem(const ItemInfo& item);
    bool RemoveCartItem(const ItemInfo& item);
    void ClearCartList() { m_cartItems.clear(); }
    int GetCartItemCount() const { return int(m_cartItems.size()); }
    ItemInfo GetCartItemAt(int pos) const;
    ItemInfo GetCartItem(int index) const;
    int GetCartItemAmount(int index) const;
    // The entry of the index is locked while its move is unanswered; its window redraws.
    void MarkInventoryItemMoving(int index);
    void MarkStorageItemMoving(int index);
    void MarkCartItemMoving(int index);
    // vending shops and buying stores
    void AddMerchantShopItem(const ItemInfo& item);
    void ClearMerchantShopList() { m_merchantShopItems.clear(); }
    int GetMerchantShopItemCount() const { return int(m_merchantShopItems.size()); }
    ItemInfo GetMerchantShopItemAt(int pos) const;
    // -1 when the shop does not sell the item id.
    int GetMerchantShopItemPrice(int itemId) const;
    // One list serves every kind: the count and the getters below take no kind, so the caller has
    // to remember which one it is working with.
    bool AddMerchantSelItem(const ItemInfo& item, int kind);
    bool RemoveMerchantSelItem(const ItemInfo& item, int kind);
    int GetMerchantSelItemCount() const { return int(m_merchantSelItems.size()); }
    ItemInfo GetMerchantSelItemAt(int pos) const;
    ItemInfo GetMerchantSelItem(int index) const;
    int GetMerchantSelItemAmount(int index) const;
    void FillMerchantSelFromCart();
    void FillMerchantSelFromInventory();
    void FillMerchantSelForBuyingStore();
    void AddMyShopItem(const ItemInfo& item);
    // Both give the caller the entry's id text before they remove.
    void RemoveMyShopItem(ItemInfo& item);
    // The id text comes back through the reference, so the caller needs a variable of its own here
    // and cannot pass a temporary.
    void RemoveMyShopItemById(ItemInfo& item);
    void ClearMyShopList() { m_myShopItems.clear(); }
    int GetMyShopItemCount() const { return int(m_myShopItems.size()); }
    ItemInfo GetMyShopItemAt(int pos) const;
    int GetMyShopItemAmount(int index) const;
    void AddMerchantPurchaseItem(const ItemInfo& item);
    void RemoveMerchantPurchaseItem(const ItemInfo& item);
    void ClearMerchantPurchaseList() { m_merchantPurchaseItems.clear(); }
    int GetMerchantPurchaseItemCount() const { return int(m_merchantPurchaseItems.size()); }
    ItemInfo GetMerchantPurchaseItemAt(int pos) const;
    ItemInfo GetMerchantPurchaseItem(int index) const;
    ItemInfo GetMerchantPurchaseItemByName(const std::string& itemIdText) const;
    int GetMerchantPurchaseItemAmountByName(const std::string& itemIdText) const;
    int GetMerchantPurchaseItemAmount(int index) const;
    // 64 bits wide for the same reason as GetPurchaseTotal.
    int64_t GetMerchantPurchaseTotal() const;
    // Replaces the whole earlier copy. It has to run before ClearMerchantPurchaseList: with three
    // entries, copying and then clearing leaves three in the copy and none in the list, while the
    // other order leaves both empty.
    void CopyMerchantPurchaseList() { m_merchantPurchaseCopy = m_merchantPurchaseItems; }
    ItemInfo GetMerchantPurchaseCopyItem(int index) const;
    void ClearMerchantTradeLists();
    // Vending shop and buying store share m_shopMakeItems, so entries of one must be cleared
    // before the other is set up.
    bool AddShopMakeItem(const ItemInfo& item, bool buyingStore);
    bool RemoveShopMakeItem(const ItemInfo& item, bool buyingStore);
    void ClearShopMakeList() { m_shopMakeItems.clear(); }
    int GetShopMakeItemCount() const { return int(m_shopMakeItems.size()); }
    ItemInfo GetShopMakeItemAt(int pos) const;
    ItemInfo GetShopMakeItem(int index) const;
    int GetShopMakeItemAmount(int index) const;
    // Addressed by position, unlike GetShopMakeItem; a position read earlier may mean another
    // entry once one before it is removed.
    void SetShopMakeItemPrice(int pos, int price, int payPrice);
    void SetShopMakeItemCount(int pos, int count);
    // equipment
    struct EquipSlots {
        // A place that is not filled stays -1, so test each value before using it as a slot
        // number. A mask that yields a single slot leaves the other two at -1.
        int slot[3] = {-1, -1, -1};
    };
    // Static, so a mask can be turned into slots without a session at hand.
    static EquipSlots GetEquipSlots(int mask);
    static bool IsAltEquipLocation(int mask);
    bool SetEquipItem(const ItemInfo& item);
    void SetAltEquipItem(const ItemInfo& item);
    void SetViewedEquipItem(const ItemInfo& item);
    void SetViewedAltEquipItem(const ItemInfo& item);
    void ClearEquipment();
    void ClearAltEquipment();
    void ClearViewedEquipment();
    void ClearViewedAltEquipment();
    ItemInfo GetEquipItem(int slot) const;
    // Take the piece worn at the location off the main or the alternate set, back into the
    // inventory with a line; the pet slot only forgets its item.
    void UnequipItem(int location);
    void UnequipAltItem(int location);
    ItemInfo GetAltEquipItem(int slot) const;
    ItemInfo GetViewedEquipItem(int slot) const;
    ItemInfo GetViewedAltEquipItem(int slot) const;
    // exchange
    bool OfferExchangeItem(const ItemInfo& item);
    void AddPartnerExchangeItem(const ItemInfo& item);
    ItemInfo GetOwnExchangeItem(int slot) const;
    ItemInfo GetPartnerExchangeItem(int slot) const;
    int GetOwnExchangeCount() const;
    // Tests for equality, so it relies on the count never passing kExchangeSlots; a higher count
    // would read as not full.
    bool IsOwnExchangeFull() const { return GetOwnExchangeCount() == kExchangeSlots; }
    bool IsInOwnExchangeOffer(int index) const;
    void SetOwnExchangeMoney(int amount);
    void SetPartnerExchangeMoney(int amount);
    void ClearOwnExchangeOffer();
    void ClearPartnerExchangeOffer();
};
