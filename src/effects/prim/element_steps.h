#pragma once
// The small steps that the element kinds' update routines share: angle wrapping, alpha raising
// and lowering, the wander and move steps. The steps on a whole primitive (camera-facing, dome,
// pulse, ghost and fading copies, target) are members of CEffectPrim.

#include <algorithm>
#include <bit>
#include <cstdint>

#include "common/random.h"
#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_world.h"
#include "render/math/vector.h"

// After an increase: 360 off once at 360 or more. After a decrease: 360 on once below 0.
inline int16_t WrapUp(int value) {
    return int16_t(value >= 360 ? value - 360 : value);
}
inline int16_t WrapDown(int value) {
    return int16_t(value < 0 ? value + 360 : value);
}
inline float WrapUpF(float value) {
    return value >= 360.0f ? value - 360.0f : value;
}

// Raise by n, capped at cap.
inline void RaiseAlpha(int16_t& alpha, int n, int cap) {
    const int v = alpha + n;
    alpha = int16_t(v > cap ? cap : v);
}
// Lower by n, floored at 0.
inline void LowerAlpha(int16_t& alpha, int n) {
    const int v = alpha - n;
    alpha = int16_t(v < 0 ? 0 : v);
}

// Lower by n; an element whose alpha runs out below 0 ends.
inline void LowerOrEnd(PrimElement& e, int n) {
    e.alpha = int16_t(e.alpha - n);
    if (e.alpha < 0) {
        e.alpha = 0;
        e.state = 0;
    }
}

// The cap, done flag and floor of a profile entry against its arch height.
inline void CapArchEntry(PrimElement& e, int j, float arch) {
    if (arch < e.values[j]) {
        e.values[j] = arch;
        e.modes[j] = 1;
    }
    if (e.values[j] < 0.0f)
        e.values[j] = 0.0f;
}

// The wandering angle v climbs by up to a random target above it and sinks by down to one
// below it. Both moves are made and one kept by a mask, without a branch on the direction: the
// steps of many angles run through one branch, and their directions, each kept for many steps,
// would mispredict it at random. Only a target that is passed (rare) draws a new one.
inline void WanderStep(float& v, float& t, float up, float down) {
    const bool rising = v < t;
    const float climbed = std::min(v + up, 359.0f);
    const float sunk = std::max(v - down, 0.0f);
    const uint32_t keepClimbed = 0u - uint32_t(rising);
    const float next = std::bit_cast<float>((std::bit_cast<uint32_t>(climbed) & keepClimbed) |
                                            (std::bit_cast<uint32_t>(sunk) & ~keepClimbed));
    const bool below = t < next, notBelow = t >= next;
    v = next;
    if ((rising & below) | (!rising & notBelow)) [[unlikely]] {
        const int n = int(next);
        const int drawn = n == 0 ? 0 : Rand() % n;
        t = rising ? float(drawn) : float(359 - drawn);
    }
}

// speed along the whole-degree heading on the ground plane.
inline void MoveStep(Vector3d& pos, int heading, float speed) {
    pos.x += ElemCos(heading) * speed;
    pos.z += ElemSin(heading) * speed;
}

// The element steps of the kinds that take every element whose state is 1, or (lit) above 0.
template <typename Step>
void EachActive(PrimElement (&elements)[CEffectPrim::kElementCount], Step step) {
    for (PrimElement& e : elements) {
        if (e.state == 1)
            step(e);
    }
}
template <typename Step>
void EachLit(PrimElement (&elements)[CEffectPrim::kElementCount], Step step) {
    for (PrimElement& e : elements) {
        if (e.state > 0)
            step(e);
    }
}

// frame += 1; true when the element had started (its old frame was not negative).
inline bool Started(PrimElement& e) {
    return e.frame++ >= 0;
}

// Lowered by n, and 0 once it falls below 1.
inline void FadeOut(int16_t& alpha, int n) {
    alpha = int16_t(alpha - n);
    if (alpha < 1)
        alpha = 0;
}
