/*
 * Lists what an NPC sells, or the player's own items in sell mode, and lets entries be dragged to
 * a cart and back. A press turns an entry into the game mode's drag; a drop from a cart passes
 * through DragAndDrop, perhaps the count prompt, and then a finishing message that reaches
 * TakeBack. The session holds the real lists: the window changes those, tells the cart to refresh
 * and rebuilds its own copy. The set-up message hands in the rectangle that StoreInfo later writes
 * back, and the shop mode message chooses between buying, selling and the cash shop.
 */
#include "ui/windows/items/item_shop_wnd.h"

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
#include "text/msg_format.h"
#include "text/msg_string.h"
#include "ui/controls/check_box.h"
#include "ui/controls/control_support.h"
#include "ui/controls/resizer.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/static_text.h"
#include "ui/framework/control_ids.h"
#include "ui/framework/skin_mgr.h"
#include "ui/framework/ui_rect_info.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/items/trade_money.h"
#include "world/game_services.h"

namespace {

constexpr int kTitleHeight = 17;
constexpr int kQuickMoveCheck = kCheckBox;
// The grip direction given to the resizer; a resize message that carries another one is ignored.
constexpr int kResizeBottomRight = 7;
constexpr int kFromShopList = 3;
constexpr int kMsgTitle = 167;
constexpr int kMsgBuyTitle = 186;
constexpr int kMsgSellTitle = 185;
constexpr int kMsgQuickMove = 295;
constexpr int kMsgUnit = 588;
constexpr int kMsgCashWord = 1307;
constexpr int kMsgPortalBalance = 1290;
constexpr int kMsgCashBalance = 1210;
constexpr int kMsgFreePoints = 1305;
constexpr int kMsgExchangeTitle = 1568;

// Null when there is no current mode or the mode offers no game services, so callers test it
// before they touch the drag.
CGameServices* GameMode() {
    return dynamic_cast<CGameServices*>(g_modeMgr.GetCurMode());
}

bool PaysWithPortal() {
    return g_serviceType == 0 && g_session.m_isPortalUser;
}

} // namespace

// The tests run from the special to the general: 6 has to come before the test for non-zero, or it
// would give "Point". Only type 0 gets as far as the portal question.
std::string ShopCurrencyWord(bool cashShop) {
    if (!cashShop)
        return "Zeny";
    if (g_serviceType == 6)
        return "Koin";
    if (g_serviceType != 0)
        return "Point";
    return PaysWithPortal() ? CodePageLiteral("누림전", 949) : GetMsgStr(kMsgCashWord);
}

std::string ShopPriceMark(bool cashShop) {
    if (!cashShop)
        return "Z";
    if (g_serviceType == 6)
        return "K";
    if (g_serviceType != 0)
        return "P";
    // The portal's currency has no letter of its own; "N" stands for it.
    return PaysWithPortal() ? "N" : "C";
}

// When the prices differ, only the price to pay gets thousands separators: 1200 and 1080 with the
// mark Z give " 1200 -> 1,080 Z".
std::string ShopRowPriceText(const ItemInfo& item, const std::string& currency) {
    if (item.m_price == item.m_payPrice)
        return " " + FormatThousands(item.m_payPrice) + " " + currency;
    return " " + std::to_string(item.m_price) + " -> " + FormatThousands(item.m_payPrice) + " " +
           currency;
}

// The limits come first, then the step. Division truncates toward zero, so widths round toward
// 280: 250 gives -30 / 32 = 0 and becomes 280, 232 gives -1 and becomes 248, 320 gives 1 and
// becomes 312. Heights round down to 120 + 32 k, so 336 ends at 312.
void ShopSizeStep(int& w, int& h) {
    w = std::max(std::min(w, 320), 232);
    h = std::max(std::min(h, 336), 120);
    w = 280 + 32 * ((w - 280) / 32);
    h = 120 + 32 * ((h - 120) / 32);
}

UIItemShopWnd::UIItemShopWnd() {
    m_hasButtonBar = 1;
}

UIItemShopWnd::~UIItemShopWnd() = default;

// The controls are made with a non-throwing new and may stay null, which is why later code tests
// the members before using them.
void UIItemShopWnd::OnCreate(int w, int h) {
    m_titleText = new (std::nothrow) UIStaticText();
    if (m_titleText) {
        m_titleText->Create(70, 15);
        m_titleText->Move(16, 2);
        m_titleText->SetText(GetMsgStr(kMsgTitle), 1);
        AddChild(m_titleText);
    }
    m_resizer = new (std::nothrow) UIResizer();
    if (m_resizer) {
        m_resizer->Create(16, 16);
        m_resizer->Move(w - 15, h - 15);
        m_resizer->SetDirection(kResizeBottomRight);
        m_resizer->SetBitmapName(UIPathText("유저인터페이스\\btn_resize.bmp").c_str());
        m_resizer->SetColor(0xFFFF00FF, 0xFFFF00FF);
        AddChild(m_resizer);
    }
    m_quickMoveCheck = new (std::nothrow) UICheckBox();
    if (m_quickMoveCheck) {
        m_quickMoveCheck->Create(200, 12);
        m_quickMoveCheck->Move(12, h - 20);
        m_quickMoveCheck->m_id = kQuickMoveCheck;
        m_quickMoveCheck->SetBitmapsAndLabel(UIPathText("유저인터페이스\\checkbox_1.bmp").c_str(),
                                             UIPathText("유저인터페이스\\checkbox_0.bmp").c_str(),
                                             GetMsgStr(kMsgQuickMove));
        // The setting lives in the window manager and outlasts this window, so the box only
        // mirrors it. The state is written directly and sends no command.
        m_quickMoveCheck->m_state = g_windowMgr.m_quickMove;
        AddChild(m_quickMoveCheck);
    }
    // The height left for rows: a window 312 high without balances has 312 - 0 - 29 - 17 = 266
    // pixels, which hold 8 rows of 32.
    const int list = h - m_balanceHeight - m_bottomHeight - 17;
    m_scrollBar = new (std::nothrow) UIScrollBar();
    if (m_scrollBar) {
        m_scrollBar->Setup(w - 15, 14, 1, list);
        AddChild(m_scrollBar);
    }
    m_rows = list / 32;
    m_columns = 1;
    Refresh();
}

void UIItemShopWnd::Refresh() {
    m_itemList.clear();
    for (int pos = 0; pos < g_session.GetShopItemCount(); ++pos) {
        const ItemInfo item = g_session.GetShopItemAt(pos);
        // A position with item index 0 holds no item and gets no row.
        if (item.m_itemIndex != 0)
            m_itemList.push_back(item);
    }
    Invalidate();
    UpdateScrollBar();
}

void UIItemShopWnd::SetMode(int sell, int cash) {
    m_isCashShop = cash;
    m_isSellMode = sell != 0;
    if (m_titleText)
        m_titleText->SetTextAutoWidth(GetMsgStr(m_isSellMode ? kMsgSellTitle : kMsgBuyTitle));
    if (m_quickMoveCheck) {
        // Hidden in buy mode: moved off the window, where no click reaches it.
        m_quickMoveCheck->Move(m_isSellMode ? 12 : -100, m_isSellMode ? m_h - 20 : -100);
        m_quickMoveCheck->SetHidden(m_isSellMode ? 0 : 1);
    }
    // The balances need 20 more pixels, and the row count has to be worked out after this is set:
    // at height 312 a cash shop has 246 / 32 = 7 rows, an ordinary one 266 / 32 = 8.
    m_balanceHeight = cash ? 20 : 0;
    const int list = m_h - m_bottomHeight - m_balanceHeight - 17;
    m_rows = list / 32;
    if (m_scrollBar)
        m_scrollBar->Resize(m_scrollBar->m_w, list);
    Invalidate();
}

void UIItemShopWnd::ResizeTo(int w, int h) {
    // Rounded before the comparison, so a grip moved within one step resizes nothing.
    ShopSizeStep(w, h);
    if (w != m_w || h != m_h) {
        Resize(w, h);
        m_columns = 1;
        const int list = h - m_balanceHeight - m_bottomHeight - 17;
        m_rows = list / 32;
        if (m_resizer)
            m_resizer->Move(w - 15, h - 15);
        if (m_scrollBar) {
            m_scrollBar->Move(w - 15, 14);
            m_scrollBar->Resize(m_scrollBar->m_w, list);
        }
        // Left alone in buy mode, since moving it here would bring the hidden box back onto the
        // window.
        if (m_quickMoveCheck && m_isSellMode)
            m_quickMoveCheck->Move(12, h - 20);
        UpdateScrollBar();
    }
    g_windowMgr.UpdateSnapRect(this);
}

// Writes into the rectangle received with kWndMsgSetUp, which is not owned here and has to outlive
// the window. Without a set-up there is nowhere to write.
void UIItemShopWnd::StoreInfo() {
    if (!m_savedRect)
        return;
    *m_savedRect = WndRectInfo{m_x, m_y, m_w, m_h, {}};
}

// The argument is the finish value of the drop: 0 for goods from the purchase cart, anything else
// for items from the sell cart. Only the latter are added to the shop list again. The drag is
// cancelled last, because the item is read from the drag info.
void UIItemShopWnd::TakeBack(int from) {
    CGameServices* game = GameMode();
    if (game) {
        ItemInfo item;
        item.SetFromDragItem(game->DragInfo());
        if (from == 0) {
            g_session.RemovePurchaseItem(item);
            if (UIWindow* cart = g_windowMgr.GetWindow(kItemPurchaseWnd))
                cart->SendMsg(this, kWndMsgRefreshItems, 0, 0, 0, 0);
        } else {
            g_session.AddShopItem(item);
            g_session.RemoveSellItem(item);
            if (UIWindow* cart = g_windowMgr.GetWindow(SellCartId()))
                cart->SendMsg(this, kWndMsgRefreshItems, 0, 0, 0, 0);
        }
    }
    Refresh();
    TradeModeMsg(MM_CANCEL_DRAG);
}

intptr_t UIItemShopWnd::DragAndDrop(int, int, void*) {
    CGameServices* game = GameMode();
    const TradeDropRow* row = game ? FindTradeDrop(m_id, game->DragInfo().kind) : nullptr;
    // No table row for this window and drag kind, or an open exchange window, ends the drag at
    // once.
    if (!row || g_windowMgr.GetWindow(kExchangeWnd)) {
        TradeModeMsg(MM_CANCEL_DRAG);
        return 0;
    }
    // A drop from the cart the mode does not use is left alone.
    if ((row->shopMode == 1 && m_isSellMode) || (row->shopMode == 2 && !m_isSellMode))
        return 0;
    // Skipping the prompt for a stack takes both the table's permission and the player's
    // quick-move setting.
    const bool whole = row->quickMoveWhole && g_windowMgr.m_quickMove;
    if (game->DragInfo().count == 1 || whole) {
        SendMsg(this, kWndMsgFinishDrop, row->finishValue, 0, 0, 0);
        return 0;
    }
    g_windowMgr.SetWindowShow(kItemDropCntWnd, 1);
    if (UIWindow* prompt = g_windowMgr.GetWindow(kItemDropCntWnd))
        prompt->SendMsg(this, kWndMsgSetCountMode, row->countMode, 0, 0, 0);
    return 0;
}

// The highlight moves first, so a click still marks a row during a replay, where no drag may
// begin.
bool UIItemShopWnd::PickUp(int x, int y) {
    const int index = GetListIndexAt(x, y);
    if (index != m_selectedIndex) {
        m_selectedIndex = index;
        Invalidate();
    }
    CGameServices* game = GameMode();
    if (g_isReplayPlayback || !game)
        return false;
    ItemInfo entry = GetItemAt(x, y);
    // With nothing directly under the point, the highlighted entry is taken instead and its
    // description is opened as well.
    if (entry.m_itemIndex == 0) {
        entry = GetItemByListIndex(m_selectedIndex);
        if (entry.m_itemIndex == 0)
            return false;
        if (UIWindow* description = g_windowMgr.MakeWindow(kItemCollectionWnd))
            description->SendMsg(this, kWndMsgShowItem, reinterpret_cast<intptr_t>(&entry), 1, 0,
                                 0);
    }
    // An item the player holds is dragged with the entry's full count. Anything else starts with
    // 1, since an NPC's goods have a count of 0.
    const bool held = g_session.GetInventoryItem(entry.m_itemIndex).m_itemIndex != 0;
    game->SetDragItem(kFromShopList, entry, held ? entry.m_count : 1, -1);
    return true;
}

void UIItemShopWnd::OnLBtnDown(int x, int y) {
    if (y < kTitleHeight) {
        UIItemBaseWnd::OnLBtnDown(x, y);
        return;
    }
    PickUp(x, y);
}

void UIItemShopWnd::OnLBtnDblClk(int x, int y) {
    UIWindow* sellCart = g_windowMgr.GetWindow(SellCartId());
    CGameServices* game = GameMode();
    // PickUp stands last because it starts a drag as a side effect: when an earlier condition
    // fails, no drag is left without a cart to take it.
    if (!m_isSellMode || !g_windowMgr.m_quickMove || !sellCart || !game || !PickUp(x, y))
        return;
    // Recorded while the drag info still describes the picked item, before the cart handles the
    // drop.
    RecordReplayItemMsg(x, y, game->DragInfo(), SellCartId());
    sellCart->DragAndDrop(x, y, &game->DragInfo());
}

void UIItemShopWnd::OnRBtnDown(int x, int y) {
    ItemInfo item = GetItemAt(x, y);
    if (item.m_itemIndex == 0)
        return;
    if (UIWindow* description = g_windowMgr.MakeWindow(kItemCollectionWnd))
        description->SendMsg(this, kWndMsgShowItem, reinterpret_cast<intptr_t>(&item), 0, 0, 0);
}

// In sell mode an item of count 5 with prices 100 and 124 gives its name, 5 with the unit word,
// then "100 -> 124 Zeny". In buy mode the count is left out.
std::string UIItemShopWnd::TooltipText(const ItemInfo& item) const {
    const std::string word = ShopCurrencyWord(m_isCashShop != 0);
    const std::string price = FormatThousands(item.m_payPrice);
    const bool same = item.m_price == item.m_payPrice;
    std::string text = item.MakeFullName();
    if (m_isSellMode)
        text += " " + std::to_string(item.m_count) + " " + GetMsgStr(kMsgUnit);
    if (!same)
        text += " " + std::to_string(item.m_price) + " ->";
    return text + " " + price + " " + word;
}

void UIItemShopWnd::OnMouseHover(int x, int y) {
    UIItemBaseWnd::OnMouseHover(x, y);
    const ItemInfo item = GetItemAt(x, y);
    CMode* mode = g_modeMgr.GetCurMode();
    if (item.m_itemIndex == 0 || !mode || y < kTitleHeight || x < 40)
        return;
    // Snaps to the cell's left edge and 16 pixels above its top, so the tip stays put while the
    // pointer moves inside one cell: x 50 and y 60 give 40 and 33, for a cell whose top is at 49.
    int sx = (x - 40) / 32 * 32 + 40, sy = (y - kTitleHeight) / 32 * 32 + 1;
    GetGlobalCoor(sx, sy);
    mode->ShowTooltip(TooltipText(item).c_str(), sx, sy, g_session.GetItemListColor(item));
}

void UIItemShopWnd::OnDraw() {
    DrawTitleBar(false, "", m_w);
    // At title height the window is folded, and only the bar is drawn.
    if (m_h == kTitleHeight)
        return;
    const int list = m_h - m_bottomHeight - 17;
    DrawGridFrame(true, list);
    const uint32_t chip = ColorChipColorRef(2, 2);
    DrawButtonBar(2, m_w, 1);
    for (int i = 0; i < (list - m_balanceHeight) / 32; ++i)
        DrawItemWinMid(40, 17 + 32 * i);
    // At the stepped heights a cash shop counts one row more here than it has item rows: 266 / 32
    // = 8 against 246 / 32 = 7. The extra row is the strip under the points balance, and the
    // second box covers its icon column, from 17 + 32 * 7 = 241.
    const int n = m_isCashShop ? list / 32 : (list - m_balanceHeight) / 32;
    DrawBox(72, 17, 32 * ((m_w - 40) / 32) - 32, 32 * n, chip);
    if (m_isCashShop)
        DrawBox(40, 32 * n - 15, 32, 32, chip);
    const std::string mark = ShopPriceMark(m_isCashShop != 0);
    ForEachShownEntry([&](const ItemInfo& item, int, int row, int position) {
        const int y = 32 * row;
        // The position counts along the whole list, as m_selectedIndex does, while the row is the
        // place on screen; so the highlight stays with its entry when the list scrolls.
        if (position == m_selectedIndex)
            DrawBox(72, y + 19, 191, 28, ColorChipColorRef(6, 2));
        // Goods of the NPC carry no count, and none is drawn.
        if (item.m_count != 0)
            DrawItemIconWithCount(44, y + 21, item, false, false);
        else
            DrawItemBitmap(44, y + 21, item.m_itemName.c_str(), item.m_identified != 0);
        DrawItemName(76, y + 29, m_w - 120, item, 12);
        const std::string price = ShopRowPriceText(item, mark);
        TextOutRight(m_w - 18, y + 29, price.c_str(), price.size(), 0, 12, 0);
    });
    if (m_isCashShop)
        DrawBalances();
}

// The points line is the upper one, in the space SetMode reserved, and the cash line stands in the
// bottom bar. At height 312 they are drawn at 262 and 291.
void UIItemShopWnd::DrawBalances() {
    const char* name = EllipsizeText(g_session.GetCharName(), 100, 0, 12, false);
    const int balance = PaysWithPortal() ? kMsgPortalBalance : kMsgCashBalance;
    const std::string cash = FormatMsg(balance, {name, g_session.m_cashPoint});
    TextOutA(12, m_h - 21, cash.c_str(), cash.size(), 0, 12, 0);
    const std::string points = FormatMsg(kMsgFreePoints, {name, g_session.m_freeCashPoint});
    TextOutA(12, m_h - m_bottomHeight - 21, points.c_str(), points.size(), 0, 12, 0);
}

intptr_t UIItemShopWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                intptr_t d) {
    switch (message) {
    case kWndMsgCommand:
        RecordReplayMsg(a, b, c, d);
        if (a == kQuickMoveCheck) {
            // In playback no click has changed the box, so it is set here, without a notice that
            // would send this command again.
            if (g_isReplayPlayback && m_quickMoveCheck)
                m_quickMoveCheck->SetCheckNoNotify(int(b));
            g_windowMgr.m_quickMove = int(b);
        }
        return 0;
    case kWndMsgResizeGrip:
        if (a == kResizeBottomRight)
            ResizeTo(int(b), int(c));
        return 0;
    case kWndMsgRefreshItems:
        Refresh();
        return 0;
    case kWndMsgSetUp:
        // The pointer is kept for StoreInfo. Null is accepted and leaves the size and place as
        // they are.
        m_savedRect = reinterpret_cast<WndRectInfo*>(a);
        if (m_savedRect) {
            if (!IsValidTradeRect(*m_savedRect))
                *m_savedRect = WndRectInfo{0, 120, 280, 312, {}};
            ResizeTo(m_savedRect->width, m_savedRect->height);
            Move(m_savedRect->x, m_savedRect->y);
        }
        return 0;
    case kWndMsgShopMode:
        SetMode(int(a), int(b));
        return 0;
    case kWndMsgFinishDrop:
        TakeBack(int(a));
        return 0;
    default:
        return UIItemBaseWnd::SendMsg(sender, message, a, b, c, d);
    }
}

// TakeBack and the double click find their cart through this id, so the exchange list can share
// both.
int UIItemShopWnd::SellCartId() const {
    return kItemSellWnd;
}

int UIItemShopWnd2::SellCartId() const {
    return kItemSellWnd2;
}

intptr_t UIItemShopWnd2::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                 intptr_t d) {
    switch (message) {
    case kWndMsgCommand:
        if (a == kQuickMoveCheck)
            g_windowMgr.m_quickMove = int(b);
        return 0;
    case kWndMsgShopMode:
        // The values sent are ignored, as an exchange is a sale without a cash shop. SetMode
        // writes the sell title, so the exchange title has to follow it.
        SetMode(1, 0);
        if (m_titleText)
            m_titleText->SetTextAutoWidth(GetMsgStr(kMsgExchangeTitle));
        return 0;
    default:
        return UIItemShopWnd::SendMsg(sender, message, a, b, c, d);
    }
}
