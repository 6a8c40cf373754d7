/*
 * Builds the visible parts of bolt, ray, sky-layer, item-scatter and pok effects, and times one
 * looping sound. A behaviour gets its effect and call arguments, moves the effect to its owner or
 * the player where it needs to, and launches primitives only on certain frame numbers. Launch
 * gives a primitive its texture table, and the behaviour then fills the element records that the
 * primitive reads. Constant tables hold the differences between variants, and BoltSetUp and
 * SkyTarget turn a table row into element values through random draws. SetRoutines has to run
 * before the routine entries lead to these behaviours.
 */
#include "effects/byid/lightning_and_sky.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "effects/byid/common_frame.h"
#include "effects/byid/effect_routines.h"
#include "effects/byid/vel_effect.h"
#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_world.h"
#include "render/device/texture_manager.h"
#include "render/math/vector_angle.h"

// Sub-record fields as the primitives read them: .hold is faceAngle, .tilt angle, .radius
// limit, .angle heading, .seg values, .segFlag modes, .dir angle2, .speed radius, .target pos,
// .pos pos2, .vec vel, .pos2 vel2.

namespace lightning_and_sky {

namespace {

using effect_frame::QuietAll;
using effect_frame::R;
using effect_rows::CallArgs;

// A value with or without a draw: base + step * R(n), no draw for n 0.
struct Draw {
    float base;
    float step = 0.0f;
    // The number of possible results: {0.8, 0.1, 7} gives 0.8 to 1.4 in steps of 0.1, and a
    // negative step counts downwards.
    int n = 0;
};

float Take(const Draw& d) {
    return d.n > 0 ? d.base + d.step * float(R(d.n)) : d.base;
}

// A table of count entries, those not named left null (drawn blank).
void SetTextureTable(CEffectPrim& prim, int count, const char* const* names, int named) {
    // The empty parentheses zero the array, which is what leaves the unnamed slots null. The reset
    // also drops a table the primitive held before.
    prim.m_textures.reset(new (std::nothrow) CTexture*[size_t(count)]());
    if (!prim.m_textures) {
        // On a failed allocation the count drops to 0, to match the missing table.
        prim.m_frameCount = 0;
        return;
    }
    prim.m_frameCount = count;
    // The smaller of the two counts keeps both arrays in bounds. A null name leaves its slot blank
    // too, as happens for an item variant without a picture.
    for (int i = 0; i < std::min(count, named); ++i)
        if (names[i])
            prim.m_textures[size_t(i)] = g_textureCache.GetTexture(names[i], false);
}

// Launched, kept as the last, render flags 5, the effect's lifetime, its textures.
CEffectPrim* Launch(CVelEffect& effect, int kind, int count, const char* const* names, int named) {
    // Null when the launch fails, so callers test the result before they touch an element.
    CEffectPrim* prim = effect_frame::LaunchForEffectLife(effect, kind);
    if (!prim)
        return nullptr;
    SetTextureTable(*prim, count, names, named);
    return prim;
}

CEffectPrim* Launch(CVelEffect& effect, int kind, const char* texture) {
    // The address of the parameter will do as a one-entry list, because the names are read before
    // the call returns.
    return Launch(effect, kind, 1, &texture, 1);
}

// Without a player the effect keeps the position it had.
void FollowPlayer(CVelEffect& effect) {
    if (const CRenderObject* player = PrimPlayer())
        effect.m_pos = player->m_pos;
}

// ---- Bolts and rays ----

enum class BoltDir : uint8_t {
    Spokes,   // 45k plus the start angle
    ToTarget, // towards the target
    Random,   // anywhere
    AwayFan,  // away from the target, turned up to 60 either way
};

// One column of the bolt set-up: the kind, its texture and how each field is made, in the
// order they are written.
struct BoltColumn {
    int kind;
    const char* texture;
    bool offsetAtTarget;
    // Index 1 serves a hold of 3 and index 0 the other holds; limit below is indexed the same way.
    Draw frame[2]; // other variants, variant 3
    Draw limit[2];
    Draw alpha;
    BoltDir dir;
    Draw speed;
    bool alternateTurn; // .seg[0] 0 and 180 in turn
    Draw spreadX;       // .pos.x
    // Added to the effect's height to give pos.y. Negative y is up, so -5 places the bolt 5
    // higher.
    float targetDy;
    float rise; // .pos.y
    // Zeroes the first 21 mode bytes; when false they stay as the launch left them.
    bool clearModes;
    int16_t tilt; // -1: not written
};

// The one row that uses the start angle and writes a tilt. Its spread runs from 0 to 0.10.
constexpr BoltColumn kSpokes{101,
                             "effect\\elec1.tga",
                             false,
                             {{0.0f}, {0.0f}},
                             {{0.1f}, {0.1f}},
                             {0.0f},
                             BoltDir::Spokes,
                             {0.0f},
                             false,
                             {0.0f, 0.01f, 11},
                             -5.0f,
                             20.0f,
                             true,
                             3};
// No draw decides the direction, so the elements share one heading; the alternating 0 and 180 and
// the drawn spread tell them apart.
constexpr BoltColumn kToTarget{102,
                               "effect\\elec1.tga",
                               false,
                               {{0.0f}, {0.0f}},
                               {{0.1f}, {0.1f}},
                               {0.0f},
                               BoltDir::ToTarget,
                               {0.0f},
                               true,
                               {0.2f, 0.01f, 6},
                               0.0f,
                               20.0f,
                               false,
                               -1};
// Start frames run from 0 down to -30, alpha from 125 to 245 and speed from 6 to 11. A hold of 3
// halves the limit, from 0.1 to 0.05.
constexpr BoltColumn kRays{100,
                           "effect\\white02.bmp",
                           false,
                           {{0.0f, -1.0f, 31}, {0.0f, -1.0f, 31}},
                           {{0.1f}, {0.05f}},
                           {125.0f, 1.0f, 121},
                           BoltDir::Random,
                           {6.0f, 1.0f, 6},
                           false,
                           {0.8f, 0.1f, 7},
                           0.0f,
                           4.0f,
                           true,
                           -1};
// Start frames run from 241 down to 216, or from 231 down to 211 for a hold of 3.
constexpr BoltColumn kRayFan{100,
                             "effect\\white02.bmp",
                             true,
                             {{241.0f, -1.0f, 26}, {231.0f, -1.0f, 21}},
                             {{0.07f}, {0.06f}},
                             {125.0f, 1.0f, 121},
                             BoltDir::AwayFan,
                             {6.0f, 1.0f, 7},
                             false,
                             {0.8f, 0.1f, 7},
                             0.0f,
                             3.0f,
                             true,
                             -1};

// Gives the heading of element k in degrees. Spokes are not wrapped: a start angle of 30 gives 30,
// 75, 120 and so on upwards.
int16_t BoltDirection(const BoltColumn& c, const CVelEffect& effect, int k, int startAngle) {
    const Vector3d& E = effect.m_pos;
    const Vector3d& T = effect.m_targetPos;
    switch (c.dir) {
    case BoltDir::Spokes:
        return int16_t(45 * k + startAngle);
    case BoltDir::ToTarget:
        return VectorAngle(T.x - E.x, T.z - E.z);
    case BoltDir::Random:
        return int16_t(R(360));
    case BoltDir::AwayFan: {
        // The vector runs from the target to the effect, the reverse of ToTarget. R(121) - 60 lies
        // between -60 and 60, so an aim of 350 can reach 410, hence the wrap.
        const int aimed = VectorAngle(E.x - T.x, E.z - T.z);
        return int16_t(WrapDegree(aimed + R(121) - 60));
    }
    }
    // The cases above all return; this covers a value outside the enum.
    return 0;
}

// Each successful call launches a new primitive and fills its whole set of elements from one row,
// so a behaviour that calls it on four frames leaves four sets of bolts.
void BoltSetUp(CVelEffect& effect, const BoltColumn& c, int hold, int startAngle) {
    CEffectPrim* prim = Launch(effect, c.kind, c.texture);
    if (!prim)
        return;
    const int v = hold == 3 ? 1 : 0;
    prim->m_scale = 0.0f;
    QuietAll(*prim);
    for (int k = 0; k < CEffectPrim::kElementCount; ++k) {
        PrimElement& e = prim->m_elements[k];
        e.state = 1;
        if (c.offsetAtTarget)
            prim->m_offset = effect.m_targetPos;
        // The draws follow the order of the row's fields, with BoltDirection's own draw falling
        // between alpha and speed. Moving a line changes which random number each field receives.
        e.frame = int32_t(Take(c.frame[v]));
        e.limit = Take(c.limit[v]);
        e.alpha = int16_t(Take(c.alpha));
        e.angle2 = BoltDirection(c, effect, k, startAngle);
        e.radius = Take(c.speed);
        e.values[0] = c.alternateTurn && k % 2 == 1 ? 180.0f : 0.0f;
        e.pos2.x = Take(c.spreadX);
        const Vector3d& E = effect.m_pos;
        e.pos = {E.x, E.y + c.targetDy, E.z};
        e.pos2.y = c.rise;
        // Starts past values[0], which was set above and must survive.
        std::fill(std::begin(e.values) + 1, std::end(e.values), 0.0f);
        if (c.clearModes)
            std::fill(e.modes, e.modes + 21, uint8_t(0));
        e.faceAngle = int16_t(int8_t(hold));
        if (c.tilt >= 0)
            e.angle = c.tilt;
    }
}

// Frames 0 to 3 launch one set each. The first argument is the hold, narrowed to a signed byte,
// and the second is the start angle.
bool LightningSpokes(CVelEffect& effect, const CallArgs& args) {
    effect_frame::FollowOwner(effect);
    if (effect.m_frame >= 0 && effect.m_frame <= 3)
        BoltSetUp(effect, kSpokes, int8_t(args.i[0]), args.i[1]);
    return true;
}

// Launches once, so the direction comes from the effect and target positions on frame 0.
bool LightningToTarget(CVelEffect& effect, const CallArgs& args) {
    effect_frame::FollowOwner(effect);
    if (effect.m_frame == 0)
        BoltSetUp(effect, kToTarget, int8_t(args.i[0]), 0);
    return true;
}

// Nothing appears before frame 6; frames 6 to 9 then launch one set of rays each.
bool LightRays(CVelEffect& effect, const CallArgs& args) {
    effect_frame::FollowOwner(effect);
    if (effect.m_frame >= 6 && effect.m_frame <= 9)
        BoltSetUp(effect, kRays, int8_t(args.i[0]), 0);
    return true;
}

// Three launches, on frames 0 to 2. FollowOwner goes first so that BoltSetUp works from the
// position it leaves.
bool LightRayFan(CVelEffect& effect, const CallArgs& args) {
    effect_frame::FollowOwner(effect);
    if (effect.m_frame >= 0 && effect.m_frame <= 2)
        BoltSetUp(effect, kRayFan, int8_t(args.i[0]), 0);
    return true;
}

// ---- Sky layers round the player ----

enum class SkyTextures : uint8_t { Clouds, Fog, Stars };
enum class SkySpread : uint8_t {
    Square, // x and z anywhere within 150
    Ground, // as Square, at the ground less a little
    Ring,   // 25 to 224 away on each axis, each signed in turn
    Stars,  // as Ring, wider on the eclipse field, both signs after both draws
};

struct SkyVariant {
    // The lookup key. SkyLayers writes the requested number, not this field, to values[7], so an
    // unlisted 6 still arrives there as 6.
    int variant;
    SkyTextures textures;
    SkySpread spread;
    // Not read for Ground, which takes its height from the terrain.
    float height; // .target.y before its draw of 10
    Draw speed;
    uint8_t mode;
};

// The list skips 6, so rows are found by search and not by index.
constexpr SkyVariant kSkyVariants[] = {
    {0, SkyTextures::Clouds, SkySpread::Square, -125.0f, {30.0f, 1.0f, 20}, 0},
    {1, SkyTextures::Clouds, SkySpread::Ring, 40.0f, {30.0f, 1.0f, 20}, 0},
    {2, SkyTextures::Clouds, SkySpread::Square, 0.0f, {30.0f, 1.0f, 20}, 0},
    {3, SkyTextures::Fog, SkySpread::Ground, 0.0f, {35.0f, 1.0f, 10}, 12},
    {4, SkyTextures::Clouds, SkySpread::Ring, 40.0f, {30.0f, 1.0f, 20}, 0},
    {5, SkyTextures::Clouds, SkySpread::Square, 20.0f, {30.0f, 1.0f, 20}, 14},
    {7, SkyTextures::Clouds, SkySpread::Ring, 40.0f, {30.0f, 1.0f, 20}, 16},
    {8, SkyTextures::Clouds, SkySpread::Ring, 40.0f, {30.0f, 1.0f, 20}, 17},
    {9, SkyTextures::Stars, SkySpread::Stars, 80.0f, {30.0f, 1.0f, 20}, 23},
};
// The variants no id uses take the far clouds.
constexpr SkyVariant kSkyOther{-1,    SkyTextures::Clouds, SkySpread::Ring,
                               40.0f, {30.0f, 1.0f, 20},   0};

// Falls back to kSkyOther, so the caller needs no null test. The reference points at constant data
// and stays valid.
const SkyVariant& FindSkyVariant(int variant) {
    for (const SkyVariant& v : kSkyVariants)
        if (v.variant == variant)
            return v;
    return kSkyOther;
}

// The star field spreads wider on this one map.
constexpr const char* kWideStarWorld = "ecl_fild01.rsw";

// Stars name all six of their slots. Clouds and fog draw one of three pictures for the whole
// primitive and name only the first of three slots, leaving the other two null.
CEffectPrim* LaunchSky(CVelEffect& effect, SkyTextures textures) {
    static constexpr const char* kClouds[3] = {"effect\\cloud4.tga", "effect\\cloud1.tga",
                                               "effect\\cloud2.tga"};
    static constexpr const char* kFog[3] = {"effect\\fog1.tga", "effect\\fog2.tga",
                                            "effect\\fog3.tga"};
    static constexpr const char* kStars[6] = {"effect\\star01.bmp", "effect\\star02.bmp",
                                              "effect\\star03.bmp", "effect\\star04.bmp",
                                              "effect\\star05.bmp", "effect\\star06.bmp"};
    if (textures == SkyTextures::Stars)
        return Launch(effect, 33, 6, kStars, 6);
    const char* first = (textures == SkyTextures::Fog ? kFog : kClouds)[R(3)];
    return Launch(effect, 33, 3, &first, 1);
}

// A draw of 1 keeps the sign and a draw of 0 flips it.
float Signed(float value) {
    return R(2) == 1 ? value : -value;
}

// .target, x and z about the player and y absolute, in the order the draws are made.
Vector3d SkyTarget(const SkyVariant& v, const Vector3d& E) {
    // Until the last lines x and z are offsets from E, which is why Ground adds E itself when it
    // asks for the terrain height.
    Vector3d t;
    switch (v.spread) {
    case SkySpread::Square:
    case SkySpread::Ground:
        // Gives -150 to 149.
        t.x = float(R(300) - 150);
        t.z = float(R(300) - 150);
        // Ground hangs 20 to 24 above the terrain at the element's own spot, not at the player's.
        t.y = v.spread == SkySpread::Ground
                  ? PrimGroundHeight(t.x + E.x, t.z + E.z) - 20.0f - float(R(5))
                  : v.height + float(R(10));
        break;
    case SkySpread::Ring:
        // Distance first, then sign, x before z. With at least 25 on both axes, nothing is placed
        // straight over the player.
        t.x = Signed(float(25 + R(200)));
        t.z = Signed(float(25 + R(200)));
        t.y = v.height + float(R(10));
        break;
    case SkySpread::Stars: {
        // The whole world name has to match; the distance then reaches 424 in place of 224.
        const int range = std::strcmp(PrimWorldName(), kWideStarWorld) == 0 ? 400 : 200;
        // Both distances are drawn before either sign, unlike Ring, so merging the two cases would
        // change what the same random sequence produces.
        t.x = float(25 + R(range));
        t.z = float(25 + R(range));
        t.x = Signed(t.x);
        t.z = Signed(t.z);
        t.y = v.height + float(R(10));
        break;
    }
    }
    t.x += E.x;
    t.z += E.z;
    return t;
}

// The fog-line height below which the lowest clouds wait unseen.
constexpr float kCloudLine = -152.0f;

// The layer is built on frame 0 alone, from the position FollowPlayer has just set. Calls on other
// frames only follow the player and run EndlessRestart.
bool SkyLayers(CVelEffect& effect, const CallArgs& args) {
    FollowPlayer(effect);
    effect_frame::EndlessRestart(effect);
    if (effect.m_frame != 0)
        return true;
    const int variant = int8_t(args.i[0]);
    const SkyVariant& v = FindSkyVariant(variant);
    CEffectPrim* prim = LaunchSky(effect, v.textures);
    if (!prim)
        return true;
    const Vector3d& E = effect.m_pos;
    for (PrimElement& e : prim->m_elements) {
        e.state = 1;
        e.frame = 0;
        e.values[7] = float(variant);
        e.angle = 45;
        // Only this variant writes values[6]. As y grows downwards, a player at 0 is below the
        // line at -152 and the element starts at frame 75, while one at -200 is above it and
        // starts at 0.
        if (variant == 0) {
            e.values[6] = kCloudLine;
            if (kCloudLine < E.y)
                e.frame = 75;
        }
        e.alpha = 0;
        e.modes[0] = 0;
        e.heading = int16_t(300 + R(200));
        e.pos = SkyTarget(v, E);
        // Four angles go to values[0] to values[3]; a fifth goes to values[8] after the speed
        // draw.
        for (int n = 0; n < 4; ++n)
            e.values[n] = float(R(360));
        e.radius = Take(v.speed);
        e.values[8] = float(R(360));
        e.modes[2] = v.mode;
    }
    return true;
}

// ---- Items and pok bursts at the player's feet, the fireworks' sound ----

const char* ScatteredItemPicture(int variant) {
    // Variant 2 draws one of these once per launch, so the items of one launch share a picture.
    static constexpr const char* kBottles[3] = {"유저인터페이스\\item\\화염병.bmp",
                                                "유저인터페이스\\item\\염산병.bmp",
                                                "유저인터페이스\\item\\알코올.bmp"};
    switch (variant) {
    case 0:
        return "유저인터페이스\\item\\하얀허브.bmp";
    case 1:
        return "유저인터페이스\\item\\화이트슬림포션.bmp";
    case 2:
        return kBottles[R(3)];
    default:
        // The primitive is still launched, with its one texture slot blank.
        return nullptr;
    }
}

bool ScatteredItems(CVelEffect& effect, const CallArgs& args) {
    FollowPlayer(effect);
    if (effect.m_frame != 0)
        return true;
    const char* picture = ScatteredItemPicture(int8_t(args.i[0]));
    CEffectPrim* prim = Launch(effect, 123, 1, &picture, 1);
    if (!prim)
        return true;
    const Vector3d& E = effect.m_pos;
    for (PrimElement& e : prim->m_elements) {
        e.state = 1;
        e.frame = 0;
        e.values[7] = 3.0f;
        e.angle = int16_t(R(360));
        e.alpha = 0;
        e.modes[0] = 0;
        // A lifetime of 200 gives 150. The lifetime is cut to 16 bits before the subtraction.
        e.heading = int16_t(int16_t(effect.m_lifetime) - 50);
        e.pos.x = float(R(160) - 80);
        e.pos.z = float(R(160) - 80);
        // The position is still an offset here, so E is added for the ground query and to x and z
        // afterwards. The item ends up 5 to 70 above the terrain.
        e.pos.y = PrimGroundHeight(e.pos.x + E.x, e.pos.z + E.z) - 5.0f - float(R(66));
        e.pos.x += E.x;
        e.pos.z += E.z;
        for (int n = 0; n < 4; ++n)
            e.values[n] = float(R(360));
        e.radius = 3.0f + 0.1f * float(R(11));
        e.values[8] = float(R(360));
        e.modes[2] = 7;
    }
    return true;
}

bool PokBurst(CVelEffect& effect, const CallArgs&) {
    FollowPlayer(effect);
    if (effect.m_frame != 0)
        return true;
    static constexpr const char* kPoks[3] = {"effect\\pok1.tga", "effect\\pok3.tga",
                                             "effect\\pok2.tga"};
    CEffectPrim* prim = Launch(effect, 52, 3, kPoks, 3);
    if (!prim)
        return true;
    // Shifted after FollowPlayer and before the copy below, so the burst starts 15 to one side of
    // the player. While there is a player, the next call sets the position afresh.
    effect.m_pos.x -= 15.0f;
    const Vector3d E = effect.m_pos;
    for (PrimElement& e : prim->m_elements) {
        e.state = 1;
        // Starts between -300 and -349, so the elements do not run in step.
        e.frame = -300 - R(50);
        e.heading = int16_t(R(360));
        // All four vectors begin at the same point, including the two named as velocities.
        e.pos = e.vel2 = e.pos2 = e.vel = E;
        e.alpha = 0;
        e.limit = 2.0f;
        e.modes[0] = uint8_t(R(5));
        e.modes[1] = 0;
        e.modes[3] = 0;
        // Gives 0, 20, 40 or 60.
        e.modes[2] = uint8_t(20 * R(4));
        e.radius = 0.4f + 0.004f * float(R(100));
        e.angle = int16_t(R(360));
        e.angle2 = int16_t(R(360));
    }
    return true;
}

constexpr int kFireworksFrame = 300;
constexpr int kFireworksLast = 2300;

bool FireworksSound(CVelEffect& effect, const CallArgs&) {
    if (effect.m_frame == kFireworksFrame)
        effect_frame::PlayListenerSound("effect\\폭죽.wav");
    // The frame goes back to 299, one short of the sound's frame, so that a step of one lands on
    // 300 and the sound plays again. Going back to 300 itself would step past the test above.
    if (effect.m_frame > kFireworksLast)
        effect.m_frame = kFireworksFrame - 1;
    return true;
}

} // namespace

// The behaviours have internal linkage, so these pointers are the way in from outside. The last
// call fills the swarms' entries, so one call to this function covers both groups.
void SetRoutines() {
    using namespace effect_rows;
    ProcessLightningSpokes.fn = &LightningSpokes;
    ProcessLightningToTarget.fn = &LightningToTarget;
    ProcessLightRays.fn = &LightRays;
    ProcessLightRayFan.fn = &LightRayFan;
    ProcessSkyLayers.fn = &SkyLayers;
    ProcessScatteredItems.fn = &ScatteredItems;
    ProcessPokBurst.fn = &PokBurst;
    ProcessFireworksSound.fn = &FireworksSound;
    SetSwarmRoutines();
}

} // namespace lightning_and_sky
