/*
 * Shows another player's shop beside the list of goods the player picks from it, in two forms
 * chosen by m_isBuyingStore: buying from a stall, or selling to a buying store. The chosen goods
 * live in the session's purchase list, and each window's Refresh copies the session's entries into
 * its own m_itemList for drawing and hit tests. A drop is checked against the trade drop table,
 * may ask for a count, and ends in kWndMsgFinishDrop, where the list changes and the drag is
 * cancelled. The deal button sends the request, after which the session's trade lists are cleared
 * and the windows closed.
 */
#include "ui/windows/items/merchant_item_shop_wnd.h"

#include <algorithm>
#include <new>

#include "app/mode.h"
#include "app/mode_messages.h"
#include "app/mode_mgr.h"
#include "app/window_messages.h"
#include "files/bitmap_res.h"
#include "session/drag_info.h"
#include "session/game_session.h"
#include "session/tagged_block.h"
#include "text/msg_format.h"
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
#include "ui/windows/items/trade_money.h"
#include "world/game_services.h"

namespace {

// The title bar's height. A window exactly this high is folded, and OnDraw then paints nothing
// below the title.
constexpr int kTitleHeight = 17;
constexpr int kCell = 32;
constexpr int kDeal = kOk;
constexpr int kResizeBottom = 3;
// Drag kinds that tell where a drag began; FindTradeDrop looks up by them whether a window takes
// the drop.
constexpr int kFromStall = 12;
constexpr int kFromPurchaseList = 13;
constexpr int kFromSaleList = 19;
constexpr int kBuyingMirrorKind = 2; // the mirror list of window 179
constexpr int kCountCap = 30000;
// The largest signed 32-bit value, used as the ceiling for the player's money after a sale.
constexpr int64_t kMoneyCap = 2147483647;
constexpr int kMsgLimit = 1735, kMsgStallTitle = 227, kMsgStoreTitle = 1737;
constexpr int kMsgBuyTitle = 228, kMsgSellTitle = 168, kMsgUnit = 588, kMsgWanted = 182;
constexpr int kMsgEquipTwice = 119, kMsgNoZeny = 55, kMsgTooMuchZeny = 694, kMsgOverLimit = 1740;
constexpr int kMsgOfferedCut = 1706, kMsgWantedCut = 1739, kMsgCapCut = 1704,
              kMsgStoreCapCut = 1705;
// Tags of the replay state. GetStateData writes them and kWndMsgReplayState reads them, so a
// changed value makes earlier recordings unreadable.
constexpr uint16_t kTagStall = 21200, kTagStallEnd = 21201;
constexpr uint16_t kTagStore = 21250, kTagStoreEnd = 21251, kTagStoreLimit = 21253;
constexpr uint16_t kTagBuy = 21150, kTagBuyOpen = 21151;
constexpr uint16_t kTagSell = 21100, kTagSellOpen = 21101;

CGameServices* GameMode() {
    return dynamic_cast<CGameServices*>(g_modeMgr.GetCurMode());
}

// The size a grip asks becomes: steps of 32 from 280 by 120.
void StallSizeStep(int& w, int& h, int widthCap) {
    // The size is clamped first and then rounded down to a whole step. With a cap of 320, a
    // request of 300 by 200 becomes 280 by 184. The caps themselves are not on a step: 320 ends at
    // 312, 426 at 408, and the height limit of 336 at 312.
    w = std::max(std::min(w, widthCap), 232);
    w = 280 + kCell * ((w - 280) / kCell);
    h = std::max(std::min(h, 336), 120);
    h = 120 + kCell * ((h - 120) / kCell);
}

// Writes the value lowest byte first, so 258 becomes 02 01 00 00. The replay case of the stall
// window puts the bytes together in the same order.
void Put32(std::vector<uint8_t>& out, uint16_t tag, int32_t value) {
    uint8_t bytes[4];
    for (int i = 0; i < 4; ++i)
        bytes[i] = uint8_t(uint32_t(value) >> (8 * i));
    AppendTaggedBlock(out, tag, bytes, 4);
}

// The item is taken by value and its address is passed on, so the pointer is good only during the
// SendMsg call. Index 0 means that there is no item under the cursor.
void Describe(UIWindow* window, ItemInfo item) {
    if (item.m_itemIndex == 0)
        return;
    if (UIWindow* description = g_windowMgr.MakeWindow(kItemCollectionWnd))
        description->SendMsg(window, kWndMsgShowItem, reinterpret_cast<intptr_t>(&item), 0, 0, 0);
}

// Returns null when the allocation fails; ApplyListSize tests for that, so the window then merely
// lacks a grip.
UIResizer* MakeGrip(UIWindow* parent, int w, int h) {
    auto* grip = new (std::nothrow) UIResizer();
    if (!grip)
        return nullptr;
    grip->Create(16, 16);
    grip->Move(w - 15, h - 15);
    grip->SetDirection(kResizeBottom);
    grip->SetBitmapName(UIPathText("유저인터페이스\\btn_resize.bmp").c_str());
    grip->SetColor(0xFFFF00FF, 0xFFFF00FF);
    parent->AddChild(grip);
    return grip;
}

UIScrollBar* MakeBar(UIWindow* parent, int w, int h) {
    auto* bar = new (std::nothrow) UIScrollBar();
    if (bar) {
        bar->Setup(w - 15, 14, 1, h - 38);
        parent->AddChild(bar);
    }
    return bar;
}

// Moves the grid's grip and bar to a new size.
void ApplyListSize(UIItemBaseWnd& window, int w, int h) {
    // The row count and the bar's size are set before UpdateScrollBar, which comes last to work
    // from the new values. The 38 pixels are the part of the height that is not list: 312 gives
    // 274 / 32 = 8 rows.
    window.Resize(w, h);
    window.m_rows = (h - 38) / kCell;
    window.m_columns = 1;
    if (window.m_resizer)
        window.m_resizer->Move(w - 15, h - 15);
    if (window.m_scrollBar) {
        window.m_scrollBar->Move(w - 15, 14);
        window.m_scrollBar->Resize(window.m_scrollBar->m_w, h - 38);
    }
    window.UpdateScrollBar();
}

// Restores a remembered rectangle. One that is too small or reaches outside the screen, for
// example after a change to a lower resolution, is overwritten in the record itself with the
// fallback.
void ApplySavedRect(UIWindow& window, WndRectInfo* record, const WndRectInfo& fallback, int minW) {
    if (!record)
        return;
    const int W = g_windowMgr.m_width, H = g_windowMgr.m_height;
    const WndRectInfo& r = *record;
    if (r.width < minW || r.height < 120 || r.x < 0 || r.x > W - r.width || r.y < 0 ||
        r.y > H - r.height)
        *record = fallback;
    // Resizing goes through the window's own grip message, so the size is rounded to a step and
    // the child controls move along, which a plain Resize would not do.
    window.SendMsg(&window, kWndMsgResizeGrip, kResizeBottom, record->width, record->height, 0);
    window.Move(record->x, record->y);
}

int64_t PurchaseTotal() {
    return g_session.GetMerchantPurchaseTotal();
}

// The count the stall offers (or wants) of the dragged item.
int OfferedCount(const ItemInfo& q, bool buyingStore) {
    // A stall's goods are matched by entry index, but a buying store wants a kind of item, so
    // there the item id decides. The first match counts, and 0 means that the shop does not deal
    // in the item.
    for (int pos = 0; pos < g_session.GetMerchantShopItemCount(); ++pos) {
        const ItemInfo item = g_session.GetMerchantShopItemAt(pos);
        if (buyingStore ? item.GetItemId() == q.GetItemId() : item.m_itemIndex == q.m_itemIndex)
            return item.m_count;
    }
    return 0;
}

} // namespace

// ---- the stall's list

UIMerchantItemShopWnd::UIMerchantItemShopWnd(int isBuyingStore) : m_isBuyingStore(isBuyingStore) {
    m_hasButtonBar = 1;
}

UIMerchantItemShopWnd::~UIMerchantItemShopWnd() = default;

void UIMerchantItemShopWnd::OnCreate(int w, int h) {
    // Only a buying store has a price limit to show. In a stall m_limitText stays null, which
    // ShowLimit and ResizeTo test for.
    if (m_isBuyingStore) {
        m_limitText = new (std::nothrow) UIStaticText();
        if (m_limitText) {
            m_limitText->Create(160, 15);
            m_limitText->Move(12, h - 21);
            AddChild(m_limitText);
            ShowLimit();
        }
    }
    m_resizer = MakeGrip(this, w, h);
    m_scrollBar = MakeBar(this, w, h);
    m_rows = (h - 38) / kCell;
    m_columns = 1;
    Refresh();
}

void UIMerchantItemShopWnd::ShowLimit() {
    if (!m_limitText)
        return;
    m_limitText->SetTextAutoWidth(FormatMsg(kMsgLimit, {FormatMoney(m_priceLimit)}).c_str());
    m_limitText->Move(12, m_h - 21);
}

// Rebuilds the list from the session, leaving out entries with index 0, so a position in
// m_itemList need not equal the position in the session. The scroll bar is updated after the list
// has its new length.
void UIMerchantItemShopWnd::Refresh() {
    m_itemList.clear();
    for (int pos = 0; pos < g_session.GetMerchantShopItemCount(); ++pos) {
        const ItemInfo item = g_session.GetMerchantShopItemAt(pos);
        if (item.m_itemIndex != 0)
            m_itemList.push_back(item);
    }
    Invalidate();
    UpdateScrollBar();
}

void UIMerchantItemShopWnd::ResizeTo(int w, int h) {
    // A buying store may be made wider, as its rows also show the wanted count.
    StallSizeStep(w, h, m_id == kBuyingStoreShopWnd ? 426 : 320);
    if (w != m_w || h != m_h)
        ApplyListSize(*this, w, h);
    // Anchored to the bottom edge, so it is placed from m_h after the new size has been applied.
    if (m_limitText)
        m_limitText->Move(12, m_h - 21);
    g_windowMgr.UpdateSnapRect(this);
}

void UIMerchantItemShopWnd::StoreInfo() {
    // Writes through the pointer received with kWndMsgSetUp. The record belongs to the sender and
    // has to outlive this window; before that message there is nowhere to store.
    if (m_savedRect)
        *m_savedRect = WndRectInfo{m_x, m_y, m_w, m_h, {}};
}

// Without a game mode or a known owner name this gives the bare title, and OnDraw compares against
// that to see that the name is still missing.
std::string UIMerchantItemShopWnd::TitleText() const {
    const char* text = GetMsgStr(m_isBuyingStore ? kMsgStoreTitle : kMsgStallTitle);
    CGameServices* game = GameMode();
    const std::string owner = game ? game->GetActorName(uint32_t(m_ownerId)) : std::string();
    return owner.empty() ? std::string(text) : std::string(text) + " - " + owner;
}

// A price that differs from what is really paid shows both: a price of 1000 with a pay price of
// 900 reads "1000 -> 900".
std::string UIMerchantItemShopWnd::PriceText(const ItemInfo& item) {
    if (item.m_price == item.m_payPrice)
        return " " + FormatMoney(item.m_price) + " ";
    return " " + std::to_string(item.m_price) + " -> " + FormatMoney(item.m_payPrice) + " ";
}

std::vector<uint8_t> UIMerchantItemShopWnd::GetStateData() {
    std::vector<uint8_t> out;
    // The price limit is the only value stored; a stall writes just its two markers. The goods are
    // not part of this state.
    if (m_isBuyingStore) {
        AppendTaggedBlock(out, kTagStore, nullptr, 0);
        Put32(out, kTagStoreLimit, m_priceLimit);
        AppendTaggedBlock(out, kTagStoreEnd, nullptr, 0);
    } else {
        AppendTaggedBlock(out, kTagStall, nullptr, 0);
        AppendTaggedBlock(out, kTagStallEnd, nullptr, 0);
    }
    return out;
}

intptr_t UIMerchantItemShopWnd::DragAndDrop(int, int, void*) {
    CGameServices* game = GameMode();
    // A null row also covers the missing game mode, so game can be used freely further down. Drops
    // are refused as well while an exchange window is open.
    const TradeDropRow* row = game ? FindTradeDrop(m_id, game->DragInfo().kind) : nullptr;
    if (!row || g_windowMgr.GetWindow(kExchangeWnd)) {
        TradeModeMsg(MM_CANCEL_DRAG);
        return 0;
    }
    // A single unit needs no question about the count, so the drop is finished at once by the
    // message that case handles.
    if (game->DragInfo().count == 1) {
        SendMsg(this, kWndMsgFinishDrop, 0, 0, 0, 0);
        return 0;
    }
    g_windowMgr.SetWindowShow(kItemDropCntWnd, 1);
    if (UIWindow* prompt = g_windowMgr.GetWindow(kItemDropCntWnd))
        prompt->SendMsg(this, kWndMsgSetCountMode, row->countMode, 0, 0, 0);
    return 0;
}

void UIMerchantItemShopWnd::OnLBtnDown(int x, int y) {
    if (y < kTitleHeight) {
        UIItemBaseWnd::OnLBtnDown(x, y);
        return;
    }
    // Nothing can be dragged out of a buying store's list, since its rows are goods the owner
    // wants and not goods on offer.
    if (m_isBuyingStore)
        return;
    ItemInfo entry;
    CGameServices* game = GameMode();
    // game is used below only after this returns true, and its presence is handed in as the
    // condition for that.
    if (!TakePressedTradeEntry(*this, x, y, game != nullptr, m_selectedIndex, entry))
        return;
    // Goods leave the stall one unit at a time.
    game->SetDragItem(kFromStall, entry, 1, -1);
}

void UIMerchantItemShopWnd::OnRBtnDown(int x, int y) {
    Describe(this, GetItemAt(x, y));
}

void UIMerchantItemShopWnd::OnMouseHover(int x, int y) {
    UIItemBaseWnd::OnMouseHover(x, y);
    CMode* mode = g_modeMgr.GetCurMode();
    if (!mode || y < kTitleHeight)
        return;
    ItemInfo item = GetItemAt(x, y);
    // Snaps the tooltip to the cell under the cursor: x = 50, y = 60 gives 40 and 33. If the
    // cursor is not on an icon, the row's entry is used instead and the tooltip is set further
    // right and lower, beside the name.
    int sx = (x - 40) / kCell * kCell + 40, sy = (y - kTitleHeight) / kCell * kCell + 1;
    if (item.m_itemIndex == 0) {
        item = GetItemByListIndex(GetListIndexAt(x, y));
        sx = 70;
        sy = (y - kTitleHeight) / kCell * kCell + 25;
    }
    if (item.m_itemIndex == 0)
        return;
    GetGlobalCoor(sx, sy);
    mode->ShowTooltip(item.MakeFullName().c_str(), sx, sy, g_session.GetItemListColor(item));
}

void UIMerchantItemShopWnd::OnDraw() {
    DrawTitleBar(false, "", m_w);
    if (m_h == kTitleHeight)
        return;
    const int list = m_h - 38;
    DrawGridFrame(true, list);
    const uint32_t chip = ColorChipColorRef(2, 2);
    DrawButtonBar(2, m_w, 1);
    for (int i = 0; i < list / kCell; ++i)
        DrawItemWinMid(40, 17 + kCell * i);
    // The name area takes the whole cells right of the icon column: at 280 by 312 it is 32 * 7 -
    // 32 = 192 wide and 32 * 8 = 256 high.
    DrawBox(72, 17, kCell * ((m_w - 40) / kCell) - kCell, kCell * (list / kCell), chip);

    const std::string title = TitleText();
    if (title == GetMsgStr(m_isBuyingStore ? kMsgStoreTitle : kMsgStallTitle))
        g_windowMgr.AddDeferredInvalidate(this); // drawn again when the name arrives
    // The title is drawn twice, first in white one pixel to the right and below, then in black on
    // top.
    TextOutA(17, 3, title.c_str(), 0, 0, 12, 0xFFFFFF);
    TextOutA(16, 2, title.c_str(), 0, 0, 12, 0);

    const int zWidth = GetTextWidth("Z", 0, 0, 12, false);
    // The width of a very long price is reserved, so the wanted counts line up in one column
    // whatever the price in each row.
    const int wideColumn = GetTextWidth("  100,000,000Z", 0, 0, 12, false);
    ForEachShownEntry([&](const ItemInfo& item, int, int row, int position) {
        const int y = kCell * row;
        const int line = y + 29;
        if (position == m_selectedIndex)
            DrawBox(72, y + 19, 191, 28, ColorChipColorRef(6, 2));
        if (m_isBuyingStore) {
            const std::string wanted = FormatMsg(kMsgWanted, {item.m_count});
            const int countWidth = GetTextWidth(wanted.c_str(), 0, 0, 12, false);
            TextOutA(m_w - wideColumn - countWidth - 18, line, wanted.c_str(), 0, 0, 12, 0x0000FF);
            // The count already stands in the row as text, so the icon gets a copy of the item
            // with the count set to 0.
            DrawItemIconWithCount(
                44, y + 21,
                [&] {
                    ItemInfo bare = item;
                    bare.m_count = 0;
                    return bare;
                }(),
                false, false);
        } else {
            DrawItemIconWithCount(44, y + 21, item, false, false);
        }
        TextOutA(m_w - zWidth - 18, line, "Z", 0, 0, 12, 0);
        const std::string price = PriceText(item);
        const int priceWidth = GetTextWidth(price.c_str(), 0, 0, 12, false);
        DrawPriceText(item.m_price, price.c_str(), m_w - zWidth - priceWidth - 18, line);
        // The name gets what the price leaves over, so a longer price shortens the room for the
        // name and they do not overlap.
        DrawItemName(76, line, m_w - zWidth - priceWidth - 106, item, 12);
    });
}

intptr_t UIMerchantItemShopWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b,
                                        intptr_t c, intptr_t d) {
    switch (message) {
    case kWndMsgResizeGrip:
        // a is the grip's direction, b and c the requested size; requests from other directions
        // are ignored.
        if (a == kResizeBottom)
            ResizeTo(int(b), int(c));
        return 0;
    case kWndMsgRefreshItems:
        Refresh();
        return 0;
    case kWndMsgSetOwner:
        m_ownerId = int32_t(a);
        return 0;
    case kWndMsgSetUp:
        m_savedRect = reinterpret_cast<WndRectInfo*>(a);
        ApplySavedRect(*this, m_savedRect,
                       m_isBuyingStore ? WndRectInfo{0, 120, 350, 312, {}}
                                       : WndRectInfo{0, 120, 280, 312, {}},
                       m_isBuyingStore ? 350 : 280);
        return 0;
    case kWndMsgFinishDrop:
        // A drop on the stall puts goods back: the dragged amount leaves the player's list in the
        // session, and both windows are refreshed from it. For a buying store only the drag is
        // ended.
        if (!m_isBuyingStore) {
            if (CGameServices* game = GameMode()) {
                ItemInfo item;
                item.SetFromDragItem(game->DragInfo());
                g_session.RemoveMerchantPurchaseItem(item);
            }
            if (UIWindow* purchase = g_windowMgr.GetWindow(kMerchantItemPurchaseWnd))
                purchase->SendMsg(this, kWndMsgRefreshItems, 0, 0, 0, 0);
            Refresh();
        }
        TradeModeMsg(MM_CANCEL_DRAG);
        return 0;
    case kWndMsgPriceLimit:
        if (m_isBuyingStore) {
            m_priceLimit = int32_t(a);
            ShowLimit();
        }
        return 0;
    case kWndMsgReplayState: {
        const uint16_t outer = m_isBuyingStore ? kTagStore : kTagStall;
        bool stopped = false;
        WalkStateBlocks(reinterpret_cast<const uint8_t*>(a), size_t(b), outer,
                        [&](uint16_t tag, const uint8_t* body, size_t n) {
                            // Once a block that opens a stall or store state turns up, this and
                            // all later blocks are ignored, so the limit of another window's state
                            // is not picked up.
                            stopped = stopped || tag == kTagStall || tag == kTagStore;
                            if (stopped || tag != kTagStoreLimit || n != 4)
                                return;
                            m_priceLimit =
                                int32_t(uint32_t(body[0]) | uint32_t(body[1]) << 8 |
                                        uint32_t(body[2]) << 16 | uint32_t(body[3]) << 24);
                            ShowLimit();
                        });
        return 0;
    }
    default:
        return UIItemBaseWnd::SendMsg(sender, message, a, b, c, d);
    }
}

// ---- the player's list beside the stall

UIMerchantItemPurchaseWnd::UIMerchantItemPurchaseWnd(int isBuyingStore)
    : m_isBuyingStore(isBuyingStore) {
    m_hasButtonBar = 1;
    // The list is kept in the session and not in the window, so it has to be emptied here or goods
    // from an earlier shop would still be in it.
    g_session.ClearMerchantPurchaseList();
}

UIMerchantItemPurchaseWnd::~UIMerchantItemPurchaseWnd() = default;

void UIMerchantItemPurchaseWnd::OnCreate(int w, int h) {
    m_totalText = new (std::nothrow) UIStaticText();
    if (m_totalText) {
        m_totalText->Create(160, 15);
        m_totalText->Move(12, h - 21);
        m_totalText->SetTextAutoWidth("Total : 0 Zeny");
        AddChild(m_totalText);
    }
    if (auto* title = new (std::nothrow) UIStaticText()) {
        title->Create(160, 15);
        title->Move(16, 2);
        title->SetText(GetMsgStr(m_isBuyingStore ? kMsgSellTitle : kMsgBuyTitle), 1);
        AddChild(title);
    }
    m_resizer = MakeGrip(this, w, h);
    m_scrollBar = MakeBar(this, w, h);
    m_buttons[0] = MakeStateButton(
        this, m_isBuyingStore ? "유저인터페이스\\btn_sell" : "유저인터페이스\\btn_buy", w - 106,
        h - 24, kDeal);
    m_buttons[1] = MakeStateButton(this, "유저인터페이스\\btn_cancel", w - 61, h - 24, kCancel);
    m_rows = (h - 38) / kCell;
    m_columns = 1;
    // Comes last, as it replaces the placeholder total and updates the scroll bar, both of which
    // must exist by then.
    Refresh();
}

void UIMerchantItemPurchaseWnd::Refresh() {
    m_itemList.clear();
    int64_t total = 0;
    for (int pos = 0; pos < g_session.GetMerchantPurchaseItemCount(); ++pos) {
        const ItemInfo item = g_session.GetMerchantPurchaseItemAt(pos);
        if (item.m_itemIndex == 0)
            continue;
        m_itemList.push_back(item);
        // Multiplied in 64 bits: 30000 units at 2,000,000,000 each are far beyond a 32-bit value.
        total += int64_t(item.m_count) * item.m_payPrice;
    }
    if (m_totalText)
        m_totalText->SetTextAutoWidth(("Total : " + FormatMoney(total) + " Zeny").c_str());
    Invalidate();
    UpdateScrollBar();
}

void UIMerchantItemPurchaseWnd::ResizeTo(int w, int h) {
    StallSizeStep(w, h, 320);
    if (w != m_w || h != m_h)
        ApplyListSize(*this, w, h);
    if (m_totalText)
        m_totalText->Move(12, m_h - 20);
    // The buttons keep the distances to the right and bottom edges that OnCreate gave them; the
    // offsets in both places have to match.
    if (m_buttons[0])
        m_buttons[0]->Move(m_w - 106, m_h - 24);
    if (m_buttons[1])
        m_buttons[1]->Move(m_w - 61, m_h - 24);
    g_windowMgr.UpdateSnapRect(this);
}

void UIMerchantItemPurchaseWnd::StoreInfo() {
    if (m_savedRect)
        *m_savedRect = WndRectInfo{m_x, m_y, m_w, m_h, {}};
}

std::vector<uint8_t> UIMerchantItemPurchaseWnd::GetStateData() {
    std::vector<uint8_t> out;
    AppendTaggedBlock(out, m_isBuyingStore ? kTagSell : kTagBuy, nullptr, 0);
    AppendTaggedBlock(out, m_isBuyingStore ? kTagSellOpen : kTagBuyOpen, nullptr, 0);
    return out;
}

intptr_t UIMerchantItemPurchaseWnd::DragAndDrop(int, int, void*) {
    CGameServices* game = GameMode();
    const TradeDropRow* row = game ? FindTradeDrop(m_id, game->DragInfo().kind) : nullptr;
    if (!row || g_windowMgr.GetWindow(kExchangeWnd)) {
        TradeModeMsg(MM_CANCEL_DRAG);
        return 0;
    }
    const GameDragInfo& drag = game->DragInfo();
    bool now = false;
    // What the table row says decides whether to ask for a count. Equipment goes in at once but
    // only if that entry is not yet in the list; with the other rule a count below 2 skips the
    // question. Everything else opens the prompt.
    if (row->rule == DropRule::kEquipOrAsk && IsEquipmentLike(drag.itemType)) {
        if (g_session.GetMerchantPurchaseItemAmount(drag.itemIndex) != 0) {
            TradeModeMsg(MM_CANCEL_DRAG);
            PrintRedLine(GetMsgStr(kMsgEquipTwice));
            return 0;
        }
        now = true;
    } else if (row->rule == DropRule::kOneOrAsk) {
        now = drag.count < 2;
    }
    if (now) {
        SendMsg(this, kWndMsgFinishDrop, 0, 0, 0, 0);
        return 0;
    }
    g_windowMgr.SetWindowShow(kItemDropCntWnd, 1);
    if (UIWindow* prompt = g_windowMgr.GetWindow(kItemDropCntWnd))
        prompt->SendMsg(this, kWndMsgSetCountMode, row->countMode, 0, 0, 0);
    return 0;
}

void UIMerchantItemPurchaseWnd::AddDragged() {
    CGameServices* game = GameMode();
    if (!game) {
        TradeModeMsg(MM_CANCEL_DRAG);
        return;
    }
    ItemInfo q;
    q.SetFromDragItem(game->DragInfo());
    const bool buying = m_isBuyingStore != 0;
    const int64_t have = g_session.GetMerchantPurchaseItemAmount(q.m_itemIndex);
    const int64_t offered = OfferedCount(q, buying);
    int64_t count = q.m_count;
    // Cuts the count to what the shop still has or wants. With 10 offered, 4 already listed and 8
    // dragged, 10 < 12 leaves 6. An item the shop does not deal in has 0 offered, so the count
    // falls to 0 or below and nothing is added.
    if (offered < have + count) {
        count = offered - have;
        PrintRedLine(FormatMsg(buying ? kMsgWantedCut : kMsgOfferedCut, {int(offered)}));
    }
    // Runs after the first cut, so the lower of the two limits wins; the amount already listed
    // counts towards the cap.
    if (have + count > kCountCap) {
        count = kCountCap - have;
        PrintRedLine(FormatMsg(buying ? kMsgStoreCapCut : kMsgCapCut, {kCountCap}));
    }
    if (count > 0) {
        q.m_count = int(count);
        const int64_t listTotal = PurchaseTotal();
        // The worth is computed from the reduced count, so the money checks below do not refuse a
        // drop for units that were cut off.
        const int64_t worth = int64_t(game->DragInfo().itemValueB) * count;
        const int64_t money = int64_t(g_session.m_money);
        if (buying) {
            // Selling adds money, so the test is whether the player's money, the goods already
            // listed and this drop together stay within the ceiling. In a stall the test runs the
            // other way: the money has to cover the list plus this drop.
            if (worth > kMoneyCap || listTotal + money + worth > kMoneyCap) {
                PrintRedLine(GetMsgStr(kMsgTooMuchZeny));
            } else {
                g_session.AddMerchantPurchaseItem(q);
                // The sold amount is also taken out of the mirror list, so the window showing what
                // the player can sell no longer offers those units.
                g_session.RemoveMerchantSelItem(q, kBuyingMirrorKind);
                Refresh();
                if (UIWindow* mirror = g_windowMgr.GetWindow(kMerchantMirrorItemWnd2))
                    mirror->SendMsg(this, kWndMsgRefreshItems, 0, 0, 0, 0);
            }
        } else if (money < listTotal + worth) {
            PrintRedLine(GetMsgStr(kMsgNoZeny));
        } else {
            g_session.AddMerchantPurchaseItem(q);
            Refresh();
        }
    }
    // Reached whether or not something was added, so a refused drop does not leave the item
    // hanging on the cursor.
    TradeModeMsg(MM_CANCEL_DRAG);
}

// This window is among those deleted, so callers must not touch its members afterwards; both of
// them use only globals after the call.
void UIMerchantItemPurchaseWnd::CloseWindows() {
    if (m_isBuyingStore) {
        for (int id : {kBuyingStoreShopWnd, kBuyingStorePurchaseWnd, kMerchantMirrorItemWnd2})
            g_windowMgr.DeleteWindow(id);
    } else {
        g_windowMgr.DeleteWindow(kMerchantItemShopWnd);
        g_windowMgr.DeleteWindow(kMerchantItemPurchaseWnd);
    }
}

void UIMerchantItemPurchaseWnd::PressDeal() {
    if (m_isBuyingStore) {
        int64_t sum = 0;
        for (const ItemInfo& item : m_itemList)
            sum += int64_t(item.m_payPrice) * item.m_count;
        // The limit is read from the open store window. If that window is gone the limit counts as
        // 0, and any list with a positive sum is turned down with the error box.
        auto* store =
            dynamic_cast<UIMerchantItemShopWnd*>(g_windowMgr.GetWindow(kBuyingStoreShopWnd));
        const int64_t limit = store ? store->m_priceLimit : 0;
        if (limit < sum) {
            g_windowMgr.ErrorMsg(GetMsgStr(kMsgOverLimit), 0, 1, 0, 0, MessageTitle());
            return;
        }
    }
    // Only the owner and store ids are passed along, so the chosen goods must still be in the
    // session when the request goes out. Clearing the lists before it would take them away too
    // early.
    TradeModeMsg(m_isBuyingStore ? MM_REQ_SELL_TO_BUYING_STORE : MM_REQ_BUY_FROM_SHOP, m_ownerId,
                 m_storeId);
    TradeModeMsg(MM_CLOSE_DEAL_WINDOWS, 0);
    g_session.ClearMerchantTradeLists();
    CloseWindows();
}

void UIMerchantItemPurchaseWnd::OnLBtnDown(int x, int y) {
    if (y < kTitleHeight) {
        UIItemBaseWnd::OnLBtnDown(x, y);
        return;
    }
    ItemInfo entry;
    CGameServices* game = GameMode();
    if (!TakePressedTradeEntry(*this, x, y, game != nullptr, m_selectedIndex, entry))
        return;
    // The entry is looked up again in the session by its name, and the drag carries its whole
    // listed count. Dropped on the stall, that is the amount to be put back.
    const ItemInfo listed = g_session.GetMerchantPurchaseItemByName(entry.m_itemName);
    game->SetDragItem(m_isBuyingStore ? kFromSaleList : kFromPurchaseList, listed, listed.m_count,
                      -1);
}

void UIMerchantItemPurchaseWnd::OnRBtnDown(int x, int y) {
    Describe(this, GetItemAt(x, y));
}

void UIMerchantItemPurchaseWnd::OnMouseHover(int x, int y) {
    UIItemBaseWnd::OnMouseHover(x, y);
    const ItemInfo item = GetItemAt(x, y);
    CMode* mode = g_modeMgr.GetCurMode();
    // Unlike the stall's list, this one shows a tooltip only for the icon cells and not for the
    // rest of the row.
    if (item.m_itemIndex == 0 || !mode || y < kTitleHeight || x < 40)
        return;
    int sx = (x - 40) / kCell * kCell + 40, sy = (y - kTitleHeight) / kCell * kCell + 1;
    GetGlobalCoor(sx, sy);
    const std::string text = item.MakeFullName() + " " + std::to_string(item.m_count) + " " +
                             GetMsgStr(kMsgUnit) + " " + FormatMoney(item.m_payPrice) + " Zeny";
    mode->ShowTooltip(text.c_str(), sx, sy, g_session.GetItemListColor(item));
}

void UIMerchantItemPurchaseWnd::OnDraw() {
    DrawTitleBar(false, "", m_w);
    if (m_h == kTitleHeight)
        return;
    const int list = m_h - 38;
    DrawGridFrame(true, list);
    const uint32_t chip = ColorChipColorRef(2, 2);
    DrawButtonBar(2, m_w, 1);
    for (int i = 0; i < list / kCell; ++i)
        DrawItemWinMid(40, 17 + kCell * i);
    DrawBox(72, 17, kCell * ((m_w - 40) / kCell) - kCell, kCell * (list / kCell), chip);
    ForEachShownEntry([&](const ItemInfo& item, int, int row, int position) {
        const int y = kCell * row;
        if (position == m_selectedIndex)
            DrawBox(72, y + 19, 191, 28, ColorChipColorRef(6, 2));
        DrawItemIconWithCount(44, y + 21, item, false, false);
        DrawItemName(76, y + 29, 90, item, 12);
        // Same rule as PriceText: one number when the price and the pay price agree, otherwise
        // both with an arrow between them.
        const std::string price = item.m_price == item.m_payPrice
                                      ? " " + FormatMoney(item.m_price) + " Zeny"
                                      : " " + std::to_string(item.m_price) + " -> " +
                                            FormatMoney(item.m_payPrice) + " Zeny";
        TextOutRight(m_w - 18, y + 29, price.c_str(), price.size(), 0, 12, 0);
    });
}

intptr_t UIMerchantItemPurchaseWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b,
                                            intptr_t c, intptr_t d) {
    switch (message) {
    case kWndMsgCommand:
        // Other codes are dropped before recording, so a replay holds only the two commands that
        // do something here.
        if (a != kDeal && a != kCancel)
            return 0;
        RecordReplayMsg(a, b, c, d);
        if (a == kDeal) {
            PressDeal();
        } else {
            // Cancelling sends no trade request; the windows go, the mode is told that the deal is
            // over, and the chosen goods are forgotten.
            CloseWindows();
            TradeModeMsg(MM_CLOSE_DEAL_WINDOWS, 0);
            g_session.ClearMerchantTradeLists();
        }
        return 0;
    case kWndMsgResizeGrip:
        if (a == kResizeBottom)
            ResizeTo(int(b), int(c));
        return 0;
    case kWndMsgRefreshItems:
        Refresh();
        return 0;
    case kWndMsgSetOwner:
        m_ownerId = int32_t(a);
        m_storeId = int32_t(b);
        return 0;
    case kWndMsgSetUp:
        m_savedRect = reinterpret_cast<WndRectInfo*>(a);
        ApplySavedRect(*this, m_savedRect, WndRectInfo{280, 280, 280, 152, {}}, 280);
        return 0;
    case kWndMsgFinishDrop:
        AddDragged();
        return 0;
    case kWndMsgReplayState:
        WalkStateBlocks(reinterpret_cast<const uint8_t*>(a), size_t(b),
                        m_isBuyingStore ? kTagSell : kTagBuy,
                        [&](uint16_t tag, const uint8_t*, size_t) {
                            // A selling state also resets the owner and store ids to 0, as the
                            // recorded block does not contain them; a buying state only refreshes
                            // the list.
                            if (tag == kTagSellOpen) {
                                SendMsg(this, kWndMsgSetOwner, 0, 0, 0, 0);
                                Refresh();
                            } else if (tag == kTagBuyOpen) {
                                Refresh();
                            }
                        });
        return 0;
    default:
        return UIItemBaseWnd::SendMsg(sender, message, a, b, c, d);
    }
}
