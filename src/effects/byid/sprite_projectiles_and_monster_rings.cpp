// Sprites that fly to the target (rocket punches and fireball volleys), the owner's blue
// after-image and cloak, monster figures that stand in a ring round the caster on the ground,
// the mavka figures, character and circle sprites, the raised animation and the spell ring pair.

#include <cstdint>

#include "effects/byid/common_frame.h"
#include "effects/byid/effect_routines.h"
#include "effects/byid/owner_sprite_steps.h"
#include "effects/byid/sprites_streams_and_rings.h"
#include "effects/byid/vel_effect.h"
#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_world.h"
#include "render/math/trig_tables.h"

// Sub-record fields as the primitives read them: .angle is heading, .dir angle2, .speed radius,
// .seg values, .segFlag modes, .target pos, .vec vel, .pos2 vel2.

namespace sprite_projectiles {

namespace {

using effect_frame::FollowOwner;
using effect_frame::LaunchPrim;
using effect_frame::R;
using effect_frame::Res;
using effect_rows::CallArgs;

constexpr int kFullCircle = 360;
constexpr int kProjectileLife = 20;

bool BlueAfterImage(CVelEffect& effect, const CallArgs&) {
    streams_and_spheres::AfterImages(effect, 225, 225, 255, 10);
    return true;
}

bool Cloak(CVelEffect& effect, const CallArgs&) {
    // The sound belongs to frame 0, while the colour and the shadow switch below are set again on
    // each call.
    if (effect.m_frame == 0)
        effect_frame::PlayEffectSound(effect, "effect\\assasin_cloaking.wav");
    // The owner may be gone, so its colour is set only when there is one; the effect's own shadow
    // is switched off either way.
    if (CRenderObject* owner = effect.OwnerObject())
        owner->SetColor(50, 0, 0, 0);
    effect.m_hasShadow = 0;
    return true;
}

// The punch's action by the quarter the camera sees it fly in.
int PunchAction(int a) {
    if (a >= 180 && a < 270)
        return 4;
    if (a >= 90 && a < 180)
        return 6;
    if (a >= 0 && a < 90)
        return 0;
    return 2;
}

int PunchFacing(const CVelEffect& effect) {
    const int v =
        VectorAngle(effect.m_pos.x - effect.m_targetPos.x, effect.m_pos.z - effect.m_targetPos.z);
    // The remainder keeps the sign of the sum, which is why negative results get a full turn
    // added. An angle of 350 with yaw 30 gives 20 and action 0; 10 with yaw -40 gives -30, then
    // 330 and action 2.
    int a = int16_t(v + effect_frame::FloatToInt(PrimCameraYaw())) % kFullCircle;
    if (a < 0)
        a += kFullCircle;
    return a;
}

// Steps 1 to 6 of a sprite flying to the target point over its life on the ground plane.
CEffectPrim* Projectile(CVelEffect& effect, uint32_t flags) {
    CEffectPrim* p = LaunchPrim(effect, 5);
    if (!p)
        return nullptr;
    p->m_lifetime = kProjectileLife;
    p->m_flags |= flags;
    p->m_ownerOffset = {0.0f, -15.0f, 0.0f};
    return p;
}

void Punch(CVelEffect& effect, int renderFlags, bool green) {
    const int f = effect.m_frame;
    if (f != 0 && f != 2 && f != 4 && f != 6)
        return;
    // The image of frame 0 carries the extra flag 0x200; the ones from frames 2, 4 and 6 trail
    // behind it without.
    CEffectPrim* p = Projectile(effect, f == 0 ? 0x300u : 0x100u);
    if (!p)
        return;
    const float tx = effect.m_targetPos.x, tz = effect.m_targetPos.z;
    p->FacePoint(tx, tz);
    // Taken before the wrap below: a heading of -30 gives angleY 30, and m_roty then becomes 330.
    p->m_angleY = -p->m_roty;
    if (p->m_roty < 0.0f)
        p->m_roty += float(kFullCircle);
    // The distance is spread over the lifetime set in Projectile, so the sprite covers it just as
    // its life ends: 100 units over 20 frames make a speed of -5.
    p->m_speed = -effect_frame::PerFrame(p->GetDistance(tx, tz), p->m_lifetime);
    effect_frame::MakeRotY(p->m_orientation, p->m_angleY);
    p->m_scale = 1.0f;
    p->m_animInterval = 1;
    p->m_renderFlags = renderFlags;
    // Trailing images get alpha 60, 40 and 20 for frames 2, 4 and 6; the first keeps the alpha it
    // was launched with.
    if (f != 0)
        p->m_alpha = float((8 - f) * 10);
    // Replaces the alpha set just above, for the first image too: 200, 120, 40 and -40.
    if (green) {
        p->m_red = 105;
        p->m_green = 255;
        p->m_blue = 105;
        // The last trailing image goes below 0; the drawing clamps it.
        p->m_alpha = float((5 - f) * 40);
    }
    p->AssignSpriteRes(Res("이팩트\\남_로켓트펀치.spr"));
    p->AssignActRes(Res("이팩트\\남_로켓트펀치.act"));
    // The action is picked once, from the camera's yaw at launch.
    p->SetMotion(PunchAction(PunchFacing(effect)), 16, 1);
    p->InitSpriteCopies();
}

bool RocketPunch(CVelEffect& effect, const CallArgs&) {
    Punch(effect, 1, false);
    return true;
}

bool GreenRocketPunch(CVelEffect& effect, const CallArgs&) {
    Punch(effect, 5, true);
    return true;
}

struct Wave {
    int first;
    int turn;
    int alphaFrom; // alpha (alphaFrom - f) x 40
};
// The waves cover frames 0 to 3, 6 to 9 and 12 to 15. alphaFrom is the first frame plus 5 in each
// row, so the alpha runs 200, 160, 120, 80 in each wave; moving a wave means changing both
// numbers.
constexpr Wave kWaves[3] = {{0, 0, 5}, {6, -5, 11}, {12, 5, 17}};

// One projectile a frame in each of three waves, the colour of a wave its own.
void Volley(CVelEffect& effect, const int (&reds)[3]) {
    const int f = effect.m_frame;
    // Frame 5 lies in the pause between the first and the second wave.
    if (f == 5)
        effect_frame::PlayListenerSound("effect\\EF_FireBall.wav");
    for (int w = 0; w < 3; ++w) {
        const Wave& wave = kWaves[w];
        if (f < wave.first || f > wave.first + 3)
            continue;
        CEffectPrim* p = Projectile(effect, 0x120u);
        // Leaving the loop loses nothing, since the waves do not overlap and no other could match
        // this frame.
        if (!p)
            return;
        owner_steps::AimAtTarget(*p, effect, float(wave.turn));
        p->m_scale = 1.0f;
        p->m_animInterval = 1;
        p->m_renderFlags = 5;
        // Red and green share the value while blue stays at 255, so lower numbers give a deeper
        // blue. FireballVolley goes from 55 down to 5 and the pale one from 155 to 105.
        p->m_red = reds[w];
        p->m_green = reds[w];
        p->m_blue = 255;
        p->m_alpha = float((wave.alphaFrom - f) * 40);
        effect_frame::FolderSprite(*p, "이팩트\\fireball.spr", "이팩트\\fireball.act");
    }
}

bool FireballVolley(CVelEffect& effect, const CallArgs&) {
    Volley(effect, {55, 30, 5});
    return true;
}

bool PaleFireballVolley(CVelEffect& effect, const CallArgs&) {
    Volley(effect, {155, 130, 105});
    return true;
}

bool MavkaFigures(CVelEffect& effect, const CallArgs& args) {
    FollowOwner(effect);
    // One primitive a frame for ten frames, with all of its sub-records in use.
    if (effect.m_frame < 0 || effect.m_frame > 9)
        return true;
    CEffectPrim* p = LaunchPrim(effect, 152);
    if (!p)
        return true;
    // Takes the effect's whole lifetime whatever the launch frame, where RingFigure subtracts the
    // frame.
    p->m_lifetime = effect.m_lifetime;
    for (PrimElement& s : p->m_elements) {
        s.frame = 0;
        s.state = 1;
        p->m_scale = 0.3f;
        s.vel.x = s.vel.y = 0.0f;
        s.pos.x = s.pos.y = 0.0f;
        s.vel2.x = s.vel2.y = 0.0f;
        s.heading = 0;
        s.angle2 = 0;
        s.radius = 2.0f;
        for (int n = 0; n < 12; ++n)
            s.values[n] = float(R(360));
        s.modes[0] = uint8_t(args.i[0]);
    }
    p->m_alpha = 0.0f;
    p->AssignSpriteRes(Res("몬스터\\mavka.spr"));
    p->AssignActRes(Res("몬스터\\mavka.act"));
    p->m_animInterval = 8;
    p->m_renderFlags |= 0x200;
    p->SetMotion(0, 16, 1);
    p->InitSpriteCopies();
    return true;
}

// ---- monster rings

enum class ActionRule : uint8_t { Fixed, Drawn, Succubus };

// A ring's figures: how many (one a frame), their circle, their look and the sprite.
struct RingLook {
    int variant;
    int count;
    int angleStep;   // degrees per frame
    float radii[3];  // by f modulo cycle
    float scales[3]; // by f modulo cycle
    int cycle;
    float scalePer; // a draw of 11 steps added after the radius
    const char* sprite;
    const char* action;
    int texMode, texModeDraw;
    int actionBase, actionDraw;
    ActionRule rule;
    uint8_t look; // segFlag[0] of sub-record 0
};

// In each row count times angleStep is 360, so a ring closes after exactly one turn: 10 x 36, 20 x
// 18 or 30 x 12. Variants 10, 11 and 12 differ only in their look value.
constexpr RingLook kRings[] = {
    {2,
     10,
     36,
     {40},
     {0.6f},
     1,
     0.0f,
     "몬스터\\워그.spr",
     "몬스터\\워그.act",
     6,
     3,
     0,
     8,
     ActionRule::Drawn,
     2},
    {3,
     10,
     36,
     {40},
     {1.0f},
     1,
     0.0f,
     "몬스터\\violy.spr",
     "몬스터\\violy.act",
     6,
     3,
     0,
     8,
     ActionRule::Drawn,
     3},
    {4,
     10,
     36,
     {40},
     {1.0f},
     1,
     0.0f,
     "몬스터\\succubus.spr",
     "몬스터\\succubus.act",
     6,
     3,
     0,
     8,
     ActionRule::Succubus,
     4},
    {5,
     10,
     36,
     {40},
     {1.0f},
     1,
     0.0f,
     "몬스터\\mineral.spr",
     "몬스터\\mineral.act",
     6,
     3,
     0,
     8,
     ActionRule::Drawn,
     4},
    {6,
     10,
     36,
     {40},
     {1.0f},
     1,
     0.0f,
     "몬스터\\ktullanux.spr",
     "몬스터\\ktullanux.act",
     6,
     3,
     0,
     8,
     ActionRule::Drawn,
     6},
    {7,
     10,
     36,
     {40},
     {1.0f},
     1,
     0.0f,
     "몬스터\\garm.spr",
     "몬스터\\garm.act",
     6,
     3,
     0,
     8,
     ActionRule::Drawn,
     7},
    {8,
     10,
     36,
     {40},
     {1.0f},
     1,
     0.0f,
     "몬스터\\miyabi_ningyo.spr",
     "몬스터\\miyabi_ningyo.act",
     6,
     3,
     48,
     8,
     ActionRule::Drawn,
     8},
    {9,
     20,
     18,
     {12, 24},
     {0.85f, 0.95f},
     2,
     0.0f,
     "몬스터\\garden_keeper.spr",
     "몬스터\\garden_keeper.act",
     4,
     0,
     16,
     8,
     ActionRule::Drawn,
     9},
    {10,
     20,
     18,
     {6, 12},
     {0.4f, 0.5f},
     2,
     0.03f,
     "몬스터\\ifrit.spr",
     "몬스터\\ifrit.act",
     4,
     0,
     32,
     8,
     ActionRule::Drawn,
     4},
    {11,
     20,
     18,
     {6, 12},
     {0.4f, 0.5f},
     2,
     0.03f,
     "몬스터\\ifrit.spr",
     "몬스터\\ifrit.act",
     4,
     0,
     32,
     8,
     ActionRule::Drawn,
     6},
    {12,
     20,
     18,
     {6, 12},
     {0.4f, 0.5f},
     2,
     0.03f,
     "몬스터\\ifrit.spr",
     "몬스터\\ifrit.act",
     4,
     0,
     32,
     8,
     ActionRule::Drawn,
     8},
    {13,
     30,
     12,
     {8, 15, 22},
     {0.9f, 1.0f, 1.1f},
     3,
     0.0f,
     "몬스터\\ginseng_bullet.spr",
     "몬스터\\ginseng_bullet.act",
     3,
     0,
     0,
     8,
     ActionRule::Drawn,
     13},
    {14,
     30,
     12,
     {8, 14, 20},
     {0.5f, 0.65f, 0.8f},
     3,
     0.0f,
     "몬스터\\nepenthes2_bullet.spr",
     "몬스터\\nepenthes2_bullet.act",
     4,
     0,
     0,
     0,
     ActionRule::Fixed,
     8},
    {15,
     20,
     18,
     {4, 10},
     {1.5f, 2.0f},
     2,
     0.05f,
     "몬스터\\imp.spr",
     "몬스터\\imp.act",
     4,
     0,
     0,
     8,
     ActionRule::Drawn,
     8},
};

// The geographers of variant 0 stand anywhere within 50 units; it is not a table row.
constexpr RingLook kGeographers = {0,
                                   50,
                                   0,
                                   {0},
                                   {0.7f},
                                   1,
                                   0.0f,
                                   "몬스터\\geographer.spr",
                                   "몬스터\\geographer.act",
                                   4,
                                   0,
                                   0,
                                   0,
                                   ActionRule::Fixed,
                                   0};

// Gives null for a variant without a row, such as 1 or 16, which MonsterRing takes as nothing to
// launch.
const RingLook* FindRing(int variant) {
    if (variant == 0)
        return &kGeographers;
    for (const RingLook& r : kRings)
        if (r.variant == variant)
            return &r;
    return nullptr;
}

int RingAction(const RingLook& look) {
    switch (look.rule) {
    case ActionRule::Fixed:
        return look.actionBase;
    case ActionRule::Drawn:
        return look.actionBase + R(look.actionDraw);
    case ActionRule::Succubus: {
        // The three groups cover actions 40 to 47, 48 to 55 and 56 to 63, so each of the 24
        // actions is equally likely.
        const int group = R(3);
        const int base = group == 0 ? 56 : group == 1 ? 48 : 40;
        return base + R(8);
    }
    }
    // Reached only if rule holds a value outside the enumeration.
    return 0;
}

void RingFigure(CVelEffect& effect, const RingLook& look, int f) {
    CEffectPrim* p = LaunchPrim(effect, 153);
    if (!p)
        return;
    // Figures appear one a frame; subtracting f makes them end together with the effect. In an
    // effect of 300 frames, figure 9 lives 291.
    p->m_lifetime = effect.m_lifetime - f;
    // Silences the sub-records first, so that number 0 alone is switched on again below.
    effect_frame::QuietAll(*p);
    p->m_elements[0].frame = 0;
    p->m_elements[0].state = 1;
    int d = 0;
    float D = 0.0f;
    // Spreads the figures over the circles in turn. For variant 9, figure 3 gets entry 1: radius
    // 24, scale 0.95 and angle 54. Its 20 figures thus form two circles of ten, set 18 degrees
    // apart.
    const int i = f % look.cycle;
    p->m_scale = look.scales[i];
    if (look.variant == 0) {
        d = R(360);
        // The distance runs from 5 to 49 units, so no geographer stands right on the centre.
        D = float(R(45) + 5);
    } else {
        d = int16_t(look.angleStep * f);
        D = look.radii[i];
        if (look.scalePer != 0.0f)
            p->m_scale += look.scalePer * float(R(11));
    }
    p->m_pos = effect.m_pos;
    p->m_pos.x += GetSin(d) * D;
    p->m_pos.z += GetCos(d) * D;
    // Each figure stands on the ground under its own point.
    p->m_pos.y = PrimGroundHeight(p->m_pos.x, p->m_pos.z);
    p->m_elements[0].modes[0] = look.look;
    p->m_elements[0].modes[2] = look.variant == 15 ? 1 : 0;
    p->m_alpha = 0.0f;
    // Sub-record 1 stays silenced; only its modes[1] is used, to hold a draw from 0 to 2.
    p->m_elements[1].modes[1] = uint8_t(R(3));
    p->AssignSpriteRes(Res(look.sprite));
    p->AssignActRes(Res(look.action));
    // A row of 6 with a draw of 3 gives an interval from 6 to 8; R is not called when the draw is
    // 0.
    p->m_animInterval = look.texMode + (look.texModeDraw > 0 ? R(look.texModeDraw) : 0);
    p->SetMotion(RingAction(look), 16, 1);
    p->InitSpriteCopies();
}

bool MonsterRing(CVelEffect& effect, const CallArgs& args) {
    FollowOwner(effect);
    // Just the low byte of the argument counts, read as signed.
    const RingLook* look = FindRing(int8_t(args.i[0]));
    const int f = effect.m_frame;
    // The frame number doubles as the figure's index, so a ring of 20 takes 20 frames to fill. The
    // check for f >= 0 also keeps the array index in RingFigure from going negative.
    if (look && f >= 0 && f < look->count)
        RingFigure(effect, *look, f);
    return true;
}

bool CharacterSprite(CVelEffect& effect, const CallArgs& args) {
    FollowOwner(effect);
    if (effect.m_frame != 0)
        return true;
    CEffectPrim* p = effect_frame::LaunchForEffectLife(effect, 168);
    if (!p)
        return true;
    p->m_flags |= 0x200;
    effect_frame::QuietAll(*p);
    p->m_elements[0].frame = 0;
    p->m_elements[0].state = 1;
    p->m_scale = 1.0f;
    // Set up much like a ring figure, but single, at the effect's own position and without fitting
    // its height to the ground.
    p->m_pos = effect.m_pos;
    p->m_elements[0].modes[0] = uint8_t(args.i[0]);
    p->m_elements[0].modes[2] = 0;
    p->m_alpha = 0.0f;
    p->m_elements[1].modes[1] = uint8_t(R(3));
    p->AssignSpriteRes(Res("이팩트\\charEffect.spr"));
    p->AssignActRes(Res("이팩트\\charEffect.act"));
    p->m_animInterval = 4;
    p->SetMotion(0, 16, 1);
    p->InitSpriteCopies();
    return true;
}

uint8_t CircleLook(int v) {
    return v == 10 ? 1 : v == 20 ? 4 : 0;
}

bool CircleSprites(CVelEffect& effect, const CallArgs& args) {
    FollowOwner(effect);
    const int f = effect.m_frame;
    if (f != 0 && f != 1)
        return true;
    const int v = int8_t(args.i[0]);
    CEffectPrim* p = effect_frame::LaunchForEffectLife(effect, 167);
    if (!p)
        return true;
    p->m_ownerOffset.y = 0.0f;
    p->m_flags |= 0x200;
    p->m_animInterval = 4;
    p->m_loopAnim = 0;
    // Variant 20 alone changes the sprite; variant 10 keeps the common one and differs only in its
    // CircleLook.
    const bool five = v == 20;
    p->AssignSpriteRes(Res(five ? "이팩트\\m_ef05.spr" : "이팩트\\m_ef03.spr"));
    p->AssignActRes(Res(five ? "이팩트\\m_ef05.act" : "이팩트\\m_ef03.act"));
    for (int k = 0; k < CEffectPrim::kElementCount; ++k) {
        PrimElement& s = p->m_elements[k];
        s.state = 1;
        // The second frame's sprites stand half a turn from the first's. With four sub-records
        // that makes 0 to 135 degrees, then 180 to 315: eight places, 45 degrees apart.
        s.heading = int16_t(45 * k + 180 * f);
        s.values[0] = 0.3f;
        // Reads the heading set two lines above. Heading 90 gives (0, -5, 5), on a circle of
        // radius 5.
        s.pos = {5.0f * GetCos(s.heading), -5.0f, 5.0f * GetSin(s.heading)};
        s.modes[0] = CircleLook(v);
    }
    p->InitSpriteCopies();
    return true;
}

bool StrAnimationRaised(CVelEffect& effect, const CallArgs&) {
    // Passes on the result of UpdateStrAnimation, where the other routines here return true
    // whatever happens.
    return effect.UpdateStrAnimation(0.0f, -80.0f, 0.0f);
}

bool SpellRingPair(CVelEffect& effect, const CallArgs&) {
    FollowOwner(effect);
    if (effect.m_frame != 0)
        return true;
    effect_frame::PlayEffectSound(effect, "effect\\EF_BeginSpell.wav", -100.0f);
    // This entry is filled elsewhere, so it may still be empty; the sound has been played by then.
    // It is looked up at run time, which leaves the order of the SetRoutines calls free.
    if (!effect_rows::ProcessCastingCircle.fn)
        return true;
    // Runs the casting circle twice on the same effect and frame, with 45 and 25 as the first
    // argument and all else equal.
    for (int angle : {45, 25}) {
        CallArgs circle;
        circle.texture = "effect\\ring_white.tga";
        circle.i[0] = angle;
        circle.i[1] = 15;
        effect_rows::ProcessCastingCircle.fn(effect, circle);
    }
    return true;
}

} // namespace

void SetRoutines() {
    using namespace effect_rows;
    ProcessBlueAfterImage.fn = &BlueAfterImage;
    ProcessCloak.fn = &Cloak;
    ProcessRocketPunch.fn = &RocketPunch;
    ProcessGreenRocketPunch.fn = &GreenRocketPunch;
    ProcessFireballVolley.fn = &FireballVolley;
    ProcessPaleFireballVolley.fn = &PaleFireballVolley;
    ProcessMavkaFigures.fn = &MavkaFigures;
    // One function serves all the ring variants, because the variant comes with the arguments of
    // the call and not with the entry.
    ProcessMonsterRing.fn = &MonsterRing;
    ProcessCharacterSprite.fn = &CharacterSprite;
    ProcessCircleSprites.fn = &CircleSprites;
    ProcessStrAnimationRaised.fn = &StrAnimationRaised;
    ProcessSpellRingPair.fn = &SpellRingPair;
}

} // namespace sprite_projectiles
