#pragma once
// The display name of an item in parts, one of which may be special with its own colour.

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

std::vector<ItemNamePart> MakeItemNameLines(UIWindow* window, const ItemInfo& item, int flag);
