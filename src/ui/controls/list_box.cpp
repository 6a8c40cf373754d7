#include "ui/controls/list_box.h"

#include <algorithm>

#include "app/mouse_device.h"
#include "replay/replay_mgr.h"
#include "ui/controls/list_rows.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/trans_balloon_text.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"

namespace {

constexpr int kTipBytesPerLine = 50;

UIScrollBar* MakeBar(UIWindow* owner, int orientation, int w, int h, int x, int y) {
    auto* bar = new (std::nothrow) UIScrollBar();
    if (!bar)
        return nullptr;
    bar->m_orientation = orientation;
    if (orientation == 1)
        w = bar->m_thickness;
    else
        h = bar->m_thickness;
    bar->UIWindow::Resize(w, h);
    bar->Move(x, y);
    bar->OnCreate(w, h);
    bar->OnSize(w, h);
    owner->AddChild(bar);
    return bar;
}

} // namespace

UIListBox::UIListBox() = default;
UIListBox::~UIListBox() = default;

int UIListBox::Visible() const {
    return VisibleRows(m_h, m_rowHeight);
}

void UIListBox::OnCreate(int w, int h) {
    m_vBar = MakeBar(this, 1, 0, h, w - 13, 0);
    m_hBar = MakeBar(this, 0, w - 13, 0, 0, h - 13);
}

void UIListBox::Resize(int w, int h) {
    UIWindow::Resize(w, h);
    if (m_vBar) {
        m_vBar->Resize(12, h);
        m_vBar->Move(w - 13, 0);
    }
    if (m_hBar) {
        m_hBar->Resize(w - 13, 12);
        m_hBar->Move(0, h - 13);
    }
    UpdateScrollBar();
    m_firstRow = 0;
}

void UIListBox::CreateAt(int x, int y, int w, int h, int transparent) {
    m_transparent = transparent & 0xFF;
    UIWindow::Resize(w, h);
    Move(x, y);
    OnCreate(w, h);
    OnSize(w, h);
}

int UIListBox::AddItem(const char* text) {
    m_rows.emplace_back(text ? text : "");
    const std::string& row = m_rows.back();
    m_widest = std::max(m_widest, GetTextWidth(row.c_str(), row.size(), 0, 12, false));
    return UpdateScrollBar();
}

void UIListBox::ClearItems() {
    m_selected = -1;
    m_firstRow = m_hOffset = m_widest = m_scrolling = 0;
    m_rows.clear();
    UpdateScrollBar();
}

int UIListBox::UpdateScrollBar() {
    const int visible = Visible(), n = int(m_rows.size());
    int m = n - visible;
    if (m < 0) {
        m_scrolling = 0;
        m = 0;
    } else {
        m_scrolling = visible != n ? 1 : 0;
    }
    if (m_vBar) {
        m_vBar->SetRange(m_scrolling ? m : 0, visible, n);
        m_vBar->Invalidate();
    }
    return 0;
}

int UIListBox::GetRowAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_w || y >= m_h || m_rowHeight <= 0)
        return -1;
    const int r = y / m_rowHeight + m_firstRow;
    return r >= 0 && r < int(m_rows.size()) ? r : -1;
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
    m_selected = GetRowAt(x, y);
    Invalidate();
}

void UIListBox::OnLBtnDblClk(int, int) {
    if (m_selected != -1 && m_parent)
        m_parent->SendMsg(this, 6, m_id, m_selected, 0, 0);
}

void UIListBox::OnWheel(int delta) {
    if (m_scrolling)
        SendMsg(m_vBar, 7, delta < 0 ? 3 : -3, 0, 0, 0);
}

void UIListBox::InvalidateAfterScroll() {
    Invalidate();
    if (m_transparent && m_parent)
        m_parent->Invalidate();
}

intptr_t UIListBox::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                            intptr_t d) {
    const int n = int(m_rows.size()), visible = Visible();
    switch (message) {
    case 7:
    case 9:
    case 10: {
        const int old = m_firstRow;
        m_firstRow = ScrolledFirstRow(message, int(a), old, visible, n);
        if (m_vBar) {
            m_vBar->SetPos(m_firstRow);
            m_vBar->Invalidate();
        }
        InvalidateAfterScroll();
        return m_firstRow - old;
    }
    case 8:
    case 11:
    case 12: {
        const int old = m_hOffset;
        m_hOffset = ScrolledOffset(message, int(a), old, m_widest, m_scrolling, m_w);
        if (m_hBar) {
            m_hBar->SetPos(m_hOffset);
            m_hBar->Invalidate();
        }
        InvalidateAfterScroll();
        return m_hOffset - old;
    }
    case 18:
        if (n == 0)
            return 0;
        m_selected = std::max(m_selected - 1, 0);
        if (m_selected < m_firstRow)
            SendMsg(this, 7, -1, 0, 0, 0);
        Invalidate();
        UpdateScrollBar();
        return 0;
    case 19:
    case 40:
        if (n == 0)
            return 0;
        if (message == 19) {
            m_selected = std::min(m_selected + 1, n - 1);
        } else {
            m_selected = std::clamp(int(a), 0, n - 1);
            if (m_selected < m_firstRow)
                SendMsg(this, 7, -1, 0, 0, 0);
        }
        if (m_firstRow + visible - 1 < m_selected)
            SendMsg(this, 7, 1, 0, 0, 0);
        Invalidate();
        UpdateScrollBar();
        return 0;
    default:
        return UIWindow::SendMsg(sender, message, a, b, c, d);
    }
}

uint32_t UIListBox::RowStartColour(int, uint32_t carried) const {
    return carried;
}

void UIListBox::OnDraw() {
    if (m_transparent) {
        ClearDC(0xFFFF00FFu);
        if (m_parent)
            m_parent->Invalidate();
    } else {
        ClearDC(uint32_t(m_backRgb[0]) | uint32_t(m_backRgb[1]) << 8 | uint32_t(m_backRgb[2]) << 16);
    }
    const int n = int(m_rows.size());
    const int last = std::min(m_firstRow + Visible(), n);
    uint32_t colour = 0;
    for (int r = std::max(m_firstRow, 0), i = 0; r < last; ++r, ++i) {
        const int y = i * m_rowHeight;
        if (r == m_selected)
            DrawBox(0, y, m_w, m_rowHeight - 1, m_selectionColor);
        colour = RowStartColour(r, colour);
        const std::string& row = m_rows[size_t(r)];
        TextOutColorCoded(3 - m_hOffset, y, row.c_str(), row.size(), colour, 0, 12);
    }
}

void UIListBoxNavi::OnLBtnDown(int x, int y) {
    if (g_isReplayPlayback)
        return;
    UIListBox::OnLBtnDown(x, y);
    if (m_selected != -1 && m_parent)
        m_parent->SendMsg(this, 6, m_id, m_selected, 0, 0);
    Invalidate();
}

uint32_t UIListBoxNavi::RowStartColour(int row, uint32_t carried) const {
    if (row > 0 && size_t(row - 1) < m_flags.size() && m_flags[size_t(row - 1)] == 1)
        carried = 0;
    return size_t(row) < m_flags.size() && m_flags[size_t(row)] == 1 ? m_markColor : carried;
}

void UIListBoxNavi::OnDraw() {
    UIListBox::OnDraw();
}

int UIListBoxNavi::AddItem(const char* text) {
    m_flags.push_back(0);
    return UIListBox::AddItem(text);
}

void UIListBoxNavi::ClearItems() {
    m_flags.clear();
    m_baseIndex = -1;
    UIListBox::ClearItems();
}

void UIListBoxNavi::SetItemFlag(int index, int value) {
    const int row = index + m_baseIndex;
    if (row < 0 || row >= int(m_rows.size()) || size_t(row) >= m_flags.size())
        return;
    m_flags[size_t(row)] = value;
    Invalidate();
}

void UIListBoxNavi::ClearItemFlags() {
    std::fill(m_flags.begin(), m_flags.end(), 0);
    Invalidate();
}

void UIListBoxNavi::SetMarkColor(uint32_t colour) {
    m_markColor = colour;
    Invalidate();
}

UIServerListBox::~UIServerListBox() {
    RemoveTip();
}

void UIServerListBox::RemoveTip() {
    if (m_tipBalloon && g_windowMgr.HasWindow(m_tipBalloon))
        g_windowMgr.RemoveWindow(m_tipBalloon);
    m_tipBalloon = nullptr;
}

void UIServerListBox::OnMouseHover(int x, int y) {
    const int r = GetRowAt(x, y);
    if (m_tipTexts.empty())
        return;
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
    balloon->Move(sx + 80, g_mouse.m_y - 6);
    g_windowMgr.AddWindow(balloon);
    m_tipBalloon = balloon;
    balloon->SetText(m_tipTexts[size_t(r)].c_str(), kTipBytesPerLine);
}
