#pragma once
// A button that shows one frame of a sprite and its action file, centred and clipped to the
// button, optionally advancing one frame per redraw. The mouse also reaches the root window, so
// the window can be dragged by the sprite.

#include <string>

#include "ui/controls/button.h"

class UISpriteButton : public UIButton {
public:
    UISpriteButton();
    ~UISpriteButton() override;

    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    void OnMouseMove(int x, int y) override;

    // The sprite file and the action file of the same name.
    void SetSprName(const char* name);
    void SetActName(const char* name) { m_actName = name ? name : ""; }
    // Size of the indexed image that the first layer of a motion shows; 0 when there is none.
    int GetSprWidth(int action, int frame);
    int GetSprHeight(int action, int frame);

    int m_action = 0;
    int m_frame = 0;
    int m_animate = 0;
    std::string m_sprName;
    std::string m_actName;
};
