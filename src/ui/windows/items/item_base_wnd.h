#pragma once
// The base of the item windows: what they share with the window framework.

#include "ui/framework/frame_wnd.h"

struct GameDragInfo;

class UIItemBaseWnd : public UIFrameWnd {
public:
    // Writes the 901 record of an item dropped on or taken from the window; id -1 means the
    // window's own id.
    static void RecordReplayItemMsg(UIWindow* window, int x, int y, const GameDragInfo& drag,
                                    int id);
    void RecordReplayItemMsg(int x, int y, const GameDragInfo& drag, int id) {
        RecordReplayItemMsg(this, x, y, drag, id);
    }
};
