/*
 * Sends shock waves, slashes, streaks and winds out from an effect. A behaviour may be called
 * again and again, but a test of the effect's frame counter lets it launch only at its set moment
 * or moments; after that this code does not touch the primitive again. The launch comes first,
 * then the sub-records are filled, and a launch that gives no primitive ends the call quietly.
 * Most waves share one launcher and one writer, so they differ mainly in the numbers they pass.
 * SetRoutines ties the behaviours to their routine entries, which is the way in from outside.
 */
#include "effects/byid/ground_waves_and_wind.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "effects/byid/common_frame.h"
#include "effects/byid/effect_routines.h"
#include "effects/byid/texture_names.h"
#include "effects/byid/vel_effect.h"
#include "effects/prim/effect_prim.h"

// Sub-record fields as the primitives read them: .active is state, .tilt angle, .radius limit,
// .angle heading, .seg values, .segFlag modes, .dir angle2, .speed radius, .target pos; the
// primitive's m_vec is its m_ownerOffset.

namespace ground_waves_and_wind {

namespace {

using effect_frame::FollowOwner;
using effect_frame::QuietAll;
using effect_frame::R;
using effect_rows::CallArgs;

constexpr const char* kPurpleSlash = "effect\\purpleslash.tga";

// Names the textures only on a primitive that was launched; a null goes back to the caller, which
// has to test it before writing sub-records.
CEffectPrim* Launch(CVelEffect& effect, int kind, const char* const* textures, int count) {
    CEffectPrim* prim = effect_frame::LaunchForEffectLife(effect, kind);
    if (prim)
        effect_frame::SetNamedTextures(*prim, textures, count);
    return prim;
}
CEffectPrim* Launch(CVelEffect& effect, int kind, const char* texture) {
    // The parameter's own address serves as a list of one, and it lives only until this call
    // returns.
    return Launch(effect, kind, &texture, 1);
}

// The primitive starts at the effect and heads for the target.
void PlaceAtEffect(CEffectPrim& prim, const CVelEffect& effect) {
    prim.m_offset = effect.m_targetPos;
    prim.m_pos = effect.m_pos;
}

// The whole-degree direction from the effect to its target.
int16_t ToTarget(const CVelEffect& effect) {
    return effect_frame::TargetDirection(effect);
}

bool ShockwaveCross(CVelEffect& effect, const CallArgs& args) {
    FollowOwner(effect);
    if (effect.m_frame != 0)
        return true;
    CEffectPrim* prim = Launch(effect, 54, "effect\\shockwave_c.bmp");
    if (!prim)
        return true;
    // The lowering follows the launch check, so a failed launch leaves the height alone.
    effect.m_pos.y -= 9.0f;
    const int angle = int16_t(args.i[0]);
    for (int k = 0; k < 4; ++k) {
        PrimElement& e = prim->m_elements[k];
        e.state = 1;
        e.frame = 0;
        e.radius = 100.0f;
        // Four directions a quarter turn apart: a start of 30 gives 30, 120, 210 and 300.
        e.angle2 = int16_t(angle + 90 * k);
        e.alpha = 0;
    }
    return true;
}

constexpr int kSlashFanFrame = 40;

bool SlashFan(CVelEffect& effect, const CallArgs& args) {
    FollowOwner(effect);
    // Only a call that sees frame 40 launches, so an effect that ends sooner shows no fan.
    if (effect.m_frame != kSlashFanFrame)
        return true;
    CEffectPrim* prim = effect_frame::LaunchPrim(effect, 55);
    if (!prim)
        return true;
    prim->m_renderFlags |= 0x200;
    // This launch does not go through the Launch helper, so the effect's life is copied by hand.
    prim->m_lifetime = effect.m_lifetime;
    effect_frame::OneTexture(*prim, "effect\\slash01.tga");
    effect.m_pos.y -= 9.0f;
    QuietAll(*prim);
    const float side = int16_t(args.i[0]) == 0 ? -1.0f : 1.0f;
    for (int k = 0; k < 4; ++k) {
        PrimElement& e = prim->m_elements[k];
        e.state = 1;
        e.frame = 0;
        e.radius = 100.0f;
        e.limit = 1.0f;
        // Argument 0 makes the values negative, anything else positive: 15, 17.5, 20 and 22.5 with
        // that sign.
        e.values[0] = side * (15.0f + 2.5f * float(k));
        const int16_t dir = ToTarget(effect);
        // One turn comes off a direction of 360 or more, so 365 becomes 5.
        e.angle2 = dir >= 360 ? int16_t(dir - 360) : dir;
        e.alpha = 0;
    }
    return true;
}

// A streak's width, length, look and spread by the tens of its variant.
struct StreakLook {
    float radiusBase;
    // The bound is exclusive: a draw of 4 adds 0 to 3 tenths to the base.
    int radiusDraw;
    float lengthBase;
    // First of three consecutive looks, so the rows reach 0 to 2, 10 to 12 and 20 to 22.
    uint8_t lookBase;
    float spreadBase;
    int spreadDraw;
};

constexpr StreakLook kStreakLooks[3] = {
    {0.3f, 4, 20.0f, 0, 1.5f, 21},
    {0.5f, 6, 40.0f, 10, 1.0f, 11},
    {0.4f, 4, 30.0f, 20, 1.5f, 21},
};

bool StreakLines(CVelEffect& effect, const CallArgs& args) {
    FollowOwner(effect);
    if (effect.m_frame != 0)
        return true;
    // The variant is read as two digits: the tens pick the look, the ones the side. Variant 21
    // takes the third look with values[0] from 15 to 25; variant 10 takes the second look with -15
    // to -25.
    const int v = int16_t(args.i[0]);
    CEffectPrim* prim = Launch(effect, 56, v < 10 ? "effect\\line3.tga" : "effect\\line3y.tga");
    if (!prim)
        return true;
    // Assigned, not or-ed in as SlashFan does, so flags already on the primitive are dropped.
    prim->m_renderFlags = 0x201;
    QuietAll(*prim);
    // The clamp keeps the index inside the table: variant 35 still uses the last look, and a
    // negative one the first.
    const StreakLook& look = kStreakLooks[std::clamp(v / 10, 0, 2)];
    for (PrimElement& e : prim->m_elements) {
        e.state = 1;
        e.frame = 0;
        e.radius = 100.0f;
        // Other last digits write nothing here and keep what QuietAll left.
        if (v % 10 == 0)
            e.values[0] = float(-15 - R(11));
        else if (v % 10 == 1)
            e.values[0] = float(15 + R(11));
        e.values[1] = float(R(200));
        e.limit = look.radiusBase + 0.1f * float(R(look.radiusDraw));
        e.values[2] = look.lengthBase + float(R(31));
        e.modes[0] = uint8_t(look.lookBase + R(3));
        // The first look draws 1.5 to 3.5 here, the second 1.0 to 2.0, both in tenths.
        e.values[3] = look.spreadBase + 0.1f * float(R(look.spreadDraw));
        e.angle2 = ToTarget(effect);
        e.alpha = 0;
    }
    return true;
}

// What the waves from the owner write into each sub-record, in this order.
struct Wave {
    // Zero or negative in the calls below; consecutive numbers stagger the four sub-records by a
    // frame.
    int32_t frame;
    float speed;
    float targetY;
    int16_t angle;
    // When false, angle2 keeps what it held; when true it gets the sub-record's index, 0 to 3.
    bool writesDir;
    float seg1;
};

void WriteWave(PrimElement& e, const CVelEffect& effect, int k, const Wave& w, float dx = 0.0f,
               float dz = 0.0f) {
    // The position is copied from the effect as it stands now, so the owner has to be followed
    // first. Modes are left alone, and the callers set the ones they use afterwards.
    e.state = 1;
    e.frame = w.frame;
    e.radius = w.speed;
    e.alpha = 0;
    e.pos.x = effect.m_pos.x + dx;
    e.pos.z = effect.m_pos.z + dz;
    e.pos.y = w.targetY;
    e.heading = w.angle;
    if (w.writesDir)
        e.angle2 = int16_t(k);
    e.values[1] = w.seg1;
}

// A wave's launch: no scale, placed at the effect unless told otherwise.
CEffectPrim* LaunchWave(CVelEffect& effect, int kind, const char* const* textures, int count,
                        bool placed = true) {
    CEffectPrim* prim = Launch(effect, kind, textures, count);
    if (!prim)
        return nullptr;
    prim->m_scale = 0.0f;
    // Placing concerns the primitive alone; WriteWave gives the sub-records the effect's x and z
    // either way.
    if (placed)
        PlaceAtEffect(*prim, effect);
    return prim;
}

float Jittered(const CVelEffect& effect) {
    // With the effect at y 0 this gives -10 to -6 in whole steps. Each call draws anew, so the
    // sub-records of one wave can differ in height.
    return effect.m_pos.y - 10.0f + float(R(5));
}

bool SonicWave(CVelEffect& effect, const CallArgs& args) {
    FollowOwner(effect);
    if (effect.m_frame != 0)
        return true;
    const int v = int8_t(args.i[0]);
    static constexpr const char* kSonic[4] = {"effect\\sonic_wave1.tga", "effect\\sonic_wave2.tga",
                                              "effect\\sonic_wave3.tga", "effect\\sonic_wave4.tga"};
    CEffectPrim* prim =
        v == 1 ? LaunchWave(effect, 86, kSonic, 4) : LaunchWave(effect, 86, &kPurpleSlash, 1);
    if (!prim)
        return true;
    for (int k = 0; k < 4; ++k) {
        PrimElement& e = prim->m_elements[k];
        // The four start at frames -28 to -25.
        WriteWave(e, effect, k, {k - 28, 20.0f, Jittered(effect), 0, false, 0.8f});
        e.modes[0] = 0;
        e.modes[1] = uint8_t(v);
    }
    return true;
}

bool SlashStar(CVelEffect& effect, const CallArgs& args) {
    FollowOwner(effect);
    if (effect.m_frame != 0)
        return true;
    // Launched unplaced: m_offset and m_pos stay as the launch left them.
    CEffectPrim* prim = LaunchWave(effect, 92, &kPurpleSlash, 1, false);
    if (!prim)
        return true;
    const int16_t angle = int16_t(args.i[0]);
    // Drawn once, outside the loop, so the four shift together: a draw of 5 starts them at -33 to
    // -30, still one frame apart.
    const int late = R(6);
    for (int k = 0; k < 4; ++k) {
        PrimElement& e = prim->m_elements[k];
        WriteWave(e, effect, k, {k - 28 - late, 20.0f, Jittered(effect), angle, false, 0.8f});
        e.modes[0] = e.modes[1] = 0;
    }
    return true;
}

bool WindGust(CVelEffect& effect, const CallArgs& args) {
    FollowOwner(effect);
    if (effect.m_frame != 0)
        return true;
    CEffectPrim* prim = LaunchWave(effect, 119, &args.texture, 1);
    if (!prim)
        return true;
    for (int k = 0; k < 4; ++k) {
        PrimElement& e = prim->m_elements[k];
        // Starts at frames -3 to 0, a far shorter lead than the sonic wave's.
        WriteWave(e, effect, k, {k - 3, 20.0f, Jittered(effect), 0, true, 0.8f});
        e.modes[0] = e.modes[3] = 0;
    }
    return true;
}

// The five centres of the wind burst, one a frame: the middle, then a plus sign of arm 5.
struct Centre {
    float dx, dz;
};
constexpr Centre kBurstCentres[5] = {{0, 0}, {5, 0}, {-5, 0}, {0, 5}, {0, -5}};

bool WindBurst(CVelEffect& effect, const CallArgs& args) {
    FollowOwner(effect);
    const int f = effect.m_frame;
    // The test is both the launch window and the array bound: frames 0 to 4 launch one primitive
    // each, and a longer table would lengthen the burst.
    if (f < 0 || f >= int(std::size(kBurstCentres)))
        return true;
    CEffectPrim* prim = LaunchWave(effect, 126, &args.texture, 1);
    if (!prim)
        return true;
    const Centre c = kBurstCentres[f];
    for (int k = 0; k < 4; ++k) {
        PrimElement& e = prim->m_elements[k];
        const float y = Jittered(effect);
        // The heading is drawn for each sub-record, while the centre is shared: at frame 2 all
        // four sit 5 units down the x axis.
        WriteWave(e, effect, k, {k - 3, 20.0f, y, int16_t(R(360)), true, 1.5f}, c.dx, c.dz);
        e.modes[0] = 0;
        e.modes[3] = 1;
    }
    return true;
}

bool WindSpiral(CVelEffect& effect, const CallArgs& args) {
    FollowOwner(effect);
    if (effect.m_frame != 0)
        return true;
    CEffectPrim* prim = LaunchWave(effect, 122, &args.texture, 1);
    if (!prim)
        return true;
    const int v = int8_t(args.i[0]);
    // The variant holds two switches: 2 and 3 choose the slow form, 1 and 3 set modes[2]. Variant
    // 3 therefore gets radius 6, modes[2] 1, modes[3] 2 and modes[4] 1.
    const bool blade = v == 2 || v == 3;
    for (int k = 0; k < 4; ++k) {
        PrimElement& e = prim->m_elements[k];
        WriteWave(e, effect, k, {0, blade ? 6.0f : 25.0f, effect.m_pos.y - 10.0f, 0, true, 2.0f});
        e.modes[3] = blade ? 2 : 0;
        e.modes[0] = e.modes[1] = 0;
        e.modes[2] = v == 1 || v == 3 ? 1 : 0;
        e.modes[4] = blade ? 1 : 0;
    }
    return true;
}

// One call a level; the rows bound the calls by the effect's level.
bool WindWhirl(CVelEffect& effect, const CallArgs& args) {
    FollowOwner(effect);
    if (effect.m_frame != 0)
        return true;
    CEffectPrim* prim = LaunchWave(effect, 125, &args.texture, 1);
    if (!prim)
        return true;
    for (int k = 0; k < 4; ++k) {
        PrimElement& e = prim->m_elements[k];
        // Drawn per sub-record: 10 to 15 in half steps here, and values[1] from 1 to 3 in tenths
        // below.
        const float speed = 10.0f + 0.5f * float(R(11));
        const float y = effect.m_pos.y - 10.0f;
        WriteWave(e, effect, k, {0, speed, y, 0, true, 1.0f + 0.1f * float(R(21))});
        e.modes[0] = e.modes[1] = 0;
        e.modes[2] = uint8_t(args.i[0]);
        e.modes[3] = 1;
    }
    return true;
}

// Drawn by what it leaves behind, without a texture of its own.
bool EnergyTrail(CVelEffect& effect, const CallArgs& args) {
    FollowOwner(effect);
    if (effect.m_frame != 0)
        return true;
    CEffectPrim* prim = effect_frame::LaunchPrim(effect, 120);
    if (!prim)
        return true;
    prim->m_lifetime = effect.m_lifetime;
    // With no textures to name, LaunchWave's steps are spelled out here; the count goes to zero
    // together with the list, so the two agree.
    prim->m_frameCount = 0;
    prim->m_textures.reset();
    prim->m_scale = 0.0f;
    PlaceAtEffect(*prim, effect);
    for (int k = 0; k < 4; ++k) {
        PrimElement& e = prim->m_elements[k];
        e.state = 1;
        // The same stagger as the gust, but radius and angle2 are not written and keep what they
        // held.
        e.frame = k - 3;
        e.alpha = 0;
        e.pos.x = effect.m_pos.x;
        e.pos.z = effect.m_pos.z;
        e.pos.y = Jittered(effect);
        e.heading = 0;
        e.values[1] = 0.8f;
        e.modes[0] = uint8_t(args.i[0]);
    }
    return true;
}

// The arc's rings: radius, angle, and the speeds for a second point on the ground and above it.
struct ArcRing {
    float radius;
    int16_t angle;
    // In each row the raised speed is 1.0 below the ground speed.
    float groundSpeed, raisedSpeed;
    int16_t dir;
};
constexpr ArcRing kArcRings[3] = {
    {13.0f, 0, 3.4f, 2.4f, 55},
    {11.0f, 90, 3.6f, 2.6f, 50},
    {9.0f, 180, 3.8f, 2.8f, 45},
};

bool RingArc(CVelEffect& effect, const CallArgs& args) {
    // The owner is not followed here; the arc takes its points from m_targetPos and m_endPos as
    // they stand at launch.
    if (effect.m_frame != 0)
        return true;
    CEffectPrim* prim = Launch(effect, 121, args.texture);
    if (!prim)
        return true;
    prim->m_scale = 4.0f;
    prim->m_offset = effect.m_targetPos;
    prim->m_ownerOffset = effect.m_endPos;
    // An exact test: an end height of zero picks the ground speeds, while even a slight or
    // negative height picks the raised ones.
    const bool raised = effect.m_endPos.y != 0.0f;
    for (int k = 0; k < 3; ++k) {
        const ArcRing& r = kArcRings[k];
        PrimElement& e = prim->m_elements[k];
        e.state = 1;
        e.frame = 0;
        e.angle = 315;
        e.limit = r.radius;
        e.heading = r.angle;
        e.alpha = 0;
        e.radius = raised ? r.raisedSpeed : r.groundSpeed;
        e.angle2 = r.dir;
        e.pos.y = 0.0f;
    }
    // Three rings leave the fourth sub-record over, so it is switched off.
    prim->m_elements[3].state = 0;
    // Clears both arrays in all the sub-records, the idle one included; a ring setting kept in
    // either array must be written after this loop or it is lost.
    for (PrimElement& e : prim->m_elements) {
        std::fill(std::begin(e.values), std::end(e.values), 0.0f);
        std::fill(e.modes, e.modes + 21, uint8_t(0));
    }
    return true;
}

} // namespace

void SetRoutines() {
    using namespace effect_rows;
    // The behaviours sit in an unnamed namespace, so these pointers are how the rest of the
    // program reaches them; a new behaviour needs its own line here.
    ProcessShockwaveCross.fn = &ShockwaveCross;
    ProcessSlashFan.fn = &SlashFan;
    ProcessStreakLines.fn = &StreakLines;
    ProcessSonicWave.fn = &SonicWave;
    ProcessSlashStar.fn = &SlashStar;
    ProcessWindGust.fn = &WindGust;
    ProcessWindBurst.fn = &WindBurst;
    ProcessWindSpiral.fn = &WindSpiral;
    ProcessWindWhirl.fn = &WindWhirl;
    ProcessEnergyTrail.fn = &EnergyTrail;
    ProcessRingArc.fn = &RingArc;
}

} // namespace ground_waves_and_wind
