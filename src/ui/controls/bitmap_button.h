#pragma once
// A button that shows one bitmap per state (0 normal, 1 cursor over it, 2 pressed) and tells its
// parent when it is released over itself.

#include <string>

#include "ui/framework/ui_window.h"

class UIBitmapButton : public UIWindow {
public:
    UIBitmapButton();
    ~UIBitmapButton() override;

    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnUp(int x, int y) override;
    void OnMouseMove(int x, int y) override;
    void OnSetCursor(int x, int y) override;

    // The bitmap of a state; the button takes the size of the normal bitmap.
    void SetBitmapName(const char* path, int state);
    void SetToolTip(const char* text) { m_toolTip = text ? text : ""; }

    std::string m_bitmapNames[3];
    std::string m_toolTip;
    int m_extra = 0;
    int m_bitmapWidth = 0;
    int m_bitmapHeight = 0;
};
