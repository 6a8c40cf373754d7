#pragma once
// One picture that stands for a row or column of menu items: the item under the mouse is
// highlighted with its own picture, and a click tells the target window which item was chosen.

#include <cstdint>
#include <string>
#include <vector>

#include "ui/framework/ui_window.h"

class UIImgMenu : public UIWindow {
public:
    void Move(int x, int y) override;
    void OnDraw() override;
    void OnMouseMove(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    void OnSetCursor(int x, int y) override;
    void OnLBtnUp(int x, int y) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    void Setup(int w, int h, int horizontal, int count, const char* baseName);
    // -1 outside the items; also works out the item size.
    int ItemAt(int x, int y);

    int m_hovered = -1;
    int m_count = 0;
    int m_itemW = 0;
    int m_itemH = 0;
    int m_horizontal = 0;
    std::vector<uint8_t> m_marked;
    std::vector<uint8_t> m_disabled;
    std::string m_backName;
    std::string m_baseName;
    int m_targetWndId = 233;

private:
    void SetItems(int horizontal, int count, const char* baseName);
    void Hover(int x, int y);
    bool IsEnabledItem(int index) const;
};
