// The item description's drawing and its card strip: the slots it shows, their hit test, the
// card name under the pointer and the card opened beside the item.

#include <string>

#include "app/mode.h"
#include "app/mode_mgr.h"
#include "app/window_messages.h"
#include "files/bitmap_res.h"
#include "ui/controls/control_support.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/items/item_collection_wnd.h"

namespace {

// The window's own source has its own kStrip, and its height of 149 is the plain 120 plus these 29
// pixels, so the values must change together.
constexpr int kStrip = 29;
constexpr int kSlotTop = 26; // the slots' top, counted up from the bottom edge
constexpr int kSlotStep = 25;
constexpr int kCardType = 6;
constexpr uint32_t kDefaultTipColour = 0xFFFFFFFFu;

} // namespace

int UIItemCollectionWnd::StripSlotCount() const {
    return m_item.IsEquipType() && !m_item.HasCreator() ? 4 : m_item.GetSlotCount();
}

int UIItemCollectionWnd::HitCardSlot(int x, int y) const {
    // Without the strip the bottom edge holds text; a creator mark in slot 0 is no card.
    if (!m_hasCardStrip || y <= m_h - kSlotTop)
        return -1;
    const int n = StripSlotCount();
    // Both ends of a step are left out: x from 4 to 27 hits slot 0, 28 hits nothing and 29 to 52
    // hit slot 1. The bound of 4 keeps the index inside m_slots.
    for (int i = 0; i < n && i < 4; ++i)
        if (kSlotStep * i < x - 3 && x - 3 < kSlotStep * i + kSlotStep)
            return m_item.m_slots[i] != 0 ? i : -1;
    return -1;
}

// Reads m_slots without a check, so callers first get a slot of 0 or more from HitCardSlot.
ItemInfo UIItemCollectionWnd::CardRecord(int slot) const {
    ItemInfo card;
    card.SetItemId(m_item.m_slots[slot]);
    card.m_kind = kCardType;
    card.m_identified = 1;
    card.m_refine = 0;
    return card;
}

void UIItemCollectionWnd::OnLBtnDown(int x, int y) {
    if (x > 60 && y < 17)
        UIFrameWnd::OnLBtnDown(x, y);
}

void UIItemCollectionWnd::OnMouseHover(int x, int y) {
    const int slot = HitCardSlot(x, y);
    CMode* mode = g_modeMgr.GetCurMode();
    if (slot < 0 || !mode)
        return;
    // Snaps the tip to the slot's left edge, 24 pixels above the slots: x = 30 gives 27 / 25 = 1,
    // so 1 * 25 + 4 = 29, where OnDraw puts slot 1.
    int ax = (x - 3) / kSlotStep * kSlotStep + 4, ay = m_h - 50;
    GetGlobalCoor(ax, ay);
    const uint32_t colour =
        slot < m_item.GetSlotCount() ? kDefaultTipColour : m_item.GetNameColor();
    mode->ShowTooltip(CardRecord(slot).MakeFullName().c_str(), ax, ay, colour);
}

void UIItemCollectionWnd::OnRBtnDown(int x, int y) {
    const int slot = HitCardSlot(x, y);
    if (slot < 0)
        return;
    ItemInfo card = CardRecord(slot);
    // A card beyond the item's own slot count opens as a preview, which ShowItem does not close
    // when the same card is asked for again.
    const int preview = slot >= m_item.GetSlotCount() ? 1 : 0;
    // card lives on this stack frame; ShowItem copies it into its m_item while SendMsg runs.
    if (UIWindow* other = g_windowMgr.MakeWindow(kCombinedCardItemCollectionWnd))
        other->SendMsg(this, kWndMsgShowItem, reinterpret_cast<intptr_t>(&card), preview, 0, 0);
}

void UIItemCollectionWnd::OnDraw() {
    const int a = m_hasCardStrip ? m_h - kStrip : m_h;
    FillRoundBox(0, 0, m_w, a, 0xFFFFFF);
    DrawRoundFrame(3, 3, m_w - 6, a - 6, 0xC0C0C0);
    DrawBitmap(0, 0, LoadUIBitmap("유저인터페이스\\basic_interface\\collection_bg.bmp"), true);
    if (!m_collectionBitmap.empty())
        DrawBitmap(10, 11, GetBitmapAsNamed(m_collectionBitmap), false);
    DrawItemName(90, 10, m_item, m_item.m_identified ? 0x000000 : 0x808080, 1);
    if (!m_hasCardStrip)
        return;
    DrawSysBox(0, a, m_w, kStrip);
    if (m_item.IsIdIn9000To10999())
        return;
    const int n = StripSlotCount(), slots = m_item.GetSlotCount();
    // With a slot count of 2 and one card in slot 0, slot 0 shows the card, slot 1 the empty mark
    // and slots 2 and 3 the disabled one.
    for (int i = 0; i < n && i < 4; ++i) {
        const int x = 4 + kSlotStep * i, y = m_h - kSlotTop;
        if (m_item.m_slots[i] != 0)
            DrawItemBitmap(x, y, std::to_string(m_item.m_slots[i]).c_str(), false);
        else if (i < slots)
            DrawBitmap(x, y, LoadUIBitmap("유저인터페이스\\empty_card_slot.bmp"), true);
        else
            DrawBitmap(x, y, LoadUIBitmap("유저인터페이스\\disable_card_slot.bmp"), true);
    }
}
