/*
 * Runs the purchase cart, paid in zeny or, in cash mode, with cash and free points. The cart's
 * contents live in the session; Refresh copies them into m_itemList for drawing, so a change to
 * the session list shows only after a Refresh. A drop passes through DragAndDrop, which finishes
 * at once or opens the count prompt, and the finish message then lets AddDragged check limits and
 * money. Buying sends a request to the game mode. The shop-mode message switches the currency and
 * shows or hides the points edit.
 */
#include "ui/windows/items/item_purchase_wnd.h"

#include <algorithm>
#include <new>

#include "app/mode.h"
#include "app/mode_messages.h"
#include "app/mode_mgr.h"
#include "app/replay_status.h"
#include "app/window_messages.h"
#include "common/client_locale.h"
#include "common/number_text.h"
#include "files/bitmap_res.h"
#include "platform/code_page_convert.h"
#include "session/drag_info.h"
#include "session/game_session.h"
#include "session/tagged_block.h"
#include "text/msg_format.h"
#include "text/msg_string.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/control_support.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/resizer.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/static_text.h"
#include "ui/framework/control_ids.h"
#include "ui/framework/skin_mgr.h"
#include "ui/framework/ui_rect_info.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/account/window_parts.h"
#include "ui/windows/items/choose_sell_buy_wnd.h"
#include "ui/windows/items/item_shop_wnd.h"
#include "ui/windows/items/trade_money.h"
#include "world/game_services.h"

namespace {

constexpr int kTitleHeight = 17;
constexpr int kBuy = kOk;
// The window's confirm code, set in OnCreate; it arrives in SendMsg as a command and only tidies
// the points edit.
constexpr int kEnter = 225;
constexpr int kResizeBottom = 3;
constexpr int kFromPurchaseCart = 4;
constexpr int kCountCap = 30000;
constexpr int kCashCartLimit = 10;
constexpr int kMsgTitle = 166;
constexpr int kMsgEquipInCart = 119;
constexpr int kMsgNoZeny = 55;
constexpr int kMsgNoCash = 1254;
constexpr int kMsgCountCapped = 1704;
constexpr int kMsgNeedCash = 1329;
constexpr int kMsgAskCash = 1253;
constexpr int kMsgAskCashAndPoints = 1312;
constexpr int kMsgPointsLabel = 1306;
constexpr int kMsgPointsUnit = 1307;
constexpr int kMsgUnit = 588;
constexpr uint16_t kTagState = 20700;
constexpr uint16_t kTagOpen = 20701;

// Null when the current mode doesn't offer game services, so callers have to test the result.
CGameServices* GameMode() {
    return dynamic_cast<CGameServices*>(g_modeMgr.GetCurMode());
}

// The word after "Total :" in cash mode.
std::string CashTotalWord() {
    if (g_serviceType == 6)
        return "Koin";
    if (g_serviceType != 0)
        return "Point";
    return CodePageLiteral(g_session.m_isPortalUser ? "누림전" : "캐시", 949);
}

} // namespace

UIItemPurchaseWnd::UIItemPurchaseWnd() {
    m_hasButtonBar = 1;
}

UIItemPurchaseWnd::~UIItemPurchaseWnd() = default;

void UIItemPurchaseWnd::OnCreate(int w, int h) {
    // The nothrow form yields null when memory runs out, which is why the members made here are
    // tested before each later use.
    m_pointsEdit = new (std::nothrow) UIEditCtrl();
    if (m_pointsEdit) {
        m_pointsEdit->Create(64, 16);
        // Outside cash mode the edit is parked beyond the window's corner, not hidden; SetCashMode
        // and PlaceBottomRow bring it in and send it back.
        m_pointsEdit->Move(-100, -100);
        m_pointsEdit->SetLimit(9);
        m_pointsEdit->SetBackColor(232, 232, 232);
        m_pointsEdit->SetText("0");
        AddChild(m_pointsEdit);
        g_windowMgr.SetFocusEdit(m_pointsEdit);
    }
    m_totalText = new (std::nothrow) UIStaticText();
    if (m_totalText) {
        m_totalText->Create(160, 15);
        m_totalText->Move(12, h - 21);
        AddChild(m_totalText);
    }
    if (auto* title = new (std::nothrow) UIStaticText()) {
        title->Create(160, 15);
        title->Move(16, 2);
        title->SetText(GetMsgStr(kMsgTitle), 1);
        AddChild(title);
    }
    m_resizer = new (std::nothrow) UIResizer();
    if (m_resizer) {
        m_resizer->Create(16, 16);
        m_resizer->Move(w - 15, h - 15);
        m_resizer->SetDirection(kResizeBottom);
        m_resizer->SetBitmapName(UIPathText("유저인터페이스\\btn_resize.bmp").c_str());
        m_resizer->SetColor(0xFFFF00FF, 0xFFFF00FF);
        AddChild(m_resizer);
    }
    m_scrollBar = new (std::nothrow) UIScrollBar();
    if (m_scrollBar) {
        m_scrollBar->Setup(w - 15, 14, 1, h - 38);
        AddChild(m_scrollBar);
    }
    m_buttons[0] = MakeStateButton(this, "유저인터페이스\\btn_buy", w - 106, h - 24, kBuy);
    m_buttons[1] = MakeStateButton(this, "유저인터페이스\\btn_cancel", w - 61, h - 24, kCancel);
    m_confirmCode = kEnter;
    // Whole rows of 32 pixels: a height of 152 gives 114 / 32 = 3.
    m_rows = (h - 38) / 32;
    m_columns = 1;
    Refresh();
}

int64_t UIItemPurchaseWnd::PurchaseTotal() {
    return g_session.GetPurchaseTotal();
}

std::string UIItemPurchaseWnd::TotalText() const {
    return "Total : " + FormatMoney(PurchaseTotal()) + " " +
           (m_isCashShop ? CashTotalWord() : std::string("Zeny"));
}

// Rebuilds the shown list, the total and the scroll bar from the session's cart. Records with
// index 0 are left out, so a position in m_itemList need not match a position in the session's
// list.
void UIItemPurchaseWnd::Refresh() {
    m_itemList.clear();
    for (int pos = 0; pos < g_session.GetPurchaseItemCount(); ++pos) {
        const ItemInfo item = g_session.GetPurchaseItemAt(pos);
        if (item.m_itemIndex != 0)
            m_itemList.push_back(item);
    }
    if (m_totalText)
        m_totalText->SetTextAutoWidth(TotalText().c_str());
    Invalidate();
    UpdateScrollBar();
}

void UIItemPurchaseWnd::SetCashMode(int cash) {
    m_isCashShop = cash;
    if (m_pointsEdit)
        m_pointsEdit->Move(cash ? 110 : -100, cash ? m_h - 50 : -100);
    // The line starts over at 0; the next refresh shows the cart's sum.
    const std::string zero = "Total : 0 " + (cash ? CashTotalWord() : std::string("Zeny"));
    if (m_totalText)
        m_totalText->SetTextAutoWidth(zero.c_str());
}

// Lays out everything that hangs from the lower edge. It reads m_w and m_h, so it has to run after
// Resize has stored the new size.
void UIItemPurchaseWnd::PlaceBottomRow() {
    if (m_totalText)
        m_totalText->Move(12, m_h - 20);
    if (m_pointsEdit)
        m_pointsEdit->Move(m_isCashShop ? 110 : -100, m_isCashShop ? m_h - 50 : -100);
    if (m_buttons[0])
        m_buttons[0]->Move(m_w - 106, m_h - 24);
    if (m_buttons[1])
        m_buttons[1]->Move(m_w - 61, m_h - 24);
}

void UIItemPurchaseWnd::ResizeTo(int w, int h) {
    // Adjusts w and h to a permitted size first, so a small pull on the grip may end as no change
    // at all.
    ShopSizeStep(w, h);
    if (w != m_w || h != m_h) {
        Resize(w, h);
        // From the first resize on, room is kept below the list for the points line.
        m_rows = (h - 58) / 32;
        m_columns = 1;
        if (m_resizer)
            m_resizer->Move(w - 15, h - 15);
        if (m_scrollBar) {
            m_scrollBar->Move(w - 15, 14);
            m_scrollBar->Resize(m_scrollBar->m_w, h - 58);
        }
        UpdateScrollBar();
    }
    // Done even when the size didn't change, because OnCreate uses a slightly different place for
    // the total.
    PlaceBottomRow();
    g_windowMgr.UpdateSnapRect(this);
}

void UIItemPurchaseWnd::StoreInfo() {
    if (m_savedRect)
        *m_savedRect = WndRectInfo{m_x, m_y, m_w, m_h, {}};
}

// Looks up whether this window accepts goods from where the drag began. An unknown source or an
// open exchange window ends the drag. Equipment goes straight to the finish step, and other goods
// first ask for a count through the prompt.
intptr_t UIItemPurchaseWnd::DragAndDrop(int, int, void*) {
    CGameServices* game = GameMode();
    const TradeDropRow* row =
        game ? FindTradeDrop(kItemPurchaseWnd, game->DragInfo().kind) : nullptr;
    if (!row || g_windowMgr.GetWindow(kExchangeWnd)) {
        TradeModeMsg(MM_CANCEL_DRAG);
        return 0;
    }
    if (IsEquipmentLike(game->DragInfo().itemType)) {
        SendMsg(this, kWndMsgFinishDrop, row->finishValue, 0, 0, 0);
        // The prompt learns from the count mode where the number has to go.
        return 0;
    }
    g_windowMgr.SetWindowShow(kItemDropCntWnd, 1);
    if (UIWindow* prompt = g_windowMgr.GetWindow(kItemDropCntWnd))
        prompt->SendMsg(this, kWndMsgSetCountMode, row->countMode, 0, 0, 0);
    return 0;
}

void UIItemPurchaseWnd::AddDragged() {
    CGameServices* game = GameMode();
    if (!game)
        return;
    const GameDragInfo drag = game->DragInfo();
    // Equipment may be in the cart once, so a second piece of the same id is refused before any
    // money is compared.
    if (IsEquipmentLike(drag.itemType) && g_session.GetPurchaseItemAmount(drag.idText) != 0) {
        TradeModeMsg(MM_CANCEL_DRAG);
        PrintRedLine(GetMsgStr(kMsgEquipInCart));
        return;
    }
    ItemInfo item;
    item.SetFromDragItem(drag);
    // The sum of what is already in the cart counts against the money too, so the whole cart must
    // stay affordable.
    const int64_t total = PurchaseTotal();
    int64_t money = g_session.m_money;
    if (m_isCashShop) {
        if (g_session.GetPurchaseItemCount() >= kCashCartLimit) {
            PrintRedLine(CodePageLiteral("한 번에 10개 이상 구매 할 수 없습니다.", 949));
            return;
        }
        // Cash and free points are added in 64 bits, as the sum of two large balances may not fit
        // in 32.
        money = int64_t(g_session.m_cashPoint) + g_session.m_freeCashPoint;
    }
    int have = 0;
    // Entries are matched by name, so the cap applies to the pieces already in the cart and the
    // new ones together.
    for (const ItemInfo& entry : m_itemList)
        if (entry.m_itemName == item.m_itemName)
            have = entry.m_count;
    int64_t count = std::max(drag.count, 0);
    // With 29990 in the cart and 20 dragged, count is cut to 10 and the cap is reported. With the
    // cart already at 30000 it becomes 0 and nothing is added.
    if (have + count > kCountCap) {
        count = kCountCap - have;
        PrintRedLine(FormatMsg(kMsgCountCapped, {kCountCap}));
    }
    // Affordability is judged on what really goes into the cart, after the cap.
    if (count > 0) {
        // Money equal to the new total is enough. The product is taken in 64 bits: 30000 pieces at
        // 100000 come to 3000000000, more than an int holds.
        if (money >= total + count * int64_t(drag.itemValueB)) {
            item.m_count = int(count);
            g_session.AddPurchaseItem(item);
            Refresh();
        } else {
            PrintRedLine(GetMsgStr(m_isCashShop ? kMsgNoCash : kMsgNoZeny));
        }
    }
    TradeModeMsg(MM_CANCEL_DRAG);
}

// Reads the typed points, limits them and writes the result back, so the edit shows the number
// that is really used. With 500 typed and a cap of 300, both the edit and the result become 300.
int64_t UIItemPurchaseWnd::TakePoints(int64_t cap) {
    int64_t points = 0;
    if (m_pointsEdit) {
        // Nine digits at most, so the number always fits; anything else counts as 0.
        points = ParseBoundedNumber(m_pointsEdit->GetText(), INT32_MIN, INT32_MAX).value_or(0);
    }
    // A negative cap is raised to 0 first, since clamp needs its lower bound not to exceed the
    // upper one.
    points = std::clamp<int64_t>(points, 0, std::max<int64_t>(cap, 0));
    if (m_pointsEdit) {
        g_windowMgr.SetFocusEdit(m_pointsEdit);
        m_pointsEdit->SetText(std::to_string(points).c_str());
        // Leaves no edit with the focus.
        g_windowMgr.SetFocusEdit(nullptr);
    }
    return points;
}

// Pays for the cart with cash and the typed free points. Balances are checked before the question
// is asked, and nothing is requested unless the answer is yes.
void UIItemPurchaseWnd::BuyWithCash() {
    if (g_session.GetPurchaseItemCount() == 0)
        return;
    const int64_t total = PurchaseTotal();
    // Points are limited by both the balance and the price. With a total of 1000, 300 free points
    // and 500 typed, 300 points are used and the question names 700 in cash.
    const int64_t points = TakePoints(std::min<int64_t>(g_session.m_freeCashPoint, total));
    if (int64_t(g_session.m_cashPoint) + g_session.m_freeCashPoint < total) {
        PrintRedLineOnly(GetMsgStr(kMsgNoCash));
        return;
    }
    // Both balances together would do, but with no points typed the cash has to cover the total
    // alone, so the player is told to add points or cash.
    if (points == 0 && g_session.m_cashPoint < total) {
        g_windowMgr.ErrorMsg(GetMsgStr(kMsgNeedCash), 0, 1, 0, 0, MessageTitle());
        return;
    }
    const std::string ask =
        points < 1 ? FormatMsg(kMsgAskCash, {FormatMoney(total)})
                   : FormatMsg(kMsgAskCashAndPoints, {FormatMoney(total - points), int(points)});
    if (g_windowMgr.ErrorMsg(ask.c_str(), 2, 1, 0, 0, MessageTitle()) != kYes)
        return;
    // The typed points are spent on this request and must not carry over into the next purchase.
    if (m_pointsEdit)
        m_pointsEdit->SetText("0");
    TradeModeMsg(MM_REQ_BUY_CASH_ITEMS, intptr_t(points));
    Refresh();
}

// In zeny mode the request goes out first, while the session still holds the cart; the lists are
// cleared last. Cash mode leaves the windows open and the lists as they are here.
void UIItemPurchaseWnd::Buy() {
    if (m_isCashShop) {
        BuyWithCash();
        return;
    }
    TradeModeMsg(MM_REQ_BUY_NPC_ITEMS);
    TradeModeMsg(MM_CLOSE_DEAL_WINDOWS, 0);
    g_session.ClearNpcTradeLists();
}

void UIItemPurchaseWnd::OnLBtnDown(int x, int y) {
    // A press on the title bar belongs to the base window.
    if (y < kTitleHeight) {
        UIItemBaseWnd::OnLBtnDown(x, y);
        return;
    }
    ItemInfo entry;
    CGameServices* game = GameMode();
    // The helper is told whether there is a game, and game is used only after it has returned
    // true.
    if (!TakePressedTradeEntry(*this, x, y, game != nullptr, m_selectedIndex, entry))
        return;
    // The drag is started from the session's own entry with its full count, so the whole stack in
    // the cart is picked up.
    const ItemInfo inCart = g_session.GetPurchaseItem(entry.m_itemName);
    game->SetDragItem(kFromPurchaseCart, inCart, inCart.m_count, -1);
}

void UIItemPurchaseWnd::OnRBtnDown(int x, int y) {
    ItemInfo item = GetItemAt(x, y);
    if (item.m_itemIndex == 0)
        return;
    // The message carries the address of a local copy, which is valid only until this call
    // returns.
    if (UIWindow* description = g_windowMgr.MakeWindow(kItemCollectionWnd))
        description->SendMsg(this, kWndMsgShowItem, reinterpret_cast<intptr_t>(&item), 0, 0, 0);
}

void UIItemPurchaseWnd::OnMouseHover(int x, int y) {
    UIItemBaseWnd::OnMouseHover(x, y);
    const ItemInfo item = GetItemAt(x, y);
    CMode* mode = g_modeMgr.GetCurMode();
    // No tooltip over the title bar or over the strip left of the icons, which is 40 pixels wide.
    if (item.m_itemIndex == 0 || !mode || y < kTitleHeight || x < 40)
        return;
    // Snaps the pointer to its cell, so the tooltip doesn't wander within one. For x 100 and y 60
    // that is 72 and 33, then turned into screen coordinates.
    int sx = (x - 40) / 32 * 32 + 40, sy = (y - kTitleHeight) / 32 * 32 + 1;
    GetGlobalCoor(sx, sy);
    std::string text =
        item.MakeFullName() + " " + std::to_string(item.m_count) + " " + GetMsgStr(kMsgUnit);
    // The list price and an arrow come first only when the price to pay differs from it.
    if (item.m_price != item.m_payPrice)
        text += " " + std::to_string(item.m_price) + " ->";
    text += " " + FormatThousands(item.m_payPrice) + " " + ShopCurrencyWord(m_isCashShop != 0);
    mode->ShowTooltip(text.c_str(), sx, sy, g_session.GetItemListColor(item));
}

void UIItemPurchaseWnd::OnDraw() {
    DrawTitleBar(false, "", m_w);
    // At title height the window is rolled up, so nothing below the bar is drawn.
    if (m_h == kTitleHeight)
        return;
    const int list = m_h - 38;
    DrawGridFrame(true, list);
    const uint32_t chip = ColorChipColorRef(2, 2);
    DrawButtonBar(2, m_w, 1);
    DrawBox(40, 17, m_w - 50, 32 * (list / 32), chip);
    // The row backgrounds use the height less 58, the same as m_rows after a resize, which leaves
    // the points line clear.
    for (int i = 0; i < (m_h - 58) / 32; ++i)
        DrawItemWinMid(40, 17 + 32 * i);
    const std::string word = ShopCurrencyWord(m_isCashShop != 0);
    // The row places the entry on screen, while the position is its index in the whole list; the
    // selection is compared with the position, so it follows the entry when the list scrolls.
    ForEachShownEntry([&](const ItemInfo& item, int, int row, int position) {
        const int y = 32 * row;
        if (position == m_selectedIndex)
            DrawBox(72, y + 19, 191, 28, ColorChipColorRef(6, 2));
        DrawItemIconWithCount(44, y + 21, item, false, false);
        DrawItemName(76, y + 29, m_w - 120, item, 12);
        const std::string price = ShopRowPriceText(item, word);
        TextOutRight(m_w - 18, y + 29, price.c_str(), price.size(), 0, 12, 0);
    });
    if (m_isCashShop) {
        TextOutA(12, m_h - 48, GetMsgStr(kMsgPointsLabel), 0, 0, 12, 0);
        TextOutA(179, m_h - 48, GetMsgStr(kMsgPointsUnit), 0, 0, 12, 0);
        // A frame one pixel wider on each side than the 64 by 16 edit at 110, m_h - 50.
        DrawBox(109, m_h - 51, 66, 18, 0x8E8E8E);
    }
}

// The state says no more than that the cart is open: an outer block and an open mark, both without
// content. The goods themselves are not in it.
std::vector<uint8_t> UIItemPurchaseWnd::GetStateData() {
    std::vector<uint8_t> out;
    AppendTaggedBlock(out, kTagState, nullptr, 0);
    AppendTaggedBlock(out, kTagOpen, nullptr, 0);
    return out;
}

// Does nothing unless the open mark is found. Then it sets the shop list and this cart to mode 0
// and refreshes both, the mode first because it resets the total line to 0.
void UIItemPurchaseWnd::RestoreState(const uint8_t* data, size_t size) {
    bool open = false;
    WalkStateBlocks(data, size, kTagState,
                    [&](uint16_t tag, const uint8_t*, size_t) { open = open || tag == kTagOpen; });
    if (!open)
        return;
    if (UIWindow* shop = g_windowMgr.MakeWindow(kItemShopWnd)) {
        shop->SendMsg(this, kWndMsgShopMode, 0, 0, 0, 0);
        shop->SendMsg(this, kWndMsgRefreshItems, 0, 0, 0, 0);
    }
    SendMsg(this, kWndMsgShopMode, 0, 0, 0, 0);
    SendMsg(this, kWndMsgRefreshItems, 0, 0, 0, 0);
}

intptr_t UIItemPurchaseWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b,
                                    intptr_t c, intptr_t d) {
    switch (message) {
    case kWndMsgCommand:
        if (a == kBuy) {
            RecordReplayMsg(a, b, c, d);
            Buy();
        } else if (a == kCancel) {
            RecordReplayMsg(a, b, c, d);
            // This window is one of the two deleted, so the steps after this use only globals and
            // no member.
            g_windowMgr.DeleteWindow(kItemShopWnd);
            g_windowMgr.DeleteWindow(kItemPurchaseWnd);
            TradeModeMsg(MM_CLOSE_DEAL_WINDOWS, 0);
            g_session.ClearNpcTradeLists();
        } else if (a == kEnter && m_isCashShop) {
            // Here the cap is the free balance alone; BuyWithCash limits the number by the cart's
            // total as well.
            TakePoints(g_session.m_freeCashPoint);
        }
        return 0;
    case kWndMsgResizeGrip:
        if (a == kResizeBottom)
            ResizeTo(int(b), int(c));
        return 0;
    case kWndMsgRefreshItems:
        Refresh();
        return 0;
    case kWndMsgSetUp:
        // The pointer is kept for StoreInfo, so the record has to outlive its use there. An
        // invalid rectangle is replaced in the caller's record.
        m_savedRect = reinterpret_cast<WndRectInfo*>(a);
        if (m_savedRect) {
            if (!IsValidTradeRect(*m_savedRect))
                *m_savedRect = WndRectInfo{280, 280, 280, 152, {}};
            ResizeTo(m_savedRect->width, m_savedRect->height);
            Move(m_savedRect->x, m_savedRect->y);
        }
        return 0;
    case kWndMsgShopMode:
        SetCashMode(int(a));
        return 0;
    case kWndMsgFinishDrop:
        // The message's own values are not read: the item and its count come from the game's drag
        // info.
        AddDragged();
        return 0;
    case kWndMsgReplayState:
        RestoreState(reinterpret_cast<const uint8_t*>(a), size_t(b));
        return 0;
    default:
        return UIItemBaseWnd::SendMsg(sender, message, a, b, c, d);
    }
}
