// NPC, shop and deal messages: the answers to an NPC's dialog, the NPC shop's purchases and
// sales, the cash shop, the person-to-person deal and the windows that close with them. The
// vending shop and buying store requests are in store_messages.cpp.

#include <cstdint>
#include <cstring>
#include <string>

#include "actors/player.h"
#include "app/mode_messages.h"
#include "app/window_mgr_messages.h"
#include "common/client_locale.h"
#include "gamemode/chatcmd/chat_command_table.h"
#include "gamemode/game_mode.h"
#include "gamemode/messages/illustration_names.h"
#include "gamemode/messages/message_handlers.h"
#include "gamemode/messages/trade_requests.h"
#include "gamemode/messages/zone_record.h"
#include "net/packet_fields.h"
#include "net/packet_ids.h"
#include "platform/clock.h"
#include "replay/replay_mgr.h"
#include "session/game_session.h"
#include "session/item_info.h"
#include "text/msg_string.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "world/world.h"

namespace {

// Answers the player's choices in NPC dialogs, shops and deals by checking local state, closing
// the windows concerned and sending a request to the server. The handlers read a1 and a2 as
// numbers or pointers, depending on the message. Requests of fixed length go out in a ZoneRecord,
// those that grow with a list or a text in a TradeRequest. The shop handlers take their entries
// from the lists in g_session, which must be filled before the message comes. Flags in the mode
// hold back a second portal contact or deal offer while the first is open.
constexpr uint32_t kRed = 0x0000FF;
constexpr int kWarpPortalJob = 45;
constexpr int kActorStopMsg = 8;
constexpr int kDealPendingText = 72, kEquippedOfferText = 51, kDealFullText = 297;
constexpr int kSellShop = 1, kBuyShop = 0;
// The deal's offered amount goes into a replay as a user-interface record of its own.
constexpr uint16_t kUiRecordMark = 2222;
constexpr uint16_t kDealAmountRecord = 903;
constexpr int kModeEventRecord = 42;
// Byte offsets of the first list entry, and the size of one entry. Three entries make an NPC
// request of 4 + 3 * 4 = 16 bytes and a cash request of 10 + 3 * 4 = 22. The sale uses the NPC
// head too.
constexpr size_t kNpcBuyHead = 4, kCashBuyHead = 10, kElement = 4;

// The windows the deal's start and the NPC's goodbye close, in this order.
constexpr int kDealWindows[] = {kChooseWnd,
                                kChooseSellBuyWnd,
                                kItemShopWnd,
                                kItemPurchaseWnd,
                                kItemSellWnd,
                                kMerchantItemShopWnd,
                                kMerchantItemPurchaseWnd,
                                kItemCollectionWnd,
                                kItemParamChangeDisplayWnd,
                                kBuyingStoreShopWnd,
                                kBuyingStorePurchaseWnd,
                                kMerchantMirrorItemWnd2};
// A subset of kDealWindows: the NPC's choice and item shop windows are not in it, so they stay
// open when only the trade windows close.
constexpr int kTradeWindows[] = {kMerchantItemShopWnd,    kMerchantItemPurchaseWnd,
                                 kItemCollectionWnd,      kBuyingStoreShopWnd,
                                 kBuyingStorePurchaseWnd, kMerchantMirrorItemWnd2};

// Null while there is no world or the world has no player, so callers test the result before using
// it.
CPlayer* Player(const CGameMode& mode) {
    return mode.m_world ? mode.m_world->m_player : nullptr;
}

bool IsInWorld(const CGameMode& mode, intptr_t id) {
    return mode.m_world && mode.m_world->GetActor(uint32_t(id)) != nullptr;
}

// The chat is shown before the line is added. The argument is a message string number, not a text.
void RedLine(int text) {
    g_windowMgr.SendMsg(kWndMgrShowChat, 0, 0, 0, 0);
    g_windowMgr.SendMsg(kWndMgrChatLine, reinterpret_cast<intptr_t>(GetMsgStr(text)), kRed, 0, 0);
}

void SendNpcId(uint16_t id, intptr_t npcId) {
    ZoneRecord<6> r(id);
    r.U32(2, uint32_t(npcId));
    r.Send();
}

void SendBare(uint16_t id) {
    ZoneRecord<2> r(id);
    r.Send();
}

// Does nothing unless a recording runs. The ten bytes are the mark at 0, the record's kind at 2,
// its whole length at 4 and the amount at 6.
void RecordDealAmount(intptr_t amount) {
    CReplayMgr* replay = CReplayMgr::GetInstance();
    if (!replay || !replay->IsRecording())
        return;
    uint8_t record[10] = {};
    PacketOut p(record, sizeof record);
    p.U16(0, kUiRecordMark);
    p.U16(2, kDealAmountRecord);
    p.U16(4, sizeof record);
    p.U32(6, uint32_t(amount));
    replay->WriteRecord(sizeof record, record, kModeEventRecord, 0);
}

// The NPC or cash purchase of the purchase list: each entry's amount and id.
void WritePurchases(TradeRequest& request, size_t at) {
    // Each entry is the amount and then the item id, two bytes apiece. The caller sizes the
    // request for the same item count beforehand; with the cash head, the third entry starts at 10
    // + 2 * 4 = 18.
    for (int i = 0; i < g_session.GetPurchaseItemCount(); ++i, at += kElement) {
        const ItemInfo item = g_session.GetPurchaseItemAt(i);
        request.out.U16(at, uint32_t(item.m_count));
        request.out.U16(at + 2, uint32_t(item.GetItemId()));
    }
}

} // namespace

// ---- NPC dialogs

intptr_t ContactNpc(CGameMode& mode, const ModeMsgArgs& msg) {
    // a1 points at three 32-bit values: the actor's id, its job, and a number sent as the
    // request's last byte.
    const auto* record = reinterpret_cast<const int32_t*>(msg.a1);
    if (!record)
        return 0;
    // The player is sent the stop message first, even when the portal check below then drops the
    // contact.
    if (CPlayer* player = Player(mode))
        player->SendMsg(nullptr, kActorStopMsg, 0, 0, 0);
    if (record[1] == kWarpPortalJob) {
        // One walk into a portal at a time: the map change answers it.
        if (mode.m_isLeaving)
            return 0;
        // The flag is set before the request leaves, so a further contact with a portal is dropped
        // while it stays set. Contacts with other jobs neither test nor set it.
        mode.m_isLeaving = 1;
        mode.m_leaveRequestTime = platform::timeGetTime();
    }
    ZoneRecord<7> r(PACKET_CZ_CONTACT_NPC);
    r.U32(2, uint32_t(record[0]));
    r.U8(6, uint32_t(record[2]));
    r.Send();
    return 0;
}

intptr_t RequestNextScript(CGameMode&, const ModeMsgArgs& msg) {
    SendNpcId(PACKET_CZ_NPC_NEXT, msg.a1);
    return 0;
}

// The arguments are the other way round from the neighbouring requests: a2 is the NPC's id and a1
// the choice, which goes out as one byte.
intptr_t RequestChooseMenu(CGameMode&, const ModeMsgArgs& msg) {
    ZoneRecord<7> r(PACKET_CZ_NPC_MENU_CHOICE);
    r.U32(2, uint32_t(msg.a2));
    r.U8(6, uint32_t(msg.a1));
    r.Send();
    return 0;
}

// The dialog and choice windows close at once, without waiting for an answer from the server.
intptr_t RequestCloseNpcDialog(CGameMode& mode, const ModeMsgArgs& msg) {
    mode.m_isNpcTalking = 0;
    g_windowMgr.DeleteWindow(kSayDialogWnd);
    g_windowMgr.DeleteWindow(kChooseWnd);
    SendNpcId(PACKET_CZ_NPC_CLOSE, msg.a1);
    return 0;
}

intptr_t RequestInputNumber(CGameMode& mode, const ModeMsgArgs& msg) {
    // An NPC that has left the world gets no answer, and the number typed is dropped without a
    // message.
    if (!IsInWorld(mode, msg.a1))
        return 0;
    ZoneRecord<10> r(PACKET_CZ_NPC_INPUT_NUMBER);
    r.U32(2, uint32_t(msg.a1));
    r.U32(6, uint32_t(msg.a2));
    r.Send();
    return 0;
}

intptr_t RequestInputText(CGameMode& mode, const ModeMsgArgs& msg) {
    // Unlike the number request, an id of 0 is let through without looking for an actor.
    if (msg.a1 != 0 && !IsInWorld(mode, msg.a1))
        return 0;
    const char* text = reinterpret_cast<const char*>(msg.a2);
    // The scan stops at the request limit, so a long text is not read to its end. A null text is
    // sent as an empty one.
    const size_t length = text ? strnlen(text, kMostRequestBytes) : 0;
    // Eight bytes of head, the text and one byte for its terminator: "hello" takes 8 + 5 + 1 = 14.
    // A text that does not fit is dropped whole, not cut.
    const size_t size = 8 + length + 1;
    if (size > kMostRequestBytes)
        return 0;
    TradeRequest request(PACKET_CZ_NPC_INPUT_TEXT, size);
    request.out.U32(4, uint32_t(msg.a1));
    if (length)
        std::memcpy(request.bytes.data() + 8, text, length);
    request.Send();
    return 0;
}

intptr_t SetIllust(CGameMode& mode, const ModeMsgArgs& msg) {
    const char* name = reinterpret_cast<const char*>(msg.a1);
    // Reads up to one byte more than the name field holds, so an overlong name reaches the check
    // below as too long instead of being cut to a length that fits.
    const std::string given = name ? std::string(name, strnlen(name, kIllustNameField + 1)) : "";
    // Stored before the name is checked. A refused name sets it to -1 afterwards, while clearing
    // the name leaves the given position in place.
    mode.m_illustPos = int(msg.a2);
    if (given.empty()) {
        mode.m_illustBmpName.clear();
        return 0;
    }
    // A name that could leave the illustration folder shows nothing.
    if (!IsIllustrationName(given.data(), given.size(), kIllustNameField)) {
        mode.m_illustBmpName.clear();
        mode.m_illustPos = -1;
        return 0;
    }
    mode.m_illustBmpName = given;
    // "cat" becomes "cat.bmp", while "cat.bmp" and "cat.BMP" are kept as they are.
    if (given.find(".bmp") == std::string::npos && given.find(".BMP") == std::string::npos)
        mode.m_illustBmpName += ".bmp";
    return 0;
}

// An a1 of 0 also closes the NPC's dialog; another value leaves it on the screen while the choice
// and shop windows go.
intptr_t CloseDealWindows(CGameMode& mode, const ModeMsgArgs& msg) {
    mode.m_isNpcTalking = 0;
    if (msg.a1 == 0)
        g_windowMgr.DeleteWindow(kSayDialogWnd);
    for (int id : kDealWindows)
        g_windowMgr.DeleteWindow(id);
    mode.SendMsg(MM_SET_ILLUST, reinterpret_cast<intptr_t>(""), -1, 0, 0);
    return 0;
}

// Ends the NPC talk and closes the trade windows, but leaves the dialog window and the
// illustration alone.
intptr_t CloseTradeWindows(CGameMode& mode, const ModeMsgArgs&) {
    mode.m_isNpcTalking = 0;
    for (int id : kTradeWindows)
        g_windowMgr.DeleteWindow(id);
    return 0;
}

// ---- the NPC shop and the cash shop

intptr_t RequestDealType(CGameMode& mode, const ModeMsgArgs& msg) {
    if (mode.m_isPlayerDead)
        return 0;
    ZoneRecord<7> r(PACKET_CZ_NPC_SHOP_DEAL_TYPE);
    r.U32(2, uint32_t(msg.a1));
    // Only MM_REQ_DEAL_SELL asks for the sale list; another message routed here asks to buy.
    r.U8(6, msg.message == MM_REQ_DEAL_SELL ? kSellShop : kBuyShop);
    r.Send();
    return 0;
}

intptr_t RequestBuyNpcItems(CGameMode& mode, const ModeMsgArgs&) {
    g_windowMgr.DeleteWindow(kItemShopWnd);
    g_windowMgr.DeleteWindow(kItemPurchaseWnd);
    const size_t n = size_t(g_session.GetPurchaseItemCount());
    // A list too long for one request sends nothing and stays in the session. An empty list or a
    // dead player also sends nothing, but goes on to clear the lists below.
    if (!FitsOneRequest(kNpcBuyHead + kElement * n))
        return 0;
    if (n != 0 && !mode.m_isPlayerDead) {
        TradeRequest request(PACKET_CZ_NPC_SHOP_BUY, kNpcBuyHead + kElement * n);
        WritePurchases(request, kNpcBuyHead);
        request.Send();
    }
    g_session.ClearNpcTradeLists();
    return 0;
}

intptr_t RequestSellNpcItems(CGameMode& mode, const ModeMsgArgs&) {
    g_windowMgr.DeleteWindow(kItemShopWnd);
    g_windowMgr.DeleteWindow(kItemSellWnd);
    const size_t n = size_t(g_session.GetSellItemCount());
    if (!FitsOneRequest(kNpcBuyHead + kElement * n))
        return 0;
    if (n != 0 && !mode.m_isPlayerDead) {
        TradeRequest request(PACKET_CZ_NPC_SHOP_SELL, kNpcBuyHead + kElement * n);
        for (size_t i = 0; i < n; ++i) {
            const ItemInfo item = g_session.GetSellItemAt(int(i));
            // A sale names the item by its inventory index and puts the amount second, whereas a
            // purchase puts the amount first and the item id second.
            request.out.U16(kNpcBuyHead + kElement * i, uint32_t(item.m_itemIndex));
            request.out.U16(kNpcBuyHead + kElement * i + 2, uint32_t(item.m_count));
        }
        request.Send();
    }
    g_session.ClearNpcTradeLists();
    return 0;
}

intptr_t RequestBuyCashItems(CGameMode& mode, const ModeMsgArgs& msg) {
    const size_t n = size_t(g_session.GetPurchaseItemCount());
    // Tested before the size, so an empty list or a dead player always clears the lists. This
    // handler closes no window.
    if (n == 0 || mode.m_isPlayerDead) {
        g_session.ClearNpcTradeLists();
        return 0;
    }
    // The same limit as the NPC purchase: the whole request in one 2048-byte packet.
    if (!FitsOneRequest(kCashBuyHead + kElement * n))
        return 0;
    TradeRequest request(PACKET_CZ_CASH_SHOP_BUY, kCashBuyHead + kElement * n);
    // a1 goes into the head unchanged, followed by the number of entries; the entries start right
    // after it at byte 10.
    request.out.U32(4, uint32_t(msg.a1));
    request.out.U16(8, uint32_t(n));
    WritePurchases(request, kCashBuyHead);
    request.Send();
    g_session.ClearNpcTradeLists();
    return 0;
}

// ---- the deal

intptr_t RequestExchange(CGameMode& mode, const ModeMsgArgs& msg) {
    // Under this service type alone, an accept window that is still open blocks a new request.
    if (g_serviceType == kServiceIndonesia && g_windowMgr.GetWindow(kExchangeAcceptWnd)) {
        RedLine(kDealPendingText);
        return 0;
    }
    // The windows close and the lists are emptied before the partner's name is looked up, so this
    // happens even when no request follows.
    mode.SendMsg(MM_CLOSE_DEAL_WINDOWS, 0, 0, 0, 0);
    g_session.ClearNpcTradeLists();
    const std::string name = mode.GetActorName(uint32_t(msg.a1));
    if (name.empty())
        return 0;
    // Kept only when the actor has a name; otherwise the earlier partner name stays and nothing is
    // sent.
    mode.m_exchangePartnerName = name;
    ZoneRecord<6> r(PACKET_CZ_REQ_DEAL);
    r.U32(2, uint32_t(msg.a1));
    r.Send();
    return 0;
}

// a1 is the answer, sent as one byte. Whatever it is, the shop windows close and the trade lists
// are emptied first.
intptr_t AckExchange(CGameMode& mode, const ModeMsgArgs& msg) {
    mode.SendMsg(MM_CLOSE_DEAL_WINDOWS, 0, 0, 0, 0);
    g_session.ClearNpcTradeLists();
    ZoneRecord<3> r(PACKET_CZ_ANSWER_DEAL);
    r.U8(2, uint32_t(msg.a1));
    r.Send();
    return 0;
}

intptr_t RequestAddExchangeItem(CGameMode& mode, const ModeMsgArgs& msg) {
    // Index 0 skips both this check and the one for a full offer, so it can still be sent when no
    // further item fits.
    if (msg.a1 != 0 && g_session.IsWornItemIndex(int(msg.a1))) {
        RedLine(kEquippedOfferText);
        return 0;
    }
    if (g_session.IsOwnExchangeFull() && msg.a1 != 0) {
        RedLine(kDealFullText);
        return 0;
    }
    if (mode.m_isExchangeItemPending)
        return 0;
    // One offer at a time: until the flag is cleared elsewhere, further offers are dropped without
    // a message. Set it only after the checks above, or a refused item would block the next one.
    mode.m_isExchangeItemPending = 1;
    ZoneRecord<8> r(PACKET_CZ_ADD_DEAL_ITEM);
    r.U16(2, uint32_t(msg.a1));
    r.U32(4, uint32_t(msg.a2));
    r.Send();
    // The amount is kept in the mode as well as sent, and a running recording gets its own copy.
    mode.m_exchangeItemAmount = int(msg.a2);
    RecordDealAmount(msg.a2);
    return 0;
}

intptr_t RequestDealStep(CGameMode&, const ModeMsgArgs& msg) {
    // Concluding sends the lock packet and cancelling the cancel packet. Whatever else is routed
    // here confirms the deal, so a new message needs its own case.
    SendBare(msg.message == MM_REQ_CONCLUDE_EXCHANGE ? PACKET_CZ_LOCK_DEAL
             : msg.message == MM_REQ_CANCEL_EXCHANGE ? PACKET_CZ_CANCEL_DEAL
                                                     : PACKET_CZ_CONFIRM_DEAL);
    return 0;
}
