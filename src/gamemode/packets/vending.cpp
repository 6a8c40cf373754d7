// Player shops: the shop-making window, the signs over sellers, another player's list for
// buying, the player's own open shop, failed purchases and sold items.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "actors/actor_messages.h"
#include "actors/game_actor.h"
#include "app/mode_messages.h"
#include "gamemode/game_mode.h"
#include "gamemode/packets/chat_output.h"
#include "gamemode/packets/zone_dispatch.h"
#include "net/packet_fields.h"
#include "net/packet_ids.h"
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
#include "world/world.h"

namespace {

// Fills the session's shop lists from packets, then tells the shop windows to read them again.
// Another player's list and the own list share one 22-byte element but differ in head size and
// field order. Purchases that fail find their item in the list shown last, and sold items are
// taken from the own list, which closes the shop when it runs empty. Lists must be changed before
// the refresh message is sent.
constexpr uint32_t kRed = 0x0000FF, kShopRed = 0x6464FF, kSoldColour = 0xFFFF64;
constexpr uint32_t kGreen = 0x00FF00;
constexpr int kFewestSlots = 3, kMostSlots = 13;
constexpr size_t kTitleField = 80, kElement = 22;
constexpr int kRefresh = 23, kTakeOwner = 28, kOwnShopShown = 36, kCloseAfter = 6;
constexpr int kAllSoldCloseValue = 155;
constexpr int kShopAndRoomText = 587;
constexpr int kBuyFailedText = 229, kNoStockText = 240, kDealRunningText = 281;
constexpr int kNoMoneyText = 55, kTooHeavyText = 56, kPayFailedText = 1878;
constexpr int kWrongShopText = 1695, kNoInfoText = 1797, kSoldText = 231, kAllSoldText = 311;

// Where the shop lists keep their elements and whether a store id comes before them.
struct ShopListForm {
    size_t head;
    bool hasStoreId;
};
constexpr ShopListForm kVendingList{12, true};
constexpr ShopListForm kOwnShopList{8, false};

size_t Elements(const PacketIn& packet, size_t head) {
    // The stated length is capped by the real one, so elements that did not arrive are not
    // counted. With head 12 and length 78 there are (78 - 12) / 22 = 3 elements; leftover bytes
    // are dropped. The test against the head keeps the unsigned subtraction from wrapping.
    const size_t declared = std::min<size_t>(packet.U16(2), packet.Length());
    return declared < head ? 0 : (declared - head) / kElement;
}

// An element of the shop lists; the own list gives index and amount the other way round.
ItemInfo ReadShopItem(const PacketIn& packet, size_t at, bool ownList) {
    ItemInfo item;
    // The price takes 4 bytes, amount and index 2 each, the kind 1, the item id 2, three single
    // bytes follow, and the four slots of 2 bytes end the element at 22. A changed layout means
    // changing kElement too.
    item.m_price = int32_t(packet.U32(at));
    item.m_payPrice = item.m_price;
    // The amount is at offset 4 and the index at 6 in another player's list; the own list swaps
    // them. A wrong ownList would trade the two silently.
    item.m_count = int16_t(packet.U16(at + (ownList ? 6 : 4)));
    item.m_itemIndex = int16_t(packet.U16(at + (ownList ? 4 : 6)));
    item.m_kind = packet.U8(at + 8);
    item.SetItemId(packet.U16(at + 9));
    item.m_identified = packet.U8(at + 11);
    item.m_damaged = packet.U8(at + 12);
    item.m_refine = packet.U8(at + 13);
    for (int i = 0; i < 4; ++i)
        item.m_slots[i] = packet.U16(at + 14 + size_t(2 * i));
    return item;
}

UIWindow* MadeWindow(int id) {
    // An open window is used again, so a second list refreshes it instead of making another.
    UIWindow* window = g_windowMgr.GetWindow(id);
    return window ? window : g_windowMgr.MakeWindow(id);
}

// A null window is passed over, so callers can send to a window that is closed or could not be
// made without testing it.
void Tell(UIWindow* window, int message, intptr_t a = 0, intptr_t b = 0) {
    if (window)
        window->SendMsg(nullptr, message, a, b, 0, 0);
}

CGameActor* ActorOf(const CGameMode& mode, uint32_t id) {
    return mode.m_world ? mode.m_world->GetActor(id) : nullptr;
}

void ShowShopList(CGameMode& mode, const PacketIn& packet, const ShopListForm& form) {
    // The list is emptied first because items are added one by one; otherwise the last shop's
    // items would stay in front. It must be full before the refresh messages below.
    g_session.ClearMerchantShopList();
    const size_t n = Elements(packet, form.head);
    for (size_t i = 0; i < n; ++i)
        g_session.AddMerchantShopItem(ReadShopItem(packet, form.head + kElement * i, false));
    const uint32_t owner = packet.U32(4);
    const uint32_t store = form.hasStoreId ? packet.U32(8) : 0;
    UIWindow* shop = MadeWindow(kMerchantItemShopWnd);
    Tell(shop, kRefresh);
    Tell(shop, kTakeOwner, owner);
    UIWindow* purchase = MadeWindow(kMerchantItemPurchaseWnd);
    Tell(purchase, kRefresh);
    // The purchase window gets owner and store id, the shop window just the owner. A form without
    // a store id passes 0.
    Tell(purchase, kTakeOwner, owner, store);
    mode.m_isNpcTalking = 1;
}

// The shop item of the index, or an empty record.
ItemInfo MerchantShopItem(int index) {
    // The first item with that index wins. When none has it the caller gets an empty record, which
    // OnVendingBuyFailed recognises by index 0.
    for (int i = 0; i < g_session.GetMerchantShopItemCount(); ++i) {
        const ItemInfo item = g_session.GetMerchantShopItemAt(i);
        if (item.m_itemIndex == index)
            return item;
    }
    return ItemInfo();
}

// Results 1, 2 and 8 put a reason text into one common message, 4 and 5 have messages with the
// amount. An unknown result gives an empty string, and the caller then prints nothing.
std::string BuyFailure(int result, const std::string& name, int amount) {
    switch (result) {
    case 1:
        return FormatMsg(kBuyFailedText, {name, GetMsgStr(kNoMoneyText)});
    case 2:
        return FormatMsg(kBuyFailedText, {name, GetMsgStr(kTooHeavyText)});
    case 4:
        return FormatMsg(kNoStockText, {name, amount});
    case 5:
        return FormatMsg(kDealRunningText, {name, amount});
    case 8:
        return FormatMsg(kBuyFailedText, {name, GetMsgStr(kPayFailedText)});
    default:
        return std::string();
    }
}

} // namespace

void OnOpenVendingMaker(CGameMode& mode, const PacketIn& packet) {
    const int slots = int16_t(packet.U16(2));
    // Held between 3 and 13: 2 or a negative number becomes 3, and 20 becomes 13.
    g_session.m_shopSlotCount = slots < kFewestSlots ? kFewestSlots
                                : slots > kMostSlots ? kMostSlots
                                                     : slots;
    g_session.ClearShopMakeList();
    // Both chat room windows must be absent, the one for making a room and the room itself.
    // Otherwise the error shows and the shop request is closed again; slot count and cleared list
    // are already set by then.
    if (!g_windowMgr.GetWindow(kChatRoomMakeWnd) && !g_windowMgr.GetWindow(kChatRoomWnd)) {
        g_windowMgr.MakeWindow(kMerchantShopMakeWnd);
        return;
    }
    // A shop and a chat room cannot be open together.
    g_windowMgr.ErrorMsg(GetMsgStr(kShopAndRoomText), 0, 1, 0, 0, CodePageLiteral("메시지", 949));
    mode.SendMsg(MM_REQ_CLOSE_SHOP, 0, 0, 0, 0);
}

void OnShopSign(CGameMode& mode, const PacketIn& packet) {
    // The actor message carries a pointer into this local string, which must live through the call
    // and is gone after the handler.
    const std::string title = packet.Text(6, kTitleField);
    if (CGameActor* actor = ActorOf(mode, packet.U32(2)))
        actor->SendMsg(nullptr, AM_SHOP_TITLE, reinterpret_cast<intptr_t>(title.c_str()), 0, 0);
}

void OnShopSignRemoved(CGameMode& mode, const PacketIn& packet) {
    if (CGameActor* actor = ActorOf(mode, packet.U32(2)))
        actor->SendMsg(nullptr, AM_SHOP_TITLE_OFF, 0, 0, 0);
}

// Both ids are read with one layout, the store id included; what a shorter packet lacks reads 0.
void OnVendingList(CGameMode& mode, const PacketIn& packet) {
    ShowShopList(mode, packet, kVendingList);
}

void OnMyVendingList(CGameMode& mode, const PacketIn& packet) {
    // In a playback the open-store message is sent from here, ahead of the clearing and filling
    // below.
    if (g_isReplayPlayback)
        mode.SendMsg(MM_REQ_OPENSTORE, 0, 0, 0, 0);
    g_windowMgr.DeleteWindow(kMerchantShopMakeWnd);
    g_session.ClearMyShopList();
    const size_t n = Elements(packet, kOwnShopList.head);
    // A list without elements ends all dealing: the shop windows and trade lists are cleared and
    // the own shop window is not made. The own list is already empty at this point.
    if (n == 0) {
        mode.SendMsg(MM_CLOSE_DEAL_WINDOWS, 0, 0, 0, 0);
        g_windowMgr.DeleteWindow(kMerchantItemShopWnd);
        g_windowMgr.DeleteWindow(kMerchantItemPurchaseWnd);
        g_session.ClearMerchantTradeLists();
        return;
    }
    // The last argument selects the own list's field order, index before amount.
    for (size_t i = 0; i < n; ++i)
        g_session.AddMyShopItem(ReadShopItem(packet, kOwnShopList.head + kElement * i, true));
    UIWindow* own = MadeWindow(kMerchantItemMyShopWnd);
    Tell(own, kRefresh);
    Tell(own, kOwnShopShown);
    mode.m_isNpcTalking = 1;
}

void OnVendingBuyFailed(CGameMode&, const PacketIn& packet) {
    ShowChatWindow();
    // The index is at offset 2, the amount at 4 and the result at 6. Results 6 and 7 have fixed
    // texts and are handled before the item lookup, so they print even when the item is not in the
    // list.
    const int result = packet.U8(6);
    if (result == 6) {
        PrintChatLine(GetMsgStr(kWrongShopText), kShopRed);
        return;
    }
    if (result == 7) {
        PrintChatLine(GetMsgStr(kNoInfoText), kRed);
        return;
    }
    // The name is taken from the merchant list filled by ShowShopList. If the index is not there,
    // or is 0, no line is printed.
    const ItemInfo item = MerchantShopItem(int16_t(packet.U16(2)));
    if (item.m_itemIndex == 0)
        return;
    const std::string line = BuyFailure(result, item.MakeFullName(), int16_t(packet.U16(4)));
    if (!line.empty())
        PrintChatLine(line, kShopRed);
}

void OnVendingItemSold(CGameMode&, const PacketIn& packet) {
    // The packet gives an index and an amount but no item id, so the removal gets a record with
    // these and the identified mark.
    ItemInfo sold;
    sold.m_itemIndex = int16_t(packet.U16(2));
    sold.m_count = int16_t(packet.U16(4));
    sold.m_identified = 1;
    g_session.RemoveMyShopItem(sold);
    ShowChatWindow();
    PrintChatLine(FormatMsg(kSoldText, {sold.MakeFullName(), sold.m_count}), kSoldColour);
    // These windows are looked up, not made: a sale refreshes what is open and does not bring up a
    // closed window.
    Tell(g_windowMgr.GetWindow(kMerchantItemWnd), kRefresh);
    UIWindow* own = g_windowMgr.GetWindow(kMerchantItemMyShopWnd);
    // The count is read after the removal, so 0 means this sale took the last item. Then the
    // all-sold line is printed, and the own window is refreshed before it gets the close message.
    if (g_session.GetMyShopItemCount() > 0) {
        Tell(own, kRefresh);
        return;
    }
    PrintChatLine(GetMsgStr(kAllSoldText), kGreen);
    Tell(own, kRefresh);
    Tell(own, kCloseAfter, kAllSoldCloseValue);
}
