/*
 * Turns drags on a grip into size requests to the parent, and clicks on a tab strip into tab
 * messages. A press captures the mouse and stores the start point and the parent's size; moves
 * send message 14 with a size counted from that start, and the release lets the parent snap to
 * edges before the capture ends.
 */
#include "ui/controls/resizer.h"

#include <algorithm>
#include <cstdio>

#include "files/bitmap_res.h"
#include "ui/controls/control_support.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"

UIResizer::~UIResizer() = default;

void UIResizer::SetBitmapName(const char* name) {
    // Null clears the name, after which OnDraw paints the two colours. Without a picture the grip
    // keeps its size.
    m_bitmapName = name ? name : "";
    if (CBitmapRes* picture = GetSizingBitmap(m_bitmapName)) {
        m_w = int(picture->m_width);
        m_h = int(picture->m_height);
    }
}

void UIResizer::SetColor(uint32_t bar, uint32_t fill) {
    Invalidate();
    m_barColour = bar;
    m_fillColour = fill;
}

void UIResizer::OnDraw() {
    if (!m_bitmapName.empty()) {
        DrawBitmap(0, 0, GetUIBitmap(m_bitmapName), false);
        return;
    }
    ClearDC(m_fillColour);
    DrawBox(0, 0, m_w, 2, m_barColour);
}

void UIResizer::OnLBtnDown(int x, int y) {
    g_windowMgr.SetCapture(this);
    m_pressX = x;
    m_pressY = y;
    // Global coordinates, because the grip may move along with the parent during the drag and its
    // local ones would shift.
    GetGlobalCoor(m_pressX, m_pressY);
    if (m_parent) {
        m_startW = m_parent->m_w;
        m_startH = m_parent->m_h;
    }
}

void UIResizer::OnMouseMove(int x, int y) {
    if (g_windowMgr.GetCapture() != this || !m_parent)
        return;
    GetGlobalCoor(x, y);
    const int dx = x - m_pressX, dy = y - m_pressY;
    // Which way each axis grows, by direction: -1 against the drag, +1 with it.
    static const int kSign[8][2] = {{-1, 0},  {1, 0},  {0, -1}, {0, 1},
                                    {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    // Has to come before the table look-up, which holds just eight directions.
    if (m_direction < 0 || m_direction > 7)
        return;
    // On the left edge a drag of -30 from a start width of 200 gives 200 + 30 = 230.
    const int w = m_startW + kSign[m_direction][0] * dx;
    const int h = m_startH + kSign[m_direction][1] * dy;
    m_parent->SendMsg(this, 14, m_direction, w, h, 0);
}

void UIResizer::OnMouseHover(int, int) {}

void UIResizer::OnSetCursor(int x, int y) {
    const bool over = x >= 0 && x < m_w && y >= 0 && y <= m_h;
    // The cursor stays during a drag even when the mouse has left the grip.
    SetModeCursor(g_windowMgr.GetCapture() == this || over ? 2 : 0);
}

void UIResizer::OnLBtnUp(int, int) {
    if (g_windowMgr.GetCapture() != this)
        return;
    if (m_parent)
        m_parent->SnapToEdges();
    g_windowMgr.ReleaseCapture();
}

void UITab::OnDraw() {
    static const char* const kPictures[] = {
        "유저인터페이스\\basic_interface\\tab_itm_%02d.bmp",
        "유저인터페이스\\basic_interface\\tab_cmd_%02d.bmp",
        "유저인터페이스\\basic_interface\\tab_que_%02d.bmp",
        "유저인터페이스\\basic_interface\\tab_itm_ex_%02d.bmp",
    };
    if (m_style < 0 || m_style > 3)
        return;
    char name[96];
    // Picture numbers start at 1, so state 0 loads "01".
    std::snprintf(name, sizeof name, kPictures[m_style], m_state + 1);
    DrawBitmap(0, 0, GetUIBitmap(UIPathText(name)), false);
}

void UITab::OnLBtnDown(int, int y) {
    if (!m_parent || m_tabCount <= 0)
        return;
    const int tabHeight = m_h / m_tabCount;
    // A strip 90 high with 3 tabs puts y 65 on tab 2; the clamp keeps y 90 there too.
    const int tab = std::clamp(tabHeight > 0 ? y / tabHeight : 0, 0, m_tabCount - 1);
    if (tab == m_state)
        return;
    m_state = tab;
    Invalidate();
    m_parent->SendMsg(this, 22, tab, 0, 0, 0);
}

intptr_t UITab::SendMsg(UIWindow*, int message, intptr_t a, intptr_t, intptr_t, intptr_t) {
    // Sets the tab without sending message 22, so a parent can set it without being called back.
    if (message == 13) {
        m_state = int(a);
        Invalidate();
    }
    return 0;
}
