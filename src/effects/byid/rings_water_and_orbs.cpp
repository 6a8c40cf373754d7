// Rings that spread from the owner or rise round it, water of bubble and splash pictures, snow,
// sparks and electric waves, thunder orbs that circle the owner, and a picture that rises.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <new>

#include "effects/byid/common_frame.h"
#include "effects/byid/effect_routines.h"
#include "effects/byid/rings_streaks_and_notes.h"
#include "effects/byid/texture_names.h"
#include "effects/byid/vel_effect.h"
#include "effects/prim/effect_prim.h"
#include "render/device/texture_manager.h"
#include "render/math/trig_tables.h"

// Sub-record fields as the primitives read them: .active is state, .hold faceAngle, .tilt angle,
// .radius limit, .angle heading, .seg values, .segFlag modes, .dir angle2, .speed radius,
// .target pos, .pos pos2, .vec vel, .pos2 vel2.

namespace rings_water_and_orbs {

namespace {

using effect_frame::FillSegs;
using effect_frame::FloatToInt;
using effect_frame::FollowOwner;
using effect_frame::LaunchForEffectLife;
using effect_frame::LaunchOneTexture;
using effect_frame::PlayEffectSound;
using effect_frame::R;
using effect_frame::TextureName;
using effect_rows::CallArgs;

// Bounds the clearing loop in RisingIcon, which touches values[1] to values[20], so the values
// array of a sub-record must hold at least this many entries.
constexpr int kSegs = 21;

// The launch with two named textures.
CEffectPrim* LaunchTwo(CVelEffect& effect, int kind, const char* first, const char* second) {
    CEffectPrim* p = LaunchForEffectLife(effect, kind);
    if (!p)
        return nullptr;
    // Lives only until this function returns, so the helper has to finish with the array itself
    // during the call.
    const char* names[2] = {first, second};
    effect_frame::SetNamedTextures(*p, names, 2);
    return p;
}

// Numbered texture names: the numbers first, first + step, ... up to last, in that format.
struct NameRun {
    // Must hold exactly one integer conversion, because SetRunTextures passes a single int to it.
    const char* format;
    // Both ends are inclusive and step must be above zero: it divides in the count and drives the
    // loop. From 2 to 26 by 2 gives (26 - 2) / 2 + 1 = 13 names.
    int first, last, step;
};

constexpr NameRun kBubbles[] = {{"effect\\W_bubble%02d.tga", 1, 27, 1}};
constexpr NameRun kEvenBubbles[] = {{"effect\\W_bubble%02d.tga", 2, 26, 2}};
constexpr NameRun kYellowFire[] = {{"effect\\YBfire_%02d.bmp", 1, 4, 1}};
// No zero padding here, unlike the other formats, so the names run from tv-1 to tv-8.
constexpr NameRun kTetraVortex[] = {{"effect\\tv-%d.bmp", 1, 8, 1}};
// The runs are laid end to end in this order, 30 + 30 + 27 + 30 = 117 pictures, so moving a row
// shifts the index of the pictures after it.
constexpr NameRun kWaterSpout[] = {{"effect\\W_C_water_%02d.tga", 0, 29, 1},
                                   {"effect\\W_B_water_%02d.tga", 0, 29, 1},
                                   {"effect\\W_bubble%02d.tga", 1, 27, 1},
                                   {"effect\\W_A_water_%02d.tga", 0, 29, 1}};
constexpr NameRun kRedTorch[] = {{"effect\\torch_red%02d.bmp", 1, 13, 1}};
constexpr NameRun kWaterColumn[] = {{"effect\\W_c_%02d.tga", 0, 50, 1}};
constexpr NameRun kDust[] = {{"effect\\dust%02d.bmp", 1, 9, 1}};

// Works in two passes: the first adds up the names of all runs so that one array can be sized, the
// second fills it in table order. N is deduced from the table, so a run can be added to a table
// without touching a count.
template <size_t N> void SetRunTextures(CEffectPrim& p, const NameRun (&runs)[N]) {
    int total = 0;
    // This count and the filling loop below must agree on how many names a run yields, or the
    // array would be overrun or left with unset slots.
    for (const NameRun& r : runs)
        total += (r.last - r.first) / r.step + 1;
    // The nothrow form yields null instead of throwing, which the next test relies on. The new
    // slots hold no valid pointers until the loop below has written them.
    p.m_textures.reset(new (std::nothrow) CTexture*[size_t(total)]);
    if (!p.m_textures) {
        // Keeps the count in step with the missing array, so that nothing is counted that cannot
        // be read.
        p.m_frameCount = 0;
        return;
    }
    p.m_frameCount = total;
    size_t i = 0;
    // The longest names in the tables above, such as the W_C_water ones, take 23 characters plus
    // the terminator. A longer name would be cut by snprintf rather than overflow.
    char name[64];
    for (const NameRun& r : runs)
        for (int n = r.first; n <= r.last; n += r.step) {
            std::snprintf(name, sizeof name, r.format, n);
            // The index carries on from one run to the next; it does not restart, which is what
            // joins the runs into one sequence.
            p.m_textures[i++] = g_textureCache.GetTexture(name, false);
        }
}

// Null means that the launch failed. If only the texture array could not be allocated, the
// primitive is still returned, with a frame count of zero, and the caller goes on to set it up.
template <size_t N>
CEffectPrim* LaunchRuns(CVelEffect& effect, int kind, const NameRun (&runs)[N]) {
    CEffectPrim* p = LaunchForEffectLife(effect, kind);
    if (p)
        SetRunTextures(*p, runs);
    return p;
}

// A parameter that a message carried, as whole degrees of a 16-bit field.
int16_t Degrees(float value) {
    return int16_t(FloatToInt(value));
}

// Shows the pattern that many routines here share: follow the owner on each call, act only on a
// chosen frame, launch a primitive and then fill in its sub-records. The result is true on every
// path, a failed launch included.
bool ElectricWaves(CVelEffect& effect, const CallArgs& args) {
    FollowOwner(effect);
    if (effect.m_frame != 0)
        return true;
    CEffectPrim* p = LaunchOneTexture(effect, 135, "effect\\elec1.tga", 0.0f);
    if (!p)
        return true;
    effect_frame::QuietAll(*p);
    const Vector3d& E = effect.m_pos;
    const CRenderObject* owner = effect.OwnerObject();
    // Turns the owner's rotation back a quarter turn and wraps a negative result: 30 gives -60 and
    // then 300. With no owner the start is 0, which ends as 270.
    int dir = FloatToInt((owner ? owner->m_roty : 0.0f) - 90.0f);
    if (dir < 0)
        dir += 360;
    for (int k = 0; k < CEffectPrim::kElementCount; ++k) {
        PrimElement& s = p->m_elements[k];
        s.state = 1;
        s.frame = 0;
        s.limit = 0.1f;
        // The first sub-record is the strongest at 250; the next ones fade through 110, 80 and 50.
        s.alpha = int16_t(k == 0 ? 250 : 140 - 30 * k);
        s.angle2 = int16_t(dir);
        s.radius = 20.0f;
        s.values[0] = 0.0f;
        s.pos2.x = 0.01f * float(R(11));
        s.pos = {E.x, E.y - 10.0f, E.z};
        s.pos2.y = 20.0f;
        FillSegs(s, 0.0f, 0);
        // Passing through a signed byte keeps only the low eight bits of the argument, so 200
        // would arrive as -56.
        s.faceAngle = int16_t(int8_t(args.i[1]));
        s.angle = 0;
    }
    return true;
}

bool WhiteSpark(CVelEffect& effect, const CallArgs& args) {
    FollowOwner(effect);
    if (effect.m_frame != 0)
        return true;
    CEffectPrim* p = LaunchOneTexture(effect, 136, args.texture, 0.0f);
    if (!p)
        return true;
    const Vector3d& E = effect.m_pos;
    p->m_pos = E;
    PrimElement& s = effect_frame::FirstSubRecordOnly(*p);
    s.radius = 1.0f;
    s.values[8] = 0.0f;
    s.alpha = 0;
    // The position is copied at launch. Later calls move the effect with its owner but do not
    // write to this sub-record again.
    s.pos = E;
    s.heading = 0;
    s.values[1] = 0.0f;
    s.values[2] = 0.1f + 0.01f * float(R(20));
    s.angle = 45;
    s.modes[0] = 0;
    s.modes[1] = 1;
    s.modes[2] = 1;
    s.values[7] = 0.0f;
    return true;
}

bool SnowFall(CVelEffect& effect, const CallArgs&) {
    FollowOwner(effect);
    const int f = effect.m_frame;
    // Launches on frames 0, 8, 16 and so on up to 96, thirteen times in all. The negative test is
    // needed because -8 % 8 is also 0.
    if (f < 0 || f > 100 || f % 8 != 0)
        return true;
    CEffectPrim* p = LaunchTwo(effect, 59, "effect\\E9_snow03.tga", "effect\\E9_snow02.tga");
    if (!p)
        return true;
    const Vector3d& E = effect.m_pos;
    p->m_scale = 0.0f;
    p->m_pos = E;
    for (PrimElement& s : p->m_elements) {
        s.state = 1;
        s.frame = 0;
        s.radius = 1.5f + 0.1f * float(R(6));
        s.values[8] = 0.0f;
        s.alpha = 0;
        // Draws a distance and an angle rather than x and z, so the flakes fill a disc of radius
        // 40 round the effect and lie denser near its centre.
        const int r = R(41);
        const int a = R(360);
        s.pos.x = E.x + GetCos(a) * float(r);
        s.pos.z = E.z + GetSin(a) * float(r);
        // Spreads the start heights too, from 6 to 36 less than the effect's y.
        s.pos.y = E.y - 6.0f - float(R(31));
        s.heading = 0;
        s.values[1] = 0.0f;
        s.values[2] = 0.1f + 0.01f * float(R(20));
        s.angle = 0;
        s.modes[0] = 0;
        s.modes[1] = 1;
        s.modes[2] = 1;
        s.values[7] = 0.0f;
    }
    return true;
}

// ---- ring bursts

enum class BurstScale : uint8_t { Fixed, Drawn4To8, Drawn3Way };

// One variant's rings: their scale, alpha and radius, their start frame and how far their
// centres stray.
struct BurstLook {
    int variant;
    BurstScale scaleRule;
    // Read only under the Fixed rule; the rows with a drawn scale leave it at 0.
    float scale;
    int16_t alpha;
    // The limit of ring k is radius + radiusStep * k, so variant 11 gives 60, 80, 100 and 120,
    // while a step of 0 makes all rings alike.
    float radius, radiusStep;
    // The start frame is frameBase plus a draw below frameDraw: variant 3 starts its rings
    // anywhere from 60 to 99.
    int frameBase, frameDraw;
    // The stray distance is strayBase + strayPer times the draw, so variant 11 ranges from 6 to 9.
    float strayBase, strayPer;
    // Zero means a fixed stray of strayBase, and RingBurst then makes no draw at all.
    int strayDraw;
};

// FindBurst takes the first row that matches, so each variant number should appear once.
constexpr BurstLook kBursts[] = {
    {3, BurstScale::Fixed, 6.0f, 150, 120.0f, 0.0f, 60, 40, 5.0f, 0.0f, 0},
    {10, BurstScale::Drawn4To8, 0.0f, 150, 120.0f, 0.0f, 0, 100, 0.0f, 1.0f, 41},
    {11, BurstScale::Fixed, 5.0f, 50, 60.0f, 20.0f, 60, 40, 6.0f, 0.1f, 31},
    {12, BurstScale::Drawn3Way, 0.0f, 130, 30.0f, 30.0f, 50, 50, 0.0f, 1.0f, 17},
};

const BurstLook* FindBurst(int variant) {
    for (const BurstLook& b : kBursts)
        if (b.variant == variant)
            return &b;
    return nullptr;
}

// The drawn rules call R on each use, so two calls for the same row can differ; RingBurst calls
// this once and gives all rings of a burst the same scale.
float BurstScaleOf(const BurstLook& look) {
    switch (look.scaleRule) {
    case BurstScale::Drawn4To8:
        // A draw of 0 to 4 gives a whole scale from 4 to 8.
        return float(4 + R(5));
    case BurstScale::Drawn3Way: {
        constexpr float kScales[3] = {4.0f, 40.0f, 41.0f};
        // The draw is used directly as an index, so its argument must match the array length.
        return kScales[R(3)];
    }
    case BurstScale::Fixed:
        break;
    }
    return look.scale;
}

// The rows name only the variants of the table; another launches nothing.
void RingBurst(CVelEffect& effect, const CallArgs& args, bool toTarget) {
    // Tested before FollowOwner, so a burst takes its owner's place once, on frame 0, and is not
    // moved by later calls.
    if (effect.m_frame != 0)
        return;
    FollowOwner(effect);
    // Looked up before the launch, so an unknown variant leaves no half-configured primitive
    // behind.
    const BurstLook* look = FindBurst(int8_t(args.i[0]));
    if (!look)
        return;
    CEffectPrim* p = LaunchForEffectLife(effect, 137);
    if (!p)
        return;
    effect_frame::OneTexture(*p, TextureName(args.texture));
    p->m_scale = BurstScaleOf(*look);
    effect_frame::QuietAll(*p);
    const Vector3d& E = effect.m_pos;
    const Vector3d& T = effect.m_targetPos;
    for (int k = 0; k < CEffectPrim::kElementCount; ++k) {
        PrimElement& s = p->m_elements[k];
        s.state = 1;
        s.angle = 360;
        // Spaces the rings a quarter turn apart: 0, 90, 180 and 270.
        s.heading = int16_t(90 * k);
        s.alpha = look->alpha;
        s.limit = look->radius + look->radiusStep * float(k);
        s.pos.y = 0.0f;
        s.frame = look->frameBase + R(look->frameDraw);
        const float stray =
            look->strayBase +
            (look->strayDraw > 0 ? look->strayPer * float(R(look->strayDraw)) : 0.0f);
        const int a = R(360);
        // These are offsets near zero, without the effect's own position added, unlike the world
        // positions that SnowFall writes.
        s.pos.x = GetCos(a) * stray;
        s.pos.z = GetSin(a) * stray;
        s.radius = 0.15f + 0.015f * float(R(11));
        s.faceAngle = 0;
        s.angle2 = 90;
        FillSegs(s, 0.0f, 0);
        // The whole way from the effect to its target, the same for each ring; a burst that stays
        // in place gets a zero vector instead.
        s.vel2 = toTarget ? Vector3d{T.x - E.x, T.y - E.y, T.z - E.z} : Vector3d{};
    }
}

bool RingBurstHere(CVelEffect& effect, const CallArgs& args) {
    RingBurst(effect, args, false);
    return true;
}

bool RingBurstToTarget(CVelEffect& effect, const CallArgs& args) {
    RingBurst(effect, args, true);
    return true;
}

constexpr int kMaxOrbs = 5;

// The first target coordinate carries the count; a value that is not a finite number counts
// none.
bool ThunderOrbs(CVelEffect& effect, const CallArgs&) {
    FollowOwner(effect);
    if (effect.m_frame != 0)
        return true;
    const float c = effect.m_targetPos.x;
    // The finite test comes first because NaN would pass the comparison with 1, and converting a
    // NaN or an infinity to int is undefined.
    if (!std::isfinite(c) || c < 1.0f)
        return true;
    // Compares as a float before converting, so a huge value becomes 5 instead of overflowing the
    // int.
    const int n = c >= float(kMaxOrbs) ? kMaxOrbs : int(c);
    for (int i = 0; i < n; ++i) {
        CEffectPrim* p = LaunchForEffectLife(effect, 145);
        // Stops at the first failed launch; the orbs already launched stay.
        if (!p)
            return true;
        PrimElement& s = p->m_elements[0];
        s.state = 1;
        for (int v = 0; v < 6; ++v)
            s.values[v] = float(R(360));
        // Spreads the orbs evenly round the circle: a count of 3 gives 0, 120 and 240 degrees.
        s.values[6] = float(i) * 360.0f / c;
        s.values[7] = -15.0f;
        s.radius = 1.0f;
        s.values[10] = 0.0f;
        s.modes[0] = 1;
        s.values[8] = float(R(360));
        s.alpha = 0;
        const char* names[2] = {"effect\\thunder_center.bmp", "effect\\freeze_a.bmp"};
        effect_frame::SetPrimTextures(*p, names, 2);
        for (int k = 0; k < CEffectPrim::kElementCount; ++k) {
            PrimElement& o = p->m_elements[k];
            // Staggers the sub-records, with frames 0, -20, -40 and -60.
            o.frame = -20 * k;
            o.angle = int16_t(R(360));
            o.limit = 3.0f;
            o.heading = int16_t(R(360));
            o.angle2 = 200;
        }
    }
    return true;
}

// ---- the four-ring family

enum class RingTextures : uint8_t { Argument, Bubbles, SpellFire };

// Holds all that differs between the four ring routines, so FourRings can serve them without
// asking which one called. A new look needs only a new constant and a thin wrapper.
struct FourRingLook {
    int minLifetime;
    int kind;
    RingTextures textures;
    float scale;
    bool scaleByVariant; // 4.0 for variant 1, else 0
    float radius, radiusStep;
    // When set, the alpha is built from the first call argument; when clear, the rings start at
    // alpha 0.
    bool alphaFromBase;
    // Ends up in the radius field of each sub-record, whereas the radius above goes into limit.
    float speed;
    int16_t dirs[4];
    bool spellSound;
    // Lets FourRings replace the alpha and start frames when the effect's lifetime is at most
    // kShortRingLife.
    bool fadeWhenShort;
};

constexpr FourRingLook kRisingRings = {
    56,   139,  RingTextures::Argument, 4.0f,  false, 20.0f, -1.0f,
    true, 4.1f, {80, 80, 80, 80},       false, true};
constexpr FourRingLook kBubbleRings = {100,  144,  RingTextures::Bubbles, 0.0f,  true, 30.0f, -1.0f,
                                       true, 4.1f, {80, 80, 80, 80},      false, false};
constexpr FourRingLook kSlowBubbleRings = {
    100,  158,  RingTextures::Bubbles, 4.0f,  false, 30.0f, -1.0f,
    true, 3.5f, {80, 80, 80, 80},      false, false};
constexpr FourRingLook kSpellRings = {
    120,   149,  RingTextures::SpellFire, 0.0f, false, 23.0f, 0.0f,
    false, 4.3f, {75, 63, 52, 40},        true, false};

// One heading for each sub-record, indexed by k, as are the four dirs of a look; both arrays must
// cover kElementCount.
constexpr int16_t kRingHeadings[4] = {180, 270, 0, 90};
constexpr int kShortRingLife = 60;

void FourRings(CVelEffect& effect, const CallArgs& args, const FourRingLook& look) {
    FollowOwner(effect);
    if (effect.m_frame != 0)
        return;
    const int16_t base = int16_t(args.i[0]);
    const int v = int8_t(args.i[1]);
    // Played before the launch, so the sound is requested even if no primitive can be had.
    if (look.spellSound)
        PlayEffectSound(effect, "effect\\EF_BeginSpell.wav", -100.0f);
    // Must come before the launch and the short-life test below, so that both work with the raised
    // lifetime.
    effect_frame::RaiseLifetime(effect, look.minLifetime);
    CEffectPrim* p = LaunchForEffectLife(effect, look.kind);
    if (!p)
        return;
    // The fire pictures need both the SpellFire look and variant 10. SpellFire with another
    // variant falls through to the bubbles.
    if (look.textures == RingTextures::Argument)
        effect_frame::OneTexture(*p, TextureName(args.texture));
    else if (look.textures == RingTextures::SpellFire && v == 10)
        SetRunTextures(*p, kYellowFire);
    else
        SetRunTextures(*p, kBubbles);
    p->m_scale = look.scaleByVariant ? (v == 1 ? 4.0f : 0.0f) : look.scale;
    for (int k = 0; k < CEffectPrim::kElementCount; ++k) {
        PrimElement& s = p->m_elements[k];
        s.state = 1;
        s.frame = 0;
        s.angle = 360;
        s.limit = look.radius + look.radiusStep * float(k);
        s.heading = kRingHeadings[k];
        // The first ring is the strongest: a base of 50 gives 185, 140, 95 and 50.
        s.alpha = look.alphaFromBase ? int16_t(base + 45 * (3 - k)) : 0;
        s.radius = look.speed;
        s.angle2 = look.dirs[k];
        s.faceAngle = int16_t(v);
        s.pos.y = 0.0f;
        FillSegs(s, 0.0f, 0);
    }
    // Has to follow the loop above, since it overwrites the alpha and frame set there: alpha
    // becomes 0 and the frames become 0, -5, -10 and -15.
    if (look.fadeWhenShort && effect.m_lifetime <= kShortRingLife)
        for (int k = 0; k < CEffectPrim::kElementCount; ++k) {
            p->m_elements[k].alpha = 0;
            p->m_elements[k].frame = -5 * k;
        }
}

bool RisingRings(CVelEffect& effect, const CallArgs& args) {
    FourRings(effect, args, kRisingRings);
    return true;
}

bool BubbleRings(CVelEffect& effect, const CallArgs& args) {
    FourRings(effect, args, kBubbleRings);
    return true;
}

bool SlowBubbleRings(CVelEffect& effect, const CallArgs& args) {
    FourRings(effect, args, kSlowBubbleRings);
    return true;
}

bool SpellRings(CVelEffect& effect, const CallArgs& args) {
    FourRings(effect, args, kSpellRings);
    return true;
}

// The vortex's colour byte by the id that shows it.
struct VortexLook {
    int id;
    uint8_t mode;
};
constexpr VortexLook kVortexLooks[] = {{970, 20}, {971, 18}, {972, 17}, {973, 19}};

bool TetraVortex(CVelEffect& effect, const CallArgs& args) {
    FollowOwner(effect);
    const int f = effect.m_frame;
    if (f == 0) {
        PlayEffectSound(effect, "effect\\wizard_meteo.wav");
        PlayEffectSound(effect, "effect\\hunter_blastmine.wav");
    }
    // The sounds keep their own timetable, apart from the launches, so this test must stand before
    // the early return below.
    if (f == 10 || f == 20 || f == 50 || f == 80)
        PlayEffectSound(effect, "effect\\wl_tetravortex.wav");
    // Launches on frames 0, 25, 50 and 75; the limit of 80 shuts out 100 and later.
    if (f < 0 || f > 80 || f % 25 != 0)
        return true;
    CEffectPrim* p = LaunchRuns(effect, 140, kTetraVortex);
    if (!p)
        return true;
    p->m_scale = 0.0f;
    const Vector3d& E = effect.m_pos;
    const Vector3d& T = effect.m_targetPos;
    PrimElement& s = effect_frame::FirstSubRecordOnly(*p);
    const float param = effect.m_auxParams[0];
    // A zero, negative or NaN parameter fails the comparison and gives 30.
    s.radius = param > 0.0f ? param : 30.0f;
    // Takes its height from the effect, while the position below comes from the target.
    s.vel.y = E.y - 10.0f;
    // An id outside the table leaves modes[2] as the launch set it.
    for (const VortexLook& look : kVortexLooks)
        if (look.id == effect.m_effectId)
            s.modes[2] = look.mode;
    s.angle = 120;
    s.values[10] = 1.0f;
    s.values[8] = 0.0f;
    s.alpha = 200;
    s.pos = {T.x, T.y - 35.0f, T.z};
    s.heading = int16_t(R(360));
    s.modes[0] = 0;
    s.modes[4] = uint8_t(args.i[0]);
    return true;
}

bool FreezingSticks(CVelEffect& effect, const CallArgs& args) {
    FollowOwner(effect);
    if (effect.m_frame != 0)
        return true;
    CEffectPrim* p = LaunchOneTexture(effect, 141, args.texture, 0.0f);
    if (!p)
        return true;
    effect_frame::QuietAll(*p);
    const Vector3d& E = effect.m_pos;
    for (int k = 0; k < CEffectPrim::kElementCount; ++k) {
        PrimElement& s = p->m_elements[k];
        s.state = 1;
        s.frame = -10 * k;
        s.radius = 20.0f;
        s.modes[2] = 2;
        // Stacks the sticks in steps of 10, from 30 below the effect's y value up to that value
        // itself for the fourth.
        s.vel.y = E.y - 30.0f + 10.0f * float(k);
        s.angle = 215;
        s.values[8] = 0.0f;
        s.alpha = 255;
        s.pos.x = E.x;
        s.pos.z = E.z;
        s.heading = 0;
        s.modes[0] = 0;
        s.modes[4] = uint8_t(args.i[0]);
    }
    return true;
}

bool WaterSpout(CVelEffect& effect, const CallArgs&) {
    if (effect.m_frame != 0)
        return true;
    FollowOwner(effect);
    CEffectPrim* p = LaunchRuns(effect, 142, kWaterSpout);
    if (!p)
        return true;
    PrimElement& s = effect_frame::FirstSubRecordOnly(*p);
    s.alpha = 230;
    s.pos.z = 0.0f;
    const float speed = effect.m_auxParams[0];
    // Values under 20, and NaN, are replaced by 40, so an unset parameter of 0 still gives a
    // working figure.
    s.radius = speed >= 20.0f ? speed : 40.0f;
    const float angle = effect.m_auxParams[1];
    // An angle of 360 or more, or NaN, becomes 0 before any conversion to 16 bits.
    s.heading = angle < 360.0f ? Degrees(angle) : 0;
    return true;
}

constexpr int kPulsePeriod = 100;

bool RingPulses(CVelEffect& effect, const CallArgs& args) {
    const int f = effect.m_frame;
    // Fires on frames 0, 100, 200 and so on with no upper limit, so new rings keep coming for as
    // long as the routine is called.
    if (f < 0 || f % kPulsePeriod != 0)
        return true;
    const int v = int8_t(args.i[0]);
    CEffectPrim* p = LaunchOneTexture(effect, 63, "effect\\ring_white.tga",
                            v == 1   ? 8.0f
                            : v == 2 ? 6.0f
                                     : 4.0f);
    if (!p)
        return true;
    // Only three of the sub-records become rings, with frames 0, -10 and -20 and headings 0, 25
    // and 50; the fourth is handled separately below.
    for (int k = 0; k < 3; ++k) {
        PrimElement& s = p->m_elements[k];
        s.state = 1;
        s.frame = -10 * k;
        s.angle = 360;
        s.limit = 6.001f;
        s.heading = int16_t(25 * k);
        s.alpha = 0;
        s.radius = 0.0f;
        s.angle2 = int16_t(2 + k);
        s.faceAngle = 100;
        s.pos.y = 0.0f;
        FillSegs(s, 0.0f, 1);
    }
    PrimElement& last = p->m_elements[3];
    // Turned off explicitly, because the loop above never reaches this sub-record.
    last.state = 0;
    last.frame = 0;
    last.faceAngle = 4;
    return true;
}

bool PokSparks(CVelEffect& effect, const CallArgs& args) {
    FollowOwner(effect);
    const int f = effect.m_frame;
    const int v = int8_t(args.i[0]);
    if (f == 0 && v == 0)
        PlayEffectSound(effect, "_heal_effect.wav", -40.0f);
    else if (f == 0 && v == 1)
        PlayEffectSound(effect, effect_frame::Res("effect\\흡기.wav"), -80.0f);
    // Six launches, on frames 0, 4, 8, 12, 16 and 20. The sounds above are limited to frame 0 and
    // do not repeat with them.
    if (f < 0 || f > 20 || f % 4 != 0)
        return true;
    // Variant 2 puts the caller's texture in both slots, since the launch takes two names.
    CEffectPrim* p = v == 2 ? LaunchTwo(effect, 59, args.texture, args.texture)
                            : LaunchTwo(effect, 59, "effect\\pok1.tga", "effect\\pok3.tga");
    if (!p)
        return true;
    const Vector3d& E = effect.m_pos;
    p->m_scale = 0.0f;
    p->m_pos = E;
    for (int k = 0; k < CEffectPrim::kElementCount; ++k) {
        PrimElement& s = p->m_elements[k];
        s.state = 1;
        s.frame = 0;
        if (v == 2) {
            // Variant 2 keeps two sparks and switches the others off; the fields set below are
            // still written for all of them.
            if (k < 2)
                s.radius = 2.0f + 0.1f * float(R(11));
            else
                s.state = 0;
            // Subtracting 9 centres the draw, giving offsets from -9 to 9; the other variants stay
            // within 3 of the centre.
            s.pos.x = E.x + float(R(19) - 9);
            s.pos.z = E.z + float(R(19) - 9);
        } else {
            s.radius = 1.5f + 0.1f * float(R(10));
            s.pos.x = E.x + float(R(7) - 3);
            s.pos.z = E.z + float(R(7) - 3);
        }
        s.values[8] = 0.0f;
        s.alpha = 0;
        s.pos.y = E.y - 6.0f;
        s.heading = 0;
        s.values[1] = 0.0f;
        s.values[2] = 0.2f + 0.01f * float(R(20));
        s.angle = 0;
        s.modes[0] = 0;
        s.modes[1] = 1;
        // Variants 0 and 2 share mode 11, variant 3 takes 18 and the others take 1.
        s.modes[2] = v == 0 || v == 2 ? 11 : v == 3 ? 18 : 1;
        s.values[7] = 0.0f;
    }
    return true;
}

// A parameter in whole degrees when it is a turn (0 to 359), else the fallback.
int16_t TurnOr(float value, int16_t fallback) {
    // NaN fails both comparisons and so takes the fallback too, which means only values from 0 to
    // below 360 reach the conversion.
    return value >= 0.0f && value < 360.0f ? Degrees(value) : fallback;
}

bool AnimatedPillar(CVelEffect& effect, const CallArgs& args) {
    FollowOwner(effect);
    if (effect.m_frame != 0)
        return true;
    const int v = int8_t(args.i[0]);
    // Any variant other than 1 or 2 shows the dust pictures.
    CEffectPrim* p = v == 1   ? LaunchRuns(effect, 143, kRedTorch)
                     : v == 2 ? LaunchRuns(effect, 143, kWaterColumn)
                              : LaunchRuns(effect, 143, kDust);
    if (!p)
        return true;
    PrimElement& s = effect_frame::FirstSubRecordOnly(*p);
    // The water column reads its speed and heading from the effect's own parameters, with 20 and
    // 45 as fallbacks; the other two have a fixed speed and take the heading from the second call
    // argument.
    if (v == 2) {
        const float speed = effect.m_auxParams[0];
        s.radius = speed >= 5.0f ? speed : 20.0f;
        s.heading = TurnOr(effect.m_auxParams[1], 45);
        s.values[2] = 1.0f;
    } else {
        s.radius = 18.0f;
        s.heading = int16_t(args.i[1]);
        s.values[2] = 0.0f;
    }
    s.alpha = 200;
    s.angle2 = int16_t(R(360));
    s.values[0] = -2.0f;
    s.values[1] = 0.0f;
    return true;
}

bool BubbleStream(CVelEffect& effect, const CallArgs& args) {
    if (effect.m_frame != 0)
        return true;
    FollowOwner(effect);
    CEffectPrim* p = LaunchRuns(effect, 146, kEvenBubbles);
    if (!p)
        return true;
    // Adds 195 degrees and wraps once: 200 gives 395 and then 35. One subtraction is enough for
    // directions below 360, whose largest sum is 554.
    int heading = effect_frame::TargetDirection(effect) + 195;
    if (heading >= 360)
        heading -= 360;
    const int v = int8_t(args.i[0]);
    for (int k = 0; k < CEffectPrim::kElementCount; ++k) {
        PrimElement& s = p->m_elements[k];
        s.state = 1;
        s.frame = -8 * k;
        s.limit = 30.0f;
        s.heading = int16_t(heading);
        s.angle = 315;
        s.alpha = 0;
        // Each later sub-record is a little slower and turned a little less: 3.0, 2.9, 2.8 and 2.7
        // here, with 70, 65, 60 and 55 on the next line.
        s.radius = 3.0f - 0.1f * float(k);
        s.angle2 = int16_t(70 - 5 * k);
        s.pos.y = 0.0f;
        s.pos2.x = 0.0f;
        s.pos2.z = 0.0f;
        s.vel2.x = v == 1 ? 7.0f : 0.0f;
    }
    return true;
}

bool RisingIcon(CVelEffect& effect, const CallArgs& args) {
    FollowOwner(effect);
    if (effect.m_frame != 0)
        return true;
    CEffectPrim* p = LaunchOneTexture(effect, 147, args.texture, 0.0f);
    if (!p)
        return true;
    const int v = int8_t(args.i[0]);
    PrimElement& s = effect_frame::FirstSubRecordOnly(*p);
    s.radius = v == 1 || v == 2 ? 21.0f : 13.0f;
    // Variants 1 and 2 get modes of their own and the larger radius; the rest share mode 5 and a
    // radius of 13.
    s.modes[4] = v == 1 ? 6 : v == 2 ? 7 : 5;
    s.values[0] = 0.0f;
    s.alpha = 0;
    s.modes[0] = 0;
    // Starts at 1 because values[0] has been set above; together they leave all kSegs entries at
    // zero.
    for (int n = 1; n < kSegs; ++n)
        s.values[n] = 0.0f;
    return true;
}

bool WaterSplash(CVelEffect& effect, const CallArgs& args) {
    FollowOwner(effect);
    if (effect.m_frame != 0)
        return true;
    CEffectPrim* p = LaunchTwo(effect, 148, args.texture, args.texture2);
    if (!p)
        return true;
    PrimElement& s = effect_frame::FirstSubRecordOnly(*p);
    const float speed = effect.m_auxParams[0];
    // Uses the same limits and fallbacks as the water column of AnimatedPillar: a speed under 5
    // becomes 20, and a heading outside one turn becomes 45.
    s.radius = speed >= 5.0f ? speed : 20.0f;
    s.heading = TurnOr(effect.m_auxParams[1], 45);
    s.angle2 = int16_t(R(360));
    s.values[0] = -2.0f;
    s.values[1] = 0.0f;
    return true;
}

} // namespace

// The routines above are local to this file and can be reached from outside only through these
// pointers, so this must run before an entry is called. A new routine needs its line here. Running
// it again just stores the same pointers.
void SetRoutines() {
    using namespace effect_rows;
    ProcessElectricWaves.fn = &ElectricWaves;
    ProcessWhiteSpark.fn = &WhiteSpark;
    ProcessSnowFall.fn = &SnowFall;
    ProcessRingBurst.fn = &RingBurstHere;
    ProcessRingBurstToTarget.fn = &RingBurstToTarget;
    ProcessThunderOrbs.fn = &ThunderOrbs;
    ProcessRisingRings.fn = &RisingRings;
    ProcessBubbleRings.fn = &BubbleRings;
    ProcessSlowBubbleRings.fn = &SlowBubbleRings;
    ProcessSpellRings.fn = &SpellRings;
    ProcessTetraVortex.fn = &TetraVortex;
    ProcessFreezingSticks.fn = &FreezingSticks;
    ProcessWaterSpout.fn = &WaterSpout;
    ProcessRingPulses.fn = &RingPulses;
    ProcessPokSparks.fn = &PokSparks;
    ProcessAnimatedPillar.fn = &AnimatedPillar;
    ProcessBubbleStream.fn = &BubbleStream;
    ProcessRisingIcon.fn = &RisingIcon;
    ProcessWaterSplash.fn = &WaterSplash;
}

} // namespace rings_water_and_orbs
