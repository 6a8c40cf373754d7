#pragma once
// Small pictures thrown from the owner at the target: a fan of eight poison kunai (981), ten
// coins in a high arc (982), one fire kunai (983) or the owner's orbs (989). Each item spins,
// draws three fainter copies along its path, lands at the target's height and fades.

#include "effects/particles/effect.h"

class CGameActor;

class CThrowItemEffect : public CEffect {
public:
    static constexpr int kMaxThrows = 10;

    CThrowItemEffect();
    void Init() override;
    void InitParticle(CParticle* particle) override;

    void AimParticle(CParticle* p);
    void SetupFlight(CParticle* p);
    void SetupPoisonKunai(CParticle* p);
    void SetupCoin(CParticle* p);
    void SetupOrb(CParticle* p, int orbKind);
    void SpinOwner(CParticle* p);

    static void UpdateThrown(CThrowItemEffect* effect, CParticle* particle);
    static void RenderThrown(CThrowItemEffect* effect, CParticle* particle);

    int m_flightFrames = 0;
    int m_throwCount = 1;
    int m_copiesPerThrow = 4;
    float m_heightDiff = 0.0f;
    float m_arcHeight = 0.0f;
    int m_trailAlpha = 0;
    float m_trailRotation = 0.0f;
    Vector3d m_trailOffset;

private:
    CGameActor* Owner() const;
    void CommonSetup(CParticle* p);
};
