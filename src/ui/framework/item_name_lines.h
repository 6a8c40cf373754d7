#pragma once
// The display name of an item as a run of segments in the order the service shows them; the
// creator's segment is special, with its own colour. The item windows build it.

#include <cstdint>
#include <string>
#include <vector>

class ItemInfo;
class UIWindow;

struct ItemNamePart {
    std::string text;
    bool special = false;
    uint32_t colour = 0; // COLORREF of the special part
};

// slotCount set: equipment names end in their slot count. A creator whose name is not known yet
// shows a placeholder, and the window is redrawn once the name arrives.
std::vector<ItemNamePart> MakeItemNameLines(UIWindow* window, const ItemInfo& item, int slotCount);
