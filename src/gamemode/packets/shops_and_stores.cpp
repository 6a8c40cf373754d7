// The shop-like windows the server opens: the cash shop and its purchase results, the special
// sell list, the own and other players' buying stores with their signs and sales, and the store
// search with its result pages.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "actors/actor_messages.h"
#include "actors/game_actor.h"
#include "app/mode_messages.h"
#include "common/client_locale.h"
#include "gamemode/game_mode.h"
#include "gamemode/packets/chat_output.h"
#include "gamemode/packets/zone_dispatch.h"
#include "net/packet_fields.h"
#include "platform/code_page_convert.h"
#include "replay/replay_mgr.h"
#include "session/game_session.h"
#include "session/item_info.h"
#include "text/msg_format.h"
#include "text/msg_string.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/items/merchant_shop_make_wnd.h"
#include "world/world.h"

namespace {

constexpr uint32_t kRed = 0x0000FF, kCyan = 0xFFFF00, kSoldColour = 0xFFFF64;
constexpr int kWndRefresh = 23, kTakeStore = 28, kShopSide = 36, kSearchNote = 60;
constexpr int kZenyLimit = 119;
// These travel as the same argument in which OnStoreSearchFail sends the server's byte. 341 is too
// large for a byte, so no failure can be taken for the beginning of a search.
constexpr int kSearchBegins = 341, kSearchPageDone = 138;
constexpr size_t kTitleField = 80;
// The head is the packet id, the length and the two point balances. An element is price (4 bytes),
// price to pay (4), kind (1) and item id (2).
constexpr size_t kCashHead = 12, kCashElement = 11;
// Both store lists share one element: price (4 bytes), count (2), kind (1) and item id (2). Only
// the heads differ: the own store has its money limit at 8, while another player's has two keys at
// 4 and 8 and the limit at 12.
constexpr size_t kMyStoreHead = 12, kStoreHead = 16, kStoreElement = 9;
// The head ends with three bytes at 4, 5 and 6, which OnStoreSearchList reads before the elements.
constexpr size_t kSearchHead = 7, kSearchElement = 106;
constexpr int kFewestStoreSlots = 2, kMostStoreSlots = 5;
// The special sell list's two narrow kinds.
constexpr int kListOf994To997 = 1, kListOf990To993 = 2;
constexpr int kShopAndRoomText = 587, kOpenFailedText = 1741, kTooHeavyText = 1742;
constexpr int kNoInfoText = 1797, kLimitSpentText = 1743, kAllBoughtText = 1744;
constexpr int kDealFailedText = 57, kTooManyText = 1747, kBuyerPoorText = 1745;
constexpr int kSoldText = 1746;
// The portal whose members once paid in its own currency sells them nothing any more.
constexpr char kPortalUsersRefused[] =
    "제휴 포털 이용자는 더 이상 유료 아이템을 구매할 수 없습니다.";
// The own maximum weight's share the listed goods may not pass, in single precision.
constexpr float kWeightShare = 0.9f;

// Ties a result code to its text and colour; a code without a row is not told to the player.
struct ResultText {
    int result;
    int text;
    uint32_t colour;
};
constexpr ResultText kCashBuyResults[] = {
    {0, 54, kCyan},  {1, 1227, kRed}, {2, 1228, kRed}, {3, 56, kRed},   {4, 1229, kRed},
    {5, 1230, kRed}, {6, 1254, kRed}, {7, 1813, kRed}, {8, 1814, kRed}, {9, 1572, kRed},
};

// Reuses an open window, so a second list from the server refreshes it and makes no new one.
UIWindow* MadeWindow(int id) {
    UIWindow* window = g_windowMgr.GetWindow(id);
    return window ? window : g_windowMgr.MakeWindow(id);
}

// A null window is accepted, so callers can pass on the result of MadeWindow or GetWindow
// untested.
void Tell(UIWindow* window, int message, intptr_t a = 0, intptr_t b = 0) {
    if (window)
        window->SendMsg(nullptr, message, a, b, 0, 0);
}

// Unlike MadeWindow this opens nothing: a window the player has closed stays closed.
void TellIfOpen(int id, int message, intptr_t a = 0, intptr_t b = 0) {
    Tell(g_windowMgr.GetWindow(id), message, a, b);
}

void PrintRed(int text) {
    ShowChatWindow();
    PrintChatLine(GetMsgStr(text), kRed);
}

// The elements of a list whose length field is read signed; false for a length below the head.
bool ListElements(const PacketIn& packet, size_t head, size_t size, size_t& n) {
    // Read signed, a length of 0x8000 or more is negative and fails the next test.
    const int declared = int16_t(packet.U16(2));
    // Both lengths are tested against the head, so the subtraction below cannot wrap. A list with
    // a head and no elements passes with n = 0.
    if (declared < int(head) || packet.Length() < head)
        return false;
    // The smaller length counts, and an incomplete last element is dropped. A cash list of 34
    // bytes gives (34 - 12) / 11 = 2 elements.
    n = (std::min(size_t(declared), packet.Length()) - head) / size;
    return true;
}

// An element of the buying-store lists; its index is its place in the packet, from 1.
ItemInfo ReadStoreItem(const PacketIn& packet, size_t at, int index) {
    ItemInfo item;
    item.m_price = int32_t(packet.U32(at));
    // The list brings a single price, so the price to pay is the same.
    item.m_payPrice = item.m_price;
    item.m_count = int16_t(packet.U16(at + 4));
    item.m_kind = packet.U8(at + 6);
    item.m_itemIndex = index;
    // The packet has no identified flag, and the goods are treated as identified.
    item.m_identified = 1;
    item.SetItemId(packet.U16(at + 7));
    return item;
}

// The fields fill the 106 bytes exactly: the title runs from 8 to 88, and the four slots start at
// 98 and take 2 bytes each. A new field would need kSearchElement changed with it.
StoreSearchResult ReadSearchResult(const PacketIn& packet, size_t at) {
    StoreSearchResult r;
    r.m_storeId = packet.U32(at);
    r.m_ownerId = packet.U32(at + 4);
    r.m_shopName = packet.Text(at + 8, kTitleField);
    r.m_item.SetItemId(packet.U16(at + 88));
    r.m_item.m_kind = packet.U8(at + 90);
    r.m_item.m_identified = 1;
    r.m_price = int32_t(packet.U32(at + 91));
    r.m_count = int16_t(packet.U16(at + 95));
    r.m_item.m_refine = packet.U8(at + 97);
    for (size_t i = 0; i < 4; ++i)
        r.m_item.m_slots[i] = packet.U16(at + 98 + 2 * i);
    return r;
}

// The two narrow kinds let through only their own item ids. Any other list type offers every item.
bool IsOnSpecialList(int listType, int itemId) {
    if (listType == kListOf994To997)
        return CGameMode::IsItemId994To997(itemId);
    if (listType == kListOf990To993)
        return CGameMode::IsItemId990To993(itemId);
    return true;
}

// Gives null both without a world and for an unknown id, so callers need only one test.
CGameActor* ActorOf(const CGameMode& mode, uint32_t id) {
    return mode.m_world ? mode.m_world->GetActor(id) : nullptr;
}

// By how much the goods listed pass the share of the own maximum weight.
int ExcessWeight(int32_t totalWeight) {
    // The listed total is divided by 10 to match the unit of the own weight. With a total of 5000,
    // an own weight of 600 and a maximum of 1000 the excess is 500 + 600 - 900 = 200. The share
    // 0.9f is slightly below 0.9, so the result lies just above 200 and the cut to int still gives
    // 200.
    const double excess = double(totalWeight / 10 + g_session.m_weight) -
                          double(g_session.m_maxWeight) * double(kWeightShare);
    return int(excess);
}

} // namespace

void OnCashShopList(CGameMode& mode, const PacketIn& packet) {
    size_t n = 0;
    if (!ListElements(packet, kCashHead, kCashElement, n))
        return;
    // The lists are emptied before the portal check, so a refused player does not keep the goods
    // of an earlier shop.
    g_session.ClearNpcTradeLists();
    if (g_serviceType == 0 && g_session.m_isPortalUser) {
        ShowChatWindow();
        PrintChatLine(CodePageLiteral(kPortalUsersRefused, 949), kRed);
        return;
    }
    for (size_t i = 0; i < n; ++i) {
        const size_t at = kCashHead + kCashElement * i;
        ShopListEntry entry;
        // These goods are not in the inventory, so the entry has no inventory index.
        entry.m_itemIndex = -1;
        entry.m_price = int32_t(packet.U32(at));
        entry.m_payPrice = int32_t(packet.U32(at + 4));
        entry.m_kind = packet.U8(at + 8);
        entry.m_identified = 1;
        // The entry keeps the item id as decimal text in its name field, so id 501 is stored as
        // "501".
        entry.m_itemName = std::to_string(packet.U16(at + 9));
        g_session.AddShopListEntry(entry, false);
    }
    // The balances and the list are stored before the windows below are told to refresh.
    g_session.m_cashPoint = int32_t(packet.U32(4));
    g_session.m_freeCashPoint = int32_t(packet.U32(8));
    mode.m_isNpcTalking = 1;
    UIWindow* shop = MadeWindow(kItemShopWnd);
    // The two windows get opposite pairs of values, 0 and 1 here and 1 and 0 for the purchase
    // window. Each is told its side before it is refreshed.
    Tell(shop, kShopSide, 0, 1);
    Tell(shop, kWndRefresh);
    UIWindow* purchase = MadeWindow(kItemPurchaseWnd);
    Tell(purchase, kShopSide, 1, 0);
    Tell(purchase, kWndRefresh);
}

void OnCashBuyAck(CGameMode&, const PacketIn& packet) {
    const int result = int16_t(packet.U16(10));
    // Only for these two results are the balances taken from the packet; for the others the stored
    // ones stay. The shop window is redrawn only if it is still open.
    if (result == 0 || result == 8) {
        g_session.m_cashPoint = int32_t(packet.U32(2));
        g_session.m_freeCashPoint = int32_t(packet.U32(6));
        if (UIWindow* shop = g_windowMgr.GetWindow(kItemShopWnd))
            shop->Invalidate();
    }
    // Each result has one row, so at most one line is printed.
    for (const ResultText& r : kCashBuyResults)
        if (r.result == result) {
            ShowChatWindow();
            PrintChatLine(GetMsgStr(r.text), r.colour);
        }
}

// The packet brings only the kind of list. The goods offered are picked here from the player's own
// inventory.
void OnSellListSpecial(CGameMode&, const PacketIn& packet) {
    const int listType = int32_t(packet.U32(2));
    g_session.ClearNpcTradeLists();
    for (int pos = 0; pos < g_session.GetInventoryCount(); ++pos) {
        const ItemInfo item = g_session.GetInventoryItemAt(pos);
        // Index 0 marks an entry without an item, and it is passed over like an item that is not
        // on the list.
        if (item.m_itemIndex == 0 || !IsOnSpecialList(listType, item.GetItemId()))
            continue;
        // An item a running operation holds is not offered.
        if (item.m_itemIndex == g_session.m_lockedItemIndex)
            continue;
        ShopListEntry entry;
        entry.m_itemIndex = item.m_itemIndex;
        // The prices are fixed values, because the packet has none for these goods.
        entry.m_price = 1;
        entry.m_payPrice = 2;
        entry.m_kind = item.m_kind;
        entry.m_identified = item.m_identified;
        entry.m_itemName = item.m_itemName;
        g_session.AddShopListEntry(entry, true);
    }
    UIWindow* shop = MadeWindow(kItemShopWnd2);
    Tell(shop, kShopSide, 1);
    Tell(shop, kWndRefresh);
    // The sell window gets the list type together with its refresh.
    Tell(MadeWindow(kItemSellWnd2), kWndRefresh, listType);
}

void OnOpenBuyingStore(CGameMode& mode, const PacketIn& packet) {
    // The server's slot count is kept between 2 and 5: 0 becomes 2 and 9 becomes 5.
    g_session.m_buyingStoreSlotCount =
        std::clamp(int(packet.U8(2)), kFewestStoreSlots, kMostStoreSlots);
    g_session.ClearShopMakeList();
    // The make window opens only if no chat room, chat room set-up or vending set-up window is
    // open.
    if (!g_windowMgr.GetWindow(kChatRoomWnd) && !g_windowMgr.GetWindow(kChatRoomMakeWnd) &&
        !g_windowMgr.GetWindow(kMerchantShopMakeWnd)) {
        g_windowMgr.MakeWindow(kBuyingStoreMakeWnd);
        return;
    }
    // A store and a chat room or a vending shop cannot be open together.
    g_windowMgr.ErrorMsg(GetMsgStr(kShopAndRoomText), 0, 1, 0, 0, CodePageLiteral("메시지", 949));
    // The request to close follows the error box, so the store refused here does not stay pending.
    mode.SendMsg(MM_REQ_CLOSE_BUYING_STORE, 0, 0, 0, 0);
}

void OnBuyingStoreOpenFail(CGameMode&, const PacketIn& packet) {
    switch (int16_t(packet.U16(2))) {
    case 1:
        PrintRed(kOpenFailedText);
        // Only result 1 throws away the goods and closes the set-up windows. After results 2 and 8
        // they stay as they are, so the player can change the list.
        g_session.ClearShopMakeList();
        g_windowMgr.DeleteWindow(kBuyingStoreMakeWnd);
        g_windowMgr.DeleteWindow(kBuyingStoreMirrorItemWnd);
        break;
    case 2:
        g_windowMgr.ErrorMsg(
            FormatMsg(kTooHeavyText, {ExcessWeight(int32_t(packet.U32(4)))}).c_str(), 0, 1, 0, 0,
            CodePageLiteral("메시지", 949));
        break;
    case 8:
        PrintRed(kNoInfoText);
        break;
    default:
        break;
    }
}

void OnMyBuyingStoreList(CGameMode& mode, const PacketIn& packet) {
    size_t n = 0;
    if (!ListElements(packet, kMyStoreHead, kStoreElement, n))
        return;
    // The buy list is printed first because the set-up window is deleted just below. The cast
    // gives null when that window is not open, and during a replay nothing is printed.
    if (!g_isReplayPlayback)
        if (auto* setUp =
                dynamic_cast<UIMerchantShopMakeWnd*>(g_windowMgr.GetWindow(kBuyingStoreMakeWnd)))
            setUp->PrintBuyList();
    g_session.ClearShopMakeList();
    g_windowMgr.DeleteWindow(kBuyingStoreMakeWnd);
    g_windowMgr.DeleteWindow(kBuyingStoreMirrorItemWnd);
    g_session.ClearMyShopList();
    // The loop index becomes the item's place from 1, so 0 is not used as an index.
    for (size_t i = 0; i < n; ++i)
        g_session.AddMyShopItem(
            ReadStoreItem(packet, kMyStoreHead + kStoreElement * i, int(i) + 1));
    UIWindow* own = MadeWindow(kBuyingStoreMyShopWnd);
    // The own store's window is refreshed from the list just filled, then told its side and the
    // money limit from the head.
    Tell(own, kWndRefresh);
    Tell(own, kShopSide, 0);
    Tell(own, kZenyLimit, int32_t(packet.U32(8)));
    mode.m_isNpcTalking = 1;
}

void OnBuyingStoreEntry(CGameMode& mode, const PacketIn& packet) {
    const std::string title = packet.Text(6, kTitleField);
    // The actor gets a pointer into the local title. It is valid only during this call, so the
    // receiver must not keep it.
    if (CGameActor* actor = ActorOf(mode, packet.U32(2)))
        actor->SendMsg(nullptr, AM_BUYSHOP_TITLE, reinterpret_cast<intptr_t>(title.c_str()), 0, 0);
}

void OnBuyingStoreEntryGone(CGameMode& mode, const PacketIn& packet) {
    if (CGameActor* actor = ActorOf(mode, packet.U32(2)))
        actor->SendMsg(nullptr, AM_BUYSHOP_TITLE_OFF, 0, 0, 0);
}

void OnBuyingStoreItemList(CGameMode& mode, const PacketIn& packet) {
    size_t n = 0;
    if (!ListElements(packet, kStoreHead, kStoreElement, n))
        return;
    // The former store's goods are cleared only after the list has been accepted, so a malformed
    // packet leaves them alone.
    g_session.ClearMerchantShopList();
    for (size_t i = 0; i < n; ++i)
        g_session.AddMerchantShopItem(
            ReadStoreItem(packet, kStoreHead + kStoreElement * i, int(i) + 1));
    const uint32_t key1 = packet.U32(4), key2 = packet.U32(8);
    UIWindow* shop = MadeWindow(kBuyingStoreShopWnd);
    Tell(shop, kWndRefresh);
    // The shop window needs only the first key, while the purchase window below gets both.
    Tell(shop, kTakeStore, key1);
    Tell(shop, kZenyLimit, int32_t(packet.U32(12)));
    // The purchase window sends the two keys back with the sale.
    UIWindow* purchase = MadeWindow(kBuyingStorePurchaseWnd);
    Tell(purchase, kWndRefresh);
    Tell(purchase, kTakeStore, key1, key2);
    Tell(MadeWindow(kMerchantMirrorItemWnd2), kWndRefresh);
    mode.m_isNpcTalking = 1;
}

void OnMyBuyingStoreClosed(CGameMode& mode, const PacketIn& packet) {
    const int result = int16_t(packet.U16(2));
    // Results 3 and 4 have a text of their own; with any other the store closes without a line.
    if (result == 3)
        PrintRed(kLimitSpentText);
    else if (result == 4)
        PrintRed(kAllBoughtText);
    mode.SendMsg(MM_CLOSE_DEAL_WINDOWS, 0, 0, 0, 0);
    g_windowMgr.DeleteWindow(kBuyingStoreMyShopWnd);
}

void OnSellToBuyingStoreFail(CGameMode&, const PacketIn& packet) {
    switch (int16_t(packet.U16(2))) {
    case 5:
        PrintRed(kDealFailedText);
        break;
    case 6: {
        // Only this result uses the item id at 4, to name the item in the text.
        ItemInfo item;
        item.SetItemId(packet.U16(4));
        ShowChatWindow();
        PrintChatLine(FormatMsg(kTooManyText, {item.MakeFullName()}), kRed);
        break;
    }
    case 7:
        PrintRed(kBuyerPoorText);
        break;
    default:
        break;
    }
    // The three windows of the deal are closed after every result, also one without a text.
    for (int id : {kBuyingStoreShopWnd, kBuyingStorePurchaseWnd, kMerchantMirrorItemWnd2})
        g_windowMgr.DeleteWindow(id);
}

void OnMyBuyingStoreItemBought(CGameMode&, const PacketIn& packet) {
    // The item carries only the id and the number bought, since the own list is searched by id.
    ItemInfo bought;
    bought.SetItemId(packet.U16(2));
    bought.m_count = int16_t(packet.U16(4));
    g_session.RemoveMyShopItemById(bought);
    TellIfOpen(kItemWnd, kWndRefresh);
    // The money limit left comes with the packet and is passed on before the refresh. Windows that
    // are not open are left alone.
    TellIfOpen(kBuyingStoreMyShopWnd, kZenyLimit, int32_t(packet.U32(6)));
    TellIfOpen(kBuyingStoreMyShopWnd, kWndRefresh);
}

void OnSoldToBuyingStore(CGameMode&, const PacketIn& packet) {
    // The packet names the item by its inventory index, so the name has to be fetched from the
    // inventory before the item is removed at the end.
    const int index = packet.U16(2);
    const int amount = int16_t(packet.U16(4));
    const int price = int32_t(packet.U32(6));
    ShowChatWindow();
    const std::string name = g_session.GetInventoryItem(index).MakeFullName();
    // The total as the 32-bit product it was always shown as.
    const int total = int(uint32_t(amount) * uint32_t(price));
    // For 3 pieces at 1500 each the line shows 4500 as the total.
    PrintChatLine(FormatMsg(kSoldText, {name, amount, total}), kSoldColour);
    g_session.RemoveInventoryItem(index, amount);
}

void OnOpenStoreSearch(CGameMode&, const PacketIn& packet) {
    g_session.m_storeSearchValue = int16_t(packet.U16(2));
    // This is the same value that OnStoreSearchList renews from byte 6 with every page.
    g_session.m_storeSearchState[1] = packet.U8(4);
    g_windowMgr.MakeWindow(kSerachStoreInfoWnd);
}

void OnStoreSearchList(CGameMode&, const PacketIn& packet) {
    size_t n = 0;
    if (!ListElements(packet, kSearchHead, kSearchElement, n))
        return;
    // A non-zero byte 4 starts a new search: the window is told and the old results are dropped.
    // With 0 the page is added after the results already there.
    if (packet.U8(4) != 0) {
        TellIfOpen(kSerachStoreInfoWnd, kSearchNote, 1, kSearchBegins);
        g_session.m_storeSearchResults.clear();
    }
    g_session.m_storeSearchState[0] = packet.U8(5);
    g_session.m_storeSearchState[1] = packet.U8(6);
    for (size_t i = 0; i < n; ++i)
        g_session.m_storeSearchResults.push_back(
            ReadSearchResult(packet, kSearchHead + kSearchElement * i));
    // The window is told last, when the whole page is in the session.
    TellIfOpen(kSerachStoreInfoWnd, kSearchNote, 1, kSearchPageDone);
}

void OnStoreSearchFail(CGameMode&, const PacketIn& packet) {
    // The server's byte is passed on unchanged, and the search window decides what to show for it.
    TellIfOpen(kSerachStoreInfoWnd, kSearchNote, 1, packet.U8(2));
}
