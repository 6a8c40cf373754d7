#pragma once
// Input lines with a history browsed with Up and Down: whisper names and typed chat lines, at
// most 30 of each.

#include <string>
#include <vector>

#include "ui/controls/edit_ctrl.h"

class UIWhisperEditCtrl : public UIEditCtrl {
public:
    void OnKillFocus() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;
    void SetText(const char* text) override;
    // Stores the name being left, unless it is empty or already stored.
    void RememberName();

    std::vector<std::string> m_names;
    int m_index = 0;
};

class UIChatEditCtrl : public UIEditCtrl {
public:
    UIChatEditCtrl();

    void OnLBtnDown(int x, int y) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;
    // The chat windows call this when a line is sent.
    void PushHistory();

    std::vector<std::string> m_lines;
    std::string m_savedLine;
    int m_index = 0;
};
