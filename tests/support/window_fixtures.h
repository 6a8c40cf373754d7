#pragma once
// Small window set-ups shared by the window tests.

#include <initializer_list>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "ui/controls/edit_ctrl.h"
#include "ui/framework/ui_rect_info.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_catalogue.h"
#include "ui/windows/social/new_chat_wnd.h"

// Gives the window an edit control with the focus and takes the mouse capture for it, as a
// window does in the middle of its own press.
inline void HoldFocusAndCapture(UIWindow& window) {
    auto* edit = new UIEditCtrl();
    edit->Create(10, 10);
    window.AddChild(edit);
    g_windowMgr.SetFocusEdit(edit);
    g_windowMgr.SetCapture(&window);
}

// The window of an id, made by the manager as the program makes it (placed, listed under its id,
// in the Escape order) with a window of the test's class standing in for the id's own. The id's
// registered class is put back afterwards. Null when the manager made nothing, or not a Window.
template <class Window> Window* MakeStandInWindow(int id) {
    SetCatalogueFactory(id, []() -> UIWindow* { return new (std::nothrow) Window(); });
    UIWindow* made = g_windowMgr.MakeWindow(id);
    SetCatalogueFactory(id, nullptr);
    return dynamic_cast<Window*>(made);
}

// Keeps the saved records of the window kinds named by their prefixes ("ITEMWNDINFO") and puts
// them back when it goes: making and closing a window by its id writes its open flag there.
class KeptWindowRecords {
public:
    explicit KeptWindowRecords(std::initializer_list<const char*> prefixes) {
        for (const char* prefix : prefixes)
            if (const WndRectInfo* record = GetUIRectInfo(prefix))
                m_kept.emplace_back(prefix, *record);
    }
    ~KeptWindowRecords() {
        for (const auto& [prefix, record] : m_kept)
            *GetUIRectInfo(prefix) = record;
    }
    KeptWindowRecords(const KeptWindowRecords&) = delete;
    KeptWindowRecords& operator=(const KeptWindowRecords&) = delete;

private:
    std::vector<std::pair<std::string, WndRectInfo>> m_kept;
};

// A line the chat window was given: its text, colour and the message that brought it (37, or
// 115 for the second kind, which the window does not show).
struct ChatLine {
    std::string text;
    uint32_t colour = 0;
    int kind = 37;
};

// The main chat window keeping a log of every line it is given.
class ChatLineLog : public UINewChatWnd {
public:
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override {
        if ((message == 37 || message == 115) && a)
            m_lines.push_back(ChatLine{reinterpret_cast<const char*>(a), uint32_t(b), message});
        return UINewChatWnd::SendMsg(sender, message, a, b, c, d);
    }
    std::vector<ChatLine> m_lines;
};

// The main chat window, 600 x 98, added to the manager under its window id.
inline ChatLineLog* AddChatWindow() {
    auto* chat = new ChatLineLog();
    chat->Create(600, 98);
    g_windowMgr.AddWindow(chat);
    g_windowMgr.m_idWindows[1] = chat;
    return chat;
}

// The texts of the lines a chat window was given, in order.
inline std::vector<std::string> ChatTexts(const ChatLineLog* chat) {
    std::vector<std::string> texts;
    for (const ChatLine& line : chat->m_lines)
        texts.push_back(line.text);
    return texts;
}

#include "app/mouse_device.h"

// One mouse step of the window manager with the system mouse at (x, y) in those button states.
inline int MouseStep(int x, int y, int left, int right = kButtonIdle, int wheel = 0) {
    g_mouse.m_x = x;
    g_mouse.m_y = y;
    g_mouse.m_leftState = left;
    g_mouse.m_rightState = right;
    g_mouse.m_wheel = wheel;
    return g_windowMgr.ProcessMouse();
}

// Puts the system mouse back at rest at (0, 0) with no cursor position remembered.
inline void ResetMouseSteps() {
    MouseStep(0, 0, kButtonIdle);
    g_mouse.m_buttonsSwapped = 0;
    g_windowMgr.m_lastCursorX = g_windowMgr.m_lastCursorY = -1;
    g_windowMgr.ReleaseCapture();
}
