// The sight flames that circle their owner with a shadow on the ground under each, the faint
// and the particle orbits, and the burst that sends eight flames outwards in rings after it has
// stopped the owner's orbit.

#include "actors/able_to_make_effect.h"
#include "effects/byid/common_frame.h"
#include "effects/byid/effect_routines.h"
#include "effects/byid/orbits_sprays_and_stones.h"
#include "effects/byid/vel_effect.h"
#include "effects/prim/effect_prim.h"
#include "render/math/trig_tables.h"

namespace sight_orbits {

namespace {

using effect_frame::FinishSpritePrim;
using effect_frame::FloatToInt;
using effect_frame::FolderSprite;
using effect_frame::LaunchPrim;
using effect_frame::R;
using effect_rows::CallArgs;

constexpr const char* kSightSpr = "이팩트\\Sight.spr";
constexpr const char* kSightAct = "이팩트\\Sight.act";
constexpr const char* kShadowSpr = "Shadow.spr";
constexpr const char* kShadowAct = "Shadow.act";
// The id StopOwnersOrbit sends to end a running orbit. It has to stay equal to the 22 under which
// SetRoutines registers Orbit, or the burst would leave that orbit going.
constexpr int kOrbitEffectId = 22;

// The point of the orbit's circle at a whole-degree angle, 15 units out, at height y.
Vector3d OrbitPoint(int angle, float y) {
    // Angle 0 gives (0, y, -15) and -90 gives (-15, y, 0). The orbits pass angles that keep
    // falling with the frame and are not wrapped, so GetSin and GetCos have to cope with values
    // below zero and beyond one turn.
    return {15.0f * GetSin(angle), y, -15.0f * GetCos(angle)};
}

// One turn every 72 frames, a flame every second frame.
void SightOrbit(CVelEffect& effect, float flameAlpha, bool shadow) {
    // Following comes before the frame test, so the effect keeps up with its owner on the odd
    // frames too, when nothing is launched.
    effect_frame::FollowOwner(effect);
    effect_frame::ScreenAnchor(effect);
    if (effect.m_frame % 2 != 0)
        return;
    // Frame 10 gives -50 degrees. Flame and shadow use this one angle at heights -20 and 0, which
    // puts the shadow straight under the flame at launch. Launches lie 10 degrees apart, so with a
    // life of 20 frames about ten flames trail over some 100 degrees.
    const int a = FloatToInt(float(effect.m_frame) * -5.0f);
    if (CEffectPrim* p = LaunchPrim(effect, 5)) {
        p->m_lifetime = 20;
        p->m_ownerOffset = OrbitPoint(a, -20.0f);
        p->m_accel.y = 0.1f;
        p->m_animInterval = 3;
        p->m_scale = 2.5f;
        p->m_scaleSpeed = -0.1f;
        p->m_alpha = flameAlpha;
        p->m_alphaSpeed = -3.0f;
        FolderSprite(*p, kSightSpr, kSightAct);
    }
    if (!shadow)
        return;
    // Launched on its own account: when the flame's launch failed, the shadow is still tried.
    if (CEffectPrim* p = LaunchPrim(effect, 5)) {
        p->m_lifetime = 20;
        p->m_ownerOffset = OrbitPoint(a, 0.0f);
        p->m_animInterval = 2;
        p->m_scale = 1.5f;
        p->m_scaleSpeed = -0.06f;
        p->m_alpha = 120.0f;
        p->m_alphaSpeed = -1.0f;
        FinishSpritePrim(*p, kShadowSpr, kShadowAct);
    }
}

bool Orbit(CVelEffect& effect, const CallArgs&) {
    SightOrbit(effect, 150.0f, true);
    return true;
}

// Takes the same path as Orbit with a third of its starting alpha and no shadows.
bool FaintOrbit(CVelEffect& effect, const CallArgs&) {
    SightOrbit(effect, 50.0f, false);
    return true;
}

// The particle orbit's angle: a turn every 93.6 frames, a flame every third frame.
int ParticleOrbitAngle(int frame) {
    // The division is done in double and narrowed to float just before the conversion to whole
    // degrees. Frame 3 comes to about -11.5 and frame 13 to about -50.
    return FloatToInt(float(double(frame) / 1.3 * -5.0));
}

bool ParticleOrbit(CVelEffect& effect, const CallArgs&) {
    effect_frame::FollowOwner(effect);
    if (effect.m_frame % 3 != 0)
        return true;
    const int a = ParticleOrbitAngle(effect.m_frame);
    if (CEffectPrim* p = LaunchPrim(effect, 5)) {
        p->m_lifetime = 25;
        p->m_ownerOffset = OrbitPoint(a, -10.0f);
        p->AssignSpriteRes(effect_frame::Res("이팩트\\particle2.spr"));
        p->AssignActRes(effect_frame::Res("이팩트\\particle2.act"));
        p->m_scale = 3.0f;
        p->m_scaleSpeed = -0.1f;
        p->m_alpha = 250.0f;
        p->m_alphaSpeed = -3.0f;
        // Read back from the lifetime, which must therefore be set first: 25 - 6 starts the fade
        // at frame 19.
        p->m_fadeStartFrame = p->m_lifetime - 6;
        p->InitSpriteCopies();
    }
    if (CEffectPrim* p = LaunchPrim(effect, 5)) {
        p->m_lifetime = 25;
        p->m_ownerOffset = OrbitPoint(a, 0.0f);
        p->AssignSpriteRes(kShadowSpr);
        p->AssignActRes(kShadowAct);
        p->m_animInterval = 2;
        p->m_scale = 1.5f;
        p->m_scaleSpeed = -0.06f;
        p->m_alpha = 150.0f;
        p->m_alphaSpeed = -2.5f;
        // Written out here, but the same frame as the particle's 25 - 6; a change to either
        // lifetime or fade has to be made in both blocks to keep the pair fading together.
        p->m_fadeStartFrame = 19;
        p->InitSpriteCopies();
    }
    return true;
}

// The owner's orbit stopped; only an object that starts effects keeps a list to stop it in.
void StopOwnersOrbit(CVelEffect& effect) {
    // A null owner also ends here, since dynamic_cast of a null pointer gives null.
    if (auto* owner = dynamic_cast<CAbleToMakeEffect*>(effect.m_owner))
        owner->SendMsg(nullptr, AM_END_EFFECT, kOrbitEffectId, 0, 0, 0);
}

// What a burst flame and its shadow share: a free flight outwards from radius r, living 85 - f.
void BurstFlight(CEffectPrim& p, int f, float r, float s, float c, float y) {
    // Bursts start at f 0, 5, 10 and 15 with lives of 85, 80, 75 and 70, so they end together on
    // effect frame 85. The change and fade frames in BurstFlames subtract f for the same reason
    // and fall on effect frames 35 and 65.
    p.m_lifetime = 85 - f;
    p.m_flags |= 0x400;
    p.m_ownerOffset = {r * s, y, -r * c};
    p.m_velocity = {s, 0.0f, -c};
}

void BurstFlames(CVelEffect& effect, int f) {
    // Integer division: the four bursts start at radius 5, 6, 7 and 8. The flame's height below
    // works likewise and gives -20, -19, -17 and -15.
    const float r = float(f / 5 + 5);
    for (int j = 0; j < 8; ++j) {
        const float s = GetSin(j * -45), c = GetCos(j * -45);
        CEffectPrim* p = LaunchPrim(effect, 5);
        if (!p)
            continue;
        BurstFlight(*p, f, r, s, c, float(f / 3 - 20));
        p->m_animInterval = R(2) + 3;
        // Later bursts are smaller and fainter: scale 2.5, 2.0, 1.5, 1.0 and alpha 150, 140, 130,
        // 120.
        p->m_scale = 2.5f - float(f) / 10.0f;
        p->m_alpha = float(150 - 2 * f);
        p->m_accel = {0.0f, 0.0f, 0.0f};
        // Half the starting velocity in the same direction, taken up at the change frame.
        p->m_nextVelocity = {0.5f * s, 0.0f, -0.5f * c};
        p->m_changeFrame = 35 - f;
        p->m_nextAccel = {-0.004f, 0.0f, 0.004f};
        p->m_fadeStartFrame = 65 - f;
        FolderSprite(*p, kSightSpr, kSightAct);
    }
    for (int j = 0; j < 8; ++j) {
        const float s = GetSin(j * -45), c = GetCos(j * -45);
        CEffectPrim* p = LaunchPrim(effect, 5);
        // One failed launch costs one shadow; the remaining directions are still tried.
        if (!p)
            continue;
        BurstFlight(*p, f, r, s, c, 0.0f);
        p->m_animInterval = 3;
        p->m_scale = 1.0f - float(f) / 30.0f;
        p->m_alpha = float(150 - 2 * f);
        p->m_nextVelocity.x = 0.5f * s;
        p->m_nextVelocity.z = -0.5f * c;
        p->m_changeFrame = 35 - f;
        p->m_nextAccel.x = -0.004f;
        p->m_nextAccel.z = 0.004f;
        p->m_fadeStartFrame = 65 - f;
        FinishSpritePrim(*p, kShadowSpr, kShadowAct);
    }
}

void BurstRing(CVelEffect& effect) {
    CEffectPrim* p = LaunchPrim(effect, 12);
    if (!p)
        return;
    p->m_lifetime = 30;
    p->m_angleX = 90.0f;
    p->m_radiusSpeed = 2.5f;
    // Speed and lifetime must be set before this line reads them. With PerFrame spreading 2.5 over
    // the 30 frames, the division by -1.5 takes back two thirds of it, so the ring slows to about
    // 0.83 by its end.
    p->m_radiusAccel = effect_frame::PerFrame(p->m_radiusSpeed, p->m_lifetime) / -1.5f;
    p->m_bottomRadius = -10.0f;
    p->m_alpha = 150.0f;
    p->m_fadeStartFrame = p->m_lifetime - 10;
    p->InitSpriteCopies();
    effect_frame::OneTexture(*p, "effect\\ring_yellow.tga");
}

bool SightRasher(CVelEffect& effect, const CallArgs&) {
    effect_frame::ScreenAnchor(effect);
    const int f = effect.m_frame;
    if (f == 0) {
        StopOwnersOrbit(effect);
        effect_frame::PlayEffectSound(effect, "effect\\wizard_sightrasher.wav");
    }
    // The lower bound matters because a negative multiple of five also leaves remainder 0. Bursts
    // therefore start on frames 0, 5, 10 and 15.
    if (f % 5 == 0 && f >= 0 && f < 20)
        BurstFlames(effect, f);
    if (f == 10)
        BurstRing(effect);
    return true;
}

} // namespace

void SetRoutines() {
    // The result of OwnRoutine is dereferenced at once, so the ids 22, 33 and 62 must have entries
    // before this runs.
    effect_rows::OwnRoutine(22)->fn = &Orbit;
    effect_rows::ProcSightOrbitFaint.fn = &FaintOrbit;
    effect_rows::OwnRoutine(33)->fn = &ParticleOrbit;
    effect_rows::OwnRoutine(62)->fn = &SightRasher;
}

} // namespace sight_orbits
