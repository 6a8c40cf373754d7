#pragma once
// The tip of the day: one tip of the tip list with back and next buttons that wrap around, and
// a check box that decides whether the tips show at start-up (kept in the settings).

#include <cstdint>

#include "ui/framework/frame_wnd.h"

class UICheckBox;
class UITextViewer;

class UITipOfTheDayWnd : public UIFrameWnd {
public:
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;
    // Writes the start-up flag into the client's settings key.
    void SaveShowFlag();

    UITextViewer* m_viewer = nullptr;
    UICheckBox* m_showCheck = nullptr;
    int m_tipIndex = 0;
    int m_showAtStart = 0;

private:
    void ShowTip(int index);
};
