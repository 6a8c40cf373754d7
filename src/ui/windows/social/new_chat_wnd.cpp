#include "ui/windows/social/new_chat_wnd.h"

#include <algorithm>

#include "ui/controls/history_edit_ctrl.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"

namespace {
constexpr size_t kMaxLines = 200;
constexpr int kInputHeight = 20;
} // namespace

UINewChatWnd::UINewChatWnd() {
    m_id = 1;
}

void UINewChatWnd::OnCreate(int w, int h) {
    m_historyArea = new UIWindow();
    m_historyArea->Create(w, std::max(h - kInputHeight, 1));
    AddChild(m_historyArea);
    m_whisperNameEdit = new UIWhisperEditCtrl();
    m_whisperNameEdit->Create(80, kInputHeight);
    AddChild(m_whisperNameEdit);
    m_inputEdit = new UIChatEditCtrl();
    m_inputEdit->Create(std::max(w - 84, 1), kInputHeight);
    AddChild(m_inputEdit);
    LayoutInputLine();
}

void UINewChatWnd::OnDraw() {
    ClearDC(0x80000000u);
    int y = m_h - kInputHeight - 14;
    for (auto it = m_lines.rbegin(); it != m_lines.rend() && y >= 0; ++it, y -= 14)
        TextOutA(4, y, it->text.c_str(), 0, 0, 12, it->colour);
}

void UINewChatWnd::LayoutInputLine() {
    const bool open = g_windowMgr.m_isChatInputOn != 0;
    if (m_whisperNameEdit)
        m_whisperNameEdit->Move(open ? 0 : -100, open ? m_h - kInputHeight : -100);
    if (m_inputEdit)
        m_inputEdit->Move(open ? 84 : -100, open ? m_h - kInputHeight : -100);
    Invalidate();
}

void UINewChatWnd::ToggleInputLine() {
    g_windowMgr.m_isChatInputOn = g_windowMgr.m_isChatInputOn ? 0 : 1;
    LayoutInputLine();
}

intptr_t UINewChatWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                               intptr_t d) {
    switch (message) {
    case 37:
    case 115:
        if (a) {
            m_lines.push_back(ChatLine{reinterpret_cast<const char*>(a), uint32_t(b), message});
            if (m_lines.size() > kMaxLines)
                m_lines.erase(m_lines.begin());
            Invalidate();
        }
        return 0;
    case 39:
        if (a >= 0 && size_t(a) < m_whisperNames.size() && m_whisperNameEdit)
            m_whisperNameEdit->SetText(m_whisperNames[size_t(a)].c_str());
        return 0;
    case 15:
    case 16:
        return 0;
    default:
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}

// The chat log file comes with the chat window's own saving.
bool SaveChatLog() {
    return false;
}
