/*
 * Launches primitives of various kinds round an effect's owner and fills in their sub-records,
 * which the primitives then animate by themselves. A routine typically follows the owner, checks
 * the effect's frame, calls Launch for a primitive with a texture table, and writes start values
 * that depend on the variant in the call's arguments. The order inside a routine counts: the
 * effect's lifetime has to be settled before Launch, and segments are cleared before any step that
 * grows them. SetRoutines ties the routines to their entries, while SpellCircle can also be called
 * directly.
 */
#include "effects/byid/spell_circles_and_rays.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>

#include "effects/byid/common_frame.h"
#include "effects/byid/effect_routines.h"
#include "effects/byid/vel_effect.h"
#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_world.h"
#include "platform/code_page_convert.h"
#include "render/device/texture_manager.h"
#include "session/skill_info.h"

// Sub-record fields as the primitives read them: .hold is faceAngle, .tilt angle, .radius
// limit, .angle heading, .seg values, .segFlag modes, .dir angle2, .speed radius, .target pos,
// .pos pos2.

namespace spell_circles_and_rays {

namespace {

using effect_frame::QuietAll;
using effect_frame::R;
using effect_rows::CallArgs;

constexpr int kResCodePage = 949;
constexpr const char* kFireWallWave = "effect\\EF_FireWall.wav";
constexpr const char* kWhite = "effect\\white02.bmp";
constexpr const char* kElectric = "effect\\elec1.tga";

// A texture table of names; a null name leaves its entry empty, drawn blank.
void SetTextures(CEffectPrim& prim, const char* const* names, int count) {
    // The new array is uninitialised, so the loop below has to write every entry, null ones
    // included. When the allocation fails the frame count becomes 0, which keeps it in step with
    // the missing table.
    prim.m_textures.reset(new (std::nothrow) CTexture*[size_t(count)]);
    if (!prim.m_textures) {
        prim.m_frameCount = 0;
        return;
    }
    prim.m_frameCount = count;
    for (int i = 0; i < count; ++i)
        prim.m_textures[size_t(i)] =
            names[i] ? g_textureCache.GetTexture(names[i], false) : nullptr;
}

// The launch every routine here shares: kept as the last, render flags 5, the effect's
// lifetime, the texture table.
CEffectPrim* Launch(CVelEffect& effect, int kind, const char* const* textures, int count) {
    CEffectPrim* prim = effect_frame::LaunchForEffectLife(effect, kind);
    if (!prim)
        return nullptr;
    SetTextures(*prim, textures, count);
    return prim;
}

// Makes a table of one from the address of its own parameter, which is enough because the names
// are read before the call returns. A null texture still launches, with a single blank entry.
CEffectPrim* Launch(CVelEffect& effect, int kind, const char* texture) {
    return Launch(effect, kind, &texture, 1);
}

// Segments 1 to 20 of both arrays; with all, segment 0 too.
void ClearSegments(PrimElement& e, bool all) {
    const int first = all ? 0 : 1;
    // The end of the fill is exclusive, so index 20 is the last one written and both arrays need
    // at least 21 entries. Without all, the caller's values[0] and modes[0] survive.
    std::fill(e.values + first, e.values + 21, 0.0f);
    std::fill(e.modes + first, e.modes + 21, uint8_t(0));
}

// One ring of a circle: its radius, alpha, tilt, start angle, turn and speed.
struct CircleRing {
    float radius;
    int16_t alpha, tilt, angle, dir;
    float speed;
};

constexpr CircleRing kSpellCircle[4] = {
    {25.0f, 180, 315, 0, 70, 4.5f},
    {22.0f, 180, 315, 90, 57, 5.0f},
    {19.0f, 180, 315, 180, 45, 5.5f},
    {250.0f, 70, 360, 0, 89, 4.0f},
};

// These rings start at alpha 0, so becoming visible is left to the primitive. The outer ring has
// radius 30 here against 250 in kSpellCircle, and the speeds are lower throughout.
constexpr CircleRing kFireWallCircle[4] = {
    {25.0f, 0, 315, 0, 70, 2.4f},
    {22.0f, 0, 315, 90, 57, 2.7f},
    {19.0f, 0, 315, 180, 45, 3.0f},
    {30.0f, 0, 360, 0, 90, 2.2f},
};

// The array reference lets the compiler refuse a table that does not have exactly four rings.
void CircleRings(CEffectPrim& prim, const CircleRing (&rings)[4]) {
    for (int k = 0; k < 4; ++k) {
        PrimElement& e = prim.m_elements[k];
        const CircleRing& r = rings[k];
        e.state = 1;
        e.frame = 0;
        e.pos.y = 0.0f;
        // Segment 0 is cleared as well, since a circle starts with nothing grown.
        ClearSegments(e, true);
        e.limit = r.radius;
        e.alpha = r.alpha;
        e.angle = r.tilt;
        e.heading = int16_t(WrapDegree(r.angle));
        e.angle2 = r.dir;
        e.radius = r.speed;
    }
}

constexpr int kSpellCircleLifetime = 70;
constexpr int kWideCircle = 33;

} // namespace

void SpellCircle(CVelEffect& effect, const char* texture, int variant) {
    // Just the low byte counts, read as signed: 200 would become -56.
    const int v = int8_t(variant);
    // Has to come before Launch, because the primitive takes its lifetime from the effect.
    effect_frame::RaiseLifetime(effect, kSpellCircleLifetime);
    effect_frame::FollowOwner(effect);
    // Variant 33 gets its own primitive kind and scale 0. Any other value uses kind 23 and is
    // handed on as the scale, so 5 gives scale 5. There is no frame test, so each call launches
    // another circle.
    CEffectPrim* prim = Launch(effect, v == kWideCircle ? 25 : 23, texture);
    if (!prim)
        return;
    prim->m_scale = v == kWideCircle ? 0.0f : float(v);
    CircleRings(*prim, kSpellCircle);
}

namespace {

bool SpellCircleRoutine(CVelEffect& effect, const CallArgs& args) {
    SpellCircle(effect, args.texture, args.i[0]);
    return true;
}

bool FireWallCircle(CVelEffect& effect, const CallArgs& args) {
    // Unlike most routines here, this one leaves before FollowOwner, so the effect takes the
    // owner's position on frame 0 alone.
    if (effect.m_frame != 0)
        return true;
    // Played ahead of the launch, so the sound is heard even when no primitive could be made.
    effect_frame::PlayEffectSound(effect, kFireWallWave);
    effect_frame::FollowOwner(effect);
    CEffectPrim* prim = Launch(effect, 118, args.texture);
    if (!prim)
        return true;
    prim->m_scale = 13.0f;
    CircleRings(*prim, kFireWallCircle);
    return true;
}

// A swirl ring by variant: speed, turn, radius and start angle.
struct SwirlRing {
    float speed;
    int16_t dir;
    float radius;
    int16_t angle;
};

// The second set differs by more than speed: its radii shrink from 30 to 27 where the first grows
// from 27 to 30, and its start angles are shifted by 90 degrees.
constexpr SwirlRing kSwirls[2][4] = {
    {{4.5f, 85, 27.0f, 0}, {5.0f, 80, 28.0f, 90}, {5.5f, 70, 29.0f, 180}, {5.0f, 75, 30.0f, 270}},
    {{5.5f, 50, 30.0f, 90}, {6.0f, 55, 29.0f, 180}, {6.5f, 65, 28.0f, 270}, {6.0f, 60, 27.0f, 0}},
};

bool RingSwirl(CVelEffect& effect, const CallArgs& args) {
    effect_frame::FollowOwner(effect);
    if (effect.m_frame != 0)
        return true;
    CEffectPrim* prim = Launch(effect, 108, args.texture);
    if (!prim)
        return true;
    prim->m_scale = float(int8_t(args.i[0]));
    const int variant = int8_t(args.i[1]);
    for (int k = 0; k < 4; ++k) {
        PrimElement& e = prim->m_elements[k];
        e.state = 1;
        e.frame = 0;
        e.angle = 315;
        e.alpha = 0;
        e.pos.y = 0.0f;
        // Any other variant still launches its four rings, but speed, turn, radius and heading
        // stay as the launch left them.
        if (variant == 0 || variant == 1) {
            const SwirlRing& s = kSwirls[variant][k];
            e.radius = s.speed;
            e.angle2 = s.dir;
            e.limit = s.radius;
            e.heading = s.angle;
        }
        // Keeps a second copy of turn and radius, so these two lines must follow the table values
        // above. For the first ring of variant 0 they store 85 and 27.
        e.pos2.x = float(e.angle2);
        e.pos2.y = e.limit;
        ClearSegments(e, true);
    }
    return true;
}

constexpr int kIconSkill = 2285;
constexpr int kIconModeSkill = 2;
constexpr int kIconModeSlow = 3;

// A script's skill name goes into a file path: one that could climb out of the item folder or
// name another drive gives no file.
bool SafePathName(const std::string& name) {
    // Looks for single characters and for two dots in a row: "a.b" passes, "a..b" and "a:b" do
    // not. An empty name passes too.
    return name.find_first_of("\\/:") == std::string::npos && name.find("..") == std::string::npos;
}

// The item picture of a skill: kept for the run in the texture cache, so the path need not
// outlive the launch.
std::string SkillPicture(int skillId) {
    const std::string name = GetSkillIdName(skillId);
    // The empty string tells FlyingIcon that there is no picture.
    if (!SafePathName(name))
        return {};
    // Converted to the code page on the first call and reused after that.
    static const std::string kFolder = CodePageLiteral("유저인터페이스\\item\\", kResCodePage);
    return kFolder + name + ".bmp";
}

// Half the draws give an id from 9 to 20, the other half one from 80 to 92.
int RandomIconSkill() {
    if (R(2) == 0)
        return 9 + R(12);
    return 80 + R(13);
}

bool FlyingIcon(CVelEffect& effect, const CallArgs& args) {
    effect_frame::FollowOwner(effect);
    // This argument does two jobs: it is the frame the icon launches on, and a value above 0 also
    // selects the random picture and the slower flight below.
    const int actingFrame = int16_t(args.i[0]);
    const int mode = int16_t(args.i[1]);
    if (effect.m_frame != actingFrame)
        return true;
    // Declared outside the if because texture may point into it until Launch has read the name.
    std::string picture;
    const char* texture = args.texture;
    // With acting frame 0, modes other than 2 show the texture from the arguments. Mode 2 shows
    // the picture of kIconSkill on whichever frame it acts, and a later frame in another mode
    // shows a randomly drawn one.
    if (mode == kIconModeSkill || actingFrame > 0) {
        picture = SkillPicture(mode == kIconModeSkill ? kIconSkill : RandomIconSkill());
        // With a null name the icon is still launched, with a blank texture entry.
        texture = picture.empty() ? nullptr : picture.c_str();
    }
    CEffectPrim* prim = Launch(effect, 68, texture);
    if (!prim)
        return true;
    prim->m_scale = 0.0f;
    PrimElement& e = effect_frame::FirstSubRecordOnly(*prim);
    if (actingFrame > 0) {
        e.radius = 5.0f;
        e.values[0] = 1.0f;
        e.modes[4] = 4;
    } else {
        // At acting frame 0 the speed is 7 in mode 3 and 18 otherwise; later icons take 5 above
        // whatever their mode.
        e.radius = mode == kIconModeSlow ? 7.0f : 18.0f;
        e.values[0] = 0.0f;
        e.modes[4] = 1;
    }
    e.alpha = 0;
    e.modes[0] = 0;
    // Starts at 1 to keep the values[0] chosen by the branches above.
    std::fill(e.values + 1, e.values + 21, 0.0f);
    e.modes[5] = 0;
    return true;
}

bool FreezeImage(CVelEffect& effect, const CallArgs& args) {
    effect_frame::FollowOwner(effect);
    if (effect.m_frame != 0)
        return true;
    CEffectPrim* prim = Launch(effect, 131, args.texture);
    if (!prim)
        return true;
    prim->m_scale = 0.0f;
    PrimElement& e = effect_frame::FirstSubRecordOnly(*prim);
    e.radius = 24.0f;
    e.alpha = 0;
    e.values[0] = 0.0f;
    e.modes[0] = 0;
    e.modes[4] = 1;
    std::fill(e.values + 1, e.values + 21, 0.0f);
    return true;
}

// The letters of one launch: on which frame, their four textures, and where they start.
struct LetterSet {
    int frame;
    const char* textures[4];
    int firstFrame;
    float firstSeg;
};

constexpr LetterSet kLetterSets[] = {
    {1,
     {"effect\\soul_l.tga", "effect\\soul_u.tga", "effect\\soul_o.tga", "effect\\soul_s.tga"},
     -60,
     -4.0f},
    {21,
     {"effect\\soul_k.tga", "effect\\soul_n.tga", "effect\\soul_i.tga", "effect\\soul_l.tga"},
     -120,
     22.0f},
};

bool SoulLinkLetters(CVelEffect& effect, const CallArgs&) {
    effect_frame::FollowOwner(effect);
    for (const LetterSet& set : kLetterSets) {
        // The sets act on different frames, so one call launches at most one of them.
        if (effect.m_frame != set.frame)
            continue;
        CEffectPrim* prim = Launch(effect, 68, set.textures, 4);
        if (!prim)
            return true;
        prim->m_scale = 0.0f;
        QuietAll(*prim);
        for (int k = 0; k < 4; ++k) {
            PrimElement& e = prim->m_elements[k];
            e.state = 1;
            // Read as a wait that counts up to 0, set one starts its l, u, o, s after 60, 40, 20
            // and 0 frames, and set two its k, n, i, l after 120, 100, 80 and 60. With launches on
            // frames 1 and 21, the letters then start 20 frames apart in reading order, from s to
            // k.
            e.frame = set.firstFrame + 20 * k;
            e.radius = 5.0f;
            e.alpha = 0;
            // Set one lands on -4, -10, -16, -22 and set two on 22, 16, 10, 4. In order that
            // spells soul from -22 to -4 and link from 4 to 22, with a gap of 8 instead of 6
            // between the words.
            e.values[0] = set.firstSeg - 6.0f * float(k);
            // Matches the letter's place in the texture table, so the order of set.textures cannot
            // change alone.
            e.modes[0] = uint8_t(k);
            e.modes[4] = 2;
            std::fill(e.values + 1, e.values + 11, 0.0f);
        }
    }
    return true;
}

constexpr int kStillWhirlwind = 10;
constexpr int kTallWhirlwind = 2;

bool Whirlwind(CVelEffect& effect, const CallArgs& args) {
    effect_frame::FollowOwner(effect);
    if (effect.m_frame != 0)
        return true;
    CEffectPrim* prim = Launch(effect, 103, args.texture);
    if (!prim)
        return true;
    const uint8_t variant = uint8_t(args.i[0]);
    prim->m_scale = 0.0f;
    PrimElement& e = effect_frame::FirstSubRecordOnly(*prim);
    e.limit = 40.0f;
    e.alpha = 0;
    e.heading = int16_t(R(360));
    e.radius = 2.0f;
    e.values[0] = 50.0f;
    e.values[1] = 5.0f;
    e.modes[0] = 10;
    // The variant is handed on to the primitive as well as choosing the values below.
    e.modes[4] = variant;
    e.modes[5] = 0;
    // Overrides the general values above, so it has to come after them. Speed 0 is what makes this
    // variant stand still.
    if (variant == kStillWhirlwind) {
        e.limit = 14.0f;
        e.values[0] = 70.0f;
        e.modes[0] = 14;
        e.radius = 0.0f;
        e.modes[5] = 1;
    } else if (variant == kTallWhirlwind) {
        e.modes[5] = 10;
    }
    return true;
}

bool WhiteStreaks(CVelEffect& effect, const CallArgs& args) {
    effect_frame::FollowOwner(effect);
    // Four acting frames with four streaks each give 16 streaks. Start frames from 0 to -25 spread
    // them out further.
    if (effect.m_frame < 0 || effect.m_frame > 3)
        return true;
    CEffectPrim* prim = Launch(effect, 70, kWhite);
    if (!prim)
        return true;
    prim->m_renderFlags = 1 | 5;
    prim->m_scale = 0.0f;
    QuietAll(*prim);
    for (int k = 0; k < 4; ++k) {
        PrimElement& e = prim->m_elements[k];
        e.state = 1;
        e.frame = -R(26);
        e.limit = 0.1f;
        e.alpha = int16_t(125 + R(51));
        e.angle2 = int16_t(R(360));
        e.radius = float(6 + R(8));
        e.modes[0] = 0;
        e.values[0] = 0.0f;
        e.pos = effect.m_pos;
        ClearSegments(e, false);
        e.faceAngle = int8_t(args.i[0]);
    }
    return true;
}

// What a ray variant draws: start frames, length, alpha spread, speed and segment count. Only
// variants 1 and 3 have acting frames; the others never launch.
struct RayLook {
    int variant;
    int lastFrame;
    int frameBase, frameSpread;
    float length;
    int alphaSpread;
    int speedBase, speedSpread;
    float segments;
};

// Variant 1 acts on frames 0 and 1 for 8 rays, with start frames from 0 to -10. Variant 3 acts on
// frames 0 to 4 for 20 rays, with start frames from -30 to -70.
constexpr RayLook kRayLooks[] = {
    {1, 1, 0, 11, 0.1f, 51, 5, 5, 3.0f},
    {3, 4, -30, 41, 0.07f, 121, 6, 6, 4.0f},
};

constexpr int kRayPreSteps = 10;
constexpr float kRayGrowth = 6.0f;
constexpr float kRayMost = 180.0f;

// A ray that starts part grown: its head advances and the segments behind it follow.
void PreStepRay(PrimElement& e) {
    // The segment count comes from a float field and is clamped to the array's last index.
    const int p = std::clamp(int(e.pos2.y), 0, 20);
    for (int step = 0; step < kRayPreSteps; ++step) {
        e.values[0] = std::min(e.values[0] + kRayGrowth, kRayMost);
        // Runs from the tail to the head so that each segment takes its neighbour's earlier value;
        // the other way round would copy the head into the whole ray. With 3 segments, ten steps
        // leave 60, 60, 54 and 48 in values[0] to values[3].
        for (int n = p; n >= 1; --n)
            e.values[n] = e.values[n - 1];
    }
}

bool WhiteRays(CVelEffect& effect, const CallArgs& args) {
    effect_frame::FollowOwner(effect);
    const int variant = int8_t(args.i[0]);
    const RayLook* look = nullptr;
    for (const RayLook& l : kRayLooks)
        if (l.variant == variant)
            look = &l;
    if (!look || effect.m_frame < 0 || effect.m_frame > look->lastFrame)
        return true;
    CEffectPrim* prim = Launch(effect, 100, kWhite);
    if (!prim)
        return true;
    prim->m_scale = 0.0f;
    for (int k = 0; k < 4; ++k) {
        PrimElement& e = prim->m_elements[k];
        e.state = 1;
        e.frame = look->frameBase - R(look->frameSpread);
        e.limit = look->length;
        e.alpha = int16_t(125 + R(look->alphaSpread));
        e.angle2 = int16_t(R(360));
        e.radius = float(look->speedBase + R(look->speedSpread));
        e.pos2.y = look->segments;
        e.values[0] = 0.0f;
        e.pos2.x = 0.6f + 0.1f * float(R(7));
        e.pos = effect.m_pos;
        ClearSegments(e, false);
        e.faceAngle = int16_t(variant);
        // Must stay after the segment count and ClearSegments: the steps read the first, and the
        // second would wipe out their result.
        if (variant == 1)
            PreStepRay(e);
    }
    return true;
}

// The first of the four frames the spokes act on.
constexpr int kSpokesFirst = 20;
constexpr int kSpokesEarlyFirst = 11;

void BoltSpokes(CVelEffect& effect, const CallArgs& args, int first) {
    effect_frame::FollowOwner(effect);
    // The four acting frames are 20 to 23 for the late version and 11 to 14 for the early one.
    if (effect.m_frame < first || effect.m_frame > first + 3)
        return;
    CEffectPrim* prim = Launch(effect, 101, kElectric);
    if (!prim)
        return;
    prim->m_scale = 0.0f;
    QuietAll(*prim);
    for (int k = 0; k < 4; ++k) {
        PrimElement& e = prim->m_elements[k];
        e.state = 1;
        e.frame = 0;
        e.limit = 0.1f;
        e.alpha = 0;
        // The spokes of one launch stand at 0, 45, 90 and 135 degrees plus the offset from the
        // arguments. The sum can pass a full turn, as 135 + 300 does, hence the wrap.
        e.angle2 = int16_t(WrapDegree(45 * k + args.i[1]));
        e.radius = 0.0f;
        e.values[0] = 0.0f;
        e.pos2.x = 0.01f * float(R(11));
        e.pos = effect.m_pos;
        e.pos2.y = 20.0f;
        ClearSegments(e, false);
        e.modes[0] = 0;
        e.faceAngle = int8_t(args.i[0]);
        e.angle = 0;
    }
}

bool BoltSpokesLate(CVelEffect& effect, const CallArgs& args) {
    BoltSpokes(effect, args, kSpokesFirst);
    return true;
}

bool BoltSpokesEarly(CVelEffect& effect, const CallArgs& args) {
    BoltSpokes(effect, args, kSpokesEarlyFirst);
    return true;
}

} // namespace

void SetRoutines() {
    using namespace effect_rows;
    ProcessSpellCircle.fn = &SpellCircleRoutine;
    ProcessFireWallCircle.fn = &FireWallCircle;
    ProcessRingSwirl.fn = &RingSwirl;
    ProcessFlyingIcon.fn = &FlyingIcon;
    ProcessFreezeImage.fn = &FreezeImage;
    ProcessSoulLinkLetters.fn = &SoulLinkLetters;
    ProcessWhirlwind.fn = &Whirlwind;
    ProcessWhiteStreaks.fn = &WhiteStreaks;
    ProcessWhiteRays.fn = &WhiteRays;
    ProcessBoltSpokes.fn = &BoltSpokesLate;
    ProcessBoltSpokesEarly.fn = &BoltSpokesEarly;
    // The sparks, spirals, ring column and flash are registered through this call, so callers need
    // SetRoutines alone.
    SetSparkRoutines();
}

} // namespace spell_circles_and_rays
