#pragma once
// What using an item shows on the actor that used it: a sound played first, the effect id, and
// for a few items effects started at once besides it.

#include <cstdint>

struct ItemUseEffect {
    const char* sound = nullptr; // null: none
    int effect = 0;              // below 1: none
    int atOnce[2] = {0, 0};      // started before the effect; 0: none
};

// The effect of an item id: the table row, then the colour ranges that set the effect id
// whatever the row gave. All empty for an item without one.
ItemUseEffect FindItemUseEffect(int itemId);
