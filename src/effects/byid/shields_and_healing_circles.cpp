/*
 * Sets up the primitives for shields, healing and warp circles, glows, mists, leaves and similar
 * effects drawn round an owner. Each routine is stepped with its effect, tests the frame counter,
 * and on its chosen frames launches a primitive and fills in the sub-records that drive it. The
 * call arguments bring the texture and small integers that pick a variant. Launch sets what the
 * primitives share, so a routine's own changes must come after it, and a null result ends the
 * set-up. SetRoutines ties the routines to their effect rows.
 */
#include "effects/byid/shields_and_healing_circles.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "effects/byid/common_frame.h"
#include "effects/byid/effect_routines.h"
#include "effects/byid/texture_names.h"
#include "effects/byid/vel_effect.h"
#include "effects/prim/effect_prim.h"

// Sub-record fields as the primitives read them: .active is state, .hold faceAngle, .tilt angle,
// .radius limit, .angle heading, .seg values, .segFlag modes, .dir angle2, .speed radius,
// .target pos, .vec vel, .pos2 vel2.

namespace shields_and_healing_circles {

namespace {

using effect_frame::FollowOwner;
using effect_frame::PlayEffectSound;
using effect_frame::QuietAll;
using effect_frame::R;
using effect_rows::CallArgs;

constexpr const char* kWhite02 = "effect\\white02.bmp";
constexpr const char* kTeleportWave = "effect\\EF_Teleportation.wav";
constexpr const char* kHealWave = "_heal_effect.wav";
constexpr const char* kPok1 = "effect\\pok1.tga";
constexpr const char* kPok3 = "effect\\pok3.tga";
// An angle drawn at random, R(360), where a table says so.
constexpr int kRandomAngle = -1;

// The launch every routine here starts with: kept as the last, render flags 5, the effect's
// lifetime, then the texture table in order.
CEffectPrim* Launch(CVelEffect& effect, int kind, const char* const* textures, int count) {
    CEffectPrim* prim = effect_frame::LaunchForEffectLife(effect, kind);
    if (prim)
        effect_frame::SetNamedTextures(*prim, textures, count);
    return prim;
}
// Passes the address of its own parameter as a table of one. That table is gone once this returns,
// so nothing may hold on to the table itself.
CEffectPrim* Launch(CVelEffect& effect, int kind, const char* texture) {
    return Launch(effect, kind, &texture, 1);
}
// The mists and glows keep the kind's own render flags with 0x200 added.
CEffectPrim* LaunchKeepingFlags(CVelEffect& effect, int kind, const char* const* textures,
                                int count) {
    CEffectPrim* prim = effect_frame::LaunchPrim(effect, kind);
    if (!prim)
        return nullptr;
    // Added with an or, where Launch leaves a fixed value. The lifetime is copied by hand because
    // this path uses the plain LaunchPrim.
    prim->m_renderFlags |= 0x200;
    prim->m_lifetime = effect.m_lifetime;
    effect_frame::SetNamedTextures(*prim, textures, count);
    return prim;
}

// Wipes every value but only modes 0 to 20. Callers run it last, so a value or mode set before it
// would be lost.
void ClearSegments(PrimElement& e) {
    std::fill(std::begin(e.values), std::end(e.values), 0.0f);
    std::fill(e.modes, e.modes + 21, uint8_t(0));
}

// Only the marker -1 costs a random draw; a fixed angle passes straight through. This also means
// that -1 cannot be used as a real angle in a table.
int16_t AngleOf(int angle) {
    return int16_t(angle == kRandomAngle ? R(360) : angle);
}

// One ring of a table: written in the order active, frame, tilt, radius, angle, alpha, speed,
// dir, hold, target.y, then cleared.
struct Ring {
    float radius;
    int angle;
    float speed;
    int16_t dir;
    int16_t hold;
};

// Two names cross over: the ring's radius goes to limit and its speed goes to radius. The first
// entry of kWarpRings thus gives limit 180, radius 1.8, heading 270, angle2 90 and faceAngle 58.
void WriteRing(PrimElement& e, const Ring& r) {
    e.state = 1;
    e.frame = 0;
    e.angle = 360;
    e.limit = r.radius;
    e.heading = AngleOf(r.angle);
    e.alpha = 0;
    e.radius = r.speed;
    e.angle2 = r.dir;
    e.faceAngle = r.hold;
    e.pos.y = 0.0f;
    ClearSegments(e);
}

// A healing circle's twinkles: where the entries differ.
struct Twinkle {
    float speedBase;
    float segBase;
    uint8_t mode1;
    bool twoTextures;
};

// Launches one primitive and scatters all its sub-records round the effect, each -6 to 6 units off
// in x and z. The base speed gains 0 to 0.9 and values[2] gains 0 to 0.39, so the twinkles do not
// move in step.
void LaunchTwinkle(CVelEffect& effect, const Twinkle& t) {
    static constexpr const char* kTextures[2] = {kPok1, kPok3};
    // The count does the choosing: 1 uses just the first name of the table, 2 uses both.
    CEffectPrim* prim = Launch(effect, 59, kTextures, t.twoTextures ? 2 : 1);
    if (!prim)
        return;
    prim->m_scale = 0.0f;
    prim->m_pos = effect.m_pos;
    const Vector3d& E = effect.m_pos;
    for (PrimElement& e : prim->m_elements) {
        e.state = 1;
        e.frame = 0;
        e.radius = t.speedBase + 0.1f * float(R(10));
        e.values[8] = 0.0f;
        e.alpha = 0;
        // These are positions in the world, built on the effect's own, unlike the rings, whose
        // pos.y is simply 0.
        e.pos.x = E.x + float(R(13) - 6);
        e.pos.z = E.z + float(R(13) - 6);
        e.pos.y = E.y;
        e.heading = 0;
        e.values[1] = 0.0f;
        e.values[2] = t.segBase + 0.01f * float(R(40));
        e.angle = 0;
        e.modes[0] = 0;
        e.modes[1] = t.mode1;
        e.modes[2] = 11;
        e.values[7] = 0.0f;
    }
}

bool TargetMark(CVelEffect& effect, const CallArgs&) {
    FollowOwner(effect);
    if (effect.m_frame != 0)
        return true;
    CEffectPrim* prim = Launch(effect, 112, "effect\\magic_target.tga");
    if (!prim)
        return true;
    // QuietAll goes first so that the state of 1 written to the first sub-record is the last word
    // on it.
    QuietAll(*prim);
    prim->m_elements[0].state = 1;
    prim->m_elements[0].heading = 0;
    return true;
}

bool RingSpiral(CVelEffect& effect, const CallArgs& args) {
    FollowOwner(effect);
    if (effect.m_frame != 0)
        return true;
    FollowOwner(effect);
    CEffectPrim* prim = Launch(effect, 113, args.texture);
    if (!prim)
        return true;
    prim->m_scale = 4.0f;
    for (int k = 0; k < 4; ++k) {
        PrimElement& e = prim->m_elements[k];
        e.state = 1;
        e.frame = 0;
        e.angle = 315;
        e.limit = 15.0f;
        e.heading = AngleOf(kRandomAngle);
        e.alpha = 0;
        // Each ring is half a unit slower than the one before: 20, 19.5, 19 and 18.5. With a
        // random heading each, the four drift apart instead of covering one another.
        e.radius = 20.0f - 0.5f * float(k);
        e.angle2 = 50;
        e.pos.y = 0.0f;
        ClearSegments(e);
    }
    return true;
}

constexpr int kLateFlashFrame = 100;

bool LateFlash(CVelEffect& effect, const CallArgs& args) {
    // This test stands before FollowOwner, so the effect's place is brought up to date only on
    // frame 100. An effect with a shorter life shows nothing.
    if (effect.m_frame != kLateFlashFrame)
        return true;
    FollowOwner(effect);
    CEffectPrim* prim = Launch(effect, 74, args.texture);
    if (!prim)
        return true;
    // Moves the effect, not the primitive, and only after a successful launch. The routine does
    // not touch the position again, so the shift stays for the rest of the effect's life.
    effect.m_pos.y -= 10.0f;
    QuietAll(*prim);
    PrimElement& e = prim->m_elements[0];
    e.state = 1;
    e.frame = 0;
    e.radius = 8.0f;
    e.alpha = 0;
    e.angle = 360;
    return true;
}

bool ChargeGlow(CVelEffect& effect, const CallArgs& args) {
    FollowOwner(effect);
    if (effect.m_frame != 0)
        return true;
    static constexpr const char* kTextures[2] = {"effect\\fullb.tga", kWhite02};
    CEffectPrim* prim = LaunchKeepingFlags(effect, 71, kTextures, 2);
    if (!prim)
        return true;
    effect.m_pos.y -= 9.0f;
    QuietAll(*prim);
    PrimElement& e = prim->m_elements[0];
    e.state = 1;
    e.frame = 0;
    // Only the low byte of the argument counts, read as signed. Zero is a variant of its own with
    // radius 50 and mode 0; other values shrink the glow by 10 a step, so 3 gives 110. A value of
    // 9 also gives 50, but in mode 1.
    const int v = int8_t(args.i[0]);
    e.radius = v == 0 ? 50.0f : float(140 - 10 * v);
    e.modes[0] = v == 0 ? 0 : 1;
    e.alpha = 0;
    return true;
}

bool PoisonMist(CVelEffect& effect, const CallArgs& args) {
    FollowOwner(effect);
    // One frame before the endless lifetime would run out, the counter goes back to 0. This has to
    // come before the frame 0 test below, so that the same step launches a fresh mist and the
    // effect carries on.
    if (effect.m_frame == effect_frame::kEndlessLifetime - 1) {
        effect.m_frame = 0;
        effect.m_lifetime = effect_frame::kEndlessLifetime;
    }
    if (effect.m_frame != 0)
        return true;
    const int v = int8_t(args.i[0]);
    const char* texture = v == 0 ? "effect\\poison_f.bmp" : kWhite02;
    CEffectPrim* prim = LaunchKeepingFlags(effect, 72, &texture, 1);
    if (!prim)
        return true;
    effect.m_pos.y -= 9.0f;
    QuietAll(*prim);
    PrimElement& e = prim->m_elements[0];
    e.state = 1;
    e.frame = 0;
    e.radius = 30.0f;
    e.limit = 0.0f;
    e.alpha = 0;
    // The variant is passed on to the primitive as well as choosing the texture above.
    e.modes[10] = uint8_t(v);
    return true;
}

// The four walls of the column, outermost first; the value a widens every one by 60 and slows it
// by 2.
struct ColumnWall {
    float radius;
    int16_t angle, alpha;
    float speed;
    int16_t dir;
};
constexpr ColumnWall kColumnWalls[4] = {
    {100.0f, 180, 100, 1.5f, 90},
    {70.0f, 270, 80, 3.0f, 89},
    {40.0f, 0, 60, 4.0f, 88},
    {15.0f, 90, 40, 5.0f, 87},
};

// FollowOwner comes after the frame test here, so the place is taken once and the column does not
// go with an owner who walks away.
bool TeleportColumn(CVelEffect& effect, const CallArgs& args) {
    if (effect.m_frame != 0)
        return true;
    FollowOwner(effect);
    PlayEffectSound(effect, kTeleportWave);
    CEffectPrim* prim = Launch(effect, 57, args.texture);
    if (!prim)
        return true;
    prim->m_scale = 4.0f;
    const float a = float(int16_t(args.i[0]));
    for (int k = 0; k < 4; ++k) {
        const ColumnWall& w = kColumnWalls[k];
        PrimElement& e = prim->m_elements[k];
        e.state = 1;
        e.frame = 0;
        e.angle = 360;
        // With a = 1 the limits become 160, 130, 100 and 75, and the speeds -0.5, 1, 2 and 3.
        e.limit = w.radius + 60.0f * a;
        e.heading = w.angle;
        e.alpha = w.alpha;
        e.radius = w.speed - 2.0f * a;
        e.angle2 = w.dir;
        e.pos.y = 0.0f;
        // Not ClearSegments: only modes 0 and 1 are written here, and the others keep what they
        // had.
        std::fill(std::begin(e.values), std::end(e.values), 0.0f);
        e.modes[0] = 0;
        // The limit is cut to a byte. With a = 2 the outermost wall's 220 still fits; with a = 3
        // its 280 would be stored as 24.
        e.modes[1] = uint8_t(effect_frame::FloatToInt(e.limit));
    }
    return true;
}

bool BlastDisc(CVelEffect& effect, const CallArgs& args) {
    FollowOwner(effect);
    if (effect.m_frame != 0)
        return true;
    CEffectPrim* prim = Launch(effect, 104, args.texture);
    if (!prim)
        return true;
    // Replaces the render flags that Launch has just set, so it cannot move above the launch.
    prim->m_renderFlags = 0x201;
    prim->m_scale = 0.0f;
    PrimElement& e = effect_frame::FirstSubRecordOnly(*prim);
    e.limit = 8.0f;
    e.alpha = 0;
    e.radius = 8.0f;
    e.angle = 180;
    return true;
}

bool RingFan(CVelEffect& effect, const CallArgs& args) {
    FollowOwner(effect);
    if (effect.m_frame != 0)
        return true;
    CEffectPrim* prim = Launch(effect, 105, args.texture);
    if (!prim)
        return true;
    prim->m_renderFlags = 0x201;
    prim->m_scale = 100.0f;
    for (int k = 0; k < 4; ++k) {
        PrimElement& e = prim->m_elements[k];
        e.state = 1;
        e.frame = 0;
        e.limit = 8.0f;
        e.alpha = 0;
        e.radius = 8.0f;
        e.angle = 360;
        e.values[0] = 20.0f;
        // The four rings are turned 0, 45, 90 and 135 degrees.
        e.angle2 = int16_t(45 * k);
    }
    return true;
}

bool CloudFan(CVelEffect& effect, const CallArgs& args) {
    FollowOwner(effect);
    // Two launches, on frames 0 and 4, with the same settings, so the second cloud trails the
    // first by four frames.
    if (effect.m_frame != 0 && effect.m_frame != 4)
        return true;
    CEffectPrim* prim = Launch(effect, 106, args.texture);
    if (!prim)
        return true;
    prim->m_scale = 4.0f;
    QuietAll(*prim);
    for (int k = 0; k < 4; ++k) {
        PrimElement& e = prim->m_elements[k];
        e.state = 1;
        e.frame = 0;
        e.limit = 8.0f;
        e.alpha = 0;
        e.radius = 8.0f;
        e.angle = 360;
        e.values[0] = 10.0f;
        e.angle2 = int16_t(45 * k);
        // Gives the four clouds 0, 22, 44 and 66, so that they differ in more than their turn.
        e.values[1] = float(22 * k);
    }
    return true;
}

bool Wings(CVelEffect& effect, const CallArgs& args) {
    FollowOwner(effect);
    if (effect.m_frame != 0)
        return true;
    CEffectPrim* prim = Launch(effect, 76, args.texture);
    if (!prim)
        return true;
    prim->m_scale = 4.0f;
    // Two of the four sub-records are used; the other two are switched off by hand since QuietAll
    // is not called here. The pair is filled alike and starts at alpha 200, with no climb from 0.
    prim->m_elements[2].state = prim->m_elements[3].state = 0;
    for (int k = 0; k < 2; ++k) {
        PrimElement& e = prim->m_elements[k];
        e.state = 1;
        e.frame = 0;
        e.limit = 10.0f;
        e.radius = 2.0f;
        e.values[0] = -8.0f;
        e.heading = 0;
        e.angle = 0;
        e.alpha = 200;
        e.angle2 = 0;
    }
    return true;
}

// The blue and the burning leaves: five calls a frame, each turned 9 degrees on.
struct Leaves {
    // Filled by position in IvyBurst and FireIvy, so a change in the order of the fields must be
    // made there too. radiusBase ends up in limit, speed in radius and seg0 in values[0].
    int kind;
    float scale;
    bool delayed; // the burning ivy starts each leaf up to 19 frames late
    float radiusBase, speed, seg0;
    int16_t alpha;
};

void LeafBurst(CVelEffect& effect, const CallArgs& args, const Leaves& l) {
    FollowOwner(effect);
    if (effect.m_frame != 0)
        return;
    CEffectPrim* prim = Launch(effect, l.kind, args.texture);
    if (!prim)
        return;
    prim->m_scale = l.scale;
    QuietAll(*prim);
    const int off = int16_t(args.i[0]);
    for (int k = 0; k < 4; ++k) {
        PrimElement& e = prim->m_elements[k];
        e.state = 1;
        // A negative start frame makes the leaf wait until its counter has climbed to 0. When
        // delayed is false no random number is drawn for it.
        e.frame = l.delayed ? -R(20) : 0;
        e.limit = l.radiusBase + 0.2f * float(R(11));
        e.radius = l.speed;
        e.values[0] = l.seg0;
        e.heading = int16_t(R(360));
        // The four leaves of a call stand 45 degrees apart, and five calls turned by 0, 9, 18, 27
        // and 36 fill the gaps: 20 leaves from 0 to 171 degrees, 9 apart.
        e.angle2 = int16_t(45 * k + off);
        e.alpha = l.alpha;
        e.angle = int16_t(180 + R(91));
        e.values[1] = float(3 + R(4));
    }
}

bool IvyBurst(CVelEffect& effect, const CallArgs& args) {
    // The second argument changes the scale and nothing else, 10 when it is 1 and 4 otherwise.
    const bool burning = int8_t(args.i[1]) == 1;
    LeafBurst(effect, args, {77, burning ? 10.0f : 4.0f, false, 4.0f, 14.0f, -14.0f, 100});
    return true;
}

bool FireIvy(CVelEffect& effect, const CallArgs& args) {
    LeafBurst(effect, args, {91, 10.0f, true, 2.0f, 5.0f, -10.0f, 0});
    return true;
}

constexpr int kLightOrbitFrame = 30;

bool LightOrbit(CVelEffect& effect, const CallArgs& args) {
    FollowOwner(effect);
    // The owner is followed during the wait too, so the lights appear where it stands on frame 30.
    if (effect.m_frame != kLightOrbitFrame)
        return true;
    CEffectPrim* prim = Launch(effect, 115, args.texture);
    if (!prim)
        return true;
    prim->m_scale = 0.0f;
    for (PrimElement& e : prim->m_elements) {
        e.state = 1;
        e.limit = 1.0f;
        e.radius = 2.5f + 0.1f * float(R(6));
        e.frame = 0;
        // Three orbit points, each with two angles and a reach of 230.
        Vector3d* points[3] = {&e.vel, &e.pos, &e.vel2};
        for (int n = 0; n < 3; ++n) {
            *points[n] = {};
            // Point n uses values[4n] and values[4n + 2] for its angles and values[12 + n] for its
            // reach, so n = 2 writes 8, 10 and 14. The odd places from 1 to 11 are left as they
            // were, and 15 is used once per sub-record, below.
            e.values[4 * n] = float(R(360));
            e.values[4 * n + 2] = float(R(180));
            e.values[12 + n] = 230.0f;
        }
        e.values[15] = float(1 + R(3));
    }
    return true;
}

// A shield of two textures round the owner, drawn by its first sub-record.
struct Shield {
    const char* wave;
    const char* second;
    float radius;
    uint8_t mode;
};

// The first texture comes from the call and the second from the shield's description. The sound
// goes before the launch, so it plays even if no primitive is made.
void LaunchShield(CVelEffect& effect, const CallArgs& args, const Shield& s) {
    FollowOwner(effect);
    if (effect.m_frame != 0)
        return;
    PlayEffectSound(effect, s.wave);
    const char* textures[2] = {args.texture, s.second};
    CEffectPrim* prim = Launch(effect, 61, textures, 2);
    if (!prim)
        return;
    prim->m_scale = 11.0f;
    PrimElement& e = effect_frame::FirstSubRecordOnly(*prim);
    e.limit = s.radius;
    e.alpha = 0;
    e.radius = 1.0f;
    e.values[0] = 0.0f;
    e.modes[0] = s.mode;
}

bool GuardShield(CVelEffect& effect, const CallArgs& args) {
    // Two arguments matter to the primitive: 2 stays 2 and anything else becomes 0. Mode 1 is the
    // one PowerShield uses.
    const uint8_t mode = int8_t(args.i[0]) == 2 ? 2 : 0;
    LaunchShield(effect, args, {"effect\\kyrie_guard.wav", "effect\\guardK2.tga", 7.8f, mode});
    return true;
}

bool PowerShield(CVelEffect& effect, const CallArgs& args) {
    LaunchShield(effect, args,
                 {"effect\\black_maximize_power_sword_bic.wav", "effect\\a01.bmp", 10.0f, 1});
    return true;
}

// Written from the innermost ring out.
constexpr Ring kWarpRings[4] = {
    {180.0f, 270, 1.8f, 90, 58},
    {70.0f, 180, 2.0f, 88, 60},
    {45.0f, 90, 2.2f, 86, 60},
    {20.0f, 0, 2.4f, 84, 60},
};

bool WarpCircle(CVelEffect& effect, const CallArgs& args) {
    FollowOwner(effect);
    if (effect.m_frame != 0)
        return true;
    PlayEffectSound(effect, kTeleportWave);
    CEffectPrim* prim = Launch(effect, 60, args.texture);
    if (!prim)
        return true;
    prim->m_scale = 4.0f;
    for (int k = 3; k >= 0; --k)
        WriteRing(prim->m_elements[k], kWarpRings[k]);
    return true;
}

// The two stages of a healing circle on its frame 0.
void HealCircleRings(CVelEffect& effect, const char* texture, bool small) {
    CEffectPrim* prim = Launch(effect, 60, texture);
    if (!prim)
        return;
    prim->m_scale = small ? 5.0f : 9.0f;
    // These two live outside the loop because the small circle's second ring builds on the first.
    // If the first draws radius 47 and speed 4.7, the second keeps 47 and gets 4.9. The large
    // circle keeps 40 and uses 4.6 and 4.8.
    float radius = 40.0f, speed = 4.6f;
    for (int k = 0; k < 2; ++k) {
        PrimElement& e = prim->m_elements[k];
        e.state = 1;
        e.frame = 0;
        e.angle = 360;
        e.heading = AngleOf(kRandomAngle);
        e.alpha = 0;
        e.angle2 = 90;
        e.pos.y = 0.0f;
        if (small) {
            e.faceAngle = 30;
            if (k == 0) {
                radius = float(40 + R(20));
                speed = 4.5f + 0.005f * float(R(100));
            } else {
                speed += 0.2f;
            }
        } else {
            e.faceAngle = 60;
            speed = k == 0 ? 4.6f : 4.8f;
        }
        e.limit = radius;
        e.radius = speed;
        ClearSegments(e);
    }
    prim->m_elements[2].state = prim->m_elements[3].state = 0;
}

// Every sixth frame from 6 up to the last.
bool SixthFrame(int frame, int last) {
    // Frame 0 divides by 6 as well, so it is shut out explicitly. A last frame of 25 gives 6, 12,
    // 18 and 24; one of 50 gives eight frames, ending at 48.
    return frame > 0 && frame <= last && frame % 6 == 0;
}

// The small circle stops its twinkles at half the time of the large one, which gives four launches
// instead of eight, but its twinkles use both textures.
bool HealCircle(CVelEffect& effect, const CallArgs& args) {
    FollowOwner(effect);
    const bool small = int8_t(args.i[0]) == 1;
    if (effect.m_frame == 0) {
        HealCircleRings(effect, args.texture, small);
        PlayEffectSound(effect, kHealWave);
    }
    if (SixthFrame(effect.m_frame, small ? 25 : 50))
        LaunchTwinkle(effect, small ? Twinkle{2.0f, 0.4f, 1, true} : Twinkle{2.0f, 0.3f, 0, false});
    return true;
}

// The last column is a filler: HealRingFirst overwrites the hold of every ring, and for variant 0
// the inner radius of 18 too.
constexpr Ring kHealRingsFirst[4] = {
    {60.0f, 0, 4.6f, 90, 0},
    {60.0f, 180, 5.0f, 90, 0},
    {18.0f, kRandomAngle, 5.0f, 50, 0},
    {18.0f, kRandomAngle, 5.2f, 48, 0},
};
// Used as it stands, for variant 1 only: a wider outer pair a quarter turn apart and a tighter
// inner pair.
constexpr Ring kHealRingsSecond[4] = {
    {90.0f, 0, 4.2f, 90, 40},
    {90.0f, 90, 4.3f, 90, 40},
    {10.0f, kRandomAngle, 5.3f, 46, 30},
    {10.0f, kRandomAngle, 5.4f, 44, 30},
};

void HealRingFirst(CVelEffect& effect, const char* texture, int v) {
    CEffectPrim* prim = Launch(effect, 60, texture);
    if (!prim)
        return;
    prim->m_scale = v == 2 ? 4.0f : 9.0f;
    for (int k = 0; k < 4; ++k) {
        // A copy, because the table is constant and the variant changes two of its fields. Variant
        // 0 gives inner rings of radius 12 and a hold of 60, the others 18 and 40.
        Ring r = kHealRingsFirst[k];
        if (k >= 2 && v == 0)
            r.radius = 12.0f;
        r.hold = v == 0 ? 60 : 40;
        WriteRing(prim->m_elements[k], r);
    }
}

// Variants 0 and 1 have the sound and the regular twinkles. Variant 1 adds a second set of rings
// and extra twinkles, while other values, such as 2, show the first rings alone.
bool HealRing(CVelEffect& effect, const CallArgs& args) {
    FollowOwner(effect);
    const int v = int8_t(args.i[0]);
    const int f = effect.m_frame;
    if (f == 0) {
        HealRingFirst(effect, args.texture, v);
        if (v == 0 || v == 1)
            PlayEffectSound(effect, kHealWave);
    }
    if ((v == 0 || v == 1) && SixthFrame(f, 50))
        LaunchTwinkle(effect, {2.0f, v == 0 ? 0.4f : 0.6f, 1, true});
    if (v != 1)
        return true;
    // One frame after the first set, so the two primitives are not launched on the same step.
    if (f == 1)
        if (CEffectPrim* prim = Launch(effect, 60, "effect\\alpha_down.tga")) {
            prim->m_scale = 9.0f;
            for (int k = 0; k < 4; ++k)
                WriteRing(prim->m_elements[k], kHealRingsSecond[k]);
        }
    // Picks frames 2, 11, 20, 29, 38 and 47. None of them is a multiple of 6, so these launches
    // never fall together with the ones above, and variant 1 has 14 in all.
    if (f >= 0 && f <= 50 && f % 9 == 2)
        LaunchTwinkle(effect, {2.4f, 0.4f, 1, true});
    return true;
}

} // namespace

// The routines cannot be named outside this file, so an effect row does its work only once this
// has run. Call it before any of these effects is stepped.
void SetRoutines() {
    using namespace effect_rows;
    ProcessTargetMark.fn = &TargetMark;
    ProcessRingSpiral.fn = &RingSpiral;
    ProcessLateFlash.fn = &LateFlash;
    ProcessChargeGlow.fn = &ChargeGlow;
    ProcessPoisonMist.fn = &PoisonMist;
    ProcessTeleportColumn.fn = &TeleportColumn;
    ProcessBlastDisc.fn = &BlastDisc;
    ProcessRingFan.fn = &RingFan;
    ProcessCloudFan.fn = &CloudFan;
    ProcessWings.fn = &Wings;
    ProcessIvyBurst.fn = &IvyBurst;
    ProcessFireIvy.fn = &FireIvy;
    ProcessLightOrbit.fn = &LightOrbit;
    ProcessGuardShield.fn = &GuardShield;
    ProcessPowerShield.fn = &PowerShield;
    ProcessWarpCircle.fn = &WarpCircle;
    ProcessHealCircle.fn = &HealCircle;
    ProcessHealRing.fn = &HealRing;
}

} // namespace shields_and_healing_circles
