/*
 * Draws and serves the item grids of a merchant's own windows: the cart, the player's own stall,
 * and the mirror list that goods are dragged out of and back into. A shared base class lays out
 * the grid, snaps resizing to whole cells, restores and saves the window rectangle, and handles
 * tooltips and item descriptions. Each window's Refresh rebuilds its m_itemList from g_session,
 * which holds the real lists, so a change in the session shows only after a refresh. Drag state
 * lives in the current game mode: a press stores the item there, a drop checks its source kind,
 * and kWndMsgFinishDrop carries the move out, either at once or after a count prompt. Messages a
 * window does not handle itself fall through to the grid's SendMsg and then to UIItemBaseWnd.
 */
#include "ui/windows/items/merchant_item_wnd.h"

#include <algorithm>
#include <new>

#include "app/mode.h"
#include "app/mode_messages.h"
#include "app/mode_mgr.h"
#include "app/replay_status.h"
#include "app/window_messages.h"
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
#include "ui/framework/ui_rect_info.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/account/window_parts.h"
#include "ui/windows/items/choose_sell_buy_wnd.h"
#include "ui/windows/items/trade_money.h"
#include "world/game_services.h"

namespace {

constexpr int kTitleHeight = 17;
constexpr int kCell = 32;
constexpr int kResizeCorner = 7;
// Source kinds as stored in the drag info. A drop handler compares the kind with the few sources
// it accepts and cancels the drag for others.
constexpr int kFromInventory = 1, kFromStorage = 6, kFromCart = 9, kFromShopMake = 10;
constexpr int kFromBuyingMake = 17, kFromSaleList = 19;
constexpr int kCartCountMode = 8;
constexpr int kMsgCartTitle = 222, kMsgShopTitle = 226, kMsgStoreTitle = 1734, kMsgLimit = 1735;
constexpr int kMsgStoreTip = 1736, kMsgUnit = 588;
// Both tables are indexed by m_mirrorMode, so they must keep the same length and order as the
// modes 0 to 2.
constexpr int kMirrorTitles[] = {232, 1733, 1738};
constexpr int kMirrorDragKinds[] = {11, 18, 20};
constexpr uint16_t kTagShop = 21000, kTagShopOpen = 21001;
constexpr uint16_t kTagStore = 21050, kTagStoreOpen = 21051, kTagStoreLimit = 21052;
constexpr uint16_t kTagMirror = 21400, kTagMirrorOpen = 21401;

// Gives null when there is no current mode or when it does not implement CGameServices, so callers
// test the result before using it.
CGameServices* GameMode() {
    return dynamic_cast<CGameServices*>(g_modeMgr.GetCurMode());
}

// Returns null if the allocation fails. Callers that keep the pointer have to test it before each
// later use.
UIStaticText* MakeText(UIWindow* parent, int x, int y, int w, const char* text, int outline) {
    auto* label = new (std::nothrow) UIStaticText();
    if (!label)
        return nullptr;
    label->Create(w, 15);
    label->Move(x, y);
    label->SetText(text, outline);
    parent->AddChild(label);
    return label;
}

// The window is shown first and then looked up, since the mode message can only go to an existing
// prompt. The target is passed as the sender, which tells the prompt which window the count is
// for.
void PromptCount(UIWindow* target, int mode) {
    g_windowMgr.SetWindowShow(kItemDropCntWnd, 1);
    if (UIWindow* prompt = g_windowMgr.GetWindow(kItemDropCntWnd))
        prompt->SendMsg(target, kWndMsgSetCountMode, mode, 0, 0, 0);
}

// Reads four bytes, lowest first, whatever the machine's byte order: 10 27 00 00 (hex) gives
// 10000. Each byte is widened to unsigned before shifting, so a top byte of 0x80 or more does not
// overflow a signed int.
int32_t Read32(const uint8_t* b) {
    return int32_t(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 |
                   uint32_t(b[3]) << 24);
}

} // namespace

// ---- the shared grid

UIMerchantGridWnd::UIMerchantGridWnd() {
    m_hasButtonBar = 1;
}

// Adds the resize grip and scroll bar and works out the first column and row counts. OnCreate has
// to call this before Refresh, and ResizeGrid repeats the same offsets, so a change to one must be
// made in both.
void UIMerchantGridWnd::MakeGrid(int w, int h) {
    m_resizer = new (std::nothrow) UIResizer();
    if (m_resizer) {
        m_resizer->Create(16, 16);
        m_resizer->Move(w - 15, h - 15);
        m_resizer->SetDirection(kResizeCorner);
        m_resizer->SetBitmapName(UIPathText("유저인터페이스\\btn_resize.bmp").c_str());
        m_resizer->SetColor(0xFFFF00FF, 0xFFFF00FF);
        AddChild(m_resizer);
    }
    m_scrollBar = new (std::nothrow) UIScrollBar();
    if (m_scrollBar) {
        m_scrollBar->Setup(w - 15, 14, 1, h - 38);
        AddChild(m_scrollBar);
    }
    // 40 pixels of width and 38 of height are not available to cells: a 280 by 120 window gets 240
    // / 32 = 7 columns and 82 / 32 = 2 rows.
    m_columns = (w - 40) / kCell;
    m_rows = (h - 38) / kCell;
}

// Clamps the requested size, snaps it to whole cells, and lays the parts out again only if the
// result differs from the current size.
void UIMerchantGridWnd::ResizeGrid(int w, int h) {
    w = std::max(std::min(w, 320), 232);
    h = std::max(std::min(h, 240), 120);
    // Snaps to 280 plus or minus whole cells. Division truncates toward zero, so after the clamp
    // the width can only be 248, 280 or 312: 240 gives -40 / 32 = -1 and 248, while 250 gives 0
    // and 280. Heights come out as 120, 152, 184 or 216.
    w = 280 + kCell * ((w - 280) / kCell);
    h = 120 + kCell * ((h - 120) / kCell);
    if (w != m_w || h != m_h) {
        Resize(w, h);
        m_columns = (w - 40) / kCell;
        m_rows = (h - 38) / kCell;
        if (m_resizer)
            m_resizer->Move(w - 15, h - 15);
        if (m_scrollBar) {
            m_scrollBar->Move(w - 15, 14);
            m_scrollBar->Resize(m_scrollBar->m_w, h - 38);
        }
        // PlaceParts(true) runs only after a real size change, while PlaceParts(false) below runs
        // on every call. A derived window picks one of the two by testing the flag.
        PlaceParts(true);
        UpdateScrollBar();
    }
    PlaceParts(false);
    g_windowMgr.UpdateSnapRect(this);
}

// Writes the current position and size back through the pointer received with kWndMsgSetUp.
// Without that message there is nowhere to save to, and nothing happens.
void UIMerchantGridWnd::StoreInfo() {
    if (m_savedRect)
        *m_savedRect = WndRectInfo{m_x, m_y, m_w, m_h, {}};
}

// Opens the description window for the item under the cursor; an index of 0 means the cell holds
// no item.
void UIMerchantGridWnd::OnRBtnDown(int x, int y) {
    ItemInfo item = GetItemAt(x, y);
    if (item.m_itemIndex == 0)
        return;
    // The message carries the address of a local copy, which is valid only until SendMsg returns.
    if (UIWindow* description = g_windowMgr.MakeWindow(kItemCollectionWnd))
        description->SendMsg(this, kWndMsgShowItem, reinterpret_cast<intptr_t>(&item), 0, 0, 0);
}

// Shows the text beside the cell under the cursor, coloured by the item. Positions in the title
// strip or the 40-pixel left margin show nothing, which also keeps the divisions below from
// working on negative offsets.
void UIMerchantGridWnd::ShowCellTooltip(int x, int y, const std::string& text,
                                        const ItemInfo& item) {
    CMode* mode = g_modeMgr.GetCurMode();
    if (!mode || y < kTitleHeight || x < 40)
        return;
    // Snaps to the cell's corner so the tooltip stays still while the cursor moves inside one
    // cell. The 1 puts it 16 pixels above the row's top edge: x = 110, y = 60 is column 2, row 1,
    // giving 104 and 33.
    int sx = (x - 40) / kCell * kCell + 40, sy = (y - kTitleHeight) / kCell * kCell + 1;
    GetGlobalCoor(sx, sy);
    mode->ShowTooltip(text.c_str(), sx, sy, g_session.GetItemListColor(item));
}

intptr_t UIMerchantGridWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b,
                                    intptr_t c, intptr_t d) {
    switch (message) {
    case kWndMsgResizeGrip:
        // Only the bottom right grip resizes the grid; other directions are ignored.
        if (a == kResizeCorner)
            ResizeGrid(int(b), int(c));
        return 0;
    case kWndMsgRefreshItems:
        Refresh();
        return 0;
    case kWndMsgSetUp:
        // The pointer is kept, not the rectangle, so the caller's structure must outlive this
        // window's use of it.
        m_savedRect = reinterpret_cast<WndRectInfo*>(a);
        if (m_savedRect) {
            // An unusable rectangle is overwritten in the caller's own structure, so the default
            // is also what remains stored there. Derived constructors must therefore set m_default
            // before this message arrives.
            if (!IsValidTradeRect(*m_savedRect))
                *m_savedRect = m_default;
            // The stored size goes through the normal resize path, so it is clamped and snapped
            // like a dragged one.
            SendMsg(this, kWndMsgResizeGrip, kResizeCorner, m_savedRect->width, m_savedRect->height,
                    0);
            Move(m_savedRect->x, m_savedRect->y);
        }
        return 0;
    default:
        return UIItemBaseWnd::SendMsg(sender, message, a, b, c, d);
    }
}

// ---- the cart

UIMerchantItemWnd::UIMerchantItemWnd() {
    m_default = WndRectInfo{200, 120, 280, 120, {}};
}

std::string UIMerchantItemWnd::StatusText() const {
    const int* v = g_session.m_cartValues;
    return "Num: " + std::to_string(v[0]) + "/" + std::to_string(v[1]) +
           " Weight: " + std::to_string(v[2]) + "/" + std::to_string(v[3]);
}

void UIMerchantItemWnd::OnCreate(int w, int h) {
    MakeText(this, 16, 2, 90, GetMsgStr(kMsgCartTitle), 1);
    m_statusText = MakeText(this, 16, h - 19, 220, StatusText().c_str(), 0);
    m_closeButton = MakeCloseButton("Alt+W", w);
    MakeGrid(w, h);
    Refresh();
}

// Acts on the PlaceParts(false) call, which ResizeGrid makes every time and after any Resize, so
// m_w and m_h are already the new size.
void UIMerchantItemWnd::PlaceParts(bool moved) {
    if (moved)
        return;
    if (m_statusText)
        m_statusText->Move(16, m_h - 19);
    if (m_closeButton)
        m_closeButton->Move(m_w - 14, 3);
}

// Rebuilds the list from the session's cart. Entries with index 0 are skipped, so positions in
// m_itemList can differ from positions in the cart.
void UIMerchantItemWnd::Refresh() {
    m_itemList.clear();
    for (int pos = 0; pos < g_session.GetCartItemCount(); ++pos) {
        const ItemInfo item = g_session.GetCartItemAt(pos);
        if (item.m_itemIndex != 0)
            m_itemList.push_back(item);
    }
    Invalidate();
    UpdateScrollBar();
}

// Takes drops from the inventory or storage only, and cancels the drag while an exchange, dialog
// or choice window is open.
intptr_t UIMerchantItemWnd::DragAndDrop(int, int, void*) {
    CGameServices* game = GameMode();
    const int kind = game ? game->DragInfo().kind : 0;
    const bool busy = g_windowMgr.GetWindow(kExchangeWnd) || g_windowMgr.GetWindow(kSayDialogWnd) ||
                      g_windowMgr.GetWindow(kChooseWnd);
    if (!game || busy || (kind != kFromInventory && kind != kFromStorage)) {
        TradeModeMsg(MM_CANCEL_DRAG);
        return 0;
    }
    if (game->IsDragItemLocked())
        return 0;
    // A single item needs no count, so the move finishes at once. For other counts the drag stays
    // active behind the prompt, because kWndMsgFinishDrop reads the item and count from it.
    if (game->DragInfo().count == 1)
        SendMsg(this, kWndMsgFinishDrop, 0, 0, 0, 0);
    else
        PromptCount(this, kCartCountMode);
    return 0;
}

// Presses with y up to 16 belong to the title strip and go to the base class. Below that, a press
// starts a drag, except during replay playback or on an empty or locked entry.
void UIMerchantItemWnd::OnLBtnDown(int x, int y) {
    if (y <= kTitleHeight - 1) {
        UIItemBaseWnd::OnLBtnDown(x, y);
        return;
    }
    CGameServices* game = GameMode();
    if (g_isReplayPlayback || !game)
        return;
    const ItemInfo entry = GetItemAt(x, y);
    if (entry.m_itemIndex == 0 || entry.m_isLocked)
        return;
    // m_itemList is a copy from the last refresh, so the item and its count are read again from
    // the session before the drag starts.
    const ItemInfo held = g_session.GetCartItem(entry.m_itemIndex);
    game->SetDragItem(kFromCart, held, held.m_count, -1);
}

void UIMerchantItemWnd::OnMouseHover(int x, int y) {
    UIItemBaseWnd::OnMouseHover(x, y);
    const ItemInfo item = GetItemAt(x, y);
    if (item.m_itemIndex != 0)
        ShowCellTooltip(x, y,
                        item.MakeFullName() + " " + std::to_string(item.m_count) + " " +
                            GetMsgStr(kMsgUnit),
                        item);
}

intptr_t UIMerchantItemWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b,
                                    intptr_t c, intptr_t d) {
    switch (message) {
    case kWndMsgCommand:
        if (a == kClose)
            g_windowMgr.DeleteWindow(kMerchantItemWnd);
        return 0;
    case kWndMsgFinishDrop:
        if (CGameServices* game = GameMode()) {
            // This is a reference into the live drag state, so the request has to be sent before
            // MM_CANCEL_DRAG. The cancel follows in every case, even when no request was made.
            const GameDragInfo& drag = game->DragInfo();
            if (drag.kind == kFromInventory)
                TradeModeMsg(MM_REQ_PUT_CART, drag.itemIndex, drag.count);
            else if (drag.kind == kFromStorage)
                TradeModeMsg(MM_REQ_STORAGE_TO_CART, drag.itemIndex, drag.count);
        }
        TradeModeMsg(MM_CANCEL_DRAG);
        return 0;
    // Updates the count and weight line only; the item list is rebuilt by kWndMsgRefreshItems.
    case kWndMsgCartFigures:
        if (m_statusText)
            m_statusText->SetText(StatusText().c_str(), 0);
        Invalidate();
        return 0;
    default:
        return UIMerchantGridWnd::SendMsg(sender, message, a, b, c, d);
    }
}

// ---- the own stall

UIMerchantItemMyShopWnd::UIMerchantItemMyShopWnd(int isBuyingStore)
    : m_isBuyingStore(isBuyingStore) {
    m_default = WndRectInfo{200, 120, 280, 120, {}};
}

// Does nothing for a vending shop, where OnCreate makes no limit label. The label is placed again
// after each text change because its width follows the text.
void UIMerchantItemMyShopWnd::ShowLimit() {
    if (!m_limitText)
        return;
    m_limitText->SetTextAutoWidth(FormatMsg(kMsgLimit, {FormatMoney(m_priceLimit)}).c_str());
    m_limitText->Move(12, m_h - 21);
}

void UIMerchantItemMyShopWnd::OnCreate(int w, int h) {
    if (m_isBuyingStore) {
        m_limitText = MakeText(this, 12, h - 21, 160, "", 0);
        ShowLimit();
    }
    m_titleText =
        MakeText(this, 16, 2, 240, GetMsgStr(m_isBuyingStore ? kMsgStoreTitle : kMsgShopTitle), 1);
    m_buttons[0] = MakeStateButton(this, "유저인터페이스\\btn_close", w - 61, h - 24, kClose);
    MakeGrid(w, h);
    Refresh();
}

// Unlike the cart, this window moves its parts on the PlaceParts(true) call, so they stay
// untouched when the size did not change.
void UIMerchantItemMyShopWnd::PlaceParts(bool moved) {
    if (!moved)
        return;
    if (m_buttons[0])
        m_buttons[0]->Move(m_w - 61, m_h - 24);
    if (m_limitText)
        m_limitText->Move(12, m_h - 21);
}

// Copies the session's stall list, leaving out entries with index 0. The replay handler also calls
// this once the open block is reached.
void UIMerchantItemMyShopWnd::Refresh() {
    m_itemList.clear();
    for (int pos = 0; pos < g_session.GetMyShopItemCount(); ++pos) {
        const ItemInfo item = g_session.GetMyShopItemAt(pos);
        if (item.m_itemIndex != 0)
            m_itemList.push_back(item);
    }
    Invalidate();
    UpdateScrollBar();
}

// The buying store's tooltip is a formatted message with name, price and count; the vending shop's
// shows just name and price.
void UIMerchantItemMyShopWnd::OnMouseHover(int x, int y) {
    UIItemBaseWnd::OnMouseHover(x, y);
    const ItemInfo item = GetItemAt(x, y);
    if (item.m_itemIndex == 0)
        return;
    const std::string name = item.MakeFullName();
    ShowCellTooltip(x, y,
                    m_isBuyingStore ? FormatMsg(kMsgStoreTip,
                                                {name, FormatMoney(item.m_payPrice), item.m_count})
                                    : name + " " + FormatMoney(item.m_payPrice) + " Zeny",
                    item);
}

// Writes two blocks without a body: one that names the kind of stall and one that marks it open.
// The items and title are not included, since the kWndMsgReplayState handler takes them from the
// session.
std::vector<uint8_t> UIMerchantItemMyShopWnd::GetStateData() {
    std::vector<uint8_t> out;
    AppendTaggedBlock(out, m_isBuyingStore ? kTagStore : kTagShop, nullptr, 0);
    AppendTaggedBlock(out, m_isBuyingStore ? kTagStoreOpen : kTagShopOpen, nullptr, 0);
    return out;
}

intptr_t UIMerchantItemMyShopWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b,
                                          intptr_t c, intptr_t d) {
    switch (message) {
    case kWndMsgCommand:
        if (a != kClose)
            return 0;
        // The command is recorded before it is carried out. The close request, the window's
        // removal and the clearing of the session list follow, and nothing after DeleteWindow uses
        // this window's members.
        RecordReplayMsg(a, b, c, d);
        TradeModeMsg(m_isBuyingStore ? MM_REQ_CLOSE_BUYING_STORE : MM_REQ_CLOSE_SHOP);
        TradeModeMsg(MM_CLOSE_DEAL_WINDOWS, 0);
        g_windowMgr.DeleteWindow(m_isBuyingStore ? kBuyingStoreMyShopWnd : kMerchantItemMyShopWnd);
        g_session.ClearMyShopList();
        return 0;
    // Joins the fixed caption and the session's stall title with " : " and shortens the result
    // with an ellipsis if it does not fit. The title is read from g_session, so it must be set
    // there before this message is sent.
    case kWndMsgShopTitle:
        if (m_titleText) {
            const std::string title =
                std::string(GetMsgStr(m_isBuyingStore ? kMsgStoreTitle : kMsgShopTitle)) + " : " +
                g_session.m_shopTitle;
            m_titleText->SetTextEllipsis(title.c_str());
        }
        return 0;
    case kWndMsgOwnPriceLimit:
        m_priceLimit = int32_t(a);
        ShowLimit();
        return 0;
    case kWndMsgReplayState: {
        bool ended = false;
        // Walks the blocks under this stall's own tag. The first open block refreshes the window
        // and ends the handling; later blocks are still visited but ignored, so a price limit
        // counts only if it comes before the open block.
        WalkStateBlocks(reinterpret_cast<const uint8_t*>(a), size_t(b),
                        m_isBuyingStore ? kTagStore : kTagShop,
                        [&](uint16_t tag, const uint8_t* body, size_t n) {
                            if (ended)
                                return;
                            if (tag == kTagShopOpen || tag == kTagStoreOpen) {
                                ended = true;
                                Refresh();
                                SendMsg(this, kWndMsgShopTitle, 0, 0, 0, 0);
                            } else if (tag == kTagStoreLimit && n == 4) {
                                SendMsg(this, kWndMsgOwnPriceLimit, Read32(body), 0, 0, 0);
                            }
                        });
        return 0;
    }
    default:
        return UIMerchantGridWnd::SendMsg(sender, message, a, b, c, d);
    }
}

// ---- the mirrors

UIMerchantMirrorItemWnd::UIMerchantMirrorItemWnd(int mirrorMode)
    : m_mirrorMode(std::clamp(mirrorMode, 0, 2)) {
    m_default = WndRectInfo{0, 120, 280, 120, {}};
}

void UIMerchantMirrorItemWnd::OnCreate(int w, int h) {
    MakeText(this, 16, 2, 150, GetMsgStr(kMirrorTitles[m_mirrorMode]), 1);
    MakeGrid(w, h);
    // The mode decides which source fills the session's selection list. This has to happen before
    // Refresh, which only copies that list.
    if (m_mirrorMode == 0)
        g_session.FillMerchantSelFromCart();
    else if (m_mirrorMode == 1)
        g_session.FillMerchantSelFromInventory();
    else
        g_session.FillMerchantSelForBuyingStore();
    Refresh();
}

// Shows what is left in the session's selection list, whichever mode filled it.
void UIMerchantMirrorItemWnd::Refresh() {
    m_itemList.clear();
    for (int pos = 0; pos < g_session.GetMerchantSelItemCount(); ++pos) {
        const ItemInfo item = g_session.GetMerchantSelItemAt(pos);
        if (item.m_itemIndex != 0)
            m_itemList.push_back(item);
    }
    Invalidate();
    UpdateScrollBar();
}

// Accepts items coming back from the shop setup, buying setup or sale list; other sources, or an
// open exchange window, cancel the drag.
intptr_t UIMerchantMirrorItemWnd::DragAndDrop(int, int, void*) {
    CGameServices* game = GameMode();
    const int kind = game ? game->DragInfo().kind : 0;
    if (!game || g_windowMgr.GetWindow(kExchangeWnd) ||
        (kind != kFromShopMake && kind != kFromSaleList && kind != kFromBuyingMake)) {
        TradeModeMsg(MM_CANCEL_DRAG);
        return 0;
    }
    // Items from the buying setup go back at once whatever their count. The others do so only when
    // the count is 1, and otherwise ask for it first, with a prompt mode that depends on the
    // mirror mode.
    if (kind == kFromBuyingMake || game->DragInfo().count == 1)
        SendMsg(this, kWndMsgFinishDrop, 0, 0, 0, 0);
    else
        PromptCount(this, m_mirrorMode == 2 ? 18 : 10);
    return 0;
}

// Moves the dragged item from the list it came from back into the selection list, then ends the
// drag. The drag values are copied into q first, and MM_CANCEL_DRAG comes last because the kind
// and item are read from the live drag.
void UIMerchantMirrorItemWnd::TakeBack() {
    CGameServices* game = GameMode();
    if (game) {
        ItemInfo q;
        q.SetFromDragItem(game->DragInfo());
        const int kind = game->DragInfo().kind;
        if (kind == kFromShopMake) {
            // An item with no amount left in the setup list is not added, so a stale drag cannot
            // create goods in the selection list.
            if (g_session.GetShopMakeItemAmount(q.m_itemIndex) != 0) {
                g_session.AddMerchantSelItem(q, 0);
                g_session.RemoveShopMakeItem(q, false);
            }
        } else if (kind == kFromBuyingMake) {
            // The entry leaves the setup list only if the selection list accepted it, so a refused
            // item is not lost.
            if (g_session.AddMerchantSelItem(q, m_mirrorMode))
                g_session.RemoveShopMakeItem(q, true);
        } else if (kind == kFromSaleList) {
            g_session.AddMerchantSelItem(q, m_mirrorMode);
            g_session.RemoveMerchantPurchaseItem(q);
            // The sale list belongs to another window that keeps its own copy, so that window is
            // told to rebuild if it is open.
            if (UIWindow* sale = g_windowMgr.GetWindow(kBuyingStorePurchaseWnd))
                sale->SendMsg(this, kWndMsgRefreshItems, 0, 0, 0, 0);
        }
    }
    TradeModeMsg(MM_CANCEL_DRAG);
}

void UIMerchantMirrorItemWnd::OnLBtnDown(int x, int y) {
    if (y <= kTitleHeight - 1) {
        UIItemBaseWnd::OnLBtnDown(x, y);
        return;
    }
    CGameServices* game = GameMode();
    if (g_isReplayPlayback || !game)
        return;
    const ItemInfo entry = GetItemAt(x, y);
    if (entry.m_itemIndex == 0)
        return;
    // The entry is looked up again in the session so that the drag carries the current count, and
    // the drag kind from the table tells the receiving window which mirror it came from.
    const ItemInfo listed = g_session.GetMerchantSelItem(entry.m_itemIndex);
    game->SetDragItem(kMirrorDragKinds[m_mirrorMode], listed, listed.m_count, -1);
}

void UIMerchantMirrorItemWnd::OnMouseHover(int x, int y) {
    UIItemBaseWnd::OnMouseHover(x, y);
    const ItemInfo item = GetItemAt(x, y);
    if (item.m_itemIndex != 0)
        ShowCellTooltip(x, y,
                        item.MakeFullName() + " " + std::to_string(item.m_count) + " " +
                            GetMsgStr(kMsgUnit),
                        item);
}

// The same two empty blocks are written for all three modes; neither the mode nor the items are
// stored.
std::vector<uint8_t> UIMerchantMirrorItemWnd::GetStateData() {
    std::vector<uint8_t> out;
    AppendTaggedBlock(out, kTagMirror, nullptr, 0);
    AppendTaggedBlock(out, kTagMirrorOpen, nullptr, 0);
    return out;
}

intptr_t UIMerchantMirrorItemWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b,
                                          intptr_t c, intptr_t d) {
    switch (message) {
    case kWndMsgCommand:
        // Commands end here and do not reach the grid or the base class.
        return 0;
    case kWndMsgFinishDrop:
        TakeBack();
        return 0;
    case kWndMsgReplayState: {
        bool open = false;
        // The walk only notes whether an open block occurs, so the list is rebuilt once at most,
        // after the walk, however many such blocks there are.
        WalkStateBlocks(
            reinterpret_cast<const uint8_t*>(a), size_t(b), kTagMirror,
            [&](uint16_t tag, const uint8_t*, size_t) { open = open || tag == kTagMirrorOpen; });
        if (open)
            Refresh();
        return 0;
    }
    default:
        return UIMerchantGridWnd::SendMsg(sender, message, a, b, c, d);
    }
}
