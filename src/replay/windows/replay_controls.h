#pragma once
// The replay windows' own controls: a picture button that also tells its parent it was
// released over it, and the file list that reports every selection.

#include "ui/controls/bitmap_button.h"
#include "ui/controls/list_box.h"

class UIReplayButton : public UIBitmapButton {
public:
    void OnLBtnUp(int x, int y) override;
};

class UIReplayListBox : public UIListBox {
public:
    void OnLBtnDown(int x, int y) override;
};

// Out of sight: where a hidden control of the replay windows waits.
inline constexpr int kReplayAwayX = -1000;
inline constexpr int kReplayAwayY = -1000;

// A button of the "유저인터페이스\replay_interface\" pictures: name + "a.bmp" for normal and
// hover, name + "b.bmp" pressed; placed out of sight. A replay button when asked.
UIBitmapButton* MakeReplayButton(UIWindow* parent, const char* name, int code, bool replayButton);
