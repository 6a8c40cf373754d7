/*
 * Runs a two-slot bar whose contents belong to the session. Rebuild copies the session's slots
 * through a filter into m_slots, and the mouse, drop and draw code reads that copy. A drop
 * therefore writes to the session first and calls Rebuild after, while a refresh message only
 * calls Rebuild. SlotAt turns window coordinates into a slot for each mouse and drop handler.
 * Drawing refills the session's list of drawn slots, which the cool-down pass then takes.
 */
#include "ui/windows/character/quik_slot_wnd.h"

#include "app/mode.h"
#include "app/mode_messages.h"
#include "app/mode_mgr.h"
#include "app/replay_status.h"
#include "app/window_messages.h"
#include "session/drag_info.h"
#include "ui/controls/control_support.h"
#include "ui/framework/ui_rect_info.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "world/game_services.h"

namespace {

// The mark of a drag begun here. DropSkill compares it before it takes the drag's extra as a slot
// of this bar; the shortcut bar uses 7, so a slot number from there is never mistaken for one of
// these two.
constexpr int kDragFromQuickSlots = 16;
constexpr int kSlotSize = 24;
constexpr uint32_t kHoverBox = 0xB4FFB4;
constexpr uint32_t kColourKey = 0xFFFF00FF;
// Right of the slots the bar is dragged; below them nothing is hit.
constexpr int kFrameLeft = 59;
constexpr int kDragLeft = 60;
constexpr int kLastSlotRow = 23;
constexpr int kTooltipY = -17;
constexpr int kDescribeOffset = 24;

void ModeMsg(int message) {
    if (CMode* mode = g_modeMgr.GetCurMode())
        mode->SendMsg(message, 0, 0, 0, 0);
}

} // namespace

UIQuikSlotWnd::UIQuikSlotWnd() = default;

UIQuikSlotWnd::~UIQuikSlotWnd() = default;

// Slots are 29 apart with a small gap after the first. x = 40 gives (40 - 4) / 29 = 1, and 40 is
// within 29 + 30, so slot 1 is hit; x = 31 gives slot 0 but is beyond 30, so the answer is -1.
// Division rounds toward zero, so x from 0 to 3 still counts as slot 0.
int UIQuikSlotWnd::SlotAt(int x, int y) const {
    if (y < 0 || y > kLastSlotRow || (x >= kFrameLeft && x <= m_w - 1))
        return -1;
    const int slot = (x - 4) / kSlotStep;
    if (slot < 0 || slot >= kSlots || x > kSlotStep * slot + 30)
        return -1;
    return slot;
}

// Has to follow every change of the session's quick slots, since m_slots is a copy. The overlays
// are pruned against the new copy, so the loop must finish first.
void UIQuikSlotWnd::Rebuild() {
    for (int i = 0; i < kSlots; ++i)
        m_slots[i] = FilterShortcutSlot(g_session.m_shortcutSlots[kFirstSessionSlot + i], i,
                                        SlotBar::kQuickSlot);
    PruneSlotOverlays(m_slots, kSlots, SlotBar::kQuickSlot);
    Invalidate();
}

// Keeps the pointer, not a copy, because StoreInfo writes back through it; the record must outlive
// its use here. A null record leaves the bar where it is and turns StoreInfo into a no-op. Only
// the position is applied, not the saved size.
void UIQuikSlotWnd::Restore(WndRectInfo* info) {
    m_info = info;
    if (!info)
        return;
    ApplyWindowCheck("UIQuikSlotWnd", *info, g_windowMgr.m_width, g_windowMgr.m_height);
    Rebuild();
    Move(info->x, info->y);
}

void UIQuikSlotWnd::StoreInfo() {
    if (!m_info)
        return;
    m_info->x = m_x;
    m_info->y = m_y;
    m_info->width = m_w;
    m_info->height = m_h;
}

// The slot comes straight from a message argument, so it is checked before it indexes m_slots.
void UIQuikSlotWnd::UseSlot(int slot) {
    if (slot >= 0 && slot < kSlots)
        UseShortcutSlot(m_slots[slot]);
}

intptr_t UIQuikSlotWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                intptr_t d) {
    switch (message) {
    case kWndMsgRefreshItems:
        Rebuild();
        return 0;
    case kWndMsgSetUp:
        Restore(reinterpret_cast<WndRectInfo*>(a));
        return 0;
    case kWndMsgUseShortcut:
        UseSlot(int(a));
        return 0;
    default:
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}

// ---- drops ----

intptr_t UIQuikSlotWnd::DragAndDrop(int x, int y, void* dragInfo) {
    if (const auto* drag = static_cast<const GameDragInfo*>(dragInfo)) {
        const int slot = SlotAt(x, y);
        if (drag->isSkill)
            DropSkill(slot, *drag);
        else
            DropItem(slot, *drag);
    }
    // Sent even when there was no drag data, and only after the drop handlers have finished
    // reading the drag.
    ModeMsg(MM_CANCEL_DRAG);
    return 0;
}

// For a skill drag, itemIndex holds the skill id. source is the slot the skill left, or -1 when
// the drag began elsewhere.
void UIQuikSlotWnd::DropSkill(int slot, const GameDragInfo& drag) {
    const int skillId = drag.itemIndex;
    const int source = drag.kind == kDragFromQuickSlots && drag.extra >= 0 && drag.extra < kSlots
                           ? drag.extra
                           : -1;
    // Dropped on the bar but off its slots, a skill from this bar empties its old slot: dragging
    // from slot 1 to x = 70 clears slot 1. A skill from elsewhere changes nothing.
    if (slot < 0) {
        if (source >= 0) {
            DropSlotOverlay(skillId, source, SlotBar::kQuickSlot);
            g_session.SetQuickSlot(1, 0, 0, source);
        }
    } else if (IsSlotSkill(FindSlotSkill(skillId))) {
        g_session.SetQuickSlot(1, skillId, drag.skillLevel, slot);
        MoveOverlayToSlot(skillId, source, slot, SlotX(slot), kSlotY, SlotBar::kQuickSlot);
    }
    Rebuild();
}

// Unlike a skill, an item dropped beside the slots leaves them as they were. The slot stores the
// item id, not the inventory index, and a count of 0.
void UIQuikSlotWnd::DropItem(int slot, const GameDragInfo& drag) {
    if (slot < 0)
        return;
    const ItemInfo item = DraggedInventoryItem(drag);
    if (!CanHoldItem(item))
        return;
    g_session.SetQuickSlot(0, item.GetItemId(), 0, slot);
    Rebuild();
}

// ---- mouse ----

void UIQuikSlotWnd::OnProcess() {
    // The wipes are queued as the bar draws: it draws every frame while a delay runs.
    if (m_show && !g_session.m_skillCooldowns.empty())
        Invalidate();
}

void UIQuikSlotWnd::OnMouseHover(int x, int y) {
    UIFrameWnd::OnMouseHover(x, y);
    const int slot = SlotAt(x, y);
    // Redraws only when the slot under the mouse changes; -1 takes the hover box away.
    if (slot != m_hoveredSlot) {
        m_hoveredSlot = slot;
        Invalidate();
    }
    if (slot >= 0)
        ShowTooltipAt(this, ShortcutSlotText(m_slots[slot], SlotBar::kQuickSlot, ""),
                      kSlotStep * slot + 4, kTooltipY);
}

void UIQuikSlotWnd::OnLBtnDown(int x, int y) {
    // From x = 60 on, the base window handles the press. x = 59 belongs to neither side: SlotAt
    // refuses it and nothing happens.
    if (x >= kDragLeft && x <= m_w - 1) {
        UIFrameWnd::OnLBtnDown(x, y);
        return;
    }
    if (g_isReplayPlayback)
        return;
    const int slot = SlotAt(x, y);
    CGameServices* game = GameServices();
    if (slot < 0 || !game)
        return;
    const ShortcutSlot& s = m_slots[slot];
    if (s.id == 0)
        return;
    if (s.kind == 1) {
        const SkillInfo skill = FindSlotSkill(s.id);
        // For a skill slot, count is handed over as the level, and the slot number goes along so
        // that DropSkill can find the slot it came from. Items pass -1 instead.
        if (IsSlotSkill(skill))
            game->SetDragSkill(kDragFromQuickSlots, s.id, skill.m_name.c_str(), s.count, slot);
        return;
    }
    const ItemInfo item = SlotItem(s);
    if (item.m_itemIndex != 0)
        game->SetDragItem(kDragFromQuickSlots, item, item.m_count, -1);
}

void UIQuikSlotWnd::OnLBtnDblClk(int x, int y) {
    const int slot = SlotAt(x, y);
    if (slot >= 0)
        SendMsg(this, kWndMsgUseShortcut, slot, 0, 0, 0);
}

void UIQuikSlotWnd::OnRBtnDown(int x, int y) {
    const int slot = SlotAt(x, y);
    if (slot < 0)
        return;
    const ShortcutSlot& s = m_slots[slot];
    if (s.id == 0)
        return;
    if (s.kind == 1) {
        if (UIWindow* describe = g_windowMgr.MakeWindow(kSkillDescribeWnd)) {
            describe->SendMsg(this, kWndMsgShowSkill, s.id, 0, 0, 0);
            int gx = x, gy = y;
            // The click is relative to this window, while Move on the description window needs
            // screen coordinates.
            GetGlobalCoor(gx, gy);
            describe->Move(gx + kDescribeOffset, gy);
        }
        return;
    }
    ItemInfo item = SlotItem(s);
    if (item.m_itemIndex == 0)
        return;
    // The message carries the address of a local, which is valid only until this handler returns.
    if (UIWindow* description = g_windowMgr.MakeWindow(kItemCollectionWnd))
        description->SendMsg(this, kWndMsgShowItem, reinterpret_cast<intptr_t>(&item), 0, 0, 0);
}

// ---- drawing ----

void UIQuikSlotWnd::OnDraw() {
    ClearDC(kColourKey);
    DrawBody(0, 0, UIPathText("유저인터페이스\\basic_interface\\quickslot.bmp").c_str());
    if (m_hoveredSlot >= 0)
        DrawBox(kSlotStep * m_hoveredSlot + 5, kSlotY, kSlotSize, kSlotSize, kHoverBox);
    std::vector<SkillSlotEntry>& drawn = g_session.m_quickSlotDrawn;
    // Emptied before the slots are drawn, or entries of the last draw would remain for the
    // cool-down pass below.
    drawn.clear();
    for (int i = 0; i < kSlots; ++i)
        DrawShortcutSlot(*this, m_slots[i], i, SlotX(i), kSlotY, drawn);
    int gx = 0, gy = 0;
    GetGlobalCoor(gx, gy);
    DrawSlotCooldowns(g_session.m_skillCooldowns, drawn, SlotBar::kQuickSlot, 0, gx, gy);
}
