#include "effects/byid/casting_circles_and_ring_stacks.h"

#include <algorithm>

#include "effects/byid/common_frame.h"
#include "effects/byid/effect_routines.h"
#include "effects/byid/vel_effect.h"
#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_world.h"

// Sub-record fields as the primitives read them: .hold is faceAngle, .tilt angle, .radius
// limit, .angle heading, .seg values, .segFlag modes, .dir angle2, .speed radius, .target pos,
// .pos pos2, .vec vel, .pos2 vel2.

namespace casting_circles_and_ring_stacks {

namespace {

using effect_frame::R;
using effect_rows::CallArgs;

constexpr const char* kBeginSpellWave = "effect\\EF_BeginSpell.wav";

CEffectPrim* Launch(CVelEffect& effect, int kind, const char* texture) {
    CEffectPrim* prim = effect_frame::LaunchPrim(effect, kind, 0.0f, 0.0f, 0.0f);
    if (!prim)
        return nullptr;
    prim->m_renderFlags = 5;
    prim->m_lifetime = effect.m_lifetime;
    effect_frame::SetPrimTextures(*prim, &texture, 1);
    return prim;
}

void ClearSegments(PrimElement& e) {
    std::fill(std::begin(e.values), std::end(e.values), 0.0f);
    std::fill(e.modes, e.modes + 21, uint8_t(0));
}

struct Ring {
    float radius;
    int angle;
    float speed;
    int dir;
    int tilt;
};

void RingSubRecord(PrimElement& e, const Ring& r) {
    e.state = 1;
    e.frame = 0;
    e.angle = int16_t(r.tilt);
    e.limit = r.radius;
    e.heading = int16_t(WrapDegree(r.angle));
    e.alpha = 0;
    e.radius = r.speed;
    e.angle2 = int16_t(r.dir);
    e.pos.y = 0.0f;
    ClearSegments(e);
}

void QuietAll(CEffectPrim& prim) {
    for (PrimElement& e : prim.m_elements)
        e.state = 0;
}

bool FourRings(CVelEffect& effect, const CallArgs& args) {
    effect_frame::FollowOwner(effect);
    if (effect.m_frame != 0)
        return true;
    CEffectPrim* prim = Launch(effect, 24, args.texture);
    if (!prim)
        return true;
    prim->m_scale = 0.0f;
    static constexpr Ring kRings[4] = {
        {40.0f, 180, 8.0f, 90, 360},
        {39.0f, 270, 7.9f, 90, 360},
        {38.0f, 0, 7.8f, 90, 360},
        {37.0f, 90, 7.7f, 90, 360},
    };
    for (int k = 0; k < 4; ++k)
        RingSubRecord(prim->m_elements[k], kRings[k]);
    return true;
}

struct CircleVariant {
    int variant;
    float scale;
};

constexpr CircleVariant kCircleScales[] = {{1, 8.0f}, {3, 10.0f}, {4, 11.0f},
                                           {5, 4.0f}, {6, 12.0f}, {15, 7.0f}};

constexpr int kCircleLifetime = 56;
// Rings of an effect this short appear one after another.
constexpr int kStaggeredLifetime = 60;

void CastingCircle(CVelEffect& effect, int startAngle, const char* texture, int variant) {
    effect_frame::RaiseLifetime(effect, kCircleLifetime);
    CEffectPrim* prim = Launch(effect, 30, texture);
    if (!prim)
        return;
    prim->m_scale = 5.0f;
    for (const CircleVariant& v : kCircleScales)
        if (v.variant == variant)
            prim->m_scale = v.scale;
    const float base = variant == 2 ? 25.0f : variant == 22 ? 15.0f : 20.0f;
    static constexpr int kAngles[4] = {180, 270, 0, 90};
    for (int k = 0; k < 4; ++k) {
        PrimElement& e = prim->m_elements[k];
        RingSubRecord(e, {base - float(k), kAngles[k], 4.1f, 80, 360});
        e.alpha = int16_t(startAngle + 45 * (3 - k));
        e.faceAngle = int16_t(variant);
    }
    if (effect.m_lifetime <= kStaggeredLifetime)
        for (int k = 0; k < 4; ++k) {
            prim->m_elements[k].alpha = 0;
            prim->m_elements[k].frame = -5 * k;
        }
}

bool CastingCircleRoutine(CVelEffect& effect, const CallArgs& args) {
    effect_frame::FollowOwner(effect);
    if (effect.m_frame == 0)
        CastingCircle(effect, args.i[0], args.texture, int8_t(args.i[1]));
    return true;
}

bool BeginSpell(CVelEffect& effect, const CallArgs& args) {
    effect_frame::FollowOwner(effect);
    if (effect.m_frame != 0)
        return true;
    effect_frame::PlayEffectSound(effect, kBeginSpellWave);
    CastingCircle(effect, 45, args.texture, 3);
    CastingCircle(effect, 25, args.texture, 3);
    return true;
}

bool HealRings(CVelEffect& effect, const CallArgs&) {
    effect_frame::FollowOwner(effect);
    if (effect.m_frame != 0)
        return true;
    if (CEffectPrim* prim = Launch(effect, 62, "effect\\cloud11.tga")) {
        prim->m_scale = 4.0f;
        static constexpr float kSpeeds[4] = {3.0f, 3.2f, 3.4f, 3.6f};
        static constexpr float kSegments[4] = {3.0f, 2.5f, 2.0f, 1.5f};
        for (int k = 0; k < 4; ++k) {
            PrimElement& e = prim->m_elements[k];
            e.state = 1;
            e.frame = 0;
            e.limit = 8.0f;
            e.alpha = 0;
            e.faceAngle = 0;
            e.angle2 = 90;
            e.angle = int16_t(90 - 20 * k);
            e.heading = int16_t(10 * k);
            e.radius = kSpeeds[k];
            std::fill(std::begin(e.values), std::end(e.values), kSegments[k]);
            std::fill(e.modes, e.modes + 21, uint8_t(0));
        }
    }
    effect_frame::PlayEffectSound(effect, "_heal_effect.wav");
    return true;
}

bool RingStack(CVelEffect& effect, const CallArgs& args) {
    effect_frame::FollowOwner(effect);
    if (effect.m_frame != 0)
        return true;
    CEffectPrim* prim = Launch(effect, 31, args.texture);
    if (!prim)
        return true;
    const int variant = int8_t(args.i[0]);
    prim->m_scale = variant == 3 ? 17.0f : 0.0f;
    const bool narrow = variant == 2;
    for (int k = 0; k < 4; ++k) {
        PrimElement& e = prim->m_elements[k];
        RingSubRecord(e, {narrow ? 15.0f : 25.0f, 90 * k, float(k + 1), narrow ? 70 : 80, 360});
        e.faceAngle = int16_t(variant);
    }
    return true;
}

bool SpinRing(CVelEffect& effect, const CallArgs& args) {
    effect_frame::FollowOwner(effect);
    if (effect.m_frame != 0)
        return true;
    CEffectPrim* prim = Launch(effect, 36, args.texture);
    if (!prim)
        return true;
    prim->m_scale = float(args.i[0]);
    QuietAll(*prim);
    PrimElement& e = prim->m_elements[0];
    e.state = 1;
    e.frame = 0;
    e.angle = 360;
    e.limit = 15.0f;
    e.heading = int16_t(R(360));
    e.alpha = int16_t(R(100));
    e.radius = 2.6f;
    e.angle2 = 80;
    ClearSegments(e);
    return true;
}

bool ExpandingRings(CVelEffect& effect, const CallArgs& args) {
    effect_frame::FollowOwner(effect);
    const int f = effect.m_frame;
    if (f < 0 || f > 3)
        return true;
    CEffectPrim* prim = Launch(effect, 169, args.texture);
    if (!prim)
        return true;
    prim->m_scale = float(args.i[0]);
    QuietAll(*prim);
    for (int k = 0; k < 4; ++k) {
        PrimElement& e = prim->m_elements[k];
        e.state = 1;
        e.frame = 0;
        e.angle = 360;
        e.limit = 15.0f + float(k);
        e.heading = int16_t(R(360));
        e.alpha = int16_t(R(100));
        const float base = 2.0f * float(f) + 0.5f * float(k + 1);
        e.radius = base;
        e.pos2.x = base;
        const float jitter = 0.1f * float(R(21));
        e.radius += k % 2 == 0 ? -jitter : jitter;
        e.angle2 = 80;
        ClearSegments(e);
    }
    return true;
}

// A ground ring's look by variant: radius, alpha, hold and the first two segments.
struct GroundRingLook {
    float radius;
    int16_t alpha, hold;
    float seg;
};

constexpr GroundRingLook kGroundRings[3] = {
    {50.0f, 30, 864, 5.0f},
    {16.0f, 120, 1880, 2.5f},
    {32.0f, 30, 29999, 2.5f},
};

bool GroundRing(CVelEffect& effect, const CallArgs& args) {
    effect_frame::FollowOwner(effect);
    if (effect.m_frame != 0)
        return true;
    CEffectPrim* prim = Launch(effect, 64, args.texture);
    if (!prim)
        return true;
    prim->m_scale = 1.0f;
    const int variant = int8_t(args.i[0]);
    PrimElement& e = prim->m_elements[0];
    e.state = 1;
    e.frame = 0;
    e.angle = int16_t(R(360));
    e.heading = 0;
    if (variant >= 0 && variant < 3) {
        const GroundRingLook& look = kGroundRings[variant];
        e.limit = look.radius;
        e.alpha = look.alpha;
        e.faceAngle = look.hold;
        e.values[0] = e.values[1] = look.seg;
    }
    e.values[2] = 0.0f;
    e.values[3] = float(variant);
    for (int k = 1; k < 4; ++k)
        prim->m_elements[k].state = 0;
    return true;
}

bool ShockPulses(CVelEffect& effect, const CallArgs& args) {
    effect_frame::FollowOwner(effect);
    if (effect.m_frame >= effect_frame::kEndlessLifetime - 1) {
        effect.m_frame = 0;
        effect.m_lifetime = effect_frame::kEndlessLifetime;
    }
    if (effect.m_frame != 0 && effect.m_frame != 10)
        return true;
    CEffectPrim* prim = Launch(effect, 132, args.texture);
    if (!prim)
        return true;
    prim->m_scale = 1.0f;
    for (int k = 0; k < 4; ++k) {
        PrimElement& e = prim->m_elements[k];
        e.state = 1;
        e.frame = -20 * k;
        e.angle = int16_t(R(360));
        e.limit = 10.0f;
        e.heading = int16_t(R(360));
        e.alpha = 200;
        e.values[4] = 10.0f;
        e.values[3] = float(k);
        e.values[5] = float(int8_t(args.i[0]));
    }
    return true;
}

bool DelayedBall(CVelEffect& effect, const CallArgs& args) {
    effect_frame::FollowOwner(effect);
    if (effect.m_frame != 0)
        return true;
    CEffectPrim* prim = Launch(effect, 88, args.texture);
    if (!prim)
        return true;
    const int variant = int8_t(args.i[1]);
    static constexpr CircleVariant kBallScales[] = {
        {1, 101.0f}, {2, 102.0f}, {3, 111.0f}, {4, 113.0f}, {10, 114.0f}};
    for (const CircleVariant& v : kBallScales)
        if (v.variant == variant)
            prim->m_scale = v.scale;
    PrimElement& e = prim->m_elements[0];
    e.state = 1;
    e.frame = args.i[0];
    if (variant == 3) {
        e.radius = 13.0f;
        e.values[0] = float(-5 - R(6));
    } else {
        e.radius = 15.0f;
        e.values[0] = -5.0f;
    }
    e.angle2 = 0;
    e.alpha = 0;
    for (int k = 1; k < 4; ++k)
        prim->m_elements[k].state = 0;
    return true;
}

} // namespace

void SetRoutines() {
    using namespace effect_rows;
    ProcessFourRings.fn = &FourRings;
    ProcessCastingCircle.fn = &CastingCircleRoutine;
    ProcessBeginSpell.fn = &BeginSpell;
    ProcessHealRings.fn = &HealRings;
    ProcessRingStack.fn = &RingStack;
    ProcessSpinRing.fn = &SpinRing;
    ProcessExpandingRings.fn = &ExpandingRings;
    ProcessGroundRing.fn = &GroundRing;
    ProcessShockPulses.fn = &ShockPulses;
    ProcessDelayedBall.fn = &DelayedBall;
}

} // namespace casting_circles_and_ring_stacks
