/*
 * Draws a popup menu and reports the clicked item's number. Entries arrive as messages, and an
 * item takes two 7-pixel rows while a separator takes one, so hit testing is a plain division and
 * m_rowItems maps the row back to its item. The menu should be fitted after its last entry and
 * before Move, because Move uses the fitted size to decide which side of the point to open on.
 */
#include "ui/windows/quest/npc/menu_wnd.h"

#include <algorithm>

#include "app/mode.h"
#include "app/mode_messages.h"
#include "app/mode_mgr.h"
#include "app/window_messages.h"
#include "files/bitmap_res.h"
#include "ui/framework/skin_mgr.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"

namespace {

constexpr int kMinTextWidth = 20;
constexpr int kFontHeight = 12;

uint32_t Chip(int column, int row) {
    uint8_t r = 0, g = 0, b = 0;
    ColorChipRGB(column, row, r, g, b);
    return RGB(r, g, b);
}

} // namespace

void UIMenuWnd::OnCreate(int, int) {}

// On an 800 pixel wide screen a menu 100 wide opened at x = 750 moves to 648, so it ends two
// pixels left of the point. At x = 700 it still fits and stays.
void UIMenuWnd::Move(int x, int y) {
    // Near the right or bottom edge the menu opens to the left of or above the point; the
    // frame's snapping does not apply.
    if (g_windowMgr.m_width - m_w < x)
        x = x - m_w - 2;
    if (g_windowMgr.m_height - m_h < y)
        y = y - m_h - 2;
    UIWindow::Move(x, y);
}

int UIMenuWnd::HitTest(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_w || y >= m_h || m_rows.empty())
        return -1;
    // y = 20 lies in row 2. The minimum keeps the index valid while the window is taller than its
    // rows.
    return std::min(y / kRowHeight, int(m_rows.size()) - 1);
}

void UIMenuWnd::OnMouseHover(int x, int y) {
    const int row = HitTest(x, y);
    // Repaints only when the row changes, not on each mouse movement.
    if (row != m_hovered) {
        m_hovered = row;
        Invalidate();
    }
}

void UIMenuWnd::OnMouseMove(int x, int y) {
    OnMouseHover(x, y);
}

void UIMenuWnd::OnLBtnUp(int x, int y) {
    // Tested again at the release point, so the choice doesn't depend on an earlier hover. A click
    // on a separator leaves the menu open.
    m_hovered = HitTest(x, y);
    if (m_hovered < 0 || IsSeparator(m_hovered))
        return;
    const int item = m_rowItems[size_t(m_hovered)];
    // An existing target window comes first. Without one, only kNameMenuTarget reaches the mode;
    // for other targets the choice is dropped, and the menu closes all the same.
    if (UIWindow* target = g_windowMgr.GetWindow(m_targetId)) {
        target->SendMsg(this, kWndMsgMenuChosen, item, 0, 0, 0);
    } else if (m_targetId == kNameMenuTarget) {
        if (CMode* mode = g_modeMgr.GetCurMode())
            mode->SendMsg(MM_POPUP_MENU_SELECT, item, 0, 0, 0);
    }
    g_windowMgr.DeleteWindow(kMenuWnd); // deletes this window
}

void UIMenuWnd::OnDraw() {
    ClearDC(Chip(6, 6));
    DrawBox(1, 1, m_w - 2, m_h - 2, Chip(2, 2));
    struct Corner {
        const char* name;
        bool right, bottom;
    };
    static constexpr Corner kCorners[] = {
        {"유저인터페이스\\basic_interface\\sysboxs_lu.bmp", false, false},
        {"유저인터페이스\\basic_interface\\sysboxs_ld.bmp", false, true},
        {"유저인터페이스\\basic_interface\\sysboxs_ru.bmp", true, false},
        {"유저인터페이스\\basic_interface\\sysboxs_rd.bmp", true, true},
    };
    for (const Corner& corner : kCorners) {
        CBitmapRes* bitmap = LoadUIBitmap(corner.name);
        if (!bitmap)
            continue;
        DrawBitmap(corner.right ? m_w - bitmap->m_width : 0,
                   corner.bottom ? m_h - bitmap->m_height : 0, bitmap, false);
    }
    for (int i = 0; i < int(m_rows.size()); ++i) {
        if (IsSeparator(i)) {
            DrawBox(0, kRowHeight * i + 2, m_w, 1, Chip(14, 6));
            continue;
        }
        // Both rows of an item carry its number and draw the same text at the same place. Rows 2
        // and 3 both use top 14, so hovering either half highlights the whole item, and the text
        // is drawn again over the box.
        const bool first = i == 0 || m_rowItems[size_t(i - 1)] != m_rowItems[size_t(i)];
        const int top = kRowHeight * (first ? i : i - 1);
        if (i == m_hovered)
            DrawBox(3, top + 1, m_w - 6, 12, Chip(6, 2));
        TextOutA(3, top + 1, m_rows[size_t(i)].c_str(), 0, 0, kFontHeight, 0);
    }
}

intptr_t UIMenuWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                            intptr_t d) {
    switch (message) {
    case kWndMsgFitEntries: {
        int widest = kMinTextWidth;
        for (const std::string& row : m_rows)
            widest = std::max(widest, GetTextWidth(row.c_str(), row.size(), 0, kFontHeight, false));
        // Two items and a separator make five rows, so the height is 35. The width never falls
        // below 20 + 6 = 26.
        Resize(widest + 6, int(m_rows.size()) * kRowHeight);
        Invalidate();
        return 0;
    }
    case kWndMsgAddEntry: {
        const char* text = a ? reinterpret_cast<const char*>(a) : "";
        m_rows.insert(m_rows.end(), 2, text);
        // m_items++ is evaluated once, so both rows get the same number. Separators use up none:
        // item, separator, item gives 0, 0, -1, 1, 1.
        m_rowItems.insert(m_rowItems.end(), 2, m_items++);
        Invalidate();
        return 0;
    }
    case kWndMsgAddSeparator:
        m_rows.emplace_back("-");
        m_rowItems.push_back(-1);
        Invalidate();
        return 0;
    case kWndMsgSetMenuOwner:
        m_targetId = int(a);
        return 0;
    default:
        return UIWindow::SendMsg(sender, message, a, b, c, d);
    }
}
