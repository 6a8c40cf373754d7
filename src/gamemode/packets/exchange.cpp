// A deal between two players: the other's request, the answer to ours, each offer's
// acknowledgement, the locks, the cancel and the outcome. The offered goods leave the inventory
// when the server takes them and are settled once when the deal ends.

#include <cstddef>
#include <cstdint>
#include <string>

#include "app/mode_messages.h"
#include "gamemode/chatcmd/chat_command_table.h"
#include "gamemode/game_mode.h"
#include "gamemode/packets/chat_output.h"
#include "gamemode/packets/zone_dispatch.h"
#include "net/packet_fields.h"
#include "net/packet_ids.h"
#include "session/game_session.h"
#include "session/item_info.h"
#include "text/msg_format.h"
#include "text/msg_string.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"

namespace {

constexpr uint32_t kRed = 0x0000FF, kCyan = 0xFFFF00;
constexpr size_t kNameField = 24;
// Sent back as the answer when the player's noTrade flag is on.
constexpr int kRefuseAnswer = 4;
// Window messages of the deal windows.
constexpr int kTakePartner = 50, kOwnLocked = 51, kPartnerLocked = 52;
constexpr int kDealOpens = 3, kPartnerBusyResult = 5;
constexpr int kPartnerBusyText = 1708, kCancelledText = 74, kDoneText = 75, kFailedText = 76;

struct ResultText {
    int result;
    int text;
};
// Results 3 and 5 have no row because OnExchangeReply handles them before it looks here.
constexpr ResultText kReplyTexts[] = {{0, 70}, {1, 71}, {2, 72}, {4, 69}};
constexpr ResultText kOfferTexts[] = {{1, 73}, {3, 1938}, {4, 1939}};

// Returns 0 for a result without a row, which the callers take as "print nothing"; message id 0
// therefore cannot be used in a table.
template <size_t N> int TextOf(const ResultText (&rows)[N], int result) {
    for (const ResultText& row : rows)
        if (row.result == result)
            return row.text;
    return 0;
}

void RedLine(const std::string& line) {
    ShowChatWindow();
    PrintChatLine(line, kRed);
}

// The partner's name, character id and level as the deal windows take them.
void TellPartner(UIWindow* window, const std::string& name, intptr_t charId, intptr_t level) {
    // The name travels as a raw pointer into the caller's string, so it is valid during the call;
    // a window that keeps the name needs its own copy.
    if (window)
        window->SendMsg(nullptr, kTakePartner, reinterpret_cast<intptr_t>(name.c_str()), charId,
                        level, 0);
}

// Starts a deal from a clean slate. Both offers are emptied before the new window is made, so
// goods of an earlier deal are not carried into it. The partner's name has to be in
// m_exchangePartnerName already, since the reply packet brings just the id and level.
void OpenDeal(CGameMode& mode, intptr_t charId, intptr_t level) {
    mode.SendMsg(MM_CLOSE_DEAL_WINDOWS, 0, 0, 0, 0);
    mode.m_exchangeState = 1;
    g_session.ClearOwnExchangeOffer();
    g_session.ClearPartnerExchangeOffer();
    g_windowMgr.DeleteWindow(kExchangeWnd);
    TellPartner(g_windowMgr.MakeWindow(kExchangeWnd), mode.m_exchangePartnerName, charId, level);
}

// The acknowledgement names an index but no amount, so m_exchangeItemAmount must still hold the
// amount of the offer being answered. Index 0 stands for money.
void OfferAccepted(CGameMode& mode, int index) {
    const int amount = mode.m_exchangeItemAmount;
    if (index != 0) {
        if (!g_session.HasInventoryItem(index))
            return;
        ItemInfo item = g_session.GetInventoryItem(index);
        // The offer gets the offered amount, not the whole stack: 3 out of a stack of 10 is passed
        // on as 3.
        item.m_count = amount;
        g_session.OfferExchangeItem(item);
        return;
    }
    // Money moves from the purse to the offer. With 1000 in the purse, 200 already offered and an
    // amount of 300, the purse becomes 700 and the offer 500.
    g_session.m_money -= amount;
    g_session.InvalidateStatusWindows();
    g_session.SetOwnExchangeMoney(g_session.m_myExchangeMoney + amount);
}

void TellDealWindow(int message) {
    if (UIWindow* deal = g_windowMgr.GetWindow(kExchangeWnd))
        deal->SendMsg(nullptr, message, 0, 0, 0, 0);
}

} // namespace

void OnExchangeRequest(CGameMode& mode, const PacketIn& packet) {
    // Answers at once, without opening the request window or changing the stored partner name.
    if (g_chatCommandFlags.noTrade) {
        mode.SendMsg(MM_ACK_EXCHANGE, kRefuseAnswer, 0, 0, 0);
        return;
    }
    const std::string name = packet.Text(2, kNameField);
    // The second form appends the character id at 26 and the level at 30; for the first form both
    // are passed as 0.
    const bool second = packet.U16(0) == PACKET_ZC_REQ_EXCHANGE2;
    const intptr_t charId = second ? intptr_t(packet.U32(26)) : 0;
    const intptr_t level = second ? intptr_t(int16_t(packet.U16(30))) : 0;
    TellPartner(g_windowMgr.MakeWindow(kExchangeAcceptWnd), name, charId, level);
    // Kept for OpenDeal and for the busy line, as the reply packet is not read for a name.
    mode.m_exchangePartnerName = name;
}

void OnExchangeReply(CGameMode& mode, const PacketIn& packet) {
    const int result = packet.U8(2);
    const bool second = packet.U16(0) == PACKET_ZC_EXCHANGE_REPLY2;
    if (result == kDealOpens) {
        const intptr_t charId = second ? intptr_t(packet.U32(3)) : 0;
        const intptr_t level = second ? intptr_t(int16_t(packet.U16(7))) : 0;
        OpenDeal(mode, charId, level);
        return;
    }
    if (result == kPartnerBusyResult) {
        // The busy text is printed for the second form; the first form stays silent on this
        // result.
        if (second)
            RedLine(FormatMsg(kPartnerBusyText, {mode.m_exchangePartnerName}));
        return;
    }
    if (const int text = TextOf(kReplyTexts, result))
        RedLine(GetMsgStr(text));
}

void OnExchangeItemAck(CGameMode& mode, const PacketIn& packet) {
    // Cleared before the result is examined, so the early return and a refusal both release the
    // pending offer.
    mode.m_isExchangeItemPending = 0;
    const int result = packet.U8(4);
    if (result == 0) {
        OfferAccepted(mode, int16_t(packet.U16(2)));
        return;
    }
    if (const int text = TextOf(kOfferTexts, result))
        RedLine(GetMsgStr(text));
}

void OnExchangeLocked(CGameMode&, const PacketIn& packet) {
    // 0 is our own lock, 1 the partner's; other values change nothing.
    const int who = packet.U8(2);
    if (who == 0)
        TellDealWindow(kOwnLocked);
    else if (who == 1)
        TellDealWindow(kPartnerLocked);
}

void OnExchangeCancelled(CGameMode& mode, const PacketIn&) {
    mode.m_isExchangeItemPending = 0;
    mode.SendMsg(MM_CANCEL_DRAG, 0, 0, 0, 0);
    g_windowMgr.DeleteWindow(kExchangeWnd);
    g_windowMgr.DeleteWindow(kExchangeAcceptWnd);
    // With the state at 0, a settlement packet that still arrives finds nothing to apply, and our
    // offered goods are given back just once.
    mode.m_exchangeState = 0;
    g_session.ReturnExchangeOffer();
    RedLine(GetMsgStr(kCancelledText));
}

void OnExchangeDone(CGameMode& mode, const PacketIn& packet) {
    mode.SendMsg(MM_CANCEL_DRAG, 0, 0, 0, 0);
    g_windowMgr.DeleteWindow(kExchangeWnd);
    ShowChatWindow();
    const int result = packet.U8(2);
    // m_exchangeState stays non-zero on purpose: OnExchangeSettled, or OnItemThrowAck if it comes
    // first, needs it to apply the received goods.
    if (result == 0) {
        // The goods are settled by the packet that follows the trade.
        PrintChatLine(GetMsgStr(kDoneText), kCyan);
    } else if (result == 1) {
        // A failed trade ends here: the state is cleared, so no settlement follows, and our offer
        // is returned.
        mode.m_exchangeState = 0;
        g_session.ReturnExchangeOffer();
        PrintChatLine(GetMsgStr(kFailedText), kRed);
    }
}

void OnExchangeSettled(CGameMode& mode, const PacketIn&) {
    // State 0 means the deal was cancelled, has failed or was settled by OnItemThrowAck.
    if (mode.m_exchangeState == 0)
        return;
    mode.m_exchangeState = 0;
    g_session.ApplyExchangeReceived();
}

// A negative amount cannot be a real offer: the deal is cancelled and nothing is stored.
void OnDealItemAdded(CGameMode& mode, const PacketIn& packet) {
    // The unsigned field is taken as signed, so 0xFFFFFFFF becomes -1 and is caught below.
    const int amount = int32_t(packet.U32(5));
    if (amount < 0) {
        mode.SendMsg(MM_REQ_CANCEL_EXCHANGE, 0, 0, 0, 0);
        return;
    }
    const int itemId = packet.U16(2);
    // Item id 0 marks money, and the amount is then the sum offered.
    if (itemId == 0) {
        g_session.SetPartnerExchangeMoney(amount);
        return;
    }
    ItemInfo item;
    item.SetItemId(itemId);
    item.m_kind = packet.U8(4);
    item.m_count = amount;
    item.m_identified = packet.U8(9);
    item.m_damaged = packet.U8(10);
    item.m_refine = packet.U8(11);
    for (size_t i = 0; i < 4; ++i)
        item.m_slots[i] = packet.U16(12 + 2 * i);
    // The partner's item has no place in our inventory, so it gets an index that cannot match one
    // there.
    item.m_itemIndex = -1;
    g_session.AddPartnerExchangeItem(item);
}
