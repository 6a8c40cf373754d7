/*
 * Shows what two equipment parameters are now and what they would become if the described item
 * were worn. A message brings the item's id as text; Compare sums the worn equipment, looks up the
 * item that would give way, and computes the new values that OnDraw prints with a mark between old
 * and new. A refresh message or a double click sums the equipment again but keeps the described
 * item's values.
 */
#include "ui/windows/items/item_param_change_display_wnd.h"

#include <cstdlib>
#include <string>

#include "app/window_messages.h"
#include "session/game_session.h"
#include "session/item_tables.h"
#include "text/msg_string.h"
#include "ui/framework/ui_rect_info.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"

namespace {

constexpr int kMsgFirst = 269;
constexpr int kMsgSecond = 270;
constexpr int kEquipSlots = 8;
constexpr int kSecondShift = 132;
constexpr WndRectInfo kDefaults{280, 246, 280, 34, {}};

// The two values of an item-table parameter list; false for a list of another length.
bool TwoParams(int id, int& first, int& second) {
    // The outputs are written only when the list has exactly two entries; otherwise the caller's
    // values stay as they were.
    const std::vector<int32_t>& params = GetItemTableEntry(id).m_params;
    if (params.size() != 2)
        return false;
    first = params[0];
    second = params[1];
    return true;
}

// A worn slot holds a record with a nonzero index and a count of exactly 1.
bool Worn(const ItemInfo& item) {
    return item.m_itemIndex != 0 && item.m_count == 1;
}

// The size must be exactly 280 by 34 and the whole window must lie on the screen. At 1024 by 768,
// x may run from 0 to 744 and y from 0 to 734.
bool ValidRecord(const WndRectInfo& r) {
    const int W = g_windowMgr.m_width, H = g_windowMgr.m_height;
    return r.width == 280 && r.height == 34 && r.x >= 0 && r.x <= W - r.width && r.y >= 0 &&
           r.y <= H - r.height;
}

} // namespace

void UIItemParamChangeDisplayWnd::SumEquipped() {
    m_cur1 = m_cur2 = 0;
    int32_t counted = 0;
    for (int slot = 0; slot < kEquipSlots; ++slot) {
        const ItemInfo item = g_session.GetEquipItem(slot);
        if (!Worn(item))
            continue;
        const ItemTableEntry& entry = GetItemTableEntry(item.GetItemId());
        // An item that covers several locations can turn up in several slots. Once its mask is in
        // counted, a later slot that shares any bit with it is skipped, so its values are added
        // once.
        if ((entry.m_locationMask & counted) != 0)
            continue;
        int first = 0, second = 0;
        if (TwoParams(item.GetItemId(), first, second)) {
            m_cur1 += first;
            m_cur2 += second;
            // Only items that have two parameters claim their locations.
            counted |= entry.m_locationMask;
        }
    }
}

ItemInfo UIItemParamChangeDisplayWnd::FindReplaced(int location) const {
    if (location == -1)
        return ItemInfo();
    for (int slot = 0; slot < kEquipSlots; ++slot) {
        const ItemInfo item = g_session.GetEquipItem(slot);
        // Location may hold several bits; the lowest slot that shares one of them wins, and a
        // location of 0 matches nothing.
        if (Worn(item) && (item.m_equipMask & location) != 0)
            return item;
    }
    return ItemInfo();
}

// With takeItemValues false, m_item1 and m_item2 keep the values read when the item was last
// shown.
void UIItemParamChangeDisplayWnd::Compare(bool takeItemValues) {
    SumEquipped();
    // atoi gives 0 for an empty or non-numeric id, and the table is then asked for entry 0.
    const int id = std::atoi(m_itemId.c_str());
    // Values of an earlier item never stand in for an item without two parameters.
    if (takeItemValues && !TwoParams(id, m_item1, m_item2))
        m_item1 = m_item2 = 0;
    m_old1 = m_old2 = 0;
    const ItemInfo replaced = FindReplaced(GetItemTableEntry(id).m_locationMask);
    if (replaced.m_itemIndex != 0 && !TwoParams(replaced.GetItemId(), m_old1, m_old2))
        m_old1 = m_old2 = 0;
    // The replaced item's share leaves the sum as the new one joins it: 100 worn, 30 on the new
    // item and 20 on the old give 110.
    m_new1 = m_cur1 + m_item1 - m_old1;
    m_new2 = m_cur2 + m_item2 - m_old2;
    Invalidate();
}

void UIItemParamChangeDisplayWnd::StoreInfo() {
    // Without a record from the set-up message there is nowhere to save to.
    if (!m_savedInfo)
        return;
    m_savedInfo->x = m_x;
    m_savedInfo->y = m_y;
    m_savedInfo->width = m_w;
    m_savedInfo->height = m_h;
}

void UIItemParamChangeDisplayWnd::OnLBtnDblClk(int, int) {
    SendMsg(this, kWndMsgRefreshState, 0, 0, 0, 0);
}

// Draws an upward triangle for a rise, a downward one for a fall and a flat bar for no change. The
// offset dx moves the same shapes to the second parameter.
void UIItemParamChangeDisplayWnd::DrawMark(int dx, int current, int next) {
    if (next > current)
        DrawTriangle(94 + dx, 11, 90 + dx, 19, 98 + dx, 19, 0x0000FF);
    else if (next < current)
        DrawTriangle(90 + dx, 11, 98 + dx, 11, 94 + dx, 19, 0xFF0000);
    else
        DrawBox(90 + dx, 13, 8, 4, 0x505050);
}

void UIItemParamChangeDisplayWnd::OnDraw() {
    DrawSysBox(0, 0, m_w, m_h);
    const auto text = [this](int x, const std::string& s) {
        TextOutA(x, 10, s.c_str(), 0, 0, 12, 0x000000);
    };
    text(20, GetMsgStr(kMsgFirst));
    text(70, std::to_string(m_cur1));
    DrawMark(0, m_cur1, m_new1);
    text(110, std::to_string(m_new1));
    text(152, GetMsgStr(kMsgSecond));
    text(202, std::to_string(m_cur2));
    // The shift puts the mark's left edge at 90 + 132 = 222, between the numbers at 202 and 242.
    DrawMark(kSecondShift, m_cur2, m_new2);
    text(242, std::to_string(m_new2));
}

intptr_t UIItemParamChangeDisplayWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b,
                                              intptr_t c, intptr_t d) {
    switch (message) {
    case kWndMsgShowParams: {
        const char* id = reinterpret_cast<const char*>(a);
        // A null id becomes an empty string, since a std::string can't be built from a null
        // pointer.
        m_itemId = id ? id : "";
        m_owner = b;
        Compare(true);
        return 0;
    }
    case kWndMsgRefreshState:
        Compare(false);
        return 0;
    case kWndMsgSetUp: {
        auto* record = reinterpret_cast<WndRectInfo*>(a);
        // The pointer is kept for StoreInfo, so the record must stay alive as long as the window
        // may save to it.
        m_savedInfo = record;
        if (!record)
            return 0;
        // A record that doesn't fit is overwritten in place, so the caller's copy changes as well.
        if (!ValidRecord(*record))
            *record = kDefaults;
        Move(record->x, record->y);
        return 0;
    }
    default:
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}
