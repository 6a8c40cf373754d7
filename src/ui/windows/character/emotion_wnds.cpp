/*
 * Runs two windows that work as a pair: a paged grid of emotions read from the Lua scripts, and an
 * editor with text fields for the shortcuts. In the list, mouse moves set m_hover, and clicks
 * combine it with m_page to get an emotion index. A click sends that emotion's text to the
 * editor's focused field if the editor is open, otherwise to the chat input line. The editor fills
 * its fields from g_session.m_emotionCommands and writes them back through SaveShortcuts, on a
 * confirm message or when StoreInfo runs. Both windows keep the rectangle pointer received with
 * kWndMsgSetUp, and StoreInfo writes through it.
 */
#include "ui/windows/character/emotion_wnds.h"

#include <new>
#include <string>

#include "app/client_info.h"
#include "app/lua_host.h"
#include "app/window_messages.h"
#include "platform/code_page_convert.h"
#include "platform/registry/registry.h"
#include "session/game_session.h"
#include "text/msg_string.h"
#include "ui/controls/control_support.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/sprite_button.h"
#include "ui/controls/static_text.h"
#include "ui/controls/text_button.h"
#include "ui/framework/control_ids.h"
#include "ui/framework/skin_mgr.h"
#include "ui/framework/ui_rect_info.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/account/window_parts.h"
#include "ui/windows/social/new_chat_wnd.h"

namespace {

// The two ids share a number but serve different windows: the first marks the cells of the list,
// the second is the editor's button that opens the list.
constexpr int kEmotionButton = 237;
constexpr int kListButton = 237;
constexpr int kListTitle = 542, kEditorTitle = 574, kPrevText = 1053, kNextText = 1054;
constexpr int kHotKeyPage = 2;
constexpr int kChatWnd = 1;

std::string PageText(int page, int count) {
    return std::to_string(page) + " / " + std::to_string(count);
}

UITextButton* MakePageButton(UIWindow* parent, int textId, int id) {
    auto* button = new (std::nothrow) UITextButton();
    if (!button)
        return nullptr;
    const char* text = GetMsgStr(textId);
    button->SetText(text, 0x9FB3E1, 0, 12, 0, 0);
    button->m_normalColour = 0x9FB3E1;
    button->m_hoverColour = 0x9A9AFF;
    button->FitToText();
    button->SetToolTip(text);
    button->m_id = id;
    button->m_value = id;
    parent->AddChild(button);
    // The button waits outside the window until LayOutPage gives it a place. A null result from
    // this function is allowed, since LayOutPage tests both page buttons.
    button->Move(-100, -100);
    return button;
}

void StoreRect(WndRectInfo* rect, const UIWindow& window) {
    // The pointer is null until kWndMsgSetUp has delivered one; nothing is stored then.
    if (rect) {
        rect->x = window.m_x;
        rect->y = window.m_y;
        rect->width = window.m_w;
        rect->height = window.m_h;
    }
}

} // namespace

std::string EmotionShortcutSettingsKey() {
    std::string key = g_regKeyPath;
    // Trailing backslashes go first so that the join has exactly one separator: a path ending in
    // "Game\\" and one ending in "Game" give the same key.
    while (!key.empty() && key.back() == '\\')
        key.pop_back();
    return key + "\\ShortCutList";
}

// ---- the list ----

void UIEmotionListWnd::OnCreate(int w, int) {
    m_hover = -1;
    MakeCloseButton("Alt+L", w);
    int count = 0;
    // A failed call or a negative size counts as no emotions, which leaves the grid empty.
    if (!LuaCall(g_session.m_luaHost, DataScript::GetEmotionOrderListSize, ">d", &count) ||
        count < 0)
        count = 0;
    m_count = count;
    const std::string stem = CodePageLiteral("이팩트\\emotion", 949);
    m_buttons.clear();
    for (int i = 0; i < m_count; ++i) {
        auto* button = new (std::nothrow) UISpriteButton();
        if (!button) {
            // A null entry keeps the vector in step with the script's numbering: entry i must stay
            // emotion i, because clicks pass that index back to the scripts.
            m_buttons.push_back(nullptr);
            continue;
        }
        button->SetSprName((stem + ".spr").c_str());
        button->SetActName((stem + ".act").c_str());
        int action = -1;
        // If the script gives no usable action, the button keeps the action it was constructed
        // with.
        if (LuaCall(g_session.m_luaHost, DataScript::GetEmotionActionByWndIdx, "d>d", i, &action) &&
            action >= 0)
            button->m_action = action;
        button->m_frame = 5;
        button->Create(40, 40);
        button->m_id = kEmotionButton;
        AddChild(button);
        button->Move(-100, -100);
        m_buttons.push_back(button);
    }
    m_prev = MakePageButton(this, kPrevText, kPrevPage);
    m_next = MakePageButton(this, kNextText, kNextPage);
    LayOutPage();
}

void UIEmotionListWnd::LayOutPage() {
    // Pages count from 1, so page 2 covers entries 30 to 59.
    const int first = (m_page - 1) * kPerPage, end = m_page * kPerPage;
    int x = 11, y = 28;
    for (int i = 0; i < int(m_buttons.size()); ++i) {
        UISpriteButton* button = m_buttons[size_t(i)];
        if (!button)
            continue;
        if (i < first || i >= end) {
            // Buttons of other pages are moved out of the window rather than removed, so turning a
            // page only moves them.
            button->Move(-100, -100);
            continue;
        }
        button->Move(x, y);
        // 87 is one cell step (47) plus a button's width (40): the next button must end inside the
        // window. With m_w at 300 the columns start at 11, 58, 105, 152, 199 and 246; at 246 the
        // test gives 333, so the row wraps after six.
        if (x + 87 < m_w)
            x += kCell;
        else {
            x = 11;
            y += kCell;
        }
    }
    const std::string text = PageText(m_page, PageCount());
    // The same text, font size and centring as in OnDraw, so the page buttons end up 10 pixels
    // either side of the drawn page number. With m_w 300 and a text 40 wide, left is 130, the
    // previous button ends at 120 and the next one starts at 180.
    const int width = GetTextWidth(text.c_str(), 0, 0, 12, false);
    const int left = (m_w - width) / 2;
    if (m_prev) {
        if (m_page >= 2)
            m_prev->Move(left - 10 - m_prev->m_w, m_h - 22);
        else
            m_prev->Move(-100, -100);
    }
    if (m_next) {
        if (m_page < PageCount())
            m_next->Move(left + width + 10, m_h - 22);
        else
            m_next->Move(-100, -100);
    }
    // The cell under the mouse now stands for another emotion, so the old hover is dropped until
    // the next mouse move.
    m_hover = -1;
    Invalidate();
}

int UIEmotionListWnd::CellAt(int x, int y) const {
    // Only the buttons laid out on this page count, so a point below the grid or on an empty
    // cell picks nothing.
    const int first = (m_page - 1) * kPerPage;
    // The result is relative to the page: on page 2 a hit on entry 33 returns 3. Callers add
    // (m_page - 1) * kPerPage to get back to the emotion.
    for (int i = 0; i < kPerPage && first + i < int(m_buttons.size()); ++i) {
        const UISpriteButton* b = m_buttons[size_t(first + i)];
        if (b && x >= b->m_x && x < b->m_x + b->m_w && y >= b->m_y && y < b->m_y + b->m_h)
            return i;
    }
    return -1;
}

void UIEmotionListWnd::OnMouseMove(int x, int y) {
    UIFrameWnd::OnMouseMove(x, y);
    const int hover = CellAt(x, y);
    // Redraws only when the hovered cell changes, not on each mouse move.
    if (hover != m_hover) {
        m_hover = hover;
        Invalidate();
    }
}

void UIEmotionListWnd::OnLBtnDown(int x, int y) {
    if (y <= 16) {
        UIFrameWnd::OnLBtnDown(x, y);
        return;
    }
    // The emotion comes from m_hover, set by the last mouse move, and not from the click's own
    // coordinates.
    if (m_hover < 0 || m_hover >= kPerPage)
        return;
    const int index = m_hover + (m_page - 1) * kPerPage;
    if (index >= m_count)
        return;
    const char* text = nullptr;
    // A failed call gives an empty text, which still goes on to the editor or the chat line.
    if (!LuaCall(g_session.m_luaHost, DataScript::GetEmotionMsg, "d>s", index, &text) || !text)
        text = "";
    // The open editor takes precedence over the chat window. Row -1 means the field that has the
    // focus, and without such a field the click changes nothing.
    if (auto* editor = dynamic_cast<UIEmotionWnd*>(g_windowMgr.GetWindow(kEmotionWnd))) {
        editor->SetShortcutText(text, -1);
        return;
    }
    // The chat window's message 15 is its line count: the word goes into the line itself.
    if (auto* chat = dynamic_cast<UINewChatWnd*>(g_windowMgr.GetWindow(kChatWnd))) {
        chat->PutInInputLine(text);
        chat->Invalidate();
    }
}

void UIEmotionListWnd::OnLBtnDblClk(int, int) {
    if (m_hover < 0 || m_hover >= kPerPage)
        return;
    const int index = m_hover + (m_page - 1) * kPerPage;
    if (index < m_count)
        LuaCall(g_session.m_luaHost, DataScript::ReqEmotionByIndex, "d", index);
}

void UIEmotionListWnd::OnProcess() {
    // Redraws just the buttons that are animating; null entries from a failed allocation are
    // skipped.
    for (UISpriteButton* button : m_buttons)
        if (button && button->m_animate)
            button->Invalidate();
}

void UIEmotionListWnd::OnDraw() {
    const int top = DrawTitleBar(true, GetMsgStr(kListTitle), m_w);
    DrawBody(top, m_w, nullptr);
    if (m_hover >= 0 && m_hover < kPerPage && m_hover + (m_page - 1) * kPerPage < m_count) {
        // Turns the cell number back into a position: with six columns, cell 7 is column 1 of row
        // 1, so its frame is at x 58, y 75. The test on columns avoids a division by zero in a
        // very narrow window.
        const int columns = (m_w - 11) / kCell;
        if (columns > 0)
            DrawRoundFrame(m_hover % columns * kCell + 11, m_hover / columns * kCell + 28, 40, 40,
                           ColorChipColorRef(14, 6));
    }
    const std::string text = PageText(m_page, PageCount());
    const int width = GetTextWidth(text.c_str(), 0, 0, 12, false);
    TextOutA((m_w - width) / 2, m_h - 20, text.c_str(), 0, 0, 12, 0);
}

void UIEmotionListWnd::StoreInfo() {
    StoreRect(m_savedRect, *this);
}

intptr_t UIEmotionListWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b,
                                   intptr_t c, intptr_t d) {
    switch (message) {
    case kWndMsgCommand:
        if (a == kClose)
            g_windowMgr.DeleteWindow(kEmotionListWnd);
        return 0;
    case kWndMsgTextClicked:
        // The two limits keep m_page from dropping below 1 or being raised past PageCount().
        if (a == kPrevPage && m_page > 1)
            --m_page;
        else if (a == kNextPage && m_page < PageCount())
            ++m_page;
        LayOutPage();
        return 0;
    case kWndMsgSetUp:
        // Only the pointer is kept, so the rectangle must outlive this window's last StoreInfo.
        m_savedRect = reinterpret_cast<WndRectInfo*>(a);
        return 0;
    default:
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}

// ---- the shortcut editor ----

void UIEmotionWnd::OnCreate(int w, int h) {
    for (int r = 0; r < kRows; ++r) {
        m_labels[r] = new (std::nothrow) UIStaticText();
        if (m_labels[r]) {
            m_labels[r]->Create(70, 16);
            m_labels[r]->Move(20, 23 + 21 * r);
            // The labels follow the keyboard's number row: rows 0 to 8 show 1 to 9, and row 9
            // shows 0.
            const std::string label = "Alt + " + std::to_string(r == 9 ? 0 : r + 1);
            m_labels[r]->SetText(label.c_str(), 0);
            AddChild(m_labels[r]);
        }
        m_fields[r] = new (std::nothrow) UIEditCtrl2();
        if (m_fields[r]) {
            m_fields[r]->Create(270, 16);
            m_fields[r]->Move(83, 20 + 21 * r);
            m_fields[r]->SetLimit(50);
            m_fields[r]->SetBackColor(232, 232, 232);
            // The session's list may hold fewer than ten texts; rows beyond its end start with no
            // text set.
            if (size_t(r) < g_session.m_emotionCommands.size())
                m_fields[r]->SetText(g_session.m_emotionCommands[size_t(r)].c_str());
            AddChild(m_fields[r]);
        }
    }
    MakeCloseButton("Alt+M", w);
    MakeStateButton(this, "유저인터페이스\\btn_view", w - 50, h - 25, kListButton);
    // Focusing the first field also gives a click in the emotion list a field to fill straight
    // away.
    if (m_fields[0])
        g_windowMgr.SetFocusEdit(m_fields[0]);
    // Runs after the default labels are set, and replaces a label only where the session has a hot
    // key with a non-empty firstText for that row.
    for (int r = 0; r < kRows; ++r) {
        const HotKeyInfo key = g_session.GetHotKey(kHotKeyPage, r);
        if (!key.firstText.empty() && m_labels[r])
            m_labels[r]->SetText(key.secondText.c_str(), 0);
    }
}

void UIEmotionWnd::OnDraw() {
    const int top = DrawTitleBar(true, GetMsgStr(kEditorTitle), m_w);
    DrawBody(top, m_w, nullptr);
    DrawButtonBar(2, m_w, 1);
}

void UIEmotionWnd::OnLBtnDown(int x, int y) {
    if (y <= 16)
        UIFrameWnd::OnLBtnDown(x, y);
}

void UIEmotionWnd::StoreInfo() {
    StoreRect(m_savedRect, *this);
    // Storing the window's place also writes the shortcut texts, whether or not they were
    // confirmed. The result is not looked at here.
    SaveShortcuts();
}

void UIEmotionWnd::SetShortcutText(const char* text, int row) {
    if (row >= 0 && row < kRows) {
        if (m_fields[row])
            m_fields[row]->SetText(text ? text : "");
        return;
    }
    // Any other row outside 0 to 9 is ignored.
    if (row != -1)
        return;
    UIWindow* focus = g_windowMgr.GetFocusEdit();
    // The focus may be in another window's edit control, so it is matched against this window's
    // own fields before any text is replaced.
    for (UIEditCtrl2* field : m_fields)
        if (field && field == focus) {
            field->SetText(text ? text : "");
            return;
        }
}

bool UIEmotionWnd::SaveShortcuts() {
    const std::string key = EmotionShortcutSettingsKey();
    using platform::RegHive;
    bool saved = platform::RegCreateKey(RegHive::LocalMachine, key);
    // Values are named by row and not by key digit: Alt + 1 is stored as "0" and Alt + 0 as "9".
    // The first failed write ends the loop, and rows already written stay written.
    for (int r = 0; saved && r < kRows; ++r) {
        const std::string text = m_fields[r] ? m_fields[r]->GetText() : "";
        if (!platform::RegSetString(RegHive::LocalMachine, key, std::to_string(r), text)) {
            saved = false;
            break;
        }
        if (!text.empty()) {
            // Grows a short list to ten entries so that index r is valid; the texts already in it
            // are kept.
            if (g_session.m_emotionCommands.size() < size_t(kRows))
                g_session.m_emotionCommands.resize(size_t(kRows));
            g_session.m_emotionCommands[size_t(r)] = text;
        }
    }
    return saved;
}

intptr_t UIEmotionWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                               intptr_t d) {
    switch (message) {
    case kWndMsgConfirm:
        SaveShortcuts();
        return 0;
    case kWndMsgCommand:
        // DeleteWindow's result makes the list button a toggle: the list is created only if there
        // was none to delete.
        if (a == kClose)
            g_windowMgr.DeleteWindow(kEmotionWnd);
        else if (a == kListButton && !g_windowMgr.DeleteWindow(kEmotionListWnd))
            g_windowMgr.MakeWindow(kEmotionListWnd);
        return 0;
    case kWndMsgSetUp:
        m_savedRect = reinterpret_cast<WndRectInfo*>(a);
        return 0;
    default:
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}
