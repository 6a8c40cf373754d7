/*
 * Runs the cart of goods to sell to an NPC and, through UIItemSellWnd2, the cart of an exchange.
 * The goods live in the session and Refresh copies them into m_itemList. AddDragged moves an item
 * from the session's shop list to its sell list, so the list window and the cart must both
 * refresh. Ending a trade deletes both windows and clears the session's lists last. UIItemSellWnd2
 * answers the commands itself, keeps the exchange kind, and leaves other messages to the base.
 */
#include "ui/windows/items/item_sell_wnd.h"

#include <cstring>
#include <new>

#include "app/mode.h"
#include "app/mode_messages.h"
#include "app/mode_mgr.h"
#include "app/replay_status.h"
#include "app/window_messages.h"
#include "common/number_text.h"
#include "files/bitmap_res.h"
#include "session/drag_info.h"
#include "session/game_session.h"
#include "session/tagged_block.h"
#include "text/msg_string.h"
#include "ui/controls/bitmap_button.h"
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
#include "ui/windows/account/window_parts.h"
#include "ui/windows/items/choose_sell_buy_wnd.h"
#include "ui/windows/items/item_shop_wnd.h"
#include "ui/windows/items/trade_money.h"
#include "world/game_services.h"

namespace {

constexpr int kTitleHeight = 17;
constexpr int kSell = kOk;
constexpr int kResizeBottom = 3;
constexpr int kFromSellCart = 5;
constexpr int kMsgTitle = 168;
constexpr int kMsgExchangeTitle = 1569;
constexpr int kMsgAskExchange = 1584;
constexpr int kMsgUnit = 588;
constexpr uint16_t kTagSell = 20750;
constexpr uint16_t kTagSellOpen = 20751;
constexpr uint16_t kTagExchange = 20800;
constexpr uint16_t kTagExchangeEnd = 20801;
constexpr uint16_t kTagExchangeKind = 20802;

// Null when the current mode doesn't offer game services; callers test it before they touch the
// drag.
CGameServices* GameMode() {
    return dynamic_cast<CGameServices*>(g_modeMgr.GetCurMode());
}

} // namespace

UIItemSellWnd::UIItemSellWnd() {
    m_hasButtonBar = 1;
}

UIItemSellWnd::~UIItemSellWnd() = default;

// The list window that pairs with this cart; goods taken out of the cart go back there.
int UIItemSellWnd::ShopListId() const {
    return IsExchange() ? kItemShopWnd2 : kItemShopWnd;
}

void UIItemSellWnd::OnCreate(int w, int h) {
    m_totalText = new (std::nothrow) UIStaticText();
    if (m_totalText) {
        m_totalText->Create(160, 15);
        m_totalText->Move(12, h - 21);
        // An exchange has no money total, so its line stays without text.
        if (!IsExchange())
            m_totalText->SetTextAutoWidth("Total : 0 Zeny");
        AddChild(m_totalText);
    }
    if (auto* title = new (std::nothrow) UIStaticText()) {
        title->Create(90, 15);
        title->Move(16, 2);
        title->SetText(GetMsgStr(IsExchange() ? kMsgExchangeTitle : kMsgTitle), 1);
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
    // The exchange differs only in the picture; the button's code is kSell in both cases.
    const char* first = IsExchange() ? "유저인터페이스\\btn_exchange" : "유저인터페이스\\btn_sell";
    m_buttons[0] = MakeStateButton(this, first, w - 106, h - 24, kSell);
    m_buttons[1] = MakeStateButton(this, "유저인터페이스\\btn_cancel", w - 61, h - 24, kCancel);
    // For a height of 152, 114 / 32 gives 3 whole rows; ResizeTo uses the same formula.
    m_rows = (h - 38) / 32;
    m_columns = 1;
    Refresh();
}

// Sums count times the price to pay in 64 bits, as 30000 pieces at 100000 would already overflow
// an int. An empty list gives 0.
int64_t UIItemSellWnd::SellTotal() {
    int64_t total = 0;
    for (int pos = 0; pos < g_session.GetSellItemCount(); ++pos) {
        const ItemInfo item = g_session.GetSellItemAt(pos);
        total += int64_t(item.m_count) * item.m_payPrice;
    }
    return total;
}

std::string UIItemSellWnd::TotalText() {
    return "Total : " + FormatMoney(SellTotal()) + " Zeny";
}

// Brings the window in line with the session's sell list. Records with index 0 are skipped, and
// the total is written only outside an exchange.
void UIItemSellWnd::Refresh() {
    m_itemList.clear();
    for (int pos = 0; pos < g_session.GetSellItemCount(); ++pos) {
        const ItemInfo item = g_session.GetSellItemAt(pos);
        if (item.m_itemIndex != 0)
            m_itemList.push_back(item);
    }
    if (m_totalText && !IsExchange())
        m_totalText->SetTextAutoWidth(TotalText().c_str());
    Invalidate();
    UpdateScrollBar();
}

// Lists and controls are rebuilt only when the adjusted size differs from the present one, but the
// lower row is placed each time, from the stored size.
void UIItemSellWnd::ResizeTo(int w, int h) {
    ShopSizeStep(w, h);
    if (w != m_w || h != m_h) {
        Resize(w, h);
        m_rows = (h - 38) / 32;
        m_columns = 1;
        if (m_resizer)
            m_resizer->Move(w - 15, h - 15);
        if (m_scrollBar) {
            m_scrollBar->Move(w - 15, 14);
            m_scrollBar->Resize(m_scrollBar->m_w, h - 38);
        }
        UpdateScrollBar();
    }
    if (m_totalText && !IsExchange())
        m_totalText->Move(12, m_h - 20);
    if (m_buttons[0])
        m_buttons[0]->Move(m_w - 106, m_h - 24);
    if (m_buttons[1])
        m_buttons[1]->Move(m_w - 61, m_h - 24);
    g_windowMgr.UpdateSnapRect(this);
}

// Saves only once a set-up message has supplied a record.
void UIItemSellWnd::StoreInfo() {
    if (m_savedRect)
        *m_savedRect = WndRectInfo{m_x, m_y, m_w, m_h, {}};
}

intptr_t UIItemSellWnd::DragAndDrop(int, int, void*) {
    CGameServices* game = GameMode();
    // The lookup uses this window's own id, so the plain cart and the exchange cart can accept
    // different sources.
    const TradeDropRow* row = game ? FindTradeDrop(m_id, game->DragInfo().kind) : nullptr;
    if (!row || g_windowMgr.GetWindow(kExchangeWnd)) {
        TradeModeMsg(MM_CANCEL_DRAG);
        return 0;
    }
    // The count prompt is skipped for a single piece, where there is nothing to ask, and for a
    // whole stack when quick move is on and the table row allows it.
    if (game->DragInfo().count == 1 || (row->quickMoveWhole && g_windowMgr.m_quickMove)) {
        SendMsg(this, kWndMsgFinishDrop, row->finishValue, 0, 0, 0);
        return 0;
    }
    g_windowMgr.SetWindowShow(kItemDropCntWnd, 1);
    if (UIWindow* prompt = g_windowMgr.GetWindow(kItemDropCntWnd))
        prompt->SendMsg(this, kWndMsgSetCountMode, row->countMode, 0, 0, 0);
    return 0;
}

// Moves the dragged pieces from the shop list into the cart. An item that isn't in the shop list
// changes nothing, but the drag ends in every case.
void UIItemSellWnd::AddDragged() {
    if (CGameServices* game = GameMode()) {
        ItemInfo item;
        item.SetFromDragItem(game->DragInfo());
        if (g_session.HasShopItem(item.m_itemIndex)) {
            // AddSellItem's effect is judged by the amount before and after: with 3 in the cart
            // before and 3 after, nothing was taken and the shop list keeps its pieces.
            const int before = g_session.GetSellItemAmount(item.m_itemIndex);
            g_session.AddSellItem(item);
            // Only what really went into the cart leaves the shop list.
            if (g_session.GetSellItemAmount(item.m_itemIndex) != before)
                g_session.RemoveShopItem(item);
            // The list window may be closed, and then only the cart is refreshed.
            if (UIWindow* shop = g_windowMgr.GetWindow(ShopListId()))
                shop->SendMsg(this, kWndMsgRefreshItems, 0, 0, 0, 0);
            Refresh();
        }
    }
    TradeModeMsg(MM_CANCEL_DRAG);
}

// Sends the sale, then closes the trade. The request has to come before the session's lists are
// cleared.
void UIItemSellWnd::PressSell() {
    // A list that no longer matches the bag is not sent: the trade only ends.
    if (g_session.IsSellListHeld())
        TradeModeMsg(MM_REQ_SELL_NPC_ITEMS);
    // This window is deleted in the next step, so everything after that works on globals alone.
    g_windowMgr.DeleteWindow(kItemShopWnd);
    g_windowMgr.DeleteWindow(kItemSellWnd);
    TradeModeMsg(MM_CLOSE_DEAL_WINDOWS, 0);
    g_session.ClearNpcTradeLists();
}

void UIItemSellWnd::OnLBtnDown(int x, int y) {
    if (y < kTitleHeight) {
        UIItemBaseWnd::OnLBtnDown(x, y);
        return;
    }
    ItemInfo entry;
    CGameServices* game = GameMode();
    // The game pointer is used below only after the helper, told whether it exists, has accepted
    // the press.
    if (!TakePressedTradeEntry(*this, x, y, game != nullptr, m_selectedIndex, entry))
        return;
    // Sell entries are looked up by item index, not by name, so two entries of the same item stay
    // apart. The drag starts with the entry's full count.
    const ItemInfo inCart = g_session.GetSellItem(entry.m_itemIndex);
    game->SetDragItem(kFromSellCart, inCart, inCart.m_count, -1);
}

// With quick move on, sends an entry straight back to the list window. It plays a whole drag by
// itself: a press to pick the entry up, then a drop on the list window.
void UIItemSellWnd::OnLBtnDblClk(int x, int y) {
    UIWindow* shop = g_windowMgr.GetWindow(ShopListId());
    CGameServices* game = GameMode();
    if (!g_windowMgr.m_quickMove || !shop || !game)
        return;
    OnLBtnDown(x, y);
    // The press starts no drag on the title bar or an empty row; the drag kind shows whether one
    // from this cart is under way.
    if (game->DragInfo().kind != kFromSellCart)
        return;
    // Recorded before the drop, while the drag info still describes the item.
    RecordReplayItemMsg(x, y, game->DragInfo(), ShopListId());
    shop->DragAndDrop(x, y, &game->DragInfo());
}

void UIItemSellWnd::OnRBtnDown(int x, int y) {
    ItemInfo item = GetItemAt(x, y);
    if (item.m_itemIndex == 0)
        return;
    // The receiver gets the address of a local copy, which is gone when this method returns.
    if (UIWindow* description = g_windowMgr.MakeWindow(kItemCollectionWnd))
        description->SendMsg(this, kWndMsgShowItem, reinterpret_cast<intptr_t>(&item), 0, 0, 0);
}

void UIItemSellWnd::OnMouseHover(int x, int y) {
    UIItemBaseWnd::OnMouseHover(x, y);
    const ItemInfo item = GetItemAt(x, y);
    CMode* mode = g_modeMgr.GetCurMode();
    if (item.m_itemIndex == 0 || !mode || y < kTitleHeight || x < 40)
        return;
    // Rounds the pointer down to its 32-pixel cell: x 100 becomes 72 and y 60 becomes 33, so the
    // tooltip stands still while the pointer moves inside one cell.
    int sx = (x - 40) / 32 * 32 + 40, sy = (y - kTitleHeight) / 32 * 32 + 1;
    GetGlobalCoor(sx, sy);
    std::string text = item.MakeFullName() + " " + std::to_string(item.m_count) + " " +
                       GetMsgStr(kMsgUnit) + ShopRowPriceText(item, "Zeny");
    mode->ShowTooltip(text.c_str(), sx, sy, g_session.GetItemListColor(item));
}

void UIItemSellWnd::OnDraw() {
    DrawTitleBar(false, "", m_w);
    // When rolled up to the title bar there is no list to draw.
    if (m_h == kTitleHeight)
        return;
    const int list = m_h - 38;
    DrawGridFrame(true, list);
    const uint32_t chip = ColorChipColorRef(2, 2);
    DrawButtonBar(2, m_w, 1);
    for (int i = 0; i < list / 32; ++i)
        DrawItemWinMid(40, 17 + 32 * i);
    // The panel covers the text columns, a whole number of 32-pixel cells less the icon's: at a
    // width of 280 that is 32 * 7 - 32 = 192.
    DrawBox(72, 17, 32 * ((m_w - 40) / 32) - 32, 32 * (list / 32), chip);
    ForEachShownEntry([&](const ItemInfo& item, int, int row, int position) {
        const int y = 32 * row;
        // Compared by position in the whole list, not by screen row, so the highlight scrolls with
        // its entry.
        if (position == m_selectedIndex)
            DrawBox(72, y + 19, 191, 28, ColorChipColorRef(6, 2));
        DrawItemIconWithCount(44, y + 21, item, false, false);
        DrawItemName(76, y + 29, m_w - 120, item, 12);
        // Goods in an exchange carry no price in zeny, so the right column stays empty.
        if (!IsExchange()) {
            const std::string price = ShopRowPriceText(item, "Zeny");
            TextOutRight(m_w - 18, y + 29, price.c_str(), price.size(), 0, 12, 0);
        }
    });
}

// Records just that the sell cart is open: an outer block and an open mark, both empty.
std::vector<uint8_t> UIItemSellWnd::GetStateData() {
    std::vector<uint8_t> out;
    AppendTaggedBlock(out, kTagSell, nullptr, 0);
    AppendTaggedBlock(out, kTagSellOpen, nullptr, 0);
    return out;
}

std::vector<uint8_t> UIItemSellWnd2::GetStateData() {
    std::vector<uint8_t> out;
    AppendTaggedBlock(out, kTagExchange, nullptr, 0);
    uint8_t kind[4];
    // Written lowest byte first, whatever the machine's byte order: a kind of 258 becomes 2, 1, 0,
    // 0.
    for (int i = 0; i < 4; ++i)
        kind[i] = uint8_t(uint32_t(m_exchangeKind) >> (8 * i));
    // The kind has to stand before the end mark, because RestoreState ignores whatever follows
    // that mark.
    AppendTaggedBlock(out, kTagExchangeKind, kind, 4);
    AppendTaggedBlock(out, kTagExchangeEnd, nullptr, 0);
    return out;
}

// Without the open mark nothing is created or refreshed. With it, the shop list is put in mode 1
// before its refresh, and the cart refreshes after it.
void UIItemSellWnd::RestoreState(const uint8_t* data, size_t size) {
    bool open = false;
    WalkStateBlocks(data, size, kTagSell, [&](uint16_t tag, const uint8_t*, size_t) {
        open = open || tag == kTagSellOpen;
    });
    if (!open)
        return;
    if (UIWindow* shop = g_windowMgr.MakeWindow(kItemShopWnd)) {
        shop->SendMsg(this, kWndMsgShopMode, 1, 0, 0, 0);
        shop->SendMsg(this, kWndMsgRefreshItems, 0, 0, 0, 0);
    }
    Refresh();
}

void UIItemSellWnd2::RestoreState(const uint8_t* data, size_t size) {
    TaggedBlockHeader outer;
    // The outer tag is checked before any window is made, so data of another kind has no effect.
    // The null test comes first and keeps the header from being read through a null pointer.
    if (!data || !ReadTaggedBlockHeader(data, size, 0, outer) || outer.tag != kTagExchange)
        return;
    if (UIWindow* shop = g_windowMgr.MakeWindow(kItemShopWnd2)) {
        shop->SendMsg(this, kWndMsgShopMode, 1, 0, 0, 0);
        shop->SendMsg(this, kWndMsgRefreshItems, 0, 0, 0, 0);
    }
    bool ended = false;
    WalkStateBlocks(data, size, kTagExchange, [&](uint16_t tag, const uint8_t* body, size_t n) {
        ended = ended || tag == kTagExchangeEnd;
        // The kind is exactly four bytes; a block of another size is not it.
        if (ended || tag != kTagExchangeKind || n != 4)
            return;
        // Each byte is widened to unsigned before the shift, since a top byte of 128 or more
        // shifted by 24 would not fit a signed int.
        m_exchangeKind = int32_t(uint32_t(body[0]) | uint32_t(body[1]) << 8 |
                                 uint32_t(body[2]) << 16 | uint32_t(body[3]) << 24);
        // Fetched anew by id, so a list window that couldn't be made is simply passed over. The
        // refresh hands it the restored kind.
        if (UIWindow* shop = g_windowMgr.GetWindow(kItemShopWnd2))
            shop->SendMsg(this, kWndMsgRefreshItems, m_exchangeKind, 0, 0, 0);
    });
}

intptr_t UIItemSellWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                intptr_t d) {
    switch (message) {
    case kWndMsgCommand:
        // Only the two buttons go into the replay, and they are recorded before they act, since
        // acting deletes the window.
        if (a == kSell || a == kCancel)
            RecordReplayMsg(a, b, c, d);
        if (a == kSell) {
            PressSell();
        } else if (a == kCancel) {
            // Cancelling takes the same closing steps as a sale but sends no request. This window
            // is among those deleted, so no member is used afterwards.
            g_windowMgr.DeleteWindow(kItemShopWnd);
            g_windowMgr.DeleteWindow(kItemSellWnd);
            TradeModeMsg(MM_CLOSE_DEAL_WINDOWS, 0);
            g_session.ClearNpcTradeLists();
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
        // The record is kept for StoreInfo and must stay alive for it. A rectangle that fails the
        // check is replaced there by the default, so the size and place below are valid ones.
        m_savedRect = reinterpret_cast<WndRectInfo*>(a);
        if (m_savedRect) {
            if (!IsValidTradeRect(*m_savedRect))
                *m_savedRect = WndRectInfo{280, 280, 280, 152, {}};
            ResizeTo(m_savedRect->width, m_savedRect->height);
            Move(m_savedRect->x, m_savedRect->y);
        }
        return 0;
    case kWndMsgFinishDrop:
        // The item and count are read from the drag info, not from the message.
        AddDragged();
        return 0;
    case kWndMsgReplayState:
        RestoreState(reinterpret_cast<const uint8_t*>(a), size_t(b));
        return 0;
    default:
        return UIItemBaseWnd::SendMsg(sender, message, a, b, c, d);
    }
}

// Handles the exchange's buttons and the kind. Pressing exchange with an empty cart does nothing
// and leaves the windows open.
intptr_t UIItemSellWnd2::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                 intptr_t d) {
    if (message == kWndMsgCommand) {
        if (a == kSell) {
            if (g_session.GetSellItemCount() == 0)
                return 0;
            const bool yes = g_windowMgr.ErrorMsg(GetMsgStr(kMsgAskExchange), 2, 1, 0, 0,
                                                  MessageTitle()) == kYes;
            // A refusal still sends a message, the one for an empty list, so answering no ends the
            // trade just as cancel does.
            TradeModeMsg(yes ? MM_REQ_SELL_LIST_0870 : MM_REQ_EMPTY_SELL_LIST_0870, m_exchangeKind);
        } else if (a == kCancel) {
            TradeModeMsg(MM_REQ_EMPTY_SELL_LIST_0870, m_exchangeKind);
        } else {
            return 0;
        }
        // Reached after either button; the lists are cleared only after the request has been sent,
        // and no member is used once this window has been deleted.
        g_windowMgr.DeleteWindow(kItemShopWnd2);
        g_windowMgr.DeleteWindow(kItemSellWnd2);
        g_session.ClearNpcTradeLists();
        return 0;
    }
    // A nonzero value sets the kind, while a plain refresh with 0 keeps the present one. The base
    // then does the refresh itself.
    if (message == kWndMsgRefreshItems && a != 0)
        m_exchangeKind = int32_t(a);
    return UIItemSellWnd::SendMsg(sender, message, a, b, c, d);
}
