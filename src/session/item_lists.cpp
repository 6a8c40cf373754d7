/*
 * Keeps the session's item lists and worn-equipment slots in memory and raises session_events when
 * some of them change. Small helpers in the unnamed namespace find, merge and subtract on a plain
 * ItemList, and the CSessionItems methods apply them to the member lists, keyed by m_itemIndex or,
 * for shop purchases, by the id text in m_itemName. Lookups hand back copies, with a blank
 * ItemInfo for a miss. Some flows cross lists: selling checks against the inventory, equipping
 * moves a unit from the inventory to a slot, and the merchant selection is filled from the cart or
 * the inventory.
 */
#include <algorithm>
#include <string>

#include "session/session_events.h"
#include "session/session_items.h"
#include "text/msg_string.h"

namespace {

using ItemList = CSessionItems::ItemList;

// The lists whose changes their windows show.
constexpr SessionList kExchangeWnd = SessionList::kExchange;
constexpr SessionList kShopMakeWnd = SessionList::kShopMake;
constexpr SessionList kBuyingStoreMakeWnd = SessionList::kBuyingStoreMake;

void RefreshWnd(SessionList list, int kind = 0) {
    session_events::ListChanged(list, kind);
}

void RefreshMerchantSel(int kind) {
    // A kind outside 0 to 2 is reported as 0: 2 stays 2, while 7 and -1 become 0.
    RefreshWnd(SessionList::kMerchantSel, kind >= 0 && kind <= 2 ? kind : 0);
}

ItemList::iterator ByIndex(ItemList& list, int index) {
    return std::find_if(list.begin(), list.end(),
                        [index](const ItemInfo& i) { return i.m_itemIndex == index; });
}
ItemList::const_iterator ByIndex(const ItemList& list, int index) {
    // The cast only lets the search be written once. The iterator turns into a const_iterator on
    // return, so the caller still can't change the list.
    return ByIndex(const_cast<ItemList&>(list), index);
}
// On the shop lists m_itemName holds the item id as decimal text, which is why
// GetMerchantShopItemPrice searches for std::to_string(itemId).
ItemList::iterator ByName(ItemList& list, const std::string& text) {
    return std::find_if(list.begin(), list.end(),
                        [&text](const ItemInfo& i) { return i.m_itemName == text; });
}
ItemList::const_iterator ByName(const ItemList& list, const std::string& text) {
    return ByName(const_cast<ItemList&>(list), text);
}

// True when a new entry was made.
bool MergeAdd(ItemList& list, ItemList::iterator at, const ItemInfo& item) {
    // The iterator must come from a search in this same list. On a hit only the count grows: an
    // entry of 3 given 2 more becomes 5, and the incoming price, name and other fields are dropped
    // in favour of those held.
    if (at != list.end()) {
        at->m_count += item.m_count;
        return false;
    }
    list.push_back(item);
    return true;
}

bool MergeAddByIndex(ItemList& list, const ItemInfo& item) {
    return MergeAdd(list, ByIndex(list, item.m_itemIndex), item);
}

// True when the entry was there.
bool Subtract(ItemList& list, ItemList::iterator at, int count) {
    if (at == list.end())
        return false;
    // No entry is left behind with a count of zero or less: taking 5 from 5 gives 0, taking 7 from
    // 5 gives -2, and both erase it. Taking more than is held is not reported, and the result is
    // still true.
    at->m_count -= count;
    if (at->m_count <= 0)
        list.erase(at);
    return true;
}

bool SubtractByIndex(ItemList& list, const ItemInfo& item) {
    return Subtract(list, ByIndex(list, item.m_itemIndex), item.m_count);
}

// Positions shift when an earlier entry is erased. The returned copy stays usable after the list
// changes, but editing it changes nothing in the session.
ItemInfo At(const ItemList& list, int pos) {
    return pos >= 0 && size_t(pos) < list.size() ? list[size_t(pos)] : ItemInfo();
}
ItemInfo Get(const ItemList& list, int index) {
    auto it = ByIndex(list, index);
    return it != list.end() ? *it : ItemInfo();
}
// A result of 0 stands both for an index not in the list and for an entry whose count is 0.
int Amount(const ItemList& list, int index) {
    auto it = ByIndex(list, index);
    return it != list.end() ? it->m_count : 0;
}
// Counts and prices come from the server: the sum is taken wide enough not to wrap.
int64_t Total(const ItemList& list) {
    int64_t total = 0;
    // The price is widened before the multiplication: 1,000,000 times 3,000 is 3,000,000,000, past
    // the 2,147,483,647 a 32-bit int can hold.
    for (const ItemInfo& i : list)
        total += int64_t(i.m_payPrice) * i.m_count;
    return total;
}

// The item-list packets do not count kind 20 as equipment.
bool IsListEquipKind(int kind) {
    // Kind 20 gives false whatever IsEquipKind says, so RemoveEquipItems keeps such items and
    // RemoveNonEquipItems drops them.
    return kind != 20 && ItemInfo::IsEquipKind(kind);
}

// Every field, unlike the record's assignment.
void FullCopy(ItemInfo& to, const ItemInfo& from) {
    // The fields that the assignment leaves alone follow by hand. A new field with the same
    // treatment needs a line here, or an updated inventory entry would keep its old value.
    to = from;
    to.m_fullName = from.m_fullName;
    to.m_bindState = from.m_bindState;
    to.m_expireTime = from.m_expireTime;
    to.m_favoriteTab = from.m_favoriteTab;
}

ItemInfo SlotCopy(const ItemInfo (&slots)[CSessionItems::kEquipSlots], int slot) {
    return slot >= 0 && slot < CSessionItems::kEquipSlots ? slots[slot] : ItemInfo();
}

void ClearSlots(ItemInfo (&slots)[CSessionItems::kEquipSlots]) {
    for (ItemInfo& slot : slots)
        slot.Clear();
}

// The assignment keeps the slot's full name and favourite tab.
void AssignSlots(ItemInfo (&slots)[CSessionItems::kEquipSlots], const ItemInfo& item) {
    // One item can cover up to three slots, and each covered slot gets its own copy. Slot numbers
    // outside the array are passed over.
    for (int slot : CSessionItems::GetEquipSlots(item.m_wornMask).slot) {
        if (slot < 0 || slot >= CSessionItems::kEquipSlots)
            continue;
        ItemInfo& s = slots[slot];
        s = item;
        s.m_expireTime = item.m_expireTime;
        s.m_bindState = item.m_bindState;
        s.m_lookId = item.m_lookId;
        // A slot holds a single worn piece, whatever count the item record came with.
        s.m_count = 1;
    }
}

} // namespace

// ---- inventory

bool CSessionItems::AddInventoryItem(const ItemInfo& item) {
    const bool made = MergeAddByIndex(m_inventoryItems, item);
    session_events::ItemsChanged();
    return made;
}

void CSessionItems::RemoveInventoryItem(int index, int count) {
    // The event follows even when the index is not held, and the caller is not told that nothing
    // was removed.
    Subtract(m_inventoryItems, ByIndex(m_inventoryItems, index), count);
    session_events::ItemsChanged();
}

// An index not yet held is appended whatever its count, as the server sent it.
void CSessionItems::UpdateInventoryItem(const ItemInfo& item) {
    // Unlike AddInventoryItem, the incoming count replaces the held one: 5 held and 3 received
    // leaves 3, not 8. A count of 0 removes a held entry.
    auto it = ByIndex(m_inventoryItems, item.m_itemIndex);
    if (it == m_inventoryItems.end()) {
        m_inventoryItems.push_back(item);
    } else if (item.m_count != 0) {
        FullCopy(*it, item);
    } else {
        m_inventoryItems.erase(it);
    }
    session_events::ItemsChanged();
}

void CSessionItems::RemoveEquipItems() {
    // RemoveNonEquipItems uses the opposite of this test, so each item belongs to exactly one of
    // the two, and either half can be dropped without touching the other.
    std::erase_if(m_inventoryItems, [](const ItemInfo& i) { return IsListEquipKind(i.m_kind); });
    session_events::ItemsChanged();
}

void CSessionItems::RemoveNonEquipItems() {
    std::erase_if(m_inventoryItems, [](const ItemInfo& i) { return !IsListEquipKind(i.m_kind); });
    session_events::ItemsChanged();
}

// Takes the item by value, since its bind state may change below before it is stored. The worn
// unit leaves the inventory list and lives on as a copy in the slots, with m_wornMask choosing
// between the normal and the alt set. The result is true on every path.
bool CSessionItems::EquipItem(ItemInfo item) {
    const std::string line = item.MakeFullName() + GetMsgStr(170);
    session_events::ChatLine(line.c_str(), 0xC8FF00, 6);
    // Wearing turns state 1 into 2, the state GetItemListColor gives its own colour. This has to
    // come before the slots take their copy.
    if (item.m_bindState == 1)
        item.m_bindState = 2;
    if (IsAltEquipLocation(item.m_wornMask))
        SetAltEquipItem(item);
    else
        SetEquipItem(item);
    // Takes one unit by index, so a stack of 3 keeps 2.
    RemoveInventoryItem(item.m_itemIndex, 1);
    session_events::ItemEquipped();
    return true;
}

// No event is raised here, so a caller that wants the windows redrawn must see to it. The alt
// slots, the viewed slots and m_slot15ItemIndex are left as they are.
void CSessionItems::ClearInventoryAndEquipment() {
    m_inventoryItems.clear();
    ClearSlots(m_equipItems);
}

ItemInfo CSessionItems::GetInventoryItemAt(int pos) const {
    return At(m_inventoryItems, pos);
}
ItemInfo CSessionItems::GetInventoryItem(int index) const {
    return Get(m_inventoryItems, index);
}
bool CSessionItems::HasInventoryItem(int index) const {
    return ByIndex(m_inventoryItems, index) != m_inventoryItems.end();
}

// The first match in list order wins when several entries share the id. Without identifiedOnly an
// unidentified entry may be returned.
ItemInfo CSessionItems::FindInventoryItemById(int itemId, bool identifiedOnly) const {
    for (const ItemInfo& i : m_inventoryItems)
        if (i.GetItemId() == itemId && (!identifiedOnly || i.m_identified))
            return i;
    return ItemInfo();
}

bool CSessionItems::IsWornItemIndex(int index) const {
    // Index 0 stands for no item. Without this test, 0 would look worn whenever m_slot15ItemIndex
    // is 0.
    if (index == 0)
        return false;
    if (index == m_slot15ItemIndex)
        return true;
    // Only the normal slots are searched; items in the alt slots do not count as worn here.
    for (const ItemInfo& slot : m_equipItems)
        if (slot.m_itemIndex != 0 && slot.m_itemIndex == index)
            return true;
    return false;
}

// ---- NPC shop

void CSessionItems::AddShopItem(const ItemInfo& item) {
    MergeAddByIndex(m_shopItems, item);
}

// Entries are appended without merging. For inventory goods the held record is copied first and
// the entry's values are written over it, which keeps what the entry does not carry; the reverse
// order would overwrite the entry's values with the held ones. An index not held is left out
// silently.
void CSessionItems::AddShopListEntry(const ShopListEntry& entry, bool fromInventory) {
    ItemInfo item;
    if (fromInventory) {
        auto it = ByIndex(m_inventoryItems, entry.m_itemIndex);
        if (it == m_inventoryItems.end())
            return;
        FullCopy(item, *it);
        item.SetFromShopListEntry(entry);
    } else {
        item.SetFromShopListEntry(entry);
        // Cleared after the entry is read, so goods from the shop show as neither refined nor
        // damaged, whatever the entry set.
        item.m_refine = 0;
        item.m_damaged = 0;
    }
    item.SetItemId(item.GetItemId());
    m_shopItems.push_back(item);
}

void CSessionItems::RemoveShopItem(const ItemInfo& item) {
    SubtractByIndex(m_shopItems, item);
}
ItemInfo CSessionItems::GetShopItemAt(int pos) const {
    return At(m_shopItems, pos);
}
bool CSessionItems::HasShopItem(int index) const {
    return ByIndex(m_shopItems, index) != m_shopItems.end();
}
int CSessionItems::GetShopItemAmount(int index) const {
    return Amount(m_shopItems, index);
}

// Purchases are keyed by the id text and not by index, so adding 2 and then 3 of one item makes a
// single entry of 5.
void CSessionItems::AddPurchaseItem(const ItemInfo& item) {
    MergeAdd(m_purchaseItems, ByName(m_purchaseItems, item.m_itemName), item);
}
void CSessionItems::RemovePurchaseItem(const ItemInfo& item) {
    Subtract(m_purchaseItems, ByName(m_purchaseItems, item.m_itemName), item.m_count);
}
ItemInfo CSessionItems::GetPurchaseItemAt(int pos) const {
    return At(m_purchaseItems, pos);
}
ItemInfo CSessionItems::GetPurchaseItem(const std::string& itemIdText) const {
    auto it = ByName(m_purchaseItems, itemIdText);
    return it != m_purchaseItems.end() ? *it : ItemInfo();
}
int CSessionItems::GetPurchaseItemAmount(const std::string& itemIdText) const {
    auto it = ByName(m_purchaseItems, itemIdText);
    return it != m_purchaseItems.end() ? it->m_count : 0;
}
int64_t CSessionItems::GetPurchaseTotal() const {
    return Total(m_purchaseItems);
}

// Never lets the list offer more than the inventory holds at this moment. With 10 held and 7
// already listed, adding 3 gives 10 and is taken; adding 4 would give 11, and the entry stays at 7
// rather than being cut to 10. A refusal is not reported to the caller.
void CSessionItems::AddSellItem(const ItemInfo& item) {
    auto held = ByIndex(m_inventoryItems, item.m_itemIndex);
    if (held == m_inventoryItems.end())
        return;
    auto it = ByIndex(m_sellItems, item.m_itemIndex);
    if (it != m_sellItems.end()) {
        const int amount = it->m_count + item.m_count;
        if (amount <= held->m_count)
            it->m_count = amount;
    } else if (item.m_count <= held->m_count) {
        m_sellItems.push_back(item);
    }
}
void CSessionItems::RemoveSellItem(const ItemInfo& item) {
    SubtractByIndex(m_sellItems, item);
}
ItemInfo CSessionItems::GetSellItemAt(int pos) const {
    return At(m_sellItems, pos);
}
ItemInfo CSessionItems::GetSellItem(int index) const {
    return Get(m_sellItems, index);
}
int CSessionItems::GetSellItemAmount(int index) const {
    return Amount(m_sellItems, index);
}
// Checks the sell list against the inventory again, because the inventory may have shrunk since
// AddSellItem accepted the entries. An empty list passes.
bool CSessionItems::IsSellListHeld() const {
    for (const ItemInfo& sell : m_sellItems) {
        auto held = ByIndex(m_inventoryItems, sell.m_itemIndex);
        if (held == m_inventoryItems.end() || held->m_count < sell.m_count)
            return false;
    }
    return true;
}

void CSessionItems::ClearNpcTradeLists() {
    m_shopItems.clear();
    m_purchaseItems.clear();
    m_sellItems.clear();
}

// ---- storage and cart

bool CSessionItems::AddStorageItem(const ItemInfo& item) {
    // In a replay that does not play storage, the item is dropped without a refresh, yet true
    // comes back as if a new entry had been made.
    if (session_events::IsReplayPlayback() && !session_events::ReplayPlaysStorage())
        return true;
    const bool made = MergeAddByIndex(m_storageItems, item);
    RefreshWnd(SessionList::kStorage);
    return made;
}
// The result tells whether the index was there, not whether the full count was. The window is
// refreshed either way.
bool CSessionItems::RemoveStorageItem(const ItemInfo& item) {
    const bool found = SubtractByIndex(m_storageItems, item);
    RefreshWnd(SessionList::kStorage);
    return found;
}
ItemInfo CSessionItems::GetStorageItemAt(int pos) const {
    return At(m_storageItems, pos);
}
ItemInfo CSessionItems::GetStorageItem(int index) const {
    return Get(m_storageItems, index);
}

bool CSessionItems::AddCartItem(const ItemInfo& item) {
    const bool made = MergeAddByIndex(m_cartItems, item);
    RefreshWnd(SessionList::kCart);
    return made;
}
bool CSessionItems::RemoveCartItem(const ItemInfo& item) {
    const bool found = SubtractByIndex(m_cartItems, item);
    RefreshWnd(SessionList::kCart);
    return found;
}
ItemInfo CSessionItems::GetCartItemAt(int pos) const {
    return At(m_cartItems, pos);
}
ItemInfo CSessionItems::GetCartItem(int index) const {
    return Get(m_cartItems, index);
}
int CSessionItems::GetCartItemAmount(int index) const {
    return Amount(m_cartItems, index);
}

// Locks the entry but leaves it and its count in the list. The event follows even for an index not
// held. The storage and cart versions do the same and refresh their own windows.
void CSessionItems::MarkInventoryItemMoving(int index) {
    auto it = ByIndex(m_inventoryItems, index);
    if (it != m_inventoryItems.end())
        it->m_isLocked = 1;
    session_events::ItemsChanged();
}
void CSessionItems::MarkStorageItemMoving(int index) {
    auto it = ByIndex(m_storageItems, index);
    if (it != m_storageItems.end())
        it->m_isLocked = 1;
    RefreshWnd(SessionList::kStorage);
}
void CSessionItems::MarkCartItemMoving(int index) {
    auto it = ByIndex(m_cartItems, index);
    if (it != m_cartItems.end())
        it->m_isLocked = 1;
    RefreshWnd(SessionList::kCart);
}

// ---- vending shops and buying stores

void CSessionItems::AddMerchantShopItem(const ItemInfo& item) {
    MergeAddByIndex(m_merchantShopItems, item);
}
ItemInfo CSessionItems::GetMerchantShopItemAt(int pos) const {
    return At(m_merchantShopItems, pos);
}
// A result of -1 marks an item that the shop does not list, which keeps it apart from a listed
// price of 0.
int CSessionItems::GetMerchantShopItemPrice(int itemId) const {
    auto it = ByName(m_merchantShopItems, std::to_string(itemId));
    return it != m_merchantShopItems.end() ? it->m_price : -1;
}

bool CSessionItems::AddMerchantSelItem(const ItemInfo& item, int kind) {
    auto it = ByIndex(m_merchantSelItems, item.m_itemIndex);
    // With kind 1 an index is listed at most once: a repeat is refused with the list unchanged and
    // no refresh. With other kinds a repeat adds to the count.
    if (kind == 1 && it != m_merchantSelItems.end())
        return false;
    const bool made = MergeAdd(m_merchantSelItems, it, item);
    RefreshMerchantSel(kind);
    return made;
}

// Kind 1 removes the whole entry whatever item.m_count says, while other kinds take off only that
// count. With 5 selected and a count of 2, kind 1 leaves nothing and kind 0 leaves 3. A miss still
// refreshes the window.
bool CSessionItems::RemoveMerchantSelItem(const ItemInfo& item, int kind) {
    auto it = ByIndex(m_merchantSelItems, item.m_itemIndex);
    if (it == m_merchantSelItems.end()) {
        RefreshMerchantSel(kind);
        return false;
    }
    if (kind == 1) {
        m_merchantSelItems.erase(it);
        RefreshMerchantSel(1);
    } else {
        Subtract(m_merchantSelItems, it, item.m_count);
        RefreshMerchantSel(0);
    }
    return true;
}

ItemInfo CSessionItems::GetMerchantSelItemAt(int pos) const {
    return At(m_merchantSelItems, pos);
}
ItemInfo CSessionItems::GetMerchantSelItem(int index) const {
    return Get(m_merchantSelItems, index);
}
int CSessionItems::GetMerchantSelItemAmount(int index) const {
    return Amount(m_merchantSelItems, index);
}

// Replaces the old selection outright, except during replay playback, when the selection stays as
// it was. None of the three Fill methods sends a refresh.
void CSessionItems::FillMerchantSelFromCart() {
    if (session_events::IsReplayPlayback())
        return;
    m_merchantSelItems = m_cartItems;
}

// Takes whole stacks in inventory order, but only for ids in m_buyingStoreItemIds; while that list
// is empty the selection ends up empty.
void CSessionItems::FillMerchantSelFromInventory() {
    m_merchantSelItems.clear();
    for (const ItemInfo& i : m_inventoryItems) {
        const int id = i.GetItemId();
        if (std::find(m_buyingStoreItemIds.begin(), m_buyingStoreItemIds.end(), id) !=
            m_buyingStoreItemIds.end())
            m_merchantSelItems.push_back(i);
    }
}

// Narrows the inventory selection to items that m_merchantShopItems also prices, so that list has
// to be filled first; while it is empty every price is -1 and everything is dropped. An item
// listed at 40 stays with both m_price and m_payPrice at 40, and one listed at 0 stays too.
void CSessionItems::FillMerchantSelForBuyingStore() {
    FillMerchantSelFromInventory();
    std::erase_if(m_merchantSelItems, [this](ItemInfo& i) {
        const int price = GetMerchantShopItemPrice(i.GetItemId());
        if (price == -1)
            return true;
        i.m_price = i.m_payPrice = price;
        return false;
    });
}

void CSessionItems::AddMyShopItem(const ItemInfo& item) {
    MergeAddByIndex(m_myShopItems, item);
}

// The parameter is also an output: it receives the name held in the shop entry. On a miss it comes
// back unchanged.
void CSessionItems::RemoveMyShopItem(ItemInfo& item) {
    auto it = ByIndex(m_myShopItems, item.m_itemIndex);
    // The name is read before Subtract, which may erase the entry and so invalidate the iterator.
    if (it != m_myShopItems.end())
        item.m_itemName = it->m_itemName;
    Subtract(m_myShopItems, it, item.m_count);
}

// Works by id where RemoveMyShopItem works by index. Only the first entry with the id is reduced:
// with entries of 2 and 5, a count of 4 erases the first and leaves the 5 alone.
void CSessionItems::RemoveMyShopItemById(ItemInfo& item) {
    const int id = item.GetItemId();
    auto it = std::find_if(m_myShopItems.begin(), m_myShopItems.end(),
                           [id](const ItemInfo& i) { return i.GetItemId() == id; });
    if (it != m_myShopItems.end())
        item.m_itemName = it->m_itemName;
    Subtract(m_myShopItems, it, item.m_count);
}

ItemInfo CSessionItems::GetMyShopItemAt(int pos) const {
    return At(m_myShopItems, pos);
}
int CSessionItems::GetMyShopItemAmount(int index) const {
    return Amount(m_myShopItems, index);
}

void CSessionItems::AddMerchantPurchaseItem(const ItemInfo& item) {
    MergeAddByIndex(m_merchantPurchaseItems, item);
}
void CSessionItems::RemoveMerchantPurchaseItem(const ItemInfo& item) {
    SubtractByIndex(m_merchantPurchaseItems, item);
}
ItemInfo CSessionItems::GetMerchantPurchaseItemAt(int pos) const {
    return At(m_merchantPurchaseItems, pos);
}
ItemInfo CSessionItems::GetMerchantPurchaseItem(int index) const {
    return Get(m_merchantPurchaseItems, index);
}
// Entries are merged by index but looked up here by id text, so when several share a text only the
// first is returned.
ItemInfo CSessionItems::GetMerchantPurchaseItemByName(const std::string& itemIdText) const {
    auto it = ByName(m_merchantPurchaseItems, itemIdText);
    return it != m_merchantPurchaseItems.end() ? *it : ItemInfo();
}
int CSessionItems::GetMerchantPurchaseItemAmountByName(const std::string& itemIdText) const {
    auto it = ByName(m_merchantPurchaseItems, itemIdText);
    return it != m_merchantPurchaseItems.end() ? it->m_count : 0;
}
int CSessionItems::GetMerchantPurchaseItemAmount(int index) const {
    return Amount(m_merchantPurchaseItems, index);
}
int64_t CSessionItems::GetMerchantPurchaseTotal() const {
    return Total(m_merchantPurchaseItems);
}
// Reads a separate list that ClearMerchantTradeLists leaves alone, so it can still answer after
// the purchase list has been emptied.
ItemInfo CSessionItems::GetMerchantPurchaseCopyItem(int index) const {
    return Get(m_merchantPurchaseCopy, index);
}

void CSessionItems::ClearMerchantTradeLists() {
    m_merchantPurchaseItems.clear();
    m_merchantShopItems.clear();
}

// One list serves both kinds of shop being set up, and buyingStore picks the rules and the window.
// A buying store refuses an index it already has, without a refresh, while a vending shop adds the
// counts together.
bool CSessionItems::AddShopMakeItem(const ItemInfo& item, bool buyingStore) {
    auto it = ByIndex(m_shopMakeItems, item.m_itemIndex);
    if (buyingStore && it != m_shopMakeItems.end())
        return false;
    const bool made = MergeAdd(m_shopMakeItems, it, item);
    RefreshWnd(made && buyingStore ? kBuyingStoreMakeWnd : kShopMakeWnd);
    return made;
}

// For a buying store the entry goes whole; for a vending shop only item.m_count comes off. A miss
// refreshes the window and returns false.
bool CSessionItems::RemoveShopMakeItem(const ItemInfo& item, bool buyingStore) {
    auto it = ByIndex(m_shopMakeItems, item.m_itemIndex);
    if (it == m_shopMakeItems.end()) {
        RefreshWnd(buyingStore ? kBuyingStoreMakeWnd : kShopMakeWnd);
        return false;
    }
    if (buyingStore) {
        m_shopMakeItems.erase(it);
        RefreshWnd(kBuyingStoreMakeWnd);
    } else {
        Subtract(m_shopMakeItems, it, item.m_count);
        RefreshWnd(kShopMakeWnd);
    }
    return true;
}

ItemInfo CSessionItems::GetShopMakeItemAt(int pos) const {
    return At(m_shopMakeItems, pos);
}
ItemInfo CSessionItems::GetShopMakeItem(int index) const {
    return Get(m_shopMakeItems, index);
}
int CSessionItems::GetShopMakeItemAmount(int index) const {
    return Amount(m_shopMakeItems, index);
}
// Takes a position in the list, not an item index, and ignores one out of range. No refresh is
// sent.
void CSessionItems::SetShopMakeItemPrice(int pos, int price, int payPrice) {
    if (pos >= 0 && size_t(pos) < m_shopMakeItems.size()) {
        m_shopMakeItems[size_t(pos)].m_price = price;
        m_shopMakeItems[size_t(pos)].m_payPrice = payPrice;
    }
}
// A count of 0 is stored as it is. Unlike RemoveShopMakeItem, this never erases the entry, so
// positions stay the same.
void CSessionItems::SetShopMakeItemCount(int pos, int count) {
    if (pos >= 0 && size_t(pos) < m_shopMakeItems.size())
        m_shopMakeItems[size_t(pos)].m_count = count;
}

// ---- equipment

CSessionItems::EquipSlots CSessionItems::GetEquipSlots(int mask) {
    // Alt masks are turned into the normal masks whose slot numbers they share. For example, 5120
    // becomes 257, which is 256 + 1, so bits 0 and 8 are set and slots 0 and 8 come out.
    static constexpr int kAltToNormal[][2] = {{1024, 256}, {2048, 512}, {3072, 768},
                                              {4096, 1},   {5120, 257}, {6144, 513},
                                              {7168, 769}, {8192, 16},  {16384, 2}};
    EquipSlots slots;
    if (mask == 0x8000) {
        slots.slot[0] = 15;
        return slots;
    }
    // No right-hand value occurs on the left, so going on through the rows after a hit can't
    // translate a mask twice.
    for (const auto& row : kAltToNormal)
        if (mask == row[0])
            mask = row[1];
    int next = 0;
    // Lowest bit first and at most three slots: a mask with more bits set loses the highest ones.
    for (int n = 0; n < kEquipSlots && next < 3; ++n)
        if (mask & (1 << n))
            slots.slot[next++] = n;
    return slots;
}

// The cases must match the left column of kAltToNormal. EquipItem asks this first, so a mask found
// only in that table would land in the normal slots.
bool CSessionItems::IsAltEquipLocation(int mask) {
    switch (mask) {
    case 1024:
    case 2048:
    case 3072:
    case 4096:
    case 5120:
    case 6144:
    case 7168:
    case 8192:
    case 16384:
        return true;
    default:
        return false;
    }
}

// FullCopy brings the full name and favourite tab along, unlike AssignSlots. The event is raised
// even when the mask names no slot.
bool CSessionItems::SetEquipItem(const ItemInfo& item) {
    for (int slot : GetEquipSlots(item.m_wornMask).slot) {
        if (slot < 0 || slot >= kEquipSlots)
            continue;
        FullCopy(m_equipItems[slot], item);
        m_equipItems[slot].m_count = 1;
    }
    session_events::PlayerInfoChanged();
    return true;
}

void CSessionItems::SetAltEquipItem(const ItemInfo& item) {
    AssignSlots(m_altEquipItems, item);
    session_events::PlayerInfoChanged();
}
void CSessionItems::SetViewedEquipItem(const ItemInfo& item) {
    AssignSlots(m_viewedEquipItems, item);
}
void CSessionItems::SetViewedAltEquipItem(const ItemInfo& item) {
    AssignSlots(m_viewedAltEquipItems, item);
}

void CSessionItems::ClearEquipment() {
    ClearSlots(m_equipItems);
    session_events::PlayerInfoChanged();
}
// Unlike ClearEquipment, this and the two viewed clears raise no event.
void CSessionItems::ClearAltEquipment() {
    ClearSlots(m_altEquipItems);
}
void CSessionItems::ClearViewedEquipment() {
    ClearSlots(m_viewedEquipItems);
}
void CSessionItems::ClearViewedAltEquipment() {
    ClearSlots(m_viewedAltEquipItems);
}

ItemInfo CSessionItems::GetEquipItem(int slot) const {
    // Slot 15 is looked up through an inventory index, so the answer follows the inventory entry
    // and is blank when that index is not held.
    if (slot == 15)
        return GetInventoryItem(m_slot15ItemIndex);
    return SlotCopy(m_equipItems, slot);
}
ItemInfo CSessionItems::GetAltEquipItem(int slot) const {
    return SlotCopy(m_altEquipItems, slot);
}
ItemInfo CSessionItems::GetViewedEquipItem(int slot) const {
    return SlotCopy(m_viewedEquipItems, slot);
}
ItemInfo CSessionItems::GetViewedAltEquipItem(int slot) const {
    return SlotCopy(m_viewedAltEquipItems, slot);
}

// ---- exchange

bool CSessionItems::OfferExchangeItem(const ItemInfo& item) {
    // Tested before anything is taken out, so a refused offer leaves the inventory as it was.
    if (IsOwnExchangeFull())
        return false;
    // The item passed in must not refer to an entry of m_inventoryItems: this call may erase that
    // entry, and the item is still read below.
    RemoveInventoryItem(item.m_itemIndex, item.m_count);
    ItemInfo* free = nullptr;
    bool merged = false;
    // The first free slot is only remembered, because a later slot may already hold the same
    // index. With slot 0 free and slot 1 holding 3 of an item, offering 2 more makes slot 1 hold 5
    // and leaves slot 0 free.
    for (ItemInfo& slot : m_myExchangeItems) {
        if (slot.m_count != 0 && slot.m_itemIndex == item.m_itemIndex) {
            slot.m_count += item.m_count;
            merged = true;
            break;
        }
        if (slot.m_count == 0 && !free)
            free = &slot;
    }
    if (!merged && free)
        *free = item;
    RefreshWnd(kExchangeWnd);
    return true;
}

// Nothing is merged here: the item takes the first slot with a count of 0. When no slot is free it
// is dropped, though the window is still refreshed.
void CSessionItems::AddPartnerExchangeItem(const ItemInfo& item) {
    for (ItemInfo& slot : m_partnerExchangeItems) {
        if (slot.m_count == 0) {
            slot = item;
            break;
        }
    }
    RefreshWnd(kExchangeWnd);
}

ItemInfo CSessionItems::GetOwnExchangeItem(int slot) const {
    return slot >= 0 && slot < kExchangeSlots ? m_myExchangeItems[slot] : ItemInfo();
}
ItemInfo CSessionItems::GetPartnerExchangeItem(int slot) const {
    return slot >= 0 && slot < kExchangeSlots ? m_partnerExchangeItems[slot] : ItemInfo();
}
// Counts slots in use, not units: one stack of 50 counts as 1.
int CSessionItems::GetOwnExchangeCount() const {
    return int(std::count_if(std::begin(m_myExchangeItems), std::end(m_myExchangeItems),
                             [](const ItemInfo& i) { return i.m_count != 0; }));
}
bool CSessionItems::IsInOwnExchangeOffer(int index) const {
    // The count is tested along with the index, because a cleared slot keeps its old index.
    for (const ItemInfo& slot : m_myExchangeItems)
        if (slot.m_count != 0 && slot.m_itemIndex == index)
            return true;
    return false;
}
void CSessionItems::SetOwnExchangeMoney(int amount) {
    m_myExchangeMoney = amount;
    RefreshWnd(kExchangeWnd);
}
void CSessionItems::SetPartnerExchangeMoney(int amount) {
    m_partnerExchangeMoney = amount;
    RefreshWnd(kExchangeWnd);
}
// A count of 0 is what marks a slot as free, so the rest of the record stays behind and
// GetOwnExchangeItem still returns it. Nothing goes back to the inventory, and no refresh is sent.
void CSessionItems::ClearOwnExchangeOffer() {
    for (ItemInfo& slot : m_myExchangeItems)
        slot.m_count = 0;
    m_myExchangeMoney = 0;
}
void CSessionItems::ClearPartnerExchangeOffer() {
    for (ItemInfo& slot : m_partnerExchangeItems)
        slot.m_count = 0;
    m_partnerExchangeMoney = 0;
}
