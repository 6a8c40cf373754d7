#pragma once
// Least body of the local player's actor until the actor subsystem lands: it stands on the
// start cell the zone server gave.

#include <cstdint>

#include "actors/game_actor.h"

class CPlayer : public CGameActor {
public:
    CPlayer();

    int32_t m_cellX = 0;
    int32_t m_cellY = 0;
};
