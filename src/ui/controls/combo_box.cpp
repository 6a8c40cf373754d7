/*
 * Provides drop-down fields in two builds that share their list code. UIComboBoxDefWnd holds its
 * list as a child and grows taller to show it, while UINewComboBoxCtrl keeps the entries itself
 * and opens window 26 below the field. A list takes entries, keys and selection as messages,
 * follows the mouse, and on release sends kWndMsgListSelected to its target window or else to its
 * parent. Either field reports a choice to its own parent as message 39. The templates run on both
 * list types, which must therefore keep the same member names.
 */
#include "ui/controls/combo_box.h"

#include <algorithm>
#include <new>

#include "app/window_messages.h"
#include "files/bitmap_res.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/combo_box_wnd.h"
#include "ui/controls/control_support.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/static_text.h"
#include "ui/framework/skin_mgr.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"

namespace {

// Both fields recognise their arrow by this id in message 6, and UIComboBoxDefWnd also sends it to
// itself to open or close.
constexpr int kArrowButtonId = 227;
constexpr char kFolder[] = "유저인터페이스\\basic_interface\\";

CBitmapRes* FolderPicture(const char* name) {
    return GetUIBitmap(UIPathText((std::string(kFolder) + name).c_str()));
}

const std::string& RowText(const std::vector<std::string>& rows, int r) {
    return rows[size_t(r)];
}
const std::string& RowText(const std::map<int, ListRowEx>& rows, int r) {
    // at() throws on a missing key, and the drawing loop counts rows instead of walking the map,
    // so the keys must run from 0 to size() - 1 without gaps.
    return rows.at(r).text;
}
uint32_t RowColour(const std::vector<std::string>&, int) {
    return 0;
}
uint32_t RowColour(const std::map<int, ListRowEx>& rows, int r) {
    return rows.at(r).colour;
}

// The two list families share their fields by name but not a base; these run on either.

template <class Box> void ResizeList(Box& box, int w) {
    box.m_firstRow = 0;
    if (box.m_vBar) {
        box.m_vBar->SetPos(0);
        box.m_vBar->Move(w - 13, 0);
        if (box.m_scrolling)
            box.m_vBar->Invalidate();
    }
}

template <class Box> void UpdateListBar(Box& box) {
    const int visible = box.Visible(), n = int(box.m_rows.size());
    // m is the furthest the view can start: 10 rows with 4 visible give 6. If row 8 is selected
    // while m_firstRow is 0, the view moves to 8 - 4 + 1 = 5, which makes row 8 the bottom one.
    // Rows that fit exactly do not scroll.
    int m = n - visible;
    if (m < 0) {
        box.m_scrolling = 0;
        m = 0;
    } else {
        box.m_scrolling = visible != n ? 1 : 0;
    }
    if (box.m_scrolling) {
        if (box.m_vBar)
            box.m_vBar->SetRange(m, visible, n);
        if (box.m_selected < box.m_firstRow)
            box.m_firstRow = box.m_selected;
        else if (box.m_selected >= box.m_firstRow + visible)
            box.m_firstRow = box.m_selected - visible + 1;
        // An m_selected of -1 makes the step above set m_firstRow to -1, and the clamp brings the
        // view to row 0.
        box.m_firstRow = std::clamp(box.m_firstRow, 0, m);
        if (box.m_vBar)
            box.m_vBar->SetPos(box.m_firstRow);
    } else if (box.m_vBar) {
        box.m_vBar->SetRange(0, visible, n);
    }
    if (box.m_vBar)
        box.m_vBar->Invalidate();
}

template <class Box> void DrawList(Box& box) {
    // The whole surface takes the frame colour, and the smaller box drawn next leaves one pixel of
    // it as a border.
    box.ClearDC(ColorChipColorRef(6, 6));
    box.DrawBox(1, 1, box.m_w - 2, box.m_h - 2, ColorChipColorRef(2, 2));
    CBitmapRes* lu = FolderPicture("sysboxs_lu.bmp");
    CBitmapRes* ld = FolderPicture("sysboxs_ld.bmp");
    CBitmapRes* ru = FolderPicture("sysboxs_ru.bmp");
    CBitmapRes* rd = FolderPicture("sysboxs_rd.bmp");
    box.DrawBitmap(0, 0, lu, false);
    if (ld)
        box.DrawBitmap(0, box.m_h - int(ld->m_height), ld, false);
    if (ru)
        box.DrawBitmap(box.m_w - int(ru->m_width), 0, ru, false);
    if (rd)
        box.DrawBitmap(box.m_w - int(rd->m_width), box.m_h - int(rd->m_height), rd, false);
    const int n = int(box.m_rows.size()), rh = box.m_rowHeight;
    const int last = std::min(box.m_firstRow + box.Visible(), n);
    for (int r = std::max(box.m_firstRow, 0), i = 0; r < last; ++r, ++i) {
        if (r == box.m_selected)
            box.DrawBox(3, i * rh + 1, box.m_w - 6, rh - 2, ColorChipColorRef(6, 2));
        const std::string& text = RowText(box.m_rows, r);
        box.TextOutA(3 - box.m_hOffset, i * rh + 2, text.c_str(), text.size(), 0, 12,
                     RowColour(box.m_rows, r));
    }
    // Comes after the rows so that it covers the ends of long texts and of the selection box under
    // the scroll bar.
    if (box.m_scrolling)
        box.DrawBox(box.m_w - 16, 0, 16, box.m_h, ColorChipColorRef(2, 2));
}

template <class Box> void TrackRow(Box& box, int x, int y) {
    const int row = box.GetRowAt(x, y);
    if (row != box.m_selected) {
        box.m_selected = row;
        box.Invalidate();
    }
}

template <class Box> void ReleaseOnRow(Box& box, int x, int y) {
    box.m_selected = box.GetRowAt(x, y);
    // A target window that exists takes the choice instead of the parent. Window 26 is deleted
    // last because the box may live in it, so nothing may touch the box after that call.
    if (UIWindow* target = g_windowMgr.GetWindow(box.m_targetWndId))
        target->SendMsg(nullptr, kWndMsgListSelected, box.m_selected, 0, 0, 0);
    else if (box.m_parent)
        box.m_parent->SendMsg(nullptr, kWndMsgListSelected, box.m_selected, 0, 0, 0);
    g_windowMgr.DeleteWindow(kComboBoxWndId);
}

// Messages 0, 18, 19, 31 (through add), 40 and 83; false for any other.
template <class Box, class Add> bool HandleComboMsg(Box& box, int message, intptr_t a, Add add) {
    const int n = int(box.m_rows.size()), visible = box.Visible();
    switch (message) {
    case kWndMsgConfirm:
        // Unlike a mouse release, this reports to the target window only and does not fall back to
        // the parent.
        if (UIWindow* target = g_windowMgr.GetWindow(box.m_targetWndId))
            target->SendMsg(nullptr, kWndMsgListSelected, box.m_selected, 0, 0, 0);
        if (g_windowMgr.GetWindow(kComboBoxWndId))
            g_windowMgr.DeleteWindow(kComboBoxWndId);
        return true;
    case kWndMsgKeyUp:
        if (n > 0) {
            box.m_selected = std::max(box.m_selected - 1, 0);
            if (box.m_selected < box.m_firstRow)
                box.m_firstRow = box.m_selected;
            box.UpdateScrollBar();
            box.Invalidate();
        }
        return true;
    case kWndMsgKeyDown:
        if (n > 0) {
            box.m_selected = std::min(box.m_selected + 1, n - 1);
            // With 4 rows visible from row 0, a step from 3 to 4 gives 4 - 4 >= 0, and m_firstRow
            // becomes 1. The selection stops at the last row, and from -1 the first step lands on
            // row 0.
            if (box.m_selected - visible >= box.m_firstRow)
                box.m_firstRow = box.m_selected - visible + 1;
            box.UpdateScrollBar();
            box.Invalidate();
        }
        return true;
    case kWndMsgAddEntry:
        // The two lists take different arguments in AddItem, so the caller supplies the call.
        add();
        box.Invalidate();
        return true;
    case kWndMsgSelectRow:
        // On an empty list the upper bound would be -1, below the lower one, which std::clamp does
        // not allow. The row is limited to those present now, so entries have to be added before a
        // selection is sent.
        if (n > 0)
            box.m_selected = std::clamp(int(a), 0, n - 1);
        box.UpdateScrollBar();
        box.Invalidate();
        return true;
    case kWndMsgSetChoiceTarget:
        box.m_targetWndId = int(a);
        return true;
    default:
        return false;
    }
}

UIBitmapButton* MakeArrowButton(UIWindow& owner, int w) {
    auto* button = new (std::nothrow) UIBitmapButton();
    if (!button)
        return nullptr;
    static const char* const kNames[] = {"txtbox_btn_a.bmp", "txtbox_btn_b.bmp",
                                         "txtbox_btn_c.bmp"};
    for (int state = 0; state < 3; ++state)
        button->SetBitmapName(UIPathText((std::string(kFolder) + kNames[state]).c_str()).c_str(),
                              state);
    // Sized once the three pictures are named, as it takes the largest width and height. A button
    // 15 wide in a field of 120 then sits at x 105.
    button->Create(button->m_widest, button->m_tallest);
    button->Move(w - button->m_widest, 0);
    button->m_id = kArrowButtonId;
    owner.AddChild(button);
    return button;
}

UIStaticText* MakeFieldText(UIWindow& owner, int w, int h, const char* text) {
    auto* label = new (std::nothrow) UIStaticText();
    if (!label)
        return nullptr;
    label->Create(w, h);
    label->SetText(text, 0);
    label->Move(2, 3);
    label->m_shadow = 1;
    owner.AddChild(label);
    return label;
}

void InvalidateRoot(UIWindow& window) {
    if (UIWindow* root = window.GetRoot())
        root->Invalidate();
}

} // namespace

// ---- the drop-down list of window 26 ----

UIComboBox::~UIComboBox() = default;

void UIComboBox::Resize(int w, int h) {
    UIListBox::Resize(w, h);
    ResizeList(*this, w);
}

void UIComboBox::OnDraw() {
    DrawList(*this);
}

// The empty handlers keep UIListBox from acting on a press, since the choice is made on release.
void UIComboBox::OnLBtnDown(int, int) {}
void UIComboBox::OnLBtnDblClk(int, int) {}

void UIComboBox::OnMouseMove(int x, int y) {
    TrackRow(*this, x, y);
}

void UIComboBox::OnLBtnUp(int x, int y) {
    ReleaseOnRow(*this, x, y);
}

int UIComboBox::UpdateScrollBar() {
    UpdateListBar(*this);
    return 0;
}

intptr_t UIComboBox::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                             intptr_t d) {
    if (HandleComboMsg(*this, message, a, [&] { AddItem(reinterpret_cast<const char*>(a)); }))
        return 0;
    return UIListBox::SendMsg(sender, message, a, b, c, d);
}

// ---- the list of the self-contained field ----

UIComboBoxEx::~UIComboBoxEx() = default;

void UIComboBoxEx::Resize(int w, int h) {
    UIListBoxEx::Resize(w, h);
    ResizeList(*this, w);
}

void UIComboBoxEx::OnDraw() {
    DrawList(*this);
    if (m_parent)
        m_parent->Invalidate();
}

void UIComboBoxEx::OnLBtnDown(int, int) {}
void UIComboBoxEx::OnLBtnDblClk(int, int) {}

void UIComboBoxEx::OnMouseMove(int x, int y) {
    TrackRow(*this, x, y);
}

void UIComboBoxEx::OnLBtnUp(int x, int y) {
    ReleaseOnRow(*this, x, y);
}

int UIComboBoxEx::UpdateScrollBar() {
    UpdateListBar(*this);
    InvalidateRoot(*this);
    return 0;
}

intptr_t UIComboBoxEx::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                               intptr_t d) {
    if (HandleComboMsg(*this, message, a,
                       [&] { AddItem(reinterpret_cast<const char*>(a), uint32_t(b)); }))
        return 0;
    return UIListBoxEx::SendMsg(sender, message, a, b, c, d);
}

// ---- the self-contained field ----

void UIComboBoxDefWnd::OnCreate(int w, int) {
    m_button = MakeArrowButton(*this, w);
    // The button comes first because its height sets where the list starts and its width how much
    // is left for the text; without a button both count as 0. m_listHeight is used just below, so
    // it must be set before the field is created.
    const int bw = m_button ? m_button->m_w : 0, bh = m_button ? m_button->m_h : 0;
    m_list = new (std::nothrow) UIComboBoxEx();
    if (m_list) {
        m_list->Create(w, m_listHeight);
        m_list->Move(0, bh);
        AddChild(m_list);
    }
    m_text = MakeFieldText(*this, w - bw, bh, "(NO SELECT)");
}

void UIComboBoxDefWnd::OnDraw() {
    const uint32_t fill = RGB(m_fillRgb[0], m_fillRgb[1], m_fillRgb[2]);
    if (m_borderless) {
        ClearDC(fill);
        return;
    }
    ClearDC(RGB(m_frameRgb[0], m_frameRgb[1], m_frameRgb[2]));
    ClearDCRect(RECT{1, 1, m_w - 1, m_h - 1}, fill);
}

void UIComboBoxDefWnd::OnLBtnUp(int, int) {
    // A click on the field itself takes the same path as one on the arrow.
    SendMsg(this, 6, kArrowButtonId, 0, 0, 0);
}

void UIComboBoxDefWnd::ShowRow(int row) {
    if (!m_list || !m_text)
        return;
    if (const ListRowEx* entry = m_list->GetItem(row))
        m_text->SetText(entry->text.c_str(), 0);
}

void UIComboBoxDefWnd::SetCurSel(int i) {
    // The parent is not told, whereas UINewComboBoxCtrl::SetCurSel sends it message 39.
    if (m_list)
        m_list->SendMsg(nullptr, kWndMsgSelectRow, i, 0, 0, 0);
    ShowRow(i);
}

std::string UIComboBoxDefWnd::GetText() const {
    return m_text ? m_text->GetText() : std::string();
}

void UIComboBoxDefWnd::AddItem(const char* text, uint32_t colour) {
    if (m_list)
        m_list->SendMsg(nullptr, kWndMsgAddEntry, reinterpret_cast<intptr_t>(text),
                        intptr_t(colour), 0, 0);
}

void UIComboBoxDefWnd::ClearItems() {
    if (m_list)
        m_list->ClearItems();
}

void UIComboBoxDefWnd::Toggle() {
    m_open = m_open ? 0 : 1;
    // Opening adds m_listHeight and closing takes it off: 20 + 100 = 120, then 20 again.
    // m_listHeight must stay the same while the list is open, or the field does not return to its
    // old height.
    UIWindow::Resize(m_w, m_open ? m_h + m_listHeight : m_h - m_listHeight);
    if (m_parent)
        m_parent->Invalidate();
    Invalidate();
    if (m_list)
        m_list->Invalidate();
    InvalidateRoot(*this);
    if (m_parent)
        m_parent->SendMsg(nullptr, kWndMsgRefreshItems, 0, 0, 0, 0);
}

intptr_t UIComboBoxDefWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b,
                                   intptr_t c, intptr_t d) {
    switch (message) {
    case kWndMsgCommand:
        if (a == kArrowButtonId)
            Toggle();
        return 0;
    case kWndMsgListSelected: {
        const int row = int(a);
        // A choice counts only if GetWndOption gives a nonzero value for the parent and the row
        // exists. The text changes first, the arrow message then closes the open list, and the
        // parent hears of the row last, when the field has settled.
        if (m_parent && g_windowMgr.GetWndOption(3, m_parent->m_id) && row >= 0 && m_list &&
            m_list->GetItem(row)) {
            ShowRow(row);
            SendMsg(this, 6, kArrowButtonId, 0, 0, 0);
            m_parent->SendMsg(this, 39, row, 0, 0, 0);
        }
        return 0;
    }
    case kWndMsgShowRow:
        // Changes only the text shown: the selection in the list stays and the parent gets no
        // message.
        if (a >= 0 && m_list && m_list->GetItem(int(a))) {
            ShowRow(int(a));
            Invalidate();
        }
        return 0;
    default:
        return UIWindow::SendMsg(sender, message, a, b, c, d);
    }
}

// ---- the window-26 field ----

UINewComboBoxCtrl::~UINewComboBoxCtrl() {
    // Window 26 may outlive its owner: it must not report to a deleted control.
    if (auto* wnd = dynamic_cast<UIComboBoxWnd*>(g_windowMgr.GetWindow(kComboBoxWndId)))
        if (wnd->GetOwner() == this)
            wnd->ClearOwner();
}

void UINewComboBoxCtrl::OnCreate(int w, int) {
    m_button = MakeArrowButton(*this, w);
    const int bw = m_button ? m_button->m_w : 0, bh = m_button ? m_button->m_h : 0;
    m_text = MakeFieldText(*this, w - bw, bh, "(No Select)");
}

void UINewComboBoxCtrl::OnDraw() {
    DrawBox(0, 0, m_w, m_h, RGB(m_fillRgb[0], m_fillRgb[1], m_fillRgb[2]));
    if (!m_borderless)
        DrawFrame(0, 0, m_w, m_h, RGB(m_borderRgb[0], m_borderRgb[1], m_borderRgb[2]));
}

void UINewComboBoxCtrl::OnLBtnDblClk(int, int) {
    if (m_parent)
        m_parent->SendMsg(this, 124, m_selected, 0, 0, 0);
}

void UINewComboBoxCtrl::ClearItems() {
    m_entries.clear();
    // The next opening preselects row 0. The label is not touched and keeps its text.
    m_selected = 0;
}

void UINewComboBoxCtrl::InvalidateAround() {
    Invalidate();
    if (m_parent)
        m_parent->Invalidate();
    InvalidateRoot(*this);
}

void UINewComboBoxCtrl::SetCurSel(int i) {
    // Cleared even for a negative i, so that the next Toggle opens the list. Otherwise a negative
    // i changes nothing and is not reported.
    m_open = 0;
    if (i < 0)
        return;
    if (size_t(i) < m_entries.size() && m_text)
        m_text->SetText(m_entries[size_t(i)].c_str(), 0);
    m_selected = i;
    if (m_parent)
        m_parent->SendMsg(this, 39, i, 0, 0, 0);
    InvalidateAround();
}

void UINewComboBoxCtrl::SetItemText(int i, const char* text) {
    if (i < 0 || size_t(i) >= m_entries.size())
        return;
    m_entries[size_t(i)] = text ? text : "";
    if (m_text)
        m_text->SetText(m_entries[size_t(i)].c_str(), 0);
    InvalidateAround();
}

void UINewComboBoxCtrl::Toggle() {
    m_open = m_open ? 0 : 1;
    // The fields share one window 26, so a list still open, perhaps that of another field, is
    // removed before a new one is made. When this field is closing, that is all there is to do.
    if (g_windowMgr.GetWindow(kComboBoxWndId))
        g_windowMgr.DeleteWindow(kComboBoxWndId);
    if (!m_open)
        return;
    UIWindow* wnd = g_windowMgr.MakeWindow(kComboBoxWndId);
    if (!wnd)
        return;
    for (const std::string& entry : m_entries)
        wnd->SendMsg(nullptr, kWndMsgAddEntry, reinterpret_cast<intptr_t>(entry.c_str()), 0, 0, 0);
    wnd->SendMsg(nullptr, kWndMsgSelectRow, m_selected, 0, 0, 0);
    // Each entry gets 16 pixels of height, so 5 entries make a window 80 high and as wide as the
    // field.
    wnd->Resize(m_w, 16 * int(m_entries.size()));
    // The link back lets the destructor recognise a window opened by this field and detach it.
    if (auto* combo = dynamic_cast<UIComboBoxWnd*>(wnd))
        combo->SetOwner(this);
    // Starts from the lower left corner of the field, which GetGlobalCoor converts in place, so
    // the list hangs directly below.
    int x = 0, y = m_h;
    GetGlobalCoor(x, y);
    wnd->Move(x, y);
}

intptr_t UINewComboBoxCtrl::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b,
                                    intptr_t c, intptr_t d) {
    if (message == 6 && a == kArrowButtonId) {
        Toggle();
        return 0;
    }
    // An incoming 39 carries the chosen row. SetCurSel takes it over and passes the same message
    // on to the parent.
    if (message == 39) {
        SetCurSel(int(a));
        return 0;
    }
    return UIWindow::SendMsg(sender, message, a, b, c, d);
}
