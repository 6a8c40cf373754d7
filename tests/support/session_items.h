#pragma once
// An item record as the session's lists take it: slot, count, item id and kind.

#include "session/item_info.h"

inline ItemInfo MakeListItem(int index, int count, int id = 501, int kind = 0) {
    ItemInfo item;
    item.m_itemIndex = index;
    item.m_count = count;
    item.m_kind = kind;
    item.SetItemId(id);
    return item;
}

// An identified item as the player holds it: slot, item id, kind and count.
inline ItemInfo MakeHeldItem(int index, int id, int kind, int count) {
    ItemInfo item = MakeListItem(index, count, id, kind);
    item.m_identified = 1;
    return item;
}
