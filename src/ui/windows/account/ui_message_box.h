#pragma once
// The message box: a text, a title and buttons by kind; its buttons end the modal loop by
// writing the window manager's modal result.

#include <cstdint>
#include <string>

#include "ui/framework/frame_wnd.h"

class UIMessageBox : public UIFrameWnd {
public:
    UIMessageBox();
    // Creates the box 280 x 120 in the middle of a 640 x 480 layout.
    void SetUp(const char* text, int buttonKind, int flag, int timeoutMs, const char* title);
    void OnProcess() override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    // The result that Enter presses: OK, or the accepting button of kind 2.
    int DefaultButton() const { return m_buttonKind == 2 ? 141 : 138; }

    std::string m_text;
    std::string m_title;
    int m_buttonKind = 0;
    int m_flag = 0;
    int m_timeoutMs = 0;
    uint32_t m_startTime = 0;
    int m_shownSeconds = -1;
};
