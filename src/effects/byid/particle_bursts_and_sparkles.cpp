/*
 * Each routine here tests the effect's frame and, on a firing frame, launches a primitive and
 * fills its elements with drawn delays, angles and speeds. The thrown and rising families share
 * fillers that take a small look record, so a new member mostly needs new numbers. The point the
 * elements use is the owner's place, reached through FollowOwner, or the effect's target. Random
 * draws come from a sequence, so the order of the R calls is part of the result and must survive
 * edits. Every routine returns true on all its paths, including a failed launch, so the return
 * value carries no news of failure.
 */
#include "effects/byid/particle_bursts_and_sparkles.h"

#include <cstdint>
#include <new>

#include "effects/byid/common_frame.h"
#include "effects/byid/effect_routines.h"
#include "effects/byid/vel_effect.h"
#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_world.h"
#include "render/device/texture_manager.h"

// Sub-record fields as the primitives read them: .tilt is angle, .radius limit, .angle heading,
// .seg values, .segFlag modes, .dir angle2, .speed radius, .target pos, .vec vel.

namespace particle_bursts_and_sparkles {

namespace {

using effect_frame::R;
using effect_rows::CallArgs;

// Render flags 5, the effect's lifetime and a table of count textures filled in order; a missing
// or empty name leaves its entry null, which draws as the blank texture.
CEffectPrim* Launch(CVelEffect& effect, int kind, const char* const* names, int count) {
    // The launch comes first because the table belongs to the primitive; when it fails there is
    // nothing to fill and null goes back to the caller.
    CEffectPrim* prim = effect_frame::LaunchForEffectLife(effect, kind);
    if (!prim)
        return nullptr;
    // The trailing parentheses null each entry, which the loop below relies on when it skips a
    // name.
    prim->m_textures.reset(new (std::nothrow) CTexture*[size_t(count)]());
    // If the table can't be allocated the count drops to 0, so the count never promises entries
    // that don't exist.
    prim->m_frameCount = prim->m_textures ? count : 0;
    if (prim->m_textures)
        for (int i = 0; i < count; ++i)
            if (names[i] && *names[i])
                prim->m_textures[size_t(i)] =
                    g_textureCache.GetTexture(effect_frame::Res(names[i]), false);
    return prim;
}

// The address of the parameter serves as a table of one name. That holds because the names are
// read before the other overload returns.
CEffectPrim* Launch(CVelEffect& effect, int kind, const char* texture) {
    return Launch(effect, kind, &texture, 1);
}

// Thrown particles: each of the four flies from the effect to the target after its delay.
struct ThrowLook {
    // These go to values[0] and values[1] of every element.
    float seg0, seg1;
    // Gives the starting frame, zero or negative. R(n) draws 0 to n - 1, so -70 - R(30) starts an
    // element between -70 and -99, and the four elements don't start together.
    int (*delay)();
    // A function and not a number, because some variants draw a fresh mode for each element.
    int (*mode)();
};

// Fills every element with the same target and its own random turns. modeFirst only moves the mode
// call within the sequence of draws; with a mode that draws nothing both settings give the same
// particles.
void FillThrow(CEffectPrim& prim, const Vector3d& T, const ThrowLook& look, bool modeFirst) {
    for (PrimElement& e : prim.m_elements) {
        e.state = 1;
        e.pos = T;
        e.frame = look.delay();
        // The sparks draw their mode with their delay, before the turns.
        const int mode = modeFirst ? look.mode() : 0;
        e.radius = 12.0f;
        e.values[0] = look.seg0;
        e.angle2 = int16_t(R(360));
        e.angle = int16_t(R(360));
        e.heading = int16_t(R(360));
        e.values[2] = float(R(360));
        e.values[1] = look.seg1;
        e.alpha = 0;
        // Only one of the two mode calls runs per element, so a drawn mode uses up one random
        // number, not two.
        e.modes[0] = uint8_t(modeFirst ? mode : look.mode());
    }
}

// The throws launch on the first frame only, from the owner; the effect then sits lower until
// the next call copies the owner again.
CEffectPrim* LaunchThrow(CVelEffect& effect, const char* texture, float lower) {
    // The owner's place must be taken before the launch, so that the primitive starts from it and
    // not from where the effect last stood.
    effect_frame::FollowOwner(effect);
    CEffectPrim* prim = Launch(effect, 43, texture);
    // The shift follows the launch and is made even when the launch failed, so the effect's
    // position does not depend on success.
    effect.m_pos.y -= lower;
    return prim;
}

struct SparkVariant {
    int variant;
    const char* texture;
    ThrowLook look;
};

// There is no variant 1, and a number not listed throws nothing. Variant 2 delays by even frames
// only, 0 to -50, and 3 + R(3) spreads the particles over modes 3, 4 and 5.
constexpr SparkVariant kSparkVariants[] = {
    {0, "effect\\white01.bmp", {1.5f, 3.5f, [] { return -70 - R(30); }, [] { return 0; }}},
    {2, "effect\\white01.bmp", {1.5f, 2.5f, [] { return -2 * R(26); }, [] { return 2; }}},
    {3, "effect\\white01.bmp", {1.5f, 4.0f, [] { return -70 - R(30); }, [] { return 3 + R(3); }}},
    {4, "effect\\white03.bmp", {1.5f, 3.0f, [] { return -30 - R(20); }, [] { return 3 + R(3); }}},
};

// Gives -18 to -47, shared by the coins and the flying items.
int ItemDelay() {
    return -18 - R(30);
}

bool TargetSparks(CVelEffect& effect, const CallArgs& args) {
    if (effect.m_frame != 0)
        return true;
    // Only the low byte of the argument counts: 258 selects variant 2.
    const int variant = int8_t(args.i[0]);
    // The variants in the table differ, so at most one row launches although the loop does not
    // stop at a match.
    for (const SparkVariant& v : kSparkVariants) {
        if (v.variant != variant)
            continue;
        if (CEffectPrim* prim = LaunchThrow(effect, v.texture, 9.0f))
            FillThrow(*prim, effect.m_targetPos, v.look, true);
    }
    return true;
}

bool CoinShower(CVelEffect& effect, const CallArgs& args) {
    if (effect.m_frame != 0)
        return true;
    // The mode is constant, so the false passed for modeFirst below changes no draw.
    static constexpr ThrowLook kCoins = {1.5f, 3.5f, &ItemDelay, [] { return 1; }};
    if (CEffectPrim* prim = LaunchThrow(effect, args.texture, 12.0f))
        FillThrow(*prim, effect.m_targetPos, kCoins, false);
    return true;
}

// The flying items' mode by the call's mode byte; a mode not named throws as mode 0.
int ItemMode(int mode) {
    // Mode byte 1 writes 6, 7 writes 7, and the rest, 0 and negative bytes included, write 2.
    return mode == 1 ? 6 : mode == 7 ? 7 : 2;
}

// Much like the coins, but the mode is worked out once for all the elements and values[1] comes
// from the call, so the items can't use a constant ThrowLook.
bool FlyingItems(CVelEffect& effect, const CallArgs& args) {
    if (effect.m_frame != 0)
        return true;
    const int mode = ItemMode(int8_t(args.i[0]));
    CEffectPrim* prim = LaunchThrow(effect, args.texture, 12.0f);
    if (!prim)
        return true;
    for (PrimElement& e : prim->m_elements) {
        e.state = 1;
        e.pos = effect.m_targetPos;
        e.frame = ItemDelay();
        e.radius = 12.0f;
        e.values[0] = 1.0f;
        e.angle2 = int16_t(R(360));
        e.angle = int16_t(R(360));
        e.heading = int16_t(R(360));
        e.values[2] = float(R(360));
        e.values[1] = args.f[0];
        e.alpha = 0;
        e.modes[0] = uint8_t(mode);
    }
    return true;
}

// Rising motes: four motes per call that rise at the effect after their delay.
struct MoteLook {
    int (*delay)();
    float seg0, seg1;
    uint8_t mode1;
};

// Expects the caller to have checked the frame and followed the owner. The effect is moved by 9
// after the launch, whether or not that succeeded.
void LaunchMotes(CVelEffect& effect, const CallArgs& args, const MoteLook& look) {
    CEffectPrim* prim = Launch(effect, 44, args.texture);
    effect.m_pos.y -= 9.0f;
    if (!prim)
        return;
    for (PrimElement& e : prim->m_elements) {
        e.state = 1;
        e.frame = look.delay();
        e.radius = -10.0f;
        e.values[0] = look.seg0;
        e.angle2 = int16_t(R(360));
        e.angle = int16_t(R(360));
        e.values[1] = look.seg1;
        e.alpha = 0;
        // The double cast keeps the low byte of the argument: -1 is stored as 255.
        e.modes[0] = uint8_t(int8_t(args.i[0]));
        e.modes[1] = look.mode1;
    }
}

// Follows the owner on every call, which also replaces the shift LaunchMotes made on frame 0. The
// delays run from -10 to -34.
bool RisingMotes(CVelEffect& effect, const CallArgs& args) {
    effect_frame::FollowOwner(effect);
    if (effect.m_frame == 0)
        LaunchMotes(effect, args, {[] { return -10 - R(25); }, 3.0f, 0.7f, 24});
    return true;
}

// Follows the owner on frame 0 only, so here the shift from LaunchMotes is not undone by a later
// call. The delays run from -20 to -29.
bool LensMotes(CVelEffect& effect, const CallArgs& args) {
    if (effect.m_frame != 0)
        return true;
    effect_frame::FollowOwner(effect);
    LaunchMotes(effect, args, {[] { return -20 - R(10); }, 2.0f, 1.0f, 16});
    return true;
}

// Sparkles: four particles that appear round a point and twinkle. The fields that draw are
// given as steps so that each draw is made in the order they are written.
struct SparkleLook {
    // The steps are called once per element, so the four sparkles differ. Plain values would give
    // them all the same draw.
    int (*frame)();
    float (*speed)();
    float (*targetX)(const Vector3d& at);
    float (*targetZ)(const Vector3d& at);
    float dy;
    float (*seg1)();
    float (*seg2)();
    uint8_t mode1, mode2;
};

// The centre is passed apart from the effect because some sparkles gather at the target while the
// primitive itself stays at the effect. The draws run frame, speed, x, z, values[1], values[2].
void FillSparkles(CEffectPrim& prim, const CVelEffect& effect, const Vector3d& at,
                  const SparkleLook& look) {
    prim.m_scale = 0.0f;
    prim.m_pos = effect.m_pos;
    for (PrimElement& e : prim.m_elements) {
        e.state = 1;
        e.frame = look.frame();
        e.radius = look.speed();
        e.values[8] = 0.0f;
        e.alpha = 0;
        e.pos.x = look.targetX(at);
        e.pos.z = look.targetZ(at);
        e.pos.y = at.y + look.dy;
        e.heading = 0;
        e.values[1] = look.seg1();
        e.values[2] = look.seg2();
        e.angle = 0;
        e.modes[0] = 0;
        e.modes[1] = look.mode1;
        e.modes[2] = look.mode2;
        e.values[7] = 0.0f;
    }
}

// Moves a coordinate by a whole number from -4 to 4; used apart for x and z, it fills a square,
// not a circle.
float Spread4(float v) {
    return v + float(R(9) - 4);
}
float Spread5(float v) {
    return v + float(R(11) - 5);
}
float Zero() {
    return 0.0f;
}
// Gives 0.1 to 0.29.
float TwinkleSeg2() {
    return 0.1f + 0.01f * float(R(20));
}

constexpr const char* kThunderCenter = "effect\\thunder_center.bmp";

// All four sparkles sit on the target's x and z without spread; what sets them apart is the delay
// of -40 to -31, the speed and the two drawn values.
bool ThunderSparks(CVelEffect& effect, const CallArgs&) {
    effect_frame::FollowOwner(effect);
    if (effect.m_frame != 0)
        return true;
    CEffectPrim* prim = Launch(effect, 45, kThunderCenter);
    if (!prim)
        return true;
    prim->m_offset = effect.m_targetPos;
    static constexpr SparkleLook kLook = {
        [] { return R(10) - 40; },
        [] { return 0.1f + 0.05f * float(R(16)); },
        [](const Vector3d& at) { return at.x; },
        [](const Vector3d& at) { return at.z; },
        -8.0f,
        [] { return 0.75f + 0.01f * float(R(50)); },
        [] { return 0.01f * float(R(200)) - 1.0f; },
        0,
        2,
    };
    FillSparkles(*prim, effect, effect.m_targetPos, kLook);
    return true;
}

// Spreads round the effect's own position, which has just followed the owner, so no offset to the
// target is set.
bool ThunderSparkles(CVelEffect& effect, const CallArgs&) {
    effect_frame::FollowOwner(effect);
    if (effect.m_frame != 0)
        return true;
    CEffectPrim* prim = Launch(effect, 59, kThunderCenter);
    if (!prim)
        return true;
    static constexpr SparkleLook kLook = {
        [] { return R(10) - 10; },
        [] { return 0.1f + 0.03f * float(R(16)); },
        [](const Vector3d& at) { return Spread4(at.x); },
        [](const Vector3d& at) { return Spread4(at.z); },
        0.0f,
        [] { return 0.01f * float(R(10)); },
        [] { return 0.2f + 0.01f * float(R(40)); },
        0,
        10,
    };
    FillSparkles(*prim, effect, effect.m_pos, kLook);
    return true;
}

// The twinkle rain's window of frames by variant (every fourth frame), and its last mode.
struct RainVariant {
    // Both ends of the window count: 0 to 80 by fours is 21 launches.
    int variant;
    int first, last;
    uint8_t mode2;
};

constexpr RainVariant kRainVariants[] = {{1, 0, 80, 1}, {2, 40, 120, 1}, {3, 0, 80, 13}};
constexpr const char* kPoks[] = {"effect\\pok1.tga", "effect\\pok3.tga"};

bool TwinkleRain(CVelEffect& effect, const CallArgs& args) {
    effect_frame::FollowOwner(effect);
    const int variant = int8_t(args.i[0]);
    const int f = effect.m_frame;
    for (const RainVariant& v : kRainVariants) {
        if (v.variant != variant || f < v.first || f > v.last || f % 4 != 0)
            continue;
        CEffectPrim* prim = Launch(effect, 59, kPoks, 2);
        if (!prim)
            return true;
        // Built on each launch, not static, because its last mode comes from the matching row.
        const SparkleLook look = {
            [] { return 0; },
            [] { return 2.0f + 0.1f * float(R(10)); },
            [](const Vector3d& at) { return Spread5(at.x); },
            [](const Vector3d& at) { return Spread5(at.z); },
            -6.0f,
            &Zero,
            &TwinkleSeg2,
            1,
            v.mode2,
        };
        FillSparkles(*prim, effect, effect.m_pos, look);
    }
    return true;
}

constexpr const char* kThunderBalls[] = {"effect\\thunder_ball_0002.bmp",
                                         "effect\\thunder_ball_0003.bmp"};

// Gathers at the target and never follows the owner, so the primitive takes the position the
// effect already has.
bool ThunderBallSparkles(CVelEffect& effect, const CallArgs&) {
    if (effect.m_frame != 0)
        return true;
    CEffectPrim* prim = Launch(effect, 59, kThunderBalls, 2);
    if (!prim)
        return true;
    static constexpr SparkleLook kLook = {
        [] { return 0; },
        [] { return 1.2f + 0.08f * float(R(10)); },
        [](const Vector3d& at) { return Spread4(at.x); },
        [](const Vector3d& at) { return Spread4(at.z); },
        -6.0f,
        &Zero,
        &TwinkleSeg2,
        1,
        1,
    };
    FillSparkles(*prim, effect, effect.m_targetPos, kLook);
    return true;
}

// Light specks by variant: the frame they burst on, how many sub-records light, their size and
// speed as base + step x a draw of 11 (16 for the size of variant 0), the spread and the mode.
struct SpeckLook {
    int variant;
    int frame;
    int lit;
    float size, sizeStep;
    int sizeDraw;
    float speed, speedStep;
    float spread;
    uint8_t mode;
};

// Variant 0 lights one speck of size 0.1 to 0.25 and speed 3 to 4; variant 1 lights four of size
// 0.08 to 0.13 and speed 2 to 2.5.
constexpr SpeckLook kSpeckLooks[] = {
    {0, 35, 1, 0.1f, 0.01f, 16, 3.0f, 0.1f, 2.5f, 1},
    {1, 0, 4, 0.08f, 0.005f, 11, 2.0f, 0.05f, 3.5f, 2},
};

bool LightSpecks(CVelEffect& effect, const CallArgs& args) {
    const int variant = int8_t(args.i[0]);
    for (const SpeckLook& look : kSpeckLooks) {
        if (look.variant != variant || effect.m_frame != look.frame)
            continue;
        CEffectPrim* prim = Launch(effect, 96, args.texture);
        if (!prim)
            return true;
        prim->m_scale = 0.0f;
        // Must come before the loop, because variant 0 sets up the first element only and the
        // others keep the state given here.
        effect_frame::QuietAll(*prim);
        // The index is not checked, so a row's lit must not exceed the number of elements.
        for (int k = 0; k < look.lit; ++k) {
            PrimElement& e = prim->m_elements[k];
            e.state = 1;
            e.limit = look.size + look.sizeStep * float(R(look.sizeDraw));
            e.radius = look.speed + look.speedStep * float(R(11));
            e.frame = -R(26);
            e.alpha = 0;
            e.vel.y = float(-R(8));
            // One angle serves x and z, so the ground speed is the row's spread in every
            // direction. The draw stays in 0 to 359 and can index the tables directly.
            const int a = R(360);
            e.vel.x = look.spread * g_cosTable[a];
            e.vel.z = look.spread * g_sinTable[a];
            for (int i = 0; i < 4; ++i)
                e.values[i] = float(R(360));
            e.modes[0] = look.mode;
        }
    }
    return true;
}

constexpr int kBurstFrame = 35;

bool BurstPieces(CVelEffect& effect, const CallArgs& args) {
    if (effect.m_frame != kBurstFrame)
        return true;
    CEffectPrim* prim = Launch(effect, 94, args.texture);
    if (!prim)
        return true;
    prim->m_scale = 0.0f;
    // The start of a quarter-turn fan, in degrees.
    const int a = int16_t(args.i[0]);
    for (PrimElement& e : prim->m_elements) {
        e.state = 1;
        e.radius = 2.5f + 0.2f * float(R(11));
        e.alpha = 0;
        int n = a + R(90);
        // One subtraction is enough for a start within a turn: 300 with a draw of 80 gives 380,
        // which becomes 20, and the largest sum, 359 + 89, becomes 88.
        if (n >= 360)
            n -= 360;
        e.frame = -R(11);
        e.angle2 = int16_t(n);
        e.limit = 0.03f;
        // An angle argument outside a turn still reads the tables inside them.
        e.vel.x = 4.0f * ElemCos(n);
        e.vel.z = 4.0f * ElemSin(n);
        e.vel.y = 0.0f;
        e.pos.y = -4.0f;
        for (int i = 0; i < 4; ++i)
            e.values[i] = float(R(360));
    }
    return true;
}

} // namespace

// Gives every routine of this file its entry; a new behaviour does not run from its entry until it
// has a line here.
void SetRoutines() {
    using namespace effect_rows;
    ProcessTargetSparks.fn = &TargetSparks;
    ProcessCoinShower.fn = &CoinShower;
    ProcessFlyingItems.fn = &FlyingItems;
    ProcessRisingMotes.fn = &RisingMotes;
    ProcessLensMotes.fn = &LensMotes;
    ProcessThunderSparks.fn = &ThunderSparks;
    ProcessThunderSparkles.fn = &ThunderSparkles;
    ProcessTwinkleRain.fn = &TwinkleRain;
    ProcessThunderBallSparkles.fn = &ThunderBallSparkles;
    ProcessLightSpecks.fn = &LightSpecks;
    ProcessBurstPieces.fn = &BurstPieces;
}

} // namespace particle_bursts_and_sparkles
