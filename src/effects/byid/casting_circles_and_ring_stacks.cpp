/*
 * Lays rings, casting circles, droplets, lights and rocks by launching primitives and filling in
 * their sub-records, which the primitive's kind then reads. Routines are called with the effect
 * and its row arguments, and build on frame 0 or a few set frames; other frames at most follow the
 * owner or rewind the count. A launch that gives null is passed over quietly. RingSubRecord writes
 * ring defaults that callers then adjust, so that order matters. The rocks alone do not follow the
 * owner, and they launch four primitives at once. SetRoutines hooks the routines to their rows.
 */
#include "effects/byid/casting_circles_and_ring_stacks.h"

#include <algorithm>

#include "app/mode_messages.h"
#include "effects/byid/common_frame.h"
#include "effects/byid/effect_routines.h"
#include "effects/byid/vel_effect.h"
#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_world.h"
#include "render/math/trig_tables.h"
#include "world/game_services.h"

// Sub-record fields as the primitives read them: .hold is faceAngle, .tilt angle, .radius
// limit, .angle heading, .seg values, .segFlag modes, .dir angle2, .speed radius, .target pos,
// .pos pos2, .vec vel, .pos2 vel2.

namespace casting_circles_and_ring_stacks {

namespace {

using effect_frame::QuietAll;
using effect_frame::R;
using effect_rows::CallArgs;

constexpr const char* kBeginSpellWave = "effect\\EF_BeginSpell.wav";

// Null is handed back before the texture is set, so callers have to test the result. The one
// texture goes over as an array of length 1.
CEffectPrim* Launch(CVelEffect& effect, int kind, const char* texture) {
    CEffectPrim* prim = effect_frame::LaunchForEffectLife(effect, kind);
    if (!prim)
        return nullptr;
    effect_frame::SetPrimTextures(*prim, &texture, 1);
    return prim;
}

void ClearSegments(PrimElement& e) {
    std::fill(std::begin(e.values), std::end(e.values), 0.0f);
    std::fill(e.modes, e.modes + 21, uint8_t(0));
}

// The names differ from the sub-record's: radius goes to limit, speed to the field called radius,
// dir to angle2 and tilt to angle.
struct Ring {
    float radius;
    int angle;
    float speed;
    int dir;
    int tilt;
};

// Resets frame, alpha and the segments, so a caller that wants other values sets them afterwards.
// faceAngle is not touched here and is left to the caller.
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

// Variants not listed, 2 and 22 among them, keep the scale of 5 that CastingCircle sets first.
constexpr CircleVariant kCircleScales[] = {{1, 8.0f}, {3, 10.0f}, {4, 11.0f},
                                           {5, 4.0f}, {6, 12.0f}, {15, 7.0f}};

constexpr int kCircleLifetime = 56;
// Rings of an effect this short appear one after another.
constexpr int kStaggeredLifetime = 60;

// The life is raised before the launch because the primitive is launched for the effect's life,
// and the stagger test at the end reads the same life.
void CastingCircle(CVelEffect& effect, int startAngle, const char* texture, int variant) {
    effect_frame::RaiseLifetime(effect, kCircleLifetime);
    CEffectPrim* prim = Launch(effect, 30, texture);
    if (!prim)
        return;
    prim->m_scale = 5.0f;
    for (const CircleVariant& v : kCircleScales)
        if (v.variant == variant)
            prim->m_scale = v.scale;
    // The four rings shrink by 1 from this base: variant 3 gets radii 20, 19, 18 and 17.
    const float base = variant == 2 ? 25.0f : variant == 22 ? 15.0f : 20.0f;
    static constexpr int kAngles[4] = {180, 270, 0, 90};
    for (int k = 0; k < 4; ++k) {
        PrimElement& e = prim->m_elements[k];
        RingSubRecord(e, {base - float(k), kAngles[k], 4.1f, 80, 360});
        // With a start of 45 the rings get 180, 135, 90 and 45; with 25 they get 160, 115, 70 and
        // 25, which tells apart two circles laid together.
        e.alpha = int16_t(startAngle + 45 * (3 - k));
        e.faceAngle = int16_t(variant);
    }
    // Short effects get alpha 0 and frames 0, -5, -10 and -15 instead, so startAngle makes no
    // difference to them. This has to follow the loop above, whose RingSubRecord call sets each
    // frame to 0.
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

// From ring to ring the angle falls by 20, from 90 to 30, while the speed rises and the segment
// values drop from 3.0 to 1.5. The sound stands outside the launch test, so it is played even
// without a primitive.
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

// Variant 2 is the narrow stack, with radius 15 and direction 70; variant 3 is wide like the rest
// but has a scale of 17. Headings are 0, 90, 180 and 270, speeds 1 to 4.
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
    PrimElement& e = effect_frame::FirstSubRecordOnly(*prim);
    e.angle = 360;
    e.limit = 15.0f;
    // Heading and alpha are drawn afresh for each launch, so two rings laid on the same frame need
    // not match.
    e.heading = int16_t(R(360));
    e.alpha = int16_t(R(100));
    e.radius = 2.6f;
    e.angle2 = 80;
    ClearSegments(e);
    return true;
}

// Launches a new primitive on each of frames 0 to 3, four rings at a time, sixteen in all.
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
        // The steps run on across the launches: frame 0 gives 0.5 to 2.0, frame 1 gives 2.5 to
        // 4.0, and the last ring of frame 3 gets 8.0.
        const float base = 2.0f * float(f) + 0.5f * float(k + 1);
        e.radius = base;
        // Saved before the jitter is added, so pos2.x holds the even step and radius the uneven
        // one.
        e.pos2.x = base;
        const float jitter = 0.1f * float(R(21));
        // Even rings are slowed and odd ones quickened: on frame 2 ring 1 has a base of 5.0, and a
        // draw of 10 makes it 6.0.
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

// Indexed by variant, so the order of the rows matters.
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
    // The variant is a signed byte, so both ends are tested before it indexes the table. One
    // outside 0 to 2 still gets a ring, with limit, alpha, faceAngle and the first two values as
    // the launch left them.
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
    // Winds an endless effect back to its start just before its count runs out, and sets the life
    // again. As this comes before the frame test, pulses are launched afresh in the same call.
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
        // The rings start at counts 0, -20, -40 and -60, and the second launch, on frame 10, falls
        // halfway between those steps.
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
    // Unlike in CastingCircle, no scale is set beforehand: a variant not listed keeps the one from
    // the launch.
    for (const CircleVariant& v : kBallScales)
        if (v.variant == variant)
            prim->m_scale = v.scale;
    PrimElement& e = prim->m_elements[0];
    e.state = 1;
    e.frame = args.i[0];
    if (variant == 3) {
        e.radius = 13.0f;
        // A draw of 4 gives -9, where the other variants have a fixed -5.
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

// A column of motes at one height step: the owner's, not the lens motes'.
bool RisingMoteColumn(CVelEffect& effect, const CallArgs& args) {
    effect_frame::FollowOwner(effect);
    if (effect.m_frame != 0)
        return true;
    CEffectPrim* prim = Launch(effect, 27, args.texture);
    if (!prim)
        return true;
    prim->m_scale = 0.0f;
    // A step of 5 puts all four points of each sub-record at y -10. The points coincide at first;
    // the random angles in values 0 to 7 are what differs between sub-records.
    const Vector3d up{0.0f, -2.0f * float(args.i[0]), 0.0f};
    const bool second = args.i[1] == 2;
    for (PrimElement& e : prim->m_elements) {
        e.state = 1;
        e.limit = 0.15f;
        e.radius = 1.0f;
        for (int n = 0; n < 4; ++n)
            e.values[n] = float(R(360));
        Vector3d* points[4] = {&e.vel, &e.pos, &e.vel2, &e.pos2};
        for (int n = 0; n < 4; ++n) {
            *points[n] = up;
            e.values[4 + n] = float(R(360));
        }
        e.modes[0] = 1;
        e.modes[1] = second ? 2 : 0;
    }
    return true;
}

// The droplet points in their drawing order: .vec, .target, .pos2, .pos.
void DropletPoints(PrimElement& e, Vector3d* (&points)[4]) {
    // The pointers lead into e itself, so writing through them changes the sub-record, and they
    // are good only while it lives. Variant 4 spaces its heights by this order.
    points[0] = &e.vel;
    points[1] = &e.pos;
    points[2] = &e.vel2;
    points[3] = &e.pos2;
}

const char* DropletTexture(int variant) {
    if (variant < 1)
        return "effect\\freezing_circle.bmp";
    return variant == 3 ? "effect\\ghost.bmp" : "effect\\whitelight.tga";
}

float DropletSpeed(int variant) {
    switch (variant) {
    case 1:
    case 4:
    case 5:
    case 6:
        return 2.4f;
    case 3:
        return 3.2f;
    default:
        // Variants 0, 2, 7 and negative ones end here with 0.8, those from 8 up with 2.4.
        return variant >= 8 ? 2.4f : 0.8f;
    }
}

// Variant 3 shows one sub-record, 7 and 8 show two, the rest four. DropletBurst fills in the
// points of the others all the same.
bool DropletActive(int variant, int k) {
    if (variant == 3)
        return k == 0;
    if (variant == 7 || variant == 8)
        return k < 2;
    return true;
}

// What a variant adds after the droplet points.
void DropletVariantModes(PrimElement& e, int variant, Vector3d* const (&points)[4]) {
    // Has to come after the points are filled, since variants 4 to 7 replace the y drawn there;
    // the others keep it.
    switch (variant) {
    case 4:
        // In drawing order the heights are -40, -50, -60 and -70.
        for (int n = 0; n < 4; ++n)
            points[n]->y = -40.0f - 10.0f * float(n);
        e.modes[0] = 14;
        return;
    case 5:
    case 7:
    case 8:
        if (variant != 8)
            for (Vector3d* p : points)
                p->y = 0.0f;
        e.modes[0] = 15;
        std::fill(e.modes + 1, e.modes + 5, uint8_t(0));
        // Three variants share mode 15, so the variant goes along to tell them apart.
        e.modes[5] = uint8_t(variant);
        return;
    case 6:
        for (Vector3d* p : points)
            p->y = -40.0f - float(R(40));
        e.modes[0] = 16;
        return;
    case 1:
        e.modes[0] = 1;
        return;
    case 3:
        e.modes[0] = 11;
        return;
    case 0:
    case 2:
        e.modes[0] = 0;
        return;
    default:
        return;
    }
}

bool DropletBurst(CVelEffect& effect, const CallArgs& args) {
    effect_frame::FollowOwner(effect);
    // Runs before the frame test, which therefore sees any change it makes to the count.
    effect_frame::EndlessRestart(effect);
    if (effect.m_frame != 0)
        return true;
    const int variant = int8_t(args.i[0]);
    CEffectPrim* prim = Launch(effect, 29, DropletTexture(variant));
    if (!prim)
        return true;
    prim->m_scale = variant == 2 ? 7.0f : 0.0f;
    for (int k = 0; k < 4; ++k) {
        PrimElement& e = prim->m_elements[k];
        e.state = DropletActive(variant, k) ? 1 : 0;
        e.limit = variant == 3 ? 0.6f : 0.15f;
        e.radius = DropletSpeed(variant);
        Vector3d* points[4];
        DropletPoints(e, points);
        for (int n = 0; n < 4; ++n) {
            Vector3d& p = *points[n];
            p.x = p.z = 0.0f;
            // Variant 3 scatters its points in x and z, a draw of 0 giving -8 and one of 14 giving
            // 6. Variant 6 scatters in x alone, and the rest stay at x and z 0.
            if (variant == 3) {
                p.x = float(R(15) - 8);
                p.z = float(R(15) - 8);
            } else if (variant == 6) {
                p.x = float(R(35) - 17);
            }
            p.y = float(R(100));
            // Each point owns four values: point 0 has 0 to 3 and point 3 has 12 to 15, so no two
            // points share one.
            for (int m = 0; m < 4; ++m)
                e.values[4 * n + m] = float(R(360));
        }
        DropletVariantModes(e, variant, points);
    }
    return true;
}

bool LightDroplets(CVelEffect& effect, const CallArgs& args) {
    effect_frame::FollowOwner(effect);
    effect_frame::EndlessRestart(effect);
    if (effect.m_frame != 0)
        return true;
    CEffectPrim* prim = Launch(effect, 130, "effect\\whitelight.tga");
    if (!prim)
        return true;
    const int variant = int8_t(args.i[0]);
    prim->m_scale = 0.0f;
    for (int k = 0; k < 4; ++k) {
        PrimElement& e = prim->m_elements[k];
        e.state = variant == 1 && k > 0 ? 0 : 1;
        e.limit = 0.15f;
        e.radius = 2.4f;
        Vector3d* points[4];
        DropletPoints(e, points);
        for (int n = 0; n < 4; ++n) {
            Vector3d& p = *points[n];
            p.x = p.z = 0.0f;
            // Variant 1 keeps its first point in the middle; otherwise a draw of 0 gives -20 and a
            // draw of 20 gives 0.
            if (n > 0 || variant != 1) {
                p.x = float(R(41) - 20);
                p.z = float(R(41) - 20);
            }
            p.y = 0.0f;
            for (int m = 0; m < 4; ++m)
                e.values[4 * n + m] = float(R(360));
        }
        // The end of a fill range is not included: this clears modes 7 to 14, and the later one
        // modes 1 to 4. Mode 6 is not written.
        std::fill(e.modes + 7, e.modes + 15, uint8_t(0));
        e.modes[0] = uint8_t(variant);
        std::fill(e.modes + 1, e.modes + 5, uint8_t(0));
        e.modes[5] = variant == 2 ? 10 : 8;
    }
    return true;
}

bool TargetLights(CVelEffect& effect, const CallArgs& args) {
    effect_frame::FollowOwner(effect);
    if (effect.m_frame != 0)
        return true;
    CEffectPrim* prim = Launch(effect, 111, args.texture);
    if (!prim)
        return true;
    const int variant = int8_t(args.i[0]);
    prim->m_scale = 0.0f;
    QuietAll(*prim);
    // The position is copied into the points on frame 0 alone, so a later change of m_targetPos
    // does not reach them from here.
    const Vector3d& T = effect.m_targetPos;
    for (int k = 0; k < 2; ++k) {
        PrimElement& e = prim->m_elements[k];
        e.state = 1;
        e.limit = 0.07f;
        e.radius = 1.0f + 0.1f * float(R(11));
        e.frame = 0;
        // Three points take twelve angles, values 0 to 11; values 12 to 14 hold a zero for each
        // point, and 15 depends on the variant.
        Vector3d* points[3] = {&e.vel, &e.pos, &e.vel2};
        for (int n = 0; n < 3; ++n) {
            *points[n] = T;
            for (int m = 0; m < 4; ++m)
                e.values[4 * n + m] = float(R(360));
            e.values[12 + n] = 0.0f;
        }
        e.values[15] = variant == 2 ? 4.0f : variant == 3 ? float(1 + R(3)) : 0.0f;
    }
    return true;
}

bool FallingLight(CVelEffect& effect, const CallArgs& args) {
    effect_frame::FollowOwner(effect);
    if (effect.m_frame != 0)
        return true;
    CEffectPrim* prim = Launch(effect, 109, args.texture);
    if (!prim)
        return true;
    prim->m_scale = 0.0f;
    PrimElement& e = effect_frame::FirstSubRecordOnly(*prim);
    e.radius = 2.5f;
    e.values[10] = effect.m_targetPos.y;
    e.values[13] = e.values[14] = e.values[15] = 0.0f;
    for (int n = 0; n < 4; ++n)
        e.values[n] = float(R(360));
    e.pos2.x = 0.0f;
    // With a sine of 1 at 90 degrees and 0 at 0, this comes to (-30, -40, 0).
    e.vel = {-30.0f * g_sinTable[90], -(20.0f * g_sinTable[0]) - 40.0f, 0.0f};
    return true;
}

// One ring of the heart: its radius, speed and direction.
void HeartRing(PrimElement& e, const CVelEffect& effect, float radius, float speed, int dir,
               float x, float z) {
    // The fields are set here and not through RingSubRecord, which would clear the modes that this
    // ring fills with 33.
    e.state = 1;
    e.frame = 0;
    e.angle = 360;
    e.limit = radius;
    e.heading = int16_t(R(360));
    e.alpha = 0;
    e.radius = speed;
    e.angle2 = int16_t(dir);
    // For an effect of 80 frames this is 55.
    e.faceAngle = int16_t(int16_t(effect.m_lifetime) - 25);
    e.pos = {x, 1234.5f, z};
    std::fill(std::begin(e.values), std::end(e.values), 0.0f);
    std::fill(e.modes, e.modes + 21, uint8_t(33));
}

bool RingCircle(CVelEffect& effect, const CallArgs& args) {
    effect_frame::FollowOwner(effect);
    if (effect.m_frame != 0)
        return true;
    CEffectPrim* prim = Launch(effect, 110, args.texture);
    if (!prim)
        return true;
    prim->m_scale = 10.0f;
    HeartRing(prim->m_elements[0], effect, 12.0f, 2.3f, 86, args.f[0], args.f[1]);
    HeartRing(prim->m_elements[1], effect, 25.0f, 2.0f, 90, args.f[0], args.f[1]);
    prim->m_elements[2].state = prim->m_elements[3].state = 0;
    return true;
}

// Shares its kind and its ring sizes with the wide RingStack, so the mark in m_speedAccel is what
// sets the two apart; without it the kind would not see a slow stack.
bool RingStackSlow(CVelEffect& effect, const CallArgs& args) {
    effect_frame::FollowOwner(effect);
    if (effect.m_frame != 0)
        return true;
    CEffectPrim* prim = Launch(effect, 31, args.texture);
    if (!prim)
        return true;
    prim->m_scale = 0.0f;
    // The kind reads this width speed as the mark of the slow stack.
    prim->m_speedAccel = 99.0f;
    for (int k = 0; k < 4; ++k) {
        PrimElement& e = prim->m_elements[k];
        RingSubRecord(e, {25.0f, 90 * k, float(k + 1), 80, 360});
        e.faceAngle = int16_t(args.i[0]);
    }
    return true;
}

void ShakeForRocks() {
    CGameServices* mode = GameServices();
    if (!mode)
        return;
    mode->SendMsg(MM_SHAKE_VIEW, 1, 0, 0, 0);
    // The addresses sent lead into a local array that ends with this function, so the three values
    // have to be read while SendMsg runs.
    float strengths[3] = {1.0f, 0.24f, 0.2f};
    mode->SendMsg(MM_SET_VIEW, intptr_t(&strengths[0]), intptr_t(&strengths[1]),
                  intptr_t(&strengths[2]), 0);
}

// Stones and ice thrown up round the effect, where it started.
bool FallingRocks(CVelEffect& effect, const CallArgs&) {
    if (effect.m_frame != 0)
        return true;
    ShakeForRocks();
    for (int i = 0; i < 4; ++i) {
        CEffectPrim* prim = effect_frame::LaunchPrim(effect, 117, 0.0f, 0.0f, 0.0f);
        // A failed launch costs one rock, and the loop goes on to the rest.
        if (!prim)
            continue;
        prim->m_lifetime = effect.m_lifetime;
        prim->m_flags = 1;
        prim->m_ownerOffset = {0.0f, 10.0f, 0.0f};
        prim->m_scale = float(300 + R(50)) / 100.0f;
        prim->m_height = 18.0f;
        prim->m_angleY = float(R(360));
        prim->m_angleX = float(60 + R(40));
        // The tilt about X comes first and the turn about Y second; swapped, they would give
        // another direction. The copy to m_drawOrientation waits until both are in.
        prim->m_orientation.MakeRotationX(GetRadian(int32_t(prim->m_angleX)));
        prim->m_orientation.RotateY(GetRadian(int32_t(prim->m_angleY)));
        prim->m_drawOrientation = prim->m_orientation;
        prim->m_speed = 1.0f;
        prim->m_speedAccel = 0.01f;
        prim->m_alpha = 20.0f;
        prim->m_eventPeriod = 15;
        prim->m_changeFrame = 12;
        prim->m_nextSpeed = -1.2f;
        prim->m_nextSpeedAccel = 0.0f;
        // With a life of 60 this is frame 50.
        prim->m_fadeStartFrame = prim->m_lifetime - 10;
        const char* texture = i < 2 ? "effect\\stone.bmp" : "effect\\ice.tga";
        effect_frame::SetPrimTextures(*prim, &texture, 1);
    }
    return true;
}

} // namespace

// Has to run before the casting table lays its paired circles: that code goes through
// ProcessCastingCircle.fn and lays none while it is null.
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
    ProcessRisingMoteColumn.fn = &RisingMoteColumn;
    ProcessDropletBurst.fn = &DropletBurst;
    ProcessLightDroplets.fn = &LightDroplets;
    ProcessTargetLights.fn = &TargetLights;
    ProcessFallingLight.fn = &FallingLight;
    ProcessRingCircle.fn = &RingCircle;
    ProcessRingStackSlow.fn = &RingStackSlow;
    ProcessFallingRocks.fn = &FallingRocks;
}

} // namespace casting_circles_and_ring_stacks
