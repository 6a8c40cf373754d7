#pragma once
// Effects whose particles are animated sprites: drifting cherry petals (1002), chimney smoke
// from a fixed spot (44) and one animated sprite at the owner for a moment (990).

#include "effects/particles/effect.h"

class CSpriteParticle;

class CScatterEffect : public CEffect {
public:
    CScatterEffect();
    void Init() override;
    void InitParticle(CParticle* particle) override;

    static void UpdatePetal(CScatterEffect* effect, CSpriteParticle* particle);
    static void RenderPetal(CScatterEffect* effect, CSpriteParticle* particle);
};

class CSmokeEffect : public CEffect {
public:
    CSmokeEffect();
    void Init() override;
    void InitParticle(CParticle* particle) override;

    static void UpdatePuff(CSmokeEffect* effect, CSpriteParticle* particle);
    static void RenderPuff(CSmokeEffect* effect, CSpriteParticle* particle);

    int m_visibleCount = 1; // puffs with an index below it are drawn
};

class CSpriteEffect : public CEffect {
public:
    CSpriteEffect();
    void Init() override;
    void InitParticle(CParticle* particle) override;

    static void UpdateSprite(CSpriteEffect* effect, CSpriteParticle* particle);
    static void RenderSprite(CSpriteEffect* effect, CSpriteParticle* particle);
};
