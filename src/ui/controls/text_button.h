#pragma once
// A button that is only a line of text, optionally outlined or underlined, sized to its text or
// fitted to a width. It reports left clicks as 98 and right clicks as 99 with its own value, and
// keeps the parameters of a text viewer's link.

#include <cstdint>
#include <string>
#include <vector>

#include "ui/controls/button.h"

class UITextButton : public UIButton {
public:
    void OnDraw() override;
    void OnMouseMove(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    void OnLBtnUp(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    void OnRBtnUp(int x, int y) override;

    void SetText(const char* text, uint32_t colour, int fontType, int fontHeight, int outlined,
                 int underlined);
    void FitToText();
    void FitToWidth(int w, int h);
    void AddParam(const std::string& text) { m_params.push_back(text); }
    std::string GetParam(int i) const;
    int GetParamCount() const { return int(m_params.size()); }

    uint32_t m_colour = 0;
    uint32_t m_normalColour = 0;
    uint32_t m_hoverColour = 0;
    uint32_t m_outlineColour = 0xFFFFFF;
    uint8_t m_outlined = 0;
    uint8_t m_underlined = 0;
    int m_fontHeight = 12;
    int m_fontType = 0;
    int m_value = 0;
    std::string m_shownText;
    std::vector<std::string> m_params;

private:
    void ResizeAll(int w, int h);
    // Ends a press held with the capture: inside, state 1 and the message.
    void Release(int x, int y, int message);
};
