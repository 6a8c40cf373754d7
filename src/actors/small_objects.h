#pragma once
// Short-lived sprites the game mode puts into the world: the hit flash, the fading corpse of an
// actor and the rising digits of a number.

#include "actors/render_object.h"

// Message 14 starts each of them.
constexpr int AM_SMALL_OBJECT_START = 14;

class CBlowEffect : public CRenderObject {
public:
    CBlowEffect();
    // Plays its action once.
    bool OnProcess() override;
    // 14: a points at three floats, the point; b non-zero makes the flash red.
    intptr_t SendMsg(CGameObject* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d = 0) override;
};

// The creator sets the place, the resources, the facing and the action group of the dead actor.
class CCorpse : public CRenderObject {
public:
    CCorpse();
    // Fades out on the last frame of its action for 255 ticks.
    bool OnProcess() override;
    intptr_t SendMsg(CGameObject*, int, intptr_t, intptr_t, intptr_t, intptr_t = 0) override {
        return 0;
    }
};

// One digit of a shown number.
class CNumEffect : public CRenderObject {
public:
    CNumEffect();
    // Rises, shrinks to its size and fades for 120 ticks.
    bool OnProcess() override;
    // 14: a points at three floats, the point; b the digit; c the horizontal offset.
    intptr_t SendMsg(CGameObject* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d = 0) override;

    float m_baseHeight = 0.0f;
    float m_startZoom = 0.0f;
};

// The ticks of 24 ms since the object's motion start.
float TicksSince(uint32_t start);
