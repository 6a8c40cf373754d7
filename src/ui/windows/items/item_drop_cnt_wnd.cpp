/*
 * Asks how many of a dragged stack to move and passes the settled number on. A message sets the
 * count mode; OK reads the edit box, and Confirm looks the mode up in one table, whose row names
 * the limit, the reaction to each failed check and the target. SettleCount puts the number into
 * the game mode's drag record where the mode calls for it. The target is told before the drag is
 * cancelled and the window hidden. A replay enters at the same Confirm with its recorded number
 * and mode.
 */
#include "ui/windows/items/item_drop_cnt_wnd.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <new>
#include <string>

#include "app/mode.h"
#include "app/mode_messages.h"
#include "app/mode_mgr.h"
#include "app/replay_status.h"
#include "app/window_messages.h"
#include "app/window_mgr_messages.h"
#include "session/game_session.h"
#include "session/item_info.h"
#include "text/msg_format.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/static_text.h"
#include "ui/framework/control_ids.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/account/window_parts.h"
#include "world/game_services.h"

namespace {

constexpr int kReplayedOk = 100; // second value of a recorded OK
constexpr int kCountCap = 30000;
constexpr int kMsgCountCapped = 1704;
constexpr int kWndMsgChatFocusLost = 54;
constexpr int kRed = 0x0000FF;

// Drag source kinds the count modes look at.
constexpr int kFromInventory = 1;
constexpr int kFromStorage = 6;
constexpr int kFromCart = 9;
constexpr int kFromShopMake = 10;
constexpr int kFromMerchantSel = 11;
constexpr int kFromMerchantPurchase = 13;
constexpr int kFromMail = 15;
constexpr int kFromBuyingPurchase = 19;
constexpr int kFromBuyingSel = 20;

// What limits the number.
enum class Limit {
    // LimitOf gives 0 for this, kCapped and kValue, which have no source to count; their rows
    // therefore go on at a zero limit.
    kNone,
    kDragCount,        // the whole stack: a number beyond it moves nothing
    kCapped,           // at most 30000, said in the chat when reached
    kValue,            // the number itself
    kShopAmount,       // the shop list's amount of the index
    kPurchaseByName,   // the purchase list's amount of the id text
    kSellAmount,       // the sell list's amount of the index
    kInventoryHeld,    // the inventory's stack, which must be there
    kTransferSource,   // the storage, cart or mail entry coming back to the bag
    kStoreSource,      // an inventory or cart stack going into storage
    kCartSource,       // an inventory or storage stack going into the cart
    kMerchantSel,      // the vending selection's stack
    kShopMake,         // the stall set-up's stack
    kMerchantByName,   // the vending list's amount of the id text
    kMerchantPurchase, // the buying list's stack of the index
};

// What happens when a check fails: go on, stop quietly, or end the drag and stop or go on (the
// target then finds no dragged item).
enum class Then { kGoOn, kStop, kCancelStop, kCancelGoOn };

// One count mode. SettleCount tests onlyKind, missing, zeroLimit and nonPositive in that order,
// then applies the limit; Confirm uses target and a. A new mode needs a row here, and a new Limit
// also needs a case in LimitOf.
struct CountModeRow {
    int mode;
    Limit limit;
    int onlyKind;     // -1: any drag source
    Then missing;     // the source no longer holds the item
    Then zeroLimit;   // the limit is 0
    Then nonPositive; // the number is 0 or below
    // Raises a number of 0 or below to 1, which works because the rows that set it let nonPositive
    // go on.
    bool atLeastOne;
    int target; // window id; 0: the ground, through the game mode; -1: nowhere
    int a;      // first value of message 38
};

constexpr int kGround = 0;
constexpr int kNowhere = -1;
constexpr int kAny = -1;
using T = Then;
using L = Limit;

// clang-format off
constexpr CountModeRow kCountModes[] = {
    {0, L::kDragCount, kAny, T::kGoOn, T::kGoOn, T::kCancelStop, false, kGround, 0},
    {1, L::kCapped, kAny, T::kGoOn, T::kGoOn, T::kCancelStop, false, kItemPurchaseWnd, 0},
    {2, L::kShopAmount, kAny, T::kGoOn, T::kCancelStop, T::kCancelGoOn, false, kItemSellWnd, 0},
    {3, L::kPurchaseByName, kAny, T::kGoOn, T::kCancelStop, T::kCancelGoOn, false, kItemShopWnd, 0},
    {4, L::kSellAmount, kAny, T::kGoOn, T::kCancelStop, T::kCancelGoOn, false, kItemShopWnd, 1},
    {5, L::kInventoryHeld, kAny, T::kCancelStop, T::kGoOn, T::kCancelGoOn, false, kExchangeWnd, 0},
    {6, L::kTransferSource, kAny, T::kGoOn, T::kGoOn, T::kCancelGoOn, false, kItemWnd, 0},
    {7, L::kStoreSource, kAny, T::kStop, T::kStop, T::kGoOn, true, kItemStoreWnd, 0},
    {8, L::kCartSource, kAny, T::kStop, T::kStop, T::kGoOn, true, kMerchantItemWnd, 0},
    {9, L::kMerchantSel, kFromMerchantSel, T::kGoOn, T::kGoOn, T::kGoOn, true, kMerchantShopMakeWnd, 0},
    {10, L::kShopMake, kFromShopMake, T::kGoOn, T::kGoOn, T::kGoOn, true, kMerchantMirrorItemWnd, 0},
    {11, L::kMerchantByName, kFromMerchantPurchase, T::kGoOn, T::kGoOn, T::kGoOn, true, kMerchantItemShopWnd, 0},
    {12, L::kValue, kAny, T::kGoOn, T::kGoOn, T::kCancelGoOn, false, kMerchantItemPurchaseWnd, 0},
    {13, L::kInventoryHeld, kAny, T::kCancelStop, T::kGoOn, T::kCancelGoOn, false, kMailListWnd, 0},
    {14, L::kNone, kAny, T::kGoOn, T::kGoOn, T::kGoOn, false, kNowhere, 0},
    {15, L::kSellAmount, kAny, T::kGoOn, T::kCancelStop, T::kCancelGoOn, false, kItemShopWnd2, 1},
    {16, L::kShopAmount, kAny, T::kGoOn, T::kCancelStop, T::kCancelGoOn, false, kItemSellWnd2, 0},
    {17, L::kMerchantSel, kFromBuyingSel, T::kGoOn, T::kGoOn, T::kGoOn, true, kBuyingStorePurchaseWnd, 0},
    {18, L::kMerchantPurchase, kFromBuyingPurchase, T::kGoOn, T::kGoOn, T::kGoOn, true, kMerchantMirrorItemWnd2, 0},
};
// clang-format on

const CountModeRow* FindCountMode(int mode) {
    // An unknown mode gives null, and Confirm then moves nothing but still ends the drag.
    const auto* row = std::find_if(std::begin(kCountModes), std::end(kCountModes),
                                   [mode](const CountModeRow& r) { return r.mode == mode; });
    return row == std::end(kCountModes) ? nullptr : row;
}

CGameServices* GameMode() {
    // Null when there is no current mode or when it does not offer CGameServices.
    return dynamic_cast<CGameServices*>(g_modeMgr.GetCurMode());
}

void CancelDrag() {
    if (CMode* mode = g_modeMgr.GetCurMode())
        mode->SendMsg(MM_CANCEL_DRAG, 0, 0, 0, 0);
}

// The limit of a row for the drag, and whether its source still holds the item.
int LimitOf(Limit limit, const GameDragInfo& drag, bool& held) {
    // Stays true for limits that do not check their source; kInventoryHeld, kStoreSource and
    // kCartSource may clear it.
    held = true;
    const int index = drag.itemIndex;
    switch (limit) {
    case Limit::kDragCount:
        return drag.count;
    case Limit::kShopAmount:
        return g_session.GetShopItemAmount(index);
    case Limit::kPurchaseByName:
        return g_session.GetPurchaseItemAmount(drag.idText);
    case Limit::kSellAmount:
        return g_session.GetSellItemAmount(index);
    case Limit::kInventoryHeld:
        held = g_session.HasInventoryItem(index);
        return held ? g_session.GetInventoryItem(index).m_count : 0;
    case Limit::kTransferSource:
        if (drag.kind == kFromStorage)
            return g_session.GetStorageItem(index).m_count;
        if (drag.kind == kFromCart)
            return g_session.GetCartItem(index).m_count;
        // For mail the count the drag carries is the limit. A source other than these three gives
        // 0, which leaves the drag's count unchanged.
        return drag.kind == kFromMail ? drag.count : 0;
    case Limit::kStoreSource:
        // A cart stack keeps held true and relies on zeroLimit, which stops mode 7 quietly at a
        // count of 0.
        if (drag.kind == kFromCart)
            return g_session.GetCartItem(index).m_count;
        held = drag.kind == kFromInventory && g_session.HasInventoryItem(index);
        return held ? g_session.GetInventoryItem(index).m_count : 0;
    case Limit::kCartSource:
        held = drag.kind == kFromInventory || drag.kind == kFromStorage;
        if (drag.kind == kFromInventory)
            return g_session.GetInventoryItem(index).m_count;
        return held ? g_session.GetStorageItem(index).m_count : 0;
    case Limit::kMerchantSel:
        return g_session.GetMerchantSelItem(index).m_count;
    case Limit::kShopMake:
        return g_session.GetShopMakeItem(index).m_count;
    case Limit::kMerchantByName:
        return g_session.GetMerchantPurchaseItemAmountByName(drag.idText);
    case Limit::kMerchantPurchase:
        return g_session.GetMerchantPurchaseItem(index).m_count;
    case Limit::kNone:
    case Limit::kCapped:
    case Limit::kValue:
        return 0;
    }
    return 0;
}

// True when the steps go on after a check's outcome.
bool GoesOn(Then then) {
    // Cancelling is a side effect, so SettleCount calls this after a check has failed and not
    // before. kCancelGoOn cancels and still returns true.
    if (then == Then::kCancelStop || then == Then::kCancelGoOn)
        CancelDrag();
    return then == Then::kGoOn || then == Then::kCancelGoOn;
}

void SayCountCapped() {
    g_windowMgr.SendMsg(kWndMgrShowChat, 0, 0, 0, 0);
    const std::string line = FormatMsg(kMsgCountCapped, {kCountCap});
    g_windowMgr.SendMsg(kWndMgrChatLine, reinterpret_cast<intptr_t>(line.c_str()), kRed, 0, 0);
}

// Writes the settled count into the drag record; false when the steps stop here.
bool SettleCount(const CountModeRow& row, GameDragInfo& drag, int value) {
    if (row.onlyKind != kAny && drag.kind != row.onlyKind)
        return false;
    bool held = true;
    const int limit = LimitOf(row.limit, drag, held);
    if (!held && !GoesOn(row.missing))
        return false;
    if (limit == 0 && !GoesOn(row.zeroLimit))
        return false;
    // With kCancelGoOn the drag ends, yet the count is still written and the target still told, as
    // when 0 is typed in mode 2 and the shop amount is not 0.
    if (value <= 0 && !GoesOn(row.nonPositive))
        return false;
    switch (row.limit) {
    case Limit::kDragCount:
        // Typing 11 for a stack of 10 cancels the drag. A number within the stack is not written
        // here, because Confirm hands the value itself to the game mode.
        if (value > limit) {
            CancelDrag();
            return false;
        }
        break;
    case Limit::kCapped:
        // 99999 becomes 30000; typing exactly 30000 brings the chat line too.
        drag.count = std::min(value, kCountCap);
        if (drag.count == kCountCap)
            SayCountCapped();
        break;
    case Limit::kValue:
        drag.count = value;
        break;
    default:
        // A limit of 0 leaves the count as it was. For a stack of 12, typing 30 gives 12; typing 0
        // gives 1 in an atLeastOne row and 0 in the others.
        if (limit != 0)
            drag.count = std::min(limit, row.atLeastOne ? std::max(value, 1) : value);
        break;
    }
    return true;
}

} // namespace

UIItemDropCntWnd::UIItemDropCntWnd() = default;

UIItemDropCntWnd::~UIItemDropCntWnd() = default;

// Runs on creation and each time the window is shown, so the box starts from the current drag's
// count, or 0 without a game mode, with its text selected and the focus on it.
void UIItemDropCntWnd::ResetFromDrag() {
    CGameServices* game = GameMode();
    if (m_countEdit) {
        m_countEdit->SetText(std::to_string(game ? game->DragInfo().count : 0).c_str());
        g_windowMgr.SetFocusEdit(m_countEdit);
        m_countEdit->SelectAll();
    }
    if (m_nameText) {
        std::string name;
        if (game) {
            const std::string idText = game->GetDragItemName();
            if (!idText.empty()) {
                // A temporary item built from the id text is enough to make the name; its refine
                // is set to 0 whatever was dragged. An empty id text leaves the name blank.
                ItemInfo item;
                item.m_itemName = idText;
                item.m_identified = uint8_t(game->DragInfo().identified != 0);
                item.m_refine = 0;
                name = item.MakeFullName();
            }
        }
        m_nameText->SetText(name.c_str(), 0);
    }
}

void UIItemDropCntWnd::OnCreate(int w, int h) {
    m_countEdit = new (std::nothrow) UIEditCtrl();
    if (m_countEdit) {
        m_countEdit->Create(80, 16);
        m_countEdit->Move(15, 22);
        m_countEdit->SetLimit(6);
        m_countEdit->SetBackColor(232, 232, 232);
        AddChild(m_countEdit);
    }
    m_nameText = new (std::nothrow) UIStaticText();
    if (m_nameText) {
        m_nameText->Create(w - 30, 15);
        m_nameText->Move(15, 6);
        AddChild(m_nameText);
    }
    // Comes after the edit box and the name exist, because it fills both.
    ResetFromDrag();
    MakeStateButton(this, "유저인터페이스\\btn_ok", w - 55, h - 32, kOk);
    m_confirmCode = kOk;
    // Mode 0 drops to the ground. SetShow does not reset the mode, so one set through
    // kWndMsgSetCountMode stays until the next such message.
    m_state = 0;
}

void UIItemDropCntWnd::OnDraw() {
    DrawSysBox(0, 0, m_w, m_h);
}

void UIItemDropCntWnd::SetShow(int flag) {
    UIFrameWnd::SetShow(flag);
    // OK hides the window and does not delete it, so showing it again has to replace the last
    // drag's number and name.
    if (flag) {
        ResetFromDrag();
        Invalidate();
        g_windowMgr.UpdateSnapRect(this);
        return;
    }
    // The chat window is told just when this box holds the focus, so hiding leaves a focus held
    // elsewhere alone.
    if (m_countEdit && m_countEdit->HasFocus())
        if (UIWindow* chat = g_windowMgr.GetWindow(kNewChatWnd))
            chat->SendMsg(this, kWndMsgChatFocusLost, 0, 0, 0, 0);
    g_windowMgr.RemoveSnapRect(this);
}

intptr_t UIItemDropCntWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b,
                                   intptr_t c, intptr_t d) {
    switch (message) {
    case kWndMsgCommand:
        if (a != kOk)
            return 0;
        // During playback the recorded OK carries the number in c and the mode in d; the edit box
        // and m_state are passed over.
        if (g_isReplayPlayback && b == kReplayedOk) {
            Confirm(int(c), int(d));
            return 0;
        }
        // An empty box does nothing and leaves the window open. Text that does not start with a
        // number reads as 0, which the row's nonPositive reaction handles.
        if (m_countEdit && m_countEdit->GetTextLength() > 0) {
            const int value = std::atoi(m_countEdit->GetText());
            RecordReplayMsg(kOk, kReplayedOk, value, m_state);
            Confirm(value, m_state);
        }
        return 0;
    case kWndMsgSetCountMode:
        m_state = int(a);
        return 0;
    case kWndMsgSetText:
        // The text pointer comes in b, not in a, and null is ignored.
        if (b && m_nameText) {
            m_nameText->SetText(reinterpret_cast<const char*>(b), 0);
            Invalidate();
        }
        return 0;
    default:
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}

// Works from the number and mode it is given, not from the box or m_state, so live input and
// playback share one path.
void UIItemDropCntWnd::Confirm(int value, int mode) {
    const CountModeRow* row = FindCountMode(mode);
    CGameServices* game = GameMode();
    if (row && game && SettleCount(*row, game->DragInfo(), value)) {
        if (row->target == kGround) {
            // The ground drop gets the typed number in the message; a window gets row->a, with the
            // count left in the drag record.
            game->SendMsg(MM_DROP_DRAGGED_COUNT, value, 0, 0, 0);
        } else if (row->target != kNowhere) {
            if (UIWindow* target = g_windowMgr.GetWindow(row->target))
                target->SendMsg(this, kWndMsgFinishDrop, row->a, 0, 0, 0);
        }
    }
    // Has to come after the target was told, since cancelling first would leave it no dragged
    // item. It also runs when a check failed, so a confirmed number ends the drag and hides the
    // window whatever the outcome.
    CancelDrag();
    g_windowMgr.SetWindowShow(kItemDropCntWnd, 0);
}
