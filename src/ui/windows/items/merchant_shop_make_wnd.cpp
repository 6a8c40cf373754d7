/*
 * Runs the set-up window in which the player lists goods and prices before opening a vending shop
 * or, with m_isBuyingStore set, a buying store. Entries come in as drags from the source windows.
 * They are held in the session's shop-make list, and Refresh copies them into m_items for drawing
 * and hit tests. Prices, counts and the spending limit live only in the edits until PressOk has
 * checked them, stores them in the session and sends the open request. Entry n belongs to edit row
 * n, so list order and row order must stay the same. SendMsg is the hub for buttons, scrolling,
 * finished drops and replay state.
 */
#include "ui/windows/items/merchant_shop_make_wnd.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "app/mode.h"
#include "app/mode_messages.h"
#include "app/mode_mgr.h"
#include "app/replay_status.h"
#include "app/window_messages.h"
#include "app/window_mgr_messages.h"
#include "common/client_locale.h"
#include "session/drag_info.h"
#include "session/game_session.h"
#include "session/tagged_block.h"
#include "session/text_checks.h"
#include "text/msg_format.h"
#include "text/msg_string.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/scroll_bar.h"
#include "ui/framework/control_ids.h"
#include "ui/framework/skin_mgr.h"
#include "ui/framework/ui_rect_info.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/account/window_parts.h"
#include "ui/windows/items/choose_sell_buy_wnd.h"
#include "ui/windows/items/item_base_wnd.h"
#include "ui/windows/items/trade_money.h"
#include "world/game_services.h"

namespace {

constexpr int kTitleHeight = 17;
constexpr int kCell = 32;
// Drag kinds this window accepts as a drop; DragAndDrop cancels a drag of another kind.
constexpr int kFromCartSource = 11, kFromBuyingSource = 18;
// Drag kinds set on drags that start here, one for each kind of stall.
constexpr int kToShopSource = 10, kToStoreSource = 17;
constexpr int kSetUpCountMode = 9;
// Most pieces of one item the vending list may hold; AddDragged cuts a larger drop down to what
// still fits.
constexpr int kCountCap = 30000;
// A vending shop may go above this price after a question, while a buying store is refused.
constexpr int64_t kPriceCap = 99990000;
constexpr int64_t kHeldAndWantedCap = 9999;
constexpr int64_t kMoneyCap = 2147483647;
constexpr int kShopW = 280, kShopH = 220, kStoreW = 330, kStoreH = 249;
constexpr int kHidden = 340; // an edit of a row out of view moves this far right
constexpr uint16_t kTagShop = 21300, kTagShopSource = 21301;
constexpr uint16_t kTagStore = 21350, kTagStoreSource = 21351;

constexpr int kMsgShopTitle = 224, kMsgStoreTitle = 1720, kMsgItems = 282, kMsgShopRow = 369;
constexpr int kMsgStorePrice = 1721, kMsgUnit = 588, kMsgMoney = 1722, kMsgLimit = 1723;
constexpr int kMsgCapCut = 1705, kMsgListed = 1729, kMsgNotDigits = 602, kMsgRoomOpen = 587;
constexpr int kMsgNoEntries = 1724, kMsgNoPrice = 1725, kMsgPriceHigh = 1726;
constexpr int kMsgUnidentified = 603, kMsgAskZero = 604, kMsgAskHigh = 920;
constexpr int kMsgNoCount = 1727, kMsgCountHigh = 1728, kMsgNoLimit = 1730;
constexpr int kMsgLimitHigh = 1731, kMsgSumHigh = 1870, kMsgNoTitle = 225, kMsgBuyLine = 1732;

constexpr uint32_t kListFrame = 0x96FFFF, kListLine = 0x5AFFFF, kListMoney = 0x78FFFF;

// Null when no mode is running or the current one does not offer the game services, so callers
// test the result before they touch the drag.
CGameServices* GameMode() {
    return dynamic_cast<CGameServices*>(g_modeMgr.GetCurMode());
}

// Does nothing when there is no current mode. Text goes through as a bare pointer, so the string
// behind it has to live at least until the call returns.
void ModeMsg(int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0) {
    if (CMode* mode = g_modeMgr.GetCurMode())
        mode->SendMsg(message, a, b, c, 0);
}

void ShowError(int msgId) {
    g_windowMgr.ErrorMsg(GetMsgStr(msgId), 0, 1, 0, 0, MessageTitle());
}

void ShowError(const std::string& text) {
    g_windowMgr.ErrorMsg(text.c_str(), 0, 1, 0, 0, MessageTitle());
}

bool AskYes(int msgId) {
    return g_windowMgr.ErrorMsg(GetMsgStr(msgId), 2, 0, 0, 0, MessageTitle()) == kYes;
}

void ChatLine(const std::string& text, uint32_t colour) {
    g_windowMgr.SendMsg(kWndMgrChatLine, reinterpret_cast<intptr_t>(text.c_str()), colour, 0, 0);
}

// The digits at the start of the text (after blanks) as a number, held at 10^15 so that no typed
// length wraps it.
int64_t ReadNumber(const char* text) {
    // Reading stops at the first character that is not a digit, so "1500 " gives 1500 and a text
    // of blanks gives 0. The result is never negative. Commas have to be gone already, or "1,500"
    // would read as 1; DigitText sees to that.
    while (*text == ' ')
        ++text;
    int64_t value = 0;
    for (; *text >= '0' && *text <= '9'; ++text)
        value = std::min<int64_t>(value * 10 + (*text - '0'), 1000000000000000);
    return value;
}

// The edit's text with one blank after it, commas taken out; false when anything but digits
// and blanks is left.
bool DigitText(UIEditCtrl* edit, std::string& out) {
    // A missing edit is treated like an empty one: both give a single blank, which ReadNumber
    // turns into 0.
    out = std::string(edit ? edit->GetText() : "") + " ";
    return IsDigitText(out.data());
}

// A missing edit counts as empty too, so a caller that goes on to use the edit tests the pointer
// as well.
bool IsEmpty(UIEditCtrl* edit) {
    return !edit || *edit->GetText() == '\0';
}

// The session setters are given 32-bit values. A typed 3000000000 becomes 2147483647 here instead
// of wrapping to a negative number.
int32_t Held32(int64_t v) {
    return int32_t(std::clamp<int64_t>(v, 0, kMoneyCap));
}

std::string PriceShown(int64_t price) {
    return FormatMoney(std::min(price, kPriceCap));
}

// The name as the item lists build it: refine, then cards, a crafter's words or the slot count.
std::string ListedName(const ItemInfo& item) {
    // Uses the identified name throughout, which fits because PressOk refuses a vending entry that
    // is not identified before this runs. Cards are tested before the creator, so an item with
    // both is named by its cards.
    std::string name, piece;
    if (item.m_refine != 0) {
        item.FormatRefine(piece);
        name += piece;
    }
    auto add = [&](size_t (ItemInfo::*part)(std::string&) const) {
        (item.*part)(piece);
        name += piece;
    };
    if (item.HasCards()) {
        add(&ItemInfo::FormatCardPrefixes);
        add(&ItemInfo::GetIdentifiedName);
        add(&ItemInfo::FormatCardPostfixes);
        add(&ItemInfo::FormatSlotCount);
    } else if (item.HasCreator()) {
        add(&ItemInfo::FormatStrengthText);
        add(&ItemInfo::FormatCreatorName);
        add(&ItemInfo::FormatAttributeText);
        add(&ItemInfo::GetIdentifiedName);
    } else {
        add(&ItemInfo::GetIdentifiedName);
        add(&ItemInfo::FormatSlotCount);
    }
    return name;
}

void PrintListEnd() {
    ChatLine("                                          Current Zeny : " +
                 FormatMoney(g_session.m_money) + " Z",
             kListMoney);
    ChatLine("============================ ============================", kListFrame);
}

// Returns null when the allocation fails. The row arrays may therefore hold nulls, which is why
// MoveIfMoved, IsEmpty, DigitText and FocusAndSelect each accept one.
UIEditCtrlWheel* MakeNumberEdit(UIWindow* parent, int w, int limit, const char* text) {
    auto* edit = new (std::nothrow) UIEditCtrlWheel();
    if (!edit)
        return nullptr;
    edit->Create(w, 16);
    edit->SetLimit(limit);
    edit->SetBackColor(232, 232, 232);
    edit->SetText(text);
    parent->AddChild(edit);
    return edit;
}

// The "0" is put in and then selected, so the first digit typed replaces it.
void FocusAndSelect(UIEditCtrl* edit) {
    if (!edit)
        return;
    edit->SetText("0");
    g_windowMgr.SetFocusEdit(edit);
    edit->SelectAll();
}

// PlaceEdits runs on every draw, so an edit that is already in its place is left alone.
void MoveIfMoved(UIWindow* w, int x, int y) {
    if (w && (w->m_x != x || w->m_y != y))
        w->Move(x, y);
}

} // namespace

UIMerchantShopMakeWnd::UIMerchantShopMakeWnd(int isBuyingStore)
    : m_isBuyingStore(isBuyingStore ? 1 : 0) {
    m_title = GetMsgStr(m_isBuyingStore ? kMsgStoreTitle : kMsgShopTitle);
}

UIMerchantShopMakeWnd::~UIMerchantShopMakeWnd() {
    m_items.clear();
}

int UIMerchantShopMakeWnd::WindowId() const {
    return m_isBuyingStore ? kBuyingStoreMakeWnd : kMerchantShopMakeWnd;
}

// Builds a fixed 104-byte record: four bytes of a, lowest first, then up to 100 bytes of text with
// zeros after it. With a = 1 the record starts 1, 0, 0, 0. A text of 100 bytes or more fills the
// field and leaves no closing zero.
void UIMerchantShopMakeWnd::RecordReplayText(int a, const char* text) {
    if (!ReplayStatus().IsRecording())
        return;
    std::vector<uint8_t> body(104, 0);
    for (int i = 0; i < 4; ++i)
        body[size_t(i)] = uint8_t(uint32_t(a) >> (8 * i));
    if (text)
        std::memcpy(body.data() + 4, text, std::min<size_t>(std::strlen(text), 100));
    WriteUIRecord(907, m_id, body.data(), body.size(), 42);
}

void UIMerchantShopMakeWnd::OnCreate(int w, int h) {
    const int slots =
        m_isBuyingStore ? g_session.m_buyingStoreSlotCount : g_session.m_shopSlotCount;
    // The slot count from the session decides how many edit rows exist. It is held between 0 and
    // the row limit of the kind because it becomes the loop bound for the edit arrays here, in
    // PlaceEdits and in PressOk.
    m_numItemCountEdit = std::clamp(slots, 0, m_isBuyingStore ? kMostStoreRows : kMostShopRows);
    m_shopTitleEdit = new (std::nothrow) UIEditCtrl();
    if (m_shopTitleEdit) {
        m_shopTitleEdit->Create(w - 66, 16);
        m_shopTitleEdit->Move(41, 22);
        m_shopTitleEdit->SetLimit(36);
        m_shopTitleEdit->SetBackColor(232, 232, 232);
        m_shopTitleEdit->SetText("");
        AddChild(m_shopTitleEdit);
    }
    for (int i = 0; i < m_numItemCountEdit; ++i) {
        m_priceEdits[i] = MakeNumberEdit(this, 64, 12, "0,000");
        if (m_isBuyingStore)
            m_countEdits[i] = MakeNumberEdit(this, 42, 5, "0");
    }
    if (m_isBuyingStore)
        m_limitEdit = MakeNumberEdit(this, 74, 11, "0,000");
    m_scrollBar = new (std::nothrow) UIScrollBar();
    if (m_scrollBar) {
        m_scrollBar->Setup(w - 15, 17, 1, h - 58);
        AddChild(m_scrollBar);
    }
    MakeStateButton(this, "유저인터페이스\\btn_ok", w - 92, h - 24, kOk);
    MakeStateButton(this, "유저인터페이스\\btn_cancel", w - 46, h - 24, kCancel);
    // The button bar's height is known only while drawing, so 0 is passed and the limit edit gets
    // its place at the first OnDraw.
    PlaceEdits(0);
    if (m_shopTitleEdit)
        g_windowMgr.SetFocusEdit(m_shopTitleEdit);
    // A new set-up starts from an empty list, except while a replay is paused, when the session's
    // entries are kept. This has to come before the refresh below, or the window would show the
    // previous set-up's entries.
    if (ReplayStatus().GetState() != kReplayPlaybackPaused)
        g_session.ClearShopMakeList();
    SendMsg(this, kWndMsgRefreshItems, 0, 0, 0, 0);
}

// Row i sits 32 pixels below row i - 1, counted from the first visible row: with m_firstRow 2, row
// 3 gets y = 54 + 32 = 86. Rows out of view keep their edits and typed text and are only moved
// aside. In a shop 280 wide a price edit stands at x 191 when shown and at 531, past the right
// border, when hidden.
void UIMerchantShopMakeWnd::PlaceEdits(int bar) {
    for (int i = 0; i < m_numItemCountEdit; ++i) {
        const bool shown = i >= m_firstRow && i < m_firstRow + m_visibleRows;
        const int y = 54 + kCell * (i - m_firstRow);
        const int away = shown ? 0 : kHidden;
        MoveIfMoved(m_priceEdits[i], m_w - 89 + away, y);
        // Count edits are looked up only below the buying store's row limit, as the loop can run
        // up to the shop's own limit.
        if (i < kMostStoreRows)
            MoveIfMoved(m_countEdits[i], m_w - 191 + away, y);
    }
    if (m_limitEdit && bar > 0)
        MoveIfMoved(m_limitEdit, GetTextWidth(GetMsgStr(kMsgLimit), 0, 0, 12, false) + 10,
                    m_h - bar + 5);
}

void UIMerchantShopMakeWnd::StoreInfo() {
    if (m_savedRect)
        *m_savedRect = WndRectInfo{m_x, m_y, m_w, m_h, {}};
}

// Keeps the pointer, and StoreInfo later writes through it, so the record must outlive its use by
// this window. A record with another size or a place off the screen is overwritten with the
// default at 0, 240. On a screen 1024 wide, a shop 280 wide may have x from 0 to 744.
void UIMerchantShopMakeWnd::TakeSavedRect(WndRectInfo* record) {
    m_savedRect = record;
    if (!record)
        return;
    // Each kind is checked against its own size, so the wider buying store keeps its place too.
    const int w = m_isBuyingStore ? kStoreW : kShopW, h = m_isBuyingStore ? kStoreH : kShopH;
    const WndRectInfo& r = *record;
    if (r.width != w || r.height != h || r.x < 0 || r.x > g_windowMgr.m_width - w || r.y < 0 ||
        r.y > g_windowMgr.m_height - h)
        *record = WndRectInfo{0, 240, w, h, {}};
    Move(record->x, record->y);
}

// Rebuilds m_items from the session list, leaving out entries whose index is 0. Pointers from
// ShownEntryAt point into m_items and are no longer valid after this.
void UIMerchantShopMakeWnd::Refresh() {
    m_items.clear();
    for (int pos = 0; pos < g_session.GetShopMakeItemCount(); ++pos) {
        const ItemInfo item = g_session.GetShopMakeItemAt(pos);
        if (item.m_itemIndex != 0)
            m_items.push_back(item);
    }
    UpdateScrollBar();
    Invalidate();
}

void UIMerchantShopMakeWnd::UpdateScrollBar() {
    if (!m_scrollBar)
        return;
    // Counts the rows of the slots, not of the entries, rounded up, so empty rows can be scrolled
    // to as well. 12 slots in one column with 4 visible rows give a range of 8, and m_firstRow is
    // held between 0 and 8. When everything fits, the view goes back to the top.
    const int rows = (m_numItemCountEdit + m_columns - 1) / m_columns;
    const int range = rows - m_visibleRows;
    if (range > 0) {
        m_canScroll = 1;
        m_scrollBar->SetRange(range, m_visibleRows, rows);
        m_firstRow = std::clamp(m_firstRow, 0, range);
        m_scrollBar->SetPos(m_firstRow);
    } else {
        m_canScroll = 0;
        m_firstRow = 0;
        m_scrollBar->SetRange(0, m_visibleRows, rows);
    }
    m_scrollBar->Invalidate();
}

// Returns the rows really moved, since UpdateScrollBar pulls m_firstRow back into range. With a
// range of 8 and m_firstRow at 7, a step of 3 ends at 8 and returns 1. The edits follow at the
// next draw, where PlaceEdits runs.
int UIMerchantShopMakeWnd::ScrollBy(int rows) {
    const int old = m_firstRow;
    m_firstRow += rows;
    if (m_firstRow != old) {
        UpdateScrollBar();
        Invalidate();
    }
    return m_firstRow - old;
}

void UIMerchantShopMakeWnd::OnWheel(int delta) {
    if (!m_canScroll)
        return;
    // At most three rows a notch, and always less than a full view, so one row stays visible as a
    // guide.
    const int step = std::min(m_visibleRows - 1, 3);
    SendMsg(this, kWndMsgScrollRows, delta < 0 ? step : -step, 0, 0, 0);
}

// Finds the entry drawn in a slot of the visible grid, or null past the last one. Entries scrolled
// off the top are skipped by position, hidden ones included, while slots count shown entries only.
// With m_firstRow 2 and one column, slot 1 is the entry at position 3 if nothing is hidden.
const ItemInfo* UIMerchantShopMakeWnd::ShownEntryAt(int slot) const {
    const long skip = long(m_firstRow) * m_columns;
    long position = 0;
    int shown = 0;
    for (const ItemInfo& item : m_items) {
        if (position++ < skip || UIItemBaseWnd::IsHiddenEntry(item))
            continue;
        if (shown++ == slot)
            return &item;
    }
    return nullptr;
}

intptr_t UIMerchantShopMakeWnd::DragAndDrop(int, int, void*) {
    CGameServices* game = GameMode();
    const int kind = game ? game->DragInfo().kind : 0;
    if (!game || g_windowMgr.GetWindow(kExchangeWnd) ||
        (kind != kFromCartSource && kind != kFromBuyingSource)) {
        ModeMsg(MM_CANCEL_DRAG);
        return 0;
    }
    // A stack needs an amount first, so the count prompt is opened and nothing is listed until
    // kWndMsgFinishDrop arrives. The drag is left active here because AddDragged reads it again.
    if (kind == kFromCartSource && game->DragInfo().count != 1) {
        g_windowMgr.SetWindowShow(kItemDropCntWnd, 1);
        if (UIWindow* prompt = g_windowMgr.GetWindow(kItemDropCntWnd))
            prompt->SendMsg(this, kWndMsgSetCountMode, kSetUpCountMode, 0, 0, 0);
        return 0;
    }
    SendMsg(this, kWndMsgFinishDrop, 0, 0, 0, 0);
    return 0;
}

void UIMerchantShopMakeWnd::AddDragged() {
    CGameServices* game = GameMode();
    if (!game) {
        ModeMsg(MM_CANCEL_DRAG);
        return;
    }
    ItemInfo q;
    q.SetFromDragItem(game->DragInfo());
    const int kind = game->DragInfo().kind;
    if (kind == kFromCartSource) {
        const int64_t listed = g_session.GetShopMakeItemAmount(q.m_itemIndex);
        int64_t count = q.m_count;
        // With 29990 pieces listed, a drop of 20 is cut to 10 and the player is told. With 30000
        // listed nothing is left to add, and the steps below are skipped.
        if (listed + count > kCountCap) {
            count = kCountCap - listed;
            PrintRedLine(FormatMsg(kMsgCapCut, {kCountCap}));
        }
        if (count > 0) {
            q.m_count = int(count);
            const bool room = g_session.GetShopMakeItemCount() < m_numItemCountEdit;
            // A full list still takes more of an item it already holds, as that needs no new row.
            // The source list must also still have the item, since the pieces are moved from there
            // to here.
            if ((room || listed != 0) && g_session.GetMerchantSelItemAmount(q.m_itemIndex) != 0) {
                g_session.AddShopMakeItem(q, false);
                g_session.RemoveMerchantSelItem(q, 0);
            }
            // The clamp turns -1, from an empty list, into row 0. Only a field the player has
            // emptied gets the focus; a new one shows "0,000" and is not empty.
            const int last = std::clamp(g_session.GetShopMakeItemCount() - 1, 0, kMostShopRows - 1);
            if (IsEmpty(m_priceEdits[last]) && m_priceEdits[last])
                FocusAndSelect(m_priceEdits[last]);
        }
    } else if (kind == kFromBuyingSource) {
        if (g_session.GetShopMakeItemCount() < m_numItemCountEdit) {
            // The source entry is removed only after the list has accepted the item, so a refused
            // one stays where it was.
            if (g_session.AddShopMakeItem(q, true))
                g_session.RemoveMerchantSelItem(q, 1);
            else
                ShowError(kMsgListed);
        }
        const int last = std::clamp(g_session.GetShopMakeItemCount() - 1, 0, kMostStoreRows - 1);
        if (m_priceEdits[last] && IsEmpty(m_priceEdits[last]))
            FocusAndSelect(m_priceEdits[last]);
        else if (m_countEdits[last] && IsEmpty(m_countEdits[last]))
            FocusAndSelect(m_countEdits[last]);
    }
    Refresh();
    ModeMsg(MM_CANCEL_DRAG);
}

// Sends the same request as OK but with 0 where PressOk passes 1. The window is deleted last
// because the title text passed along belongs to its edit.
void UIMerchantShopMakeWnd::PressCancel() {
    if (m_isBuyingStore)
        ModeMsg(MM_REQ_OPENBUYINGSTORE, 0, 0);
    else
        ModeMsg(MM_REQ_OPENSTORE,
                reinterpret_cast<intptr_t>(m_shopTitleEdit ? m_shopTitleEdit->GetText() : ""), 0);
    g_windowMgr.DeleteWindow(WindowId());
}

// Checks the whole set-up before storing or sending it, and a failed check leaves the window open
// for correction. An open chat room is the exception and ends the set-up.
void UIMerchantShopMakeWnd::PressOk() {
    if (g_windowMgr.GetWindow(kChatRoomWnd) || g_windowMgr.GetWindow(kChatRoomMakeWnd)) {
        ShowError(kMsgRoomOpen);
        // The server waits on the set-up it granted; it is told as Cancel tells it.
        PressCancel();
        return;
    }
    const int entries = g_session.GetShopMakeItemCount();
    if (m_isBuyingStore && entries == 0) {
        ShowError(kMsgNoEntries);
        return;
    }
    std::vector<int64_t> prices(size_t(m_numItemCountEdit), 0);
    std::vector<int64_t> counts(size_t(m_numItemCountEdit), 0);
    std::string text;
    bool zeroPrice = false, highPrice = false;
    for (int i = 0; i < m_numItemCountEdit; ++i) {
        if (!DigitText(m_priceEdits[i], text)) {
            ShowError(kMsgNotDigits);
            return;
        }
        prices[size_t(i)] = ReadNumber(text.c_str());
        // A vending shop checks the text of every row, used or not. A buying store stops at the
        // first row without an entry.
        if (i >= entries) {
            if (m_isBuyingStore)
                break;
            continue;
        }
        const ItemInfo item = g_session.GetShopMakeItemAt(i);
        const int64_t price = prices[size_t(i)];
        if (m_isBuyingStore) {
            if (price <= 0) {
                ShowError(FormatMsg(kMsgNoPrice, {item.MakeFullName()}));
                return;
            }
            if (price > kPriceCap) {
                ShowError(FormatMsg(kMsgPriceHigh, {item.MakeFullName()}));
                return;
            }
        } else {
            if (!item.m_identified) {
                ShowError(kMsgUnidentified);
                return;
            }
            zeroPrice = zeroPrice || price < 1;
            highPrice = highPrice || price > kPriceCap;
        }
    }
    // The questions wait until all rows are read, so each is asked at most once however many
    // prices it concerns.
    if (zeroPrice && !AskYes(kMsgAskZero))
        return;
    if (highPrice && !AskYes(kMsgAskHigh))
        return;
    int64_t limit = 0;
    if (m_isBuyingStore) {
        int64_t sum = 0;
        for (int i = 0; i < m_numItemCountEdit; ++i) {
            if (!DigitText(m_countEdits[i], text)) {
                ShowError(kMsgNotDigits);
                return;
            }
            if (i >= entries)
                break;
            const ItemInfo item = g_session.GetShopMakeItemAt(i);
            const int64_t count = ReadNumber(text.c_str());
            counts[size_t(i)] = count;
            if (count <= 0) {
                ShowError(FormatMsg(kMsgNoCount, {item.MakeFullName()}));
                return;
            }
            // The entry's own count is added to the wanted one: with 9990 there, 9 more pass and
            // 10 are refused.
            if (count + item.m_count > kHeldAndWantedCap) {
                ShowError(FormatMsg(kMsgCountHigh, {item.MakeFullName()}));
                return;
            }
            sum += count * prices[size_t(i)];
        }
        if (!DigitText(m_limitEdit, text)) {
            ShowError(kMsgNotDigits);
            return;
        }
        limit = ReadNumber(text.c_str());
        if (limit <= 0) {
            ShowError(kMsgNoLimit);
            return;
        }
        if (limit > int64_t(g_session.m_money)) {
            ShowError(kMsgLimitHigh);
            return;
        }
        // The sum is kept in 64 bits, so it can be compared before it would overflow: 30 pieces at
        // 99990000 come to 2999700000, which is above 2147483647 and refused.
        if (sum > kMoneyCap) {
            ShowError(kMsgSumHigh);
            return;
        }
    }
    const std::string title = m_shopTitleEdit ? m_shopTitleEdit->GetText() : "";
    if (title.empty()) {
        ShowError(kMsgNoTitle);
        return;
    }
    for (int i = 0; i < m_numItemCountEdit; ++i) {
        // An empty field passed the digit check above as a blank and was read as 0; for this
        // service it is refused.
        if (g_serviceType == kServiceJapan &&
            (IsEmpty(m_priceEdits[i]) || (m_isBuyingStore && IsEmpty(m_countEdits[i])))) {
            ShowError(kMsgNotDigits);
            return;
        }
        const int32_t price = Held32(prices[size_t(i)]);
        g_session.SetShopMakeItemPrice(i, price, price);
        if (m_isBuyingStore)
            g_session.SetShopMakeItemCount(i, Held32(counts[size_t(i)]));
    }
    if (m_isBuyingStore) {
        ModeMsg(MM_REQ_OPENBUYINGSTORE, reinterpret_cast<intptr_t>(title.c_str()), 1,
                intptr_t(limit));
    } else {
        // The request empties the session's list: the lines are made before it goes.
        std::vector<std::string> lines;
        int row = 0;
        for (const ItemInfo& item : m_items) {
            const int64_t price = row < m_numItemCountEdit ? prices[size_t(row)] : 0;
            lines.push_back("    " + ListedName(item) + "  :  " + PriceShown(price) + "  Zeny");
            ++row;
        }
        ModeMsg(MM_REQ_OPENSTORE, reinterpret_cast<intptr_t>(title.c_str()), 1);
        ChatLine("======================  SALE LIST  ======================", kListFrame);
        for (const std::string& line : lines)
            ChatLine(line, kListLine);
        PrintListEnd();
    }
    // Reached only when the request has been sent, so a refused OK leaves no such record.
    RecordReplayText(1, title.c_str());
}

// Takes prices and counts from the edits again, so the window must still exist when this runs.
// Items appear under their plain identified name, without the refine or card parts that ListedName
// adds.
void UIMerchantShopMakeWnd::PrintBuyList() {
    ChatLine("======================  BUY LIST  ======================", kListFrame);
    std::string text, name;
    int row = 0;
    for (const ItemInfo& item : m_items) {
        if (row >= m_numItemCountEdit)
            break;
        DigitText(m_priceEdits[row], text);
        const int64_t price = ReadNumber(text.c_str());
        DigitText(m_countEdits[row], text);
        const int64_t count = ReadNumber(text.c_str());
        item.GetIdentifiedName(name);
        ChatLine(FormatMsg(kMsgBuyLine, {name, PriceShown(price),
                                         FormatMoney(std::min<int64_t>(count, kHeldAndWantedCap))}),
                 kListLine);
        ++row;
    }
    PrintListEnd();
}

void UIMerchantShopMakeWnd::OnDraw() {
    ClearDC(0x0000FF);
    DrawTitleBar(false, "", m_w);
    DrawBox(0, kTitleHeight, m_w, m_h - 38, ColorChipColorRef(2, 2));
    const int bar = DrawButtonBar(0, m_w, m_isBuyingStore ? 2 : 1);
    // The edits are placed here because this is where the bar height is known, and because it
    // makes them follow each scroll.
    PlaceEdits(bar);
    if (m_isBuyingStore) {
        for (int r = 0; r < std::min(m_numItemCountEdit, m_visibleRows); ++r) {
            const int y = 57 + kCell * r;
            TextOutA(m_w - 125, y, GetMsgStr(kMsgStorePrice), 0, 0, 12, 0);
            TextOutA(m_w - 146, y, GetMsgStr(kMsgUnit), 0, 0, 12, 0);
            DrawItemWinMid(3, y - 13);
        }
    } else {
        for (int r = 0; r < 4; ++r) {
            const int y = 44 + kCell * r;
            TextOutA(m_w - 135, y + 13, GetMsgStr(kMsgShopRow), 0, 0, 12, 0);
            DrawItemWinMid(3, y);
        }
    }
    // Drawn twice, white one pixel right and down first, then black on top, which gives the title
    // a light edge.
    TextOutA(17, 4, m_title.c_str(), 0, 0, 12, 0xFFFFFF);
    TextOutA(16, 3, m_title.c_str(), 0, 0, 12, 0);
    TextOutA(2, 25, GetMsgStr(kMsgItems), 0, 0, 12, 0);
    if (m_isBuyingStore) {
        // The buying store has two stacked bars, the limit in the lower and the money in the
        // upper. With a bar of 21 in a window 249 high, the texts stand at y 233 and 212.
        const int limitY = m_h - bar + 5, moneyY = m_h - 2 * bar + 5;
        TextOutA(5, limitY, GetMsgStr(kMsgLimit), 0, 0, 12, 0);
        if (m_limitEdit)
            TextOutA(m_limitEdit->m_x + m_limitEdit->m_w + 5, limitY, "Zeny", 0, 0, 12, 0);
        TextOutA(5, moneyY, GetMsgStr(kMsgMoney), 0, 0, 12, 0);
        const std::string money = FormatMoney(g_session.m_money) + " Zeny";
        TextOutRight(155, moneyY, money.c_str(), 0, 0, 12, 0);
        char weight[48];
        std::snprintf(weight, sizeof weight, "Weight : %3d / %3d", g_session.m_weight,
                      g_session.m_maxWeight);
        const int64_t most = std::max(g_session.m_maxWeight, 1);
        // The colour changes from exactly half the maximum weight: 999 of 2000 is still plain,
        // 1000 is not. Raising the maximum to at least 1 keeps an empty load plain when the
        // maximum is 0.
        const uint32_t colour = int64_t(g_session.m_weight) * 2 < most ? 0 : 0x0000FF;
        TextOutRight(m_w - 20, moneyY, weight, 0, 0, 12, colour);
    }
    for (int slot = 0; slot < m_visibleRows * m_columns; ++slot) {
        const ItemInfo* item = ShownEntryAt(slot);
        if (!item)
            break;
        const int column = slot % m_columns, row = slot / m_columns;
        DrawItemIconWithCount(kCell * column + 7, kCell * row + 48, *item, false, false);
        DrawItemName(kCell * column + 39, kCell * row + 57, *item, 0, 0);
    }
}

void UIMerchantShopMakeWnd::OnLBtnDown(int x, int y) {
    if (y <= kTitleHeight - 1) {
        UIFrameWnd::OnLBtnDown(x, y);
        return;
    }
    CGameServices* game = GameMode();
    if (g_isReplayPlayback || !game)
        return;
    // Only the icon column, x 1 to 34, starts a drag.
    if (!(x > 0 && x < m_w - 20 && y > 26 && y < kCell * m_visibleRows + 44) || x > 34)
        return;
    // A click at y 80 gives 36 / 32 = 1, the second visible row. From y 27 to 43 the difference is
    // negative and the division rounds to 0, so that strip counts as the first row.
    const ItemInfo* entry = ShownEntryAt((y - 44) / kCell);
    if (!entry)
        return;
    // The item is read again from the session by its index, and the drag takes the whole listed
    // count.
    const ItemInfo listed = g_session.GetShopMakeItem(entry->m_itemIndex);
    game->SetDragItem(m_isBuyingStore ? kToStoreSource : kToShopSource, listed, listed.m_count, -1);
}

// Writes two blocks without data; the tags alone tell which kind of stall was open. The
// kWndMsgReplayState case looks for the second tag to reopen the matching source window, so the
// tags in both places must agree.
std::vector<uint8_t> UIMerchantShopMakeWnd::GetStateData() {
    std::vector<uint8_t> out;
    AppendTaggedBlock(out, m_isBuyingStore ? kTagStore : kTagShop, nullptr, 0);
    AppendTaggedBlock(out, m_isBuyingStore ? kTagStoreSource : kTagShopSource, nullptr, 0);
    return out;
}

intptr_t UIMerchantShopMakeWnd::SendMsg(UIWindow*, int message, intptr_t a, intptr_t b, intptr_t c,
                                        intptr_t d) {
    switch (message) {
    case kWndMsgCommand:
        if (a == kOk) {
            PressOk();
        } else if (a == kCancel) {
            // Recorded before PressCancel, which deletes the window. OK is recorded by PressOk
            // itself, together with the title.
            RecordReplayMsg(a, b, c, d);
            PressCancel();
        }
        return 0;
    case kWndMsgScrollRows:
        return ScrollBy(int(a));
    case kWndMsgPageUp:
        return ScrollBy(-(m_visibleRows - 1));
    case kWndMsgPageDown:
        return ScrollBy(m_visibleRows - 1);
    case kWndMsgRefreshItems:
        Refresh();
        return 0;
    case kWndMsgSetUp:
        TakeSavedRect(reinterpret_cast<WndRectInfo*>(a));
        return 0;
    case kWndMsgFinishDrop:
        AddDragged();
        return 0;
    case kWndMsgReplayState: {
        const auto* bytes = reinterpret_cast<const uint8_t*>(a);
        int source = 0;
        auto find = [&](uint16_t tag, const uint8_t*, size_t) {
            if (source == 0 && tag == kTagShopSource)
                source = kMerchantMirrorItemWnd;
            else if (source == 0 && tag == kTagStoreSource)
                source = kBuyingStoreMirrorItemWnd;
        };
        // The data is tried as a vending shop first and as a buying store only if that walk fails.
        // The first source tag found decides the window, and without one no window is opened.
        if (!WalkStateBlocks(bytes, size_t(b), kTagShop, find))
            WalkStateBlocks(bytes, size_t(b), kTagStore, find);
        if (source != 0)
            if (UIWindow* window = g_windowMgr.MakeWindow(source))
                window->SendMsg(this, kWndMsgRefreshItems, 0, 0, 0, 0);
        return 0;
    }
    default:
        return 0;
    }
}
