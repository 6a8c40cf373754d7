/*
 * Asks the shop question with three buttons and passes the answer to the current mode as a trade
 * message. Buy and sell carry the NPC id stored by the set-owner message, so that message has to
 * come before a press. For replays the window saves only the fact that it was open, and restoring
 * that puts the player back in the trade with the other shop windows closed.
 */
#include "ui/windows/items/choose_sell_buy_wnd.h"

#include "app/mode.h"
#include "app/mode_messages.h"
#include "app/mode_mgr.h"
#include "app/window_messages.h"
#include "session/game_session.h"
#include "text/msg_string.h"
#include "ui/controls/text_viewer.h"
#include "ui/framework/control_ids.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/account/window_parts.h"
#include "ui/windows/items/trade_money.h"
#include "world/game_services.h"

namespace {

constexpr int kBuy = 178;
constexpr int kSell = 177;
constexpr int kMsgQuestion = 92;
constexpr uint16_t kTagState = 20850;
constexpr uint16_t kTagOpen = 20851;

} // namespace

UIChooseSellBuyWnd::UIChooseSellBuyWnd() = default;

UIChooseSellBuyWnd::~UIChooseSellBuyWnd() = default;

void UIChooseSellBuyWnd::OnCreate(int w, int h) {
    MakeStateButton(this, "유저인터페이스\\btn_buy", 144, 96, kBuy);
    MakeStateButton(this, "유저인터페이스\\btn_sell", 189, 96, kSell);
    MakeStateButton(this, "유저인터페이스\\btn_cancel", 234, 96, kCancel);
    m_textViewer = MakeTextViewer(this, 10, 22, w - 20, h - 55);
    ShowViewerText(m_textViewer, GetMsgStr(kMsgQuestion));
    m_confirmCode = kBuy;
}

void UIChooseSellBuyWnd::OnDraw() {
    DrawBitmap(0, 0, LoadUIBitmap("유저인터페이스\\win_msgbox.bmp"), false);
}

std::vector<uint8_t> UIChooseSellBuyWnd::GetStateData() {
    std::vector<uint8_t> out;
    // The state tag must come first, because WalkStateBlocks refuses data that starts with another
    // tag. Both blocks have empty bodies; the presence of the second is the whole state.
    AppendTaggedBlock(out, kTagState, nullptr, 0);
    AppendTaggedBlock(out, kTagOpen, nullptr, 0);
    return out;
}

void UIChooseSellBuyWnd::RestoreState(const uint8_t* data, size_t size) {
    // Stays false when the outer block is refused or holds no open tag, and then nothing is
    // changed.
    bool open = false;
    WalkStateBlocks(data, size, kTagState,
                    [&](uint16_t tag, const uint8_t*, size_t) { open = open || tag == kTagOpen; });
    if (!open)
        return;
    // As when the server asks: the player is in the trade until it ends.
    if (auto* game = dynamic_cast<CGameServices*>(g_modeMgr.GetCurMode()))
        game->SetNpcTalking();
    // The owner is reset to 0, since the saved state holds no NPC id.
    SendMsg(this, kWndMsgSetOwner, 0, 0, 0, 0);
    for (int id : {kItemShopWnd, kItemPurchaseWnd, kItemSellWnd})
        g_windowMgr.DeleteWindow(id);
}

intptr_t UIChooseSellBuyWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b,
                                     intptr_t c, intptr_t d) {
    switch (message) {
    case kWndMsgCommand:
        // Recorded before the code is examined, so a command that matches no button is recorded
        // too, though it leaves the window open.
        RecordReplayMsg(a, b, c, d);
        if (a == kBuy)
            TradeModeMsg(MM_REQ_DEAL_BUY, m_npcId);
        else if (a == kSell)
            TradeModeMsg(MM_REQ_DEAL_SELL, m_npcId);
        else if (a == kCancel)
            TradeModeMsg(MM_CLOSE_DEAL_WINDOWS, 0);
        else
            return 0;
        // The mode may have closed this window already; nothing of it is read after this.
        g_windowMgr.DeleteWindow(kChooseSellBuyWnd);
        // Runs after a buy, sell or cancel alike, and touches only the global session because the
        // window may be gone by now.
        g_session.ClearNpcTradeLists();
        return 0;
    case kWndMsgSetOwner:
        m_npcId = int32_t(a);
        return 0;
    case kWndMsgReplayState:
        RestoreState(reinterpret_cast<const uint8_t*>(a), size_t(b));
        return 0;
    default:
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}
