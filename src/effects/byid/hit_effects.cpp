// The flashes on a struck actor: a flat shock ring that bursts away from the attacker, flying
// sparks, and lens streaks drawn on the screen over it. Each launches on its first frame only.

#include "effects/byid/common_frame.h"
#include "effects/byid/effect_routines.h"
#include "effects/byid/sprays_hits_and_auras.h"
#include "effects/byid/vel_effect.h"
#include "effects/prim/effect_prim.h"
#include "render/math/trig_tables.h"

namespace hit_effects {

namespace {

using effect_frame::FadeStart;
using effect_frame::Lite;
using effect_frame::PerFrame;
using effect_frame::R;
using effect_frame::SpeedDecay;
using effect_rows::CallArgs;

constexpr const char* kLens1 = "effect\\lens1.tga";
constexpr const char* kLens2 = "effect\\lens2.tga";
constexpr const char* kRingBlue = "effect\\ring_blue.tga";

// A flat ring round the struck point, opening towards t.
CEffectPrim* ShockRing(CVelEffect& effect, int t, int lifetime) {
    // The caller gets a ring with life, tilt and motion set, and still has to add radii, a fade
    // and a texture; it gets null when the launch fails.
    CEffectPrim* p = effect_frame::LaunchPrim(effect, 13, 0.0f, 0.0f, 0.0f);
    if (!p)
        return nullptr;
    p->m_lifetime = lifetime;
    p->m_angleY = float(t);
    p->m_angleX = -90.0f;
    effect_frame::OrientXThenY(*p, p->m_angleX, p->m_angleY);
    p->m_ownerOffset = {0.0f, -10.0f, 0.0f};
    p->m_speed = 0.7f;
    // This is handed nothing but the primitive, so the lifetime and speed are put in place first.
    SpeedDecay(*p);
    return p;
}

// A spark's draws: speed base + a draw of range, in hundredths.
struct SparkSpec {
    int count;
    // A base of 60 with a range of 90 gives speeds from 0.60 to 1.49.
    int speedBase, speedRange;
    bool shrinks; // the scale falls to nothing over its life
};

// The spark's direction and start: about t within 40 degrees, 4 to 7 units out.
void SparkStart(CEffectPrim& p, int angleY) {
    p.m_angleY = float(angleY);
    // The tilt runs from -50 to 49 degrees.
    p.m_angleX = float(R(100) - 50);
    effect_frame::OrientYThenX(p, p.m_angleY, p.m_angleX);
    // The drift is turned by the orientation built just above, so that has to come first; the
    // start is the same vector with 10 taken off y.
    p.m_drift = effect_frame::Turned(0.0f, 0.0f, float(4 + R(4)), p.m_orientation);
    p.m_ownerOffset = {p.m_drift.x, p.m_drift.y - 10.0f, p.m_drift.z};
}

void SparkFinish(CEffectPrim& p) {
    p.m_fadeStartFrame = 0;
    p.m_copyCount = 3;
    effect_frame::FolderSprite(p, "이팩트\\particle1.spr", "이팩트\\particle1.act");
}

void Sparks(CVelEffect& effect, int t, const SparkSpec& s) {
    for (int k = 0; k < s.count; ++k) {
        CEffectPrim* p = effect_frame::LaunchPrim(effect, 5, 0.0f, 0.0f, 0.0f);
        // A failed launch costs one spark and the loop goes on.
        if (!p)
            continue;
        // For t 90 the direction falls between 50 and 129.
        SparkStart(*p, t + R(80) - 40);
        p->m_speed = float(s.speedBase + R(s.speedRange)) / 100.0f;
        p->m_lifetime = 6 + R(24);
        p->m_scale = float(60 + R(100)) / 100.0f;
        // Needs the scale and lifetime already drawn: a scale of 1.2 over 12 frames loses 0.1 a
        // frame.
        if (s.shrinks)
            p->m_scaleSpeed = -PerFrame(p->m_scale, p->m_lifetime);
        SpeedDecay(*p);
        SparkFinish(*p);
    }
}

// Sparks that fly back past the attacker and fall.
void FallingSparks(CVelEffect& effect, int t) {
    for (int k = 0; k < 2; ++k) {
        CEffectPrim* p = effect_frame::LaunchPrim(effect, 6, 0.0f, 0.0f, 0.0f);
        if (!p)
            continue;
        // Centred on the opposite of t: for t 90 the direction falls between 230 and 309, around
        // 270.
        SparkStart(*p, t + 140 + R(80));
        // Replaces the orientation with the turn about y alone. SparkStart has already used the
        // tilted one for the start and drift, and would overwrite this if it ran later.
        effect_frame::MakeRotY(p->m_orientation, p->m_angleY);
        p->m_lifetime = 6 + R(24);
        p->m_speed = float(60 + R(90)) / 100.0f;
        SpeedDecay(*p);
        p->m_vertSpeed = -float(30 + R(90)) / 100.0f;
        // The vertical speed is spent halfway and then reversed: -0.6 over 12 frames gains 0.1 a
        // frame, reaching zero at frame 6 and 0.6 at the end.
        p->m_vertAccel = -2.0f * PerFrame(p->m_vertSpeed, p->m_lifetime);
        p->m_scale = float(60 + R(100)) / 100.0f;
        SparkFinish(*p);
    }
}

bool HitBlue(CVelEffect& effect, const CallArgs&) {
    if (effect.m_frame != 0)
        return true;
    // Worked out once, so the ring and both groups of sparks agree on the direction.
    const int t = effect_frame::AwayFromFacing(effect);
    if (CEffectPrim* p = ShockRing(effect, t, 10)) {
        p->m_topRadius = 10.0f;
        p->m_bottomRadius = 5.0f;
        p->m_height = 3.5f;
        FadeStart(*p, 2);
        effect_frame::OneTexture(*p, kRingBlue);
    }
    // The light setting keeps the ring and drops just the sparks.
    if (Lite())
        return true;
    Sparks(effect, t, {2, 60, 90, false});
    FallingSparks(effect, t);
    return true;
}

bool HitLensRoutine(CVelEffect& effect, const CallArgs&) {
    // Fits HitLens to the routine signature, with the tint off.
    HitLens(effect, false);
    return true;
}

// A ring of the double ring hit and of the ring spark hit: radii, rise and its acceleration.
struct HitRing {
    float top, bottom, heightSpeed, heightAccel;
};

void LensRing(CVelEffect& effect, int t, const HitRing& r) {
    CEffectPrim* p = ShockRing(effect, t, 15);
    if (!p)
        return;
    p->m_topRadius = r.top;
    p->m_bottomRadius = r.bottom;
    // Only the growth is set, where HitBlue gives its ring a height outright; this one grows from
    // the height it was launched with.
    p->m_heightSpeed = r.heightSpeed;
    p->m_heightAccel = r.heightAccel;
    FadeStart(*p, 3);
    effect_frame::OneTexture(*p, kLens2);
}

bool HitDoubleRing(CVelEffect& effect, const CallArgs&) {
    if (effect.m_frame != 0)
        return true;
    effect_frame::PlayEffectSound(effect, "effect\\EF_hit3.wav");
    const int t = effect_frame::AwayFromFacing(effect);
    // Equal radii make this ring straight-sided; the next one flares from 1.5 to 4.
    LensRing(effect, t, {1.5f, 1.5f, 0.5f, 0.2f});
    LensRing(effect, t, {4.0f, 1.5f, 0.25f, 0.2f});
    Sparks(effect, t, {8, 80, 120, true});
    return true;
}

bool HitRingSparks(CVelEffect& effect, const CallArgs&) {
    // Stands ahead of the frame test, so the anchor is renewed on every call and not just at
    // launch.
    effect_frame::ScreenAnchor(effect);
    if (effect.m_frame != 0)
        return true;
    effect_frame::PlayEffectSound(effect, "effect\\EF_hit4.wav");
    const int t = effect_frame::AwayFromFacing(effect);
    LensRing(effect, t, {4.0f, 0.5f, 0.25f, 0.15f});
    Sparks(effect, t, {5, 60, 90, true});
    return true;
}

// The cross of two lens streaks: base and range of the width and height, and the stretch.
struct CrossSpec {
    const char* wave;
    int widthBase, widthRange, heightBase, heightRange;
    float heightSpeed;
};

// The large cross draws widths of 20 to 24 and heights of 30 to 39; the small one 10 to 14 and 15
// to 19.
constexpr CrossSpec kCross = {"effect\\EF_hit5.wav", 20, 5, 30, 10, 2.5f};
constexpr CrossSpec kCrossSmall = {"effect\\EF_hit6.wav", 10, 5, 15, 5, 1.7f};

void Cross(CVelEffect& effect, const CrossSpec& c) {
    effect_frame::ScreenAnchor(effect);
    if (effect.m_frame != 0)
        return;
    effect_frame::PlayEffectSound(effect, c.wave);
    // Drawn once for both streaks so that they stay at right angles: 30 gives 30 and 120.
    const int b = R(360);
    for (int turn : {0, 90}) {
        CEffectPrim* p = effect_frame::LaunchPrim(effect, 0, 0.0f, 0.0f, 0.0f);
        if (!p)
            continue;
        p->m_angleZ = float(b + turn);
        p->m_lifetime = 17;
        p->m_ownerOffset.y = -20.0f;
        p->m_angleZSpeed = -5.0f;
        // This is -5 / 17 / -1.5, about 0.196 a frame; over 17 frames the spin goes from -5 to
        // about -1.67, slowing without turning back.
        p->m_angleZAccel = PerFrame(p->m_angleZSpeed, p->m_lifetime) / -1.5f;
        p->m_width = float(c.widthBase + R(c.widthRange));
        p->m_height = float(c.heightBase + R(c.heightRange));
        // The width runs out just as the life ends while the height keeps growing, so the streak
        // thins as it stretches.
        p->m_widthSpeed = -PerFrame(p->m_width, p->m_lifetime);
        p->m_heightSpeed = c.heightSpeed;
        p->m_heightAccel = 0.5f;
        FadeStart(*p, 2);
        p->m_elements[0].state = 0;
        effect_frame::OneTexture(*p, kLens2);
    }
}

bool HitCross(CVelEffect& effect, const CallArgs&) {
    Cross(effect, kCross);
    return true;
}

bool HitCrossSmall(CVelEffect& effect, const CallArgs&) {
    Cross(effect, kCrossSmall);
    return true;
}

bool BlueRings(CVelEffect& effect, const CallArgs&) {
    if (effect.m_frame != 0)
        return true;
    constexpr int kLifetime = 55;
    if (CEffectPrim* p = effect_frame::LaunchPrim(effect, 13, 0.0f, 0.0f, 0.0f)) {
        p->m_lifetime = kLifetime;
        // No angles are set here, so the orientation comes from those the primitive was launched
        // with.
        effect_frame::OrientXThenY(*p, p->m_angleX, p->m_angleY);
        p->m_speedAccel = -0.00007f;
        // The second ring has the opposite sign, so the two turn against each other at the same
        // rate.
        p->m_angleYSpeed = -10.0f;
        p->m_topRadius = 6.0f;
        p->m_topRadiusSpeed = 0.08f;
        p->m_bottomRadius = 5.0f;
        p->m_height = 6.5f;
        // Over 55 frames this takes 5.5 off the 6.5, leaving 1.0; a life beyond 65 would bring the
        // height below zero.
        p->m_heightSpeed = -0.1f;
        p->m_alpha = 5.0f;
        p->m_alphaMax = 245.0f;
        // Going from 5 to the cap of 245 takes 24 frames, well inside the life.
        p->m_alphaSpeed = 10.0f;
        FadeStart(*p, 5);
        effect_frame::OneTexture(*p, kRingBlue);
    }
    if (CEffectPrim* p = effect_frame::LaunchPrim(effect, 13, 0.0f, 0.0f, 0.0f)) {
        p->m_lifetime = kLifetime;
        p->m_segmentAngle = 45.0f;
        p->m_angleYSpeed = 10.0f;
        p->m_topRadius = 4.5f;
        p->m_bottomRadius = 4.5f;
        p->m_heightSpeed = 2.5f;
        // The rise is spent about frame 27 and then runs back, so the ring ends near the height it
        // began with.
        p->m_heightAccel = -2.0f * p->m_heightSpeed / float(kLifetime);
        p->m_alpha = 160.0f;
        FadeStart(*p, 3);
        effect_frame::OneTexture(*p, kRingBlue);
    }
    return true;
}

} // namespace

void HitLens(CVelEffect& effect, bool tinted) {
    effect_frame::ScreenAnchor(effect);
    if (effect.m_frame != 0)
        return;
    effect_frame::PlayEffectSound(effect, "effect\\EF_hit2.wav");
    // Eight streaks, one for each 45 degrees, each turned up to 15 degrees off its place.
    for (int o = 0; o < 360; o += 45) {
        CEffectPrim* p = effect_frame::LaunchPrim(effect, 0, 0.0f, 0.0f, 0.0f);
        if (!p)
            continue;
        p->m_flags = 1;
        p->m_lifetime = 10 + R(20);
        p->m_angleZ = float(o - 15 + R(30));
        p->m_angleY = p->m_angleZ;
        p->m_speed = float(5 + R(45)) / 10.0f;
        SpeedDecay(*p);
        p->m_width = float(5 + R(15));
        p->m_height = float(20 + R(20));
        p->m_widthSpeed = -PerFrame(p->m_width, p->m_lifetime);
        p->m_heightSpeed = 1.5f;
        p->m_heightAccel = 0.25f;
        const float k = float(R(5));
        // The streaks start on a circle of radius 0 to 4 about a point at y -20: with o 90 and k 4
        // the offset is 4, -20.
        p->m_ownerOffset.x = GetSin(o) * k;
        p->m_ownerOffset.y = -GetCos(o) * k - 20.0f;
        p->m_alpha = 0.0f;
        // An eighth of the maximum a frame reaches full strength after 8 frames, inside the
        // shortest life of 10.
        p->m_alphaSpeed = p->m_alphaMax * 0.125f;
        p->m_elements[0].state = 0;
        // Only red and green are written; blue keeps its launch value.
        if (tinted) {
            p->m_red = 120;
            p->m_green = 120;
        }
        // Even eighths of the circle take the first lens and odd ones the second, so neighbours
        // differ.
        effect_frame::OneTexture(*p, (o / 45) % 2 == 0 ? kLens1 : kLens2);
    }
}

void SetRoutines() {
    // The number picks the entry, and an entry holds one function, so setting the same number
    // again replaces what is put here.
    effect_rows::OwnRoutine(0)->fn = &HitBlue;
    effect_rows::OwnRoutine(1)->fn = &HitLensRoutine;
    effect_rows::OwnRoutine(2)->fn = &HitDoubleRing;
    effect_rows::OwnRoutine(3)->fn = &HitRingSparks;
    effect_rows::OwnRoutine(4)->fn = &HitCross;
    effect_rows::OwnRoutine(5)->fn = &HitCrossSmall;
    effect_rows::OwnRoutine(6)->fn = &BlueRings;
}

} // namespace hit_effects
