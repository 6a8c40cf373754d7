#pragma once
// Least body of an actor on the map until the actor subsystem lands: its server id and the orb
// state that the thrown-orb effect reads.

#include <cstdint>

#include "actors/able_to_make_effect.h"

class CGameActor : public CAbleToMakeEffect {
public:
    bool OnProcess() override { return true; }
    // Stops the level aura particle effects the actor runs.
    void StopAuraEffects();

    uint32_t m_gid = 0;
    int m_orbKind = 0; // 1 water, 2 stone, 3 fire, 4 lightning, 5 spirit
    int m_orbTotal = 0;
};
