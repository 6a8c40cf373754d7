#pragma once
// The level 150 auras: rising bubble ribbons wound around the owner with two pairs of pulsing
// rings (978), and expanding, fading upright rings in four delayed waves (979).

#include "effects/particles/effect.h"

class CLevel150Effect : public CEffect {
public:
    CLevel150Effect();
    void Init() override;
    void BuildBubbleColumns(int alpha);
    void BuildShockRings(int kind);
    // Turns the particle's corners into one segment of its column's ribbon.
    void LinkSegment(CParticle* p);

    static void UpdateRibbon(CLevel150Effect* effect, CParticle* particle);
    static void RenderRibbon(CLevel150Effect* effect, CParticle* particle);
    static void UpdateRing(CLevel150Effect* effect, CParticle* particle);
    static void RenderRing(CLevel150Effect* effect, CParticle* particle);

    Vector3d m_prevInner;
    Vector3d m_prevOuter;
};

class CLevel150SubEffect : public CEffect {
public:
    CLevel150SubEffect();
    void Init() override;

    static void UpdateSubRing(CLevel150SubEffect* effect, CParticle* particle);
    static void RenderSubRing(CLevel150SubEffect* effect, CParticle* particle);
};
