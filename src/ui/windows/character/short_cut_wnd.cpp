/*
 * Runs the shortcut bar, a grid of slots with a variable number of rows. The slots belong to the
 * session; Rebuild copies them through a filter into m_slots, which input and drawing read, so
 * drops write to the session and then call Rebuild. SlotAt returns only the column and leaves the
 * row in m_hoveredRow and in the session's shortcut page, so handlers must call it before they
 * work out a slot index. The row count comes from the saved height, the rows key or the resizer,
 * and sets the window's height.
 */
#include "ui/windows/character/short_cut_wnd.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "app/mode.h"
#include "app/mode_messages.h"
#include "app/mode_mgr.h"
#include "app/mouse_device.h"
#include "app/replay_status.h"
#include "app/window_messages.h"
#include "session/drag_info.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/control_support.h"
#include "ui/controls/resizer.h"
#include "ui/framework/control_ids.h"
#include "ui/framework/ui_rect_info.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "world/game_services.h"

namespace {

constexpr int kShownRowsStep = 3; // message 14's value for the rows key
constexpr int kResizeBottomRight = 7;
// Marks drags begun on this bar, so that DropSkill knows when extra is one of its own slots. It
// equals kResizeBottomRight by value only; the two are never compared with each other.
constexpr int kDragFromBar = 7;
constexpr int kResizerSize = 14;
constexpr int kSlotSize = 24;
constexpr uint32_t kColourKey = 0xFFFF00FF;
constexpr uint32_t kHoverBox = 0xB4FFB4;
constexpr uint32_t kBlack = 0x000000;
// Slots take the press inside this band; beyond it the press drags the bar.
constexpr int kPressLeft = 4, kPressRight = 264, kPressTop = 4;
// Narrower than the press band: a press at x from 262 to 264 neither hits a slot nor drags the
// bar.
constexpr int kHitRight = 261;
constexpr int kRightPressLimit = 265;
constexpr int kDescribeOffset = 24;
constexpr int kTooltipY = -17;

// The saved record's defaults and its own rule beside the screen test.
constexpr int kDefaultX = 185, kDefaultY = 300, kDefaultW = 280, kDefaultH = 34;

void ModeMsg(int message) {
    if (CMode* mode = g_modeMgr.GetCurMode())
        mode->SendMsg(message, 0, 0, 0, 0);
}

// Rounds down, so a height short of one row gives 0, which Restore refuses.
int RowsOfHeight(int h) {
    return h / UIShortCutWnd::kRowHeight;
}

} // namespace

UIShortCutWnd::UIShortCutWnd() = default;

UIShortCutWnd::~UIShortCutWnd() = default;

bool UIShortCutWnd::IsPlayerInfoWnd() {
    return true;
}

void UIShortCutWnd::OnCreate(int w, int h) {
    m_closeButton = MakeCloseButton("F12", w);
    if (m_closeButton)
        m_closeButton->Move(w - 10, 0);
    // A failed allocation gives null and the bar goes on without a resizer, which is why Restore
    // and ApplyRows test the pointer before they move it.
    m_resizer = new (std::nothrow) UIResizer();
    if (m_resizer) {
        m_resizer->Create(kResizerSize, kResizerSize);
        m_resizer->SetDirection(kResizeBottomRight);
        m_resizer->SetBitmapName(UIPathText("유저인터페이스\\btn_resize.bmp").c_str());
        m_resizer->SetColor(kColourKey, kColourKey);
        m_resizer->Move(w - 15, h - 15);
        AddChild(m_resizer);
    }
}

// Returns the column, or -1, and records the row as a side effect. A point outside the outer
// bounds returns before the row is touched, so m_hoveredRow keeps its old value; a point in the
// gap between rows or columns updates the row and still returns -1. The row is therefore
// meaningful only together with a column that isn't negative.
int UIShortCutWnd::SlotAt(int x, int y) {
    if (y < 4 || y > kRowHeight * m_rows - 1 || x < 4 || x > kHitRight)
        return -1;
    const int row = (y - 4) / kRowHeight;
    g_session.m_shortcutPage = row;
    m_hoveredRow = row;
    if (y > kRowHeight * row + 30)
        return -1;
    const int column = (x - 4) / kSlotStep;
    return x <= kSlotStep * column + 30 ? column : -1;
}

// Fills every slot, those of rows not shown included, so a change in the number of rows needs no
// new copy. Pruning compares the overlays with the fresh slots and so comes after the loop.
void UIShortCutWnd::Rebuild() {
    for (int i = 0; i < kSlots; ++i)
        m_slots[i] = FilterShortcutSlot(g_session.m_shortcutSlots[i], i, SlotBar::kShortcut);
    PruneSlotOverlays(m_slots, kSlots, SlotBar::kShortcut);
    Invalidate();
}

// Keeps the pointer for StoreInfo, so the record must outlive its use here. With null, nothing is
// restored and later stores do nothing.
void UIShortCutWnd::Restore(WndRectInfo* info) {
    m_info = info;
    if (!info)
        return;
    const int rows = RowsOfHeight(info->height);
    // A height without a whole row or beyond the last one goes back to the defaults too.
    if (!ApplyWindowCheck("UIShortCutWnd", *info, g_windowMgr.m_width, g_windowMgr.m_height) ||
        rows < 1 || rows > m_maxRows) {
        // Written into the record itself, so the steps below read the corrected values. A saved
        // height of 0, for example, gives 0 rows and becomes 34.
        info->x = kDefaultX;
        info->y = kDefaultY;
        info->width = kDefaultW;
        info->height = kDefaultH;
    }
    // The width stays the window's own; only the height is taken from the record. The rows are
    // worked out again because the height may just have been replaced, and the resizer moves after
    // Resize because its place depends on the new size.
    Resize(m_w, info->height);
    m_rows = RowsOfHeight(info->height);
    if (m_resizer)
        m_resizer->Move(m_w - 15, m_h - 15);
    Rebuild();
    Move(info->x, info->y);
}

// Does no range check: callers pass a count from 1 to m_maxRows. The resizer is placed after the
// resize so that it follows the new lower right corner.
void UIShortCutWnd::ApplyRows(int rows) {
    m_rows = rows;
    if (m_h != kRowHeight * rows)
        Resize(m_w, kRowHeight * rows);
    if (m_resizer)
        m_resizer->Move(m_w - 15, m_h - 15);
    Invalidate();
}

void UIShortCutWnd::CycleRows(int shown) {
    // A hidden bar comes back as it was.
    if (m_rows > 0 && shown == 0) {
        g_windowMgr.SetWindowShow(kShortCutWnd, 1);
        return;
    }
    // Each call adds a row; going past the last one hides the bar and sets it back to one row.
    // With m_maxRows at 3, the calls give 1, 2, 3, hidden, and the next one shows the bar with a
    // single row.
    int rows = m_rows + 1;
    if (rows > m_maxRows) {
        rows = 1;
        g_windowMgr.SetWindowShow(kShortCutWnd, 0);
    }
    ApplyRows(rows);
}

// The difference in height is cut toward zero, so the edge must travel a full row height, up or
// down, before the count changes. A negative height is treated as one row. The clamp needs
// m_maxRows to be at least 1.
void UIShortCutWnd::ResizeRows(int newHeight) {
    if (newHeight < 0)
        newHeight = kRowHeight;
    ApplyRows(std::clamp(m_rows + (newHeight - m_h) / kRowHeight, 1, m_maxRows));
}

// Checked against kMaxRows, not m_rows, so a slot in a row that isn't shown can still be used.
// Slots are stored row by row.
void UIShortCutWnd::UseSlot(int column, int row) {
    if (column < 0 || column >= kColumns || row < 0 || row >= kMaxRows)
        return;
    UseShortcutSlot(m_slots[row * kColumns + column]);
}

void UIShortCutWnd::StoreInfo() {
    if (!m_info)
        return;
    m_info->x = m_x;
    m_info->y = m_y;
    m_info->width = m_w;
    m_info->height = m_h;
}

// The contents are copied afresh on showing, and the snap rectangle is registered only while the
// bar is shown.
void UIShortCutWnd::SetShow(int flag) {
    UIFrameWnd::SetShow(flag);
    if (flag) {
        Rebuild();
        g_windowMgr.UpdateSnapRect(this);
    } else {
        g_windowMgr.RemoveSnapRect(this);
    }
}

intptr_t UIShortCutWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                intptr_t d) {
    switch (message) {
    case kWndMsgCommand:
        if (a == kClose)
            g_windowMgr.SetWindowShow(kShortCutWnd, 0);
        return 0;
    case kWndMsgShortcutScroll:
        // The first argument tells the two senses of this message apart: the rows key passes the
        // shown state in b, a resize passes the new height in c.
        if (a == kShownRowsStep)
            CycleRows(int(b));
        else if (a == kResizeBottomRight)
            ResizeRows(int(c));
        return 0;
    case kWndMsgRefreshItems:
        Rebuild();
        return 0;
    case kWndMsgSetUp:
        Restore(reinterpret_cast<WndRectInfo*>(a));
        return 0;
    case kWndMsgUseShortcut:
        UseSlot(int(a), int(b));
        return 0;
    default:
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}

// ---- drops ----

intptr_t UIShortCutWnd::DragAndDrop(int x, int y, void* dragInfo) {
    if (const auto* drag = static_cast<const GameDragInfo*>(dragInfo)) {
        // Must come before the drop handlers, which read the row it leaves in m_hoveredRow.
        const int column = SlotAt(x, y);
        if (drag->isSkill)
            DropSkill(column, *drag);
        else
            DropItem(column, *drag);
    }
    ModeMsg(MM_CANCEL_DRAG);
    return 0;
}

void UIShortCutWnd::DropSkill(int column, const GameDragInfo& drag) {
    const int skillId = drag.itemIndex;
    // Only a drag out of this bar has a slot here to come from.
    const int source =
        drag.kind == kDragFromBar && drag.extra >= 0 && drag.extra < kSlots ? drag.extra : -1;
    // A skill dragged off its slot and dropped elsewhere on the bar empties that slot; one from
    // another source is ignored.
    if (column < 0) {
        if (source >= 0) {
            DropSlotOverlay(skillId, source, SlotBar::kShortcut);
            g_session.SetShortcutSlot(1, 0, 0, source);
        }
    } else if (IsSlotSkill(FindSlotSkill(skillId))) {
        const int row = m_hoveredRow;
        const int target = column + row * kColumns;
        g_session.SetShortcutSlot(1, skillId, drag.skillLevel, target);
        MoveOverlayToSlot(skillId, source, target, SlotX(column), SlotY(row), SlotBar::kShortcut);
    }
    Rebuild();
}

// A miss changes nothing, so items can't be removed this way as skills can. The item id is stored,
// not its inventory index.
void UIShortCutWnd::DropItem(int column, const GameDragInfo& drag) {
    if (column < 0)
        return;
    const ItemInfo item = DraggedInventoryItem(drag);
    if (!CanHoldItem(item))
        return;
    g_session.SetShortcutSlot(0, item.GetItemId(), 0, column + m_hoveredRow * kColumns);
    Rebuild();
}

// ---- mouse ----

void UIShortCutWnd::OnProcess() {
    if (!m_show)
        return;
    int gx = 0, gy = 0;
    GetGlobalCoor(gx, gy);
    // The mouse is in screen coordinates, so the window's origin is taken off first. Asking every
    // frame also clears the hover box once the mouse has left the bar, and keeps the session's
    // page on the row under the mouse.
    m_hoveredColumn = SlotAt(g_mouse.m_x - gx, g_mouse.m_y - gy);
    // The wipes are queued as the bar draws: it draws every frame.
    Invalidate();
}

void UIShortCutWnd::OnMouseHover(int x, int y) {
    UIFrameWnd::OnMouseHover(x, y);
    const int column = SlotAt(x, y);
    if (column != m_hoveredColumn) {
        m_hoveredColumn = column;
        Invalidate();
    }
    if (column < 0 || m_hoveredRow < 0)
        return;
    const int slot = m_hoveredRow * kColumns + column;
    const std::string key = g_session.GetHotKey(0, slot).firstText;
    // The tooltip lines up with the left edge of the column, not with the mouse: the division
    // drops the offset within the column.
    ShowTooltipAt(this, ShortcutSlotText(m_slots[slot], SlotBar::kShortcut, key),
                  (x - 4) / kSlotStep * kSlotStep + 4, kTooltipY);
}

void UIShortCutWnd::OnLBtnDown(int x, int y) {
    if (x < kPressLeft || x > kPressRight || y < kPressTop) {
        UIFrameWnd::OnLBtnDown(x, y);
        return;
    }
    if (g_isReplayPlayback)
        return;
    const int column = SlotAt(x, y);
    CGameServices* game = GameServices();
    if (column < 0 || !game)
        return;
    const int slot = m_hoveredRow * kColumns + column;
    const ShortcutSlot& s = m_slots[slot];
    if (s.id == 0)
        return;
    if (s.kind == 1) {
        const SkillInfo skill = FindSlotSkill(s.id);
        // The whole index, row included, travels with a skill so that DropSkill can clear or move
        // the slot it left. Items pass -1.
        if (IsSlotSkill(skill))
            game->SetDragSkill(kDragFromBar, s.id, skill.m_name.c_str(), s.count, slot);
        return;
    }
    const ItemInfo item = SlotItem(s);
    if (item.m_itemIndex != 0)
        game->SetDragItem(kDragFromBar, item, item.m_count, -1);
}

void UIShortCutWnd::OnLBtnDblClk(int x, int y) {
    const int column = SlotAt(x, y);
    // The page was set by the SlotAt call just above, so it is the row that was clicked.
    if (column >= 0)
        SendMsg(this, kWndMsgUseShortcut, column, g_session.m_shortcutPage, 0, 0);
}

void UIShortCutWnd::OnRBtnDown(int x, int y) {
    if (x >= kRightPressLimit)
        return;
    const int column = SlotAt(x, y);
    if (column < 0)
        return;
    const ShortcutSlot& s = m_slots[m_hoveredRow * kColumns + column];
    if (s.id == 0)
        return;
    if (s.kind == 1) {
        if (UIWindow* describe = g_windowMgr.MakeWindow(kSkillDescribeWnd)) {
            describe->SendMsg(this, kWndMsgShowSkill, s.id, 0, 0, 0);
            int gx = x, gy = y;
            GetGlobalCoor(gx, gy);
            describe->Move(gx + kDescribeOffset, gy);
        }
        return;
    }
    ItemInfo item = SlotItem(s);
    if (item.m_itemIndex == 0)
        return;
    // Passes the address of a local, valid only until this handler returns.
    if (UIWindow* description = g_windowMgr.MakeWindow(kItemCollectionWnd))
        description->SendMsg(this, kWndMsgShowItem, reinterpret_cast<intptr_t>(&item), 0, 0, 0);
}

// ---- drawing ----

void UIShortCutWnd::OnDraw() {
    ClearDC(kColourKey);
    // The bar draws itself again with every change; its path is made once.
    static const std::string kBack =
        UIPathText("유저인터페이스\\basic_interface\\shortitem_bg.bmp");
    CBitmapRes* back = GetUIBitmap(kBack);
    for (int r = 0; r < m_rows; ++r)
        DrawBitmap(0, kRowHeight * r, back, true);
    if (m_hoveredColumn >= 0 && m_hoveredRow >= 0)
        DrawBox(kSlotStep * m_hoveredColumn + 5, kRowHeight * m_hoveredRow + 5, kSlotSize,
                kSlotSize, kHoverBox);
    std::vector<SkillSlotEntry>& drawn = g_session.m_shortcutDrawn;
    // Cleared before the slots are drawn, since DrawCooldowns reads this list at the end and must
    // not find entries of the last draw.
    drawn.clear();
    // Also bounded by kMaxRows because this loop indexes m_slots.
    for (int r = 0; r < m_rows && r < kMaxRows; ++r)
        for (int c = 0; c < kColumns; ++c)
            DrawShortcutSlot(*this, m_slots[r * kColumns + c], r * kColumns + c, SlotX(c), SlotY(r),
                             drawn);
    // Rows count from 0 inside and are labelled from 1.
    for (int r = 0; r < m_rows; ++r) {
        char number[16];
        std::snprintf(number, sizeof number, "%d", r + 1);
        TextOutA(m_w - 13, kRowHeight * r + 12, number, 0, 0, 12, kBlack);
    }
    DrawCooldowns();
}

// Relies on the drawn list that OnDraw has just filled, so it has to run after the slots.
void UIShortCutWnd::DrawCooldowns() {
    int gx = 0, gy = 0;
    GetGlobalCoor(gx, gy);
    DrawSlotCooldowns(g_session.m_skillCooldowns, g_session.m_shortcutDrawn, SlotBar::kShortcut,
                      m_rows * kRowHeight + 4, gx, gy);
}
