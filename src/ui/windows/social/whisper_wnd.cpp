#include "ui/windows/social/whisper_wnd.h"

#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"

UIWhisperWnd::UIWhisperWnd() {
    m_cancelCode = 155;
}

UIWhisperWnd::~UIWhisperWnd() {
    auto it = g_windowMgr.m_whisperWnds.find(m_partnerName);
    if (it != g_windowMgr.m_whisperWnds.end() && it->second == this)
        g_windowMgr.m_whisperWnds.erase(it);
}

void UIWhisperWnd::OnDraw() {
    ClearDC(0xC0000000u);
    const int h = DrawTitleBar(false, m_title.c_str(), 0);
    int y = h + 4;
    for (const ChatLine& line : m_lines) {
        TextOutA(4, y, line.text.c_str(), 0, 0, 12, line.colour);
        y += 14;
    }
}

intptr_t UIWhisperWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                               intptr_t d) {
    switch (message) {
    case 34:
        if (const auto* info = reinterpret_cast<const SavedWndInfo*>(a))
            Move(info->x, info->y);
        return 0;
    case 37:
        if (a)
            m_lines.push_back(ChatLine{reinterpret_cast<const char*>(a), uint32_t(b), 37});
        Invalidate();
        return 0;
    case 48:
        Invalidate();
        return 0;
    case 6:
        if (a == 155) {
            g_windowMgr.RemoveWhisperWnd(m_partnerName);
            g_windowMgr.RemoveWindow(this);
        }
        return 0;
    default:
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}
