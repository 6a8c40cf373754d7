/*
 * Implements scrolling lists of text rows for two unrelated classes, UIListBox with a vector of
 * strings and UIListBoxEx with a map of coloured rows. Both hand their work to the templates at
 * the top, which rely on equal field names such as m_rows, m_firstRow and m_selected. Adding rows
 * or resizing refreshes the vertical bar and m_scrolling; wheel and key input become messages that
 * HandleListMsg turns into a new first row or selection, and DrawRows paints from that state. The
 * derived lists add row flags or tip balloons.
 */
#include "ui/controls/list_box.h"

#include <algorithm>
#include <new>

#include "app/mouse_device.h"
#include "app/replay_status.h"
#include "app/window_messages.h"
#include "ui/controls/list_rows.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/trans_balloon_text.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"

namespace {

constexpr int kTipBytesPerLine = 50;
// Transparent lists clear to this colour instead of m_backRgb.
constexpr uint32_t kColourKey = 0xFFFF00FFu;

const std::string& RowText(const std::vector<std::string>& rows, int r) {
    return rows[size_t(r)];
}

// The map must hold the keys 0 to size - 1 without gaps, since at() throws for a missing one.
// AddItem numbers rows that way, and rows are removed only all together.
const std::string& RowText(const std::map<int, ListRowEx>& rows, int r) {
    return rows.at(r).text;
}

// The two list families share their fields by name but not a base; these run on either.

template <class Box> void CreateBars(Box& box, int w, int h) {
    // A nothrow new yields null when memory runs out, so the code below tests both bars before
    // using them.
    box.m_vBar = AttachScrollBar(&box, new (std::nothrow) UIScrollBar(), 1, 0, h, w - 13, 0);
    box.m_hBar = AttachScrollBar(&box, new (std::nothrow) UIScrollBar(), 0, w - 13, 0, 0, h - 13);
}

template <class Box> void ResizeBars(Box& box, int w, int h) {
    // The qualified call is needed: box.Resize would go to the list's own override, which calls
    // this function again without end.
    box.UIWindow::Resize(w, h);
    if (box.m_vBar) {
        box.m_vBar->Resize(12, h);
        box.m_vBar->Move(w - 13, 0);
    }
    if (box.m_hBar) {
        box.m_hBar->Resize(w - 13, 12);
        box.m_hBar->Move(0, h - 13);
    }
    // Comes after the new size is set, because the number of visible rows depends on m_h.
    box.UpdateScrollBar();
}

template <class Box> void CreateBoxAt(Box& box, int x, int y, int w, int h, int transparent) {
    // Only the low byte counts, so 0x100 means not transparent.
    box.m_transparent = transparent & 0xFF;
    // Sets the size alone, as the bars do not exist until OnCreate below.
    box.UIWindow::Resize(w, h);
    box.Move(x, y);
    box.OnCreate(w, h);
    box.OnSize(w, h);
}

template <class Box> void UpdateBar(Box& box) {
    // The stored result decides whether the wheel does anything and also enters the sideways
    // scroll range.
    box.m_scrolling = UpdateRowBar(box.m_vBar, box.Visible(), int(box.m_rows.size()));
}

template <class Box> int RowAt(const Box& box, int x, int y) {
    if (x < 0 || y < 0 || x >= box.m_w || y >= box.m_h || box.m_rowHeight <= 0)
        return -1;
    // With rows 16 high and m_firstRow 5, y 40 gives 2 + 5 = row 7. Space below the last row gives
    // -1.
    const int r = y / box.m_rowHeight + box.m_firstRow;
    return r >= 0 && r < int(box.m_rows.size()) ? r : -1;
}

template <class Box> void NotifyChosen(Box& box) {
    // Message 6 carries the list's id and the chosen row to the parent; with no row selected
    // nothing is sent.
    if (box.m_selected != -1 && box.m_parent)
        box.m_parent->SendMsg(&box, 6, box.m_id, box.m_selected, 0, 0);
}

template <class Box> void WheelScroll(Box& box, int delta) {
    // Only the sign of delta matters: negative moves 3 rows down, otherwise 3 up. Going through
    // SendMsg lets UIListBoxEx add its root redraw.
    if (box.m_scrolling)
        box.SendMsg(box.m_vBar, 7, delta < 0 ? 3 : -3, 0, 0, 0);
}

template <class Box> void InvalidateAfterScroll(Box& box) {
    box.Invalidate();
    // A transparent list shows what lies behind it, so the parent has to be redrawn as well.
    if (box.m_transparent && box.m_parent)
        box.m_parent->Invalidate();
}

// Messages 7 to 12, 18, 19 and 40; false for any other message.
template <class Box> bool HandleListMsg(Box& box, int message, intptr_t a, intptr_t& result) {
    const int n = int(box.m_rows.size()), visible = box.Visible();
    result = 0;
    switch (message) {
    case kWndMsgScrollRows:
    case kWndMsgPageUp:
    case kWndMsgPageDown: {
        const int old = box.m_firstRow;
        box.m_firstRow = ScrolledFirstRow(message, int(a), old, visible, n);
        if (box.m_vBar) {
            box.m_vBar->SetPos(box.m_firstRow);
            box.m_vBar->Invalidate();
        }
        InvalidateAfterScroll(box);
        // The sender learns how far the list really moved: from row 4 to row 7 gives 3, and 0
        // means it stayed put.
        result = box.m_firstRow - old;
        return true;
    }
    case kWndMsgScrollPixels:
    case kWndMsgPageLeft:
    case kWndMsgPageRight: {
        const int old = box.m_hOffset;
        box.m_hOffset =
            ScrolledOffset(message, int(a), old, box.m_widest, box.m_scrolling, box.m_w);
        if (box.m_hBar) {
            box.m_hBar->SetPos(box.m_hOffset);
            box.m_hBar->Invalidate();
        }
        InvalidateAfterScroll(box);
        result = box.m_hOffset - old;
        return true;
    }
    case kWndMsgKeyUp:
        if (n == 0)
            return true;
        // With nothing selected, -1 - 1 is raised to 0, so the first row becomes selected.
        box.m_selected = std::max(box.m_selected - 1, 0);
        if (box.m_selected < box.m_firstRow)
            box.SendMsg(&box, 7, -1, 0, 0, 0);
        box.Invalidate();
        box.UpdateScrollBar();
        return true;
    case kWndMsgKeyDown:
    case kWndMsgSelectRow:
        if (n == 0)
            return true;
        // Message 19 moves on by one row, from -1 to 0 if nothing was selected, and stops at the
        // last row. The other message takes the row from a, forced into the valid range.
        if (message == 19) {
            box.m_selected = std::min(box.m_selected + 1, n - 1);
        } else {
            box.m_selected = std::clamp(int(a), 0, n - 1);
            if (box.m_selected < box.m_firstRow)
                box.SendMsg(&box, 7, -1, 0, 0, 0);
        }
        // One row only, however far the selection went.
        if (box.m_firstRow + visible - 1 < box.m_selected)
            box.SendMsg(&box, 7, 1, 0, 0, 0);
        box.Invalidate();
        box.UpdateScrollBar();
        return true;
    default:
        return false;
    }
}

// startColour(row, carried) gives the colour a row's text starts in.
template <class Box, class StartColour> void DrawRows(Box& box, StartColour startColour) {
    if (box.m_transparent) {
        box.ClearDC(kColourKey);
        if (box.m_parent)
            box.m_parent->Invalidate();
    } else {
        // Packs red into the lowest byte and blue into the third, so {255, 0, 0} becomes 0x0000FF.
        box.ClearDC(uint32_t(box.m_backRgb[0]) | uint32_t(box.m_backRgb[1]) << 8 |
                    uint32_t(box.m_backRgb[2]) << 16);
    }
    const int n = int(box.m_rows.size());
    const int last = std::min(box.m_firstRow + box.Visible(), n);
    uint32_t colour = 0;
    // Here r is the row in the list and i its slot on screen: with m_firstRow 5, row 7 is drawn in
    // slot 2 at y 32 for rows 16 high.
    for (int r = std::max(box.m_firstRow, 0), i = 0; r < last; ++r, ++i) {
        const int y = i * box.m_rowHeight;
        if (r == box.m_selected)
            box.DrawBox(0, y, box.m_w, box.m_rowHeight - 1, box.m_selectionColor);
        // The colour is handed from row to row, starting at 0 for the first row drawn; startColour
        // may keep or replace it.
        colour = startColour(r, colour);
        const std::string& row = RowText(box.m_rows, r);
        box.TextOutColorCoded(3 - box.m_hOffset, y, row.c_str(), row.size(), colour, 0, 12);
    }
}

int RowWidth(const std::string& row) {
    // Measures with the same 0 and 12 that DrawRows passes when drawing, so m_widest fits the text
    // on screen.
    return UIWindow::GetTextWidth(row.c_str(), row.size(), 0, 12, false);
}

} // namespace

UIListBox::UIListBox() = default;
UIListBox::~UIListBox() = default;

int UIListBox::Visible() const {
    return VisibleRows(m_h, m_rowHeight);
}

void UIListBox::OnCreate(int w, int h) {
    CreateBars(*this, w, h);
}

void UIListBox::Resize(int w, int h) {
    ResizeBars(*this, w, h);
    // A resized plain list returns to its top row, while UIListBoxEx keeps its place.
    m_firstRow = 0;
}

void UIListBox::CreateAt(int x, int y, int w, int h, int transparent) {
    CreateBoxAt(*this, x, y, w, h, transparent);
}

int UIListBox::AddItem(const char* text) {
    m_rows.emplace_back(text ? text : "");
    // The width only grows as rows are added; ClearItems sets it back to 0.
    m_widest = std::max(m_widest, RowWidth(m_rows.back()));
    return UpdateScrollBar();
}

void UIListBox::ClearItems() {
    m_selected = -1;
    m_firstRow = m_hOffset = m_widest = m_scrolling = 0;
    m_rows.clear();
    // The rows must be gone by now, so that the bar is worked out for an empty list.
    UpdateScrollBar();
}

int UIListBox::UpdateScrollBar() {
    UpdateBar(*this);
    return 0;
}

int UIListBox::GetRowAt(int x, int y) const {
    return RowAt(*this, x, y);
}

int UIListBox::GetTotalTextLength() const {
    size_t n = 0;
    for (const std::string& row : m_rows)
        n += row.size();
    return int(n);
}

std::string UIListBox::GetAllText() const {
    std::string all;
    all.reserve(size_t(GetTotalTextLength()));
    for (const std::string& row : m_rows)
        all += row;
    return all;
}

void UIListBox::SetScrollBarPos(int position) {
    if (m_scrolling && m_vBar)
        m_vBar->SetPos(position);
    UpdateScrollBar();
}

void UIListBox::OnLBtnDown(int x, int y) {
    // A click outside the rows gives -1 and so clears the selection.
    m_selected = GetRowAt(x, y);
    Invalidate();
}

void UIListBox::OnLBtnDblClk(int, int) {
    NotifyChosen(*this);
}

void UIListBox::OnWheel(int delta) {
    WheelScroll(*this, delta);
}

intptr_t UIListBox::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                            intptr_t d) {
    intptr_t result = 0;
    if (HandleListMsg(*this, message, a, result))
        return result;
    return UIWindow::SendMsg(sender, message, a, b, c, d);
}

uint32_t UIListBox::RowStartColour(int, uint32_t carried) const {
    return carried;
}

void UIListBox::OnDraw() {
    // RowStartColour is virtual, which lets UIListBoxNavi colour its rows without a drawing loop
    // of its own.
    DrawRows(*this, [this](int r, uint32_t carried) { return RowStartColour(r, carried); });
}

void UIListBoxNavi::OnLBtnDown(int x, int y) {
    // During replay playback a click neither moves the selection nor reaches the parent.
    if (g_isReplayPlayback)
        return;
    UIListBox::OnLBtnDown(x, y);
    NotifyChosen(*this);
    Invalidate();
}

uint32_t UIListBoxNavi::RowStartColour(int row, uint32_t carried) const {
    // Keeps the mark colour from running on into the next row. With flags {1, 0}, row 0 starts in
    // m_markColor and row 1 starts in 0.
    if (row > 0 && size_t(row - 1) < m_flags.size() && m_flags[size_t(row - 1)] == 1)
        carried = 0;
    return size_t(row) < m_flags.size() && m_flags[size_t(row)] == 1 ? m_markColor : carried;
}

void UIListBoxNavi::OnDraw() {
    UIListBox::OnDraw();
}

int UIListBoxNavi::AddItem(const char* text) {
    // Flags run parallel to m_rows, so each new row gets its own unset flag.
    m_flags.push_back(0);
    return UIListBox::AddItem(text);
}

void UIListBoxNavi::ClearItems() {
    m_flags.clear();
    m_baseIndex = -1;
    UIListBox::ClearItems();
}

void UIListBoxNavi::SetItemFlag(int index, int value) {
    // With the default base of -1, indexes count from 1: index 1 is row 0. With a base of 3, index
    // 2 is row 5.
    const int row = index + m_baseIndex;
    if (row < 0 || row >= int(m_rows.size()) || size_t(row) >= m_flags.size())
        return;
    m_flags[size_t(row)] = value;
    Invalidate();
}

void UIListBoxNavi::ClearItemFlags() {
    // Resets the values but keeps the length, which must go on matching the rows.
    std::fill(m_flags.begin(), m_flags.end(), 0);
    Invalidate();
}

void UIListBoxNavi::SetMarkColor(uint32_t colour) {
    m_markColor = colour;
    Invalidate();
}

UIServerListBox::~UIServerListBox() {
    // The balloon is registered with the window manager by itself, so it would stay on screen
    // after the list is gone.
    RemoveTip();
}

void UIServerListBox::RemoveTip() {
    // The manager is asked first because the balloon may have been removed elsewhere while this
    // pointer was kept.
    if (m_tipBalloon && g_windowMgr.HasWindow(m_tipBalloon))
        g_windowMgr.RemoveWindow(m_tipBalloon);
    m_tipBalloon = nullptr;
}

void UIServerListBox::OnMouseHover(int x, int y) {
    const int r = GetRowAt(x, y);
    if (m_tipTexts.empty())
        return;
    // Rows without a tip, and the space outside the rows, take down the balloon left by an earlier
    // row.
    if (r == -1 || size_t(r) >= m_tipTexts.size() || m_tipTexts[size_t(r)].empty()) {
        RemoveTip();
        return;
    }
    RemoveTip();
    auto* balloon = new (std::nothrow) UIColorTransBalloonText();
    if (!balloon)
        return;
    balloon->Create(8, 8);
    int sx = 0, sy = 0;
    GetGlobalCoor(sx, sy);
    // The balloon's x is tied to the list's left edge and its y to the mouse, so it follows the
    // pointer only up and down.
    balloon->Move(sx + 80, g_mouse.m_y - 6);
    g_windowMgr.AddWindow(balloon);
    m_tipBalloon = balloon;
    balloon->SetText(m_tipTexts[size_t(r)].c_str(), kTipBytesPerLine);
}

UIListBoxEx::UIListBoxEx() = default;
UIListBoxEx::~UIListBoxEx() = default;

int UIListBoxEx::Visible() const {
    return VisibleRows(m_h, m_rowHeight);
}

void UIListBoxEx::OnCreate(int w, int h) {
    CreateBars(*this, w, h);
}

void UIListBoxEx::Resize(int w, int h) {
    ResizeBars(*this, w, h);
}

void UIListBoxEx::CreateAt(int x, int y, int w, int h, int transparent) {
    CreateBoxAt(*this, x, y, w, h, transparent);
}

int UIListBoxEx::AddItem(const char* text, uint32_t colour) {
    // The current size is the next free key: the third row gets key 2. This keeps the numbering
    // gapless, as RowAt and DrawRows expect.
    ListRowEx& row = m_rows[int(m_rows.size())];
    row.text = text ? text : "";
    row.colour = colour;
    m_widest = std::max(m_widest, RowWidth(row.text));
    return UpdateScrollBar();
}

void UIListBoxEx::ClearItems() {
    m_selected = -1;
    m_firstRow = m_hOffset = m_widest = m_scrolling = 0;
    m_rows.clear();
}

int UIListBoxEx::UpdateScrollBar() {
    UpdateBar(*this);
    return 0;
}

const ListRowEx* UIListBoxEx::GetItem(int index) const {
    const auto it = m_rows.find(index);
    // Map entries stay where they are when others are added, so the pointer remains good until
    // ClearItems or the list's end.
    return it != m_rows.end() ? &it->second : nullptr;
}

int UIListBoxEx::GetRowAt(int x, int y) const {
    return RowAt(*this, x, y);
}

void UIListBoxEx::OnLBtnDown(int x, int y) {
    m_selected = GetRowAt(x, y);
    Invalidate();
}

void UIListBoxEx::OnLBtnDblClk(int, int) {
    NotifyChosen(*this);
}

void UIListBoxEx::OnWheel(int delta) {
    WheelScroll(*this, delta);
}

intptr_t UIListBoxEx::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                              intptr_t d) {
    intptr_t result = 0;
    if (!HandleListMsg(*this, message, a, result))
        return UIWindow::SendMsg(sender, message, a, b, c, d);
    // Scrolling by these messages also redraws the root window. Key messages that scroll get here
    // too, as HandleListMsg sends itself message 7 through this method.
    if (message == 7 || message == 9 || message == 10)
        if (UIWindow* root = GetRoot())
            root->Invalidate();
    return result;
}

void UIListBoxEx::OnDraw() {
    // Each row starts in its own stored colour, so the one carried from the row above is ignored.
    DrawRows(*this, [this](int r, uint32_t) { return m_rows.at(r).colour; });
}
