// Rings that spin, pulse or rise round the owner, and the flat marks laid on the ground under
// an actor: the lock-on and party marks follow it for as long as it is there.

#include <algorithm>

#include "effects/byid/common_frame.h"
#include "effects/byid/effect_routines.h"
#include "effects/byid/sprays_hits_and_auras.h"
#include "effects/byid/vel_effect.h"
#include "effects/prim/effect_prim.h"

namespace rings_and_marks {

namespace {

using effect_frame::FadeStart;
using effect_frame::LaunchPrim;
using effect_rows::CallArgs;

constexpr int kMarkLifetime = 9999;
// The frame on which a lasting mark hands over to a new one, before the counter could end it.
constexpr int kMarkWrapFrame = 9998;
constexpr float kMarkHeight = 2.0f;
constexpr int kFriendLevel = 11;

struct Colour {
    int red, green, blue;
};

// White at level 0 to red at level 10; the friend level is green. Levels past 10 go no
// further than red.
Colour LockOnColour(int level) {
    if (level == kFriendLevel)
        return {0, 250, 0};
    const int shade = std::clamp((10 - level) * 25, 0, 255);
    return {250, shade, shade};
}

// A mark under the owner that turns (or not) in its colour.
struct MarkSpec {
    float turn;
    const char* texture;
};

void GroundMark(CVelEffect& effect, const MarkSpec& m, Colour colour) {
    effect_frame::FollowOwner(effect);
    if (effect.m_frame == kMarkWrapFrame)
        effect.m_frame = 0;
    if (effect.m_frame == 0) {
        if (CEffectPrim* p = LaunchPrim(effect, 15)) {
            p->m_lifetime = kMarkLifetime;
            p->m_angleY = 0.0f;
            p->m_angleYSpeed = m.turn;
            p->m_angleZ = 90.0f;
            p->m_width = 4.0f;
            p->m_height = 4.0f;
            p->m_red = colour.red;
            p->m_green = colour.green;
            p->m_blue = colour.blue;
            effect_frame::OneTexture(*p, m.texture);
        }
    }
    effect_frame::GroundSnap(effect, kMarkHeight);
}

bool LockOnMark(CVelEffect& effect, const CallArgs&) {
    GroundMark(effect, {4.5f, "effect\\LockOn128.tga"}, LockOnColour(effect.m_level));
    return true;
}

bool PartyMark(CVelEffect& effect, const CallArgs&) {
    GroundMark(effect, {0.0f, "effect\\party.tga"}, {50, 50, 253});
    return true;
}

bool CurseMark(CVelEffect& effect, const CallArgs&) {
    if (effect.m_frame != 0)
        return true;
    CEffectPrim* p = LaunchPrim(effect, 15);
    if (!p)
        return true;
    p->m_lifetime = kMarkLifetime;
    p->m_angleY = 0.0f;
    p->m_angleYSpeed = 4.5f;
    p->m_ownerOffset.y -= 30.0f;
    p->m_width = 4.0f;
    p->m_height = 4.0f;
    effect_frame::OneTexture(*p, "effect\\curse.bmp");
    return true;
}

bool YellowRingPulse(CVelEffect& effect, const CallArgs&) {
    if (effect.m_frame % 25 != 0)
        return true;
    CEffectPrim* p = LaunchPrim(effect, 13);
    if (!p)
        return true;
    p->m_lifetime = 60;
    p->m_angleYSpeed = 1.5f;
    p->m_angleYAccel = 0.03f;
    p->m_topRadius = 10.5f;
    p->m_bottomRadiusSpeed = -0.12f;
    p->m_bottomRadiusAccel = 0.003f;
    p->m_topRadiusSpeed = -0.12f;
    p->m_topRadiusAccel = 0.003f;
    p->m_bottomRadius = 7.5f;
    p->m_height = 7.5f;
    p->m_alpha = 240.0f;
    FadeStart(*p, 2);
    // The first ring stays for the whole effect at its full size.
    if (effect.m_frame == 0) {
        p->m_lifetime = effect.m_lifetime;
        p->m_bottomRadiusSpeed = 0.0f;
        p->m_bottomRadiusAccel = 0.0f;
        p->m_angleYSpeed = 1.5f;
        p->m_topRadius = 11.0f;
        p->m_bottomRadius = 7.5f;
        p->m_topRadiusSpeed = 0.0f;
        p->m_topRadiusAccel = 0.0f;
        FadeStart(*p, 10);
    }
    effect_frame::OneTexture(*p, "effect\\ring_yellow.tga");
    return true;
}

// Three rings, the innermost the tallest: radii and height by ring.
constexpr float kTripleHeights[3] = {27.5f, 15.5f, 7.5f};

bool TripleRings(CVelEffect& effect, const CallArgs& args) {
    if (effect.m_frame != 0)
        return true;
    const bool white = args.i[0] != 0;
    for (int i = 1; i <= 3; ++i) {
        CEffectPrim* p = LaunchPrim(effect, 13);
        if (!p)
            continue;
        p->m_lifetime = effect.m_lifetime;
        p->m_angleYSpeed = -3.0f;
        p->m_topRadius = float(i) + 3.0f;
        p->m_bottomRadius = float(i) + 1.5f;
        p->m_height = kTripleHeights[i - 1];
        p->m_angleZSpeed = -0.5f;
        p->m_alpha = 240.0f;
        effect_frame::OneTexture(*p, white ? "effect\\ring_white.tga" : "effect\\magic_red.tga");
    }
    return true;
}

bool FadingRingRoutine(CVelEffect& effect, const CallArgs& args) {
    FadingRing(effect, args.f[0], args.i[0]);
    return true;
}

} // namespace

void FadingRing(CVelEffect& effect, float heightSpeed, int lifetime) {
    CEffectPrim* p = LaunchPrim(effect, 13);
    if (!p)
        return;
    p->m_lifetime = lifetime;
    p->m_topRadius = 4.5f;
    p->m_bottomRadius = 4.5f;
    p->m_height = 10.0f;
    p->m_heightSpeed = heightSpeed;
    p->m_heightAccel = 0.01f;
    p->m_alpha = 0.0f;
    p->m_alphaMax = 90.0f;
    p->m_alphaSpeed = p->m_alphaMax / 20.0f;
    p->m_fadeStartFrame = lifetime - 10;
    effect_frame::OneTexture(*p, "effect\\alpha_down.tga");
}

void SetRoutines() {
    effect_rows::OwnRoutine(159)->fn = &LockOnMark;
    effect_rows::OwnRoutine(160)->fn = &PartyMark;
    effect_rows::OwnRoutine(196)->fn = &CurseMark;
    effect_rows::OwnRoutine(140)->fn = &YellowRingPulse;
    effect_rows::OwnRoutine(138)->fn = &TripleRings;
    effect_rows::ProcTripleRings.fn = &TripleRings;
    effect_rows::OwnRoutine(221)->fn = &FadingRingRoutine;
}

} // namespace rings_and_marks
