/*
 * Builds the main chat window and keeps its parts in place as it is resized, moved, collapsed or
 * hidden. The number of text rows, m_state, drives the layout: SetLineCount derives the height
 * from it, and the tab boxes, title buttons and input line are then placed again, with 0 leaving
 * only the input strip. Parts not wanted are moved outside the window rather than destroyed. Tab
 * entries live in the session, and each box is matched to its entry by position. Place and row
 * count pass through the window manager, written by StoreInfo and read back by Restore.
 */
#include "ui/windows/social/new_chat_wnd.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#include "app/replay_status.h"
#include "app/window_messages.h"
#include "common/client_locale.h"
#include "files/bitmap_res.h"
#include "session/game_session.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/chat_his_box.h"
#include "ui/controls/control_support.h"
#include "ui/controls/history_edit_ctrl.h"
#include "ui/controls/resizer.h"
#include "ui/controls/tab_control.h"
#include "ui/framework/control_ids.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/windows/social/chat_control_ids.h"
#include "ui/windows/social/chat_layout_file.h"
#include "ui/windows/social/sub_chat_his_wnd.h"

namespace {

constexpr uint32_t kTransparent = 0xFFFF00FFu;
constexpr uint32_t kBoxColour = 0x66000000u;
// SetLineCount wraps at this limit, so a caller that wants to stop there has to clamp first.
constexpr int kMaxLineCount = 15;
constexpr int kComboWnd = 26;

// The button takes the size of its largest picture, but at least 1 x 1 in case none gives a size.
// It becomes a child of parent; null comes back when memory runs out, and the layout code allows
// for that.
UIBitmapButton* MakeButton(UIWindow* parent, const std::string& normal, const std::string& over,
                           const std::string& pressed, int id) {
    auto* button = new (std::nothrow) UIBitmapButton();
    if (!button)
        return nullptr;
    button->SetBitmapName(UIPathText(normal.c_str()).c_str(), 0);
    button->SetBitmapName(UIPathText(over.c_str()).c_str(), 1);
    button->SetBitmapName(UIPathText(pressed.c_str()).c_str(), 2);
    button->Create(std::max(button->m_widest, 1), std::max(button->m_tallest, 1));
    button->m_id = id;
    parent->AddChild(button);
    return button;
}

// A title button: the base name with "_a.bmp" normally and "_b.bmp" under the pointer.
UIBitmapButton* MakeTitleButton(UIWindow* parent, const std::string& base, int id) {
    return MakeButton(parent, base + "_a.bmp", base + "_b.bmp", base + "_b.bmp", id);
}

const std::string kFolder = "유저인터페이스\\basic_interface\\";

// Set once exit() has begun: the session and the file layer may already be gone then, so a chat
// window still alive at that point (never in the program, whose shutdown closes every window
// first) leaves the layout file as it is.
bool g_processEnding = false;

void MarkProcessEnding() {
    g_processEnding = true;
}

// Holds only until OnCreate, which takes the width from the tab control.
int InitialTabWidth() {
    if (g_serviceType == 1 || g_serviceType == 7 || g_serviceType == 11)
        return 110;
    return g_serviceType == 18 ? 90 : 71;
}

} // namespace

// The static flag makes the exit hook register once, however often the window is built.
UINewChatWnd::UINewChatWnd() {
    m_id = 1;
    m_tabWidth = InitialTabWidth();
    g_windowMgr.m_chatWndStickOn = 1;
    // Registered after every global was built, so it runs before any of them is destroyed.
    static const bool registered = std::atexit(MarkProcessEnding) == 0;
    (void)registered;
}

// The layout outlives the window: it is written at the end of the run. A layout that was never
// read at start-up is not written over the player's file.
UINewChatWnd::~UINewChatWnd() {
    if (!g_processEnding && g_session.m_chatLayoutLoaded)
        SaveChatWndInfo();
}

bool UINewChatWnd::ChangeChatModeOn() const {
    return g_windowMgr.m_bCanSetChatMode != 0;
}

bool UINewChatWnd::InputShown() const {
    return g_windowMgr.m_isChatInputOn != 0;
}

// Some heights: 174 gives 84 / 42 + 1 = 3 rows, and 300 would give 6 but stops at 4. At 30 the
// division gives -1, so the result is 0.
void UINewChatWnd::OnCreate(int w, int h) {
    // Zero rows would be a division's answer for small heights, so the count is computed here
    // from the height alone: the rows the history area holds.
    m_state = h > 24 ? std::min((h - 90) / 42 + 1, 4) : 0;
    m_tabWidth = 0;
    m_titleRight = w - 20;
    m_tabControl = new (std::nothrow) UITabControl();
    if (m_tabControl) {
        // Default fills; white frame for the shown tab, grey for the others, white captions
        // over the dark boxes behind the tabs.
        m_tabControl->Init(1, 16, 10, 1, 1, 1, 0, 0, 0xFFFFFF, 0x8E8E8E, 0xFFFFFF, 0xFFFFFF);
        AddChild(m_tabControl);
        m_tabControl->Move(3, 0);
    }
    m_detachButton = MakeTitleButton(this, kFolder + "stickoff", kChatStickOff);
    m_optionButton = MakeTitleButton(this, kFolder + "battle_option2", kChatOptions);
    m_newTabButton = MakeTitleButton(this, kFolder + "battle_option", kChatNewTab);
    m_closeTabButton = MakeTitleButton(this, kFolder + "wnd_mini", kMinimise);
    // Tabs and boxes are made in the order of the list, which is what pairs them later. The height
    // passed is 114, of which NewTabBox takes 44 off, leaving a box of 70.
    for (const auto& [key, entry] : g_session.m_chatTabList) {
        if (m_tabControl)
            m_tabControl->AddTab(entry.name.c_str());
        if (UIChatHisBox* box = NewTabBox(70 + 4 + 16 + 24))
            m_tabBoxes.push_back(box);
    }
    RecomputeTabWidth();
    int i = 0;
    // Stored sub chat windows are opened again at their saved places, numbered in list order.
    for (const auto& [key, entry] : g_session.m_subChatWndList)
        g_windowMgr.MakeSubChatWnd(i++, entry.x, entry.y, entry.w, entry.h);
    m_chatEdit = new (std::nothrow) UIChatEditCtrl();
    if (m_chatEdit) {
        m_chatEdit->Create(460, 16);
        m_chatEdit->SetLimit(70);
        m_chatEdit->SetBackColor(240, 240, 240);
        AddChild(m_chatEdit);
        m_chatEdit->Move(110, h - 20);
        m_focusEdit = m_chatEdit;
        g_windowMgr.SetFocusEdit(m_chatEdit);
    }
    m_whisperEdit = new (std::nothrow) UIWhisperEditCtrl();
    if (m_whisperEdit) {
        m_whisperEdit->Create(90, 16);
        // The same 24 bytes that AddChatLine keeps of a speaker's name.
        m_whisperEdit->SetLimit(24);
        m_whisperEdit->SetBackColor(240, 240, 240);
        AddChild(m_whisperEdit);
        m_whisperEdit->Move(6, h - 20);
    }
    m_confirmCode = 138;
    m_leftGrip = new (std::nothrow) UIResizer();
    if (m_leftGrip) {
        m_leftGrip->SetBitmapName(UIPathText((kFolder + "dialog_mid.bmp").c_str()).c_str());
        m_leftGrip->SetDirection(0);
        // Without a usable picture the grip still gets a size.
        if (m_leftGrip->m_w <= 0)
            m_leftGrip->Create(1, 1);
        AddChild(m_leftGrip);
        m_leftGrip->Move(2, h - m_leftGrip->m_h);
    }
    // LayoutInputLine places these by index, so the order of the three must stay.
    m_inputButtons[0] = MakeButton(this, kFolder + "dialog_btn0.bmp", kFolder + "dialog_btn1.bmp",
                                   kFolder + "dialog_btn2.bmp", kChatWhisperList);
    m_inputButtons[1] = MakeButton(this, kFolder + "sys_base_off.bmp", kFolder + "sys_base_on.bmp",
                                   kFolder + "sys_base_on.bmp", kChatGrow);
    m_inputButtons[2] = MakeButton(this, kFolder + "sys_base_off.bmp", kFolder + "sys_base_on.bmp",
                                   kFolder + "sys_base_on.bmp", kChatModeList);
    m_topGrip = new (std::nothrow) UIResizer();
    if (m_topGrip) {
        m_topGrip->Create(w - 26, 6);
        // Direction 2 is the only one GripResize acts on. The grip lies over the top edge and is
        // drawn in the transparent colour, so it is not seen.
        m_topGrip->SetDirection(2);
        m_topGrip->SetColor(kTransparent, kTransparent);
        AddChild(m_topGrip);
        m_topGrip->Move(3, 16);
    }
    m_transBox.x = m_x + 3;
    m_transBox.y = m_y + 16;
    m_transBox.width = w - 6;
    m_transBox.height = h - 16 - 24;
    m_transBox.color = kBoxColour;
    // Without the chat-mode setting the input line cannot be hidden, so it is switched on before
    // the layout below reads the flag.
    if (!ChangeChatModeOn())
        g_windowMgr.m_isChatInputOn = 1;
    PlaceBoxes();
    LayoutTitleButtons();
    LayoutInputLine();
    if (!ChangeChatModeOn() && m_focusEdit)
        g_windowMgr.SetFocusEdit(m_focusEdit);
}

UIChatHisBox* UINewChatWnd::NewTabBox(int height) {
    auto* box = new (std::nothrow) UIChatHisBox();
    if (!box)
        return nullptr;
    box->CreateAt(0, 0, std::max(m_w - 8, 1), std::max(height - 16 - 24 - 4, 24), 1);
    AddChild(box);
    // Parked outside the window until PlaceBoxes brings the current one in.
    box->Move(-m_w - 100, -100);
    return box;
}

int UINewChatWnd::TabBarWidth() const {
    return m_tabControl ? m_tabControl->m_w : 0;
}

// An average in whole pixels: a strip of 215 with three tabs gives 71. With no tabs the old width
// stays, which avoids dividing by zero.
void UINewChatWnd::RecomputeTabWidth() {
    const int tabs = int(g_session.m_chatTabList.size());
    if (tabs > 0)
        m_tabWidth = TabBarWidth() / tabs;
}

// right is a width, not an edge; the strip begins at x = 3, so 3 is added.
void UINewChatWnd::ClearTitleArea(int right) {
    ClearDCRect(RECT{3, 0, right + 3, m_tabBarHeight}, kTransparent);
}

// The other boxes are moved out of sight and not hidden, and go on receiving lines. With no rows
// shown, the current one is parked as well.
void UINewChatWnd::PlaceBoxes() {
    for (size_t i = 0; i < m_tabBoxes.size(); ++i) {
        if (int(i) == m_curTab && m_state > 0)
            m_tabBoxes[i]->Move(5, 18);
        else
            m_tabBoxes[i]->Move(-m_w - 100, -100);
    }
}

void UINewChatWnd::TellOptionWnd(int index, int isTab, int reason) {
    if (UIWindow* options = g_windowMgr.GetWindow(132))
        options->SendMsg(this, kWndMsgCommand, kChatOptions, index, isTab, reason);
}

void UINewChatWnd::SetLineCount(int n) {
    // An open list was placed for the old size of the window, so it is closed.
    if (g_windowMgr.GetWindow(kComboWnd))
        g_windowMgr.DeleteWindow(kComboWnd);
    // No change of height while the window itself holds the mouse.
    if (g_windowMgr.GetCapture() == this)
        return;
    // The count wraps at both ends: 16 becomes 0 and -1 becomes 15. SizeStep relies on this.
    if (n > kMaxLineCount)
        n = 0;
    if (n < 0)
        n = kMaxLineCount;
    m_state = n;
    Invalidate();
    // Taken before the resize: the lower edge stays fixed and the window grows upwards.
    const int bottom = m_y + m_h;
    if (n > 0) {
        // One row gives 96 and four give 138; the boxes are 44 lower than the window, so 52 and
        // 94.
        const int H = 24 + 14 * n + 16 + 42;
        // The base Move leaves m_transBox alone and does not inform window 133 as the class's own
        // Move does, so the box position is set at the end of this method.
        UIFrameWnd::Move(m_x, bottom - H);
        Resize(m_w, H);
        for (UIChatHisBox* box : m_tabBoxes)
            box->Resize(m_w - 8, H - 44);
        PlaceBoxes();
        if (m_detachButton)
            m_detachButton->Move(2 * m_tabWidth + 4, 4);
        if (m_optionButton)
            m_optionButton->Move(2 * m_tabWidth + 19, 4);
        if (m_tabControl)
            m_tabControl->Move(3, 0);
    } else {
        UIFrameWnd::Move(m_x, bottom - 24);
        Resize(m_w, 24);
        PlaceBoxes();
        for (UIWindow* control :
             {static_cast<UIWindow*>(m_detachButton), static_cast<UIWindow*>(m_optionButton),
              static_cast<UIWindow*>(m_tabControl)})
            if (control)
                control->Move(-100, -100);
    }
    m_transBox.x = m_x + 3;
    m_transBox.y = m_y + 16;
    LayoutTitleButtons();
    LayoutInputLine();
}

// Places from right to left with a gap of 2. From m_titleRight = 580, buttons 11 wide land at 567,
// 554, 541 and 528. A missing button leaves no hole.
void UINewChatWnd::LayoutTitleButtons() {
    UIBitmapButton* order[] = {m_closeTabButton, m_newTabButton, m_detachButton, m_optionButton};
    int right = m_titleRight;
    for (UIBitmapButton* button : order) {
        if (!button)
            continue;
        if (m_state > 0) {
            right -= button->m_w + 2;
            button->Move(right, 4);
        } else {
            button->Move(-100, -100);
        }
    }
}

void UINewChatWnd::LayoutInputLine() {
    const bool shown = InputShown();
    const int H = m_h;
    // Hidden controls go to (-100, -100), so they keep their text and come back unchanged.
    auto place = [shown](UIWindow* control, int x, int y) {
        if (control)
            control->Move(shown ? x : -100, shown ? y : -100);
    };
    place(m_whisperEdit, 6, H - 20);
    place(m_chatEdit, 110, H - 20);
    place(m_leftGrip, 3, H - (m_leftGrip ? m_leftGrip->m_h : 0));
    place(m_inputButtons[0], 97, H - 21);
    place(m_inputButtons[1], 586, H - 17);
    place(m_inputButtons[2], 572, H - 17);
    Invalidate();
}

void UINewChatWnd::ToggleInputLine() {
    // Hiding needs the chat-mode setting and an empty chat edit, so a half-typed line is not lost.
    if (InputShown() && ChangeChatModeOn()) {
        if (m_chatEdit && m_chatEdit->GetTextLength() > 0)
            return;
        g_windowMgr.m_isChatInputOn = 0;
        LayoutInputLine();
        return;
    }
    // Reached also when the line is already shown but the setting is off; the edit last in use is
    // then emptied just the same.
    g_windowMgr.m_isChatInputOn = 1;
    LayoutInputLine();
    if (m_focusEdit) {
        g_windowMgr.SetFocusEdit(m_focusEdit);
        m_focusEdit->SetText("");
    }
    if (!ChangeChatModeOn())
        SetLineCount(m_state);
}

// Shows the line whatever its state and replaces what was typed; a null text empties it.
void UINewChatWnd::PutInInputLine(const char* text) {
    if (!m_chatEdit)
        return;
    g_windowMgr.m_isChatInputOn = 1;
    LayoutInputLine();
    m_focusEdit = m_chatEdit;
    g_windowMgr.SetFocusEdit(m_chatEdit);
    m_chatEdit->SetText(text ? text : "");
}

// m_curTab must be set beforehand. relayout 0 only repaints and informs the options window.
void UINewChatWnd::ShowCurrentTab(int relayout) {
    if (relayout && m_state > 0) {
        PlaceBoxes();
        if (m_curTab >= 0 && size_t(m_curTab) < m_tabBoxes.size())
            m_tabBoxes[size_t(m_curTab)]->Invalidate();
    }
    TellOptionWnd(m_curTab, 1, 2);
    if (m_tabControl)
        m_tabControl->Invalidate();
    Invalidate();
}

void UINewChatWnd::SetStickOn(int on) {
    g_windowMgr.m_chatWndStickOn = uint8_t(on ? 1 : 0);
    if (on) {
        // Set before SetLineCount, whose PlaceBoxes brings in the box of m_curTab.
        m_curTab = 0;
        if (m_tabControl)
            m_tabControl->m_selected = 0;
        // Nothing saved yet, or switched off while collapsed: at least one row is shown.
        if (m_savedLineCount == 0)
            m_savedLineCount = 1;
        SetLineCount(m_savedLineCount);
    } else {
        // Saved first, because SetLineCount(0) overwrites m_state.
        m_savedLineCount = m_state;
        SetLineCount(0);
    }
    Invalidate();
}

// Growing runs 0, 1, 4, 7, 10, 13 and then 16, which SetLineCount turns into 0. Shrinking from 0
// passes -1 and so jumps to 15; after that come 13, 10, 7, 4, 1 and 0. Counts in between, set with
// the grip, fall onto the same series: 5 grows to 7.
void UINewChatWnd::SizeStep(int a) {
    const int d = a == 0 ? 1 : -1;
    const int c = m_state;
    const int m = c == 0 ? d : c + 3 * d;
    if (m > 0)
        SetLineCount((m / 3) * 3 + 1);
    else
        SetLineCount(c != 0 ? 0 : m);
}

void UINewChatWnd::GripResize(int direction, int height) {
    if (direction != 2 || !g_windowMgr.m_chatWndStickOn)
        return;
    // Below 72 there is no room for a row, so the window collapses.
    if (height < 72) {
        if (m_state != 0)
            SetLineCount(0);
        return;
    }
    // A height of 72 gives 1 row and 100 gives 28 / 14 + 1 = 3. The clamp is needed since a count
    // over 15 would collapse the window in SetLineCount.
    const int rows = std::min((height - 72) / 14 + 1, kMaxLineCount);
    // The grip can report many heights for the same count; only a change is laid out.
    if (rows != m_state)
        SetLineCount(rows);
}

void UINewChatWnd::Restore() {
    int X = g_windowMgr.m_chatWndX, Y = g_windowMgr.m_chatWndY;
    const int W = g_windowMgr.m_width, H = g_windowMgr.m_height;
    // A saved place that would put part of the window off the screen is replaced by the lower left
    // corner and written back.
    if (X < 0 || Y < 0 || X > W - m_w || Y > H - m_h) {
        g_windowMgr.m_chatWndX = X = 0;
        g_windowMgr.m_chatWndY = Y = H - m_h;
    }
    m_x = X;
    m_y = Y;
    SetLineCount(g_windowMgr.m_chatWndStatus);
    // SetLineCount keeps the lower edge and so shifts the top; this puts the upper left corner
    // back on the saved place.
    Move(X, Y);
}

void UINewChatWnd::Resize(int w, int h) {
    UIFrameWnd::Resize(w, h);
    m_transBox.width = w - 6;
    m_transBox.height = h - 16;
}

void UINewChatWnd::Move(int x, int y) {
    UIFrameWnd::Move(x, y);
    m_transBox.x = m_x + 3;
    m_transBox.y = m_y + 16;
    // Window 133, if open, is given the new lower right corner on each move.
    if (UIWindow* mini = g_windowMgr.GetWindow(133))
        mini->SendMsg(this, 6, 151, m_x + m_w, m_y + m_h, 0);
}

void UINewChatWnd::SetShow(int flag) {
    m_show = flag;
    if (flag) {
        Invalidate();
        g_windowMgr.UpdateSnapRect(this);
    } else {
        g_windowMgr.RemoveSnapRect(this);
    }
    // The boxes and the separate sub chat windows follow the main window's visibility.
    for (UIChatHisBox* box : m_tabBoxes)
        box->SetShow(flag);
    for (const auto& [index, sub] : g_windowMgr.m_subChatWnds)
        if (sub)
            sub->SetShow(flag);
}

void UINewChatWnd::StoreInfo() {
    g_windowMgr.m_chatWndStatus = m_state;
    g_windowMgr.m_chatWndHeight = m_h;
    g_windowMgr.m_chatWndX = m_x;
    g_windowMgr.m_chatWndY = m_y;
}

// Copies the box out as a TransBoxInfo, so record must point to one; null is skipped and the
// answer is still true.
bool UINewChatWnd::GetTransBoxInfo2(void* record) {
    if (record)
        *static_cast<TransBoxInfo*>(record) = m_transBox;
    return true;
}

void UINewChatWnd::OnMouseMove(int x, int y) {
    // Moves reach the base only while this window holds the mouse.
    if (g_windowMgr.GetCapture() == this)
        UIFrameWnd::OnMouseMove(x, y);
}

void UINewChatWnd::OnLBtnDown(int x, int y) {
    // Outside the title row a press gives the focus back to the edit last used and goes to the
    // base. A press in rows 1 to 20 never reaches the base.
    if (y <= 0 || y > 20) {
        if (m_focusEdit)
            g_windowMgr.SetFocusEdit(m_focusEdit);
        UIFrameWnd::OnLBtnDown(x, y);
        return;
    }
    if (m_state <= 0)
        return;
    // The lock icon's area, at the place where OnDraw puts it. It is wiped first so that the new
    // picture is not drawn over the old one.
    if (y < 14 && x > m_titleRight && x < m_titleRight + 9) {
        g_session.m_canDragWnd = g_session.m_canDragWnd ? 0 : 1;
        ClearDCRect(RECT{m_titleRight, 0, m_titleRight + 9, 14}, kTransparent);
        Invalidate();
    } else if (ChangeChatModeOn() && y < 14 && x > m_chatModeIconX && x < m_chatModeIconX + 14) {
        // Unlike ToggleInputLine, the icon hides the line even with text in it; the text stays in
        // the edit.
        g_windowMgr.m_isChatInputOn = InputShown() ? 0 : 1;
        LayoutInputLine();
    }
}
