#pragma once
// A particle that draws the current frame of a sprite and action resource instead of one
// texture.

#include "effects/particles/particle.h"

class CActRes;
class CSprRes;

class CSpriteParticle : public CParticle {
public:
    CSpriteParticle(float x, float y, float z, int renderFlags);
    ~CSpriteParticle() override;

    void SetSprite(const char* name);
    void SetAct(const char* name);
    // Draws nothing without both resources.
    void Render();

    float m_spriteWork[4] = {}; // effect-specific
    float m_frameDelay = 0.0f;  // steps per animation frame; 0 advances at every draw
    CSprRes* m_sprite = nullptr;
    CActRes* m_act = nullptr;
    int m_action = 0;
    int m_frame = 0;
};
