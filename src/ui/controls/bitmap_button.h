#pragma once
// A button drawn with one picture per state (normal, hover, pressed) and one while disabled.

#include <string>

#include "ui/controls/button.h"

class UIBitmapButton : public UIButton {
public:
    UIBitmapButton();
    ~UIBitmapButton() override;

    void OnDraw() override;
    // kind 0 normal, 1 hover, 2 pressed, 3 disabled; a picture that does not load changes
    // nothing. The widest and tallest values only grow.
    void SetBitmapName(const char* name, int kind);

    int m_widest = 0;
    int m_tallest = 0;
    std::string m_normalName;
    std::string m_hoverName;
    std::string m_pressedName;
    std::string m_disabledName;
};
