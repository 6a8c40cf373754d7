#pragma once
// The record of the drag under way (an item or a skill picked up with the mouse), which the
// game mode keeps and the item lists read.

#include <cstdint>
#include <string>

class UIWindow;

struct GameDragInfo {
    // The source kind the window that started the drag gave; 0 while nothing is dragged.
    int32_t kind = 0;
    // The item's inventory index, or the skill id.
    int32_t itemIndex = 0;
    // The two values that follow the count in the item record (its two prices).
    int32_t itemValueA = 0;
    int32_t itemValueB = 0;
    int32_t count = 0;
    // The caller's fourth value (a skill's own value); -1 once the record is cleared.
    int32_t extra = -1;
    int32_t itemType = 0;
    int32_t refine = 0;
    uint8_t identified = 0;
    // The picture's resource name, the item id text (or the skill name) and the skill name.
    std::string resName;
    std::string idText;
    std::string skillName;
    int32_t skillLevel = 0;
    int32_t cards[4] = {};
    uint8_t isSkill = 0;
    int32_t last = 0;
    // The window the drag was dropped on; not part of the recorded fields.
    UIWindow* targetWnd = nullptr;
};
