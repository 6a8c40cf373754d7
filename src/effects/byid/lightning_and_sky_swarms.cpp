// The sprite swarms: petals, maple leaves, ghosts and bats, angels and feathers, and the
// particle sprites that arc to the target or rise in a fountain.

#include <cstdio>

#include "effects/byid/common_frame.h"
#include "effects/byid/effect_routines.h"
#include "effects/byid/lightning_and_sky.h"
#include "effects/byid/vel_effect.h"
#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_world.h"
#include "render/math/trig_tables.h"

// Sub-record fields as the primitives read them: .hold is faceAngle, .tilt angle, .radius
// limit, .angle heading, .seg values, .segFlag modes, .dir angle2, .speed radius, .target pos,
// .vec vel.

namespace lightning_and_sky {

namespace {

using effect_frame::R;
using effect_rows::CallArgs;

// Shared by the falling petals and the burst.
constexpr const char* kSakuraSprite = "이팩트\\sakura01.spr";
constexpr const char* kSakuraAction = "이팩트\\sakura01.act";

// A sprite primitive with the effect's lifetime, its other fields written by the caller.
CEffectPrim* LaunchSprite(CVelEffect& effect, int kind) {
    // Callers have to handle null.
    CEffectPrim* prim = effect_frame::LaunchPrim(effect, kind, 0.0f, 0.0f, 0.0f);
    if (prim)
        prim->m_lifetime = effect.m_lifetime;
    return prim;
}

// The last steps of a sprite launch: resources, the action (none for a negative one), the
// copies, and the later sub-records quiet.
void FinishSprite(CEffectPrim& prim, const char* sprite, const char* action, int act, int mode,
                  bool quietRest = true) {
    // Null paths skip their step, which an angel variant without a table row relies on. Callers
    // set their other fields first and call this last.
    if (sprite)
        prim.AssignSpriteRes(sprite);
    if (action)
        prim.AssignActRes(action);
    // Comes after the resources, as the motion is picked from the action file.
    if (act >= 0)
        prim.SetMotion(act, 0, mode);
    prim.InitSpriteCopies();
    // Starts at 1 to keep element 0, the one the callers fill. ParticleSprite turns this off and
    // writes no element.
    if (quietRest)
        for (int k = 1; k < CEffectPrim::kElementCount; ++k)
            prim.m_elements[k].state = 0;
}

void RandomAngles(PrimElement& e) {
    for (int n = 0; n < 4; ++n)
        e.values[n] = float(R(360));
}

bool EvenBelow(int frame, int limit) {
    // The limit is excluded: 300 accepts 0, 2 and so on up to 298, which is 150 frames. Negative
    // frames need their own test because -2 % 2 is 0 as well.
    return frame >= 0 && frame < limit && frame % 2 == 0;
}

// Leaves or petals that fall from 200 above a random point near the effect, one on every other
// frame below frames.
struct FallingLeaf {
    int frames;
    // Petals get 0.1 x 2 or 3, so 0.2 or 0.3; maple leaves get 0.03 x 2 to 5, so 0.06 to 0.15.
    float limitStep; // the fall's limit is limitStep x (2 + a draw below limitDraws)
    int limitDraws;
    // 22 gives scales from 0.22 to 0.27, and 35 gives 0.35 to 0.40.
    int scaleBase;    // the scale is (scaleBase + a draw below 6) / 100
    // Changes only the order of the draws; the same fields are filled either way.
    bool anglesFirst; // the random angles drawn before the landing point, else after its x
    int mode;
    const char* sprite;
    const char* action;
    int actions; // the action a draw below this, the first for 0
};

constexpr FallingLeaf kSakuraPetals{300, 0.1f, 2, 22, true, 0, kSakuraSprite, kSakuraAction, 3};
constexpr FallingLeaf kMapleLeaves{
    200, 0.03f, 4, 35, false, 1, "이팩트\\단풍.spr", "이팩트\\단풍.act", 0};

// Following the owner and EndlessRestart happen on each call, also on frames that launch nothing.
// A launch makes one leaf, held in element 0.
void FallingLeaves(CVelEffect& effect, const FallingLeaf& l) {
    effect_frame::FollowOwner(effect);
    effect_frame::EndlessRestart(effect);
    if (!EvenBelow(effect.m_frame, l.frames))
        return;
    CEffectPrim* prim = LaunchSprite(effect, 40);
    if (!prim)
        return;
    const Vector3d& E = effect.m_pos;
    PrimElement& e = prim->m_elements[0];
    e.state = 1;
    e.limit = l.limitStep * float(2 + R(l.limitDraws));
    prim->m_scale = float(l.scaleBase + R(6)) / 100.0f;
    if (l.anglesFirst)
        RandomAngles(e);
    // Here vel holds the leaf's starting point and not a speed. On x and z it lies from 150 below
    // to 149 above the effect's own position.
    e.vel.x = E.x + float(R(300) - 150);
    if (!l.anglesFirst)
        RandomAngles(e);
    e.vel.y = E.y - 200.0f;
    e.vel.z = E.z + float(R(300) - 150);
    e.modes[0] = uint8_t(l.mode);
    prim->m_alpha = 200.0f;
    // A row with actions at 0 makes no draw and takes action 0.
    FinishSprite(*prim, l.sprite, l.action, l.actions > 0 ? R(l.actions) : 0, 0);
}

bool SakuraPetals(CVelEffect& effect, const CallArgs&) {
    FallingLeaves(effect, kSakuraPetals);
    return true;
}

// Launches one petal a call on frames 0 to 19, from a small ring round the effect.
bool SakuraBurst(CVelEffect& effect, const CallArgs&) {
    effect_frame::FollowOwner(effect);
    const int f = effect.m_frame;
    // Comes before the launch, so a failed launch does not silence it. Frames 12 to 15 each play
    // one of three files; a name takes 25 bytes with its terminator and fits the buffer.
    if (f >= 12 && f <= 15) {
        char wave[40];
        std::snprintf(wave, sizeof wave, "effect\\EF_FireArrow%d.wav", 1 + R(3));
        effect_frame::PlayEffectSound(effect, wave);
    }
    if (f < 0 || f >= 20)
        return true;
    CEffectPrim* prim = LaunchSprite(effect, 124);
    if (!prim)
        return true;
    const Vector3d& E = effect.m_pos;
    PrimElement& e = prim->m_elements[0];
    e.state = 1;
    e.limit = 0.15f * float(2 + R(3));
    // Dividing by 70 gives about 0.31 to 0.39, larger than the falling petals get from the same
    // draw.
    prim->m_scale = float(22 + R(6)) / 70.0f;
    e.vel.y = E.y;
    // One angle serves both axes, which keeps the point on a circle of radius 8; separate draws
    // would not. R(360) stays within 0 to 359 as a table index.
    const int a = R(360);
    e.vel.x = E.x + 8.0f * g_cosTable[a];
    e.vel.z = E.z + 8.0f * g_sinTable[a];
    RandomAngles(e);
    prim->m_alpha = 250.0f;
    FinishSprite(*prim, kSakuraSprite, kSakuraAction, R(3), 0);
    return true;
}

bool MapleLeaves(CVelEffect& effect, const CallArgs&) {
    FallingLeaves(effect, kMapleLeaves);
    return true;
}

// Launches one sprite on each of frames 0 to 9. Variant 0 shows the ghost and other variants the
// bat.
bool GhostsAndBats(CVelEffect& effect, const CallArgs& args) {
    effect_frame::FollowOwner(effect);
    const int f = effect.m_frame;
    if (f < 0 || f >= 10)
        return true;
    CEffectPrim* prim = LaunchSprite(effect, 84);
    if (!prim)
        return true;
    const int variant = int8_t(args.i[0]);
    PrimElement& e = prim->m_elements[0];
    e.frame = 0;
    e.state = 1;
    prim->m_scale = 1.5f;
    e.pos = effect.m_pos;
    e.heading = 0;
    e.angle2 = 0;
    // The distance in values[1] below falls from 30 on frame 0 to 3 on frame 9; variant 2 takes
    // 250 in place of the 30, on frame 0 alone.
    e.modes[0] = variant == 2 ? 2 : 1;
    // The bats of variant 2 start from far away.
    e.values[1] = variant == 2 && f == 0 ? 250.0f : 3.0f * float(10 - f);
    e.modes[2] = uint8_t(variant);
    e.radius = 16.0f;
    e.limit = 4.0f;
    prim->m_alpha = 0.0f;
    const bool ghost = variant == 0;
    prim->m_animInterval = 2;
    // Added to the flags already there, where the angels and their fins replace theirs.
    prim->m_renderFlags |= 0x200;
    FinishSprite(*prim, ghost ? "이팩트\\유령.spr" : "이팩트\\박쥐.spr",
                 ghost ? "이팩트\\유령.act" : "이팩트\\박쥐.act", 0, 1);
    return true;
}

// What an arc of particle sprites takes from its routine: where it heads, the point it measures
// its height to, the point it faces, its colour and size.
struct ParticleAim {
    // An offset and not a position: target minus effect for the arcs, zero on x and z for the
    // fountain, and -10 on y for both.
    Vector3d heading;
    // World coordinates: the midpoint to the target for the arcs, the effect's own spot for the
    // fountain.
    float heightX, heightZ;
    bool fountain;
};

constexpr int kParticleLife = 60;

void ParticleSprite(CVelEffect& effect, const ParticleAim& aim, float side) {
    CEffectPrim* prim = effect_frame::LaunchPrim(effect, 8, 0.0f, 0.0f, 0.0f);
    if (!prim)
        return;
    const Vector3d& E = effect.m_pos;
    const Vector3d& T = effect.m_targetPos;
    prim->m_lifetime = kParticleLife;
    const float life = float(prim->m_lifetime);
    prim->m_ownerOffset = aim.heading;
    prim->m_radius = prim->GetDistance(aim.heightX, aim.heightZ);
    if (aim.fountain) {
        // x is drawn in its own statement because C++ leaves the order of evaluating arguments
        // open; this way x is always drawn before z. Both shifts lie between -3 and 3.
        const float x = E.x + float(R(7) - 3);
        prim->FacePoint(x, E.z + float(R(7) - 3));
    } else {
        // The target mirrored through the effect: E.x 10 and T.x 30 give -10, so the sprite faces
        // directly away from the target.
        prim->FacePoint(2.0f * E.x - T.x, 2.0f * E.z - T.z);
    }
    // Taken after the FacePoint call and used for the rotation matrix below, so these steps keep
    // their order.
    prim->m_angleY = -prim->m_roty;
    // A radius of 30 and a life of 60 give a speed of 1, which covers 60 in 60 steps. That is
    // twice the radius, and the arcs measure theirs to the halfway point.
    prim->m_speed = 2.0f * prim->m_radius / life;
    prim->m_vertSpeed = 2.0f;
    // Minus twice the speed over the lifetime, here -4 / 60, brings 2 to 0 halfway through and to
    // -2 at the end, so rise and fall balance. The X angle follows the same rule with the signs
    // reversed.
    prim->m_vertAccel = -2.0f * prim->m_vertSpeed / life;
    prim->m_angleXSpeed = -2.0f;
    prim->m_angleXAccel = -2.0f * prim->m_angleXSpeed / life;
    prim->m_angleZ = side;
    prim->m_orientation.MakeRotationY(GetRadian(int32_t(prim->m_angleY)));
    const float(&m)[4][3] = prim->m_orientation.m;
    // Rows 2 and 3 added are what the matrix makes of the point (0, 0, 1), that is, the forward
    // direction after the turn about Y.
    prim->m_drift = {m[2][0] + m[3][0], m[2][1] + m[3][1], m[2][2] + m[3][2]};
    prim->m_spinAxis = prim->m_drift;
    // The fountain is tinted green and the arcs blue: the leading channel is 255 and the other two
    // are 160 to 240. Arcs are larger, 1.5 to 2.0 against 1.0 to 1.5.
    if (aim.fountain) {
        prim->m_red = 160 + R(81);
        prim->m_green = 255;
        prim->m_blue = 160 + R(81);
        prim->m_scale = 1.0f + 0.1f * float(R(6));
    } else {
        prim->m_red = 160 + R(81);
        prim->m_green = 160 + R(81);
        prim->m_blue = 255;
        prim->m_scale = 1.5f + 0.1f * float(R(6));
    }
    // Set before FinishSprite, which makes the copies. The -1 passed there skips the choice of a
    // motion.
    prim->m_copyCount = 7;
    FinishSprite(*prim, "이팩트\\particle1.spr", "이팩트\\particle1.act", -1, 0, false);
}

// Each value becomes the m_angleZ of one sprite, so a launch frame makes three.
constexpr float kParticleSides[3] = {-90.0f, 0.0f, 90.0f};

bool ParticleArcs(CVelEffect& effect, const CallArgs&) {
    if (effect.m_frame != 0)
        return true;
    const Vector3d& E = effect.m_pos;
    const Vector3d& T = effect.m_targetPos;
    // The second and third values are the midpoint between effect and target: 0 and 100 give 50.
    const ParticleAim aim{
        {T.x - E.x, -10.0f, T.z - E.z}, T.x - 0.5f * (T.x - E.x), T.z - 0.5f * (T.z - E.z), false};
    for (float side : kParticleSides)
        ParticleSprite(effect, aim, side);
    return true;
}

// Frames 0 to 4 launch three sprites each, 15 in all.
bool ParticleFountain(CVelEffect& effect, const CallArgs&) {
    if (effect.m_frame < 0 || effect.m_frame > 4)
        return true;
    const Vector3d& E = effect.m_pos;
    const ParticleAim aim{{0.0f, -10.0f, 0.0f}, E.x, E.z, true};
    for (float side : kParticleSides)
        ParticleSprite(effect, aim, side);
    return true;
}

struct AngelLook {
    int variant;
    const char* sprite;
    const char* action;
    bool overlay; // flags 1 with 0x200 in place of 5
};

// The variants jump from 4 to 10, so rows are found by search and not by index.
constexpr AngelLook kAngels[] = {
    {0, "이팩트\\천사.spr", "이팩트\\천사.act", false},
    {1, "이팩트\\천사날개.spr", "이팩트\\천사날개.act", false},
    {2, "이팩트\\깃털1.spr", "이팩트\\깃털1.act", false},
    {3, "이팩트\\깃털2.spr", "이팩트\\깃털2.act", false},
    {4, "이팩트\\깃털3.spr", "이팩트\\깃털3.act", false},
    {10, "이팩트\\한복천사.spr", "이팩트\\한복천사.act", true},
    {11, "이팩트\\한복천사(날개).spr", "이팩트\\한복천사(날개).act", false},
};

const AngelLook* FindAngel(int variant) {
    for (const AngelLook& a : kAngels)
        if (a.variant == variant)
            return &a;
    // Angels then keeps the flags from the launch and hands null paths to FinishSprite.
    return nullptr;
}

// The wings beat out again every third frame up to 18.
bool AngelActs(int variant, int frame) {
    // Frame 0 launches for any variant. The two wing variants launch again on 3, 6, 9, 12, 15 and
    // 18, seven times in all.
    if (frame == 0)
        return true;
    return (variant == 1 || variant == 11) && frame > 0 && frame <= 18 && frame % 3 == 0;
}

void AngelFins(CVelEffect& effect, int turn) {
    const char* texture = "effect\\ring_blue.tga";
    CEffectPrim* prim = effect_frame::LaunchPrim(effect, 75, 0.0f, 0.0f, 0.0f);
    if (!prim)
        return;
    prim->m_renderFlags = 5;
    prim->m_lifetime = effect.m_lifetime;
    effect_frame::SetPrimTextures(*prim, &texture, 1);
    prim->m_scale = 4.0f;
    for (int k = 0; k < CEffectPrim::kElementCount; ++k) {
        PrimElement& e = prim->m_elements[k];
        e.state = 1;
        e.frame = 0;
        e.limit = 2.0f;
        // Quarter turns counted from turn: 0 gives 0, 90, 180 and 45 gives 45, 135, 225, so the
        // second set falls midway between the first.
        e.heading = int16_t(90 * k + turn);
        e.alpha = 0;
        e.radius = 2.0f;
        e.values[0] = 1.0f;
        e.modes[0] = 0;
    }
}

bool Angels(CVelEffect& effect, const CallArgs& args) {
    effect_frame::FollowOwner(effect);
    const int variant = int8_t(args.i[0]);
    const int f = effect.m_frame;
    if (AngelActs(variant, f)) {
        if (CEffectPrim* prim = LaunchSprite(effect, 85)) {
            const Vector3d& E = effect.m_pos;
            PrimElement& e = prim->m_elements[0];
            e.frame = 0;
            e.state = 1;
            prim->m_scale = 1.0f;
            const bool hanbok = variant == 10 || variant == 11;
            // The two hanbok variants sit 30 above the effect and the others 40.
            e.pos = {E.x, E.y - (hanbok ? 30.0f : 40.0f), E.z};
            e.modes[0] = uint8_t(variant);
            // Keeps the launch frame, which tells the repeated wing sprites apart.
            e.modes[1] = uint8_t(f);
            prim->m_alpha = 0.0f;
            const AngelLook* look = FindAngel(variant);
            if (look)
                prim->m_renderFlags = look->overlay ? (1 | 0x200) : 5;
            FinishSprite(*prim, look ? look->sprite : nullptr, look ? look->action : nullptr, 0, 1);
        }
    }
    // Stands outside the branch above because AngelActs is false on these frames. The two
    // neighbouring frames launch one set of fins each, the second turned by 45.
    if ((variant == 0 || variant == 10) && (f == 65 || f == 66))
        AngelFins(effect, f == 65 ? 0 : 45);
    return true;
}

} // namespace

// The one function here with external linkage, because SetRoutines calls it from another source
// file.
void SetSwarmRoutines() {
    using namespace effect_rows;
    ProcessSakuraPetals.fn = &SakuraPetals;
    ProcessSakuraBurst.fn = &SakuraBurst;
    ProcessMapleLeaves.fn = &MapleLeaves;
    ProcessGhostsAndBats.fn = &GhostsAndBats;
    ProcessParticleArcs.fn = &ParticleArcs;
    ProcessParticleFountain.fn = &ParticleFountain;
    ProcessAngels.fn = &Angels;
}

} // namespace lightning_and_sky
