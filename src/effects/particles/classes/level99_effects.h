#pragma once
// The level 99 aura: two pulsing flares flat under the owner and three spinning ribbon rings
// (200), and sixteen motes that rise around the owner, wander, fade and start again (976, 977).

#include "effects/particles/effect.h"

class CLevel99Effect : public CEffect {
public:
    CLevel99Effect();
    void Init() override;
    void InitFlares();
    void InitRings();
    void BuildRingSegment(CParticle* p);

    static void UpdateFlare(CLevel99Effect* effect, CParticle* particle);
    static void RenderFlare(CLevel99Effect* effect, CParticle* particle);
    static void UpdateRingSegment(CLevel99Effect* effect, CParticle* particle);
    static void RenderRingSegment(CLevel99Effect* effect, CParticle* particle);

    Vector3d m_prevInner;
    Vector3d m_prevOuter;
};

class CLevel99Orb1Effect : public CEffect {
public:
    CLevel99Orb1Effect();
    void Init() override;

    static void UpdateMote(CLevel99Orb1Effect* effect, CParticle* particle);
    static void RenderMote(CLevel99Orb1Effect* effect, CParticle* particle);

    Vector3d m_moteOffsets[16];
};

class CLevel99Orb2Effect : public CEffect {
public:
    CLevel99Orb2Effect();
    void Init() override;

    static void UpdateMote(CLevel99Orb2Effect* effect, CParticle* particle);
    static void RenderMote(CLevel99Orb2Effect* effect, CParticle* particle);

    Vector3d m_moteOffsets[16];
};
