/*
 * Launches a single primitive at frame 0 of an effect and fills its sub-records, mostly from a
 * table row picked by a variant argument. The routines share one path: follow the owner, leave
 * unless the frame is 0, call Launch, then write the sub-records; later calls only follow. Launch
 * supplies the textures, a zero scale and switched-off sub-records, so a routine writes only what
 * it needs, and it must do so afterwards. A failed launch is passed over quietly, and each routine
 * returns true whatever happens. SetRoutines connects them to their entries.
 */
#include "effects/byid/rings_columns_and_icons.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <new>

#include "effects/byid/common_frame.h"
#include "effects/byid/effect_routines.h"
#include "effects/byid/vel_effect.h"
#include "effects/prim/effect_prim.h"
#include "render/device/texture_manager.h"

// Sub-record fields as the primitives read them: .hold is faceAngle, .tilt angle, .radius
// limit, .angle heading, .seg values, .segFlag modes, .dir angle2, .speed radius, .target pos,
// .vec vel.

namespace rings_columns_and_icons {

namespace {

using effect_frame::R;
using effect_rows::CallArgs;

constexpr int kSubRecords = CEffectPrim::kElementCount;

// A table of count textures filled from the names in order; a missing or empty name leaves its
// entry null, which draws as the blank texture.
void FillTextures(CEffectPrim& prim, const char* const* names, int count) {
    // The trailing parentheses null every entry, and that is what leaves a skipped name blank. The
    // primitive owns this array of pointers; the textures come from the cache.
    prim.m_textures.reset(new (std::nothrow) CTexture*[size_t(count)]());
    // Stays in step with the array: when the allocation fails the count is 0, so nobody indexes a
    // missing array.
    prim.m_frameCount = prim.m_textures ? count : 0;
    if (!prim.m_textures)
        return;
    for (int i = 0; i < count; ++i)
        if (names[i] && *names[i])
            prim.m_textures[size_t(i)] =
                g_textureCache.GetTexture(effect_frame::Res(names[i]), false);
}

// The launch every routine here shares: render flags 5, the effect's lifetime, the textures,
// scale 0 and every sub-record off unless the routine says otherwise.
struct LaunchAs {
    // False leaves the sub-records' states as launched, for a routine that sets all of them
    // itself.
    bool quiet = true;
    // False keeps the scale the launch gave.
    bool scaleZero = true;
};

// Names must hold at least count entries, though single ones may be null. Callers have to test the
// result before writing to it.
CEffectPrim* Launch(CVelEffect& effect, int kind, const char* const* names, int count,
                    LaunchAs as = {}) {
    CEffectPrim* prim = effect_frame::LaunchForEffectLife(effect, kind);
    if (!prim)
        return nullptr;
    FillTextures(*prim, names, count);
    if (as.scaleZero)
        prim->m_scale = 0.0f;
    if (as.quiet)
        effect_frame::QuietAll(*prim);
    return prim;
}

// Replaces the first texture of a primitive already launched. A null or empty name changes
// nothing, so a blank entry stays blank.
void SetTexture(CEffectPrim& prim, const char* name) {
    if (prim.m_textures && prim.m_frameCount > 0 && name && *name)
        prim.m_textures[0] = g_textureCache.GetTexture(effect_frame::Res(name), false);
}

// Passing the address of the parameter is enough, because the names are read only during the call.
// A null texture gives one blank entry.
CEffectPrim* Launch(CVelEffect& effect, int kind, const char* texture, LaunchAs as = {}) {
    return Launch(effect, kind, &texture, 1, as);
}

// Names numbered from 1 with two digits, made once per pattern.
struct NumberedNames {
    // The list points into the names of the same object, so a copy would still point at the
    // original. The sets are therefore static and handed on by reference.
    char names[13][48];
    const char* list[13];
};

const char* const* Numbered(NumberedNames& set, const char* pattern, int count) {
    // A null first entry means the set is not made yet, so a set must start zeroed. Later calls
    // ignore pattern and count: each set has to be used with one pattern and one count, at most
    // 13.
    if (!set.list[0])
        for (int i = 0; i < count; ++i) {
            // Index 0 becomes 01, so nine dust names run from dust01 to dust09.
            std::snprintf(set.names[i], sizeof set.names[i], pattern, i + 1);
            set.list[i] = set.names[i];
        }
    return set.list;
}

// One set shared by the torch flame and by variant 1 of the animated flames.
const char* const* TorchRed() {
    static NumberedNames set{};
    return Numbered(set, "effect\\torch_red%02d.bmp", 13);
}

// The direction from the target back to the effect plus a turn, brought under 360 once.
int16_t AwayFromTarget(const Vector3d& E, const Vector3d& T, int turn) {
    // An angle of 200 with a turn of 180 makes 380 and comes back as 20. One subtraction is enough
    // for the turns used here, which stay at or below 200.
    int dir = VectorAngle(E.x - T.x, E.z - T.z) + turn;
    if (dir >= 360)
        dir -= 360;
    return int16_t(dir);
}

// The effect's first launch parameter when it is a positive number; the routines fall back to
// their own speed otherwise.
bool PositiveParam(const CVelEffect& effect, float& p) {
    // p is overwritten even when the answer is false, so it may be used only after a true result.
    // Infinite and not-a-number values are refused along with zero and negatives.
    p = effect.m_auxParams[0];
    return std::isfinite(p) && p > 0.0f;
}

// Ring columns: the two ring pairs of one variant. L stands for the effect's lifetime less 90,
// at most 30000.
constexpr int kLifeLess90 = -1;

struct ColumnLook {
    int variant;
    float innerRadius;
    int16_t innerAlpha;
    // kLifeLess90 here or in outerHold makes ColumnHold work the value out from the lifetime;
    // other numbers are used as they are.
    int innerHold;
    float innerSeg;
    float outerRadius;
    int outerHold;
    // The outer rings get speedStep * j + speedBase for j = 0 and 1: 0 and 53.2 for variant 0,
    // 26.6 and 79.8 for variant 1.
    float speedStep, speedBase;
    float outerSeg, outerSeg3;
};

constexpr ColumnLook kColumnLooks[] = {
    {0, 30.0f, 65, 2415, 12.5f, 32.0f, 2415, 53.2f, 0.0f, 13.3f, 26.6f},
    {1, 20.0f, 32, 2385, 14.0f, 22.0f, 2415, 53.2f, 26.6f, 14.8f, 26.6f},
    {10, 30.0f, 65, kLifeLess90, 7.0f, 32.0f, kLifeLess90, 30.2f, 0.0f, 7.8f, 18.6f},
    {11, 20.0f, 32, kLifeLess90, 8.5f, 22.0f, kLifeLess90, 30.2f, 15.1f, 9.3f, 18.6f},
    {20, 30.0f, 65, 2170, 7.0f, 32.0f, 2170, 30.2f, 0.0f, 7.8f, 18.6f},
    {21, 20.0f, 32, 2140, 8.5f, 22.0f, 2170, 30.2f, 15.1f, 9.3f, 18.6f},
};

constexpr int kColumnHoldCap = 30000;

// The hold is a 16-bit field: a lifetime that message 80 drove far below zero stops at its end.
int16_t ColumnHold(int hold, int lifetime) {
    // A lifetime of 2505 gives 2415, while anything above 30000 gives 30000 flat.
    if (hold != kLifeLess90)
        return int16_t(hold);
    if (lifetime > kColumnHoldCap)
        return int16_t(kColumnHoldCap);
    // The subtraction is done in 64 bits, since a lifetime near the lowest int would overflow in
    // 32. The lower bound then keeps the cast within the field.
    return int16_t(std::max<int64_t>(int64_t(lifetime) - 90, INT16_MIN));
}

// Sub-records 0 and 1 form the inner pair and 2 and 3 the outer one, the second ring of a pair
// being one unit wider. A variant without a table row launches nothing.
bool RingColumns(CVelEffect& effect, const CallArgs& args) {
    effect_frame::FollowOwner(effect);
    if (effect.m_frame != 0)
        return true;
    const int variant = int8_t(args.i[0]);
    const ColumnLook* look = nullptr;
    for (const ColumnLook& c : kColumnLooks)
        if (c.variant == variant)
            look = &c;
    if (!look)
        return true;
    CEffectPrim* prim = Launch(effect, 90, args.texture);
    if (!prim)
        return true;
    for (int k = 0; k < kSubRecords; ++k) {
        PrimElement& e = prim->m_elements[k];
        e.state = 1;
        e.frame = 0;
        e.values[4] = float(variant);
        // Only the outer pair gets a speed and values[3]; for the inner pair both remain as
        // launched.
        if (k < 2) {
            const float i = float(k);
            e.limit = look->innerRadius + i;
            e.alpha = look->innerAlpha;
            e.faceAngle = ColumnHold(look->innerHold, effect.m_lifetime);
            e.values[0] = e.values[1] = look->innerSeg + 0.4f * i;
        } else {
            const float j = float(k - 2);
            e.limit = look->outerRadius + j;
            e.alpha = 15;
            e.faceAngle = ColumnHold(look->outerHold, effect.m_lifetime);
            e.radius = look->speedStep * j + look->speedBase;
            e.values[0] = e.values[1] = look->outerSeg;
            e.values[3] = look->outerSeg3;
        }
    }
    return true;
}

bool Twirl(CVelEffect& effect, const CallArgs& args) {
    effect_frame::FollowOwner(effect);
    if (effect.m_frame != 0)
        return true;
    CEffectPrim* prim = Launch(effect, 50, args.texture);
    if (!prim)
        return true;
    // Replaces Launch's zero scale with the argument read as a signed byte, so 200 would arrive as
    // -56.
    prim->m_scale = float(int8_t(args.i[0]));
    PrimElement& e = prim->m_elements[0];
    e.state = 1;
    e.frame = 0;
    e.angle = 315;
    // Drawn from 25 to 34; the alpha below comes out between 41 and 50.
    e.limit = float(25 + R(10));
    e.heading = int16_t(R(360));
    e.alpha = int16_t(50 - R(10));
    e.angle2 = 90;
    e.faceAngle = int16_t(R(360));
    e.pos.y = 0.0f;
    std::fill(std::begin(e.values), std::end(e.values), 0.0f);
    std::fill(e.modes, e.modes + 21, uint8_t(0));
    return true;
}

// Writes one band. In the variants other than 0, pos is the negative of vel on both axes, so each
// band starts opposite the way its vector points; variant 0 starts them all at the centre with a
// random vector.
void BandOf(PrimElement& e, int k, int variant) {
    e.state = 1;
    e.frame = 0;
    // Drawn before the variant is looked at, so every sub-record uses up one draw, even one that
    // is switched off below.
    e.angle = int16_t(R(360));
    if (variant == 0) {
        e.vel.x = float(R(40) - 20);
        e.vel.z = float(R(40) - 20);
        e.pos.x = 0.0f;
        e.pos.z = 0.0f;
        e.alpha = 15;
        return;
    }
    if (variant == 4) {
        // Two bands at right angles, with fixed vectors of (6, 0) and (0, -6) in x and z, and the
        // other two sub-records off.
        e.state = k < 2 ? 1 : 0;
        e.vel.x = k == 0 ? 6.0f : 0.0f;
        e.vel.z = k == 0 ? 0.0f : -6.0f;
        e.pos.x = -e.vel.x;
        e.pos.z = -e.vel.z;
        e.alpha = 100;
        e.values[0] = 4.0f;
        return;
    }
    // The first two bands keep z fixed and draw x from -3 to 3, and the last two do the reverse. A
    // vel of (2, -3) starts at (-2, 3).
    if (k < 2) {
        e.vel.x = float(R(7) - 3);
        e.vel.z = -3.0f;
        e.pos.x = -e.vel.x;
        e.pos.z = 3.0f;
    } else {
        e.vel.x = -3.0f;
        e.vel.z = float(R(7) - 3);
        e.pos.x = 3.0f;
        e.pos.z = -e.vel.z;
    }
    e.alpha = 50;
    e.values[0] = float(variant);
}

bool RingBands(CVelEffect& effect, const CallArgs& args) {
    effect_frame::FollowOwner(effect);
    if (effect.m_frame != 0)
        return true;
    // Every variant writes all four sub-records itself.
    CEffectPrim* prim = Launch(effect, 48, args.texture, {.quiet = false});
    if (!prim)
        return true;
    const int variant = int8_t(args.i[0]);
    if (variant != 0 && variant != 1 && variant != 2 && variant != 4)
        return true;
    for (int k = 0; k < kSubRecords; ++k)
        BandOf(prim->m_elements[k], k, variant);
    return true;
}

// Floating icons by variant: speed, the third mode, a fourth mode and a tenth value where set
// (-1: not written), and the set of pictures drawn from instead of the texture argument.
struct IconLook {
    int variant;
    float speed;
    int mode2;
    int mode3;
    float value9;
    int pictures; // how many names below are drawn from; 0 takes the argument
    // Needs at least as many entries as pictures says, since the draw indexes it directly.
    const char* const* names;
};

constexpr const char* kGems[] = {"effect\\레드젬스톤.bmp", "effect\\블루젬스톤.bmp",
                                 "effect\\옐로우젬스톤.bmp"};
constexpr const char* kMelodies[] = {"effect\\melody_a.bmp", "effect\\melody_b.bmp"};
constexpr const char* kSpells[] = {
    "effect\\spell_01.bmp", "effect\\spell_02.bmp", "effect\\spell_03.bmp", "effect\\spell_04.bmp",
    "effect\\spell_05.bmp", "effect\\spell_06.bmp", "effect\\spell_07.bmp", "effect\\spell_08.bmp"};

// Variants 2, 5 and 8 draw their own picture and ignore the texture argument; the rest show the
// argument.
constexpr IconLook kIconLooks[] = {
    {1, 5.0f, 2, -1, -1.0f, 0, nullptr}, {2, 3.0f, 2, -1, -1.0f, 2, kMelodies},
    {3, 3.0f, 3, -1, -1.0f, 0, nullptr}, {4, 15.0f, 2, -1, 10.0f, 0, nullptr},
    {5, 3.0f, 4, -1, -1.0f, 3, kGems},   {6, 8.0f, 4, -1, -1.0f, 0, nullptr},
    {7, 3.0f, 7, -1, -1.0f, 0, nullptr}, {8, 3.0f, 2, -1, -1.0f, 8, kSpells},
    {9, 1.5f, 9, 6, -1.0f, 0, nullptr},
};
// Serves variant 0 and any number the table lacks, so an unknown variant still shows an icon.
constexpr IconLook kPlainIcon = {0, 3.0f, 2, -1, -1.0f, 0, nullptr};

// The reference is to a constant table and stays valid after the call.
const IconLook& IconLookOf(int variant) {
    for (const IconLook& l : kIconLooks)
        if (l.variant == variant)
            return l;
    return kPlainIcon;
}

bool FloatingIcon(CVelEffect& effect, const CallArgs& args) {
    effect_frame::FollowOwner(effect);
    if (effect.m_frame != 0)
        return true;
    const int variant = int8_t(args.i[0]);
    const IconLook& look = IconLookOf(variant);
    // Launched with one blank texture, which SetTexture fills just below once the row is known.
    CEffectPrim* prim = Launch(effect, 47, nullptr);
    if (!prim)
        return true;
    // The picture is drawn while the table is filled, before the sub-record's draws.
    if (look.pictures > 0)
        SetTexture(*prim, look.names[R(look.pictures)]);
    else
        SetTexture(*prim, args.texture);
    const Vector3d E = effect.m_pos;
    PrimElement& e = prim->m_elements[0];
    e.state = 1;
    e.frame = 0;
    e.radius = look.speed;
    e.values[8] = 0.0f;
    e.alpha = 200;
    e.pos.x = E.x;
    e.pos.z = E.z;
    // Holds a height rather than a rate: the effect's y less 6.
    e.vel.y = E.y - 6.0f;
    e.heading = int16_t(R(360));
    e.angle = 45;
    e.modes[0] = 0;
    e.modes[2] = uint8_t(look.mode2);
    e.values[7] = 0.0f;
    // A negative entry means the field is not written at all, which differs from writing 0.
    if (look.value9 >= 0.0f)
        e.values[9] = look.value9;
    if (look.mode3 >= 0)
        e.modes[3] = uint8_t(look.mode3);
    // Variant 2 also turns on the other three sub-records, at alpha 0 and with nothing else
    // written.
    if (variant == 2)
        for (int k = 1; k < kSubRecords; ++k) {
            prim->m_elements[k].state = 1;
            prim->m_elements[k].alpha = 0;
        }
    return true;
}

// Places one flame at the target's x and z, but at a height taken from the effect: its y less 12.
// The primitive's offset is set to the target as well.
bool TorchFlame(CVelEffect& effect, const CallArgs& args) {
    effect_frame::FollowOwner(effect);
    if (effect.m_frame != 0)
        return true;
    effect_frame::FollowOwner(effect);
    CEffectPrim* prim = Launch(effect, 133, TorchRed(), 13);
    if (!prim)
        return true;
    const Vector3d E = effect.m_pos, T = effect.m_targetPos;
    PrimElement& e = prim->m_elements[0];
    e.state = 1;
    e.frame = 0;
    e.radius = 12.0f;
    e.vel.y = E.y - 12.0f;
    e.modes[2] = 4;
    e.values[10] = 0.0f;
    e.angle = 135;
    e.values[8] = 0.0f;
    e.alpha = 0;
    prim->m_offset = T;
    // A turn of 180 reverses the direction that runs from the target back to the effect, so the
    // angle leads from the effect towards the target.
    e.angle2 = AwayFromTarget(E, T, 180);
    e.pos.x = T.x;
    e.pos.z = T.z;
    e.pos.y = e.vel.y;
    e.heading = int16_t(R(360));
    e.modes[0] = 0;
    e.modes[4] = uint8_t(int8_t(args.i[0]));
    return true;
}

constexpr const char* kSnow[] = {"effect\\E9_snow.tga", "effect\\E9_snow01.tga",
                                 "effect\\E9_snow02.tga", "effect\\E9_snow03.tga"};

// Works like the torch flame but fills every sub-record, each with its own draws, so the flakes
// differ in speed, mode, angles and heading.
bool SnowFlakes(CVelEffect& effect, const CallArgs& args) {
    effect_frame::FollowOwner(effect);
    if (effect.m_frame != 0)
        return true;
    effect_frame::FollowOwner(effect);
    CEffectPrim* prim = Launch(effect, 134, kSnow, 4);
    if (!prim)
        return true;
    const Vector3d E = effect.m_pos, T = effect.m_targetPos;
    for (PrimElement& e : prim->m_elements) {
        e.state = 1;
        e.frame = 0;
        // Between 2.5 and 4.1.
        e.radius = 2.5f + 0.08f * float(R(21));
        e.vel.y = E.y - 12.0f;
        e.modes[2] = uint8_t(R(4));
        e.values[10] = 0.0f;
        e.angle = int16_t(R(360));
        e.values[8] = 0.0f;
        e.alpha = 0;
        prim->m_offset = T;
        // The turn is 160 to 200, which spreads the flakes up to 20 degrees to either side of the
        // torch flame's direction.
        e.angle2 = AwayFromTarget(E, T, 160 + R(41));
        e.pos.x = T.x;
        e.pos.z = T.z;
        e.pos.y = e.vel.y;
        e.heading = int16_t(R(360));
        e.modes[0] = 3;
        e.modes[4] = uint8_t(int8_t(args.i[0]));
        // Between 40 and 60.
        e.modes[5] = uint8_t(60 - R(21));
    }
    return true;
}

// The animated flames' pictures by variant.
const char* const* FlameNames(int variant, int& count) {
    static NumberedNames dust{}, green{}, violet{};
    count = 13;
    switch (variant) {
    case 0:
        count = 9;
        return Numbered(dust, "effect\\dust%02d.bmp", 9);
    case 1:
        return TorchRed();
    case 2:
        return Numbered(green, "effect\\torch_green%02d.bmp", 13);
    case 3:
        return Numbered(violet, "effect\\torch_violet%02d.bmp", 13);
    default:
        count = 0;
        return nullptr;
    }
}

bool AnimatedFlame(CVelEffect& effect, const CallArgs& args) {
    effect_frame::FollowOwner(effect);
    if (effect.m_frame != 0)
        return true;
    effect_frame::FollowOwner(effect);
    const int variant = int8_t(args.i[0]);
    int count = 0;
    const char* const* names = FlameNames(variant, count);
    if (!names)
        return true;
    CEffectPrim* prim = Launch(effect, 128, names, count);
    if (!prim)
        return true;
    const Vector3d E = effect.m_pos;
    float p = 0.0f;
    PrimElement& e = prim->m_elements[0];
    e.state = 1;
    e.frame = 0;
    // The effect's first parameter is taken as the speed when it is positive and finite; otherwise
    // it is 20.
    e.radius = PositiveParam(effect, p) ? p : 20.0f;
    e.vel.y = E.y - 10.0f;
    e.modes[2] = 4;
    e.angle = 135;
    e.values[10] = 0.0f;
    e.values[8] = 0.0f;
    e.alpha = variant == 0 ? 100 : 130;
    e.pos.x = E.x;
    e.pos.z = E.z;
    e.heading = int16_t(R(360));
    e.modes[0] = 0;
    e.modes[4] = uint8_t(variant);
    return true;
}

// Status icons by variant: speed = factor x (the parameter x perParam when it is positive, else
// fallback; the fallback alone when perParam is 0), the height over the effect, the third mode,
// the eleventh value and the tilt (-1: drawn).
struct StatusLook {
    int variant;
    // With perParam 0 the effect's parameter is never read.
    float perParam, fallback, factor;
    float dy;
    uint8_t mode2;
    float value10;
    int tilt;
};

// Variant 0 has a row of its own at the end; it is no fallback, as the search compares numbers.
// Gaps such as 5 to 9 and 20 find nothing.
constexpr StatusLook kStatusLooks[] = {
    {1, 0.0f, 8.0f, 1.0f, -30.0f, 0, 1.0f, 120},  {2, 0.0f, 10.0f, 1.0f, -10.0f, 2, 0.0f, 135},
    {3, 0.0f, 8.0f, 1.0f, -30.0f, 3, 2.0f, 155},  {4, 0.0f, 6.0f, 1.0f, -30.0f, 0, 0.0f, 135},
    {10, 0.7f, 70.0f, 1.0f, 0.0f, 10, 0.0f, -1},  {11, 0.7f, 70.0f, 1.0f, 0.0f, 10, 0.0f, -1},
    {12, 1.2f, 120.0f, 1.0f, 0.0f, 12, 0.0f, -1}, {13, 3.0f, 300.0f, 1.0f, 0.0f, 12, 0.0f, -1},
    {14, 1.0f, 30.0f, 1.0f, 0.0f, 4, 0.0f, -1},   {15, 1.0f, 30.0f, 1.0f, 0.0f, 15, 0.0f, -1},
    {16, 0.9f, 9.5f, 1.0f, 0.0f, 5, 0.0f, -1},    {17, 0.9f, 9.5f, 0.85f, 0.0f, 5, 0.0f, -1},
    {18, 0.9f, 9.0f, 1.0f, 0.0f, 5, 0.0f, -1},    {19, 0.0f, 8.0f, 1.0f, -30.0f, 15, 0.0f, -1},
    {21, 0.0f, 24.0f, 1.0f, -10.0f, 4, 0.0f, 90}, {22, 0.0f, 4.0f, 1.0f, -30.0f, 16, 0.0f, 135},
    {0, 0.0f, 5.0f, 1.0f, -10.0f, 2, 0.0f, 135},
};

// Returns null for an unknown variant, unlike IconLookOf, so the caller has to test it.
const StatusLook* StatusLookOf(int variant) {
    for (const StatusLook& l : kStatusLooks)
        if (l.variant == variant)
            return &l;
    return nullptr;
}

// Variant 12 with a parameter of 50 gives 1.2 * 50 = 60, and 120 without one. Variant 17 with 10
// gives 0.85 * 9 = 7.65.
float StatusSpeed(const StatusLook& look, const CVelEffect& effect) {
    float p = 0.0f;
    if (look.perParam != 0.0f && PositiveParam(effect, p))
        return look.factor * (look.perParam * p);
    return look.factor * look.fallback;
}

bool StatusIcon(CVelEffect& effect, const CallArgs& args) {
    effect_frame::FollowOwner(effect);
    if (effect.m_frame != 0)
        return true;
    effect_frame::FollowOwner(effect);
    CEffectPrim* prim = Launch(effect, 82, args.texture);
    if (!prim)
        return true;
    const int variant = int8_t(args.i[0]);
    const Vector3d E = effect.m_pos;
    PrimElement& e = prim->m_elements[0];
    e.state = 1;
    e.frame = 0;
    // A variant outside the table gets only the writes every icon shares.
    if (const StatusLook* look = StatusLookOf(variant)) {
        e.radius = StatusSpeed(*look, effect);
        e.vel.y = E.y + look->dy;
        e.modes[2] = look->mode2;
        e.values[10] = look->value10;
        // A tilt of 0 or more is fixed; -1 draws a fresh angle for each icon.
        e.angle = int16_t(look->tilt >= 0 ? look->tilt : R(360));
    }
    e.values[8] = 0.0f;
    e.alpha = 0;
    e.pos.x = E.x;
    e.pos.z = E.z;
    e.heading = int16_t(R(360));
    e.modes[0] = 0;
    // Variant 4 has its own table row but hands the primitive mode 1, like variant 1.
    e.modes[4] = uint8_t(variant == 4 ? 1 : variant);
    return true;
}

bool SafeLine(CVelEffect& effect, const CallArgs& args) {
    effect_frame::FollowOwner(effect);
    if (effect.m_frame != 0)
        return true;
    // Keeps the launch's own scale but still has the sub-records switched off, so only the two
    // written below are on.
    CEffectPrim* prim = Launch(effect, 49, args.texture, {.scaleZero = false});
    if (!prim)
        return true;
    const Vector3d E = effect.m_pos;
    for (int k = 0; k < 2; ++k) {
        PrimElement& e = prim->m_elements[k];
        e.state = 1;
        // Drawn from 0 to 10, so the two lines need not start in step; their speed is drawn from 5
        // to 10.
        e.frame = R(11);
        e.radius = float(5 + R(6));
        e.values[8] = 0.0f;
        e.alpha = 0;
        e.pos.x = E.x;
        e.pos.z = E.z;
        e.vel.y = E.y;
        e.angle = 45;
        e.modes[0] = 0;
        e.modes[2] = 2;
        e.values[7] = 0.0f;
        e.modes[1] = uint8_t(int8_t(args.i[0]));
    }
    return true;
}

// Ground decals by variant: speed, angle, alpha and the primitive's scale.
struct DecalLook {
    int variant;
    float speed;
    // The angle goes to e.heading; e.angle2 is drawn at random for every decal.
    int16_t angle, alpha;
    float scale;
};

constexpr DecalLook kDecalLooks[] = {
    {1, 7.0f, 0, 100, 5.0f},
    {2, 12.0f, 0, 100, 5.0f},
    {3, 10.0f, 225, 250, 111.0f},
    {4, 12.0f, 0, 200, 4.0f},
};

bool GroundDecal(CVelEffect& effect, const CallArgs& args) {
    effect_frame::FollowOwner(effect);
    if (effect.m_frame != 0)
        return true;
    CEffectPrim* prim = Launch(effect, 39, args.texture);
    if (!prim)
        return true;
    const int variant = int8_t(args.i[0]);
    PrimElement& e = prim->m_elements[0];
    e.state = 1;
    // Without a matching row the scale stays at Launch's 0, and speed, heading and alpha stay as
    // launched.
    for (const DecalLook& d : kDecalLooks)
        if (d.variant == variant) {
            e.radius = d.speed;
            e.heading = d.angle;
            e.alpha = d.alpha;
            prim->m_scale = d.scale;
        }
    e.angle2 = int16_t(R(360));
    e.values[0] = -2.0f;
    e.values[4] = float(variant);
    return true;
}

bool WhiteFlash(CVelEffect& effect, const CallArgs& args) {
    effect_frame::FollowOwner(effect);
    if (effect.m_frame != 0)
        return true;
    CEffectPrim* prim = Launch(effect, 114, args.texture);
    if (!prim)
        return true;
    prim->m_scale = 5.0f;
    PrimElement& e = prim->m_elements[0];
    e.state = 1;
    e.radius = 1.6f;
    e.angle2 = int16_t(R(360));
    e.heading = int16_t(R(360));
    e.alpha = 0;
    e.values[0] = -12.0f;
    // Drawn from 0 to 30.
    e.modes[0] = uint8_t(R(31));
    return true;
}

// A print's heading comes from the target point's x, which a launcher or a message carried: only
// a finite value that fits the 16-bit field is taken.
int16_t HeadingFrom(float x) {
    // The limits lie one beyond the field's own because the cast drops the fraction: 32767.9 still
    // becomes 32767, while 32768 is refused. Converting a value outside the range would be
    // undefined, so it gives heading 0.
    if (!std::isfinite(x) || x <= float(INT16_MIN) - 1.0f || x >= float(INT16_MAX) + 1.0f)
        return 0;
    return int16_t(x);
}

bool Footprint(CVelEffect& effect, const CallArgs& args) {
    effect_frame::FollowOwner(effect);
    if (effect.m_frame != 0)
        return true;
    CEffectPrim* prim = Launch(effect, 67, args.texture);
    if (!prim)
        return true;
    const bool large = int8_t(args.i[0]) == 1;
    // Replaces the render flags 5 that the launch set.
    prim->m_renderFlags = 1;
    prim->m_scale = large ? 100.0f : 0.0f;
    PrimElement& e = prim->m_elements[0];
    e.state = 1;
    e.frame = 0;
    e.radius = large ? 6.0f : 5.0f;
    e.angle2 = 0;
    // The target's x is an angle here and not a place, so whoever starts this effect has to store
    // the heading there.
    e.heading = HeadingFrom(effect.m_targetPos.x);
    e.alpha = 150;
    e.values[0] = -0.2f;
    return true;
}

// The cross rings and their halo by variant: ring texture and scale, halo texture.
struct CrossLook {
    const char* ring;
    float ringScale;
    const char* halo;
};

constexpr CrossLook kCrossLooks[2] = {
    {"effect\\ring_white.tga", 1.0f, "effect\\ring_yellow.tga"},
    {"effect\\ring_black.tga", 12.0f, "effect\\ring_black.tga"},
};

// The variant is the table index, so the order of the two rows matters, and anything but 0 and 1
// must be turned away before indexing.
const CrossLook* CrossLookOf(int variant) {
    return variant == 0 || variant == 1 ? &kCrossLooks[variant] : nullptr;
}

// Four rings at right angles, one per sub-record. The variant is in the second argument, because
// the first carries the alpha; the halo reads its variant from the first.
bool CrossRings(CVelEffect& effect, const CallArgs& args) {
    effect_frame::FollowOwner(effect);
    if (effect.m_frame != 0)
        return true;
    const int variant = int8_t(args.i[1]);
    const CrossLook* look = CrossLookOf(variant);
    if (!look)
        return true;
    // Comes after the variant check and before the launch: an unknown variant is silent, but a
    // failed launch is still heard.
    effect_frame::PlayEffectSound(effect, "effect\\cru_grand cross.wav");
    CEffectPrim* prim = Launch(effect, 34, look->ring);
    if (!prim)
        return true;
    prim->m_scale = look->ringScale;
    // The bits add up to 5.
    prim->m_renderFlags = 0 | 1 | 5;
    static constexpr int16_t kAngles[4] = {180, 90, 0, 270};
    // Two modes for each ring, in the same order as the headings above.
    static constexpr uint8_t kModes[4][2] = {{23, 23}, {23, 233}, {233, 233}, {233, 23}};
    for (int k = 0; k < kSubRecords; ++k) {
        PrimElement& e = prim->m_elements[k];
        e.state = 1;
        e.frame = 0;
        e.angle = 90;
        e.limit = 120.0f;
        e.alpha = int16_t(args.i[0]);
        e.radius = 19.9f;
        e.angle2 = 90;
        e.modes[4] = uint8_t(variant);
        e.heading = kAngles[k];
        e.modes[0] = kModes[k][0];
        e.modes[1] = kModes[k][1];
    }
    return true;
}

bool CrossRingHalo(CVelEffect& effect, const CallArgs& args) {
    effect_frame::FollowOwner(effect);
    if (effect.m_frame != 0)
        return true;
    const CrossLook* look = CrossLookOf(int8_t(args.i[0]));
    if (!look)
        return true;
    CEffectPrim* prim = Launch(effect, 37, look->halo);
    if (!prim)
        return true;
    prim->m_renderFlags = 0 | 1 | 5;
    prim->m_scale = 1.0f;
    // Two sub-records, at headings 0 and 90; the others stay off from Launch.
    for (int k = 0; k < 2; ++k) {
        PrimElement& e = prim->m_elements[k];
        e.state = 1;
        e.frame = 0;
        e.limit = 60.0f;
        e.heading = int16_t(90 * k);
        e.alpha = 0;
        e.values[0] = 24.0f;
        e.values[1] = 3.2f;
        e.values[2] = 0.0f;
    }
    return true;
}

} // namespace

// Has to run before any of these entries is used for an effect.
void SetRoutines() {
    using namespace effect_rows;
    ProcessRingColumns.fn = &RingColumns;
    ProcessTwirl.fn = &Twirl;
    ProcessRingBands.fn = &RingBands;
    ProcessFloatingIcon.fn = &FloatingIcon;
    ProcessTorchFlame.fn = &TorchFlame;
    ProcessSnowFlakes.fn = &SnowFlakes;
    ProcessAnimatedFlame.fn = &AnimatedFlame;
    ProcessStatusIcon.fn = &StatusIcon;
    ProcessSafeLine.fn = &SafeLine;
    ProcessGroundDecal.fn = &GroundDecal;
    ProcessWhiteFlash.fn = &WhiteFlash;
    ProcessFootprint.fn = &Footprint;
    ProcessCrossRings.fn = &CrossRings;
    ProcessCrossRingHalo.fn = &CrossRingHalo;
}

} // namespace rings_columns_and_icons
