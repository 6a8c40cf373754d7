/*
 * Shows the character's inventory as a scrolling grid behind four tabs and turns mouse actions on
 * it into requests to the current game mode. The grid draws from a list that is rebuilt from the
 * session whenever the tab changes or a refresh message arrives, so the session stays the source
 * of truth. Drops from other windows are either finished at once or parked until a count prompt
 * reports back through the message handler. Size, position, tab and filters live in a record
 * handed over at set-up; restoring must size the window and fill the list before it is minimised
 * again.
 */
#include "ui/windows/items/item_wnd.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <new>
#include <string>

#include "app/mode.h"
#include "app/mode_messages.h"
#include "app/mode_mgr.h"
#include "app/replay_status.h"
#include "app/window_messages.h"
#include "net/packet_fields.h"
#include "net/packet_ids.h"
#include "net/vel_connection.h"
#include "session/drag_info.h"
#include "session/game_session.h"
#include "text/msg_format.h"
#include "text/msg_string.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/check_box.h"
#include "ui/controls/control_support.h"
#include "ui/controls/resizer.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/tab_control.h"
#include "ui/framework/control_ids.h"
#include "ui/framework/snap_mgr.h"
#include "ui/framework/ui_rect_info.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/account/window_parts.h"
#include "world/game_services.h"

namespace {

// Doubles as the height of the minimised window, so comparing m_h with it is how the code tells
// that the window is folded.
constexpr int kTitleHeight = 17;
constexpr int kNoDropCheck = kCheckBox;
constexpr int kResizeBottomRight = 7;
constexpr int kFavouriteTab = 3;
constexpr int kMsgTitle = 106;
constexpr int kMsgItemTooltip = 183;
constexpr int kMsgUseAsk = 1226;
constexpr int kWndMsgCraftMaterial = 75;
constexpr int kWndMsgMailItem = 104;
// The position of a caption is its tab number, so the order must agree with kTabFilters and with
// kFavouriteTab, which is the last entry here.
constexpr int kTabCaptions[] = {1465, 2050, 1471, 2051};
// One filter for each of tabs 0 to 2; each picks the row of kTabFilters that lists the most types
// for its tab.
constexpr int kDefaultFilters[3] = {3, 3, 4};

// Drag source kinds the inventory takes.
constexpr int kFromInventory = 1;
constexpr int kFromEquipment = 2;
constexpr int kFromStorage = 6;
constexpr int kFromCart = 9;
constexpr int kFromCrafting = 14;
constexpr int kFromMail = 15;
constexpr int kCountModeToInventory = 6;

// Packs item types into a bit mask, one bit per type: Types({1, 2}) gives 2 + 4 = 6. Types must
// lie between 0 and 31 to fit the 32 bits.
constexpr uint32_t Types(std::initializer_list<int> types) {
    uint32_t mask = 0;
    for (int type : types)
        mask |= 1u << type;
    return mask;
}

// The item types each tab lists under each of its filters.
struct TabFilterRow {
    int tab, filter;
    uint32_t types;
};
// A tab and filter pair without a row here, such as tab 0 with filter 1, lists nothing.
constexpr TabFilterRow kTabFilters[] = {
    {0, 0, Types({0})},
    {0, 2, Types({1, 2})},
    {0, 3, Types({0, 1, 2, 18})},
    {1, 0, Types({5, 8, 9})},
    {1, 1, Types({4, 11, 12, 13, 14})},
    {1, 3, Types({4, 5, 8, 9, 11, 12, 13, 14, 15})},
    {2, 4, Types({3, 6, 7, 10, 16, 17, 19})},
};

// Null when there is no current mode or when it does not offer the game services, so callers test
// the result first.
CGameServices* GameMode() {
    return dynamic_cast<CGameServices*>(g_modeMgr.GetCurMode());
}

// The message is dropped silently when no mode is running.
void ModeMsg(int message, intptr_t a = 0, intptr_t b = 0) {
    if (CMode* mode = g_modeMgr.GetCurMode())
        mode->SendMsg(message, a, b, 0, 0);
}

bool IsIdentified(const ItemInfo& item) {
    return item.m_identified != 0;
}

void UseItem(const ItemInfo& item) {
    ModeMsg(MM_REQ_USE_ITEM, item.m_itemIndex);
}

// Ordinary gear must be identified, have a place to be worn and not be worn already. Pet
// accessories need only be identified, since they may have no equip mask.
void WearItem(const ItemInfo& item) {
    const bool wearable = item.m_equipMask != 0 && item.m_wornMask == 0 && IsIdentified(item);
    if (wearable || (IsIdentified(item) && g_session.IsPetAccessory(item.GetItemId())))
        ModeMsg(MM_REQ_WEAR_EQUIP, item.m_itemIndex, item.m_equipMask);
}

void PickCardTargets(const ItemInfo& item) {
    ModeMsg(MM_REQ_CARD_TARGETS, item.m_itemIndex);
}

void WearAmmunition(const ItemInfo& item) {
    if (item.m_wornMask == 0)
        ModeMsg(MM_WEAR_EQUIP_ARROW, item.m_itemIndex, item.m_equipMask);
}

// Boxed items ask before they are opened, and stay shut while the character is penalised.
void OpenBox(const ItemInfo& item) {
    if (g_session.m_manner < 0)
        return;
    const std::string text = FormatMsg(kMsgUseAsk, {item.MakeFullName()});
    // The request goes out only if the prompt returns kYes; every other answer leaves the box
    // alone.
    if (g_windowMgr.ErrorMsg(text.c_str(), 2, 1, 0, 0, MessageTitle()) == kYes)
        ModeMsg(MM_REQ_USE_ITEM, item.m_itemIndex);
}

struct DoubleClickRow {
    uint32_t types;
    void (*act)(const ItemInfo& item);
};
// Types 3 and 7 appear in no row, so double-clicking them does nothing.
constexpr DoubleClickRow kDoubleClicks[] = {
    {Types({0, 1, 2}), UseItem},   {Types({4, 5, 8, 9, 11, 12, 13, 14, 15}), WearItem},
    {Types({6}), PickCardTargets}, {Types({10, 16, 17, 19}), WearAmmunition},
    {Types({18}), OpenBox},
};

// Checks that the saved window fits wholly on the present screen and that tab and filters are in
// range. With a screen 800 wide and a window 280 wide, x may be 0 to 520. The full height in
// extra[0] is not tested here because ResizeTo clamps it.
bool ValidRecord(const WndRectInfo& info, const int* extra) {
    const int w = g_windowMgr.m_width, h = g_windowMgr.m_height;
    return info.x >= 0 && info.x <= w - info.width && info.y >= 0 && info.y <= h - info.height &&
           extra[1] >= 0 && extra[1] <= 3 && extra[2] >= 0 && extra[2] <= 3 && extra[3] >= 0 &&
           extra[3] <= 3 && extra[4] >= 0 && extra[4] <= 4;
}

// Builds five bytes: packet id at 0, item index at 2, flag at 4. A flag of 0 puts the item among
// the favourites and 1 takes it out.
void SendItemToTab(int itemIndex, int outOfFavourites) {
    const int length = CVelConnection::PacketLengthOf(PACKET_CZ_ITEM_TO_TAB);
    uint8_t packet[5] = {};
    PacketOut out(packet, sizeof packet);
    out.U16(0, PACKET_CZ_ITEM_TO_TAB);
    out.U16(2, uint16_t(itemIndex));
    out.U8(4, uint8_t(outOfFavourites));
    // The layout above is fixed, so nothing is sent if the packet table gives this id another
    // length.
    if (length == int(sizeof packet))
        if (CVelConnection* connection = ConnectionInstance())
            connection->PostPacket(length, packet);
}

} // namespace

UIItemWnd::UIItemWnd() = default;

UIItemWnd::~UIItemWnd() = default;

bool UIItemWnd::IsPlayerInfoWnd() {
    return true;
}

bool UIItemWnd::PassesTabFilter(const ItemInfo& item) const {
    // Favourites appear on their own tab and nowhere else, whatever their type.
    if (item.m_favoriteTab)
        return m_tab == kFavouriteTab;
    // On the favourites tab this rejects all the remaining items. It also keeps m_tab within the
    // three filter slots and the type within the bits of the mask, as a shift by 32 or more is
    // undefined.
    if (m_tab < 0 || m_tab >= kFavouriteTab || item.m_kind < 0 || item.m_kind >= 32)
        return false;
    for (const TabFilterRow& row : kTabFilters)
        if (row.tab == m_tab && row.filter == m_subTab[m_tab])
            return (row.types >> item.m_kind & 1) != 0;
    return false;
}

// Rebuilds the list from scratch, skipping slots with item index 0. It depends on m_tab and
// m_subTab, so both must be set before the call.
void UIItemWnd::Refill() {
    m_itemList.clear();
    for (int pos = 0; pos < g_session.GetInventoryCount(); ++pos) {
        const ItemInfo item = g_session.GetInventoryItemAt(pos);
        if (item.m_itemIndex != 0 && PassesTabFilter(item))
            m_itemList.push_back(item);
    }
    Invalidate();
    UpdateScrollBar();
}

void UIItemWnd::OnCreate(int w, int h) {
    m_resizer = new (std::nothrow) UIResizer();
    if (m_resizer) {
        m_resizer->Create(16, 16);
        m_resizer->Move(w - 15, h - 15);
        m_resizer->SetDirection(kResizeBottomRight);
        m_resizer->SetBitmapName(UIPathText("유저인터페이스\\btn_resize.bmp").c_str());
        m_resizer->SetColor(0xFFFF00FF, 0xFFFF00FF);
        AddChild(m_resizer);
    }
    m_scrollBar = new (std::nothrow) UIScrollBar();
    if (m_scrollBar) {
        m_scrollBar->Setup(w - 15, kTitleHeight, 1, h - 38);
        AddChild(m_scrollBar);
    }
    m_baseButton = MakeBaseButton();
    m_miniButton = MakeMiniButton("Ctrl+E", w);
    m_closeButton = MakeCloseButton("Alt+E", w);
    m_normalHeight = h;
    // The grid starts 40 pixels from the left, and 38 is the 17 pixel title plus 21 at the bottom.
    // A window of 280 by 120 gets 240 / 32 = 7 columns and 82 / 32 = 2 rows.
    m_columns = (w - 40) / 32;
    m_rows = (h - 38) / 32;
    SendMsg(this, kWndMsgRefreshItems, 0, 0, 0, 0);
    m_tabControl = new (std::nothrow) UITabControl();
    if (m_tabControl) {
        AddChild(m_tabControl);
        m_tabControl->Init(0, 17, 10, 1, 0, 1, 0, 0, 0, 0, 0, 0);
        m_tabControl->Move(3, 18);
        for (int caption : kTabCaptions)
            m_tabControl->AddTab(GetMsgStr(caption));
        m_tabControl->m_tabFills[kFavouriteTab] = 0xFFDECE;
        m_tabControl->FitSize();
    }
    m_noDropCheck = new (std::nothrow) UICheckBox();
    if (m_noDropCheck) {
        m_noDropCheck->Create(120, 12);
        m_noDropCheck->Move(20, h - 16);
        m_noDropCheck->m_id = kNoDropCheck;
        m_noDropCheck->SetBitmapsAndLabel(UIPathText("유저인터페이스\\checkbox_1.bmp").c_str(),
                                          UIPathText("유저인터페이스\\checkbox_0.bmp").c_str(),
                                          GetMsgStr(2052));
        // The setting lives in the session, so a newly created window shows the current choice.
        m_noDropCheck->m_state = g_session.m_noDropOutside;
        AddChild(m_noDropCheck);
    }
}

void UIItemWnd::OnDraw() {
    DrawTitleBar(true, GetMsgStr(kMsgTitle), m_w);
    if (m_h == kTitleHeight)
        return;
    DrawGridFrame(m_h > 120);
    DrawButtonBar(0, m_w, 1);
    DrawBox(20, kTitleHeight, 1, m_h - 38, 0xC0C0C0);
    DrawBox(18, m_h - 21, 2, 1, 0xFFFFFF);
    DrawEntries();
}

void UIItemWnd::OnLBtnDown(int x, int y) {
    if (y <= 16) {
        UIItemBaseWnd::OnLBtnDown(x, y);
        return;
    }
    CGameServices* game = GameMode();
    if (!game || g_isReplayPlayback)
        return;
    const ItemInfo item = GetItemAt(x, y);
    if (item.m_itemIndex == 0 || item.m_isLocked)
        return;
    // The drag takes its item and count from the session's record, looked up by index, instead of
    // the entry found under the pointer.
    const ItemInfo held = g_session.GetInventoryItem(item.m_itemIndex);
    game->SetDragItem(kFromInventory, held, held.m_count, -1);
}

void UIItemWnd::OnLBtnDblClk(int x, int y) {
    if (y <= 16) {
        SendMsg(this, kWndMsgCommand, kMinimise, 0, 0, 0);
        return;
    }
    UseByType(GetItemAt(x, y));
}

void UIItemWnd::UseByType(const ItemInfo& item) {
    if (item.m_itemIndex == 0 || item.m_kind < 0 || item.m_kind >= 32)
        return;
    // The first row that holds the type wins, and the loop stops there so one double click causes
    // one action.
    for (const DoubleClickRow& row : kDoubleClicks)
        if (row.types >> item.m_kind & 1) {
            row.act(item);
            return;
        }
}

void UIItemWnd::OnMouseHover(int x, int y) {
    UIItemBaseWnd::OnMouseHover(x, y);
    const ItemInfo item = GetItemAt(x, y);
    CMode* mode = g_modeMgr.GetCurMode();
    if (item.m_itemIndex == 0 || !mode || y < kTitleHeight || x < 40)
        return;
    // Finds the cell, then anchors the tooltip 16 pixels above its top. For x 110 and y 60 that is
    // column 2, row 1, giving 104 and 33 before the change to screen coordinates, while the cell
    // itself begins at 49.
    const int column = (x - 40) / 32, row = (y - kTitleHeight) / 32;
    int sx = 40 + 32 * column, sy = 1 + 32 * row;
    GetGlobalCoor(sx, sy);
    const std::string text = FormatMsg(kMsgItemTooltip, {item.MakeFullName(), item.m_count});
    mode->ShowTooltip(text.c_str(), sx, sy, g_session.GetItemListColor(item));
}

void UIItemWnd::OnRBtnDown(int x, int y) {
    ItemInfo item = GetItemAt(x, y);
    if (item.m_itemIndex == 0)
        return;
    // The message carries the address of a local copy, so the pointer is good only until SendMsg
    // returns.
    if (UIWindow* description = g_windowMgr.MakeWindow(kItemCollectionWnd))
        description->SendMsg(this, kWndMsgShowItem, reinterpret_cast<intptr_t>(&item), 0, 0, 0);
}

// Decides what a drop on this window means from where the drag began. Branches that end in
// FinishDrop return directly because it cancels the drag itself; the others break out to the
// cancel at the bottom. Without game services, or while the exchange window exists, the drop is
// refused.
intptr_t UIItemWnd::DragAndDrop(int x, int y, void* dragInfo) {
    CGameServices* game = GameMode();
    if (!game || g_windowMgr.GetWindow(kExchangeWnd)) {
        ModeMsg(MM_CANCEL_DRAG);
        return 0;
    }
    const GameDragInfo& drag = game->DragInfo();
    const auto* drop = static_cast<const GameDragInfo*>(dragInfo);
    switch (drag.kind) {
    case kFromInventory:
        // Dropping an own item matters only on the tab strip: tab 3 marks it as a favourite, any
        // other tab removes the mark.
        if (m_tabControl && drop && drop->targetWnd == m_tabControl)
            SendItemToTab(drag.itemIndex, m_tabControl->TabAt(x, y) != kFavouriteTab ? 1 : 0);
        break;
    case kFromEquipment:
    case kFromMail:
        FinishDrop();
        return 0;
    case kFromStorage:
    case kFromCart:
        if (drag.count == 1) {
            FinishDrop();
            return 0;
        }
        // For a count other than 1 the drag is deliberately left uncancelled, because FinishDrop
        // reads it again when kWndMsgFinishDrop arrives.
        g_windowMgr.SetWindowShow(kItemDropCntWnd, 1);
        if (UIWindow* prompt = g_windowMgr.GetWindow(kItemDropCntWnd))
            prompt->SendMsg(this, kWndMsgSetCountMode, kCountModeToInventory, 0, 0, 0);
        return 0;
    case kFromCrafting:
        if (UIWindow* crafting = g_windowMgr.GetWindow(kMakeTargetProcessWnd))
            crafting->SendMsg(this, kWndMsgCraftMaterial,
                              reinterpret_cast<intptr_t>(drag.idText.c_str()), 0, 0, 0);
        break;
    default:
        break;
    }
    ModeMsg(MM_CANCEL_DRAG);
    return 0;
}

void UIItemWnd::FinishDrop() {
    CGameServices* game = GameMode();
    if (game) {
        // Read afresh and copied, so the request uses the drag's count as it is now, and the
        // values hold still while other code handles the messages.
        const GameDragInfo drag = game->DragInfo();
        switch (drag.kind) {
        case kFromEquipment:
            ModeMsg(MM_REQ_TAKEOFF_EQUIP, drag.extra);
            break;
        case kFromStorage:
            ModeMsg(MM_REQ_GET_STORAGE, drag.itemIndex, drag.count);
            break;
        case kFromCart:
            ModeMsg(MM_REQ_GET_CART, drag.itemIndex, drag.count);
            break;
        case kFromMail:
            if (UIWindow* mail = g_windowMgr.GetWindow(kMailListWnd))
                mail->SendMsg(this, kWndMsgMailItem, drag.itemIndex, drag.count, 0, 0);
            break;
        default:
            break;
        }
    }
    ModeMsg(MM_CANCEL_DRAG);
}

void UIItemWnd::ToggleMinimised() {
    const int old = m_h;
    if (m_h == kTitleHeight) {
        Resize(m_w, m_normalHeight);
    } else {
        // The full height is remembered before shrinking, since it is what the next toggle
        // restores.
        m_normalHeight = m_h;
        Resize(m_w, kTitleHeight);
    }
    g_windowMgr.UpdateSnapRect(this);
    g_windowMgr.BringToTop(this);
    // Passes the signed change in height to the snap manager; folding a window 120 high gives 17 -
    // 120 = -103.
    if (m_h != old)
        g_snapMgr.OnWindowResized(this, 0, m_h - old, 3);
}

// Snaps the requested size to whole cells. The result is always taller than the title bar, so
// resizing a minimised window opens it.
void UIItemWnd::ResizeTo(int requestW, int requestH) {
    const int w = std::clamp(requestW, 232, 320);
    const int tabH = m_tabControl ? m_tabControl->m_h : 0;
    // The tab strip sets a lower bound, so the strip fits and the row count below cannot go
    // negative.
    const int h = std::max(std::clamp(requestH, 102, 240), tabH + 38);
    // Division rounds toward zero, so the possible widths are 248, 280 and 312: a request of 250
    // gives -30 / 32 = 0 and thus 280, while 232 gives -1 and thus 248.
    const int newW = 280 + 32 * ((w - 280) / 32);
    const int newH = tabH + 38 + 32 * ((h - tabH - 38) / 32);
    if (newW != m_w || newH != m_h) {
        ApplyGridSize(newW, newH);
        Invalidate();
        if (m_baseButton)
            m_baseButton->Move(3, 3);
        if (m_miniButton)
            m_miniButton->Move(newW - 28, 3);
        if (m_closeButton)
            m_closeButton->Move(newW - 14, 3);
    }
    m_normalHeight = m_h;
    g_windowMgr.UpdateSnapRect(this);
    if (m_noDropCheck)
        m_noDropCheck->Move(20, m_h - 16);
}

// Keeps the pointer for StoreInfo to write through, so the record must outlive its use by this
// window. A null record leaves the window as created.
void UIItemWnd::Restore(WndRectInfo* info) {
    m_info = info;
    if (!info)
        return;
    int* extra = info->extra;
    if (!ValidRecord(*info, extra)) {
        *info = WndRectInfo{0, 120, 280, 120, {120, 0, 3, 3, 4, 0}};
    }
    ResizeTo(info->width, extra[0]);
    m_tab = extra[1];
    if (m_tabControl)
        m_tabControl->SelectTab(m_tab);
    // Every set-up starts from the default filters, and they must be in place before Refill uses
    // them.
    std::copy(std::begin(kDefaultFilters), std::end(kDefaultFilters), m_subTab);
    Invalidate();
    Refill();
    // StoreInfo saves the current and the full height separately, so a difference means the window
    // was folded, for example 17 against 120. This comes after ResizeTo, which leaves the window
    // open and sets the height to return to.
    if (info->height != extra[0])
        ToggleMinimised();
    Move(info->x, info->y);
}

void UIItemWnd::StoreInfo() {
    if (!m_info)
        return;
    m_info->x = m_x;
    m_info->y = m_y;
    m_info->width = m_w;
    m_info->height = m_h;
    m_info->extra[0] = m_normalHeight;
    m_info->extra[1] = m_tab;
    std::copy(std::begin(m_subTab), std::end(m_subTab), m_info->extra + 2);
}

intptr_t UIItemWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                            intptr_t d) {
    switch (message) {
    case kWndMsgCommand:
        // Closing deletes this very window, so the branch goes straight to the return without
        // using a member.
        if (a == kClose)
            g_windowMgr.DeleteWindow(kItemWnd);
        else if (a == kMinimise)
            ToggleMinimised();
        else if (a == kNoDropCheck)
            g_session.m_noDropOutside = g_session.m_noDropOutside ? 0 : 1;
        return 0;
    case kWndMsgResizeGrip:
        if (a == kResizeBottomRight)
            ResizeTo(int(b), int(c));
        return 0;
    case kWndMsgSelectTab:
        // The tab number is stored unchecked; PassesTabFilter copes with one out of range by
        // listing nothing.
        m_tab = int(a);
        Refill();
        return 0;
    case kWndMsgRefreshItems:
        Refill();
        return 0;
    case kWndMsgSetUp:
        Restore(reinterpret_cast<WndRectInfo*>(a));
        return 0;
    case kWndMsgFinishDrop:
        FinishDrop();
        return 0;
    default:
        return UIItemBaseWnd::SendMsg(sender, message, a, b, c, d);
    }
}
