/*
 * Launches multi-element primitives for ring crosses, towers, pillars, water panels and sparks,
 * and writes the starting state of their elements. SetRoutines hooks the behaviours into the
 * routine entries; each call gets the effect and the row's arguments, which choose angles, looks
 * and textures. Most behaviours act on frame 0 and leave the motion to the primitive, but some
 * follow the owner on every call, and two also drive the effect's frame animation. The Launch
 * helpers give each primitive its texture table before any element is filled, and return null when
 * there is no primitive to fill.
 */
#include "effects/byid/ring_crosses_and_waterfalls.h"

#include <algorithm>
#include <new>
#include <utility>

#include "effects/byid/common_frame.h"
#include "effects/byid/effect_routines.h"
#include "effects/byid/vel_effect.h"
#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_world.h"
#include "render/device/texture_manager.h"

// Sub-record fields as the primitives read them: .hold is faceAngle, .tilt angle, .radius
// limit, .angle heading, .seg values, .segFlag modes, .dir angle2, .speed radius, .target pos,
// .pos pos2, .vec vel, .pos2 vel2.

namespace ring_crosses_and_waterfalls {

namespace {

using effect_frame::R;
using effect_rows::CallArgs;

// A launch with a texture table of count entries: the names given fill the first ones, the rest
// stay null and draw as the blank texture.
CEffectPrim* Launch(CVelEffect& effect, int kind, const char* const* names, int named,
                    int count = 1) {
    CEffectPrim* prim = effect_frame::LaunchForEffectLife(effect, kind);
    if (!prim)
        return nullptr;
    // The array is allocated without throwing and zeroed by the trailing parentheses, so entries
    // that get no name are null. The primitive owns the array; the textures in it come from the
    // shared cache.
    prim->m_textures.reset(new (std::nothrow) CTexture*[size_t(count)]());
    // The count follows the allocation: if that fails the primitive stays alive with a count of 0,
    // so the count never promises entries that do not exist.
    prim->m_frameCount = prim->m_textures ? count : 0;
    if (prim->m_textures)
        for (int i = 0; i < std::min(named, count); ++i)
            prim->m_textures[size_t(i)] = g_textureCache.GetTexture(names[i], false);
    return prim;
}

// Wraps a single name as a list of one. The address of the parameter is enough, because the names
// are read before the call returns.
CEffectPrim* Launch(CVelEffect& effect, int kind, const char* texture) {
    return Launch(effect, kind, &texture, 1, 1);
}

// Clears the whole values array but just the first 21 modes, so anything kept in later modes would
// survive.
void ClearSegments(PrimElement& e) {
    std::fill(std::begin(e.values), std::end(e.values), 0.0f);
    std::fill(e.modes, e.modes + 21, uint8_t(0));
}

// Spreads the elements at quarter turns from the given angle and starts them at alpha 0; flag goes
// into the first mode.
void RingCross(CEffectPrim& prim, float radius, int angle, uint8_t flag) {
    for (int k = 0; k < CEffectPrim::kElementCount; ++k) {
        PrimElement& e = prim.m_elements[k];
        e.state = 1;
        e.frame = 0;
        e.limit = radius;
        // The sum can pass a full turn: an angle of 300 gives 390 for the second element, which
        // WrapDegree brings back before it is narrowed to 16 bits.
        e.heading = int16_t(WrapDegree(angle + 90 * k));
        e.alpha = 0;
        e.radius = 2.0f;
        e.values[0] = 1.0f;
        e.modes[0] = flag;
    }
}

// Stacks rings around the effect, set up once on frame 0. The variant picks the scale, and variant
// 1 also gets a wider and stronger tower.
bool RingTower(CVelEffect& effect, const CallArgs& args) {
    if (effect.m_frame != 0)
        return true;
    effect_frame::FollowOwner(effect);
    CEffectPrim* prim = Launch(effect, 41, args.texture);
    if (!prim)
        return true;
    // Just the low byte of the argument counts, read as signed, so 255 arrives as -1 and takes the
    // fallback scale of 4.
    const int variant = int8_t(args.i[0]);
    static constexpr float kScales[4] = {4.0f, 4.0f, 7.0f, 6.0f};
    prim->m_scale = variant >= 0 && variant < 4 ? kScales[variant] : 4.0f;
    for (int k = 0; k < CEffectPrim::kElementCount; ++k) {
        PrimElement& e = prim->m_elements[k];
        e.state = 1;
        // Gives each element a start frame 30 further on than the last, so that they do not run in
        // step.
        e.frame = 30 * k;
        e.angle = 360;
        e.limit = 120.0f;
        e.heading = int16_t(90 * k);
        e.alpha = variant == 1 ? 70 : 50;
        e.pos.y = 0.0f;
        // Each ring is half a unit wider than the one before: 11, 11.5, 12 for variant 1, and 2,
        // 2.5, 3 for the others.
        e.radius = (variant == 1 ? 11.0f : 2.0f) + 0.5f * float(k);
        e.faceAngle = 0;
        e.angle2 = 89;
        ClearSegments(e);
    }
    return true;
}

// Passes on the result of the animation update, so here the animation decides the return value,
// where most behaviours return true.
bool StrAnimationOnly(CVelEffect& effect, const CallArgs&) {
    return effect.UpdateStrAnimation(0.0f, 0.0f, 0.0f);
}

bool GreenRingCross(CVelEffect& effect, const CallArgs& args) {
    effect_frame::FollowOwner(effect);
    // The cross waits until frame 5, while the owner is followed from the first call.
    if (effect.m_frame == 5)
        if (CEffectPrim* prim = Launch(effect, 75, "effect\\magic_green.tga")) {
            prim->m_scale = 9.0f;
            RingCross(*prim, 2.0f, args.i[0], 0);
        }
    // Several calls with different angles can share one effect; the animation is advanced by the
    // call whose angle is 0, so it is not stepped once per cross.
    return args.i[0] == 0 ? effect.UpdateStrAnimation(0.0f, 0.0f, 0.0f) : true;
}

// There is no frame test, so every call launches another cross; the trail of overlapping crosses
// comes from this.
bool BlueRingCross(CVelEffect& effect, const CallArgs& args) {
    effect_frame::FollowOwner(effect);
    if (CEffectPrim* prim = Launch(effect, 75, "effect\\magic_blue.tga")) {
        prim->m_scale = 4.0f;
        RingCross(*prim, 1.5f, args.i[0], 0);
    }
    return true;
}

// The single-launch counterpart of BlueRingCross: one cross on frame 0, with radius 0 and the flag
// set to 1.
bool BlueRingCrossFlat(CVelEffect& effect, const CallArgs& args) {
    effect_frame::FollowOwner(effect);
    if (effect.m_frame == 0)
        if (CEffectPrim* prim = Launch(effect, 75, "effect\\magic_blue.tga")) {
            prim->m_scale = 4.0f;
            RingCross(*prim, 0.0f, args.i[0], 1);
        }
    return true;
}

bool WeddingSparkles(CVelEffect& effect, const CallArgs& args) {
    // Stands before the frame test, so the sparkles' effect keeps following the owner after the
    // launch on frame 0.
    effect_frame::FollowOwner(effect);
    if (effect.m_frame != 0)
        return true;
    effect_frame::PlayEffectSound(effect, "effect\\wedding.wav");
    CEffectPrim* prim = Launch(effect, 78, args.texture);
    if (!prim)
        return true;
    for (int k = 0; k < CEffectPrim::kElementCount; ++k) {
        PrimElement& e = prim->m_elements[k];
        e.state = 1;
        e.frame = 0;
        // Each element draws its own limit, position, angles and radius, so no two need match; a
        // draw of 10 here gives 0.4. Only angle2 is regular, in steps of 45 degrees.
        e.limit = 0.3f + 0.01f * float(R(31));
        e.heading = int16_t(R(360));
        e.angle2 = int16_t(45 * k);
        e.alpha = 0;
        for (int i = 0; i < 3; ++i)
            e.values[i] = float(R(360));
        e.pos.x = float(R(101) - 50);
        e.pos.y = float(-110 - R(50));
        e.pos.z = float(R(101) - 50);
        e.radius = 0.25f + 0.01f * float(R(26));
        e.angle = 0;
    }
    return true;
}

bool YellowRingTower(CVelEffect& effect, const CallArgs& args) {
    effect_frame::FollowOwner(effect);
    if (effect.m_frame != 0)
        return true;
    CEffectPrim* prim = Launch(effect, 41, args.texture);
    if (!prim)
        return true;
    prim->m_scale = 5.0f;
    if (int8_t(args.i[0]) != 0)
        return true;
    for (int k = 0; k < CEffectPrim::kElementCount; ++k) {
        PrimElement& e = prim->m_elements[k];
        e.state = 1;
        // All rings start at the same frame, 200, unlike the staggered start in RingTower.
        e.frame = 200;
        e.angle = 360;
        e.limit = 120.0f;
        e.heading = int16_t(90 * k);
        e.alpha = 40;
        e.radius = 6.0f + 0.5f * float(k);
        // Each ring leans one degree less than the last: 83, 82, 81.
        e.angle2 = int16_t(83 - k);
        e.faceAngle = 1;
        e.pos.y = 0.0f;
        ClearSegments(e);
    }
    return true;
}

// A cloud pillar's look by variant: alpha, the three lower radii as base + step * k, the top
// ring's radius, and how far its top reaches.
struct PillarLook {
    int16_t alpha;
    float base, step, top;
};

// Picks the radii first and then adjusts the alpha, so variant 11 keeps the wide radii of variant
// 1 but starts at alpha 0, and variant 10 keeps the default radii with alpha 25. Unknown variants
// get the defaults.
PillarLook PillarLookOf(int variant) {
    PillarLook look{40, 2.0f, 1.0f, 2.0f};
    if (variant == 1 || variant == 11)
        look = {40, 4.0f, 2.0f, 4.0f};
    else if (variant == 2 || variant == 12 || variant == 13)
        look = {30, 1.0f, 0.5f, 1.0f};
    if (variant == 10)
        look.alpha = 25;
    else if (variant == 11)
        look.alpha = 0;
    return look;
}

bool CloudPillar(CVelEffect& effect, const CallArgs& args) {
    if (effect.m_frame != 0)
        return true;
    effect_frame::FollowOwner(effect);
    CEffectPrim* prim = Launch(effect, 66, args.texture);
    if (!prim)
        return true;
    const int variant = int8_t(args.i[0]);
    const PillarLook look = PillarLookOf(variant);
    // How far the pillar's end lies from its foot, sideways and in height; variant 10 is the short
    // one.
    const float h = variant == 10 ? 15.0f : 70.0f;
    const float v = variant == 10 ? 60.0f : 300.0f;
    const Vector3d E = effect.m_pos;
    for (PrimElement& e : prim->m_elements)
        e.state = 0;
    for (int k = 0; k < CEffectPrim::kElementCount; ++k) {
        PrimElement& e = prim->m_elements[k];
        e.state = 1;
        e.frame = 0;
        e.alpha = look.alpha;
        e.radius = 0.0f;
        // The first three elements form the body; for variant 1 their limits are 4, 6 and 8. Later
        // elements take the top radius and start at frame 180.
        if (k < 3) {
            e.limit = look.base + look.step * float(k);
        } else {
            e.frame = 180;
            e.limit = look.top;
        }
        // Keeps the starting limit beside the live one, so it can still be read if the limit
        // changes.
        e.values[0] = e.limit;
        e.heading = int16_t(25 * k);
        e.pos2 = E;
        // The effect's own target point is overwritten, with the same value on each pass, and
        // stays so after the launch. With the foot at the origin and the default reach it becomes
        // (-70, -300, -70).
        effect.m_targetPos = {E.x - h, E.y - v, E.z - h};
        e.vel2 = effect.m_targetPos;
        e.modes[0] = uint8_t(variant);
    }
    return true;
}

// A simpler relative of CloudPillar: three elements, limits 3, 3.5 and 4, and an end point
// straight along y.
bool RisingGlow(CVelEffect& effect, const CallArgs& args) {
    if (effect.m_frame != 0)
        return true;
    effect_frame::FollowOwner(effect);
    CEffectPrim* prim = Launch(effect, 129, args.texture);
    if (!prim)
        return true;
    const Vector3d E = effect.m_pos;
    // Switches every element off first, because the loop below turns on just three and the rest
    // must not be drawn.
    for (PrimElement& e : prim->m_elements)
        e.state = 0;
    for (int k = 0; k < 3; ++k) {
        PrimElement& e = prim->m_elements[k];
        e.state = 1;
        e.frame = 0;
        e.alpha = 30;
        e.radius = 0.0f;
        e.limit = 3.0f + 0.5f * float(k);
        e.values[0] = e.limit;
        e.heading = int16_t(25 * k);
        e.pos2 = E;
        effect.m_targetPos = {E.x, E.y - 40.0f, E.z};
        e.vel2 = effect.m_targetPos;
        e.modes[0] = uint8_t(int8_t(args.i[0]));
    }
    return true;
}

// The waterfall panels' texture sets by selector; other selectors leave every entry null.
struct WaterTextures {
    int selector;
    const char* names[3];
};

constexpr WaterTextures kWaterTextures[] = {
    {0, {"effect\\waterfall11.tga", "effect\\waterfall12.tga", "effect\\waterfall13.tga"}},
    {1, {"effect\\waterfall31.tga", "effect\\waterfall32.tga", "effect\\waterfall33.tga"}},
    {10, {"effect\\alpha_down.tga", "effect\\alpha_down.tga", "effect\\alpha_down.tga"}},
};

// Finds the texture set for the selector. Selector 10 counts only when withCurtain is set;
// otherwise, as for an unknown selector, the panel still launches with three null entries.
CEffectPrim* LaunchWater(CVelEffect& effect, int selector, bool withCurtain) {
    for (const WaterTextures& t : kWaterTextures)
        if (t.selector == selector && (withCurtain || selector != 10))
            return Launch(effect, 79, t.names, 3, 3);
    return Launch(effect, 79, nullptr, 0, 3);
}

// Spaces twenty values evenly by 40, from 0 up to 760.
void WaterSegments(PrimElement& e) {
    for (int i = 0; i < 20; ++i)
        e.values[i] = 40.0f * float(i);
}

bool Waterfall(CVelEffect& effect, const CallArgs& args) {
    if (effect.m_frame != 0)
        return true;
    effect_frame::FollowOwner(effect);
    // The three arguments are the mode, the radius choice and the texture selector. WaterCurtain
    // reads its second one as the choice of limits instead.
    const int a = int8_t(args.i[0]), b = int8_t(args.i[1]), c = int8_t(args.i[2]);
    CEffectPrim* prim = LaunchWater(effect, c, false);
    if (!prim)
        return true;
    for (int k = 0; k < CEffectPrim::kElementCount; ++k) {
        PrimElement& e = prim->m_elements[k];
        e.state = 1;
        e.frame = 0;
        e.alpha = 80;
        e.modes[0] = uint8_t(a);
        // Choice 0 gives radii from 36 and choice 1 from 18, one unit apart; another choice keeps
        // the radius the element was launched with.
        if (b == 0)
            e.radius = 36.0f + float(k);
        else if (b == 1)
            e.radius = 18.0f + float(k);
        e.modes[2] = uint8_t(effect_frame::FloatToInt(effect.m_auxParams[0]));
        WaterSegments(e);
        e.pos.z = float(k - 1);
        // Panels further along have lower limits, 80, 67, 54, and stand one unit apart in z
        // starting at -1.
        e.limit = float(80 - 13 * k);
        e.modes[1] = 0;
    }
    return true;
}

// Like Waterfall, but with denser panels a quarter unit apart, a fixed radius from 36 and a fixed
// third mode of 10.
bool WaterCurtain(CVelEffect& effect, const CallArgs& args) {
    if (effect.m_frame != 0)
        return true;
    effect_frame::FollowOwner(effect);
    const int a = int8_t(args.i[0]), c = int8_t(args.i[1]), t = int8_t(args.i[2]);
    CEffectPrim* prim = LaunchWater(effect, t, true);
    if (!prim)
        return true;
    for (int k = 0; k < CEffectPrim::kElementCount; ++k) {
        PrimElement& e = prim->m_elements[k];
        e.state = 1;
        e.frame = 0;
        e.alpha = 120;
        e.modes[0] = uint8_t(a);
        e.radius = 36.0f + float(k);
        e.modes[2] = 10;
        WaterSegments(e);
        e.pos.z = 0.25f * float(k) - 1.0f;
        e.modes[1] = 1;
        // Choice 0 repeats the limits of Waterfall, choice 1 uses 30, 24, 18, and choice 10 sets
        // the limit to 0 with a fainter alpha and its own mode. Other choices leave the limit
        // untouched.
        if (c == 0) {
            e.limit = float(80 - 13 * k);
        } else if (c == 1) {
            e.limit = float(30 - 6 * k);
        } else if (c == 10) {
            e.limit = 0.0f;
            e.alpha = 70;
            e.modes[1] = 10;
        }
    }
    return true;
}

bool CameraFacingFlash(CVelEffect& effect, const CallArgs& args) {
    if (effect.m_frame != 0)
        return true;
    effect_frame::FollowOwner(effect);
    CEffectPrim* prim = Launch(effect, 93, args.texture);
    if (!prim)
        return true;
    PrimElement& e = prim->m_elements[0];
    // The camera's yaw is read once at launch, so turning the camera later does not change these
    // angles. A yaw of 90 gives 270; a yaw of 0 gives 360, which is not wrapped.
    e.faceAngle = int16_t(360 - effect_frame::FloatToInt(PrimCameraYaw()));
    for (PrimElement& s : prim->m_elements)
        s.state = 0;
    // Comes after the loop because e is one of the elements just switched off; the other way round
    // nothing would be active.
    e.state = 1;
    e.frame = 0;
    e.alpha = 0;
    e.radius = 50.0f;
    e.angle = 180;
    e.heading = 0;
    e.angle2 = e.faceAngle;
    return true;
}

bool SparkCluster(CVelEffect& effect, const CallArgs& args) {
    effect_frame::FollowOwner(effect);
    if (effect.m_frame != 0)
        return true;
    effect_frame::FollowOwner(effect);
    // The table has two entries but one name is given, so the second stays null.
    CEffectPrim* prim = Launch(effect, 81, &args.texture, 1, 2);
    if (!prim)
        return true;
    for (int k = 0; k < CEffectPrim::kElementCount; ++k) {
        PrimElement& e = prim->m_elements[k];
        e.state = 1;
        e.frame = 0;
        e.alpha = 40;
        e.radius = 1.0f;
        e.values[3] = 10.0f;
        e.angle2 = int16_t(R(360));
        e.heading = int16_t(R(360));
        e.angle = int16_t(R(360));
        e.limit = float(1 + R(2));
        // One draw settles all three values, so an element gets either 55, 55, 225 or 105, 105,
        // 255 and never a mix.
        const bool dim = R(2) == 1;
        e.values[0] = e.values[1] = dim ? 55.0f : 105.0f;
        e.values[2] = dim ? 225.0f : 255.0f;
    }
    return true;
}

// Draws one random vector and four random angles, writing seg[0] to seg[3]. narrow roughly halves
// the spread in x; swap exchanges x and z, turning the wide side of the spray onto the other axis.
void SprayVector(Vector3d& v, float* seg, bool narrow, bool swap) {
    v.x = narrow ? float(R(23) - 11) : float(R(45) - 22);
    v.y = float(R(30));
    v.z = float(R(11) - 5);
    for (int i = 0; i < 4; ++i)
        seg[i] = float(R(360));
    if (swap) {
        const float x = v.x;
        v.x = v.z;
        // x was drawn as a whole number, so the cast to int does not change it.
        v.z = float(int(x));
    }
}

bool WaterSpray(CVelEffect& effect, const CallArgs& args) {
    if (effect.m_frame != 0)
        return true;
    effect_frame::FollowOwner(effect);
    const int a = int8_t(args.i[0]), b = int8_t(args.i[1]);
    // Drawn once for the whole primitive, ahead of the launch, so that the texture and the radius
    // chosen later agree.
    const bool drop = R(10) == 0;
    CEffectPrim* prim =
        Launch(effect, 80, drop ? "effect\\waterp1.tga" : "effect\\freeze_a_small.bmp");
    if (!prim)
        return true;
    prim->m_scale = 4.0f;
    for (int k = 0; k < CEffectPrim::kElementCount; ++k) {
        PrimElement& e = prim->m_elements[k];
        e.state = 1;
        e.limit = 0.05f;
        e.modes[11] = uint8_t(a);
        e.modes[12] = uint8_t(b);
        e.radius = drop ? 7.0f : 4.5f;
        Vector3d* vectors[4] = {&e.vel, &e.pos, &e.vel2, &e.pos2};
        // Vector n owns values 4n to 4n + 3: vel uses 0 to 3, pos 4 to 7, vel2 8 to 11 and pos2 12
        // to 15. The order of the array above fixes this pairing.
        for (int n = 0; n < 4; ++n)
            SprayVector(*vectors[n], e.values + 4 * n, b != 0, a == 1);
        e.modes[0] = 2;
    }
    return true;
}

} // namespace

// Connects each named routine entry to its behaviour. The functions are local to this source, so
// the entries are the way to reach them, and this has to run before an effect uses one.
void SetRoutines() {
    using namespace effect_rows;
    ProcessRingTower.fn = &RingTower;
    ProcessStrAnimationOnly.fn = &StrAnimationOnly;
    ProcessGreenRingCross.fn = &GreenRingCross;
    ProcessBlueRingCross.fn = &BlueRingCross;
    ProcessBlueRingCrossFlat.fn = &BlueRingCrossFlat;
    ProcessWeddingSparkles.fn = &WeddingSparkles;
    ProcessYellowRingTower.fn = &YellowRingTower;
    ProcessCloudPillar.fn = &CloudPillar;
    ProcessRisingGlow.fn = &RisingGlow;
    ProcessWaterfall.fn = &Waterfall;
    ProcessWaterCurtain.fn = &WaterCurtain;
    ProcessCameraFacingFlash.fn = &CameraFacingFlash;
    ProcessSparkCluster.fn = &SparkCluster;
    ProcessWaterSpray.fn = &WaterSpray;
}

} // namespace ring_crosses_and_waterfalls
