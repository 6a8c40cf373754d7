#pragma once
// A sub chat history window: the lines of one extra chat tab.

#include <vector>

#include "ui/framework/frame_wnd.h"
#include "ui/windows/social/new_chat_wnd.h"

class UISubChatHisWnd : public UIFrameWnd {
public:
    explicit UISubChatHisWnd(int index);
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    int m_index = 0;
    std::vector<ChatLine> m_lines;
};
