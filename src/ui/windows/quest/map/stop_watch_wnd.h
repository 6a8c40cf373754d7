#pragma once
// The stopwatch of "/stopwatch": start, stop, resume, laps and their list. Its time is the
// program's, not the window's, so a map change that remakes the window does not stop it.

#include <cstdint>
#include <string>
#include <vector>

#include "ui/framework/frame_wnd.h"

class UIBitmapButton;
class UIListBox;
class UIStaticText;

// Outlives the window. Whether the window comes back after a map change is the session's
// m_isStopWatchOn.
struct StopWatchState {
    int m_state = 0; // 0 reset, 1 running, 2 stopped
    uint32_t m_startTime = 0;
    uint32_t m_elapsed = 0;
    std::vector<uint32_t> m_laps;
    bool m_listShown = false;
};
extern StopWatchState g_stopWatch;

// "hh:mm:ss:cc" for lap -1; for lap k, " -mm:ss:cc" follows with the lap's own length (the time
// since lap k - 1, or all of it for the first). Hours keep every digit past two.
std::string FormatStopwatchTime(uint32_t ms, int lap);

class UIStopWatchWnd : public UIFrameWnd {
public:
    UIStopWatchWnd();

    bool IsPlayerInfoWnd() override;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    enum ButtonIndex { kStart, kStop, kReStart, kRecord, kInit, kExit, kListOn, kListOff };
    UIBitmapButton* m_buttons[8] = {};
    UIStaticText* m_timeText = nullptr;
    UIListBox* m_lapList = nullptr;

private:
    void PlaceButtons();
    void ShowList(bool shown);
    void DrawLayers(int y, int h);
};
