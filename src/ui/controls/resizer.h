#pragma once
// A grip on a window's edge or corner: dragging it asks the parent for a new size.

#include <cstdint>
#include <string>

#include "ui/framework/ui_window.h"

class UIResizer : public UIWindow {
public:
    ~UIResizer() override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnMouseMove(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    void OnSetCursor(int x, int y) override;
    void OnLBtnUp(int x, int y) override;

    // 0 left, 1 right, 2 top, 3 bottom edge; 4 top-left, 5 top-right, 6 bottom-left, 7
    // bottom-right corner.
    void SetDirection(int direction) { m_direction = direction; }
    void SetBitmapName(const char* name);
    void SetColor(uint32_t bar, uint32_t fill);

    std::string m_bitmapName;
    int m_pressX = 0;
    int m_pressY = 0;
    int m_direction = 0;
    int m_startW = 0;
    int m_startH = 0;
    uint32_t m_barColour = 0xFFFF00FFu;
    uint32_t m_fillColour = 0xFFFF00FFu;
};

// A vertical strip of tabs drawn as one picture per selected tab; the state value is the
// selected tab.
class UITab : public UIWindow {
public:
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    int m_tabCount = 3;
    // 0 item, 1 command, 2 quest, 3 extended item tabs.
    int m_style = 0;
};
