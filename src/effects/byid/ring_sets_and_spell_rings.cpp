/*
 * Starts ring, cloud, glow and letter primitives for an effect at chosen frame numbers and copies
 * their starting values out of small tables. The behaviours share one shape: each compares
 * effect.m_frame with its launch frames and returns true, except the one that passes on StrStep's
 * answer. Ring rows reach WriteRing through LaunchRings, with ThreeRings in between when the
 * fourth sub-record has to be off; the cloud ring builds its rows itself. The spell rings hand
 * their work to the ProcessCastingCircle entry instead. SetRoutines has to run first, and whatever
 * must last between calls is kept in the effect.
 */
#include "effects/byid/ring_sets_and_spell_rings.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <iterator>

#include "effects/byid/common_frame.h"
#include "effects/byid/effect_routines.h"
#include "effects/byid/texture_names.h"
#include "effects/byid/vel_effect.h"
#include "effects/prim/effect_prim.h"
#include "render/math/trig_tables.h"

// Sub-record fields as the primitives read them: .active is state, .hold faceAngle, .tilt angle,
// .radius limit, .angle heading, .seg values, .segFlag modes, .dir angle2, .speed radius,
// .target pos.

namespace ring_sets_and_spell_rings {

namespace {

using effect_frame::FollowOwner;
using effect_frame::PlayEffectSound;
using effect_frame::R;
using effect_rows::CallArgs;

constexpr const char* kRingBlue = "effect\\ring_blue.tga";
constexpr const char* kRingRed = "effect\\ring_red.tga";
constexpr const char* kRingWhite = "effect\\ring_white.tga";
constexpr const char* kMagicViolet = "effect\\magic_violet.tga";
constexpr const char* kCloud = "effect\\cloud11.tga";
constexpr const char* kGlassWallWave = "effect\\EF_GlassWall.wav";
constexpr const char* kBeginSpellWave = "effect\\EF_BeginSpell.wav";
// An angle drawn at random, R(360), where a table says so.
constexpr int kRandomAngle = -1;
// A record that writes no hold.
constexpr int16_t kNoHold = INT16_MIN;

// One ring record as the tables give it.
struct RingRow {
    int32_t frame;
    int16_t tilt;
    // Ends up in e.limit, while e.radius takes the speed below. Both are floats, so swapping them
    // would still compile.
    float radius;
    // Degrees for e.heading. Since -1 is kRandomAngle, a fixed heading of -1 cannot be asked for.
    int angle;
    float speed;
    int16_t dir;
    // Every value but kNoHold is written, so 0 and -1 are real holds.
    int16_t hold;
};

// What every record of one launch shares: target.y 0 or not, and the seg and segFlag fills.
struct RingFill {
    // When false, pos.y keeps what the launch left in it.
    bool targetY;
    float seg;
    uint8_t segFlag;
};

constexpr RingFill kGroundRings{true, 0.0f, 1};
constexpr RingFill kCloudRings{false, 1.5f, 0};

// Switches one sub-record on with alpha 0 and copies a row into it. A random heading is drawn
// here, once per record, so three rows marked kRandomAngle get three separate headings.
void WriteRing(PrimElement& e, const RingRow& r, const RingFill& fill) {
    e.state = 1;
    e.alpha = 0;
    e.frame = r.frame;
    e.angle = r.tilt;
    e.limit = r.radius;
    e.heading = int16_t(r.angle == kRandomAngle ? R(360) : r.angle);
    e.radius = r.speed;
    e.angle2 = r.dir;
    // kNoHold leaves faceAngle as the launch set it.
    if (r.hold != kNoHold)
        e.faceAngle = r.hold;
    if (fill.targetY)
        e.pos.y = 0.0f;
    std::fill(std::begin(e.values), std::end(e.values), fill.seg);
    // Only the first 21 modes are filled, whereas the values are filled to their end.
    std::fill(e.modes, e.modes + 21, fill.segFlag);
}

// Sub-record 3 of the three-ring launches: off, and for some restarted with a hold.
struct FourthRecord {
    // The record is switched off either way; this flag only decides whether its frame and
    // faceAngle are rewritten too.
    bool write;
    int16_t hold;
};

// Launches a kind with one texture and a scale, then writes its ring records in order.
CEffectPrim* LaunchRings(CVelEffect& effect, int kind, const char* texture, float scale,
                         const RingRow* rows, int count, const RingFill& fill) {
    // The rows go to sub-records 0 to count - 1, so count may not pass the four a primitive has.
    // Sub-records after the last row are left alone, which is why ThreeRings has to deal with the
    // fourth. A failed launch gives null and writes nothing.
    CEffectPrim* prim = effect_frame::LaunchForEffectLife(effect, kind);
    if (!prim)
        return nullptr;
    effect_frame::SetNamedTextures(*prim, &texture, 1);
    prim->m_scale = scale;
    for (int k = 0; k < count; ++k)
        WriteRing(prim->m_elements[k], rows[k], fill);
    return prim;
}

// Three rings and the fourth sub-record off (restarted with a hold when asked).
void ThreeRings(CVelEffect& effect, int kind, const char* texture, float scale,
                const RingRow (&rows)[3], const RingFill& fill, FourthRecord fourth = {}) {
    CEffectPrim* prim = LaunchRings(effect, kind, texture, scale, rows, 3, fill);
    if (!prim)
        return;
    // LaunchRings wrote 0 to 2 only; without this the fourth would keep its state from the launch.
    PrimElement& e = prim->m_elements[3];
    e.state = 0;
    if (fourth.write) {
        e.frame = 0;
        e.faceAngle = fourth.hold;
    }
}

// The frames start 10 apart, at 0, -10 and -20, and the headings 25 degrees apart; otherwise the
// rings differ only in angle2.
constexpr RingRow kReadyRings[3] = {
    {0, 360, 6.001f, 0, 0.0f, 2, 100},
    {-10, 360, 6.001f, 25, 0.0f, 3, 100},
    {-20, 360, 6.001f, 50, 0.0f, 4, 100},
};

// The sound and the move to the owner come at frames 0, 14, 28 and so on, but the rings are
// launched at frame 0 only. The move stands first so that the launch sees the new position.
bool PortalReadyRings(CVelEffect& effect, const CallArgs&) {
    if (effect.m_frame % 14 == 0) {
        FollowOwner(effect);
        PlayEffectSound(effect, "effect\\EF_ReadyPortal.wav");
    }
    if (effect.m_frame == 0)
        ThreeRings(effect, 63, kRingBlue, 5.0f, kReadyRings, kGroundRings, {true, 1});
    return true;
}

// Launches a further set at frames 0, 100, 200 and so on, without ending the set before it.
bool WhiteRingPulse(CVelEffect& effect, const CallArgs&) {
    if (effect.m_frame % 100 == 0)
        ThreeRings(effect, 63, kRingWhite, 16.0f, kReadyRings, kGroundRings, {true, 1});
    return true;
}

// The cloud rings by variant: 1 wide and slow, 2 and 3 the two layers of a whirl, others small.
float CloudRadius(int v, int k) {
    // For k from 0 to 3 this gives 3, 5, 7, 9 for variant 1; 48, 43, 38, 33 for variant 2; 28, 23,
    // 18, 13 for variant 3; and 5, 7, 9, 11 for the others.
    switch (v) {
    case 1:
        return float(2 * k + 3);
    case 2:
        return float(48 - 5 * k);
    case 3:
        return float(28 - 5 * k);
    default:
        return float(5 + 2 * k);
    }
}

// Variants 2 and 3 slow down ring by ring, 14, 12, 10, 8 and 6, 5, 4, 3. The others draw each
// ring's speed: 2.5 to 3.5 for variant 1, 4.5 to 7.5 for the rest.
float CloudSpeed(int v, int k) {
    switch (v) {
    case 1:
        return 2.5f + 0.01f * float(R(101));
    case 2:
        return float(14 - 2 * k);
    case 3:
        return float(6 - k);
    default:
        return 4.5f + 0.03f * float(R(101));
    }
}

// Follows the owner on every call and launches at frame 0. All four sub-records are rings here, so
// nothing has to be switched off.
bool CloudRing(CVelEffect& effect, const CallArgs& args) {
    FollowOwner(effect);
    if (effect.m_frame != 0)
        return true;
    // The argument is read as a signed byte, here and in the other behaviours: 257 counts as
    // variant 1, and 255 as -1, which takes the default case.
    const int v = int8_t(args.i[0]);
    CEffectPrim* prim = effect_frame::LaunchForEffectLife(effect, 62);
    if (!prim)
        return true;
    effect_frame::SetNamedTextures(*prim, &kCloud, 1);
    prim->m_scale = v == 1 ? 8.0f : 5.0f;
    for (int k = 0; k < 4; ++k) {
        const float speed = CloudSpeed(v, k);
        // Headings are 0, 90, 180 and 270, angle2 is drawn between 80 and 100, and the hold is 2
        // from variant 2 up and 1 below it.
        const RingRow row{
            0, 30, CloudRadius(v, k), 90 * k, speed, int16_t(80 + R(21)), int16_t(v >= 2 ? 2 : 1)};
        WriteRing(prim->m_elements[k], row, {false, 1.0f, 0});
    }
    return true;
}

// The further out a cloud starts, the slower it is: radius 1.5 goes with speed 9, radius 7.5 with
// speed 4.5.
constexpr RingRow kBurstClouds[4] = {
    {0, 30, 1.5f, 0, 9.0f, 90, 0},
    {0, 30, 3.5f, 90, 7.5f, 90, 0},
    {0, 30, 5.5f, 180, 6.0f, 90, 0},
    {0, 30, 7.5f, 270, 4.5f, 90, 0},
};

// Spreads one burst over three frames: the circle at frame 0, the staggered rings at 1 and the
// clouds at 2. Variant 3 is the red one, at scale 10 instead of 4. The effect is moved to its
// owner at frame 1 only.
bool MagicCircleBurst(CVelEffect& effect, const CallArgs& args) {
    const int v = int8_t(args.i[0]);
    const bool red = v == 3;
    const float scale = red ? 10.0f : 4.0f;
    if (effect.m_frame == 0) {
        static constexpr RingRow kCircle[3] = {
            {0, 360, 50.0f, kRandomAngle, 4.0f, 90, 1400},
            {0, 360, 50.0f, kRandomAngle, 3.0f, 90, 1400},
            {0, 360, 50.0f, kRandomAngle, 2.0f, 90, 1400},
        };
        ThreeRings(effect, 60, red ? kRingRed : kMagicViolet, scale, kCircle, kGroundRings);
    }
    if (effect.m_frame == 1) {
        FollowOwner(effect);
        // The red variant doubles the stagger: the frames start at 0, -20, -40 instead of 0, -10,
        // -20.
        const RingRow rings[3] = {
            {0, 360, 6.001f, 0, 0.0f, 2, 3111},
            {red ? -20 : -10, 360, 6.001f, 25, 0.0f, 3, 3111},
            {red ? -40 : -20, 360, 6.001f, 50, 0.0f, 4, 3111},
        };
        ThreeRings(effect, 63, red ? kRingRed : kRingBlue, scale, rings, kGroundRings,
                   {true, int16_t(v)});
    }
    if (effect.m_frame == 2)
        LaunchRings(effect, 62, kCloud, scale, kBurstClouds, 4, kCloudRings);
    return true;
}

// Rings at frame 0, clouds at frame 2. The effect's position is used as it stands, since the owner
// is not followed here.
bool VioletRingBurst(CVelEffect& effect, const CallArgs& args) {
    if (effect.m_frame == 0) {
        // This -1 is written to faceAngle as a real hold; it is not kNoHold.
        const int16_t hold = int8_t(args.i[0]) == 1 ? -1 : 1400;
        const RingRow rings[3] = {
            {0, 360, 80.0f, kRandomAngle, 7.0f, 90, hold},
            {0, 360, 80.0f, kRandomAngle, 5.5f, 90, hold},
            {0, 360, 80.0f, kRandomAngle, 4.0f, 90, hold},
        };
        ThreeRings(effect, 60, kMagicViolet, 4.0f, rings, {true, 0.0f, 3});
    }
    if (effect.m_frame == 2) {
        static constexpr RingRow kClouds[4] = {
            {0, 30, 2.5f, 0, 13.0f, 90, 3},
            {0, 30, 5.0f, 90, 11.0f, 90, 3},
            {0, 30, 7.5f, 180, 9.0f, 90, 3},
            {0, 30, 10.0f, 270, 8.0f, 90, 3},
        };
        LaunchRings(effect, 62, kCloud, 4.0f, kClouds, 4, kCloudRings);
    }
    return true;
}

bool PortalRings(CVelEffect& effect, const CallArgs&) {
    FollowOwner(effect);
    if (effect.m_frame != 0)
        return true;
    PlayEffectSound(effect, "effect\\EF_Portal.wav", -150.0f);
    // The fourth row is a ring of its own, so this goes to LaunchRings directly; ThreeRings would
    // switch it off. Two rings have radius 30 and two radius 4, the small ones with a much lower
    // angle2.
    static constexpr RingRow kRings[4] = {
        {0, 360, 30.0f, kRandomAngle, 3.7f, 90, 1400},
        {0, 360, 30.0f, kRandomAngle, 3.4f, 90, 1400},
        {0, 360, 4.0f, kRandomAngle, 3.6f, 10, 1400},
        {0, 360, 4.0f, kRandomAngle, 3.7f, 5, 1400},
    };
    LaunchRings(effect, 60, kRingBlue, 4.0f, kRings, 4, {true, 0.0f, 2});
    return true;
}

// The sparkling rings of frames 1 and 2: each ring's radius and speed are one value.
constexpr RingRow kSparkleFirst[4] = {
    {0, 360, 2.5f, 270, 2.5f, 53, kNoHold},
    {0, 360, 5.0f, 0, 5.0f, 60, kNoHold},
    {0, 360, 7.5f, 90, 7.5f, 55, kNoHold},
    {0, 360, 10.0f, 180, 10.0f, 50, kNoHold},
};
// The first set shifted a little: radius and speed 0.2 more, heading one degree on, angle2 one
// less.
constexpr RingRow kSparkleSecond[4] = {
    {0, 360, 2.7f, 271, 2.7f, 52, kNoHold},
    {0, 360, 5.2f, 1, 5.2f, 59, kNoHold},
    {0, 360, 7.7f, 91, 7.7f, 54, kNoHold},
    {0, 360, 10.2f, 181, 10.2f, 49, kNoHold},
};
constexpr RingFill kSparkleFill{true, 0.0f, 0};

// The glow lasts as long as the effect goes on; its fade is set from that lifetime all the same.
void SparkleGlow(CVelEffect& effect) {
    CEffectPrim* prim = effect_frame::LaunchPrim(effect, 12);
    if (!prim)
        return;
    prim->m_lifetime = effect_frame::kEndlessLifetime;
    prim->m_flags += 1;
    prim->m_radius = 15.0f;
    prim->m_ownerOffset.y -= 1.5f;
    prim->m_angleX = 90.0f;
    prim->m_alpha = 0.0f;
    prim->m_alphaMax = 128.0f;
    // A tenth of the maximum, 12.8, so alpha needs ten steps from 0 to 128.
    prim->m_alphaSpeed = prim->m_alphaMax / 10.0f;
    prim->m_fadeStartFrame = prim->m_lifetime - 10;
    prim->InitSpriteCopies();
    const char* texture = "effect\\alpha_down.tga";
    effect_frame::SetNamedTextures(*prim, &texture, 1);
}

// With one sparkle every 10 frames, about seven are alive at once.
constexpr int kSparkleLifetime = 70;

void Sparkle(CVelEffect& effect) {
    CEffectPrim* prim = effect_frame::LaunchPrim(effect, 7);
    if (!prim)
        return;
    // The division is between integers, so R(200) / 100 is 0 or 1 and the radius is either 4.5 or
    // 5.25, nothing in between.
    prim->m_radius = 4.5f + 0.75f * float(R(200) / 100);
    prim->m_radiusSpeed = 0.0005f;
    prim->m_lifetime = kSparkleLifetime;
    prim->m_angleY = float(R(360));
    // Picks the sense of the turn; the speed is -2.5 to -1.5 one way and 1.5 to 2.5 the other, so
    // a sparkle never stands still.
    const bool forward = R(2) == 1;
    const float turn = 0.1f * float(R(11));
    prim->m_angleYSpeed = forward ? turn - 2.5f : 2.5f - turn;
    prim->m_vertSpeed = -0.3f;
    // Works out to -0.3 / 70 / -1.5, about 0.0029. It opposes the speed and takes away two thirds
    // of it over the lifetime, which must therefore be set before this line.
    prim->m_vertAccel = (prim->m_vertSpeed / float(prim->m_lifetime)) / -1.5f;
    effect_frame::MakeRotY(prim->m_orientation, prim->m_angleY);
    // Places the sparkle on the circle of its radius, at its own angle. Both the radius and the
    // orientation have to be ready by now.
    prim->m_ownerOffset = effect_frame::Turned(0.0f, 0.0f, prim->m_radius, prim->m_orientation);
    prim->m_scale = 0.7f;
    effect_frame::FadeStart(*prim, 3);
    effect_frame::FolderSprite(*prim, "이팩트\\particle1.spr", "이팩트\\particle1.act");
}

bool SparkleRings(CVelEffect& effect, const CallArgs& args) {
    // Starts the count again before it reaches the endless lifetime. The glow is then launched
    // anew in this same call, and the rings on the next two frames.
    if (effect.m_frame == effect_frame::kEndlessLifetime - 1)
        effect.m_frame = 0;
    const int f = effect.m_frame;
    if (f == 1 || f == 2) {
        FollowOwner(effect);
        LaunchRings(effect, 65, args.texture, f == 1 ? 11.0f : 4.0f,
                    f == 1 ? kSparkleFirst : kSparkleSecond, 4, kSparkleFill);
    }
    if (f == 0)
        SparkleGlow(effect);
    if (f % 10 == 0)
        Sparkle(effect);
    return true;
}

// Uses the sparkling rings' rows with another kind and scale 12 for both sets. Nothing is launched
// at frame 0.
bool DarkRings(CVelEffect& effect, const CallArgs& args) {
    FollowOwner(effect);
    const int f = effect.m_frame;
    if (f == 1 || f == 2)
        LaunchRings(effect, 107, args.texture, 12.0f, f == 1 ? kSparkleFirst : kSparkleSecond, 4,
                    kSparkleFill);
    return true;
}

constexpr RingFill kGlassFill{true, 0.0f, 0};

bool GlassWallRings(CVelEffect& effect, const CallArgs& args) {
    FollowOwner(effect);
    if (effect.m_frame == 0) {
        PlayEffectSound(effect, kGlassWallWave);
        static constexpr RingRow kRings[3] = {
            {0, 360, 34.0f, kRandomAngle, 3.6f, 90, 5500},
            {0, 360, 37.0f, kRandomAngle, 3.3f, 90, 3080},
            {0, 360, 40.0f, kRandomAngle, 3.0f, 90, 3080},
        };
        ThreeRings(effect, 60, args.texture, 10.0f, kRings, kGlassFill);
    }
    // StrStep's result is returned as it is, so here it decides what the caller hears, not a
    // constant true.
    return effect_frame::StrStep(effect);
}

// The launches of the expanding glass rings: when, and how far, fast and steep they go.
struct GlassLaunch {
    int frame;
    int variant; // -1 any, -2 any but 1
    float radius[3];
    float speed[3];
    int16_t dir;
    bool sound;
};

// Variant 1 gets the rows of frame 0 and the smaller one of frame 30. Every other variant gets
// three launches, at 0, 30 and 60, each wider than the last.
constexpr GlassLaunch kGlassLaunches[] = {
    {0, -1, {13, 14, 15}, {3.6f, 3.3f, 3.0f}, 25, false},
    {30, 1, {24, 27, 30}, {3.6f, 3.3f, 3.0f}, 90, true},
    {30, -2, {34, 37, 40}, {3.6f, 3.3f, 3.0f}, 90, true},
    {60, -2, {74, 77, 80}, {1.3f, 1.0f, 0.7f}, 90, false},
};

bool ExpandingGlassRings(CVelEffect& effect, const CallArgs& args) {
    FollowOwner(effect);
    const int v = int8_t(args.i[0]);
    for (const GlassLaunch& l : kGlassLaunches) {
        // The frame must match exactly. At frame 30 variant 1 passes the second row and fails the
        // third, and variant 0 does the reverse, so one launch and one sound result either way.
        if (l.frame != effect.m_frame || (l.variant >= 0 && l.variant != v) ||
            (l.variant == -2 && v == 1))
            continue;
        if (l.sound)
            PlayEffectSound(effect, kGlassWallWave);
        RingRow rings[3];
        for (int k = 0; k < 3; ++k)
            rings[k] = {0, 360, l.radius[k], kRandomAngle, l.speed[k], l.dir, 3080};
        ThreeRings(effect, 60, args.texture, 16.0f, rings, kGlassFill);
    }
    // Nothing here ends the effect: it lives its lifetime.
    return true;
}

constexpr int kYellowWaves = 10;

// Each wave is a pair of rings whose shape follows from the frame n. For n = 30, d is 5: radius
// 16.5, speed 6, headings 30 and 39, angle2 60 and 52. Later waves start smaller, faster and with
// a lower angle2.
void YellowWave(CVelEffect& effect, const char* texture, int n) {
    CEffectPrim* prim = effect_frame::LaunchForEffectLife(effect, 73);
    if (!prim)
        return;
    effect_frame::SetNamedTextures(*prim, &texture, 1);
    prim->m_scale = 5.0f;
    // Switches the sub-records off before two of them are turned on below; the other way round it
    // would undo those writes.
    effect_frame::QuietAll(*prim);
    const int d = n - 25;
    for (int f = 0; f < 2; ++f) {
        PrimElement& e = prim->m_elements[f];
        e.state = 1;
        e.frame = 0;
        e.angle = 360;
        e.limit = 20.0f - 0.7f * float(d);
        e.heading = int16_t(6 * d + 9 * f);
        e.alpha = 0;
        e.radius = 5.0f + 0.2f * float(d);
        e.angle2 = int16_t(70 - 2 * d - 8 * f);
        e.faceAngle = int16_t(f);
    }
}

// The wave count is kept in the effect's counter between frames.
bool YellowRingWave(CVelEffect& effect, const CallArgs& args) {
    FollowOwner(effect);
    const int n = effect.m_frame;
    // A reference, so the count is stored in the effect and not in this call.
    int& count = effect.m_repeatCount;
    if (n == 0)
        count = 0;
    if (n == 20)
        PlayEffectSound(effect, "permeter_attack.wav");
    if (n == 30)
        PlayEffectSound(effect, "effect\\EF_MagnumBreak.wav");
    // The multiples of 3 in this range run from 27 to 54, ten in all, the same number as
    // kYellowWaves.
    if (n >= 25 && n <= 55 && n % 3 == 0) {
        // Stops at the largest int, since going past it would be undefined.
        if (count < INT_MAX)
            ++count;
        if (count <= kYellowWaves)
            YellowWave(effect, args.texture, n);
    }
    return true;
}

// The shared casting circle, through its entry.
void CastingCircle(CVelEffect& effect, int startAngle, const char* texture, int variant) {
    // The circle is reached through its entry, which SetRoutines below does not fill. While the
    // entry is empty no circle appears, and the calling behaviour goes on as usual.
    effect_rows::RoutineEntry& entry = effect_rows::ProcessCastingCircle;
    if (!entry.fn)
        return;
    CallArgs args;
    args.texture = texture;
    args.i[0] = startAngle;
    args.i[1] = variant;
    // The result is dropped, so the circle cannot end the effect through its caller.
    entry.fn(effect, args);
}

// The two circles differ in start angle, 45 and 25, and may differ in texture.
void TwoCircles(CVelEffect& effect, const char* outer, const char* inner, int variant) {
    CastingCircle(effect, 45, outer, variant);
    CastingCircle(effect, 25, inner, variant);
}

bool BlueSpellRings(CVelEffect& effect, const CallArgs&) {
    FollowOwner(effect);
    if (effect.m_frame == 0) {
        PlayEffectSound(effect, kBeginSpellWave, -100.0f);
        TwoCircles(effect, kRingBlue, kRingBlue, 5);
    }
    return true;
}

bool BlackSpellRings(CVelEffect& effect, const CallArgs& args) {
    FollowOwner(effect);
    if (effect.m_frame == 0) {
        // Any argument whose low byte is not 0 lays the circles silently.
        if (int8_t(args.i[0]) == 0)
            PlayEffectSound(effect, kBeginSpellWave);
        TwoCircles(effect, "effect\\ring_black.tga", "effect\\ring_black.tga", 6);
    }
    return true;
}

bool WhiteYellowSpellRings(CVelEffect& effect, const CallArgs&) {
    FollowOwner(effect);
    if (effect.m_frame == 0)
        TwoCircles(effect, kRingWhite, "effect\\ring_yellow.tga", 22);
    return true;
}

constexpr int kAsuraLifetime = 350;

// The letters of the Asura strike, three textures to a launch; the kind's fourth sub-record asks
// for a fourth texture, which draws blank.
struct AsuraLetters {
    const char* plain[3];
    const char* strong[3];
    // Direction in which the starting frames step from -40: with 1 they are -40, -20, 0, 20, with
    // -1 they are -40, -60, -80, -100.
    int frameSign;
    // Sign of values[0], which sets the two launches on opposite sides of zero.
    int segSign;
};

constexpr AsuraLetters kAsuraFirst{
    {"effect\\asura3.tga", "effect\\asura2.tga", "effect\\asura1.tga"},
    {"effect\\asura13.tga", "effect\\asura12.tga", "effect\\asura11.tga"},
    1,
    -1};
constexpr AsuraLetters kAsuraSecond{
    {"effect\\asura4.tga", "effect\\asura5.tga", "effect\\asura6.tga"},
    {"effect\\asura14.tga", "effect\\asura15.tga", "effect\\asura16.tga"},
    -1,
    1};

void LaunchAsura(CVelEffect& effect, const AsuraLetters& letters, bool strong) {
    CEffectPrim* prim = effect_frame::LaunchForEffectLife(effect, 68);
    if (!prim)
        return;
    effect_frame::SetNamedTextures(*prim, strong ? letters.strong : letters.plain, 3);
    prim->m_scale = 0.0f;
    effect_frame::QuietAll(*prim);
    for (int k = 0; k < 4; ++k) {
        PrimElement& e = prim->m_elements[k];
        e.state = 1;
        e.frame = -40 + letters.frameSign * 20 * k;
        e.alpha = 0;
        e.modes[0] = uint8_t(k);
        e.radius = strong ? 24.0f : 18.0f;
        // Plain letters get 6, 18, 30, 42 and strong ones 8, 24, 40, 56, with the launch's sign in
        // front.
        e.values[0] =
            float(letters.segSign) * (strong ? 8.0f + 16.0f * float(k) : 6.0f + 12.0f * float(k));
        e.modes[4] = strong ? 3 : 0;
        // Starts at index 1 to spare the value just written.
        std::fill(e.values + 1, e.values + 11, 0.0f);
    }
}

bool AsuraRings(CVelEffect& effect, const CallArgs& args) {
    FollowOwner(effect);
    const bool strong = int8_t(args.i[0]) != 0;
    if (effect.m_frame == 0) {
        // Raised before anything is launched, because the launches take over the effect's
        // lifetime; raised later, they would keep the shorter one.
        effect_frame::RaiseLifetime(effect, kAsuraLifetime);
        PlayEffectSound(effect, kBeginSpellWave);
        TwoCircles(effect, kRingWhite, kRingWhite, 2);
    }
    if (effect.m_frame == 1)
        LaunchAsura(effect, kAsuraFirst, strong);
    // Follows the first three letters by 20 frames, the same distance as one step in their
    // starting frames.
    if (effect.m_frame == 21)
        LaunchAsura(effect, kAsuraSecond, strong);
    return true;
}

} // namespace

// Until this has run, the entries do not lead to the behaviours above.
void SetRoutines() {
    using namespace effect_rows;
    ProcessPortalReadyRings.fn = &PortalReadyRings;
    ProcessWhiteRingPulse.fn = &WhiteRingPulse;
    ProcessCloudRing.fn = &CloudRing;
    ProcessMagicCircleBurst.fn = &MagicCircleBurst;
    ProcessVioletRingBurst.fn = &VioletRingBurst;
    ProcessPortalRings.fn = &PortalRings;
    ProcessSparkleRings.fn = &SparkleRings;
    ProcessDarkRings.fn = &DarkRings;
    ProcessGlassWallRings.fn = &GlassWallRings;
    ProcessExpandingGlassRings.fn = &ExpandingGlassRings;
    ProcessYellowRingWave.fn = &YellowRingWave;
    ProcessBlueSpellRings.fn = &BlueSpellRings;
    ProcessBlackSpellRings.fn = &BlackSpellRings;
    ProcessWhiteYellowSpellRings.fn = &WhiteYellowSpellRings;
    ProcessAsuraRings.fn = &AsuraRings;
}

} // namespace ring_sets_and_spell_rings
