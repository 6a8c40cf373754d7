/*
 * Shows the player's storage in a main window with category tabs, in a separate window for a
 * checked category, and in a search window. The windows fill their own lists with copies of the
 * session's storage entries and then sort or filter those copies, so they need a refresh message
 * after the storage changes. The main window leads: its refresh, sort and back are passed on to
 * the open sub windows. A press starts a drag out of the storage, while an accepted drop becomes a
 * request to the game mode; the windows move no items themselves.
 */
#include "ui/windows/items/item_store_wnd.h"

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
#include "text/msg_string.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/check_box.h"
#include "ui/controls/control_support.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/resizer.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/static_text.h"
#include "ui/framework/control_ids.h"
#include "ui/framework/item_name_lines.h"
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

constexpr int kTitleHeight = 17;
constexpr int kCell = 32;
// The check box of category i has the id 126 + i, and SendMsg turns it back into the category: 128
// is category 2.
constexpr int kFirstCheck = 126;
constexpr int kResizeBottom = 3;
constexpr int kResizeCorner = 7;
constexpr int kFromInventory = 1;
constexpr int kFromStorage = 6;
constexpr int kFromCart = 9;
constexpr int kStoreCountMode = 7;
constexpr int kMsgTitle = 169;
constexpr int kMsgFindTitle = 1095;
constexpr int kMsgFirstCategory = 1465;
constexpr uint16_t kTagState = 20900;
constexpr uint16_t kTagOpen = 20901;
// A hidden control stands off the window.
constexpr int kAway = -100;

// The type count is needed because unused slots are zero, and 0 is itself a valid type: without
// the count, category 1 would also match type 0.
struct StoreCategory {
    int types[5];
    int typeCount;
    const char* checked;
    const char* unchecked;
};

// The row's index is the category everywhere: the tab, the check box, the window id after
// kItemStoreSubWnd, the bit in the saved mask and the message number after kMsgFirstCategory.
// Reordering the rows alone would break these links.
const StoreCategory kCategories[kStoreCategoryCount] = {
    {{0, 1, 2}, 3, "소비-1", "소비-2"},
    {{18}, 1, "캐시-1", "캐시-2"},
    {{4, 11, 12, 13, 14}, 5, "방어구-1", "방어구-2"},
    {{5, 8, 9, 15}, 4, "무기-1", "무기-2"},
    {{10, 16, 17, 19}, 4, "투사체-1", "투사체-2"},
    {{6}, 1, "카드-1", "카드-2"},
    {{3, 7}, 2, "기타-1", "기타-2"},
};

// Null when the current mode offers no game services; the press and drop helpers then leave the
// storage alone.
CGameServices* GameMode() {
    return dynamic_cast<CGameServices*>(g_modeMgr.GetCurMode());
}

void ModeMsg(int message, intptr_t a = 0, intptr_t b = 0) {
    if (CMode* mode = g_modeMgr.GetCurMode())
        mode->SendMsg(message, a, b, 0, 0);
}

std::string BasicPath(const char* name) {
    return UIPathText((std::string("유저인터페이스\\basic_interface\\") + name + ".bmp").c_str());
}

// Every entry's full name into its cached display name; false for an empty list.
bool MakeDisplayNames(UIWindow* window, std::list<ItemInfo>& list) {
    if (list.empty())
        return false;
    // The parts of a name are joined without separators. The result is cached on the entry because
    // sorting reads it many times over.
    for (ItemInfo& item : list) {
        std::string name;
        for (const ItemNamePart& part : MakeItemNameLines(window, item, 0))
            name += part.text;
        item.SetDisplayName(name);
    }
    return true;
}

// A stable byte-by-byte sort by the display name. The list's own sort relinks the nodes, so
// every entry keeps its cached name.
void SortByName(UIWindow* window, std::list<ItemInfo>& list) {
    // The comparison reads only the cached names, so they have to be made first.
    MakeDisplayNames(window, list);
    list.sort([](const ItemInfo& x, const ItemInfo& y) {
        return x.GetDisplayName() < y.GetDisplayName();
    });
}

// Drops the entries whose display name lacks the text; false for an empty list.
bool FilterByText(UIWindow* window, std::list<ItemInfo>& list, const std::string& text) {
    if (!MakeDisplayNames(window, list))
        return false;
    // A plain byte search, in which upper and lower case differ. The entries that stay keep their
    // order.
    list.remove_if([&](const ItemInfo& item) {
        return item.GetDisplayName().find(text) == std::string::npos;
    });
    return true;
}

// Replaces the list with copies in storage order, which is why callers sort again afterwards.
// Positions with item index 0 are empty and are skipped.
template <class Keep> void FillFromStorage(std::list<ItemInfo>& list, Keep&& keep) {
    list.clear();
    for (int pos = 0; pos < g_session.GetStorageItemCount(); ++pos) {
        const ItemInfo item = g_session.GetStorageItemAt(pos);
        if (item.m_itemIndex != 0 && keep(item.m_kind))
            list.push_back(item);
    }
}

// The drops the main and category windows take: the inventory and the cart, one at once, a
// stack through the count prompt.
void DropOnStorage(UIWindow* window) {
    CGameServices* game = GameMode();
    // Without a game mode the kind stays 0, which is not an accepted source.
    const int kind = game ? game->DragInfo().kind : 0;
    if (!game || g_windowMgr.GetWindow(kExchangeWnd) ||
        (kind != kFromInventory && kind != kFromCart)) {
        ModeMsg(MM_CANCEL_DRAG);
        return;
    }
    // A locked item is refused here, and the drag itself is not cancelled.
    if (game->IsDragItemLocked())
        return;
    if (game->DragInfo().count == 1) {
        window->SendMsg(window, kWndMsgFinishDrop, 0, 0, 0, 0);
        return;
    }
    g_windowMgr.SetWindowShow(kItemDropCntWnd, 1);
    if (UIWindow* prompt = g_windowMgr.GetWindow(kItemDropCntWnd))
        prompt->SendMsg(window, kWndMsgSetCountMode, kStoreCountMode, 0, 0, 0);
}

// The drag's source decides which request is sent; any other source sends none. The cancel comes
// last, because the drag info is held by reference and its index and count are read for the
// request.
void FinishStorageDrop() {
    if (CGameServices* game = GameMode()) {
        const GameDragInfo& drag = game->DragInfo();
        if (drag.kind == kFromInventory)
            ModeMsg(MM_REQ_PUT_STORAGE, drag.itemIndex, drag.count);
        else if (drag.kind == kFromCart)
            ModeMsg(MM_REQ_CART_TO_STORAGE, drag.itemIndex, drag.count);
    }
    ModeMsg(MM_CANCEL_DRAG);
}

// The entry under a point of the icon column that starts at iconX, or null.
const ItemInfo* StoreEntryAt(const std::list<ItemInfo>& list, int startRow, int rows, int iconX,
                             int x, int y) {
    // Only the icon column counts, so a point on an item's name gives null. With iconX 40 that
    // column is x from 40 to 71.
    if (x < iconX || x >= iconX + kCell || y < kTitleHeight || y >= kTitleHeight + kCell * rows)
        return nullptr;
    const int row = (y - kTitleHeight) / kCell;
    int cell = 0;
    long position = 0;
    for (const ItemInfo& item : list) {
        // The start row counts list positions, hidden entries included, while the cell counts only
        // shown ones: with startRow 2 and entry 2 hidden, entry 3 is row 0. The walk has to agree
        // with what ForEachShownEntry draws, or a press would take another item than the one seen.
        if (position++ < startRow || UIItemBaseWnd::IsHiddenEntry(item))
            continue;
        // The pointer leads into the window's own list and is good only until the next refill.
        if (cell++ == row)
            return &item;
    }
    return nullptr;
}

void PressStorageEntry(const ItemInfo* entry) {
    CGameServices* game = GameMode();
    if (!entry || !game || entry->m_isLocked)
        return;
    // Looked up again in the session, so the drag gets the storage's present count and not the one
    // copied at the last refill.
    const ItemInfo stored = g_session.GetStorageItem(entry->m_itemIndex);
    game->SetDragItem(kFromStorage, stored, stored.m_count, -1);
}

// At the main window's cell of the row, in every storage window.
void ShowStorageTooltip(UIWindow* window, const ItemInfo* entry, int y) {
    CMode* mode = g_modeMgr.GetCurMode();
    if (!entry || !mode)
        return;
    // The tip stands 16 pixels above the cell: y 60 lies in row 1, and 1 + 32 gives 33 for a cell
    // whose top is at 49.
    int sx = 40, sy = 1 + kCell * ((y - kTitleHeight) / kCell);
    window->GetGlobalCoor(sx, sy);
    mode->ShowTooltip(entry->MakeFullName().c_str(), sx, sy, g_session.GetItemListColor(*entry));
}

void DescribeEntry(UIWindow* window, const ItemInfo* entry) {
    if (!entry)
        return;
    // The message carries the address of this copy, which lives only until the function returns.
    ItemInfo item = *entry;
    if (UIWindow* description = g_windowMgr.MakeWindow(kItemCollectionWnd))
        description->SendMsg(window, kWndMsgShowItem, reinterpret_cast<intptr_t>(&item), 0, 0, 0);
}

// Like the two makers below, it returns null when memory runs out; the window's member then stays
// null and is tested before use.
UIStaticText* MakeTitle(UIWindow* parent, int w, const char* text) {
    auto* title = new (std::nothrow) UIStaticText();
    if (!title)
        return nullptr;
    title->Create(w, 15);
    title->Move(16, 2);
    title->SetText(text, 1);
    parent->AddChild(title);
    return title;
}

// The grip stands at the lower right corner whatever its direction. The direction comes back as
// the first value of kWndMsgResizeGrip, where a window accepts only its own.
UIResizer* MakeGrip(UIWindow* parent, int w, int h, int direction) {
    auto* grip = new (std::nothrow) UIResizer();
    if (!grip)
        return nullptr;
    grip->Create(16, 16);
    grip->Move(w - 15, h - 15);
    grip->SetDirection(direction);
    grip->SetBitmapName(UIPathText("유저인터페이스\\btn_resize.bmp").c_str());
    grip->SetColor(0xFFFF00FF, 0xFFFF00FF);
    parent->AddChild(grip);
    return grip;
}

UIScrollBar* MakeBar(UIWindow* parent, int w, int length) {
    auto* bar = new (std::nothrow) UIScrollBar();
    if (!bar)
        return nullptr;
    bar->Setup(w - 15, 14, 1, length);
    parent->AddChild(bar);
    return bar;
}

void MoveBar(UIScrollBar* bar, int w, int length) {
    if (!bar)
        return;
    bar->Move(w - 15, 14);
    bar->Resize(bar->m_w, length);
}

// The rectangle has to be large enough and lie wholly on the screen: with a screen width of 1024,
// one that is 280 wide may start at x 744 at most.
bool IsValidStoreRect(const WndRectInfo& r, int minW, int minH) {
    return r.width >= minW && r.height >= minH && r.x >= 0 &&
           r.x <= g_windowMgr.m_width - r.width && r.y >= 0 &&
           r.y <= g_windowMgr.m_height - r.height;
}

} // namespace

// A negative category accepts every type, which lets the search window use -1 for the whole
// storage. A category past the table accepts none.
bool IsStoreCategoryType(int category, int type) {
    if (category < 0)
        return true;
    if (category >= kStoreCategoryCount)
        return false;
    const StoreCategory& c = kCategories[category];
    return std::find(c.types, c.types + c.typeCount, type) != c.types + c.typeCount;
}

// ---- the main window

UIItemStoreWnd::UIItemStoreWnd() {
    m_drawCounts = 1;
    m_hasButtonBar = 1;
    m_columns = 1;
}

UIItemStoreWnd::~UIItemStoreWnd() = default;

void UIItemStoreWnd::OnCreate(int w, int h) {
    m_titleText = MakeTitle(this, 70, GetMsgStr(kMsgTitle));
    m_resizer = MakeGrip(this, w, h, kResizeBottom);
    m_tabStrip = new (std::nothrow) UITab();
    if (m_tabStrip) {
        m_tabStrip->Create(20, 209);
        m_tabStrip->Move(0, 17);
        m_tabStrip->m_tabCount = kStoreCategoryCount;
        m_tabStrip->m_style = 3;
        AddChild(m_tabStrip);
        m_tabStrip->SendMsg(this, kWndMsgSetCountMode, 0, 0, 0, 0);
    }
    m_scrollBar = MakeBar(this, w, h - 69);
    m_searchEdit = new (std::nothrow) UIEditCtrl();
    if (m_searchEdit) {
        m_searchEdit->Create(65, 16);
        m_searchEdit->Move(w - 225, h - 23);
        m_searchEdit->SetLimit(20);
        m_searchEdit->SetBackColor(202, 202, 202);
        AddChild(m_searchEdit);
    }
    // The slots are 0 for close, 1 for sort, 2 for find and 3 for back. Sort and back share one
    // place, so back is made off the window and PlaceSortOrBack swaps the two.
    m_buttons[0] = MakeStateButton(this, "유저인터페이스\\btn_close", w - 61, h - 24, kClose);
    m_buttons[1] =
        MakeStateButton(this, "유저인터페이스\\btn_sort", w - 105, h - 24, kStoreSortCode);
    m_buttons[2] =
        MakeStateButton(this, "유저인터페이스\\btn_find", w - 151, h - 24, kStoreFindCode);
    m_buttons[3] = MakeStateButton(this, "유저인터페이스\\btn_back", kAway, kAway, kStoreBackCode);
    // A box that could not be made leaves null in its slot and the loop goes on, so later code
    // tests the slots one by one.
    for (int i = 0; i < kStoreCategoryCount; ++i) {
        auto* check = new (std::nothrow) UICheckBox();
        m_categoryChecks[i] = check;
        if (!check)
            continue;
        check->Create(23, 23);
        check->Move(45 + 30 * i, h - 52);
        check->SetBitmaps(BasicPath(kCategories[i].checked).c_str(),
                          BasicPath(kCategories[i].unchecked).c_str());
        check->SetToolTip(GetMsgStr(kMsgFirstCategory + i));
        check->m_id = kFirstCheck + i;
        // Cleared without a notice, so no category window opens yet. The saved boxes are checked
        // later, by kWndMsgSetUp.
        check->SetCheckNoNotify(0);
        AddChild(check);
    }
    m_confirmCode = kStoreFindCode;
    m_countText.clear();
    // A height of 330 leaves 256 pixels, which is exactly 8 rows.
    m_rows = (h - 74) / kCell;
    m_columns = 1;
    SendMsg(this, kWndMsgRefreshItems, 0, 0, 0, 0);
}

// Narrows the open tab by its code in m_typeFilter; for a tab with a case of its own, an unlisted
// code shows nothing. Set-up stores 3, 3, 3, 3, 4, and with these codes a tab passes its
// category's full set of types. The other tabs ignore the code.
bool UIItemStoreWnd::PassesTypeFilter(int type) const {
    switch (m_category) {
    case 0:
        switch (m_typeFilter[0]) {
        case 0:
            return type == 0;
        case 2:
            return type == 1 || type == 2;
        case 3:
            return type >= 0 && type <= 2;
        default:
            return false;
        }
    case 2:
        return (m_typeFilter[2] == 1 || m_typeFilter[2] == 3) && IsStoreCategoryType(2, type);
    case 3:
        if (m_typeFilter[3] == 0)
            return type == 5 || type == 8 || type == 9;
        return m_typeFilter[3] == 3 && IsStoreCategoryType(3, type);
    case 4:
        return m_typeFilter[4] == 4 && IsStoreCategoryType(4, type);
    default:
        return IsStoreCategoryType(m_category, type);
    }
}

// Looks the windows up by id at each call and does not rely on m_subWnds, so a closed window is
// simply skipped.
void UIItemStoreWnd::TellSubWindows(int message, bool findToo, intptr_t a) {
    for (int i = 0; i < kStoreCategoryCount; ++i)
        if (UIWindow* sub = g_windowMgr.GetWindow(kItemStoreSubWnd + i))
            sub->SendMsg(this, message, a, 0, 0, 0);
    if (findToo)
        if (UIWindow* find = g_windowMgr.GetWindow(kItemStoreFindWnd))
            find->SendMsg(this, message, a, 0, 0, 0);
}

void UIItemStoreWnd::Refill(intptr_t a) {
    FillFromStorage(m_itemList, [this](int type) { return PassesTypeFilter(type); });
    // The fill brought back the storage order, so a sorted view has to be sorted again.
    if (m_isSorted)
        SortByName(this, m_itemList);
    const char* search = m_searchEdit ? m_searchEdit->GetText() : "";
    // The text in the edit counts only for a refresh that carries the find code. The search then
    // works on what the tab's type filter has let through.
    if (a == kStoreFindCode && search && *search) {
        if (FilterByText(this, m_itemList, search)) {
            Invalidate();
            UpdateScrollBar();
            TellSubWindows(kWndMsgRefreshItems, true);
        }
        return;
    }
    TellSubWindows(kWndMsgRefreshItems, true);
    Invalidate();
    UpdateScrollBar();
}

// Reads m_isSorted, m_w and m_h, so it has to run after a change to any of them.
void UIItemStoreWnd::PlaceSortOrBack() {
    UIWindow* shown = m_buttons[m_isSorted ? 3 : 1];
    UIWindow* hidden = m_buttons[m_isSorted ? 1 : 3];
    if (shown)
        shown->Move(m_w - 105, m_h - 24);
    if (hidden)
        hidden->Move(kAway, kAway);
}

void UIItemStoreWnd::ResizeMain(int w, int h) {
    w = std::clamp(w, 232, 320);
    // Truncation rounds toward 280: the limits 232 and 320 end at 248 and 312, and 300 ends at
    // 280.
    w = 280 + kCell * ((w - 280) / kCell);
    h = std::min(h, g_windowMgr.m_height * 7 / 10);
    // The floor of 330 is applied last and wins over the limit of 70 percent on a low screen. With
    // a screen height of 768, a request of 600 becomes 537 and then 330 + 32 * 6 = 522.
    h = std::max(330, 330 + kCell * ((h - 330) / kCell));
    if (w != m_w || h != m_h) {
        Resize(w, h);
        m_rows = (h - 74) / kCell;
        m_columns = 1;
        if (m_resizer)
            m_resizer->Move(w - 15, h - 15);
        if (m_buttons[0])
            m_buttons[0]->Move(w - 61, h - 24);
        PlaceSortOrBack();
        if (m_buttons[2])
            m_buttons[2]->Move(w - 151, h - 24);
        for (int i = 0; i < kStoreCategoryCount; ++i)
            if (m_categoryChecks[i])
                m_categoryChecks[i]->Move(45 + 30 * i, h - 55);
        MoveBar(m_scrollBar, w, h - 74);
        if (m_searchEdit)
            m_searchEdit->Move(w - 225, h - 23);
        UpdateScrollBar();
    }
    // Done even when the size stays the same, since set-up moves the window just before it asks
    // for the saved size.
    g_windowMgr.UpdateSnapRect(this);
}

// Bit i of extra[0] says that the window of category i is open: category 3 is 1 << 3 = 8. Without
// a saved rectangle there is nothing to mark.
void UIItemStoreWnd::SetSavedMaskBit(int category, bool on) {
    if (!m_storeInfo)
        return;
    const auto bit = uint8_t(1u << category);
    auto mask = uint8_t(m_storeInfo->extra[0]);
    m_storeInfo->extra[0] = on ? (mask | bit) : (mask & ~bit);
}

// Follows the box: a checked one opens the category's window, a cleared one closes it. The
// category indexes the arrays directly, so the caller has to keep it within the table.
void UIItemStoreWnd::CategoryChanged(int category) {
    UICheckBox* check = m_categoryChecks[category];
    if (check && check->m_state) {
        m_subWnds[category] = g_windowMgr.MakeWindow(kItemStoreSubWnd + category);
        SetSavedMaskBit(category, true);
        return;
    }
    // Cleared before the deletion, so that nothing that runs while the window closes can find the
    // old pointer.
    m_subWnds[category] = nullptr;
    // The window may be gone already, when its own closing was what cleared the box.
    if (g_windowMgr.GetWindow(kItemStoreSubWnd + category))
        g_windowMgr.DeleteWindow(kItemStoreSubWnd + category);
    if (!m_storeInfo)
        return;
    // Rebuilt from the windows that are really open, which drops the bit of the closed one.
    uint8_t mask = 0;
    for (int i = 0; i < kStoreCategoryCount; ++i)
        if (m_subWnds[i] && g_windowMgr.GetWindow(kItemStoreSubWnd + i))
            mask |= uint8_t(1u << i);
    m_storeInfo->extra[0] = mask;
}

void UIItemStoreWnd::PressClose() {
    // Each closed sub window unchecks its box, so the saved mask ends empty; a box checked
    // without its window is unchecked here for the same end.
    for (int i = 0; i < kStoreCategoryCount; ++i) {
        g_windowMgr.DeleteWindow(kItemStoreSubWnd + i);
        SendMsg(this, kWndMsgStoreSubClosed, i, 0, 0, 0);
    }
    g_windowMgr.DeleteWindow(kItemStoreFindWnd);
    m_findWnd = nullptr;
    // This only asks for the storage to be closed; the main window is not deleted here.
    ModeMsg(MM_REQ_CLOSE_STORAGE);
}

void UIItemStoreWnd::PressBack() {
    // The flag goes first, because the refill sorts again as long as it is set.
    m_isSorted = 0;
    PlaceSortOrBack();
    SendMsg(this, kWndMsgRefreshItems, 0, 0, 0, 0);
    // The search window is left out, so if it was sorted it stays sorted.
    TellSubWindows(kWndMsgStoreBack, false);
}

void UIItemStoreWnd::PressSort() {
    // Sorts the copies already listed, without a refill. The flag set below keeps later refills
    // sorted too.
    SortByName(this, m_itemList);
    Invalidate();
    UpdateScrollBar();
    m_isSorted = 1;
    PlaceSortOrBack();
    TellSubWindows(kWndMsgStoreSort, true);
}

void UIItemStoreWnd::PressFind() {
    const char* text = m_searchEdit ? m_searchEdit->GetText() : nullptr;
    if (!text || !*text)
        return;
    // Copied, because the buffer belongs to the edit, which is emptied at the end.
    const std::string search = text;
    m_findWnd = g_windowMgr.MakeWindow(kItemStoreFindWnd);
    if (auto* find = dynamic_cast<UIItemStoreFindWnd*>(m_findWnd)) {
        // The text has to be in place before the refresh, whose refill filters by it. That refill
        // covers the whole storage and not just the open tab.
        find->SetSearchText(search);
        find->SendMsg(this, kWndMsgRefreshItems, kStoreFindCode, 0, 0, 0);
        find->SendMsg(this, kWndMsgStoreFind, 0, 0, 0, 0);
    }
    // Reached only when the edit gave some text, so the pointer cannot be null here.
    m_searchEdit->SetText("");
}

intptr_t UIItemStoreWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                 intptr_t d) {
    switch (message) {
    case kWndMsgCommand:
        if (a >= kFirstCheck && a < kFirstCheck + kStoreCategoryCount)
            CategoryChanged(int(a - kFirstCheck));
        else if (a == kClose)
            PressClose();
        else if (a == kStoreBackCode)
            PressBack();
        else if (a == kStoreSortCode)
            PressSort();
        else if (a == kStoreFindCode)
            PressFind();
        return 0;
    case kWndMsgResizeGrip:
        if (a == kResizeBottom)
            ResizeMain(int(b), int(c));
        return 0;
    case kWndMsgSelectTab:
        // Clamped because a negative category would pass every type.
        m_category = std::clamp(int(a), 0, kStoreCategoryCount - 1);
        Invalidate();
        SendMsg(this, kWndMsgRefreshItems, 0, 0, 0, 0);
        return 0;
    case kWndMsgRefreshItems:
        Refill(a);
        return 0;
    case kWndMsgSetUp:
        m_storeInfo = reinterpret_cast<WndRectInfo*>(a);
        if (m_storeInfo) {
            // The default clears the mask of open category windows but carries extra[1] over.
            if (!IsValidStoreRect(*m_storeInfo, 280, 120))
                *m_storeInfo = WndRectInfo{360, 200, 280, 330, {0, m_storeInfo->extra[1]}};
            Move(m_storeInfo->x, m_storeInfo->y);
            SendMsg(this, kWndMsgResizeGrip, kResizeBottom, m_storeInfo->width, m_storeInfo->height,
                    0);
            const int saved[5] = {3, 3, 3, 3, 4};
            std::copy(saved, saved + 5, m_typeFilter);
            // Taken out before the loop, because checking a box leads to CategoryChanged, which
            // writes extra[0]. A mask of 5 checks boxes 0 and 2, and their notices open the two
            // windows.
            const auto mask = uint8_t(m_storeInfo->extra[0]);
            for (int i = 0; i < kStoreCategoryCount; ++i)
                if ((mask >> i) & 1 && m_categoryChecks[i])
                    m_categoryChecks[i]->SetCheck(1);
        }
        Invalidate();
        SendMsg(this, kWndMsgRefreshItems, 0, 0, 0, 0);
        return 0;
    case kWndMsgFinishDrop:
        FinishStorageDrop();
        return 0;
    case kWndMsgStoreCount:
        // Both numbers come with the message and are not counted from the list: 42 and 300 show as
        // "42/300".
        m_countText = std::to_string(int(a)) + "/" + std::to_string(int(b));
        Invalidate();
        return 0;
    case kWndMsgStoreSubClosed:
        // Clearing the box leads to CategoryChanged, which drops the pointer and the mask bit. A
        // box that is already clear is left alone, which ends the round trip between box and
        // window.
        if (a >= 0 && a < kStoreCategoryCount && m_categoryChecks[a] &&
            m_categoryChecks[a]->m_state)
            m_categoryChecks[a]->SetCheck(0);
        return 0;
    case kWndMsgReplayState: {
        // The presence of the tag is all that matters. The list is then filled from the session,
        // as the blocks carry no items.
        bool open = false;
        WalkStateBlocks(
            reinterpret_cast<const uint8_t*>(a), size_t(b), kTagState,
            [&](uint16_t tag, const uint8_t*, size_t) { open = open || tag == kTagOpen; });
        if (open)
            SendMsg(this, kWndMsgRefreshItems, 0, 0, 0, 0);
        return 0;
    }
    default:
        return UIItemBaseWnd::SendMsg(sender, message, a, b, c, d);
    }
}

void UIItemStoreWnd::StoreInfo() {
    if (!m_storeInfo)
        return;
    // Written field by field so that the category mask in extra survives; assigning a whole new
    // rectangle would clear it.
    m_storeInfo->x = m_x;
    m_storeInfo->y = m_y;
    m_storeInfo->width = m_w;
    m_storeInfo->height = m_h;
}

// Writes two blocks without content, the state's own tag and the one that marks the window as
// open, which kWndMsgReplayState looks for.
std::vector<uint8_t> UIItemStoreWnd::GetStateData() {
    std::vector<uint8_t> out;
    AppendTaggedBlock(out, kTagState, nullptr, 0);
    AppendTaggedBlock(out, kTagOpen, nullptr, 0);
    return out;
}

intptr_t UIItemStoreWnd::DragAndDrop(int, int, void*) {
    DropOnStorage(this);
    return 0;
}

void UIItemStoreWnd::OnLBtnDown(int x, int y) {
    if (y <= kTitleHeight - 1) {
        UIItemBaseWnd::OnLBtnDown(x, y);
        return;
    }
    // During a playback a press starts no drag.
    if (g_isReplayPlayback)
        return;
    PressStorageEntry(StoreEntryAt(m_itemList, m_startRow, m_rows, 40, x, y));
}

void UIItemStoreWnd::OnRBtnDown(int x, int y) {
    DescribeEntry(this, StoreEntryAt(m_itemList, m_startRow, m_rows, 40, x, y));
}

void UIItemStoreWnd::OnMouseHover(int x, int y) {
    UIItemBaseWnd::OnMouseHover(x, y);
    ShowStorageTooltip(this, StoreEntryAt(m_itemList, m_startRow, m_rows, 40, x, y), y);
}

void UIItemStoreWnd::OnDraw() {
    DrawTitleBar(false, "", m_w);
    // Folded to its title bar, the window draws nothing more.
    if (m_h == kTitleHeight)
        return;
    const uint32_t chip = ColorChipColorRef(2, 2);
    DrawBox(20, 17, m_w - 20, m_h - 17 - 21, chip);
    DrawButtonBar(3, m_w, 1);
    // The cell picture is looked up once for all the rows of a frame.
    CBitmapRes* cell = LoadUIBitmap("유저인터페이스\\basic_interface\\itemwin_mid.bmp");
    for (int r = 0; r < m_rows; ++r)
        DrawBitmap(40, 17 + kCell * r, cell, false);
    // The name field right of the icons: at width 280 it is 32 * 7 - 32 = 192 pixels wide, from x
    // 72.
    DrawBox(72, 17, kCell * ((m_w - 40) / kCell) - kCell, kCell * m_rows, chip);
    ForEachShownEntry([&](const ItemInfo& item, int, int row, int) {
        DrawItemIconWithCount(44, 21 + kCell * row, item, false, false);
        DrawItemName(80, 29 + kCell * row, 180, item, 12);
    });
    TextOutA(12, m_h - 20, m_countText.c_str(), 0, 0, 12, 0);
}

// ---- the category and search windows

UIItemStoreSubWnd::UIItemStoreSubWnd() {
    m_columns = 1;
    m_rows = 3;
    m_startRow = 0;
}

UIItemStoreSubWnd::~UIItemStoreSubWnd() = default;

void UIItemStoreSubWnd::OnCreate(int w, int h) {
    // The category comes from the window id, the reverse of how the main window opens it. It has
    // to be set before the refresh at the end, which filters by it.
    m_category = IsFindWnd() ? -1 : std::clamp(m_id - kItemStoreSubWnd, 0, kStoreCategoryCount - 1);
    m_scrollBar = MakeBar(this, w, h - 38);
    m_titleText = MakeTitle(this, w - 32, "서브창고");
    if (m_titleText) {
        const int text = IsFindWnd() ? kMsgFindTitle : kMsgFirstCategory + m_category;
        m_titleText->SetTextEllipsis(GetMsgStr(text));
    }
    m_resizer = MakeGrip(this, w, h, kResizeCorner);
    // A height of 145 gives 107 / 32 = 3 rows, and 305 gives 267 / 32 = 8.
    m_rows = (h - 38) / kCell;
    m_columns = 1;
    SendMsg(this, kWndMsgRefreshItems, 0, 0, 0, 0);
}

void UIItemStoreFindWnd::OnCreate(int w, int h) {
    // The shared part comes first and already makes the first fill. The close button is extra, and
    // ResizeSub keeps it at the right edge.
    UIItemStoreSubWnd::OnCreate(w, h);
    m_closeButton = MakeCloseButton(nullptr, w);
    if (m_closeButton)
        m_closeButton->Move(w - 16, 3);
}

void UIItemStoreSubWnd::Refill() {
    FillFromStorage(m_itemList, [this](int type) { return IsStoreCategoryType(m_category, type); });
    if (m_isSorted)
        SortByName(this, m_itemList);
    // The text is applied again at each refill, so the result follows the storage. With no entries
    // to filter, a category window redraws and stops here, while the search window goes on to
    // update its scroll bar.
    if (!m_searchText.empty() && !FilterByText(this, m_itemList, m_searchText) && !IsFindWnd()) {
        // An empty list is still drawn again, so that what it showed before goes.
        Invalidate();
        return;
    }
    Invalidate();
    UpdateScrollBar();
}

void UIItemStoreSubWnd::ResizeSub(int w, int h) {
    w = std::min(w, 320);
    // Widths become 140 + 32 k, up to 300: 200 ends at 172, and 320 gives 180 / 32 = 5 and ends at
    // 300.
    w = w >= 140 ? 140 + kCell * ((w - 140) / kCell) : 140;
    w = std::min(w, 300);
    h = std::min(h, 336);
    // Steps are counted from 160 but built up from 145, so a request has to be 15 pixels larger
    // than the height it yields: 192 gives 177, while 191 still gives 145.
    h = h >= 160 ? 145 + kCell * ((h - 160) / kCell) : 145;
    h = std::clamp(h, 145, 305);
    if (w != m_w || h != m_h) {
        // Back to the top, since the old start row may not suit the new number of rows.
        m_startRow = 0;
        Resize(w, h);
        if (m_resizer)
            m_resizer->Move(w - 15, h - 15);
        MoveBar(m_scrollBar, w, h - 38);
        // Only the search window has a close button, so the shared code asks for that type first.
        if (auto* find = dynamic_cast<UIItemStoreFindWnd*>(this))
            if (find->m_closeButton)
                find->m_closeButton->Move(w - 16, 3);
        m_rows = (h - 38) / kCell;
        UpdateScrollBar();
    }
    g_windowMgr.UpdateSnapRect(this);
}

intptr_t UIItemStoreSubWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b,
                                    intptr_t c, intptr_t d) {
    switch (message) {
    case kWndMsgResizeGrip:
        if (a == kResizeCorner)
            ResizeSub(int(b), int(c));
        return 0;
    case kWndMsgRefreshItems:
        Refill();
        return 0;
    case kWndMsgSetUp:
        m_storeInfo = reinterpret_cast<WndRectInfo*>(a);
        if (m_storeInfo) {
            // The search window's rectangle is checked here and replaced by a default, which
            // ResizeSub rounds from 280 x 312 to 268 x 305. The category windows go through the
            // shared check with their category number.
            if (IsFindWnd() && !IsValidStoreRect(*m_storeInfo, 140, 145))
                *m_storeInfo = WndRectInfo{510, 360, 280, 312, {}};
            else if (!IsFindWnd())
                ApplyWindowCheck("UIItemStoreSubWnd", *m_storeInfo, g_windowMgr.m_width,
                                 g_windowMgr.m_height, m_category);
            Move(m_storeInfo->x, m_storeInfo->y);
            // The saved size comes back by the window's own 145 + 32 k rule.
            const int savedH = m_storeInfo->height;
            // Makes up for the 15 pixels by which ResizeSub shortens a request: a saved 177 is
            // asked for as 192 and comes out as 177. Passed on as it is, 177 would give 17 / 32 =
            // 0 and shrink the window to 145.
            ResizeSub(m_storeInfo->width, savedH > 145 ? savedH + 15 : savedH);
        }
        Refill();
        return 0;
    case kWndMsgFinishDrop:
        FinishStorageDrop();
        return 0;
    case kWndMsgStoreCount:
        m_countText = std::to_string(int(a)) + "/" + std::to_string(int(b));
        Invalidate();
        return 0;
    case kWndMsgStoreBack:
        m_isSorted = 0;
        Refill();
        return 0;
    case kWndMsgStoreSort:
        // Sorts the entries at hand and sets the flag, so that refills keep the order until
        // kWndMsgStoreBack clears it.
        SortByName(this, m_itemList);
        Invalidate();
        UpdateScrollBar();
        m_isSorted = 1;
        return 0;
    case kWndMsgStoreFind:
        // After a refresh with the same text the list is already filtered, and this removes
        // nothing more.
        if (!m_searchText.empty() && FilterByText(this, m_itemList, m_searchText)) {
            Invalidate();
            UpdateScrollBar();
        }
        return 0;
    case kWndMsgCommand:
        // Commands end here and do not reach the base window. The search window handles its close
        // button before it would get this far.
        return 0;
    default:
        return UIItemBaseWnd::SendMsg(sender, message, a, b, c, d);
    }
}

intptr_t UIItemStoreFindWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b,
                                     intptr_t c, intptr_t d) {
    if (message == kWndMsgCommand) {
        if (a == kClose) {
            // After the deletion only globals are used, as this object may be gone. The main
            // window's pointer is cleared so that it does not dangle.
            g_windowMgr.DeleteWindow(kItemStoreFindWnd);
            if (auto* store = dynamic_cast<UIItemStoreWnd*>(g_windowMgr.GetWindow(kItemStoreWnd)))
                store->m_findWnd = nullptr;
        }
        return 0;
    }
    return UIItemStoreSubWnd::SendMsg(sender, message, a, b, c, d);
}

void UIItemStoreSubWnd::StoreInfo() {
    // Sub windows keep nothing in extra, so the whole rectangle can be replaced.
    if (m_storeInfo)
        *m_storeInfo = WndRectInfo{m_x, m_y, m_w, m_h, {}};
}

intptr_t UIItemStoreSubWnd::DragAndDrop(int, int, void*) {
    DropOnStorage(this);
    return 0;
}

intptr_t UIItemStoreFindWnd::DragAndDrop(int, int, void*) {
    // Search results take no drops: the drag just ends, whatever its source.
    ModeMsg(MM_CANCEL_DRAG);
    return 0;
}

void UIItemStoreSubWnd::OnLBtnDown(int x, int y) {
    if (y <= kTitleHeight - 1) {
        UIItemBaseWnd::OnLBtnDown(x, y);
        return;
    }
    // Icons start at x 10 here and at 40 in the main window, whose left side holds the tab strip.
    // The hit tests and OnDraw have to use the same value.
    PressStorageEntry(StoreEntryAt(m_itemList, m_startRow, m_rows, 10, x, y));
}

void UIItemStoreSubWnd::OnRBtnDown(int x, int y) {
    DescribeEntry(this, StoreEntryAt(m_itemList, m_startRow, m_rows, 10, x, y));
}

void UIItemStoreSubWnd::OnMouseHover(int x, int y) {
    UIItemBaseWnd::OnMouseHover(x, y);
    ShowStorageTooltip(this, StoreEntryAt(m_itemList, m_startRow, m_rows, 10, x, y), y);
}

void UIItemStoreSubWnd::OnDraw() {
    DrawTitleBar(true, "", m_w);
    if (m_h == kTitleHeight)
        return;
    const uint32_t chip = ColorChipColorRef(2, 2);
    DrawBox(0, 17, m_w, m_h - 38, chip);
    DrawButtonBar(0, m_w, 1);
    for (int r = 0; r < m_rows; ++r)
        DrawItemWinMid(10, 17 + kCell * r);
    DrawBox(72, 17, kCell * ((m_w - 40) / kCell) - kCell, kCell * m_rows, chip);
    ForEachShownEntry([&](const ItemInfo& item, int, int row, int) {
        DrawItemIconWithCount(14, 21 + kCell * row, item, false, false);
        // The name's width follows the window: 268 leaves 192 pixels, and 140 leaves 64.
        DrawItemName(50, 29 + kCell * row, m_w - 76, item, 12);
    });
    TextOutA(16, m_h - 20, m_countText.c_str(), 0, 0, 12, 0);
}
