#pragma once
// The session's items: the lists of the inventory, shops, storage, cart, vending and buying stores,
// the worn equipment, the exchange offers and the store search. Plain data held by value in
// CGameSession, which reads them under the same names.

#include <cstdint>
#include <string>
#include <vector>

#include "session/item_info.h"

// The character whose equipment is being viewed, as its window draws it.
struct ViewedLook {
    std::string name;
    int job = 0, head = 0;
    int lookValues[4] = {};
    int headPalette = 0, bodyPalette = 0;
    int sex = 0;
};

// A shop the store search found: the store, its owner's account, the shop's name (at most 80
// bytes), the price and count on offer and the item itself.
struct StoreSearchResult {
    uint32_t m_storeId = 0;
    uint32_t m_ownerId = 0;
    std::string m_shopName;
    int m_price = 0;
    int m_count = 0;
    ItemInfo m_item;
};

struct ItemsState {
    std::vector<int32_t> m_buyingStoreItemIds;
    // The owner account of the shop last chosen in the store search; 0 for none.
    int m_selectedStoreId = 0;
    // Chat command "/shopping" ("/sh"): a single click opens a shop sign.
    int m_isShoppingOn = 0;
    int m_cartValue = 0;
    int m_cartValues[4] = {};
    int m_slot15ItemIndex = 0;
    int m_money = 0;
    // The item lists, in arrival order, merged by item index (the purchase list by id text);
    // each change refreshes the windows that show its list.
    using ItemList = std::vector<ItemInfo>;
    static constexpr int kEquipSlots = 10;
    static constexpr int kExchangeSlots = 10;
    ItemList m_inventoryItems;
    ItemList m_shopItems;
    ItemList m_purchaseItems;
    ItemList m_sellItems;
    ItemList m_storageItems;
    ItemList m_cartItems;
    ItemList m_merchantShopItems;
    ItemList m_merchantSelItems;
    ItemList m_myShopItems;
    ItemList m_merchantPurchaseItems;
    ItemList m_shopMakeItems;
    ItemList m_merchantPurchaseCopy;
    ItemInfo m_equipItems[kEquipSlots];
    ItemInfo m_altEquipItems[kEquipSlots];
    ItemInfo m_viewedEquipItems[kEquipSlots];
    ItemInfo m_viewedAltEquipItems[kEquipSlots];
    ViewedLook m_viewedLook;
    ItemInfo m_myExchangeItems[kExchangeSlots];
    int32_t m_myExchangeMoney = 0;
    ItemInfo m_partnerExchangeItems[kExchangeSlots];
    int32_t m_partnerExchangeMoney = 0;
    std::vector<StoreSearchResult> m_storeSearchResults;
    // The store search's two state bytes: the server holds more results than it sent, and the
    // searches left; then the search kind (1 special: it asks before pointing out a shop).
    static constexpr int kStoreSearchMorePages = 0, kStoreSearchesLeft = 1;
    uint8_t m_storeSearchState[2] = {};
    int16_t m_storeSearchValue = 0;
    int m_storeIds[3] = {-1, -1, -1};
    int m_furtherIds[3] = {-1, -1, -1};
    uint8_t bLockItemDropFromItemWnd = 0;
    // The inventory index an equip change or another item operation holds until its answer;
    // 0 for none. Such an item cannot be dropped meanwhile.
    int m_lockedItemIndex = 0;
    // The inventory indexes a making holds as its materials until the making is answered.
    std::vector<int> m_heldMaterialIndexes;
};
