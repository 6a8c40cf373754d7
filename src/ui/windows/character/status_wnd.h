#pragma once
// The status window under the equipment window: the six base stats with their bonuses and raise
// costs, the combat values, the unspent points and the guild name, and an arrow per stat that
// raises it by one point while the points suffice.

#include <cstdint>

#include "ui/framework/frame_wnd.h"

class UIBitmapButton;
struct WndRectInfo;

class UIStatusWnd : public UIFrameWnd {
public:
    static constexpr int kStats = 6;

    UIStatusWnd();
    ~UIStatusWnd() override;

    bool IsPlayerInfoWnd() override;
    void StoreInfo() override;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    // The stat's arrow shows while the points pay for a raise that costs something.
    static bool CanRaise(int stat);

    UIBitmapButton* m_raiseButton[kStats] = {};
    int m_fullHeight = 0;
    WndRectInfo* m_savedInfo = nullptr;
    int m_top = 0;

private:
    void PlaceButtons();
    void ToggleMinimised();
    void Restore(WndRectInfo* info);
    void Raise(int stat);
    void DrawStats();
    void DrawCombatValues();
};
