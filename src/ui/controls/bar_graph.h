#pragma once
// Horizontal bars that show a fraction inside windows: the picture bars, the framed percent bar,
// the skin-coloured bars bound to two values, the replay bar that asks its parent to seek, and
// the player's HP and SP picture bars. The bound values belong to their users; the bars only
// read them while drawing.

#include <cstdint>

#include "ui/framework/ui_window.h"

class UIBarGraph : public UIWindow {
public:
    void OnDraw() override;
    void SetPercent(float percent);

    float m_percent = 0.0f;
};

class UIBarGraph2 : public UIBarGraph {
public:
    void OnDraw() override;

    int m_style = 0; // 0: framed bar with its percent text; other: vertical fill from the bottom
    int m_backRgb[3] = {142, 142, 142};
    int m_barRgb[3] = {42, 75, 143};
};

class UIBarGraph3 : public UIWindow {
public:
    void OnDraw() override = 0;
    void SetValuePointers(const int* current, const int* maximum) {
        m_current = current;
        m_maximum = maximum;
    }

    const int* m_current = nullptr;
    const int* m_maximum = nullptr;
};

class UIBarGraph4 : public UIBarGraph3 {
public:
    void OnDraw() override;
    void OnMouseHover(int x, int y) override;

    uint8_t m_noWarning = 0; // every user sets it

protected:
    // True with c and m when both values are bound and c does not exceed m.
    bool Values(int& c, int& m) const;
};

class UIReplayBarGraph : public UIBarGraph4 {
public:
    void OnMouseHover(int x, int y) override;
    void OnLBtnUp(int x, int y) override;

    int m_seekThreshold = 300000; // replays shorter than this cannot seek
};

// The HP and SP bars of the player behave alike; they differ in the values their users bind.
class UIBarGraphPlayerHp : public UIWindow {
public:
    void OnDraw() override;
    void SetValuePointers(const int* current, const int* maximum) {
        m_current = current;
        m_maximum = maximum;
    }

    const int* m_current = nullptr;
    const int* m_maximum = nullptr;
};

class UIBarGraphPlayerSp : public UIBarGraphPlayerHp {};
