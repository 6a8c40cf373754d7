#pragma once
// Plays one effect animation file once at its owner (potion and fruit bursts, skill
// animations); the type alone chooses the file.

#include "effects/particles/effect.h"

class CEZ2STRParticle;

class CEZ2STREffect : public CEffect {
public:
    CEZ2STREffect();
    void Init() override;
    void InitParticle(CParticle* particle) override;
    void SelectStrFile(CEZ2STRParticle* particle, int type);
    // The animation file of a type, or null.
    static const char* StrFileName(int type);

    static void UpdateStrParticle(CEZ2STREffect* effect, CEZ2STRParticle* particle);
    static void RenderStrParticle(CEZ2STREffect* effect, CEZ2STRParticle* particle);
};
