// The answers to the player's item requests (use, wear, take off, drop, merge), the bound-item
// note and a ground item that vanishes.

#include <cstdint>
#include <string>

#include "actors/actor_messages.h"
#include "actors/player.h"
#include "app/window_mgr_messages.h"
#include "gamemode/game_mode.h"
#include "gamemode/packets/zone_dispatch.h"
#include "net/packet_fields.h"
#include "net/packet_ids.h"
#include "platform/clock.h"
#include "platform/code_page_convert.h"
#include "session/game_session.h"
#include "text/msg_format.h"
#include "text/msg_string.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "world/world.h"

namespace {

// A wear or take-off answer opens the way for the next request at once.
constexpr uint32_t kRequestGuardMs = 2000;
// The colours hold blue in the high byte and red in the low one, so 0x0000FF is red and 0xFFFF00
// is cyan.
constexpr uint32_t kRed = 0x0000FF, kCyan = 0xFFFF00;
constexpr uint32_t kBoundColour = 0x6EFFFF, kMergedColour = 0x64FFFF;
constexpr int kEquipmentChannel = 6, kItemChannel = 5;
constexpr int kWearFailedText = 372, kWearFailed2Text = 1953;
constexpr int kDroppedText = 1609, kBoundText = 1328;
constexpr int kMergedMsg = 60;

// Only a raw pointer goes to the window manager, so the text has to live until SendMsg returns; a
// temporary in the caller's expression does.
void Line(const std::string& text, uint32_t colour, int channel = 0) {
    g_windowMgr.SendMsg(kWndMgrChatLine, reinterpret_cast<intptr_t>(text.c_str()), colour, channel,
                        0);
}

// How the result byte of a wear or take-off answer reads for each of the two forms.
enum class Outcome { kDone, kRefused, kSilent };

// The two forms number their results differently: 1 means done in PACKET_ZC_WEAR_ACK but refused
// in the other, where 0 means done. The id must therefore be tested before the result.
Outcome WearOutcome(uint16_t id, int result) {
    if (id == PACKET_ZC_WEAR_ACK) {
        if (result == 1)
            return Outcome::kDone;
        return result == 0 || result == 2 ? Outcome::kRefused : Outcome::kSilent;
    }
    if (result == 0)
        return Outcome::kDone;
    return result == 1 ? Outcome::kRefused : Outcome::kSilent;
}

// The first form knows no refusal: any nonzero result is done and zero passes without a word. The
// other form counts as in WearOutcome, 0 done and 1 refused.
Outcome TakeOffOutcome(uint16_t id, int result) {
    if (id == PACKET_ZC_TAKEOFF_ACK)
        return result != 0 ? Outcome::kDone : Outcome::kSilent;
    if (result == 0)
        return Outcome::kDone;
    return result == 1 ? Outcome::kRefused : Outcome::kSilent;
}

bool Holds(int index) {
    return g_session.HasInventoryItem(index);
}

} // namespace

void OnItemDisappear(CGameMode& mode, const PacketIn& packet) {
    const uint32_t id = packet.U32(2);
    if (mode.m_world)
        mode.m_world->RemoveItem(id);
    // Runs even without a world, so a pickup request for the vanished item does not linger.
    mode.ForgetPickupRequest(int(id));
}

void OnUseItemAck(CGameMode& mode, const PacketIn& packet) {
    const int index = packet.U16(2);
    // The packet tells how many are left, while the session wants how many to remove: holding 10
    // with 9 remaining removes 1.
    const int remaining = int16_t(packet.U16(4));
    if (packet.U8(6) != 0 && Holds(index)) {
        // A copy taken before the removal, because the id is still needed afterwards, when the
        // last piece may be gone.
        const ItemInfo item = g_session.GetInventoryItem(index);
        g_session.RemoveInventoryItem(index, item.m_count - remaining);
        if (item.IsIdIn501To599() && mode.m_world && mode.m_world->m_player)
            mode.m_world->m_player->SendMsg(nullptr, AM_EFFECT_7, 0, 0, 0, 0);
    }
    // Cleared on every answer, a failed use or an unknown index included; otherwise the pending
    // mark would outlast the request.
    mode.m_isItemUsePending = 0;
}

void OnWearAck(CGameMode& mode, const PacketIn& packet) {
    // The request time is set back by the whole guard: at clock 50000 it becomes 48000, as if the
    // last request were already 2000 ms old.
    mode.m_lastItemRequestTime = platform::timeGetTime() - kRequestGuardMs;
    const uint16_t id = packet.U16(0);
    const int index = packet.U16(2);
    switch (WearOutcome(id, packet.U8(8))) {
    case Outcome::kDone:
        if (Holds(index)) {
            // The worn mask and the look come from the answer, so what is put on follows the
            // server and not the request.
            ItemInfo item = g_session.GetInventoryItem(index);
            item.m_wornMask = packet.U16(4);
            item.m_lookId = packet.U16(6);
            g_session.EquipItem(item);
        }
        break;
    case Outcome::kRefused:
        Line(GetMsgStr(id == PACKET_ZC_WEAR_ACK ? kWearFailedText : kWearFailed2Text), kRed,
             kEquipmentChannel);
        break;
    case Outcome::kSilent:
        break;
    }
}

void OnTakeOffAck(CGameMode& mode, const PacketIn& packet) {
    mode.m_lastUnequipRequestTime = platform::timeGetTime() - kRequestGuardMs;
    const int location = packet.U16(4);
    switch (TakeOffOutcome(packet.U16(0), packet.U8(6))) {
    case Outcome::kDone:
        // A done answer without a location takes nothing off.
        if (location == 0)
            break;
        if (CGameSession::IsAltEquipLocation(location))
            g_session.UnequipAltItem(location);
        else
            g_session.UnequipItem(location);
        break;
    case Outcome::kRefused:
        Line(GetMsgStr(kWearFailed2Text), kRed, kEquipmentChannel);
        break;
    case Outcome::kSilent:
        break;
    }
}

void OnItemDropped(CGameMode& mode, const PacketIn& packet) {
    // A pending exchange is settled here before the drop is handled. The state is zeroed first, so
    // a second packet does not apply the same exchange again.
    if (mode.m_exchangeState != 0) {
        mode.m_exchangeState = 0;
        g_session.ApplyExchangeReceived();
    }
    const int index = packet.U16(2);
    // Read as signed, so 0x8000 and above turn negative and are skipped below together with zero.
    const int amount = int16_t(packet.U16(4));
    if (Holds(index) && amount > 0) {
        // The name is taken for the chat line before the removal, which may use up the stack.
        const ItemInfo item = g_session.GetInventoryItem(index);
        Line(FormatMsg(kDroppedText, {item.MakeFullName(), amount}), kCyan, kItemChannel);
        g_session.RemoveInventoryItem(index, amount);
    }
    mode.m_isItemDropPending = 0;
}

void OnItemBound(CGameMode&, const PacketIn& packet) {
    const int index = packet.U16(2);
    if (Holds(index))
        Line(FormatMsg(kBoundText, {g_session.GetInventoryItem(index).MakeFullName()}),
             kBoundColour);
}

void OnMergeItemAck(CGameMode&, const PacketIn& packet) {
    switch (packet.U8(6)) {
    case 0:
        Line(CodePageLiteral("아이템 합치기에 성공했습니다.", 949), kMergedColour);
        // A merge window that is already closed is not reopened for the result. An open one gets
        // its message before the deletion below, which follows every result, failures included.
        if (UIWindow* merge = g_windowMgr.GetWindow(kMergeItemWnd))
            merge->SendMsg(nullptr, kMergedMsg, packet.U16(2), packet.U16(4), 0, 0);
        break;
    case 1:
        Line(CodePageLiteral("합칠수 없는 아이템입니다.", 949), kRed);
        break;
    case 2:
        Line(CodePageLiteral("아이템의 개수가 30000개 초과 했습니다.", 949), kRed);
        break;
    default:
        break;
    }
    g_windowMgr.DeleteWindow(kMergeItemWnd);
}
