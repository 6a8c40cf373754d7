#pragma once
// The cell the player enters the map at, kept from the zone server's enter and map-move replies
// before the map is loaded.

#include <cstdint>

struct MapCell {
    int32_t x = 0;
    int32_t y = 0;
};

extern MapCell g_playerStartCell;
// Set to 1 by a zone-server effect notice; the world clears it at the end of every map load.
extern int32_t g_mapEffectFlag;
