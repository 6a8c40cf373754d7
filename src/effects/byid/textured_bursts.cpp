// Bursts of textured pieces thrown out at a set frame or two: light rays turning round the
// owner's place on the screen with a flash, a field of stone spikes with a camera shake, ice
// shards of the storm gust, and the rings and blasts of the magnum break.

#include "actors/game_actor.h"
#include "effects/byid/bursts_tints_and_icons.h"
#include "effects/byid/common_frame.h"
#include "effects/byid/effect_routines.h"
#include "effects/byid/owner_sprite_steps.h"
#include "effects/byid/vel_effect.h"
#include "effects/prim/effect_prim.h"
#include "render/math/trig_tables.h"

namespace textured_bursts {

namespace {

using effect_frame::FadeStart;
using effect_frame::LaunchPrim;
using effect_frame::OneTexture;
using effect_frame::PerFrame;
using effect_frame::PlayEffectSound;
using effect_frame::R;
using effect_frame::ScreenAnchor;
using effect_rows::CallArgs;

constexpr const char* kAlphaCenter = "effect\\alpha_center.tga";
constexpr const char* kAlphaCenterUpper = "EFFECT\\alpha_center.tga";
constexpr const char* kStoneCurseWave = "effect\\EF_StoneCurse.wav";
constexpr int kOwnerSmokeMessage = 63;

// The ray shapes of the bursts: how long they live, the spread of their arc and how tall they
// grow.
struct RayLook {
    // Each range and base pair is used as R(range) + base. The segment and growth sums are then
    // divided by 10, while the height is taken as it is.
    int lifetime;
    int segmentBase;
    int heightRange, heightBase;
    int growRange, growBase;
    bool fades;
};

// With a draw of 5 a signum ray grows at (5 + 95) / 10 = 10 and a light ray at (5 + 20) / 10 =
// 2.5, so the first shoots up far quicker.
constexpr RayLook kSignumRay{35, 15, 60, 30, 35, 95, false};
constexpr RayLook kLightRay{40, 5, 40, 20, 30, 20, true};

// A ray of light turning round the anchor, slowing to a stop over its life.
void TurningRay(CVelEffect& effect, const RayLook& look) {
    // Each call draws its own angle, turn speed, arc and height, so repeated calls give a spread
    // of unlike rays. A failed launch drops just that ray.
    CEffectPrim* p = LaunchPrim(effect, 3);
    if (!p)
        return;
    p->m_lifetime = look.lifetime;
    p->m_ownerOffset.y = -40.0f;
    p->m_alpha = 0.0f;
    p->m_angleY = float(R(360));
    p->m_angleYSpeed = float(R(60) + 10) / 10.0f;
    // Derived from the turn speed and the lifetime, so both must be set first. The negative
    // divisor turns the acceleration against the spin.
    p->m_angleYAccel = PerFrame(p->m_angleYSpeed, p->m_lifetime) / -1.5f;
    p->m_segmentAngle = float(R(25) + look.segmentBase) / 10.0f;
    p->m_height = float(R(look.heightRange) + look.heightBase);
    p->m_heightSpeed = float(R(look.growRange) + look.growBase) / 10.0f;
    p->m_alphaMax = 200.0f;
    // 200 / 10 is 20 a step, which brings the ray from nothing to full alpha in ten steps.
    p->m_alphaSpeed = p->m_alphaMax / 10.0f;
    if (look.fades)
        FadeStart(*p, 3);
    OneTexture(*p, kAlphaCenterUpper);
}

void SignumFlash(CVelEffect& effect) {
    CEffectPrim* p = LaunchPrim(effect, 4);
    if (!p)
        return;
    p->m_lifetime = 40;
    // Adds a bit to the flags the launch set, where StoneSpike replaces them outright.
    p->m_flags |= 0x1;
    p->m_ownerOffset.y = -40.0f;
    p->m_radius = 100.0f;
    p->m_alpha = 0.0f;
    p->m_alphaMax = 170.0f;
    p->m_alphaSpeed = p->m_alphaMax / 6.0f;
    FadeStart(*p, 3);
    OneTexture(*p, "effect\\alpha_down.tga");
}

// Everything is thrown out on frame 30: both sounds, one flash and twenty rays. The result of
// StrStep is passed on, so the animation decides how long the effect goes on.
bool SignumBash(CVelEffect& effect, const CallArgs&) {
    ScreenAnchor(effect);
    if (effect.m_frame == 30) {
        PlayEffectSound(effect, "effect\\EF_Signum.wav");
        PlayEffectSound(effect, "effect\\EF_Bash.wav");
        SignumFlash(effect);
        for (int i = 0; i < 20; ++i)
            TurningRay(effect, kSignumRay);
    }
    return effect_frame::StrStep(effect);
}

bool StoneCurseFlash(CVelEffect& effect, const CallArgs&) {
    if (effect.m_frame == 0)
        PlayEffectSound(effect, "effect\\black_overthrust.wav");
    ScreenAnchor(effect);
    if (effect.m_frame != 0)
        return true;
    // The effect is given a far longer life than the flash it launches, which has 40 frames.
    effect.m_lifetime = 9999;
    PlayEffectSound(effect, kStoneCurseWave);
    CEffectPrim* p = LaunchPrim(effect, 4);
    if (!p)
        return true;
    p->m_lifetime = 40;
    p->m_ownerOffset.y = -20.0f;
    p->m_segmentAngle = 10.0f;
    p->m_bottomRadius = 10.0f;
    p->m_radiusSpeed = 7.0f;
    // The deceleration is worked out over 80 frames, twice the flash's life, so it is spread
    // beyond the flash's own end.
    p->m_radiusAccel = PerFrame(p->m_radiusSpeed, p->m_lifetime + 40, -2.0f);
    p->m_fadeStartFrame = 0;
    OneTexture(*p, kAlphaCenter);
    return true;
}

// A stone spike standing out of the ground at (x, z), rising and then sinking back.
void StoneSpike(CVelEffect& effect, float x, float z) {
    CEffectPrim* p = LaunchPrim(effect, 9);
    if (!p)
        return;
    // EarthSpikeField has already lengthened the effect's life, and this builds on the new value:
    // with 150 and a draw of 10 the spike lives 150. The draw lets the spikes vanish at different
    // times.
    p->m_lifetime = R(30) + effect.m_lifetime - 10;
    p->m_flags = 0x3;
    // A draw of 29 gives 3.0 and so a height of 12; the offset of 1 keeps the added part above
    // zero.
    const float a = float(R(60) + 1) / 10.0f;
    p->m_ownerOffset = {x, 10.0f, z};
    p->m_scale = float(R(50) + 300) / 100.0f;
    p->m_height = a + 9.0f;
    p->m_angleY = float(R(360));
    p->m_angleX = float(R(20) + 80);
    effect_frame::OrientXThenY(*p, p->m_angleX, p->m_angleY);
    // Copied after OrientXThenY has filled the orientation, so that the spike is drawn along the
    // same tilt.
    p->m_drawOrientation = p->m_orientation;
    p->m_nextVelocity.y = -1.0f;
    p->m_nextAccel.y = -0.01f;
    p->m_speed = 1.0f;
    p->m_speedAccel = 0.01f;
    // The two phases meet here: the speed of 1.0 gives way to -1.2, and that change of sign turns
    // the rise into the sinking.
    p->m_changeFrame = 11;
    p->m_nextSpeed = -1.2f;
    p->m_nextSpeedAccel = 0.0f;
    p->m_eventPeriod = 14;
    OneTexture(*p, "effect\\stone.bmp");
}

bool EarthSpikeField(CVelEffect& effect, const CallArgs&) {
    effect_frame::FollowOwner(effect);
    if (effect.m_frame != 0)
        return true;
    PlayEffectSound(effect, "effect\\wizard_earthspike.wav");
    effect_frame::ShakeCamera(0);
    // Must precede the loop, because StoneSpike derives its lifetime from this value. The frame
    // test above keeps it from being added again.
    effect.m_lifetime += 50;
    // Five steps of 5 along each axis, from -10 to 10, make a grid of 25 spikes centred on the
    // effect.
    for (int z = -10; z <= 10; z += 5)
        for (int x = -10; x <= 10; x += 5)
            StoneSpike(effect, float(x), float(z));
    return true;
}

// The rays start on frame 0 and live 40 frames, so the message at frame 35 reaches the owner
// shortly before they go out. An owner that is missing or of another type is passed over by the
// cast.
bool LightRayBurst(CVelEffect& effect, const CallArgs&) {
    ScreenAnchor(effect);
    if (effect.m_frame == 0)
        for (int i = 0; i < 20; ++i)
            TurningRay(effect, kLightRay);
    // The owner hears of the burst only as an actor.
    if (effect.m_frame == 35)
        if (auto* actor = dynamic_cast<CGameActor*>(effect.m_owner))
            actor->SendMsg(nullptr, kOwnerSmokeMessage, 0, 0, 0, 0);
    return true;
}

// An ice shard f units from the effect on a random bearing, sliding out along its turn.
void IceShard(CVelEffect& effect) {
    // g turns the shard and h, drawn further down, places it, so the way it points is independent
    // of its bearing from the effect.
    const int g = R(360);
    const float f = float(R(25) + 3);
    CEffectPrim* p = LaunchPrim(effect, 9);
    if (!p)
        return;
    // Makes all shards end together at effect frame 215: one launched at 58 lives 157 frames, one
    // at 145 lives 70.
    p->m_lifetime = 215 - effect.m_frame;
    p->m_flags |= 0x1;
    const int h = R(360);
    // With f at 10 and h at 90 the shard stands at x 10, z 0.
    p->m_ownerOffset = {GetSin(h) * f, 20.0f, -f * GetCos(h)};
    p->m_scale = float(R(100) + 400) / 100.0f;
    p->m_height = 20.0f;
    p->m_angleY = float(g);
    p->m_angleX = 100.0f;
    effect_frame::OrientXThenY(*p, 100.0f, float(g));
    p->m_drawOrientation = p->m_orientation;
    p->m_speed = 1.5f;
    p->m_speedAccel = 0.0f;
    p->m_alpha = 250.0f;
    p->m_eventPeriod = 3;
    p->m_fadeStartFrame = p->m_lifetime - 10;
    OneTexture(*p, "effect\\ice.tga");
}

bool StormGust(CVelEffect& effect, const CallArgs&) {
    const int f = effect.m_frame;
    if (f == 0)
        PlayEffectSound(effect, "effect\\wizard_stormgust.wav");
    // The multiples of 29 inside the window are 58, 87, 116 and 145, so eight shards appear in
    // all. In lite mode they are left out, while the sound and the animation carry on.
    if (!effect_frame::Lite() && f % 29 == 0 && f > 30 && f <= 150) {
        IceShard(effect);
        IceShard(effect);
    }
    return effect_frame::StrStep(effect);
}

void MagnumRing(CVelEffect& effect) {
    CEffectPrim* p = LaunchPrim(effect, 12);
    if (!p)
        return;
    p->m_lifetime = 20;
    p->m_renderFlags |= 0x200;
    p->m_alphaMax = 180.0f;
    p->m_angleX = 90.0f;
    p->m_radiusSpeed = 1.75f;
    owner_steps::RadiusDecay(*p, -0.5f);
    p->m_bottomRadius = 5.0f;
    p->m_alpha = 0.0f;
    p->m_alphaSpeed = p->m_alphaMax / 15.0f;
    // The fade is set for frame 5 of 20, although alpha rises by 180 / 15 = 12 a step and would
    // need 15 steps to reach its peak.
    p->m_fadeStartFrame = p->m_lifetime - 15;
    p->InitSpriteCopies();
    OneTexture(*p, "effect\\ring_yellow.tga");
}

void MagnumBlast(CVelEffect& effect) {
    CEffectPrim* p = LaunchPrim(effect, 14);
    if (!p)
        return;
    p->m_lifetime = 20;
    p->m_radiusSpeed = 1.35f;
    owner_steps::RadiusDecay(*p, -0.5f);
    p->m_angleYSpeed = 3.0f;
    p->m_alpha = 0.0f;
    p->m_alphaMax = 240.0f;
    p->m_alphaSpeed = p->m_alphaMax / 7.0f;
    p->m_fadeStartFrame = p->m_lifetime - 15;
    OneTexture(*p, effect_frame::Res("effect\\대폭발.tga"));
}

// The ring and blast of frame 7 live 20 frames, so they are still there when the second pair
// starts at frame 20.
bool MagnumBreak(CVelEffect& effect, const CallArgs&) {
    if (effect.m_frame == 7 || effect.m_frame == 20) {
        PlayEffectSound(effect, "effect\\EF_MagnumBreak.wav");
        MagnumRing(effect);
        MagnumBlast(effect);
    }
    // The animation may run longer; the break ends here whatever it does.
    if (effect.m_frame >= 300)
        return false;
    // The result is dropped on purpose of the rule above: an animation that finishes early does
    // not end the effect.
    effect_frame::StrStep(effect);
    return true;
}

} // namespace

// Binds by row number. The pointer is used directly, so each number here must have a row of its
// own.
void SetRoutines() {
    effect_rows::OwnRoutine(40)->fn = &SignumBash;
    effect_rows::OwnRoutine(128)->fn = &StoneCurseFlash;
    effect_rows::OwnRoutine(142)->fn = &EarthSpikeField;
    effect_rows::OwnRoutine(215)->fn = &LightRayBurst;
    effect_rows::OwnRoutine(89)->fn = &StormGust;
    effect_rows::OwnRoutine(170)->fn = &MagnumBreak;
}

} // namespace textured_bursts
