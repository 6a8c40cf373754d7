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

// Also reports right clicks (101) and left releases (100), and refuses drops while a trade is
// open.
class UIBitmapButton2 : public UIBitmapButton {
public:
    intptr_t DragAndDrop(int x, int y, void* dragInfo) override;
    void OnLBtnUp(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    void OnRBtnUp(int x, int y) override;

private:
    void Release(int x, int y, int message);
};
