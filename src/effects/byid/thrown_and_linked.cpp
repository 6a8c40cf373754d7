/*
 * Lays out primitives for effects that throw, raise, link or ring things: a routine launches one,
 * fills its sub-records with start values and does not touch it again. Every routine follows the
 * owner on each call but launches only on the frames it picks, usually frame 0, so it relies on
 * CVelEffect::OnProcess to advance m_frame. The target point, linked id, level and extra
 * parameters are read from the effect on that frame and must have arrived by then. A failed launch
 * is skipped without ending the effect, because all routines return true. SetRoutines makes them
 * reachable through the effect_rows entries.
 */
#include "effects/byid/thrown_and_linked.h"

#include <algorithm>
#include <cmath>

#include "actors/game_actor.h"
#include "effects/byid/common_frame.h"
#include "effects/byid/effect_routines.h"
#include "effects/byid/vel_effect.h"
#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_world.h"
#include "render/math/trig_tables.h"
#include "session/game_session.h"
#include "world/world.h"

// Field names of the sub-records as the primitives read them: .hold is faceAngle, .tilt angle,
// .radius limit, .angle heading, .seg values, .segFlag modes, .dir angle2, .speed radius,
// .target pos, .pos pos2, .vec vel, .pos2 vel2.

namespace thrown_and_linked {

namespace {

using effect_frame::R;
using effect_rows::CallArgs;

constexpr const char* kBoomerangWave = "effect\\cru_shield boomerang.wav";
constexpr const char* kHealWave = "_heal_effect.wav";

// The launch every routine here shares: kept as the last, render flags 5, the effect's
// lifetime, the texture table.
CEffectPrim* Launch(CVelEffect& effect, int kind, const char* const* textures, int count) {
    CEffectPrim* prim = effect_frame::LaunchForEffectLife(effect, kind);
    // Callers get the null passed on and must test for it before they write any sub-record.
    if (!prim)
        return nullptr;
    effect_frame::SetPrimTextures(*prim, textures, count);
    return prim;
}

// The address of the parameter itself serves as a one-entry array, so that array exists only until
// this call returns.
CEffectPrim* Launch(CVelEffect& effect, int kind, const char* texture) {
    return Launch(effect, kind, &texture, 1);
}

// Sub-record 0 belongs to the caller and is not touched. The rest are switched on with alpha 0,
// which is the difference from QuietSubRecords, where they are switched off.
void TrailingSubRecords(CEffectPrim& prim) {
    for (int k = 1; k < CEffectPrim::kElementCount; ++k) {
        prim.m_elements[k].state = 1;
        prim.m_elements[k].alpha = 0;
    }
}

// For primitives where sub-record 0 alone is to run; the loop starts at 1 so the order against the
// caller's own writes does not matter.
void QuietSubRecords(CEffectPrim& prim) {
    for (int k = 1; k < CEffectPrim::kElementCount; ++k) {
        prim.m_elements[k].state = 0;
        prim.m_elements[k].alpha = 0;
    }
}

// Clears the whole values array but a fixed 21 modes, so modes must never shrink below 21 entries.
// Anything stored in either array before this call is lost.
void ClearSegments(PrimElement& e) {
    std::fill(std::begin(e.values), std::end(e.values), 0.0f);
    std::fill(e.modes, e.modes + 21, uint8_t(0));
}

// Height is left out on purpose of the sum: a target 30 away in x and 40 in z gives 50 whatever
// its y. The height difference is spread over the flight by Slope.
float GroundDistance(const CVelEffect& effect) {
    const float dx = effect.m_targetPos.x - effect.m_pos.x;
    const float dz = effect.m_targetPos.z - effect.m_pos.z;
    return std::sqrt(dx * dx + dz * dz);
}

// The slope towards the target's height; a target at the effect itself has none.
float Slope(float step, float radius, float rise) {
    // Height change per step, so that the rise is complete when the ground distance is. With step
    // 2, distance 50 and rise 25 it gives 1 per step, and 25 steps cover both. The test also
    // prevents a division by zero.
    return radius > 0.0f ? step / radius * rise : 0.0f;
}

// A thrown object's start: the primitive sits at the target, and its one moving element runs
// over the ground distance at the speed given.
PrimElement& StartThrow(const CVelEffect& effect, CEffectPrim& prim, float speed) {
    // Callers rely on limit being filled here, since they derive the slope and sometimes the step
    // length from it; they must call this before working those out.
    prim.m_scale = 0.0f;
    prim.m_offset = effect.m_targetPos;
    PrimElement& e = prim.m_elements[0];
    e.state = 1;
    e.frame = 0;
    // As the field list above says, limit takes the distance and radius takes the speed; neither
    // is a size here.
    e.limit = GroundDistance(effect);
    e.radius = speed;
    e.values[8] = 0.0f;
    e.alpha = 255;
    return e;
}

bool ThrowToTarget(CVelEffect& effect, const CallArgs& args) {
    effect_frame::FollowOwner(effect);
    // Later frames only follow the owner. A launch that fails on frame 0 is therefore not tried
    // again unless m_frame returns to 0.
    if (effect.m_frame != 0)
        return true;
    effect_frame::PlayEffectSound(effect, kBoomerangWave);
    CEffectPrim* prim = Launch(effect, 42, args.texture);
    if (!prim)
        return true;
    const Vector3d& E = effect.m_pos;
    const Vector3d& T = effect.m_targetPos;
    PrimElement& e = StartThrow(effect, *prim, 7.0f);
    e.pos = {E.x, E.y - 8.0f, E.z};
    e.heading = 0;
    e.values[1] = 2.0f;
    // Uses the step and distance set just above, so values[1] and limit must already hold their
    // final numbers.
    e.values[2] = Slope(e.values[1], e.limit, T.y - E.y);
    e.angle = 0;
    e.modes[0] = e.modes[1] = e.modes[2] = 0;
    TrailingSubRecords(*prim);
    return true;
}

bool BoomerangShield(CVelEffect& effect, const CallArgs& args) {
    effect_frame::FollowOwner(effect);
    const int f = effect.m_frame;
    // Lets frames 0, 3, 6, 9 and 12 through, which makes five launches. The test for negative
    // frames is needed because -3 % 3 is also 0.
    if (f < 0 || f > 12 || f % 3 != 0)
        return true;
    // Only the first of the five launches plays the sound.
    if (f == 0)
        effect_frame::PlayEffectSound(effect, kBoomerangWave);
    CEffectPrim* prim = Launch(effect, 116, args.texture);
    if (!prim)
        return true;
    const Vector3d& E = effect.m_pos;
    prim->m_scale = 0.0f;
    PrimElement& e = prim->m_elements[0];
    e.state = 1;
    e.frame = 0;
    e.pos = {E.x, E.y - 8.0f, E.z};
    e.radius = 5.0f;
    e.values[8] = 0.0f;
    e.alpha = 25;
    e.heading = int16_t(R(360));
    e.values[1] = 2.5f;
    // Moves the start back against the heading by 15 steps of 2.5, that is 37.5 units. Heading and
    // values[1] must be set first, and the heading must be a valid index into both tables.
    e.pos.x -= 15.0f * e.values[1] * g_cosTable[e.heading];
    e.pos.z -= 15.0f * e.values[1] * g_sinTable[e.heading];
    e.angle = 0;
    e.modes[0] = 0;
    e.modes[2] = 0;
    TrailingSubRecords(*prim);
    return true;
}

bool RisingPicture(CVelEffect& effect, const CallArgs& args) {
    effect_frame::FollowOwner(effect);
    if (effect.m_frame != 0)
        return true;
    CEffectPrim* prim = Launch(effect, 87, args.texture);
    if (!prim)
        return true;
    // Only the low byte of the argument counts, read as signed: 258 becomes 2 and 255 becomes -1.
    const int variant = int8_t(args.i[0]);
    // Also guards the shade table below, whose three entries are indexed by variant - 1. Variant
    // 2, for example, gets radius 8, vel.y -80, modes[2] 9 and shade 3.
    const bool potion = variant >= 1 && variant <= 3;
    prim->m_scale = 0.0f;
    PrimElement& e = prim->m_elements[0];
    e.state = 1;
    e.frame = 0;
    e.radius = variant == 0 ? 12.0f : variant == 4 ? 14.0f : 8.0f;
    e.alpha = 0;
    e.vel.x = 0.0f;
    e.vel.z = 0.0f;
    e.vel.y = variant == 0 ? -115.0f : variant == 4 ? -115.0f - float(R(56)) : -80.0f;
    e.heading = 0;
    e.values[1] = 3.0f;
    e.angle = int16_t(R(360));
    e.modes[0] = 0;
    e.modes[2] = potion ? 9 : 7;
    if (potion) {
        static constexpr uint8_t kPotionShades[] = {1, 3, 4};
        e.modes[3] = kPotionShades[variant - 1];
    }
    // The variant is handed on as a byte, so a negative one arrives as a large number: -1 becomes
    // 255.
    e.modes[4] = uint8_t(variant);
    TrailingSubRecords(*prim);
    return true;
}

bool CenterFlare(CVelEffect& effect, const CallArgs& args) {
    effect_frame::FollowOwner(effect);
    if (effect.m_frame != 0)
        return true;
    CEffectPrim* prim = Launch(effect, 89, args.texture);
    if (!prim)
        return true;
    const int r = args.i[0];
    const int variant = int8_t(args.i[1]);
    // Variants 2, 3 and 6 start their frame count at 0, all others at -24.
    const bool fromZero = variant == 2 || variant == 3 || variant == 6;
    const int spread = variant == 3 ? 7 : 22;
    for (int k = 0; k < CEffectPrim::kElementCount; ++k) {
        PrimElement& e = prim->m_elements[k];
        e.state = 1;
        e.values[4] = float(variant);
        e.frame = fromZero ? 0 : -24;
        e.radius = 2.0f;
        // Spaces the four sub-records a quarter turn apart and turns the whole set by the first
        // argument. With r = 2 and spread 22 the angles are 44, 134, 224 and 314; variant 3 turns
        // by 7 per unit instead.
        e.angle2 = int16_t(90 * k + spread * r);
        e.heading = int16_t(R(360));
        e.alpha = 0;
        e.values[0] = -12.0f;
    }
    return true;
}

// Takes nothing from the row's arguments; texture, sound and sizes are fixed here.
bool HealSparkle(CVelEffect& effect, const CallArgs&) {
    effect_frame::FollowOwner(effect);
    if (effect.m_frame != 0)
        return true;
    effect_frame::PlayEffectSound(effect, kHealWave, 150.0f);
    CEffectPrim* prim = Launch(effect, 58, "effect\\pikapika2.bmp");
    if (!prim)
        return true;
    const Vector3d& E = effect.m_pos;
    prim->m_scale = 0.0f;
    PrimElement& e = prim->m_elements[0];
    e.state = 1;
    e.frame = 0;
    e.radius = 10.0f;
    e.values[8] = 0.0f;
    e.alpha = 0;
    e.pos = {E.x, E.y - 12.0f, E.z};
    e.values[6] = 0.02f;
    e.angle = int16_t(R(360));
    e.modes[0] = 0;
    e.modes[2] = 1;
    e.values[8] = float(R(360));
    QuietSubRecords(*prim);
    return true;
}

bool ShockWave(CVelEffect& effect, const CallArgs& args) {
    effect_frame::FollowOwner(effect);
    if (effect.m_frame != 0)
        return true;
    CEffectPrim* prim = Launch(effect, 98, args.texture);
    if (!prim)
        return true;
    prim->m_scale = 0.0f;
    PrimElement& e = prim->m_elements[0];
    e.state = 1;
    e.frame = 0;
    e.radius = 5.0f;
    e.alpha = 0;
    // Sits at the target point, not at the owner, so the target must be set before frame 0.
    e.pos = effect.m_targetPos;
    e.angle = int16_t(R(360));
    // Turned 90 degrees from the direction to the target, and wrapped before it is narrowed to 16
    // bits.
    e.angle2 = int16_t(WrapDegree(effect_frame::TargetDirection(effect) + 90));
    QuietSubRecords(*prim);
    return true;
}

// What a thrown item's variant changes: its frame, speed, step, tilt and drawing mode.
struct ThrownVariant {
    // The search key. Rows are matched by this value and not by their position in the table.
    int variant;
    // The effect frame on which the item is launched, so variants 10 and 11 start later than the
    // rest.
    int frame;
    float speed;
    float step; // 0: the distance over 25
    int16_t tilt;
    uint8_t mode;
    // With -1 modes[3] is not written at all; values from 0 up are stored as they are.
    int shade; // -1 none, -2 the effect's level
};

constexpr ThrownVariant kThrownVariants[] = {
    {0, 0, 3.0f, 0.0f, 0, 8, -1},    {1, 0, 3.0f, 0.0f, 0, 9, -2}, {2, 0, 2.0f, 2.0f, 0, 0, -1},
    {3, 0, 4.0f, 3.0f, 330, 15, -1}, {10, 5, 3.0f, 0.0f, 0, 9, 4}, {11, 10, 3.0f, 0.0f, 0, 9, 4},
};

// Returns a copy, so the fallback can be altered without touching the table. Variant 12 takes the
// row of variant 10 but launches on frame 0 instead of 5; variant 7 or -1 takes the row of variant
// 0.
ThrownVariant ThrownVariantOf(int variant) {
    for (const ThrownVariant& v : kThrownVariants)
        if (v.variant == variant)
            return v;
    // Variants above 11 draw as the other fire bottles; any other as a plain bottle.
    ThrownVariant v = variant >= 10 ? kThrownVariants[4] : kThrownVariants[0];
    if (variant >= 10)
        v.frame = 0;
    v.variant = variant;
    return v;
}

// Searched only to 99 steps: a throw further away keeps its default count.
constexpr int kThrownStepSearch = 100;

bool ThrownItem(CVelEffect& effect, const CallArgs& args) {
    effect_frame::FollowOwner(effect);
    const ThrownVariant v = ThrownVariantOf(int8_t(args.i[0]));
    // The variant has to be worked out before this test, because it decides the acting frame. The
    // effect's lifetime must reach past that frame or nothing is thrown.
    if (effect.m_frame != v.frame)
        return true;
    CEffectPrim* prim = Launch(effect, 53, args.texture);
    if (!prim)
        return true;
    const Vector3d& E = effect.m_pos;
    const Vector3d& T = effect.m_targetPos;
    PrimElement& e = StartThrow(effect, *prim, v.speed);
    e.pos = {E.x, 0.0f, E.z};
    // The start height goes into vel.y while pos.y stays 0, unlike ThrowToTarget, which puts the
    // height into pos.y.
    e.vel.y = E.y - 8.0f;
    e.heading = 0;
    // Without a fixed step the flight is cut into 25 equal steps, so a distance of 100 gives a
    // step of 4. This needs the limit that StartThrow has just stored.
    e.values[1] = v.step > 0.0f ? v.step : e.limit / 25.0f;
    e.values[2] = Slope(e.values[1], e.limit, T.y - E.y);
    e.angle = v.tilt;
    e.modes[0] = 0;
    e.values[7] = 0.0f;
    e.modes[2] = v.mode;
    if (v.shade == -2)
        e.modes[3] = uint8_t(effect.m_level);
    else if (v.shade >= 0)
        e.modes[3] = uint8_t(v.shade);
    // Finds the first step count that goes beyond the distance. With step 2 and distance 50 it is
    // 26, since 25 steps land exactly on 50 and the test is strict. At a distance of 198 or more
    // with that step, or with a step of 0, nothing matches and modes[1] is not written.
    for (int i = 0; i < kThrownStepSearch; ++i)
        if (float(i) * e.values[1] > e.limit) {
            e.modes[1] = uint8_t(i);
            break;
        }
    TrailingSubRecords(*prim);
    return true;
}

// The actor a link joins: by the exact id when one came with the target point, else by the
// float the target's height carries.
CRenderObject* LinkedActor(const CVelEffect& effect, float carried) {
    uint32_t id = effect.m_linkedActorId;
    // The exact id is preferred because a float holds whole numbers exactly only up to 16777216;
    // 16777217 would come back as its neighbour. Once an exact id was given there is no fallback
    // to the float, even if that id is 0.
    if (!effect.m_hasLinkedActorId) {
        // Written as a negated comparison so that a NaN is refused along with zero and negative
        // values.
        if (!(carried > 0.0f))
            return nullptr;
        id = uint32_t(effect_frame::FloatToInt(carried));
    }
    if (id == 0)
        return nullptr;
    // The player's own id is answered by PrimPlayer and not looked up in the world.
    if (id == g_session.m_accountId)
        return PrimPlayer();
    CWorld* world = PrimWorld();
    return world ? world->GetActor(id) : nullptr;
}

struct LinkLook {
    const char* texture;
    float width;
    float look;
};

// Joins the effect's position with that of another actor, both taken once on frame 0. The routines
// that call it differ only in texture, width and look number.
void LinkOwner(CVelEffect& effect, const LinkLook& look) {
    effect_frame::FollowOwner(effect);
    if (effect.m_frame != 0)
        return;
    CEffectPrim* prim = Launch(effect, 38, look.texture);
    if (!prim)
        return;
    PrimElement& e = prim->m_elements[0];
    e.state = 1;
    e.frame = 0;
    e.alpha = 45;
    e.radius = 0.0f;
    e.limit = look.width;
    e.values[4] = look.look;
    e.pos2 = effect.m_pos;
    // For links the target's y is not a height: it may carry the actor's id, as InitEffect stores
    // its y argument there. The raw value is kept in values[0] and also used for the lookup below.
    e.values[0] = effect.m_targetPos.y;
    if (const CRenderObject* actor = LinkedActor(effect, e.values[0]))
        e.vel2 = actor->m_pos;
    else
        e.state = 0;
    for (int k = 1; k < CEffectPrim::kElementCount; ++k)
        prim->m_elements[k].state = 0;
}

bool CloudLink(CVelEffect& effect, const CallArgs& args) {
    const float look = int8_t(args.i[0]) == 2 ? 4.0f : 0.0f;
    LinkOwner(effect, {"effect\\cloud11.tga", 0.4f, look});
    return true;
}

bool FlareLinkNarrow(CVelEffect& effect, const CallArgs&) {
    LinkOwner(effect, {"effect\\alpha_center.tga", 0.2f, 2.0f});
    return true;
}

bool FlareLinkWide(CVelEffect& effect, const CallArgs&) {
    LinkOwner(effect, {"effect\\alpha_center.tga", 0.7f, 3.0f});
    return true;
}

struct RingLayout {
    float radius;
    int16_t angle;
    float speed;
    float fastSpeed;
    int16_t dir;
};

// From ring to ring the radius falls by 2, the angle advances by 90 and the speed rises by 0.2.
// The fast speed is 9 above the normal one in each row.
constexpr RingLayout kTripleRings[3] = {
    {15.0f, 0, 3.9f, 12.9f, 55},
    {13.0f, 90, 4.1f, 13.1f, 50},
    {11.0f, 180, 4.3f, 13.3f, 45},
};

void LayTripleRing(CVelEffect& effect, const char* texture, float scale, bool fast) {
    CEffectPrim* prim = Launch(effect, 23, texture);
    if (!prim)
        return;
    prim->m_scale = scale;
    for (int k = 0; k < 3; ++k) {
        PrimElement& e = prim->m_elements[k];
        const RingLayout& ring = kTripleRings[k];
        e.state = 1;
        e.frame = 0;
        e.angle = 315;
        e.alpha = fast ? 50 : 120;
        if (fast)
            e.faceAngle = 1;
        e.pos.y = 0.0f;
        // Must stay ahead of any write to values or modes for this ring.
        ClearSegments(e);
        e.limit = ring.radius;
        e.heading = ring.angle;
        e.radius = fast ? ring.fastSpeed : ring.speed;
        e.angle2 = ring.dir;
    }
    // Only three rings are laid, so the fourth sub-record is switched off explicitly.
    prim->m_elements[3].state = 0;
}

bool TripleRing(CVelEffect& effect, const CallArgs& args) {
    effect_frame::FollowOwner(effect);
    // Runs before the frame test, so that a change it makes to m_frame takes effect in this same
    // call.
    effect_frame::EndlessRestart(effect);
    if (effect.m_frame == 0)
        LayTripleRing(effect, args.texture, int8_t(args.i[0]) == 1 ? 7.0f : 4.0f, false);
    return true;
}

bool TripleRingFast(CVelEffect& effect, const CallArgs& args) {
    effect_frame::FollowOwner(effect);
    if (effect.m_frame == 0)
        LayTripleRing(effect, args.texture, 0.0f, true);
    return true;
}

constexpr const char* kAuraTextures[] = {"effect\\super1.bmp", "effect\\super2.bmp",
                                         "effect\\super3.bmp", "effect\\super4.bmp",
                                         "effect\\super5.bmp"};

// The four layers of an aura ring, each a height, then four segments: its first layer is at
// first, the next ones step apart.
void AuraLayers(PrimElement& e, float first, float step) {
    // The layer heights lie in four separate vector fields, so they are reached through pointers.
    // The segments are packed in values, four per layer, and the last layer writes values[12] to
    // values[15].
    float* heights[4] = {&e.vel.y, &e.pos.y, &e.vel2.y, &e.pos2.y};
    for (int layer = 0; layer < 4; ++layer) {
        *heights[layer] = -float(R(10));
        float* seg = e.values + 4 * layer;
        seg[0] = 10.0f;
        // With first 70 and step 60 the layers get 70, 130, 190 and 250; the low aura gets 40, 80,
        // 120 and 160.
        seg[1] = first + step * float(layer);
        seg[2] = float(R(5));
        seg[3] = float(R(360));
    }
}

void LayAura(CVelEffect& effect, int kind, int count, int flag, bool low) {
    CEffectPrim* prim = Launch(effect, kind, kAuraTextures, 5);
    if (!prim)
        return;
    if (low)
        prim->m_scale = 0.0f;
    // All sub-records go off first, because the loop below turns on only the first n. A count of 0
    // or less therefore leaves every one off.
    for (PrimElement& e : prim->m_elements)
        e.state = 0;
    // There are four sub-records; a larger count is held to them.
    const int n = std::min(count, CEffectPrim::kElementCount);
    for (int k = 0; k < n; ++k) {
        PrimElement& e = prim->m_elements[k];
        e.state = 1;
        if (low)
            e.frame = 0;
        e.radius = low ? 2.0f : 3.5f;
        if (low)
            AuraLayers(e, 40.0f, 40.0f);
        else
            AuraLayers(e, 70.0f, 60.0f);
        e.modes[4] = uint8_t(flag);
    }
}

bool SuperAura(CVelEffect& effect, const CallArgs& args) {
    effect_frame::FollowOwner(effect);
    if (effect.m_frame == 0)
        LayAura(effect, 35, args.i[0], args.i[1], false);
    return true;
}

bool SuperAuraLow(CVelEffect& effect, const CallArgs& args) {
    effect_frame::FollowOwner(effect);
    if (effect.m_frame == 0)
        LayAura(effect, 99, args.i[0], args.i[1], true);
    return true;
}

// The variant picks scale, radius, alpha and fade value separately. Variant 3, for example, gets
// scale 110, radius 40, heading 358, alpha 50 and -0.4, while variant 5 gets 112, 30, 0, 250 and
// -0.5.
bool GroundCircle(CVelEffect& effect, const CallArgs& args) {
    effect_frame::FollowOwner(effect);
    if (effect.m_frame != 0)
        return true;
    CEffectPrim* prim = Launch(effect, 26, args.texture);
    if (!prim)
        return true;
    const int variant = int8_t(args.i[0]);
    const bool seal = variant == 4 || variant == 14;
    prim->m_scale = seal ? 111.0f : variant == 5 ? 112.0f : 110.0f;
    prim->m_elements[0].state = 1;
    for (int k = 1; k < CEffectPrim::kElementCount; ++k)
        prim->m_elements[k].state = 0;
    PrimElement& e = prim->m_elements[0];
    if (variant == 2 || variant == 3)
        e.radius = 40.0f;
    else if (seal)
        e.radius = effect.m_auxParams[0] > 0.0f ? effect.m_auxParams[0] : 40.0f;
    else
        e.radius = 30.0f;
    e.heading = 0;
    if (variant == 0 || variant == 2) {
        e.alpha = 200;
        e.values[0] = -0.5f;
    } else if (seal || variant == 5) {
        e.alpha = 250;
        e.values[0] = -0.5f;
    } else {
        e.heading = 358;
        e.alpha = 50;
        e.values[0] = -0.4f;
    }
    e.values[4] = float(variant);
    return true;
}

void LayTwinSparkle(CVelEffect& effect, const char* texture, float scale, float speed,
                    int16_t alpha) {
    CEffectPrim* prim = Launch(effect, 28, texture);
    if (!prim)
        return;
    prim->m_scale = scale;
    static constexpr int16_t kDirs[2] = {0, 180};
    // The first two sub-records run and point in opposite directions, 0 and 180; the others are
    // off.
    for (int k = 0; k < CEffectPrim::kElementCount; ++k)
        prim->m_elements[k].state = k < 2 ? 1 : 0;
    for (int k = 0; k < 2; ++k) {
        PrimElement& e = prim->m_elements[k];
        e.radius = speed;
        e.alpha = alpha;
        e.values[0] = -1.0f;
        e.angle2 = kDirs[k];
    }
}

bool TwinSparkle(CVelEffect& effect, const CallArgs& args) {
    effect_frame::FollowOwner(effect);
    if (effect.m_frame == 0)
        LayTwinSparkle(effect, args.texture, 4.0f, 46.0f, 25);
    return true;
}

bool TwinSparkleSized(CVelEffect& effect, const CallArgs& args) {
    effect_frame::FollowOwner(effect);
    effect_frame::EndlessRestart(effect);
    if (effect.m_frame != 0)
        return true;
    static constexpr float kScales[4] = {4.0f, 15.0f, 17.0f, 18.0f};
    const int variant = int8_t(args.i[0]);
    // The range check keeps the index inside the table: variant 3 gives scale 18 with speed 24,
    // and variant 7 falls back to scale 4 with speed 15.
    const float scale = variant >= 1 && variant <= 3 ? kScales[variant] : kScales[0];
    LayTwinSparkle(effect, args.texture, scale, variant == 3 ? 24.0f : 15.0f, 200);
    return true;
}

} // namespace

// The routines have internal linkage, so these pointers are the way to reach them from outside. A
// new routine needs its line here as well as an entry in effect_rows.
void SetRoutines() {
    using namespace effect_rows;
    ProcessThrowToTarget.fn = &ThrowToTarget;
    ProcessBoomerangShield.fn = &BoomerangShield;
    ProcessRisingPicture.fn = &RisingPicture;
    ProcessCenterFlare.fn = &CenterFlare;
    ProcessHealSparkle.fn = &HealSparkle;
    ProcessShockWave.fn = &ShockWave;
    ProcessThrownItem.fn = &ThrownItem;
    ProcessCloudLink.fn = &CloudLink;
    ProcessFlareLinkNarrow.fn = &FlareLinkNarrow;
    ProcessFlareLinkWide.fn = &FlareLinkWide;
    ProcessTripleRing.fn = &TripleRing;
    ProcessTripleRingFast.fn = &TripleRingFast;
    ProcessSuperAura.fn = &SuperAura;
    ProcessSuperAuraLow.fn = &SuperAuraLow;
    ProcessGroundCircle.fn = &GroundCircle;
    ProcessTwinSparkle.fn = &TwinSparkle;
    ProcessTwinSparkleSized.fn = &TwinSparkleSized;
}

} // namespace thrown_and_linked
