#pragma once
// Least body of the local player's actor until the player subsystem lands: it stands on the
// start cell the zone server gave.

#include <cstdint>

#include "actors/game_actor.h"

class CPlayer : public CGameActor {
public:
    CPlayer();
};
