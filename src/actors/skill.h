#pragma once
// Least body of a ground skill object until the actor subsystem lands: its object id.

#include <cstdint>

#include "actors/game_object.h"

class CSkill : public CGameObject {
public:
    uint32_t m_objectId = 0;
};
