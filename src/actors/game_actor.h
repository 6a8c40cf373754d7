#pragma once
// Least body of an actor on the map until the actor subsystem lands: its server id.

#include <cstdint>

#include "actors/able_to_make_effect.h"

class CGameActor : public CAbleToMakeEffect {
public:
    uint32_t m_gid = 0;
};
