/*
 * Runs the equipment window, either for the player's own character or, with m_isOtherPlayer set,
 * as a reduced view of another player's. Slots are the shared currency: GetSlotAt turns a point
 * into a slot, GetSlotItem turns the slot into an item from the set that m_page and
 * m_isOtherPlayer select, and clicks, hovering and drawing build on these two. Changes of
 * equipment are only requested, as messages to the current game mode, and the window draws
 * whatever the session holds. The own window also has a bottom bar, buttons for the cart and
 * certain states, and a status window that can hang from its lower edge and follows it when it
 * moves.
 */
#include "ui/windows/character/equip_wnd.h"

#include <new>

#include "app/mode.h"
#include "app/mode_messages.h"
#include "app/mode_mgr.h"
#include "app/replay_status.h"
#include "app/window_messages.h"
#include "app/window_mgr_messages.h"
#include "platform/clock.h"
#include "session/drag_info.h"
#include "session/game_session.h"
#include "text/msg_format.h"
#include "text/msg_string.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/check_box.h"
#include "ui/controls/control_support.h"
#include "ui/controls/tab_control.h"
#include "ui/controls/text_button.h"
#include "ui/framework/control_ids.h"
#include "ui/framework/snap_mgr.h"
#include "ui/framework/ui_rect_info.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/items/item_base_wnd.h"
#include "world/game_services.h"

namespace {

// Also the height of the minimised window: m_h equal to this is the test for being minimised.
constexpr int kTitleHeight = 17;
constexpr int kShowEquipCheck = kCheckBox;
constexpr int kStateButton = 202;
constexpr int kItemsButton = 203;
constexpr int kStatusButton = 320;
constexpr int kAmmunitionSlot = 15;
constexpr int kHiddenDrop = 230; // hidden buttons sit this far below their places
// Where a drag began: DragAndDrop and the slot marks react only to the first kind, and OnLBtnDown
// starts drags of the second.
constexpr int kFromInventory = 1;
constexpr int kFromEquipment = 2;

constexpr int kMsgTitle = 104;
constexpr int kMsgOtherTitle = 1361;
constexpr int kMsgStatusButton = 105;
constexpr int kMsgItemCount = 183;
constexpr int kMsgCartItems = 237;
constexpr int kMsgShopOpen = 525;
constexpr int kMsgShowEquip = 1362;
constexpr int kMsgTabs[2] = {1805, 1806};

// Item types that go on without the wear checks (ammunition and the like).
constexpr int kWearWithoutChecks[] = {10, 16, 17, 19};

// The state bits the state button releases, with the text it shows for them, in the order the
// button looks at them; the cart comes before all of them.
struct StateRow {
    uint32_t bits;
    int text;
    int request;
};
// Valid for n from 0 to 31.
constexpr uint32_t Bit(int n) {
    return 1u << n;
}
// The first matching row decides, and visibility, tooltip and request all walk the table the same
// way, so they agree. With bits 5 and 22 both set, the button shows text 442 and sends that row's
// request. In a row with several bits, any one of them is enough.
constexpr StateRow kStateRows[] = {
    {Bit(4), 441, MM_REQ_REMOVE_OPTION_BIT4},
    {Bit(5), 442, MM_REQ_REMOVE_OPTION_OTHER},
    {Bit(19) | Bit(23) | Bit(24) | Bit(25) | Bit(26), 1463, MM_REQ_REMOVE_OPTION_OTHER},
    {Bit(22), 1464, MM_REQ_REMOVE_OPTION_OTHER},
};
constexpr int kMsgCartState = 223;

// Null when there is no current mode or it does not offer the game services, so callers must test
// the result.
CGameServices* GameMode() {
    return dynamic_cast<CGameServices*>(g_modeMgr.GetCurMode());
}

// Without a current mode the message is dropped.
void ModeMsg(int message, intptr_t a = 0, intptr_t b = 0) {
    if (CMode* mode = g_modeMgr.GetCurMode())
        mode->SendMsg(message, a, b, 0, 0);
}

bool HasCart() {
    return g_session.m_cartValue > 0;
}

uint32_t StateWord() {
    return g_session.m_ownStateFlags;
}

// Where slots 0 to 9 draw their icon and name.
struct SlotPlace {
    int iconX, iconY, nameX, nameY;
};
// Slots 8 and 9 share the top row; 0 to 3 run down the left side and 4 to 7 down the right, 26
// pixels apart. Slot 6 has its icon at x 251, y top + 96 and its name at x 172, y top + 103.
// GetSlotAt holds the reverse mapping, so the two must change together.
SlotPlace PlaceOfSlot(int slot, int top) {
    if (slot == 8)
        return {6, top + 18, 33, top + 25};
    if (slot == 9)
        return {251, top + 18, 172, top + 25};
    const int y = top + 44 + (slot % 4) * 26;
    return slot < 4 ? SlotPlace{6, y, 33, y + 7} : SlotPlace{251, y, 172, y + 7};
}

// The window draws itself again whenever it changes: a picture's path is built in storage kept
// from one call to the next, good until the next call.
const char* Bitmap(const char* name) {
    static std::string path;
    path.assign("유저인터페이스\\basic_interface\\");
    path += name;
    path += ".bmp";
    return path.c_str();
}

} // namespace

// The creation time is the start time that DrawPreview uses to animate the headgear.
UIEquipWnd::UIEquipWnd() : m_createTime(platform::timeGetTime()) {}

UIEquipWnd::~UIEquipWnd() = default;

bool UIEquipWnd::IsPlayerInfoWnd() {
    return true;
}

// An item can be worn in several slots at once; drags and take-off requests name it by the first,
// whichever of its slots was clicked.
int UIEquipWnd::FirstWornSlot(const ItemInfo& item) {
    return CGameSession::GetEquipSlots(item.m_wornMask).slot[0];
}

void UIEquipWnd::OnCreate(int w, int h) {
    // m_isOtherPlayer has to be set before this runs, since it decides the height and which
    // controls exist.
    m_bottomBarHeight = m_isOtherPlayer ? 0 : 20;
    if (h != m_h + m_bottomBarHeight)
        Resize(w, m_h + m_bottomBarHeight);
    // Read again after the resize, so that the controls below are placed from the new lower edge.
    // An own window created 200 high becomes 220.
    h = m_h;
    if (!m_isOtherPlayer) {
        m_showEquipCheck = new (std::nothrow) UICheckBox();
        if (m_showEquipCheck) {
            m_showEquipCheck->Create(80, 12);
            m_showEquipCheck->Move(w - 80, h - 15);
            m_showEquipCheck->m_id = kShowEquipCheck;
            m_showEquipCheck->SetBitmapsAndLabel(
                UIPathText("유저인터페이스\\checkbox_1.bmp").c_str(),
                UIPathText("유저인터페이스\\checkbox_0.bmp").c_str(), GetMsgStr(kMsgShowEquip));
            // The box mirrors the session's setting here, which is not a choice by the user, so no
            // notification is wanted.
            m_showEquipCheck->SetCheckNoNotify(g_session.m_equipOpenState ? 1 : 0);
            AddChild(m_showEquipCheck);
        }
    }
    MakeBaseButton();
    MakeCloseButton("Alt+Q", w);
    MakeMiniButton("Ctrl+Q", w);
    if (!m_isOtherPlayer) {
        m_stateButton = new (std::nothrow) UIBitmapButton();
        if (m_stateButton) {
            const std::string off = UIPathText(Bitmap("btn_off"));
            for (int state = 0; state < 3; ++state)
                m_stateButton->SetBitmapName(off.c_str(), state);
            // The size comes from the loaded pictures, so Create has to follow SetBitmapName.
            m_stateButton->Create(m_stateButton->m_widest, m_stateButton->m_tallest);
            m_stateButton->m_id = kStateButton;
            AddChild(m_stateButton);
        }
        m_itemsButton = new (std::nothrow) UIBitmapButton();
        if (m_itemsButton) {
            m_itemsButton->SetBitmapName(UIPathText(Bitmap("btn_items_off")).c_str(), 0);
            const std::string on = UIPathText(Bitmap("btn_items_on"));
            m_itemsButton->SetBitmapName(on.c_str(), 1);
            m_itemsButton->SetBitmapName(on.c_str(), 2);
            m_itemsButton->Create(m_itemsButton->m_widest, m_itemsButton->m_tallest);
            m_itemsButton->m_id = kItemsButton;
            AddChild(m_itemsButton);
        }
        PlaceBarButtons();
    }
    // The height that ToggleMinimised restores.
    m_fullHeight = m_h;
    // -1 means no mark.
    m_markSlot[0] = m_markSlot[1] = m_markSlot[2] = -1;
    if (!m_isOtherPlayer) {
        m_statusButton = new (std::nothrow) UITextButton();
        if (m_statusButton) {
            m_statusButton->Create(10, 10);
            m_statusButton->SetText(GetMsgStr(kMsgStatusButton), 0, 0, 12, 0, 0);
            m_statusButton->m_normalColour = m_statusButton->m_colour = 0;
            m_statusButton->m_hoverColour = 0xEFB700;
            m_statusButton->Move(15, h - 15);
            m_statusButton->m_id = kStatusButton;
            m_statusButton->SetToolTip(GetMsgStr(kMsgStatusButton));
            AddChild(m_statusButton);
        }
        // The flag outlasts the status window itself, so an attached status window is opened again
        // together with this one. Move then puts it in place.
        if (m_statusAttached)
            g_windowMgr.MakeWindow(kStatusWnd);
    }
    m_tab = new (std::nothrow) UITabControl();
    if (m_tab) {
        m_tab->Create(w, 20);
        AddChild(m_tab);
        // Each caption gets room beside it, so that it stays inside its tab's frame.
        m_tab->Init(1, 20, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0);
        m_tab->Move(0, kTitleHeight);
        for (int caption : kMsgTabs)
            m_tab->AddTab(GetMsgStr(caption));
        // Comes after the captions are added, because OnDraw starts its dividing line at the tab
        // control's right edge.
        m_tab->FitSize();
        m_tab->SelectTab(0);
    }
}

// Hidden buttons stay children: they go below the window, where no click reaches them.
void UIEquipWnd::PlaceBarButtons() {
    const int bar = m_bottomBarHeight;
    if (m_stateButton) {
        // With m_h 220 and a bar of 20, the state button sits at y 160 when shown and at 390 when
        // hidden; the items button at 140 or 370. The places are worked out from the session only
        // when this runs, so it has to be called again after the cart or state flags change.
        m_stateButton->Move(m_w / 2 - 18,
                            m_h - bar - 40 + kHiddenDrop * (IsStateButtonHidden() ? 1 : 0));
        m_stateButton->SetToolTip(GetStateButtonText().c_str());
    }
    if (m_itemsButton) {
        m_itemsButton->Move(m_w / 2 - 14, m_h - bar - 60 + kHiddenDrop * (HasCart() ? 0 : 1));
        m_itemsButton->m_toolTip = HasCart() ? GetMsgStr(kMsgCartItems) : "";
    }
}

bool UIEquipWnd::IsStateButtonHidden() const {
    // A cart alone is enough to show the button, whatever the state flags are.
    if (HasCart())
        return false;
    for (const StateRow& row : kStateRows)
        if (StateWord() & row.bits)
            return false;
    return true;
}

std::string UIEquipWnd::GetStateButtonText() const {
    if (HasCart())
        return GetMsgStr(kMsgCartState);
    for (const StateRow& row : kStateRows)
        if (StateWord() & row.bits)
            return GetMsgStr(row.text);
    // Reached only when the button is hidden, so the empty tooltip is not seen.
    return std::string();
}

// The three requests end in the same packet; which one goes says what is released.
void UIEquipWnd::SendStateButtonRequest() const {
    if (HasCart()) {
        ModeMsg(MM_REQ_REMOVE_CART);
        return;
    }
    for (const StateRow& row : kStateRows)
        if (StateWord() & row.bits) {
            // One click releases one state; if more are set, the button stays for the next click.
            ModeMsg(row.request);
            return;
        }
}

int UIEquipWnd::GetSlotAt(int x, int y) const {
    const int top = m_bodyTop;
    if (y < top + 17 || y > top + 145)
        return -1;
    // The ammunition box lies between the two columns, so it has to be tested before the column
    // check rejects the point.
    if (m_w / 2 - 25 < x && x < m_w / 2 - 1 && top + 44 < y && y < top + 68)
        return kAmmunitionSlot;
    const bool left = x >= 6 && x <= 29, right = x >= 251 && x <= 274;
    if (!left && !right)
        return -1;
    // The rows are 26 high and start at top + 17, and the limits above keep the result within 0 to
    // 4. A point at y = top + 80 is in row 2, which is slot 1 on the left and slot 5 on the right;
    // row 0 holds slots 8 and 9.
    const int row = (y - top - 17) / 26;
    if (row < 0 || row > 4)
        return -1;
    if (right)
        return row == 0 ? 9 : row + 3;
    return row == 0 ? 8 : row - 1;
}

ItemInfo UIEquipWnd::GetSlotItem(int index) const {
    // Lets callers pass GetSlotAt's -1 straight in; they then test m_itemIndex to see whether
    // there is an item.
    if (index < 0)
        return ItemInfo();
    // Page 1 is the second tab, which has its own set of equipment.
    if (m_page == 1)
        return m_isOtherPlayer ? g_session.GetViewedAltEquipItem(index)
                               : g_session.GetAltEquipItem(index);
    return m_isOtherPlayer ? g_session.GetViewedEquipItem(index) : g_session.GetEquipItem(index);
}

// Must run before the character is drawn, as it fills m_look and m_garmentView from the session.
void UIEquipWnd::UpdateLook() {
    if (m_isOtherPlayer) {
        const ViewedLook& v = g_session.m_viewedLook;
        m_look[kJob] = v.job;
        m_look[kSex] = v.sex;
        m_look[kHead] = v.head;
        m_look[kBodyPal] = v.bodyPalette;
        m_look[kHeadPal] = v.headPalette;
    } else {
        m_look[kJob] = g_session.m_job;
        m_look[kSex] = g_session.m_sex;
        m_look[kHead] = g_session.m_ownHead;
        m_look[kBodyPal] = g_session.m_ownBodyPalette;
        m_look[kHeadPal] = g_session.m_ownHeadPalette;
    }
    // An empty slot counts as view 0. Since GetSlotItem follows m_page, the drawn character wears
    // what the selected tab shows.
    auto view = [this](int slot) {
        const ItemInfo item = GetSlotItem(slot);
        return item.m_itemIndex != 0 ? item.m_lookId : 0;
    };
    m_look[kTopView] = view(8);
    m_look[kMidView] = view(9);
    m_look[kLowView] = view(0);
    m_garmentView = view(2);
}

void UIEquipWnd::OnProcess() {}

void UIEquipWnd::OnDraw() {
    DrawBitmap(0, 0, LoadUIBitmap(Bitmap("titlebar_fix")), false);
    DrawBody(kTitleHeight, m_w, nullptr);
    const int tabsEnd = m_tab ? m_tab->m_x + m_tab->m_w : 0;
    DrawBox(tabsEnd, 34, m_w - tabsEnd, 1, 0xC3C3C3);
    const std::string title = m_isOtherPlayer
                                  ? FormatMsg(kMsgOtherTitle, {g_session.m_viewedLook.name})
                                  : std::string(GetMsgStr(kMsgTitle));
    // The white copy one pixel down and to the right gives the black title a light edge, so it has
    // to be drawn first.
    TextOutA(17, 4, title.c_str(), 0, 0, 12, 0xFFFFFF);
    TextOutA(16, 3, title.c_str(), 0, 0, 12, 0x000000);
    // Nothing below the title is drawn while the window is minimised.
    if (m_h == kTitleHeight)
        return;
    const int top = m_bodyTop;
    DrawBitmap(0, top + 17, LoadUIBitmap(Bitmap(m_isOtherPlayer ? "equipwin_bg" : "equipwin_bg2")),
               true);
    // The marks are drawn before the slots so that icons and names lie on top of them.
    DrawMarks();
    DrawSlots();
    UpdateLook();
    // Drawn first with the garment, at the same origin as the preview, which then goes over it.
    DrawCharSprite(m_look[kJob], m_look[kSex], m_garmentView, m_w / 2 + 1,
                   m_h - m_bottomBarHeight - 18, false, 0, 0);
    DrawPreview();
    if (!m_isOtherPlayer) {
        DrawAmmunition();
        DrawBottomBar();
    }
}

void UIEquipWnd::DrawMarks() {
    CBitmapRes* invert = LoadUIBitmap(Bitmap("item_invert"));
    for (int b : m_markSlot) {
        // Each mark starts slightly to the left of its icon: slot 5 is marked at x 248, y
        // m_bodyTop + 77. The value -1 and slots above 9 draw nothing.
        if (b >= 0 && b <= 7)
            DrawBitmap(b < 4 ? 4 : 248, m_bodyTop + 51 + (b % 4) * 26, invert, true);
        else if (b == 8 || b == 9)
            DrawBitmap(b == 8 ? 4 : 248, m_bodyTop + 25, invert, true);
    }
}

void UIEquipWnd::DrawSlots() {
    const int top = m_bodyTop;
    if (m_page == 1)
        DrawBitmap(0, top + 17, LoadUIBitmap(Bitmap("equipwin_costume")), true);
    for (int slot = 0; slot < 10; ++slot) {
        const ItemInfo item = GetSlotItem(slot);
        // Only a count of exactly 1 is drawn.
        if (item.m_itemIndex == 0 || item.m_count != 1)
            continue;
        const SlotPlace at = PlaceOfSlot(slot, top);
        DrawItemBitmap(at.iconX, at.iconY, item.m_itemName.c_str(), item.m_identified != 0);
        UIItemBaseWnd::DrawItemName(*this, at.nameX, at.nameY, 70, item, 12);
    }
}

void UIEquipWnd::DrawAmmunition() {
    // Ammunition is looked up in the inventory by its index and not through GetSlotItem, so it
    // shows on both tabs.
    const ItemInfo item = g_session.GetInventoryItem(g_session.m_slot15ItemIndex);
    if (item.m_itemIndex == 0)
        return;
    DrawItemBitmap(m_w / 2 - 25, m_bodyTop + 44, item.m_itemName.c_str(), item.m_identified != 0);
    UIItemBaseWnd::DrawItemName(*this, m_w / 2 - 25, m_bodyTop + 68, 70, item, 12);
}

void UIEquipWnd::DrawBottomBar() {
    DrawBitmap(0, m_h - 20, LoadUIBitmap(Bitmap("equipwin_bg3")), true);
    // The closing line is left out while the status window is attached, as that window continues
    // directly below.
    if (!m_statusAttached)
        DrawBox(0, m_h - 1, m_w, 1, 0xC0C0C0);
    DrawBitmap(5, m_h - 17, LoadUIBitmap(Bitmap(m_statusAttached ? "viewoff" : "viewon")), true);
}

intptr_t UIEquipWnd::DragAndDrop(int x, int y, void* dragInfo) {
    if (m_isOtherPlayer)
        return 0;
    // While an exchange is open, nothing is put on from here; the base class handles the drop.
    if (g_windowMgr.GetWindow(kExchangeWnd))
        return UIWindow::DragAndDrop(x, y, dragInfo);
    CGameServices* game = GameMode();
    if (game && game->DragInfo().kind == kFromInventory) {
        const ItemInfo item = g_session.GetInventoryItem(game->DragInfo().itemIndex);
        bool withoutChecks = false;
        for (int type : kWearWithoutChecks)
            withoutChecks = withoutChecks || item.m_kind == type;
        // Ammunition and similar types go out whatever their masks say. Any other item must have a
        // slot it fits, not be worn already and be identified, otherwise no request is sent.
        if (item.m_itemIndex != 0 && withoutChecks)
            ModeMsg(MM_WEAR_EQUIP_ARROW, item.m_itemIndex, item.m_equipMask);
        else if (item.m_itemIndex != 0 && item.m_equipMask != 0 && item.m_wornMask == 0 &&
                 item.m_identified)
            ModeMsg(MM_REQ_WEAR_EQUIP, item.m_itemIndex, item.m_equipMask);
    }
    // The drag ends here whether or not a request was sent.
    ModeMsg(MM_CANCEL_DRAG);
    return 0;
}

void UIEquipWnd::SetStatusAlpha(uint32_t alpha) {
    if (UIWindow* status = g_windowMgr.GetWindow(kStatusWnd))
        status->SetTargetAlpha(alpha, platform::timeGetTime());
}

void UIEquipWnd::FollowWithStatusWindow() {
    if (m_isOtherPlayer)
        return;
    // The status window hangs from the lower edge: a window at (100, 50) with height 220 puts it
    // at (100, 270).
    if (UIWindow* status = g_windowMgr.GetWindow(kStatusWnd))
        status->Move(m_x, m_y + m_h);
}

void UIEquipWnd::Move(int x, int y) {
    UIFrameWnd::Move(x, y);
    // Comes after the base class has moved the window, because the new position is read from m_x
    // and m_y.
    FollowWithStatusWindow();
}

void UIEquipWnd::OnLBtnDown(int x, int y) {
    if (y <= 16) {
        UIFrameWnd::OnLBtnDown(x, y);
        // A press on the title makes the attached status window half transparent; OnLBtnUp sets it
        // back to 255.
        SetStatusAlpha(128);
        return;
    }
    CGameServices* game = GameMode();
    if (m_isOtherPlayer || !game)
        return;
    // A point outside the slots gives -1 and thus an empty item, so no drag starts.
    const ItemInfo item = GetSlotItem(GetSlotAt(x, y));
    if (item.m_itemIndex != 0 && item.m_count > 0)
        game->SetDragItem(kFromEquipment, item, item.m_count, FirstWornSlot(item));
}

void UIEquipWnd::OnLBtnDblClk(int x, int y) {
    if (y < kTitleHeight) {
        // Goes through SendMsg so that a double click on the title takes the same path as the
        // minimise command.
        SendMsg(this, kWndMsgCommand, kMinimise, 0, 0, 0);
        return;
    }
    if (m_isOtherPlayer)
        return;
    const ItemInfo item = GetSlotItem(GetSlotAt(x, y));
    // The last argument tells the second tab's equipment (1) from the first's (0).
    if (item.m_itemIndex != 0 && item.m_count > 0)
        ModeMsg(MM_REQ_TAKEOFF_EQUIP, FirstWornSlot(item), m_page == 1 ? 1 : 0);
}

void UIEquipWnd::OnMouseMove(int x, int y) {
    UIFrameWnd::OnMouseMove(x, y);
    OnMouseHover(x, y);
    // With the capture held, the base class may just have shifted this window, so the status
    // window is brought along.
    if (g_windowMgr.GetCapture() == this)
        FollowWithStatusWindow();
}

void UIEquipWnd::OnLBtnUp(int x, int y) {
    UIFrameWnd::OnLBtnUp(x, y);
    SetStatusAlpha(255);
}

void UIEquipWnd::OnMouseHover(int x, int y) {
    const ItemInfo item = GetSlotItem(GetSlotAt(x, y));
    CMode* mode = g_modeMgr.GetCurMode();
    if (item.m_itemIndex != 0 && mode) {
        // The name is built from a copy marked as identified; the colour below still comes from
        // the item as it is.
        ItemInfo named = item;
        named.m_identified = 1;
        const std::string name = named.MakeFullName();
        const std::string text =
            item.m_count > 1 ? FormatMsg(kMsgItemCount, {name, item.m_count}) : name;
        // The tooltip starts at the left column, the right column or the middle, depending on
        // which third of the width the mouse is in.
        int tx = x < m_w / 3 ? 6 : x > 2 * m_w / 3 ? 251 : m_w / 2 - 20;
        // Snaps the tooltip to a row instead of following the mouse: y = m_bodyTop + 70 gives 53 /
        // 24 = 2, so ty is m_bodyTop + 49.
        int ty = (y - m_bodyTop - 17) / 24 * 26 + m_bodyTop - 3;
        GetGlobalCoor(tx, ty);
        mode->ShowTooltip(text.c_str(), tx, ty, g_session.GetItemListColor(item));
    }
    // The old marks are kept for the comparison at the end, so that the window is redrawn only
    // when they change.
    int old[3] = {m_markSlot[0], m_markSlot[1], m_markSlot[2]};
    m_markSlot[0] = m_markSlot[1] = m_markSlot[2] = -1;
    CGameServices* game = GameMode();
    const bool inside = x >= 0 && y >= 0 && x < m_w && y < m_h;
    if (game && game->DragInfo().kind == kFromInventory && inside) {
        const ItemInfo dragged = g_session.GetInventoryItem(game->DragInfo().itemIndex);
        if (dragged.m_itemIndex != 0 && dragged.m_equipMask != 0) {
            const CGameSession::EquipSlots slots = CGameSession::GetEquipSlots(dragged.m_equipMask);
            // This may be -1, which equals no mark, so it needs no test of its own.
            m_markSlot[0] = slots.slot[0];
            for (int i = 1; i < 3; ++i)
                if (slots.slot[i] != -1)
                    m_markSlot[i] = slots.slot[i];
        }
    }
    for (int i = 0; i < 3; ++i)
        if (old[i] != m_markSlot[i]) {
            Invalidate();
            break;
        }
}

void UIEquipWnd::OnRBtnDown(int x, int y) {
    ItemInfo item = GetSlotItem(GetSlotAt(x, y));
    if (item.m_itemIndex == 0)
        return;
    if (UIWindow* description = g_windowMgr.MakeWindow(kItemCollectionWnd))
        description->SendMsg(this, kWndMsgShowItem, reinterpret_cast<intptr_t>(&item), 0, 0, 0);
}

void UIEquipWnd::StoreInfo() {
    if (!m_savedInfo)
        return;
    m_savedInfo->x = m_x;
    m_savedInfo->y = m_y;
    m_savedInfo->width = m_w;
    m_savedInfo->height = m_h;
    // The height stored above may be that of the minimised window, so the full height is stored
    // beside it.
    m_savedInfo->extra[0] = m_fullHeight;
}

void UIEquipWnd::ToggleMinimised() {
    const int old = m_h;
    if (m_h == kTitleHeight) {
        Resize(m_w, m_fullHeight);
    } else {
        // Remembered before shrinking, as m_h is about to be overwritten.
        m_fullHeight = m_h;
        Resize(m_w, kTitleHeight);
    }
    g_windowMgr.UpdateSnapRect(this);
    g_windowMgr.BringToTop(this);
    // Passes on the change in height so that the snap manager can react: minimising from 220 gives
    // -203. No change, no call.
    if (m_h != old)
        g_snapMgr.OnWindowResized(this, 0, m_h - old, 3);
}

void UIEquipWnd::ToggleStatusWindow() {
    m_statusAttached = m_statusAttached ? 0 : 1;
    if (!m_statusAttached) {
        g_windowMgr.DeleteWindow(kStatusWnd);
    } else if (UIWindow* status = g_windowMgr.MakeWindow(kStatusWnd)) {
        status->Move(m_x, m_y + m_h);
    }
    // The bottom bar's picture and closing line depend on the flag.
    Invalidate();
}

intptr_t UIEquipWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                             intptr_t d) {
    switch (message) {
    case kWndMsgCommand:
        switch (a) {
        case kClose:
            // The same class serves two window ids, and the flag tells which one to delete.
            g_windowMgr.DeleteWindow(m_isOtherPlayer ? kEquipViewWnd : kEquipWnd);
            return 0;
        case kMinimise:
            ToggleMinimised();
            return 0;
        case kShowEquipCheck:
            // b is passed on as the wanted setting. The box is set from the session again when
            // kWndMsgRefreshState arrives.
            if (!m_isOtherPlayer)
                ModeMsg(MM_REQ_EQUIP_OPEN_CONFIG, b);
            return 0;
        case kStateButton:
            // While the own shop window is open nothing is released; a chat line says why.
            if (g_windowMgr.GetWindow(kMerchantItemMyShopWnd)) {
                g_windowMgr.SendMsg(kWndMgrShowChat, 0, 0, 0, 0);
                g_windowMgr.SendMsg(kWndMgrChatLine,
                                    reinterpret_cast<intptr_t>(GetMsgStr(kMsgShopOpen)), 0x0000FF,
                                    0, 0);
                return 0;
            }
            SendStateButtonRequest();
            PlaceBarButtons();
            Invalidate();
            return 0;
        case kItemsButton:
            if (g_isReplayPlayback && !ReplayStatus().m_playItem)
                return 0;
            // Works as a toggle: an open cart window is closed even if the cart is gone, but a new
            // one needs a cart.
            if (!g_windowMgr.DeleteWindow(kMerchantItemWnd) && HasCart())
                g_windowMgr.MakeWindow(kMerchantItemWnd);
            return 0;
        default:
            return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
        }
    case kWndMsgSelectTab:
        // The tab's index is used directly as the page that GetSlotItem reads.
        m_page = int(a);
        Invalidate();
        return 0;
    case kWndMsgSetUp:
        m_savedInfo = reinterpret_cast<WndRectInfo*>(a);
        if (m_savedInfo) {
            // The saved rectangle is checked against the screen size before its position is used.
            // Only the position is applied here, through Move, so an attached status window
            // follows.
            ApplyWindowCheck("UIEquipWnd", *m_savedInfo, g_windowMgr.m_width, g_windowMgr.m_height);
            Move(m_savedInfo->x, m_savedInfo->y);
        }
        return 0;
    case kWndMsgRefreshState:
        if (m_showEquipCheck)
            m_showEquipCheck->SetCheckNoNotify(g_session.m_equipOpenState ? 1 : 0);
        // The cart or state flags may have changed, so the buttons are shown or hidden again and
        // their tooltips renewed.
        PlaceBarButtons();
        Invalidate();
        return 0;
    case kWndMsgTextButton:
        if (a == kStatusButton && !m_isOtherPlayer)
            ToggleStatusWindow();
        return 0;
    default:
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}
