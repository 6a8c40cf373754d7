#pragma once
// The record of the drag under way (an item or a skill picked up with the mouse), which the
// game mode keeps and the item lists read.

#include <cstdint>
#include <string>

class UIWindow;

struct GameDragInfo {
    int32_t fields[8] = {};
    uint8_t flag = 0;
    std::string texts[3];
    int32_t fields2[5] = {};
    uint8_t lastFlag = 0;
    // The window the drag was dropped on; not part of the recorded fields.
    UIWindow* targetWnd = nullptr;
};
