#pragma once
// A ring of orbs circling their owner (spirit spheres, the element orbs, fog puffs), two
// particles an orb.

#include "effects/particles/effect.h"

class CEnergyOrbEffect : public CEffect {
public:
    static constexpr int kMaxOrbs = 10;

    CEnergyOrbEffect();
    void Init() override;
    void InitParticle(CParticle* particle) override;
    // Adds the orbs of a new count to the old ones; the count is held to 0..10.
    void SetOrbCount(int count);

    static void UpdateOrbParticle(CEnergyOrbEffect* effect, CParticle* particle);
    static void RenderOrbParticle(CEnergyOrbEffect* effect, CParticle* particle);

    int m_orbCount = 0;
    int m_particlesPerOrb = 2;
};
