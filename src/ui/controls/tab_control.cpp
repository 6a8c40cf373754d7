/*
 * Lays out, draws and edits a strip of tabs whose captions, own fills and lengths share one index
 * across three vectors. Init sets the look, empties the strip and creates the edit box, so it must
 * run before a caption can be edited. Adding, removing or renaming a tab ends in FitSize, which
 * sizes the window from the stored lengths. A click goes through TabAt to SelectTab and reaches
 * the parent as message 22. A double click lays the edit box over the selected tab, and the box's
 * message 0 returns through SendMsg to CommitCaption.
 */
#include "ui/controls/tab_control.h"

#include <algorithm>
#include <new>

#include "text/msg_string.h"
#include "ui/controls/control_support.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"

namespace {

// Marks a tab without a fill of its own; FillTab then uses the colour for the selected or
// unselected state.
constexpr uint32_t kNoOwnFill = 0xFFFFFFFFu;
constexpr int kTooLongMsg = 1577;

} // namespace

UITabControl::~UITabControl() = default;

intptr_t UITabControl::DragAndDrop(int x, int y, void* dragInfo) {
    return m_parent ? m_parent->DragAndDrop(x, y, dragInfo) : 0;
}

void UITabControl::Init(int style, int thickness, int margin, int equalLengths, int noFill,
                        int editable, uint32_t selectedFill, uint32_t otherFill,
                        uint32_t selectedFrame, uint32_t otherFrame, uint32_t selectedText,
                        uint32_t otherText) {
    OnCreate(0, 0);
    m_style = style;
    m_thickness = thickness;
    m_margin = margin;
    m_equalLengths = equalLengths ? 1 : 0;
    m_noFill = noFill ? 1 : 0;
    m_editable = editable ? 1 : 0;
    // A fill or frame of 0 leaves the field as it is, so a second Init keeps what the first one
    // set. The text colours below are stored even when 0.
    auto set = [](uint32_t& field, uint32_t value) {
        if (value)
            field = value;
    };
    set(m_selectedFill, selectedFill);
    set(m_otherFill, otherFill);
    set(m_selectedFrame, selectedFrame);
    set(m_otherFrame, otherFrame);
    m_selectedText = selectedText;
    m_otherText = otherText;
    ClearTabs();
    if (!m_captionEdit) {
        m_captionEdit = new (std::nothrow) UIEditCtrl2();
        if (m_captionEdit) {
            m_captionEdit->Create(100, 19);
            // Off the strip means not editing: SendMsg tells an open edit box from a parked one by
            // its x being 0 or more.
            m_captionEdit->Move(-100, -100);
            AddChild(m_captionEdit);
        }
    }
}

int UITabControl::MeasuredLength(const std::string& caption) const {
    return Vertical() ? GetVerticalTextHeight(caption.c_str(), caption.size(), 0, 12, false)
                      : GetTextWidth(caption.c_str(), caption.size(), 0, 12, false);
}

void UITabControl::AddTab(const char* caption) {
    m_selected = 0;
    m_captions.emplace_back(caption ? caption : "");
    m_tabFills.push_back(kNoOwnFill);
    m_tabLengths.push_back(MeasuredLength(m_captions.back()) + m_margin);
    UpdateTabLengths();
}

void UITabControl::RemoveTab(int index) {
    HideCaptionEdit();
    if (index >= 0 && index < GetTabCount()) {
        m_captions.erase(m_captions.begin() + index);
        m_tabFills.erase(m_tabFills.begin() + index);
        m_tabLengths.erase(m_tabLengths.begin() + index);
    }
    // The selection is 0 even when no tab is left, so code that indexes by m_selected must check
    // the tab count first.
    m_selected = 0;
    FitSize();
}

void UITabControl::ClearTabs() {
    m_captions.clear();
    m_tabFills.clear();
    m_tabLengths.clear();
    m_selected = 0;
    FitSize();
}

// An index out of range keeps the old selection, but the parent still gets message 22 with the
// current one. An open caption edit is closed and its text dropped.
void UITabControl::SelectTab(int index) {
    if (index >= 0 && index < GetTabCount() && index != m_selected)
        m_selected = index;
    HideCaptionEdit();
    if (m_parent) {
        m_parent->SendMsg(this, 22, m_selected, 0, 0, 0);
        m_parent->Invalidate();
    }
    Invalidate();
}

// Neighbouring tabs share one pixel, so each advances by its length less 1: with lengths 50, 40
// and 30, tab 2 starts at 49 + 39 = 88. An n past the end stops at the last tab.
int UITabControl::TabOffset(int n) const {
    int offset = 0;
    for (int i = 0; i < n && i < GetTabCount(); ++i)
        offset += m_tabLengths[size_t(i)] - 1;
    return offset;
}

int UITabControl::TabAt(int x, int y) const {
    int c = Vertical() ? y : x;
    for (int i = 0; i < GetTabCount(); ++i) {
        c -= m_tabLengths[size_t(i)];
        if (c < 0)
            return i;
    }
    return -1;
}

// With equal lengths, every tab gets the longest caption plus the margin: captions of 30 and 48
// with margin 10 make both tabs 58. Otherwise the lengths the caller stored stand.
void UITabControl::UpdateTabLengths() {
    if (m_equalLengths) {
        int longest = 0;
        for (const std::string& caption : m_captions)
            longest = std::max(longest, MeasuredLength(caption));
        std::fill(m_tabLengths.begin(), m_tabLengths.end(), longest + m_margin);
    }
    FitSize();
}

void UITabControl::FitSize() {
    // The last tab has no neighbour to share its end pixel with, so 1 is added back; an empty
    // strip is 1 long.
    const int total = TabOffset(GetTabCount()) + 1;
    if (Vertical())
        Resize(m_thickness + 1, total);
    else
        Resize(total, m_thickness + 1);
    Invalidate();
}

void UITabControl::HideCaptionEdit() {
    if (!m_captionEdit)
        return;
    m_captionEdit->SetText("");
    m_captionEdit->Move(-100, -100);
    // Focus is dropped only if this edit box holds it, so closing it leaves another control's
    // focus alone.
    if (g_windowMgr.GetFocusEdit() == m_captionEdit)
        g_windowMgr.SendKillFocus();
}

void UITabControl::OnLBtnDown(int x, int y) {
    const int tab = TabAt(x, y);
    if (tab >= 0)
        SelectTab(tab);
    g_windowMgr.SetCapture(this);
}

void UITabControl::OnMouseMove(int x, int y) {
    // Moves count only under the capture that OnLBtnDown takes, which it does even when no tab was
    // hit.
    if (g_windowMgr.GetCapture() != this)
        return;
    const bool stored = m_dragX != 0 || m_dragY != 0;
    if (stored && m_dragX - x <= 5 && m_dragY - y <= 5)
        return;
    if (m_parent)
        m_parent->SendMsg(this, 117, m_selected, 0, 0, 0);
    m_dragX = x;
    m_dragY = y;
}

void UITabControl::OnLBtnUp(int, int) {
    g_windowMgr.ReleaseCapture();
}

void UITabControl::OnLBtnDblClk(int, int) {
    // Captions can be edited only in the horizontal styles, because the box is placed along x over
    // the tab, 2 pixels in from its start.
    if ((m_style != 1 && m_style != 3) || !m_editable || !m_captionEdit || m_selected < 0 ||
        m_selected >= GetTabCount())
        return;
    m_captionEdit->SetText(m_captions[size_t(m_selected)].c_str());
    m_captionEdit->Resize(m_tabLengths[size_t(m_selected)] - 4, m_h - 2);
    m_captionEdit->Move(TabOffset(m_selected) + 2, 2);
    g_windowMgr.SetFocusEdit(m_captionEdit);
}

// Stores the edited caption unless a is 1, which closes the box unchanged. Empty text returns
// early and leaves the box open. The new caption must fit as if every tab had its length: width 60
// with margin 10 and 4 tabs needs 280, so the parent must be wider than 370. A caption that is too
// long brings the error message and is dropped.
void UITabControl::CommitCaption(UIWindow*, intptr_t a) {
    if (a != 1) {
        const std::string text = m_captionEdit->GetText();
        if (text.empty())
            return;
        const int width = GetTextWidth(text.c_str(), text.size(), 0, 12, false);
        const int parentWidth = m_parent ? m_parent->m_w : 0;
        if ((width + m_margin) * GetTabCount() < parentWidth - 90 && m_selected >= 0 &&
            m_selected < GetTabCount()) {
            const int former = m_w;
            m_captions[size_t(m_selected)] = text;
            m_tabLengths[size_t(m_selected)] = width + m_margin;
            UpdateTabLengths();
            // Sent after the resize, so that m_w is the new width; the old width goes along only
            // if the strip shrank, else 0. The text pointer is to a local string and is valid only
            // during the call.
            if (m_parent)
                m_parent->SendMsg(this, 116, reinterpret_cast<intptr_t>(text.c_str()), m_selected,
                                  m_w < former ? former : 0, 0);
        } else {
            g_windowMgr.ErrorMsg(GetMsgStr(kTooLongMsg), 0, 1, 0, 0, UIPathText("메시지").c_str());
        }
    }
    HideCaptionEdit();
    Invalidate();
}

intptr_t UITabControl::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t, intptr_t,
                               intptr_t) {
    if (message != 0)
        return 0;
    if (sender && sender == m_captionEdit && m_captionEdit->m_x >= 0) {
        CommitCaption(sender, a);
        return 0;
    }
    if (m_parent)
        m_parent->SendMsg(this, 0, 0, 0, 0, 0);
    return 0;
}

// The fill stays one pixel inside the three framed sides but runs to the edge on the open one, so
// that a selected tab joins the page beside it.
void UITabControl::FillTab(int index, int x, int y, int w, int h, uint32_t stateColour) {
    if (m_noFill)
        return;
    const uint32_t own = m_tabFills[size_t(index)];
    const uint32_t colour = own == kNoOwnFill ? stateColour : own;
    switch (m_style) {
    case 0:
        DrawBox(x + 1, y + 1, w - 1, h - 2, colour);
        break;
    case 1:
        DrawBox(x + 1, y + 1, w - 2, h - 1, colour);
        break;
    case 2:
        DrawBox(x, y + 1, w - 1, h - 2, colour);
        break;
    default:
        DrawBox(x + 1, y, w - 2, h - 1, colour);
        break;
    }
}

// Three sides and two single corner pixels; the side towards the page stays open. In style 1 a 50
// x 18 tab at 0, 0 has its top line at x 2 to 47, corner pixels at 1, 1 and 48, 1, and its sides
// from y 2 down to 17.
void UITabControl::FrameTab(int x, int y, int w, int h, uint32_t colour) {
    struct Rect {
        int x, y, w, h;
    };
    Rect lines[5];
    switch (m_style) {
    case 0:
        lines[0] = {x + 2, y, w - 2, 1};
        lines[1] = {x + 1, y + 1, 1, 1};
        lines[2] = {x, y + 2, 1, h - 4};
        lines[3] = {x + 1, y + h - 2, 1, 1};
        lines[4] = {x + 2, y + h - 1, w - 2, 1};
        break;
    case 1:
        lines[0] = {x + 2, y, w - 4, 1};
        lines[1] = {x + 1, y + 1, 1, 1};
        lines[2] = {x, y + 2, 1, h - 2};
        lines[3] = {x + w - 2, y + 1, 1, 1};
        lines[4] = {x + w - 1, y + 2, 1, h - 2};
        break;
    case 2:
        lines[0] = {x, y, w - 2, 1};
        lines[1] = {x + w - 2, y + 1, 1, 1};
        lines[2] = {x + w - 1, y + 2, 1, h - 4};
        lines[3] = {x, y + h - 1, w - 2, 1};
        lines[4] = {x + w - 2, y + h - 2, 1, 1};
        break;
    default:
        lines[0] = {x, y, 1, h - 2};
        lines[1] = {x + 1, y + h - 2, 1, 1};
        lines[2] = {x + w - 1, y, 1, h - 2};
        lines[3] = {x + 2, y + h - 1, w - 4, 1};
        lines[4] = {x + w - 2, y + h - 2, 1, 1};
        break;
    }
    for (const Rect& r : lines)
        DrawBox(r.x, r.y, r.w, r.h, colour);
}

void UITabControl::DrawTab(int index) {
    const std::string& caption = m_captions[size_t(index)];
    const int L = m_tabLengths[size_t(index)], O = TabOffset(index);
    const bool selected = index == m_selected;
    const uint32_t fill = selected ? m_selectedFill : m_otherFill;
    const uint32_t frame = selected ? m_selectedFrame : m_otherFrame;
    const uint32_t text = selected ? m_selectedText : m_otherText;
    if (!Vertical()) {
        const int tw = GetTextWidth(caption.c_str(), caption.size(), 0, 12, false);
        // An odd spare pixel goes before the text: length 51 and text 40 leave 6 on the left and 5
        // on the right.
        const int tx = (L - tw) / 2 + (L - tw) % 2 + O, ty = (m_h - 12) / 2;
        int y = 0, h = m_h, baseY = 0;
        if (!selected) {
            y = m_style == 1 ? 1 : 0;
            h = m_style == 1 ? m_h : m_h - 1;
            baseY = m_style == 1 ? m_h - 1 : 0;
        }
        FillTab(index, O, y, L, h, fill);
        FrameTab(O, y, L, h, frame);
        // Unselected tabs get a line in the selected frame's colour across their open side, so
        // that only the selected tab looks open.
        if (!selected)
            DrawBox(O, baseY, L, 1, m_selectedFrame);
        TextOutA(tx, ty + (selected ? 0 : 1), caption.c_str(), caption.size(), 0, 12, text);
        return;
    }
    const int th = GetVerticalTextHeight(caption.c_str(), caption.size(), 0, 12, false);
    const int tx = (m_w - 12) / 2, ty = (L - th) / 2 + (L - th) % 2 + O;
    int x = 0, w = m_w, baseX = 0;
    if (!selected) {
        x = m_style == 0 ? 1 : 0;
        w = m_style == 0 ? m_w : m_w - 1;
        baseX = m_style == 0 ? m_w - 1 : 0;
    }
    FillTab(index, x, O, w, L, fill);
    FrameTab(x, O, w, L, frame);
    if (!selected)
        DrawBox(baseX, O, 1, L, m_selectedFrame);
    TextOutVertical(tx + (selected ? 0 : 1), ty, caption.c_str(), caption.size(), 0, 12, text);
}

void UITabControl::OnDraw() {
    ClearDC(0xFFFF00FFu);
    // The parent hears 116 before each drawing, with a 0 where CommitCaption passes the caption,
    // which tells the two uses apart.
    if (m_parent)
        m_parent->SendMsg(this, 116, 0, 0, 0, 0);
    for (int i = 0; i < GetTabCount(); ++i)
        DrawTab(i);
}
