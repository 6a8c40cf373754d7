#pragma once
// The playback panel: play, pause, stop, end, the two speed steps, the seek bar and the lines of
// time, speed and location.

#include <cstdint>
#include <string>

#include "ui/framework/frame_wnd.h"

class UIBitmapButton;
class UIReplayBarGraph;
class UIStaticText;

class UIReplayControlWnd : public UIFrameWnd {
public:
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    bool IsPlayerInfoWnd() override { return true; }
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    void RefreshTexts();
    // Seeks forward to the pointed share of the replay (thousandths), never backward.
    void Seek(int pointed, int current);

    // Stop, end, faster, slower, play, pause.
    UIBitmapButton* m_buttons[6] = {};
    UIReplayBarGraph* m_bar = nullptr;
    // The time line, the speed line, one out of sight, the location line.
    UIStaticText* m_texts[4] = {};
    uint8_t m_playing = 0;
};

// The current mode's location line ("Location: map ( x , y )"), installed at start-up; empty
// without one.
using ReplayLocationSource = std::string (*)();
void SetReplayLocationSource(ReplayLocationSource source);
