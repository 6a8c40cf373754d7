/*
 * Draws scroll bars and turns clicks and thumb drags into messages to the parent: 7 and 8 for
 * steps, 9 to 12 for pages. Scrolling is left to the parent, which then gives the bar its new
 * range or position. A maximum position of 0 means there is nothing to scroll: the bar paints only
 * its background and hands mouse presses, moves and releases to the parent. The derived bars
 * change the measures and the drawing and keep the same mouse handling.
 */
#include "ui/controls/scroll_bar.h"

#include <string>

#include "platform/win32_defs.h"
#include "ui/controls/control_support.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"

namespace {

constexpr uint32_t kKey = 0xFFFF00FFu;

CBitmapRes* ScrollPicture(const char* file) {
    return GetUIBitmap(UIPathText("유저인터페이스\\") + file);
}

CBitmapRes* SkinPicture(const char* file) {
    return GetUIBitmap(UIPathText("유저인터페이스\\basic_interface\\") + file);
}

} // namespace

UIScrollBar::UIScrollBar() = default;
UIScrollBar::~UIScrollBar() = default;

void UIScrollBar::Resize(int w, int h) {
    Invalidate();
    // The size across the bar is its thickness, whatever the caller passes for it.
    if (m_orientation == 0)
        h = m_thickness;
    else if (m_orientation == 1)
        w = m_thickness;
    UIWindow::Resize(w, h);
    OnSize(w, h);
}

// An empty bar lets the mouse through when its parent does; one with a range takes it.
bool UIScrollBar::IsMouseThrough() {
    if (m_maxPos != 0)
        return false;
    return m_parent ? m_parent->IsMouseThrough() : false;
}

// The thumb covers the visible share of the track: 10 of 40 on a track of 100 gives 25. A total of
// 0 fills the track, and the minimum of 8 keeps a thumb in a long list large enough to grab.
int UIScrollBar::GetThumbLength() {
    int length = Track();
    if (m_total != 0)
        length = Track() * m_visible / m_total;
    if (m_minThumbRule && length < 8)
        length = 8;
    return length;
}

int UIScrollBar::GetFreeTrack() {
    return Track() - GetThumbLength();
}

// Scales the position to the track left free, so the largest position puts the thumb exactly at
// the end: with 75 free, position 15 of 30 gives 37.
int UIScrollBar::GetThumbOffset() {
    return m_maxPos != 0 ? GetFreeTrack() * m_pos / m_maxPos : 0;
}

void UIScrollBar::Setup(int x, int y, int orientation, int length) {
    m_orientation = orientation;
    int w = length, h = length;
    if (orientation == 0)
        h = m_thickness;
    else if (orientation == 1)
        w = m_thickness;
    // Calls UIWindow's Resize so that OnSize runs once, and only after OnCreate.
    UIWindow::Resize(w, h);
    Move(x, y);
    OnCreate(w, h);
    OnSize(w, h);
}

void UIScrollBar::SetRange(int maxPos, int visible, int total) {
    m_maxPos = maxPos;
    m_visible = visible;
    m_total = total;
    Invalidate();
    // A range that shrinks pulls the position down with it.
    if (m_pos > m_maxPos)
        m_pos = m_maxPos;
}

// Gives 0 for the first arrow, 1 before the thumb, 2 on it, 3 after it, 4 for the last arrow and
// -1 for no part. With arrows of 10, offset 20, thumb 30 and length 120, place 25 is part 1, 45 is
// 2, 60 is 3 and 110 is 4.
int UIScrollBar::HitTest(int x, int y) {
    if (m_maxPos == 0 || x < 0 || y < 0 || x >= m_w || y >= m_h ||
        (m_orientation != 0 && m_orientation != 1))
        return -1;
    const int c = m_orientation == 0 ? x : y;
    const int length = m_orientation == 0 ? m_w : m_h;
    const int offset = GetThumbOffset(), thumb = GetThumbLength();
    if (c < m_arrowLength)
        return 0;
    if (c < m_arrowLength + offset)
        return 1;
    if (c < m_arrowLength + thumb + offset)
        return 2;
    if (c < length - m_arrowLength)
        return 3;
    return 4;
}

void UIScrollBar::OnLBtnDown(int x, int y) {
    if (m_maxPos == 0) {
        // Adding the bar's own place turns the point into the parent's coordinates.
        if (m_parent)
            m_parent->OnLBtnDown(x + m_x, y + m_y);
        return;
    }
    const int part = HitTest(x, y);
    m_dragX = x;
    m_dragY = y;
    // Counts the steps already scrolled in this drag, so each press has to start it from 0.
    m_dragSteps = 0;
    if (m_orientation != 0 && m_orientation != 1)
        return;
    const bool vertical = m_orientation == 1;
    const int line = vertical ? 7 : 8;
    const int pageBefore = vertical ? 9 : 11, pageAfter = vertical ? 10 : 12;
    auto send = [&](int message, int amount) {
        if (m_parent)
            m_parent->SendMsg(this, message, amount, 0, 0, 0);
    };
    switch (part) {
    case 0:
        send(line, -1);
        break;
    case 1:
        send(pageBefore, 0);
        break;
    // Only the thumb captures the mouse; arrows and page areas act once a press.
    case 2:
        g_windowMgr.SetCapture(this);
        break;
    case 3:
        send(pageAfter, 0);
        break;
    case 4:
        send(line, 1);
        break;
    default:
        break;
    }
}

void UIScrollBar::OnLBtnDblClk(int x, int y) {
    // The second press of a double click scrolls again, so fast clicks on an arrow are not lost.
    OnLBtnDown(x, y);
    if (m_maxPos == 0 && m_parent)
        m_parent->OnLBtnDblClk(x + m_x, y + m_y);
}

void UIScrollBar::OnMouseMove(int x, int y) {
    if (m_maxPos == 0) {
        if (m_parent)
            m_parent->OnMouseMove(x + m_x, y + m_y);
        return;
    }
    // A thumb as long as the track can't move, so there is neither hover nor drag.
    if (GetThumbLength() == Track())
        return;
    const int part = HitTest(x, y);
    const int hover = part == 0 ? 1 : part == 2 ? 3 : part == 4 ? 2 : 0;
    if (hover != m_hoverPart) {
        m_hoverPart = hover;
        Invalidate();
    }
    if (g_windowMgr.GetCapture() != this || !m_parent)
        return;
    const int free = GetFreeTrack();
    if (free == 0)
        return;
    const int c = m_orientation == 0 ? x - m_dragX : y - m_dragY;
    // With 75 pixels free and a maximum of 30, a drag of 50 gives 50 * 31 / 75 = 20 steps. Only
    // the difference from the steps already made is sent, and the parent's answer is added, so the
    // count stays right when the parent stops at an end.
    const int steps = c * (m_maxPos + 1) / free;
    if (steps != m_dragSteps)
        m_dragSteps +=
            int(m_parent->SendMsg(this, m_orientation == 0 ? 8 : 7, steps - m_dragSteps, 0, 0, 0));
}

void UIScrollBar::OnSetCursor(int x, int y) {
    if (m_maxPos != 0)
        SetModeCursor(2);
    else
        UIWindow::OnSetCursor(x, y);
}

void UIScrollBar::OnLBtnUp(int x, int y) {
    if (m_maxPos == 0) {
        if (m_parent)
            m_parent->OnLBtnUp(x + m_x, y + m_y);
    } else if (g_windowMgr.GetCapture() == this) {
        g_windowMgr.ReleaseCapture();
    }
}

void UIScrollBar::OnRBtnUp(int x, int y) {
    if (m_maxPos == 0 && m_parent)
        m_parent->OnRBtnUp(x + m_x, y + m_y);
}

void UIScrollBar::OnWheel(int delta) {
    if (m_parent)
        m_parent->OnWheel(delta);
}

void UIScrollBar::OnDraw() {
    ClearDC(kKey);
    if (m_maxPos == 0)
        return;
    const int a = m_arrowLength, t = GetThumbLength(), o = GetThumbOffset();
    if (m_orientation == 1) {
        const int h = m_h;
        DrawBitmap(0, 1, ScrollPicture("scroll0up.bmp"), false);
        CBitmapRes* mid = ScrollPicture("scroll0mid.bmp");
        const int span = h - a - 14;
        // Rounds up so that the tiles leave no gap: 80 pixels need 7 tiles of 13. They may run
        // into the lower arrow's place, so the box wipes that before the arrow is drawn.
        const int n = span / 13 + (span % 13 != 0 ? 1 : 0);
        for (int i = 0; i < n; ++i)
            DrawBitmap(0, a + 13 * i, mid, false);
        DrawBitmap(0, h - a - 13, mid, false);
        DrawBox(0, h - a, m_w, 13, kKey);
        DrawBitmap(0, h - a - 1, ScrollPicture("scroll0down.bmp"), true);
        const int y0 = a + o;
        DrawBitmap(0, y0, ScrollPicture("scroll0bar_up.bmp"), true);
        CBitmapRes* barMid = ScrollPicture("scroll0bar_mid.bmp");
        // The middle of the thumb is tiled in steps of 4 between two 4-pixel ends; the end piece
        // comes last to cover a tile that runs over.
        for (int y = y0 + 4; y < y0 + t - 4; y += 4)
            DrawBitmap(0, y, barMid, true);
        DrawBitmap(0, y0 + t - 4, ScrollPicture("scroll0bar_down.bmp"), true);
    } else if (m_orientation == 0) {
        const int w = m_w;
        DrawBitmap(1, 0, ScrollPicture("scroll1left.bmp"), false);
        CBitmapRes* mid = ScrollPicture("scroll1mid.bmp");
        // The same order as for the vertical bar, along x.
        const int span = w - a - 14;
        const int n = span / 13 + (span % 13 != 0 ? 1 : 0);
        for (int i = 0; i < n; ++i)
            DrawBitmap(a + 13 * i, 0, mid, false);
        DrawBitmap(w - a - 13, 0, mid, false);
        DrawBox(w - a, 0, 13, m_h, kKey);
        DrawBitmap(w - a - 1, 0, ScrollPicture("scroll1right.bmp"), true);
        const int x0 = a + o;
        DrawBitmap(x0, 0, ScrollPicture("scroll1bar_left.bmp"), true);
        CBitmapRes* barMid = ScrollPicture("scroll1bar_mid.bmp");
        for (int x = x0 + 4; x < x0 + t - 4; x += 4)
            DrawBitmap(x, 0, barMid, true);
        DrawBitmap(x0 + t - 4, 0, ScrollPicture("scroll1bar_right.bmp"), true);
    }
}

UIScrollBar2::UIScrollBar2() {
    m_arrowLength = 10;
}

void UIScrollBar2::OnDraw() {
    ClearDC(kKey);
    if (m_maxPos == 0 || m_orientation != 1)
        return;
    DrawBox(0, 11, 10, m_h - 21, RGB(0, 0, 0));
    DrawBitmap(0, 0, SkinPicture("dialscr_up.bmp"), false);
    // Starts one pixel late and is one shorter, so a line of the track shows above the thumb.
    DrawBox(0, 10 + GetThumbOffset() + 1, 10, GetThumbLength() - 1, RGB(165, 170, 175));
    DrawBitmap(0, m_h - 11, SkinPicture("dialscr_down.bmp"), false);
}

UIScrollBar3::UIScrollBar3() {
    m_arrowLength = 9;
}

void UIScrollBar3::OnDraw() {
    ClearDC(kKey);
    if (m_maxPos == 0)
        return;
    if (m_orientation == 1) {
        DrawBox(0, 10, 9, m_h - 20, RGB(241, 241, 241));
        DrawBitmap(0, 0, SkinPicture("dialscr_up1.bmp"), false);
        int top = 9 + GetThumbOffset();
        if (top < 9)
            top = 9;
        top += 1;
        const int t = GetThumbLength();
        // A thumb longer than the space between the arrows gets height 0.
        const int height = t > m_h - 20 ? 0 : t - 1;
        DrawBox(0, top, 9, height, RGB(233, 233, 233));
        DrawBitmap(0, m_h - 9, SkinPicture("dialscr_down1.bmp"), false);
    }
    // Once this has run, the minimum of 8 in GetThumbLength no longer applies, in hit tests as
    // well as in drawing.
    m_minThumbRule = 0;
}

UIScrollBar4::UIScrollBar4() {
    // With no arrow length HitTest can't give parts 0 or 4, so presses page or drag.
    m_arrowLength = 0;
    m_thickness = 6;
}

// The thumb has a set length here, whatever share of the content is visible.
int UIScrollBar4::GetThumbLength() {
    return m_fixedThumb;
}

void UIScrollBar4::OnDraw() {
    ClearDC(kKey);
    if (m_maxPos == 0)
        return;
    // Only a horizontal bar gets pictures; a vertical one shows just the background.
    if (m_orientation == 0) {
        DrawBitmap(0, 0, SkinPicture("scrollbar.bmp"), true);
        DrawBitmap(GetThumbOffset(), 0, SkinPicture("scroll_bar.bmp"), true);
    }
    m_minThumbRule = 0;
}
