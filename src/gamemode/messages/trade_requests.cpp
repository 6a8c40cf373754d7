// The trade requests' zeroed records and their length rule.

#include "gamemode/messages/trade_requests.h"

#include "app/window_mgr_messages.h"
#include "gamemode/game_mode.h"
#include "text/msg_string.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"

namespace {
constexpr uint32_t kRed = 0x0000FF;
// The mode's refusal of a text or list too long for its packet.
constexpr int kTooLongText = 531;
} // namespace

TradeRequest::TradeRequest(uint16_t id, size_t size, bool variable)
    : bytes(size, 0), out(bytes.data(), bytes.size()) {
    out.U16(0, id);
    if (variable)
        out.U16(2, uint32_t(size));
}

bool TradeRequest::Send() {
    return CGameMode::SendZonePacket(bytes.data(), bytes.size());
}

bool FitsOneRequest(size_t size) {
    if (size <= kMostRequestBytes)
        return true;
    g_windowMgr.SendMsg(kWndMgrShowChat, 0, 0, 0, 0);
    g_windowMgr.SendMsg(kWndMgrChatLine, reinterpret_cast<intptr_t>(GetMsgStr(kTooLongText)), kRed,
                        0, 0);
    return false;
}
