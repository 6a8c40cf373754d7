#pragma once
// The translucent text balloon of tooltips: a window that keeps its text and colours; its
// drawing comes with the controls.

#include <cstdint>
#include <string>

#include "ui/framework/ui_window.h"

class UITransBalloonText : public UIWindow {
public:
    void SetText(const std::string& text, int lineWidth) {
        m_text = text;
        m_lineWidth = lineWidth;
        Invalidate();
    }
    void SetTextColor(uint32_t colorRef, uint32_t second) {
        m_textColor = colorRef;
        m_textColor2 = second;
        Invalidate();
    }
    void SetBackColor(uint32_t argb) {
        m_backColor = argb;
        Invalidate();
    }

    std::string m_text;
    int m_lineWidth = 0;
    uint32_t m_textColor = 0;
    uint32_t m_textColor2 = 0;
    uint32_t m_backColor = 0;
};
