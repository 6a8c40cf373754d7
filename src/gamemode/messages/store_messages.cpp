// The player's own vending shop and buying store, purchases from another player's shop, sales
// to a buying store, the lists of other players' shops and the special sell list. Every record
// counts only the elements it writes.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/mode_messages.h"
#include "gamemode/game_mode.h"
#include "gamemode/messages/message_handlers.h"
#include "gamemode/messages/trade_requests.h"
#include "gamemode/messages/zone_record.h"
#include "net/packet_fields.h"
#include "net/packet_ids.h"
#include "platform/clock.h"
#include "replay/replay_mgr.h"
#include "session/game_session.h"
#include "session/item_info.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"

namespace {

// The shortest time between two list requests, in milliseconds; MayAskForList applies it.
constexpr uint32_t kListGuardMs = 1000;
constexpr size_t kTitleChars = 79;
// Both heads hold the four header bytes, an 80-byte title field and a one-byte open flag: 4 + 80 +
// 1 = 85. The buying store adds a 32-bit word before the flag, which gives 89. An element is two
// 16-bit values and one 32-bit price.
constexpr size_t kVendingHead = 85, kBuyingStoreHead = 89, kVendingElement = 8;
constexpr size_t kShopBuyHead = 12, kShopBuyElement = 4, kStoreSellElement = 6;
constexpr size_t kSellListHead = 12, kSellListElement = 4;

// The title a shop opens with, at most 79 bytes; empty when it does not open.
std::string ShopTitle(const ModeMsgArgs& msg) {
    const char* title = reinterpret_cast<const char*>(msg.a1);
    // msg.a2 equal to 1 means that the shop opens; with another value the title is ignored, even
    // if one was passed.
    if (msg.a2 != 1 || !title)
        return std::string();
    // strnlen reads no further than 79 bytes, so a longer title is cut and a missing terminator
    // within that range does no harm.
    return std::string(title, strnlen(title, kTitleChars));
}

void KeepShopTitle(const std::string& title) {
    // During replay playback the session keeps its title. Otherwise it is replaced, and a request
    // that does not open the shop clears it.
    if (!g_isReplayPlayback)
        g_session.m_shopTitle = title;
}

// Counts the entries of a session list whose item index is not 0. The member pointers let one loop
// serve both lists. The callers size their records by this count, so their writing loops must skip
// index 0 too, or they would write past the end.
size_t EntriesWithIndex(int (CGameSession::*count)() const,
                        ItemInfo (CGameSession::*at)(int) const) {
    size_t n = 0;
    for (int i = 0; i < (g_session.*count)(); ++i)
        if ((g_session.*at)(i).m_itemIndex != 0)
            ++n;
    return n;
}

size_t ShopMakeEntries() {
    return EntriesWithIndex(&CGameSession::GetShopMakeItemCount, &CGameSession::GetShopMakeItemAt);
}

size_t MerchantPurchaseEntries() {
    return EntriesWithIndex(&CGameSession::GetMerchantPurchaseItemCount,
                            &CGameSession::GetMerchantPurchaseItemAt);
}

// The one list request per second that the vending and buying-store lists share.
bool MayAskForList(CGameMode& mode, intptr_t accountId, int ownShopWindow) {
    // The player's own shop is never asked for, nor is another's while the given shop window is
    // open. Neither refusal touches the time of the last request.
    if (uint32_t(accountId) == g_session.m_accountId || g_windowMgr.GetWindow(ownShopWindow))
        return false;
    const uint32_t now = platform::timeGetTime();
    // A time of 0 means that nothing has been asked yet. The unsigned difference stays right when
    // the clock wraps: from 0xFFFFFF00 to 0x100 is 512 ms, still too soon.
    if (mode.m_lastPlayerRequestTime != 0 && now - mode.m_lastPlayerRequestTime < kListGuardMs)
        return false;
    // The time moves on accepted requests alone, so repeated clicks do not lengthen the wait.
    mode.m_lastPlayerRequestTime = now;
    return true;
}

} // namespace

intptr_t RequestCloseStore(CGameMode&, const ModeMsgArgs& msg) {
    // One handler serves both shops. A message other than MM_REQ_CLOSE_SHOP closes the buying
    // store.
    ZoneRecord<2> r(msg.message == MM_REQ_CLOSE_SHOP ? PACKET_CZ_CLOSE_VENDING
                                                     : PACKET_CZ_CLOSE_BUYING_STORE);
    r.Send();
    return 0;
}

intptr_t RequestOpenStore(CGameMode&, const ModeMsgArgs& msg) {
    const std::string title = ShopTitle(msg);
    KeepShopTitle(title);
    const size_t n = ShopMakeEntries();
    TradeRequest request(PACKET_CZ_OPEN_VENDING, kVendingHead + kVendingElement * n);
    // The copy has no bound of its own: it relies on ShopTitle's 79 bytes to stay within bytes 4
    // to 83, before the flag at 84.
    std::memcpy(request.bytes.data() + 4, title.data(), title.size());
    // The flag is 1 when the player opens the shop with at least one item. Otherwise the record
    // still goes out, with 0.
    request.out.U8(84, msg.a2 == 1 && n != 0 ? 1 : 0);
    size_t at = kVendingHead;
    for (int i = 0; i < g_session.GetShopMakeItemCount(); ++i) {
        const ItemInfo item = g_session.GetShopMakeItemAt(i);
        if (item.m_itemIndex == 0)
            continue;
        request.out.U16(at, uint32_t(item.m_itemIndex));
        request.out.U16(at + 2, uint32_t(item.m_count));
        request.out.U32(at + 4, uint32_t(item.m_price));
        at += kVendingElement;
    }
    request.Send();
    // The list is emptied only after the loop has read it and the record has been sent.
    g_session.ClearShopMakeList();
    return 0;
}

intptr_t RequestOpenBuyingStore(CGameMode&, const ModeMsgArgs& msg) {
    const std::string title = ShopTitle(msg);
    KeepShopTitle(title);
    const size_t n = ShopMakeEntries();
    const bool opens = msg.a2 == 1 && n != 0;
    TradeRequest request(PACKET_CZ_OPEN_BUYING_STORE, kBuyingStoreHead + kVendingElement * n);
    // The word from msg.a3 depends on msg.a2 alone, while the flag after it also needs an item in
    // the list.
    request.out.U32(4, msg.a2 == 1 ? uint32_t(msg.a3) : 0);
    request.out.U8(8, opens ? 1 : 0);
    std::memcpy(request.bytes.data() + 9, title.data(), title.size());
    size_t at = kBuyingStoreHead;
    for (int i = 0; i < g_session.GetShopMakeItemCount(); ++i) {
        const ItemInfo item = g_session.GetShopMakeItemAt(i);
        if (item.m_itemIndex == 0)
            continue;
        // The record wants the item's number, which m_itemName holds as digits: "501" becomes 501.
        // The vending record sends the item index in this place.
        request.out.U16(at, uint32_t(std::atoi(item.m_itemName.c_str())));
        request.out.U16(at + 2, uint32_t(item.m_count));
        request.out.U32(at + 4, uint32_t(item.m_price));
        at += kVendingElement;
    }
    request.Send();
    return 0;
}

intptr_t RequestBuyFromShop(CGameMode&, const ModeMsgArgs& msg) {
    // The copy must come first, because the count and the loop below read the list that it fills.
    g_session.CopyMerchantPurchaseList();
    const size_t n = MerchantPurchaseEntries();
    // Nothing is sent for an empty list or one too long for a single request. Two items would need
    // 12 + 2 * 4 = 20 bytes.
    if (n == 0 || !FitsOneRequest(kShopBuyHead + kShopBuyElement * n))
        return 0;
    TradeRequest request(PACKET_CZ_BUY_FROM_VENDING, kShopBuyHead + kShopBuyElement * n);
    request.out.U32(4, uint32_t(msg.a1));
    request.out.U32(8, uint32_t(msg.a2));
    size_t at = kShopBuyHead;
    for (int i = 0; i < g_session.GetMerchantPurchaseItemCount(); ++i) {
        const ItemInfo item = g_session.GetMerchantPurchaseItemAt(i);
        if (item.m_itemIndex == 0)
            continue;
        // The count comes before the index here, the reverse of the other records in these
        // handlers.
        request.out.U16(at, uint32_t(item.m_count));
        request.out.U16(at + 2, uint32_t(item.m_itemIndex));
        at += kShopBuyElement;
    }
    request.Send();
    return 0;
}

intptr_t RequestSellToBuyingStore(CGameMode&, const ModeMsgArgs& msg) {
    // The purchase list is used as it stands, without the copy that RequestBuyFromShop makes
    // first.
    const size_t n = MerchantPurchaseEntries();
    if (n == 0 || !FitsOneRequest(kShopBuyHead + kStoreSellElement * n))
        return 0;
    TradeRequest request(PACKET_CZ_SELL_TO_BUYING_STORE, kShopBuyHead + kStoreSellElement * n);
    request.out.U32(4, uint32_t(msg.a1));
    request.out.U32(8, uint32_t(msg.a2));
    size_t at = kShopBuyHead;
    for (int i = 0; i < g_session.GetMerchantPurchaseItemCount(); ++i) {
        const ItemInfo item = g_session.GetMerchantPurchaseItemAt(i);
        if (item.m_itemIndex == 0)
            continue;
        request.out.U16(at, uint32_t(item.m_itemIndex));
        // The item id goes beside the index, which makes this element 6 bytes instead of 4.
        request.out.U16(at + 2, uint32_t(item.GetItemId()));
        request.out.U16(at + 4, uint32_t(item.m_count));
        at += kStoreSellElement;
    }
    request.Send();
    return 0;
}

intptr_t RequestShopItemList(CGameMode& mode, const ModeMsgArgs& msg) {
    const bool vending = msg.message == MM_REQ_SHOP_ITEM_LIST;
    // The window passed is the one for the kind of list asked for, so an open vending list does
    // not block a buying-store request by itself. The time guard covers both.
    if (!MayAskForList(mode, msg.a1, vending ? kMerchantItemShopWnd : kBuyingStoreShopWnd))
        return 0;
    ZoneRecord<6> r(vending ? PACKET_CZ_REQ_VENDING_LIST : PACKET_CZ_REQ_BUYING_STORE_LIST);
    r.U32(2, uint32_t(msg.a1));
    r.Send();
    return 0;
}

intptr_t RequestSellList0870(CGameMode&, const ModeMsgArgs& msg) {
    // Entries are not filtered by index here, so the list's size is the element count and each
    // offset follows from i alone.
    const size_t n = size_t(g_session.GetSellItemCount());
    if (n != 0 && FitsOneRequest(kSellListHead + kSellListElement * n)) {
        TradeRequest request(PACKET_CZ_REQ_0870, kSellListHead + kSellListElement * n);
        request.out.U32(4, uint32_t(msg.a1));
        // This word is 1 when items follow; RequestEmptySellList0870 sends the same id without
        // setting it.
        request.out.U32(8, 1);
        for (size_t i = 0; i < n; ++i) {
            const ItemInfo item = g_session.GetSellItemAt(int(i));
            request.out.U16(kSellListHead + kSellListElement * i, uint32_t(item.m_itemIndex));
            request.out.U16(kSellListHead + kSellListElement * i + 2, uint32_t(item.m_count));
        }
        request.Send();
    }
    // The lists are cleared even when nothing was sent, so an empty or oversized sale is dropped
    // and not kept for another try.
    g_session.ClearNpcTradeLists();
    return 0;
}

intptr_t RequestEmptySellList0870(CGameMode&, const ModeMsgArgs& msg) {
    // The record is the 12-byte head alone, with no elements, and the trade lists are cleared
    // afterwards as for a real sale.
    TradeRequest request(PACKET_CZ_REQ_0870, kSellListHead);
    request.out.U32(4, uint32_t(msg.a1));
    request.Send();
    g_session.ClearNpcTradeLists();
    return 0;
}
