#pragma once
// The escape menu and the three fixed choice boxes: back to character selection, leave the
// game, restart at the save point, revive in place, and the option windows. Every button is a
// picture triple named after one stem ("esc_01" uses esc_01a, esc_01b and esc_01c).

#include <cstdint>

#include "ui/framework/frame_wnd.h"

class UIBitmapButton;

class UIEscOptionWnd : public UIFrameWnd {
public:
    UIEscOptionWnd();
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;
    // Places the buttons of the menu's kind and sizes the window to them.
    void LayoutButtons();

    // In the order "esc_01", "esc_06", "esc_07", "esc_08", "esc_09", "esc_02", "esc_05",
    // "esc_10".
    UIBitmapButton* m_buttons[8] = {};
    // 0 alive, 1 dead, 2 dead and able to revive in place.
    int m_menuKind = 0;
    int m_titleHeight = 17;
};

// The kind of escape menu the player's state calls for.
int EscMenuKind();

class UIQuitWnd : public UIFrameWnd {
public:
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;
};

class UIRestartWnd : public UIFrameWnd {
public:
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;
};

class UIRebirthWnd : public UIFrameWnd {
public:
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;
};
