#include "ui/windows/social/sub_chat_his_wnd.h"

UISubChatHisWnd::UISubChatHisWnd(int index) : m_index(index) {
    m_id = 130;
}

void UISubChatHisWnd::OnDraw() {
    ClearDC(0x80000000u);
    int y = m_h - 14;
    for (auto it = m_lines.rbegin(); it != m_lines.rend() && y >= 0; ++it, y -= 14)
        TextOutA(4, y, it->text.c_str(), 0, 0, 12, it->colour);
}

intptr_t UISubChatHisWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                  intptr_t d) {
    if (message == 37 && a) {
        m_lines.push_back(ChatLine{reinterpret_cast<const char*>(a), uint32_t(b), 37});
        Invalidate();
        return 0;
    }
    return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}
