/*
 * Works out clamped scroll positions for list boxes and sets up the scroll bar that shows them.
 * The functions keep no state: the caller passes its current position and stores the result.
 */
#include "ui/controls/list_rows.h"

#include "ui/controls/scroll_bar.h"

int ScrolledFirstRow(int message, int a, int first, int visible, int count) {
    // A page keeps one row in common: with 10 visible and first 20, page down gives 29 and page up
    // gives 11.
    int next = message == 9 ? first - visible + 1 : message == 10 ? first + visible - 1 : first + a;
    if (next < 0)
        next = 0;
    if (count >= visible && next > count - visible)
        next = count - visible;
    return next;
}

int ScrolledOffset(int message, int a, int offset, int widest, int scrolling, int width) {
    int next = message == 11 ? offset - 15 : message == 12 ? offset + 15 : offset + a;
    if (next < 0)
        next = 0;
    const int bound = widest + 16 * scrolling - width;
    if (next > bound)
        next = bound;
    return next;
}

int VisibleRows(int height, int rowHeight) {
    return rowHeight > 0 ? height / rowHeight : 0;
}

int UpdateRowBar(UIScrollBar* bar, int visible, int count) {
    int m = count - visible;
    int scrolling = 0;
    if (m < 0)
        m = 0;
    else
        scrolling = visible != count ? 1 : 0;
    // A range of 0 makes the bar draw only its background and hand its clicks to its parent.
    if (bar) {
        bar->SetRange(scrolling ? m : 0, visible, count);
        bar->Invalidate();
    }
    return scrolling;
}

UIScrollBar* AttachScrollBar(UIWindow* owner, UIScrollBar* bar, int orientation, int w, int h,
                             int x, int y) {
    if (!bar)
        return nullptr;
    bar->m_orientation = orientation;
    if (orientation == 1)
        w = bar->m_thickness;
    else
        h = bar->m_thickness;
    // UIWindow's Resize is named outright because the bar's own would already call OnSize, ahead
    // of OnCreate.
    bar->UIWindow::Resize(w, h);
    bar->Move(x, y);
    bar->OnCreate(w, h);
    bar->OnSize(w, h);
    owner->AddChild(bar);
    return bar;
}
