#include "ui/windows/account/ui_message_box.h"

#include <cstdio>

#include "platform/clock.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"

namespace {

void Finish(int result) {
    if (g_windowMgr.m_modalResult == 0)
        g_windowMgr.m_modalResult = result;
}

} // namespace

UIMessageBox::UIMessageBox() {
    m_confirmCode = 138;
    m_cancelCode = 142;
}

void UIMessageBox::SetUp(const char* text, int buttonKind, int flag, int timeoutMs,
                         const char* title) {
    m_text = text ? text : "";
    m_title = title ? title : "";
    m_buttonKind = buttonKind;
    m_flag = flag;
    m_timeoutMs = timeoutMs;
    m_startTime = platform::timeGetTime();
    m_confirmCode = DefaultButton();
    Create(280, 120);
    Move(CentreScreenX(185), CentreScreenY(180));
}

void UIMessageBox::OnProcess() {
    if (m_timeoutMs <= 0)
        return;
    const uint32_t elapsed = platform::timeGetTime() - m_startTime;
    if (elapsed >= uint32_t(m_timeoutMs)) {
        // A box that closes by itself confirms nothing: only the OK-only box reports OK.
        Finish(m_buttonKind == 0 ? 138 : 139);
        return;
    }
    const int seconds = int((uint32_t(m_timeoutMs) - elapsed + 999) / 1000);
    if (seconds != m_shownSeconds) {
        m_shownSeconds = seconds;
        Invalidate();
    }
}

void UIMessageBox::OnDraw() {
    ClearDC(0xFFFFFFFFu);
    DrawSysBox(0, 0, 0, 0);
    TextOutA(10, 6, m_title.c_str(), 0, 0, 12, 0x000000);
    std::string shown = m_text;
    if (m_timeoutMs > 0 && m_shownSeconds >= 0) {
        // The text counts the remaining seconds where it asks for them.
        const size_t at = shown.find("%d");
        if (at != std::string::npos)
            shown.replace(at, 2, std::to_string(m_shownSeconds));
    }
    std::vector<std::string> lines;
    SplitTextByWidth(shown.c_str(), lines, m_w - 20);
    int y = 30;
    for (const std::string& line : lines) {
        TextOutA(10, y, line.c_str(), 0, 0, 12, 0x000000);
        y += 14;
    }
}

intptr_t UIMessageBox::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                               intptr_t d) {
    switch (message) {
    case 6:
        if (a == 138 || a == 139 || a == 141 || a == 142)
            Finish(int(a));
        return 0;
    case 57:
        if (a) {
            m_text += "\r\n";
            m_text += reinterpret_cast<const char*>(a);
            Invalidate();
        }
        return 0;
    default:
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}
