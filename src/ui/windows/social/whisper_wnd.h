#pragma once
// A private conversation with one partner.

#include <string>
#include <vector>

#include "ui/framework/frame_wnd.h"
#include "ui/windows/social/new_chat_wnd.h"

class UIWhisperWnd : public UIFrameWnd {
public:
    UIWhisperWnd();
    ~UIWhisperWnd() override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    void SetPartnerName(const std::string& name) { m_partnerName = name; }
    void SetTitle(const std::string& title) { m_title = title; }

    std::string m_partnerName;
    std::string m_title;
    std::vector<ChatLine> m_lines;
};
