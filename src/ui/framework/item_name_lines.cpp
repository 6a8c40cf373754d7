#include "ui/framework/item_name_lines.h"

#include "session/item_info.h"

// Refinement, slots and card prefixes come with the item windows; until then the name is one
// ordinary part.
std::vector<ItemNamePart> MakeItemNameLines(UIWindow*, const ItemInfo& item, int) {
    ItemNamePart part;
    item.GetIdentifiedName(part.text);
    return {part};
}
