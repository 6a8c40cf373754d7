#pragma once
// Ground markers: one quad per map cell around a ground skill object (1007), and a grey square
// under the owner for 300 steps (991).

#include "effects/particles/effect.h"

class CCellRangeEffect : public CEffect {
public:
    CCellRangeEffect();
    void Init() override;

    static void UpdateCell(CCellRangeEffect* effect, CParticle* particle);
    static void RenderCell(CCellRangeEffect* effect, CParticle* particle);

    float m_cellSize = 5.0f;
};

class CSquareRangeEffect : public CEffect {
public:
    CSquareRangeEffect();
    void Init() override;
    void InitParticle(CParticle* particle) override;

    static void UpdateSquare(CSquareRangeEffect* effect, CParticle* particle);
    static void RenderSquare(CSquareRangeEffect* effect, CParticle* particle);

    float m_squareSize = 1.0f;
};
