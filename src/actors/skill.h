#pragma once
// Least body of a ground skill object until the actor subsystem lands: its unit id and the
// size of the square it covers.

#include <cstdint>

#include "actors/game_actor.h"

class CSkill : public CGameActor {
public:
    uint32_t m_objectId = 0;
    int m_cellRange = 0; // half width in cells of the square its marker covers
};
