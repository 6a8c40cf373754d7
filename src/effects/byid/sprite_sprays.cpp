// Sprite particles sprayed round the owner: the poison sparks, rising sparkles, the ring and
// spark burst of a hit, chimney smoke, the dark breath, homing sparks and the holy water drops.

#include <initializer_list>

#include "effects/byid/common_frame.h"
#include "effects/byid/effect_routines.h"
#include "effects/byid/sprays_hits_and_auras.h"
#include "effects/byid/vel_effect.h"
#include "effects/prim/effect_prim.h"
#include "render/math/trig_tables.h"

namespace sprite_sprays {

namespace {

using effect_frame::FadeStart;
using effect_frame::FolderSprite;
using effect_frame::LaunchPrim;
using effect_frame::MakeRotX;
using effect_frame::MakeRotY;
using effect_frame::PerFrame;
using effect_frame::R;
using effect_frame::SpeedDecay;
using effect_frame::Turned;
using effect_rows::CallArgs;

constexpr const char* kParticle1Spr = "이팩트\\particle1.spr";
constexpr const char* kParticle1Act = "이팩트\\particle1.act";
constexpr const char* kParticle3Spr = "이팩트\\particle3.spr";
constexpr const char* kParticle3Act = "이팩트\\particle3.act";

bool IsOneOf(int frame, std::initializer_list<int> frames) {
    for (int f : frames)
        if (f == frame)
            return true;
    return false;
}

bool EnchantPoisonSpray(CVelEffect& effect, const CallArgs&) {
    // The sound test stands before the launch test because 5, 11, 26 and 40 are not multiples of 3
    // and would otherwise be silent.
    if (IsOneOf(effect.m_frame, {0, 5, 11, 18, 26, 40}))
        effect_frame::PlayEffectSound(effect, "effect\\assasin_enchantpoison.wav");
    if (effect.m_frame % 3 != 0)
        return true;
    CEffectPrim* p = LaunchPrim(effect, 5);
    if (!p)
        return true;
    p->m_lifetime = 40;
    MakeRotY(p->m_orientation, float(R(360)));
    // The start point, 2 to 7 units out, is worked out while the orientation holds only the turn
    // about Y. The next step points it for flight, so swapping the two would lose the spread round
    // the owner.
    p->m_ownerOffset = Turned(0.0f, 0.0f, float(R(6) + 2), p->m_orientation);
    MakeRotX(p->m_orientation, 90.0f);
    p->m_speed = float(R(50) + 30) / 100.0f;
    SpeedDecay(*p);
    p->m_scale = float(R(20) + 20) / 100.0f;
    p->m_angleZSpeed = 3.0f;
    p->m_alpha = 0.0f;
    p->m_alphaSpeed = p->m_alphaMax / 10.0f;
    FadeStart(*p, 5);
    FolderSprite(*p, kParticle3Spr, kParticle3Act);
    return true;
}

bool RisingSparkles(CVelEffect& effect, const CallArgs&) {
    if (effect.m_frame % 5 != 0)
        return true;
    CEffectPrim* p = LaunchPrim(effect, 5);
    if (!p)
        return true;
    p->m_lifetime = 10;
    MakeRotX(p->m_orientation, 90.0f);
    p->m_speed = float(R(20) + 20) / 80.0f;
    SpeedDecay(*p);
    p->m_scale = 0.8f;
    p->m_angleZSpeed = 3.0f;
    // Starts at 70 because a rise from 0 in tenths of the maximum would take up the whole 10-frame
    // lifetime.
    p->m_alpha = 70.0f;
    p->m_alphaSpeed = p->m_alphaMax / 10.0f;
    FadeStart(*p, 5);
    FolderSprite(*p, kParticle3Spr, kParticle3Act);
    return true;
}

// The spark's flight from the hit point: a drift 4 to 7 units along its orientation.
void SparkDrift(CEffectPrim& p) {
    // The caller must have set both angles, since the orientation is built from them here. The
    // drift keeps the pure direction, and only the offset has 10 taken off its y.
    effect_frame::OrientYThenX(p, p.m_angleY, p.m_angleX);
    p.m_drift = Turned(0.0f, 0.0f, float(R(4) + 4), p.m_orientation);
    p.m_ownerOffset = {p.m_drift.x, p.m_drift.y - 10.0f, p.m_drift.z};
}

void SparkLook(CEffectPrim& p) {
    p.m_scale = float(R(100) + 60) / 100.0f;
    p.m_red = p.m_green = p.m_blue = 20;
    p.m_fadeStartFrame = 0;
    p.m_copyCount = 3;
    FolderSprite(p, kParticle1Spr, kParticle1Act);
}

bool RingSparkBurst(CVelEffect& effect, const CallArgs&) {
    if (effect.m_frame != 0)
        return true;
    const int a = effect_frame::AwayFromFacing(effect);
    if (CEffectPrim* p = LaunchPrim(effect, 13)) {
        p->m_lifetime = 10;
        p->m_angleY = float(a);
        p->m_angleX = -90.0f;
        effect_frame::OrientXThenY(*p, -90.0f, float(a));
        p->m_ownerOffset = {0.0f, -10.0f, 0.0f};
        p->m_speed = 0.7f;
        SpeedDecay(*p);
        p->m_topRadius = 10.0f;
        p->m_bottomRadius = 5.0f;
        p->m_height = 3.5f;
        FadeStart(*p, 2);
        effect_frame::OneTexture(*p, "effect\\ring_blue.tga");
    }
    for (int k = 0; k < 2; ++k) {
        CEffectPrim* p = LaunchPrim(effect, 5);
        if (!p)
            continue;
        // Within 40 degrees of the base heading: for a = 90 the angle runs from 50 to 129.
        p->m_angleY = float(a + R(80) - 40);
        p->m_angleX = float(R(100) - 50);
        SparkDrift(*p);
        p->m_speed = float(R(90) + 60) / 100.0f;
        p->m_lifetime = R(24) + 6;
        SpeedDecay(*p);
        SparkLook(*p);
    }
    for (int k = 0; k < 2; ++k) {
        CEffectPrim* p = LaunchPrim(effect, 6);
        if (!p)
            continue;
        // The second pair goes the opposite way, around a + 180: for a = 90 the angle runs from
        // 230 to 309.
        p->m_angleY = float(a + R(80) + 140);
        p->m_angleX = float(R(100) - 50);
        SparkDrift(*p);
        // SparkDrift left the orientation tilted by both angles. This puts back the turn about Y
        // alone, so the flight is level and the height comes from m_vertSpeed, while the drift and
        // offset keep the tilt.
        MakeRotY(p->m_orientation, p->m_angleY);
        p->m_lifetime = R(24) + 6;
        p->m_speed = float(R(90) + 60) / 100.0f;
        SpeedDecay(*p);
        p->m_vertSpeed = -float(R(90) + 30) / 100.0f;
        // Opposite in sign to the speed and twice its per-frame share, so the speed passes zero
        // halfway and ends reversed: -0.6 over 20 frames gives 0.06, reaching 0 at frame 10 and
        // 0.6 at frame 20.
        p->m_vertAccel = -(PerFrame(p->m_vertSpeed, p->m_lifetime) * 2.0f);
        SparkLook(*p);
    }
    return true;
}

bool ChimneySmoke(CVelEffect& effect, const CallArgs&) {
    effect_frame::FollowOwner(effect);
    if (effect.m_frame != 0)
        return true;
    CEffectPrim* p =
        LaunchPrim(effect, 5, effect.m_targetPos.x, effect.m_targetPos.y, effect.m_targetPos.z);
    if (!p)
        return true;
    // The smoke takes the effect's lifetime as it stands on frame 0; this routine does not carry a
    // later change over to it.
    p->m_lifetime = effect.m_lifetime;
    p->m_angleZSpeed = 0.75f;
    // Drawn in turn: the order of a call's arguments is not fixed.
    const float x = float(R(30) + 75);
    const float y = float(R(360));
    effect_frame::OrientXThenY(*p, x, y);
    p->m_ownerOffset.y = -9.0f;
    p->m_speed = float(R(3) + 3) / 10.0f;
    p->m_scale = 1.5f;
    FadeStart(*p, 3);
    FolderSprite(*p, "이팩트\\굴뚝연기.spr", "이팩트\\굴뚝연기.act");
    return true;
}

bool DarkBreath(CVelEffect& effect, const CallArgs&) {
    if (effect.m_frame != 0)
        return true;
    CEffectPrim* p = LaunchPrim(effect, 5);
    if (!p)
        return true;
    p->m_lifetime = 65;
    p->m_renderFlags |= 0x200;
    p->m_ownerOffset.y -= 20.0f;
    p->m_scale = 0.8f;
    p->m_animInterval = 1;
    p->m_green = 0;
    p->m_blue = 0;
    p->m_fadeStartFrame = 60;
    FolderSprite(*p, "이팩트\\DarkBreath.spr", "이팩트\\DarkBreath.act");
    return true;
}

// Three sparks that curve to the target point, left, straight and right.
void HomingSparks(CVelEffect& effect, int red, int blue) {
    if (effect.m_frame != 0)
        return;
    // k reaches only m_angleZ, so the three share distance, heading and speeds, and the side of
    // the curve comes from that angle alone. A failed launch skips one spark, not the rest.
    for (int k : {-90, 0, 90}) {
        CEffectPrim* p = LaunchPrim(effect, 8);
        if (!p)
            continue;
        p->m_lifetime = 60;
        p->m_ownerOffset = {0.0f, -10.0f, 0.0f};
        // Distance and heading are measured once at launch; nothing here updates them if the
        // target position changes later.
        p->m_radius = p->GetDistance(effect.m_targetPos.x, effect.m_targetPos.z);
        p->FacePoint(effect.m_targetPos.x, effect.m_targetPos.z);
        p->m_angleY = -p->m_roty;
        p->m_speed = PerFrame(p->m_radius, p->m_lifetime) * 2.0f;
        p->m_vertSpeed = 2.0f;
        // Gives 2 / 60 * -2, about -0.067: the vertical speed falls from 2 to 0 at frame 30 and to
        // -2 at frame 60. The X turn below mirrors this, going from -2 to 2.
        p->m_vertAccel = PerFrame(p->m_vertSpeed, p->m_lifetime) * -2.0f;
        p->m_angleXSpeed = -2.0f;
        p->m_angleXAccel = PerFrame(p->m_angleXSpeed, p->m_lifetime) * -2.0f;
        p->m_angleZ = float(k);
        MakeRotY(p->m_orientation, p->m_angleY);
        p->m_drift = Turned(0.0f, 0.0f, 1.0f, p->m_orientation);
        p->m_spinAxis = p->m_drift;
        p->m_red = red;
        p->m_green = 100;
        p->m_blue = blue;
        p->m_scale = 1.7f;
        p->m_copyCount = 7;
        FolderSprite(*p, kParticle1Spr, kParticle1Act);
    }
}

bool RedHomingSparks(CVelEffect& effect, const CallArgs&) {
    HomingSparks(effect, 250, 100);
    return true;
}

bool BlueHomingSparks(CVelEffect& effect, const CallArgs&) {
    HomingSparks(effect, 100, 250);
    return true;
}

constexpr int kAspersioLifetime = 400;

bool Aspersio(CVelEffect& effect, const CallArgs&) {
    if (effect.m_frame == 70)
        effect_frame::PlayEffectSound(effect, "effect\\priest_aspersio.wav");
    // Launches fall on frames 65, 70 and so on to 135, 15 in all, as both bounds are exclusive.
    if (effect.m_frame % 5 == 0 && effect.m_frame > 60 && effect.m_frame < 140) {
        if (CEffectPrim* p = LaunchPrim(effect, 7)) {
            // Set with each launch that succeeds, so the end test below sees the 400 on the same
            // call; if none succeeds, the effect keeps the lifetime it had.
            effect.m_lifetime = kAspersioLifetime;
            p->m_lifetime = 40;
            p->m_radius = 1.5f;
            p->m_vertSpeed = 0.19f;
            p->m_vertAccel = 0.01f;
            p->m_angleY = float(R(360));
            p->m_scale = 1.2f;
            MakeRotY(p->m_orientation, p->m_angleY);
            p->m_ownerOffset = Turned(0.0f, -30.0f, p->m_radius, p->m_orientation);
            p->m_fadeStartFrame = 30;
            FolderSprite(*p, kParticle1Spr, kParticle1Act);
        }
    }
    // Checked after the launches; on the ending frame StrStep is not run.
    if (effect.m_frame == effect.m_lifetime)
        return false;
    effect_frame::StrStep(effect);
    return true;
}

} // namespace

void SetRoutines() {
    effect_rows::ProcEnchantPoisonSpray.fn = &EnchantPoisonSpray;
    effect_rows::ProcChimneySmoke.fn = &ChimneySmoke;
    // The pointer from OwnRoutine is used at once, so each id given here must have an entry.
    effect_rows::OwnRoutine(171)->fn = &RisingSparkles;
    effect_rows::OwnRoutine(180)->fn = &RingSparkBurst;
    effect_rows::OwnRoutine(212)->fn = &DarkBreath;
    effect_rows::OwnRoutine(216)->fn = &RedHomingSparks;
    effect_rows::OwnRoutine(217)->fn = &BlueHomingSparks;
    effect_rows::OwnRoutine(86)->fn = &Aspersio;
}

} // namespace sprite_sprays
