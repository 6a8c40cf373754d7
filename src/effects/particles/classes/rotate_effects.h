#pragma once
// Short-lived effects that turn around their owner: an item picture circling it with three
// fading copies (984), and four bands of cloud winding up around it (986 grey, 1000 blue).

#include "effects/particles/effect.h"

class CRotateItemEffect : public CEffect {
public:
    CRotateItemEffect();
    void Init() override;

    static void UpdateItem(CRotateItemEffect* effect, CParticle* particle);
    static void RenderItem(CRotateItemEffect* effect, CParticle* particle);

    int m_trailAlpha = 0;
    float m_trailRotation = 0.0f;
};

class CRotateLineEffect : public CEffect {
public:
    CRotateLineEffect();
    void Init() override;
    void InitParticle(CParticle* particle) override;
    void BuildSegment(CParticle* p);

    static void UpdateSegment(CRotateLineEffect* effect, CParticle* particle);
    static void RenderSegment(CRotateLineEffect* effect, CParticle* particle);

    float m_bandSize = 0.0f;
    int m_bandRotation = 0;
    int m_bandArc = 0;
    int m_bandAlpha = 0;
    bool m_bandLatched = false;
    Vector3d m_prevInner;
    Vector3d m_prevOuter;
};
