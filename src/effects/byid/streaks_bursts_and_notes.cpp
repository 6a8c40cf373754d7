// Streaks thrown towards the target, water droplets, a light orb, musical notes and their line,
// falling debris, frost rings and a halo, points on a star sphere, a tree on the ground, dust,
// ray and shockwave bursts that turn further on each of their frames, and sparkles that rise
// from the owner.

#include <cmath>
#include <cstdint>

#include "effects/byid/common_frame.h"
#include "effects/byid/effect_routines.h"
#include "effects/byid/rings_streaks_and_notes.h"
#include "effects/byid/texture_names.h"
#include "effects/byid/vel_effect.h"
#include "effects/prim/effect_prim.h"
#include "render/math/trig_tables.h"

// Sub-record fields as the primitives read them: .active is state, .hold faceAngle, .tilt angle,
// .radius limit, .angle heading, .seg values, .segFlag modes, .dir angle2, .speed radius,
// .target pos, .pos pos2, .vec vel, .pos2 vel2. The primitive's m_vec is m_ownerOffset, its
// m_sizeXSpeed m_speedAccel, its quad m_width and m_height.

namespace streaks_and_notes {

namespace {

using effect_frame::FillSegs;
using effect_frame::FloatToInt;
using effect_frame::FollowOwner;
using effect_frame::LaunchForEffectLife;
using effect_frame::LaunchOneTexture;
using effect_frame::PlayEffectSound;
using effect_frame::R;
using effect_frame::TargetDirection;
using effect_frame::TextureName;
using effect_rows::CallArgs;

// ---- streaks

struct StreakLook {
    int renderFlags;
    const char* texture; // null: the argument
    float radiusBase;
    // Bound for R, which draws from 0 to one less: with base 0.5 and bound 6 the element's limit
    // falls between 0.5 and 1.0 in steps of 0.1.
    int radiusDraw;
    float seg2Base;
    uint8_t modeBase;
    float seg3Base;
    int seg3Draw;
};

// Drawn ranges: limit 0.5 to 1.0, values[2] 40 to 70, modes[0] 10 to 12, values[3] 1.0 to 2.0.
constexpr StreakLook kThrowStreaks = {513, nullptr, 0.5f, 6, 40.0f, 10, 1.0f, 11};
// Drawn ranges: limit 0.3 to 0.6, values[2] 20 to 50, modes[0] 30 to 32, values[3] 1.5 to 3.5.
constexpr StreakLook kLineStreaks = {5, "effect\\line3.tga", 0.3f, 4, 20.0f, 30, 1.5f, 21};

// Follows the owner on every frame but launches its one primitive on frame 0 alone, and draws
// everything random then. Many row functions below are built the same way, so an effect whose
// frame 0 is never run through them launches nothing.
void Streaks(CVelEffect& effect, const CallArgs& args, const StreakLook& look) {
    FollowOwner(effect);
    if (effect.m_frame != 0)
        return;
    CEffectPrim* p = LaunchOneTexture(effect, 56, look.texture ? look.texture : args.texture);
    if (!p)
        return;
    p->m_renderFlags = look.renderFlags;
    effect_frame::QuietAll(*p);
    // Only the last decimal digit picks the side: 11 gives 1 and a values[0] of 15 to 25, 20 gives
    // 0 and a values[0] of -15 to -25. With other digits values[0] is not written here.
    const int side = int16_t(args.i[0]) % 10;
    for (PrimElement& s : p->m_elements) {
        s.state = 1;
        s.frame = 0;
        s.radius = 100.0f;
        if (side == 0)
            s.values[0] = -15.0f - float(R(11));
        else if (side == 1)
            s.values[0] = 15.0f + float(R(11));
        s.values[1] = float(R(200));
        s.limit = look.radiusBase + 0.1f * float(R(look.radiusDraw));
        s.values[2] = look.seg2Base + float(R(31));
        s.modes[0] = uint8_t(look.modeBase + R(3));
        s.values[3] = look.seg3Base + 0.1f * float(R(look.seg3Draw));
        s.angle2 = TargetDirection(effect);
        s.alpha = 0;
    }
}

// The result is true on every path, launched or not, as it is for the other row functions below.
bool ThrowStreaks(CVelEffect& effect, const CallArgs& args) {
    Streaks(effect, args, kThrowStreaks);
    return true;
}

bool LineStreaks(CVelEffect& effect, const CallArgs& args) {
    Streaks(effect, args, kLineStreaks);
    return true;
}

// ---- water droplets

// A tilt in whole degrees 0 to 359: a negative one wraps round, since the tables have no
// entries below 0.
int16_t WrappedTilt(float value) {
    // The remainder keeps the sign of its left side in C++: -400 gives -40, and adding 360 once
    // makes 320.
    int t = FloatToInt(value) % 360;
    if (t < 0)
        t += 360;
    return int16_t(t);
}

// The colour code as the unsigned 32-bit value of its truncation: through a 64-bit integer, so
// that a negative code wraps instead of being undefined; 0 when it is no number that fits.
uint32_t ColourCode(float value) {
    // The bound lies just under 2 to the power 63, about 9.22e18, so the conversion to int64_t
    // below cannot overflow.
    if (!std::isfinite(value) || std::fabs(value) >= 9.2e18f)
        return 0;
    // A code of -1 becomes 4294967295, of which WaterDroplets then keeps the last six digits,
    // 967295.
    return uint32_t(int64_t(value));
}

// A random vector scaled by s and turned by the tilt, with its four angles drawn after the part
// of the vector the order names.
Vector3d DropletVector(float s, int tilt, bool yFirst, float* angles) {
    // The order of the draws is part of the result: with yFirst it is y, the four angles, x, z,
    // otherwise x, y, z and then the angles. Moving a draw would hand the same random numbers to
    // other fields.
    float x = 0.0f, y = 0.0f, z = 0.0f;
    if (yFirst) {
        y = float(R(30));
        for (int n = 0; n < 4; ++n)
            angles[n] = float(R(360));
        x = float(R(45) - 22);
        z = float(R(11) - 5);
    } else {
        x = float(R(45) - 22);
        y = float(R(30));
        z = float(R(11) - 5);
        for (int n = 0; n < 4; ++n)
            angles[n] = float(R(360));
    }
    x *= s;
    y *= s;
    z *= s;
    // Turns x and z about the y axis and leaves y as drawn. At a tilt of 90 the cosine is 0 and
    // the sine 1, so (x, y, z) becomes (-z, y, x).
    const float c = GetCos(tilt), sn = GetSin(tilt);
    return {x * c - z * sn, y, x * sn + z * c};
}

// The owner is followed on frame 0 only, not on later frames as in the other row functions.
// m_auxParams supplies the size in 0, the tilt in 1 and the colour code in 2, so they must be set
// before frame 0 is run.
bool WaterDroplets(CVelEffect& effect, const CallArgs&) {
    if (effect.m_frame != 0)
        return true;
    FollowOwner(effect);
    // One draw serves the whole primitive: one time in ten it takes the first texture and the
    // larger base radius of 7.0, so texture and size match across all elements.
    const int d = R(10);
    CEffectPrim* p =
        LaunchOneTexture(effect, 150, d == 0 ? "effect\\waterp1.tga" : "effect\\freeze_a_small.bmp", 4.0f);
    if (!p)
        return true;
    for (PrimElement& s : p->m_elements) {
        s.angle = WrappedTilt(effect.m_auxParams[1]);
        // The lower bound is written back to the effect and keeps the scale at 1 or more. A value
        // of 25 gives a scale of 2.5 and, with the common texture, a radius of 4.5 * 2.5 = 11.25.
        if (effect.m_auxParams[0] < 10.0f)
            effect.m_auxParams[0] = 10.0f;
        s.angle2 = int16_t(FloatToInt(effect.m_auxParams[0]));
        // The code packs three parts as pairs of decimal digits, not as bytes: 123456 is split
        // into 12, 34 and 56. Longer codes lose their leading digits, and each part lies between 0
        // and 99.
        const uint32_t c = ColourCode(effect.m_auxParams[2]) % 1000000u;
        s.modes[10] = uint8_t(c / 10000u);
        s.modes[11] = uint8_t(c % 10000u / 100u);
        s.modes[12] = uint8_t(c % 100u);
        s.state = 1;
        s.limit = 0.05f;
        const float scale = float(s.angle2) / 10.0f;
        s.radius = (d == 0 ? 7.0f : 4.5f) * scale;
        const int tilt = s.angle;
        // Each vector brings four angles, and together the four calls fill values[0] to
        // values[15]. Only this first one draws y before its angles.
        s.vel = DropletVector(scale, tilt, true, &s.values[0]);
        s.pos = DropletVector(scale, tilt, false, &s.values[4]);
        s.vel2 = DropletVector(scale, tilt, false, &s.values[8]);
        s.pos2 = DropletVector(scale, tilt, false, &s.values[12]);
        s.modes[0] = 2;
    }
    return true;
}

// Render flags 0 with 1 and 5 ORed in.
constexpr int kOredFlags = 0 | 1 | 5;

bool LightOrb(CVelEffect& effect, const CallArgs& args) {
    FollowOwner(effect);
    if (effect.m_frame != 0)
        return true;
    CEffectPrim* p = LaunchOneTexture(effect, 151, args.texture, 0.0f);
    if (!p)
        return true;
    p->m_renderFlags = kOredFlags;
    PrimElement& s = effect_frame::FirstSubRecordOnly(*p);
    s.radius = 2.5f;
    // The target's height is copied at launch; if the target moves later, this function does not
    // update it.
    s.values[10] = effect.m_targetPos.y;
    s.values[13] = s.values[14] = s.values[15] = 0.0f;
    for (int n = 0; n < 4; ++n)
        s.values[n] = float(R(360));
    s.pos2.x = 5.0f;
    // The sine of 90 is 1 and that of 0 is 0, so the vector comes to (-30, -40, 0).
    s.vel = {-30.0f * GetSin(90), -20.0f * GetSin(0) - 40.0f, 0.0f};
    // Narrowing keeps the low eight bits, so an argument of -1 is stored as 255.
    s.modes[0] = uint8_t(args.i[0]);
    return true;
}

// A single element carries the line. Its direction is taken from TargetDirection at launch, and
// this function does not turn it again afterwards.
bool SoundLine(CVelEffect& effect, const CallArgs& args) {
    FollowOwner(effect);
    if (effect.m_frame != 0)
        return true;
    CEffectPrim* p = LaunchOneTexture(effect, 154, args.texture);
    if (!p)
        return true;
    PrimElement& s = effect_frame::FirstSubRecordOnly(*p);
    s.radius = 100.0f;
    s.values[0] = 50.0f;
    s.limit = 5.0f;
    s.values[2] = 80.0f;
    s.angle2 = TargetDirection(effect);
    s.alpha = 0;
    s.modes[0] = uint8_t(args.i[0]);
    return true;
}

// ---- notes

float WrapOnce(float degrees) {
    // One turn is added or taken off, which is enough from -360 up to just under 720. Note needs
    // no more as long as its direction lies in 0 to 359, since its sums then run from -45 to 718.
    if (degrees < 0.0f)
        return degrees + 360.0f;
    if (degrees >= 360.0f)
        return degrees - 360.0f;
    return degrees;
}

// Fills one element for both note effects. values[0] to values[4] and values[5] to values[9] are
// two sets of the same form: the direction to the target, two directions turned from it at random,
// and two fixed angles of 180. The spray's limit, 0.40 to 0.42, is about half that of the plain
// notes, 0.80 to 1.00.
void Note(PrimElement& s, const CVelEffect& effect, int v, bool spray) {
    s.state = 1;
    s.limit = spray ? 0.4f + 0.001f * float(R(21)) : 0.8f + 0.01f * float(R(21));
    s.radius = 3.0f + 0.1f * float(R(21));
    s.frame = 0;
    s.angle2 = TargetDirection(effect);
    s.vel = {0.0f, -5.0f, 0.0f};
    s.pos = {0.0f, -5.0f, 0.0f};
    const float dir = float(s.angle2);
    // The spray turns anywhere round the circle, the plain notes at most 45 degrees to either
    // side. For a target at 10 degrees a plain draw of 0 gives -35, which WrapOnce makes 325. Each
    // call draws a new number.
    auto turn = [&] { return spray ? dir + float(R(360)) : dir - 45.0f + float(R(91)); };
    s.values[0] = dir;
    s.values[1] = turn();
    s.values[2] = turn();
    s.values[3] = s.values[4] = 180.0f;
    s.values[12] = 0.0f;
    s.values[5] = dir;
    s.values[6] = turn();
    s.values[7] = turn();
    s.values[8] = s.values[9] = 180.0f;
    // Must come after all ten angles are set. values[12] and values[13] only start at 0 and stay
    // out of the wrapping.
    for (int n = 0; n < 10; ++n)
        s.values[n] = WrapOnce(s.values[n]);
    s.values[13] = 0.0f;
    s.modes[0] = uint8_t(v);
}

// True on frames 0, 10 and 20, so a note effect launches up to three primitives. The test for f >=
// 0 is needed because -10 % 10 is also 0.
bool NoteFrame(const CVelEffect& effect) {
    const int f = effect.m_frame;
    return f >= 0 && f < 30 && f % 10 == 0;
}

bool MelodyNotes(CVelEffect& effect, const CallArgs& args) {
    FollowOwner(effect);
    if (!NoteFrame(effect))
        return true;
    CEffectPrim* p = LaunchOneTexture(effect, 155, args.texture, 0.0f);
    if (!p)
        return true;
    effect_frame::QuietAll(*p);
    // Each launch carries a single note, in element 0; the other elements stay as QuietAll leaves
    // them.
    Note(p->m_elements[0], effect, int8_t(args.i[0]), false);
    return true;
}

// The spray checks what it made and is not kept as the effect's last primitive.
bool MelodyNoteSpray(CVelEffect& effect, const CallArgs& args) {
    FollowOwner(effect);
    if (!NoteFrame(effect))
        return true;
    // Launched straight from the effect and not through LaunchOneTexture, so flags, lifetime,
    // texture and scale are set by hand below.
    CEffectPrim* p = effect.LaunchEffectPrim(170, 0.0f, 0.0f, 0.0f);
    if (!p)
        return true;
    p->m_renderFlags = 5;
    p->m_lifetime = effect.m_lifetime;
    effect_frame::OneTexture(*p, TextureName(args.texture));
    p->m_scale = 0.0f;
    effect_frame::QuietAll(*p);
    // Every element becomes a note with draws of its own, where MelodyNotes fills only one.
    for (PrimElement& s : p->m_elements)
        Note(s, effect, int8_t(args.i[0]), true);
    return true;
}

bool RisingNote(CVelEffect& effect, const CallArgs& args) {
    FollowOwner(effect);
    if (effect.m_frame != 0)
        return true;
    CEffectPrim* p = LaunchOneTexture(effect, 156, args.texture, 0.0f);
    if (!p)
        return true;
    const Vector3d& E = effect.m_pos;
    PrimElement& s = effect_frame::FirstSubRecordOnly(*p);
    s.radius = 6.0f;
    s.values[8] = 0.0f;
    s.alpha = 120;
    s.pos.x = E.x;
    s.pos.z = E.z;
    // The height goes into vel.y, 6 less than the effect's own y, while x and z go into pos; pos.y
    // is not written here. GroundTree splits its position in the same way.
    s.vel.y = E.y - 6.0f;
    s.heading = int16_t(R(360));
    s.angle = 45;
    s.modes[0] = 0;
    // Only an argument of exactly 1 sets this mode; all others give 0.
    s.modes[1] = int8_t(args.i[0]) == 1 ? 1 : 0;
    return true;
}

// First frame without a launch. With one launch every ten frames the last comes at 990, which
// makes up to 100 primitives for an effect that lives that long.
constexpr int kDebrisEnd = 1000;

bool DebrisShower(CVelEffect& effect, const CallArgs& args) {
    FollowOwner(effect);
    const int f = effect.m_frame;
    if (f < 0 || f >= kDebrisEnd || f % 10 != 0)
        return true;
    CEffectPrim* p = LaunchOneTexture(effect, 157, args.texture, 0.0f);
    if (!p)
        return true;
    effect_frame::QuietAll(*p);
    // Every launch draws all its elements anew: limit 2.50 to 3.00, radius 7.0 to 10.0, values[0]
    // 0 to 32, pos.y -80 to -60, and modes[0] 0, 1 or 2.
    for (PrimElement& s : p->m_elements) {
        s.state = 1;
        s.limit = 2.5f + 0.01f * float(R(51));
        s.radius = 7.0f + 0.1f * float(R(31));
        s.frame = 0;
        s.angle = int16_t(R(360));
        s.values[0] = float(R(33));
        s.pos.y = float(R(21) - 80);
        s.alpha = 0;
        s.modes[0] = uint8_t(R(3));
    }
    return true;
}

bool FrostRings(CVelEffect& effect, const CallArgs& args) {
    FollowOwner(effect);
    // Two launches, ten frames apart, each using all elements of its primitive.
    if (effect.m_frame != 0 && effect.m_frame != 10)
        return true;
    CEffectPrim* p = LaunchOneTexture(effect, 132, args.texture, 1.0f);
    if (!p)
        return true;
    p->m_renderFlags = kOredFlags;
    for (int k = 0; k < CEffectPrim::kElementCount; ++k) {
        PrimElement& s = p->m_elements[k];
        s.state = 1;
        // The elements' counters begin 20 apart, at 0, -20, -40 and so on, so the rings do not run
        // in step with each other.
        s.frame = -20 * k;
        s.angle = int16_t(R(360));
        s.limit = 10.0f;
        s.heading = int16_t(R(360));
        s.alpha = 100;
        s.values[4] = 10.0f;
        s.values[3] = float(k);
        // The argument is read as a signed byte, so 255 is stored as -1.0.
        s.values[5] = float(int8_t(args.i[0]));
    }
    return true;
}

constexpr float kSphereRadius = 70.0f;

bool StarSphere(CVelEffect& effect, const CallArgs& args) {
    FollowOwner(effect);
    if (effect.m_frame != 0)
        return true;
    CEffectPrim* p = LaunchOneTexture(effect, 159, args.texture);
    if (!p)
        return true;
    for (PrimElement& s : p->m_elements) {
        s.state = 1;
        s.values[4] = 0.0f;
        // Counters begin at random between -100 and 0, so the stars do not all run in step.
        s.frame = -R(101);
        s.radius = 4.0f;
        s.alpha = 0;
        s.angle2 = int16_t(R(360));
        s.heading = int16_t(R(360));
        s.values[0] = -5.0f;
        s.values[1] = 0.5f;
        s.modes[0] = 0;
        s.modes[1] = 0;
        s.modes[2] = uint8_t(args.i[0]);
        // angle2 serves as latitude and heading as longitude, with z as the polar axis, so each
        // point lies 70 from (0, -5, 0). With both angles at 0 the point is (70, -5, 0); with
        // angle2 at 90 it is (0, -5, 70). Both must be drawn before this line.
        const float up = GetCos(s.angle2);
        s.pos = {kSphereRadius * up * GetCos(s.heading),
                 kSphereRadius * up * GetSin(s.heading) - 5.0f, kSphereRadius * GetSin(s.angle2)};
    }
    return true;
}

bool GroundTree(CVelEffect& effect, const CallArgs& args) {
    FollowOwner(effect);
    if (effect.m_frame != 0)
        return true;
    FollowOwner(effect);
    CEffectPrim* p = LaunchOneTexture(effect, 160, args.texture, 0.0f);
    if (!p)
        return true;
    const Vector3d& E = effect.m_pos;
    PrimElement& s = effect_frame::FirstSubRecordOnly(*p);
    s.radius = 36.0f;
    // The effect's y as it is, without the 6 that RisingNote takes off.
    s.vel.y = E.y;
    s.modes[2] = 19;
    s.values[10] = 0.0f;
    s.angle = 135;
    s.values[8] = 0.0f;
    s.alpha = 0;
    s.pos.x = E.x;
    s.pos.z = E.z;
    s.heading = int16_t(R(360));
    s.modes[0] = 0;
    s.modes[4] = uint8_t(args.i[0]);
    return true;
}

bool WhiteHalo(CVelEffect& effect, const CallArgs& args) {
    FollowOwner(effect);
    if (effect.m_frame != 0)
        return true;
    CEffectPrim* p = LaunchOneTexture(effect, 60, args.texture, 16.0f);
    if (!p)
        return true;
    // By the field notes at the top, limit takes a ring's radius and radius its speed. The wider a
    // ring, the slower it is: 74 goes with 1.3, 80 with 0.7.
    constexpr float kRadii[3] = {74.0f, 77.0f, 80.0f};
    constexpr float kSpeeds[3] = {1.3f, 1.0f, 0.7f};
    for (int k = 0; k < 3; ++k) {
        PrimElement& s = p->m_elements[k];
        s.state = 1;
        s.frame = 0;
        s.angle = 360;
        s.limit = kRadii[k];
        s.heading = int16_t(R(360));
        s.alpha = 0;
        s.radius = kSpeeds[k];
        s.angle2 = 90;
        s.faceAngle = 3080;
        s.pos.y = 0.0f;
        FillSegs(s, 0.0f, 0);
    }
    // The loop sets up elements 0 to 2 only, so element 3 is switched off by hand; otherwise it
    // would keep the state the launch gave it.
    p->m_elements[3].state = 0;
    return true;
}

bool DustCloud(CVelEffect& effect, const CallArgs&) {
    FollowOwner(effect);
    const int f = effect.m_frame;
    // Two launches on successive frames, each with its own random draws, give two overlapping sets
    // of dust.
    if (f == 0 || f == 1) {
        CEffectPrim* p = LaunchOneTexture(effect, 69, "effect\\cloud11.tga", 0.0f);
        if (p) {
            const Vector3d& E = effect.m_pos;
            p->m_offset = effect.m_targetPos;
            for (PrimElement& s : p->m_elements) {
                s.state = 1;
                s.frame = -R(20);
                s.heading = TargetDirection(effect);
                s.alpha = 0;
                // R(100) stops at 99, so the scatter in x and z runs from -3.00 to 2.94 around the
                // effect.
                s.pos.x = E.x - 3.0f + 0.06f * float(R(100));
                s.pos.z = E.z - 3.0f + 0.06f * float(R(100));
                s.pos.y = E.y;
                s.values[1] = 0.15f * float(R(100));
                // Moves the start back against the heading, away from the target, by the distance
                // just drawn, 0 to 14.85. With heading 0 and a distance of 9 only x changes, by
                // -9. heading and values[1] have to be set first.
                s.pos.x -= GetCos(s.heading) * s.values[1];
                s.pos.z -= GetSin(s.heading) * s.values[1];
                // Keeps a copy of the shifted start, so it must follow the two subtractions above.
                s.pos2 = {s.pos.x, E.y, s.pos.z};
                s.limit = 0.25f;
                s.values[0] = 8.0f + 0.04f * float(R(100));
                s.radius = 20.0f + 0.2f * float(R(100));
                s.values[4] = 4.0f;
            }
        }
    }
    // The two sounds hang on the frame alone and play even if neither launch gave a primitive.
    if (f == 10)
        PlayEffectSound(effect, "effect\\EF_hit2.wav");
    else if (f == 20)
        PlayEffectSound(effect, "effect\\EF_hit4.wav");
    return true;
}

bool CircleWaves(CVelEffect& effect, const CallArgs& args) {
    FollowOwner(effect);
    if (effect.m_frame != 0)
        return true;
    CEffectPrim* p = LaunchOneTexture(effect, 161, args.texture, 18.0f);
    if (!p)
        return true;
    p->m_renderFlags = kOredFlags;
    for (int k = 0; k < CEffectPrim::kElementCount; ++k) {
        PrimElement& s = p->m_elements[k];
        // Only elements 0 and 1 are used, turned to 0 and 180 degrees; the others get state 0 and
        // are left otherwise unwritten.
        s.state = k < 2 ? 1 : 0;
        if (k >= 2)
            continue;
        s.radius = 24.0f;
        s.frame = 0;
        s.angle2 = int16_t(180 * k);
        s.alpha = 200;
        s.values[0] = -1.0f;
    }
    return true;
}

// ---- bursts

// One primitive of a burst: its kind, speed, radius and alpha, and the further values it sets.
struct BurstLook {
    int kind;
    float speed;
    float radius; // negative: not written
    int16_t alpha;
    // Must match the number of entries filled in below. Too high a count would apply unfilled
    // entries, {0, 0.0}, and so overwrite the -5.0 that BurstPrim puts in values[0].
    int furtherCount;
    struct Further {
        // Index into the element's values array.
        int seg;
        float value;
    } further[4];
};

constexpr BurstLook kRayBurst = {162, 100.0f, -1.0f, 255, 0, {}};
constexpr BurstLook kShockwaveRays = {163, 50.0f, -1.0f, 255, 1, {{1, 0.0f}}};
constexpr BurstLook kShockwaveRings = {164, 100.0f, 15.0f, 255, 1, {{1, 0.0f}}};
constexpr BurstLook kShockwaveDiscs = {165, 0.0f, 15.0f, 0, 2, {{1, 0.0f}, {10, 0.0f}}};
// The inner and outer looks share kind 166 and differ in speed, alpha, values[2] and values[3].
constexpr BurstLook kDoubleInner = {166, 6.0f, -1.0f,
                                    205, 4,    {{1, 0.0f}, {9, 0.0f}, {2, 0.01f}, {3, 0.0f}}};
constexpr BurstLook kDoubleOuter = {166, 10.5f, -1.0f,
                                    255, 4,     {{1, 0.0f}, {9, 0.0f}, {2, 0.015f}, {3, 1.0f}}};

// Launches one primitive with all its elements active, each turned by step from the one before.
// The caller picks the frames, and those together with step decide how much of the circle is
// covered.
void BurstPrim(CVelEffect& effect, const char* texture, const BurstLook& look, int step) {
    CEffectPrim* p = LaunchOneTexture(effect, look.kind, texture);
    if (!p)
        return;
    effect_frame::QuietAll(*p);
    const int f = effect.m_frame;
    for (int k = 0; k < CEffectPrim::kElementCount; ++k) {
        PrimElement& s = p->m_elements[k];
        s.state = 1;
        s.frame = 0;
        // The count runs on from one launch to the next: at a step of 30, elements 0 to 3 get 0,
        // 30, 60 and 90 on frame 0 and 120, 150, 180 and 210 on frame 1. The factor 4 stands for
        // four elements per launch, so it has to agree with the element count.
        s.angle2 = int16_t((4 * f + k) * step);
        s.heading = 0;
        s.values[0] = -5.0f;
        s.radius = look.speed;
        // Looks with a radius of -1 leave limit as the launch set it.
        if (look.radius >= 0.0f)
            s.limit = look.radius;
        s.alpha = look.alpha;
        // Runs last, so a listed value wins over one set above.
        for (int n = 0; n < look.furtherCount; ++n)
            s.values[look.further[n].seg] = look.further[n].value;
    }
}

// Three launches close the circle: 3 frames * 4 elements * 30 degrees = 360. Another number of
// frames would need another step to leave no gap or overlap.
void Burst(CVelEffect& effect, const CallArgs& args, const BurstLook& look) {
    FollowOwner(effect);
    if (effect.m_frame >= 0 && effect.m_frame <= 2)
        BurstPrim(effect, args.texture, look, 30);
}

bool RayBurst(CVelEffect& effect, const CallArgs& args) {
    Burst(effect, args, kRayBurst);
    return true;
}

bool ShockwaveRays(CVelEffect& effect, const CallArgs& args) {
    Burst(effect, args, kShockwaveRays);
    return true;
}

bool ShockwaveRings(CVelEffect& effect, const CallArgs& args) {
    Burst(effect, args, kShockwaveRings);
    return true;
}

bool ShockwaveDiscs(CVelEffect& effect, const CallArgs& args) {
    Burst(effect, args, kShockwaveDiscs);
    return true;
}

bool DoubleShockwave(CVelEffect& effect, const CallArgs& args) {
    FollowOwner(effect);
    // Two launch frames at a step of 45 close the circle: 0 to 135 degrees on frame 0, 180 to 315
    // on frame 1. The inner and outer primitives get the same angles.
    if (effect.m_frame < 0 || effect.m_frame > 1)
        return true;
    BurstPrim(effect, args.texture, kDoubleInner, 45);
    BurstPrim(effect, args.texture, kDoubleOuter, 45);
    return true;
}

// ---- sparkles

constexpr int kSparkleLife = 50;

// Launches a sparkle on every even frame for as long as the effect is run, not just at its start.
// v is looked at only when tinted is set.
void Sparkle(CVelEffect& effect, bool tinted, int v) {
    effect_frame::ScreenAnchor(effect);
    FollowOwner(effect);
    if (effect.m_frame % 2 != 0)
        return;
    CEffectPrim* p = effect_frame::LaunchPrim(effect, 16);
    if (!p)
        return;
    p->m_lifetime = kSparkleLife;
    // The random turn about y puts the sparkle 3 to 9 units from the owner in any direction. It
    // must be applied to the offset before MakeRotationX is called on the same matrix.
    p->m_orientation.MakeRotationY(GetRadian(R(360)));
    p->m_ownerOffset = effect_frame::Turned(0.0f, 0.0f, float(3 + R(7)), p->m_orientation);
    p->m_ownerOffset.y -= tinted ? 5.0f : 20.0f;
    p->m_orientation.MakeRotationX(GetRadian(-90));
    // The two kinds get the same acceleration with opposite signs.
    p->m_speedAccel = tinted ? -0.015f : 0.015f;
    // The sum is divided as a float, so the width runs from 3.0 to 8.9 in tenths.
    p->m_width = float(30 + R(60)) / 10.0f;
    p->m_height = 0.18f;
    p->m_alpha = 0.0f;
    p->m_alphaMax = 200.0f;
    if (!tinted) {
        // Each channel has its own draw, 255 one time in three and otherwise 140, which gives
        // eight possible colours from grey to white.
        p->m_red = R(3) == 0 ? 255 : 140;
        p->m_green = R(3) == 0 ? 255 : 140;
        p->m_blue = R(3) == 0 ? 255 : 140;
    } else if (v == 2) {
        // Red and green share one draw while blue stays full, so the tint runs from pure blue at 0
        // to white at 255.
        p->m_red = R(256);
        p->m_green = p->m_red;
        p->m_blue = 255;
    } else {
        // The same scheme with red kept full: pure red at 0, white at 255.
        p->m_red = 255;
        p->m_green = R(256);
        p->m_blue = p->m_green;
    }
    // 200 / 20 is 10 a frame, so alpha climbs from 0 to its top in 20 frames. m_alphaMax has to be
    // set before this line.
    p->m_alphaSpeed = p->m_alphaMax / 20.0f;
    // 50 - 20 = 30: the fade starts 20 frames before the end. It is worked out from m_lifetime, so
    // that must be set first.
    p->m_fadeStartFrame = p->m_lifetime - 20;
    effect_frame::OneTexture(*p, "effect\\ac_center2.tga");
    p->m_elements[0].state = 0;
}

bool SparkleRise(CVelEffect& effect, const CallArgs&) {
    Sparkle(effect, false, 0);
    return true;
}

bool TintedSparkleRise(CVelEffect& effect, const CallArgs& args) {
    // An argument of 2 gives the blue tints, all other values the red ones.
    Sparkle(effect, true, int8_t(args.i[0]));
    return true;
}

} // namespace

// Hooks the functions above into their rows. They sit in an unnamed namespace, so other files
// reach them only through these fn pointers, and this has to run before a row's fn is called. A
// second call stores the same pointers again. A new row function needs its line here.
void SetRoutines() {
    using namespace effect_rows;
    ProcessThrowStreaks.fn = &ThrowStreaks;
    ProcessLineStreaks.fn = &LineStreaks;
    ProcessWaterDroplets.fn = &WaterDroplets;
    ProcessLightOrb.fn = &LightOrb;
    ProcessSoundLine.fn = &SoundLine;
    ProcessMelodyNotes.fn = &MelodyNotes;
    ProcessMelodyNoteSpray.fn = &MelodyNoteSpray;
    ProcessRisingNote.fn = &RisingNote;
    ProcessDebrisShower.fn = &DebrisShower;
    ProcessFrostRings.fn = &FrostRings;
    ProcessStarSphere.fn = &StarSphere;
    ProcessGroundTree.fn = &GroundTree;
    ProcessWhiteHalo.fn = &WhiteHalo;
    ProcessDustCloud.fn = &DustCloud;
    ProcessCircleWaves.fn = &CircleWaves;
    ProcessRayBurst.fn = &RayBurst;
    ProcessShockwaveRays.fn = &ShockwaveRays;
    ProcessShockwaveRings.fn = &ShockwaveRings;
    ProcessShockwaveDiscs.fn = &ShockwaveDiscs;
    ProcessDoubleShockwave.fn = &DoubleShockwave;
    ProcessSparkleRise.fn = &SparkleRise;
    ProcessTintedSparkleRise.fn = &TintedSparkleRise;
}

} // namespace streaks_and_notes
