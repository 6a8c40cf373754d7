#pragma once
// Lines of text in a borderless window over the game; the base of tooltips, chat balloons and
// name plates. The mouse passes through every balloon.

#include <cstdint>
#include <string>
#include <vector>

#include "ui/framework/ui_window.h"

class UIBalloonText : public UIWindow {
public:
    UIBalloonText();
    ~UIBalloonText() override;

    bool CanHitTest() override;
    void OnProcess() override;
    void OnDraw() override;

    int m_fontHeight = 12;
    std::vector<std::string> m_lines;
    uint32_t m_textColor = 0xFFFFFF;
    uint32_t m_secondColor = 0;
};
