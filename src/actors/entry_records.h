#pragma once
// The records the zone packet handlers fill for an actor coming into view, walking and moving;
// each lives only for the message that carries it. Cells are map cells, sub-cells sixteenths of
// a cell (8 is the centre), directions 0 to 7, start times the zone server's clock.

#include <cstdint>

// AM_ENTER_STAND and AM_ENTER_NEW.
struct ActorEntryInfo {
    int32_t id = 0;
    int32_t job = 0;
    int32_t sex = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t dir = 0;
    int32_t speed = 0; // ms per cell
    int32_t xSize = 0;
    int32_t ySize = 0;
    int32_t head = 0;
    int32_t weapon = 0;
    int32_t accessory = 0;
    int32_t state = 0; // 1 dead, 2 seated; read only while a replay plays back
    int32_t bodyState = 0;
    int32_t healthState = 0;
    int32_t effectState = 0;
    int32_t pickTag = 0;
    int32_t shield = 0;
    int32_t accessory2 = 0;
    int32_t accessory3 = 0;
    int32_t headPalette = 0;
    int32_t bodyPalette = 0;
    int32_t headDir = 0;
    int32_t guildId = 0;
    int32_t emblemVersion = 0;
    int32_t param1 = 0;
    int32_t param2 = 0;
    int32_t robe = 0; // the player characters' entries only
};
static_assert(sizeof(ActorEntryInfo) == 28 * 4);

// AM_ENTER_MOVING and AM_ENTER_NEW_MOVING: the walk from (x0, y0) and its sub-cell to (x1, y1).
struct ActorMoveEntryInfo {
    int32_t id = 0;
    int32_t job = 0;
    int32_t sex = 0;
    int32_t moveStartTime = 0;
    int32_t x0 = 0;
    int32_t y0 = 0;
    int32_t subX0 = 0;
    int32_t subY0 = 0;
    int32_t x1 = 0;
    int32_t y1 = 0;
    int32_t speed = 0;
    int32_t head = 0;
    int32_t weapon = 0;
    int32_t accessory = 0;
    int32_t bodyState = 0;
    int32_t healthState = 0;
    int32_t effectState = 0;
    int32_t pickTag = 0;
    int32_t shield = 0;
    int32_t accessory2 = 0;
    int32_t accessory3 = 0;
    int32_t headPalette = 0;
    int32_t bodyPalette = 0;
    int32_t headDir = 0;
    int32_t guildId = 0;
    int32_t emblemVersion = 0;
    int32_t param1 = 0;
    int32_t param2 = 0;
    int32_t robe = 0; // the player characters' entries only
};
static_assert(sizeof(ActorMoveEntryInfo) == 29 * 4);

// AM_MOVE.
struct ActorMoveInfo {
    int32_t moveStartTime = 0;
    int32_t x0 = 0;
    int32_t y0 = 0;
    int32_t subX0 = 0;
    int32_t subY0 = 0;
    int32_t x1 = 0;
    int32_t y1 = 0;
};
static_assert(sizeof(ActorMoveInfo) == 7 * 4);
