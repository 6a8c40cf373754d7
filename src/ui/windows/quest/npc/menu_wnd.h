#pragma once
// The popup menu: a column of items and separators opened at the mouse; a click reports the
// item's number to the window that opened it (or, for a character's name, to the game mode) and
// closes the menu.

#include <string>
#include <vector>

#include "ui/framework/frame_wnd.h"

class UIMenuWnd : public UIFrameWnd {
public:
    static constexpr int kRowHeight = 7;
    static constexpr int kNameMenuTarget = 233;

    void Move(int x, int y) override;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnMouseMove(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    void OnLBtnUp(int x, int y) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    // The row under a point of the window, or -1 outside it.
    int HitTest(int x, int y) const;

    int m_targetId = kNameMenuTarget;
    int m_hovered = -1;
    int m_itemHeight = 14;
    // Each item fills two rows, each separator ("-") one.
    std::vector<std::string> m_rows;
    // The item number of each row, -1 for a separator: neighbouring items with the same text
    // stay apart.
    std::vector<int> m_rowItems;

private:
    bool IsSeparator(int row) const { return m_rowItems[size_t(row)] < 0; }
    int m_items = 0;
};
