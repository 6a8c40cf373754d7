/*
 * Shows twenty on/off options and writes each change straight into the chat record being edited.
 * Select copies a record's flags into m_options, the copy that OnDraw paints; Toggle and SetAll
 * change that copy and the record together and keep m_allOn in step. Scrolling holds m_firstRow in
 * range, and RowAt turns a mouse position into a row with the same 20-pixel step that drawing
 * uses. The second class paints and flips two flags held by the window manager.
 */
#include "ui/windows/social/battle_msg_option_wnd.h"

#include <algorithm>
#include <new>

#include "app/window_messages.h"
#include "files/bitmap_res.h"
#include "session/game_session.h"
#include "text/msg_string.h"
#include "ui/controls/check_box.h"
#include "ui/controls/control_support.h"
#include "ui/controls/scroll_bar.h"
#include "ui/framework/control_ids.h"
#include "ui/framework/skin_mgr.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"

namespace {

// The labels of option1 .. option20.
constexpr int kLabelIds[ChatTabInfo::kOptionCount] = {1291, 1277, 1278, 1279, 1280, 1281, 1282,
                                                      1283, 1284, 1285, 1286, 1287, 1288, 1331,
                                                      1549, 1618, 1619, 1620, 1622, 1623};
constexpr int kRowHeight = 20;
constexpr int kAllOnId = kCheckBox;

// A single option at 0 makes this false, so switching one row off also clears the check box.
bool AllOn(const uint8_t (&options)[ChatTabInfo::kOptionCount]) {
    return std::all_of(std::begin(options), std::end(options), [](uint8_t o) { return o != 0; });
}

} // namespace

UIBattleMsgOptionWnd::UIBattleMsgOptionWnd() {
    // Label i names option i, so the order of the ids has to match the option array of the record.
    for (int id : kLabelIds)
        m_labels.emplace_back(GetMsgStr(id));
    m_title = GetMsgStr(1289);
}

void UIBattleMsgOptionWnd::OnCreate(int w, int h) {
    m_scrollBar = new (std::nothrow) UIScrollBar();
    if (m_scrollBar) {
        m_scrollBar->Setup(w - 15, 14, 1, h - 38);
        AddChild(m_scrollBar);
    }
    MakeBaseButton();
    MakeCloseButton(nullptr, w);
    m_allOnCheck = new (std::nothrow) UICheckBox();
    if (m_allOnCheck) {
        m_allOnCheck->Create(70, 12);
        m_allOnCheck->SetBitmapsAndLabel(UIPathText("유저인터페이스\\checkbox_1.bmp").c_str(),
                                         UIPathText("유저인터페이스\\checkbox_0.bmp").c_str(),
                                         " all on");
        m_allOnCheck->m_id = kAllOnId;
        AddChild(m_allOnCheck);
        m_allOnCheck->Move(20, h - 16);
        // Set without a notification: a command with kAllOnId would run SetAll and overwrite every
        // option.
        m_allOnCheck->SetCheckNoNotify(m_allOn);
    }
    // 38 pixels of the height are not list space: a window 238 high shows (238 - 38) / 20 = 10
    // rows.
    m_visibleRows = (h - 38) / kRowHeight;
    UpdateScrollBar();
}

ChatTabInfo* UIBattleMsgOptionWnd::Edited() const {
    if (m_editIndex < 0)
        return nullptr;
    ChatTabList& list = m_editTab ? g_session.m_chatTabList : g_session.m_subChatWndList;
    // The key is looked up again on each call instead of keeping a pointer, so a record erased
    // from the list gives null here and not a dangling address.
    auto it = list.find(m_editIndex);
    return it == list.end() ? nullptr : &it->second;
}

void UIBattleMsgOptionWnd::Select(int index, int isTab, int reason) {
    if (reason == 1) {
        // A record was closed and the keys renumbered: the old key may now name another record,
        // so nothing more is written until the next choice.
        m_editIndex = -1;
        return;
    }
    // Choosing the record already shown does nothing, except with reason 2, which reads its flags
    // again.
    if (index == m_editIndex && (isTab ? 1 : 0) == m_editTab && reason != 2)
        return;
    m_editIndex = index;
    m_editTab = isTab ? 1 : 0;
    // A record that is gone or has an empty name leaves the flags and title on show as they were.
    if (const ChatTabInfo* entry = Edited(); entry && !entry->name.empty()) {
        std::copy(std::begin(entry->option), std::end(entry->option), m_options);
        m_allOn = AllOn(m_options) ? 1 : 0;
        if (m_allOnCheck)
            m_allOnCheck->SetCheckNoNotify(m_allOn);
        m_title = entry->name + GetMsgStr(1777);
        Invalidate();
    }
    UpdateScrollBar();
}

void UIBattleMsgOptionWnd::SetAll(int state) {
    m_allOn = state ? 1 : 0;
    // The local copy is filled even when no record is selected, so the icons still follow the
    // check box.
    std::fill(std::begin(m_options), std::end(m_options), uint8_t(m_allOn));
    if (ChatTabInfo* entry = Edited())
        std::fill(std::begin(entry->option), std::end(entry->option), uint8_t(m_allOn));
    Invalidate();
}

void UIBattleMsgOptionWnd::Toggle(int row) {
    if (row < 0 || row >= ChatTabInfo::kOptionCount)
        return;
    m_options[row] = m_options[row] ? 0 : 1;
    if (ChatTabInfo* entry = Edited())
        entry->option[row] = m_options[row];
    // Worked out afresh after each change: with nineteen options on, switching on the last one
    // checks the box, and switching any off clears it.
    m_allOn = AllOn(m_options) ? 1 : 0;
    if (m_allOnCheck)
        m_allOnCheck->SetCheckNoNotify(m_allOn);
    Invalidate();
}

void UIBattleMsgOptionWnd::UpdateScrollBar() {
    // One row more than there are labels, which leaves a blank line at the end. With 20 labels and
    // 10 visible rows, total is 21, hidden is 11 and m_firstRow may run from 0 to 11.
    const int total = int(m_labels.size()) + 1;
    const int hidden = total - m_visibleRows;
    m_scrollable = hidden > 0 ? 1 : 0;
    if (m_scrollable)
        m_firstRow = std::clamp(m_firstRow, 0, total - m_visibleRows);
    else
        m_firstRow = 0;
    if (m_scrollBar) {
        m_scrollBar->SetRange(std::max(hidden, 0), m_visibleRows, total);
        m_scrollBar->SetPos(m_firstRow);
    }
}

// Returns the rows really moved, which can be fewer than asked: from first row 10 with a last
// position of 11, a request for 3 gives 1. At either end it gives 0 and nothing is redrawn.
int UIBattleMsgOptionWnd::Scroll(int rows) {
    const int total = int(m_labels.size()) + 1;
    const int before = m_firstRow;
    m_firstRow = std::clamp(m_firstRow + rows, 0, std::max(total - m_visibleRows, 0));
    if (m_firstRow != before) {
        UpdateScrollBar();
        Invalidate();
    }
    return m_firstRow - before;
}

int UIBattleMsgOptionWnd::RowAt(int y) const {
    // The list begins at y 17. With 10 visible rows it covers y 17 to 216; with m_firstRow at 2, y
    // 60 gives 2 + (60 - 17) / 20 = row 4. The blank line after the last label counts as no row.
    if (y <= 16 || y >= m_visibleRows * kRowHeight + 17)
        return -1;
    const int row = m_firstRow + (y - 17) / kRowHeight;
    return row < int(m_labels.size()) ? row : -1;
}

void UIBattleMsgOptionWnd::OnLBtnDown(int x, int y) {
    if (y <= 16) {
        UIFrameWnd::OnLBtnDown(x, y);
        return;
    }
    const int row = RowAt(y);
    // The hover row is updated on a press too, so the frame is right even if no mouse move came
    // first.
    if (row != m_hoverRow) {
        m_hoverRow = row;
        Invalidate();
    }
    if (row >= 0)
        Toggle(row);
}

void UIBattleMsgOptionWnd::OnLBtnDblClk(int x, int y) {
    // A double click counts as a plain press on the title bar only; over the rows it is dropped
    // and toggles nothing.
    if (y <= 16)
        UIFrameWnd::OnLBtnDown(x, y);
}

void UIBattleMsgOptionWnd::OnMouseMove(int x, int y) {
    UIFrameWnd::OnMouseMove(x, y);
    const int row = RowAt(y);
    if (row != m_hoverRow) {
        m_hoverRow = row;
        Invalidate();
    }
}

void UIBattleMsgOptionWnd::OnWheel(int delta) {
    // A wheel step moves three rows, or one less than the visible count in a small window, so at
    // least one row stays in view. A positive delta scrolls towards the top.
    if (m_scrollable)
        Scroll(delta > 0 ? -std::min(m_visibleRows - 1, 3) : std::min(m_visibleRows - 1, 3));
}

intptr_t UIBattleMsgOptionWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b,
                                       intptr_t c, intptr_t d) {
    switch (message) {
    case kWndMsgCommand:
        if (a == kChatOptions) {
            // b is the record's key, c tells a tab from a sub chat window and d is the reason that
            // Select tests.
            Select(int(b), int(c), int(d));
            return 0;
        }
        if (a == 155) {
            g_windowMgr.DeleteWindow(132);
            return 0;
        }
        if (a == kAllOnId) {
            SetAll(int(b));
            return 0;
        }
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    case kWndMsgScrollRows:
        return Scroll(int(a));
    case kWndMsgPageUp:
        // A page is one row short of the visible count, so one row of the old page remains as a
        // guide.
        return Scroll(-(m_visibleRows - 1));
    case kWndMsgPageDown:
        return Scroll(m_visibleRows - 1);
    default:
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}

void UIBattleMsgOptionWnd::OnDraw() {
    DrawTitleBar(true, m_title.c_str(), m_w);
    DrawBody(17, m_w, nullptr);
    CBitmapRes* left = LoadUIBitmap("유저인터페이스\\basic_interface\\itemwin_left.bmp");
    CBitmapRes* right = LoadUIBitmap("유저인터페이스\\basic_interface\\itemwin_right.bmp");
    // Adding 7 rounds up to whole 8-pixel tiles: a height of 238 needs 196 pixels, and (196 + 7) /
    // 8 = 25 tiles cover 200.
    for (int i = 0; left && i < (m_h - 42 + 7) / 8; ++i)
        DrawBitmap(0, 19 + 8 * i, left, false);
    for (int i = 0; right && i < (m_h - 38 + 7) / 8; ++i)
        DrawBitmap(m_w - right->m_width, 17 + 8 * i, right, false);
    DrawBox(18, 17, 1, m_h - 21, ColorChipColorRef(14, 6));
    DrawButtonBar(0, m_w, 1);
    CBitmapRes* on = LoadUIBitmap("유저인터페이스\\basic_interface\\grp_online.bmp");
    CBitmapRes* off = LoadUIBitmap("유저인터페이스\\basic_interface\\grp_offline.bmp");
    for (int i = 0; i < m_visibleRows; ++i) {
        const int row = m_firstRow + i;
        // Reached when the blank line at the end is in view; without this the label index would
        // run past the vector.
        if (row >= int(m_labels.size()))
            break;
        const int y = 22 + i * kRowHeight;
        if (row == m_hoverRow) {
            DrawBox(25, y - 3, m_w - 40, 20, ColorChipColorRef(6, 2));
            // The white box is one pixel smaller on each side, which leaves the first box visible
            // as a thin frame.
            DrawBox(26, y - 2, m_w - 42, 18, 0xFFFFFF);
        }
        TextOutA(50, y, m_labels[size_t(row)].c_str(), 0, 0, 12, 0x000000);
        if (CBitmapRes* icon = m_options[row] ? on : off)
            DrawBitmap(27, y, icon, true);
    }
}

// ---- the mini window ----

void UISubChatMiniWnd::OnCreate(int, int) {
    // Room for two icons of 32 pixels side by side.
    Resize(64, 32);
}

void UISubChatMiniWnd::OnDraw() {
    ClearDC(0xFFFF00FFu);
    const char* first = g_windowMgr.m_onStSubChat ? "유저인터페이스\\basic_interface\\st_a.tga"
                                                  : "유저인터페이스\\basic_interface\\st_b.tga";
    const char* second = g_windowMgr.m_onBtSubChat ? "유저인터페이스\\basic_interface\\bt_a.tga"
                                                   : "유저인터페이스\\basic_interface\\bt_b.tga";
    if (CBitmapRes* icon = LoadUIBitmap(first))
        DrawBitmap(0, 0, icon, true);
    if (CBitmapRes* icon = LoadUIBitmap(second))
        DrawBitmap(32, 0, icon, true);
}

void UISubChatMiniWnd::OnLBtnDown(int x, int) {
    uint8_t& flag = x >= 1 && x <= 32 ? g_windowMgr.m_onStSubChat : g_windowMgr.m_onBtSubChat;
    flag = flag ? 0 : 1;
    SendMsg(this, 6, 225, 0, 0, 0);
    Invalidate();
}

intptr_t UISubChatMiniWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b,
                                   intptr_t c, intptr_t d) {
    if (message == 6 && a == 225)
        return 0;
    if (message == 6 && a == 151) {
        // c is the lower edge wanted: the window is 32 high, so its top goes 32 above it.
        Move(int(b), int(c) - 32);
        return 0;
    }
    if (message == 6 && a == 156) {
        // 1 and 33 are x positions that OnLBtnDown assigns to the first and the second flag, so
        // this command flips them just as a click does.
        OnLBtnDown(b == 0 ? 1 : 33, 0);
        return 0;
    }
    return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}
