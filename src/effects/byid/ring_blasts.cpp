/*
 * Launches the primitives for bursts, portal rings, facing cylinders and sparks, and fills in
 * their size, speed, fade and texture. SetRoutines stores the behaviours in the routine entries;
 * each one then receives the running effect, decides from m_frame whether this call launches
 * anything, and returns true. Nothing is remembered here between calls: the timing comes from the
 * effect, and a launched primitive carries the values written to it. LaunchPrim may give null, so
 * each launch is tested before its fields are touched. Lifetime and speed are written ahead of the
 * helpers and expressions that derive other values from them.
 */
#include "effects/byid/ring_blasts.h"

#include "common/random.h"
#include "effects/byid/common_frame.h"
#include "effects/byid/effect_routines.h"
#include "effects/byid/owner_sprite_steps.h"
#include "effects/byid/vel_effect.h"
#include "effects/prim/effect_prim.h"

namespace ring_blasts {

namespace {

using effect_frame::R;
using effect_rows::CallArgs;
using namespace owner_steps;
using effect_frame::AwayFromFacing;
using effect_frame::FadeStart;
using effect_frame::FolderSprite;
using effect_frame::LaunchPrim;
using effect_frame::MakeRotX;
using effect_frame::MakeRotY;
using effect_frame::OneTexture;
using effect_frame::OrientXThenY;
using effect_frame::OrientYThenX;
using effect_frame::PerFrame;
using effect_frame::SpeedDecay;
using effect_frame::Turned;

constexpr const char* kRingYellow = "effect\\ring_yellow.tga";
constexpr const char* kRingBlue = "effect\\ring_blue.tga";
constexpr const char* kAlphaDown = "effect\\alpha_down.tga";
constexpr const char* kBigBlast = "effect\\대폭발.tga";
constexpr const char* kParticle = "이팩트\\particle1.spr";
constexpr const char* kParticleAct = "이팩트\\particle1.act";

// The widening rings and the blast between them; a lifetime or fade start below 0 takes the
// effect's lifetime, or that less 15.
struct BurstPart {
    int lifetime;
    // A value below 0 is resolved from the lifetime of the primitive itself, which need not be the
    // effect's: the second ring of kMagnumBreak lives 30 frames, so its fade starts at 15.
    int fadeStart;
    const char* texture;
};

struct BurstRings {
    const char* wave;
    // True plays the wave through PlayListenerSound, which is not handed the effect; false plays
    // it through PlayEffectSound, which is.
    bool listener;
    BurstPart ring, blast, second;
};

// The ring and the blast last as long as the effect, while the second ring is fixed at 30 frames,
// so changing the effect's lifetime shifts the first two against the third.
constexpr BurstRings kMagnumBreak = {"effect\\EF_MagnumBreak.wav",
                                     false,
                                     {-1, -1, kRingYellow},
                                     {-1, -1, kBigBlast},
                                     {30, -1, kRingYellow}};
// Every number is given, so this burst looks the same whatever lifetime the effect has. The ring
// and the blast fade from frame 10 to 30, the second ring from 10 to 20.
constexpr BurstRings kBlueBurst = {"effect\\wizard_waterball_chulung.wav",
                                   true,
                                   {30, 10, kRingBlue},
                                   {30, 10, "effect\\ice.tga"},
                                   {20, 10, kRingBlue}};

void PartLife(CEffectPrim& prim, const CVelEffect& effect, const BurstPart& part) {
    prim.m_lifetime = part.lifetime < 0 ? effect.m_lifetime : part.lifetime;
}

// Must run after PartLife, because a fade start below 0 is worked out from the lifetime already
// stored in the primitive.
void PartFade(CEffectPrim& prim, const BurstPart& part) {
    prim.m_fadeStartFrame = part.fadeStart < 0 ? prim.m_lifetime - 15 : part.fadeStart;
}

// Builds either ring of a burst; the two differ in nothing but the lifetime, fade start and
// texture of their part. If the launch fails, this ring is skipped and the caller goes on with the
// rest.
void BurstRing(CVelEffect& effect, const BurstPart& part) {
    CEffectPrim* prim = LaunchPrim(effect, 12);
    if (!prim)
        return;
    PartLife(*prim, effect, part);
    prim->m_renderFlags |= 0x200;
    prim->m_angleX = 90.0f;
    prim->m_radiusSpeed = 1.75f;
    RadiusDecay(*prim, -0.5f);
    prim->m_bottomRadius = 12.0f;
    FadeIn(*prim, 15.0f);
    PartFade(*prim, part);
    prim->InitSpriteCopies();
    OneTexture(*prim, Res(part.texture));
}

// Plays the sound and launches all three parts on frame 0. The routine is entered again on later
// frames, so without the frame test the burst would be launched over and over.
void Burst(CVelEffect& effect, const BurstRings& b) {
    if (effect.m_frame != 0)
        return;
    if (b.listener)
        effect_frame::PlayListenerSound(b.wave);
    else
        effect_frame::PlayEffectSound(effect, b.wave);
    BurstRing(effect, b.ring);
    // The blast shell grows more slowly than the rings, 1.15 against 1.75, and turns by 3 around
    // Y, which the rings do not.
    if (CEffectPrim* prim = LaunchPrim(effect, 14)) {
        PartLife(*prim, effect, b.blast);
        prim->m_radiusSpeed = 1.15f;
        RadiusDecay(*prim, -0.5f);
        prim->m_angleYSpeed = 3.0f;
        FadeIn(*prim, 15.0f);
        PartFade(*prim, b.blast);
        OneTexture(*prim, Res(b.blast.texture));
    }
    BurstRing(effect, b.second);
}

bool MagnumBreakRings(CVelEffect& effect, const CallArgs&) {
    Burst(effect, kMagnumBreak);
    return true;
}

bool BlueBurstRings(CVelEffect& effect, const CallArgs&) {
    Burst(effect, kBlueBurst);
    return true;
}

// Sets up a flat ring and a growing cylinder on frame 0, then adds streaks for as long as
// EveryFrames accepts the frame. Frame 0 goes on to that test too, so it is not limited to the
// first two primitives.
bool YellowRingColumn(CVelEffect& effect, const CallArgs&) {
    if (effect.m_frame == 0) {
        if (CEffectPrim* prim = LaunchPrim(effect, 12)) {
            prim->m_lifetime = effect.m_lifetime;
            prim->m_segmentAngle = 22.5f;
            prim->m_scale = 7.0f;
            prim->m_angleX = 90.0f;
            MakeRotX(prim->m_orientation, 90.0f);
            prim->m_alpha = 128.0f;
            FadeStart(*prim, 3);
            prim->InitSpriteCopies();
            OneTexture(*prim, kRingYellow);
        }
        if (CEffectPrim* prim = LaunchPrim(effect, 13)) {
            prim->m_lifetime = effect.m_lifetime;
            prim->m_topRadius = 6.0f;
            prim->m_bottomRadius = 6.0f;
            prim->m_heightSpeed = 2.0f;
            // Reads the height speed and the lifetime back from the primitive, so both have to be
            // assigned before this line.
            prim->m_heightAccel = PerFrame(prim->m_heightSpeed, prim->m_lifetime, 1.0f / -1.5f);
            prim->m_heightMax = 50.0f;
            prim->m_alpha = 128.0f;
            FadeStart(*prim, 3);
            OneTexture(*prim, kAlphaDown);
        }
    }
    if (!EveryFrames(effect, 5, 15))
        return true;
    CEffectPrim* prim = LaunchPrim(effect, 16);
    if (!prim)
        return true;
    prim->m_lifetime = 50;
    MakeRotY(prim->m_orientation, float(R(360)));
    // The offset is turned while the orientation still holds the random Y turn, which spreads the
    // streaks around the centre. The MakeRotX call that follows changes the orientation, so
    // swapping the two would lose that spread.
    prim->m_ownerOffset = Turned(0.0f, 0.0f, float(R(5) + 2), prim->m_orientation);
    MakeRotX(prim->m_orientation, 90.0f);
    prim->m_speed = 2.0f;
    prim->m_width = 7.0f;
    prim->m_height = 0.25f;
    OneTexture(*prim, kAlphaDown);
    prim->m_elements[0].state = 0;
    return true;
}

// One cylinder on frame 0 that starts at radius 4, gains height and turns. Its fade start is 0, so
// no part of its 60 frames is held back from fading.
bool TeleportRing(CVelEffect& effect, const CallArgs&) {
    if (effect.m_frame != 0)
        return true;
    effect_frame::PlayEffectSound(effect, "effect\\EF_Teleportation.wav");
    CEffectPrim* prim = LaunchPrim(effect, 13);
    if (!prim)
        return true;
    prim->m_lifetime = 60;
    prim->m_flags |= 0x1;
    prim->m_topRadius = 4.0f;
    prim->m_bottomRadius = 4.0f;
    prim->m_heightSpeed = 5.0f;
    prim->m_heightAccel = 0.25f;
    prim->m_angleYSpeed = 2.0f;
    prim->m_fadeStartFrame = 0;
    OneTexture(*prim, kRingBlue);
    return true;
}

// One flat ring, shared by ReadyPortalRings and PortalRings. It lives 30 frames and both callers
// launch one every 14, so rings overlap: at frame 28 those from frames 0 and 14 are still there
// when the third starts.
void PortalRing(CVelEffect& effect) {
    CEffectPrim* prim = LaunchPrim(effect, 12);
    if (!prim)
        return;
    prim->m_lifetime = 30;
    prim->m_ownerOffset.y = -1.0f;
    prim->m_bottomRadius = 8.0f;
    prim->m_angleX = 90.0f;
    MakeRotX(prim->m_orientation, 90.0f);
    prim->m_radiusSpeed = 1.0f;
    RadiusDecay(*prim, -0.5f);
    FadeStart(*prim, 2);
    prim->InitSpriteCopies();
    OneTexture(*prim, kRingBlue);
}

bool ReadyPortalRings(CVelEffect& effect, const CallArgs&) {
    // Frame 0 passes as well, since 0 % 14 is 0; the next rings, each with its sound, come at 14,
    // 28 and so on.
    if (effect.m_frame % 14 != 0)
        return true;
    effect_frame::PlayEffectSound(effect, "effect\\EF_ReadyPortal.wav");
    PortalRing(effect);
    return true;
}

// The portal's two cylinders: radius, turn and height.
struct PortalCylinder {
    float radius, turn, height;
};

constexpr PortalCylinder kPortalCylinders[2] = {{3.5f, 4.0f, 40.0f}, {4.0f, 5.0f, 50.0f}};

bool PortalRings(CVelEffect& effect, const CallArgs&) {
    if (effect.m_frame == 0) {
        // A failed launch skips that cylinder alone; the other one and the repeating rings are
        // still tried.
        for (const PortalCylinder& c : kPortalCylinders) {
            CEffectPrim* prim = LaunchPrim(effect, 13);
            if (!prim)
                continue;
            prim->m_lifetime = effect.m_lifetime;
            prim->m_segmentAngle = 36.0f;
            prim->m_topRadius = prim->m_bottomRadius = c.radius;
            prim->m_angleYSpeed = c.turn;
            prim->m_height = c.height;
            prim->m_alpha = 0.0f;
            prim->m_alphaMax = 128.0f;
            // The cylinder starts invisible and gains a sixth of its maximum per step, about 21.3,
            // so six steps reach 128. The fade start six frames before the end mirrors this, and
            // needs the lifetime set above.
            prim->m_alphaSpeed = prim->m_alphaMax / 6.0f;
            prim->m_fadeStartFrame = prim->m_lifetime - 6;
            OneTexture(*prim, kRingBlue);
        }
    }
    if (effect.m_frame % 14 == 0)
        PortalRing(effect);
    return true;
}

// A single shell on frame 0 with a fixed lifetime of 250 frames, independent of the effect's own,
// and no growth speed set here.
bool BigBlastColumn(CVelEffect& effect, const CallArgs&) {
    if (effect.m_frame != 0)
        return true;
    CEffectPrim* prim = LaunchPrim(effect, 14);
    if (!prim)
        return true;
    prim->m_lifetime = 250;
    prim->m_radius = 13.5f;
    prim->m_ownerOffset.y = -10.0f;
    prim->m_angleY = 2.0f;
    prim->m_alpha = 100.0f;
    OneTexture(*prim, Res(kBigBlast));
    return true;
}

// Launched by FacingRings on frames 0 and 5, with the look derived from the frame it starts on.
void FacingCylinder(CVelEffect& effect) {
    const int f = effect.m_frame;
    CEffectPrim* prim = LaunchPrim(effect, 13);
    if (!prim)
        return;
    // Both cylinders end together: one launched on frame 0 gets 20 frames and one launched on
    // frame 5 gets 15. A call at frame 20 or later would leave no lifetime.
    prim->m_lifetime = 20 - f;
    // The second cylinder stands 20 * 5 = 100 degrees further round than the first, and its alpha
    // below is 240 - 35 = 205 instead of 240.
    prim->m_angleY = float(AwayFromFacing(effect) + 20 * f);
    OrientXThenY(*prim, prim->m_angleX, prim->m_angleY);
    prim->m_topRadius = 8.0f;
    prim->m_topRadiusSpeed = 0.5f;
    prim->m_topRadiusAccel = -0.03f;
    prim->m_bottomRadius = 3.0f;
    prim->m_bottomRadiusSpeed = 0.5f;
    prim->m_bottomRadiusAccel = -0.03f;
    prim->m_height = 3.5f;
    prim->m_alpha = float(240 - 7 * f);
    FadeStart(*prim, 2);
    OneTexture(*prim, kRingBlue);
}

bool FacingRings(CVelEffect& effect, const CallArgs&) {
    if (effect.m_frame != 0 && effect.m_frame != 5)
        return true;
    FacingCylinder(effect);
    // The frame 5 call ends here, so the ground ring is launched once, with the first cylinder.
    if (effect.m_frame != 0)
        return true;
    CEffectPrim* prim = LaunchPrim(effect, 12);
    if (!prim)
        return true;
    prim->m_lifetime = 50;
    prim->m_renderFlags |= 0x200;
    prim->m_angleX = 90.0f;
    prim->m_radius = 8.0f;
    prim->m_radiusSpeed = 0.7f;
    // Braking by a thirtieth of the speed would stop the ring after 30 frames, but the change
    // values below are set for frame 20, when the speed is down to about 0.23; they give a slow,
    // steady 0.08.
    prim->m_radiusAccel = -(prim->m_radiusSpeed / 30.0f);
    prim->m_bottomRadius = 5.0f;
    prim->m_changeFrame = 20;
    prim->m_nextSpeedAccel = 0.0f;
    prim->m_nextSpeed = 0.08f;
    prim->m_alpha = 45.0f;
    prim->m_fadeStartFrame = 35;
    prim->InitSpriteCopies();
    OneTexture(*prim, kRingYellow);
    return true;
}

// One spark of the repeating ring: the angles drawn, its flight set from them.
void SparkFlight(CEffectPrim& prim, float angleY) {
    prim.m_angleY = angleY;
    prim.m_angleX = float(R(100) - 50);
    OrientYThenX(prim, prim.m_angleY, prim.m_angleX);
    const float d = float(R(4) + 4);
    // The orientation must already be built from both angles, as it turns a forward step of length
    // d into the flight direction. That same step is used as the start offset, so a spark begins a
    // little way out along its path, then is shifted by -10 in y.
    prim.m_drift = Turned(0.0f, 0.0f, d, prim.m_orientation);
    prim.m_ownerOffset = prim.m_drift;
    prim.m_ownerOffset.y += -10.0f;
}

void FrontSpark(CVelEffect& effect, int a) {
    CEffectPrim* prim = LaunchPrim(effect, 5);
    if (!prim)
        return;
    // Spreads the spark around the angle a: a draw of 0 gives a - 40, a draw of 40 gives a itself.
    SparkFlight(*prim, float(a + R(80) - 40));
    prim->m_speed = float(R(90) + 60) / 100.0f;
    prim->m_lifetime = R(24) + 6;
    SpeedDecay(*prim);
    prim->m_scale = float(R(100) + 60) / 100.0f;
    ScaleDecay(*prim, -1.0f);
    prim->m_fadeStartFrame = 0;
    prim->m_copyCount = 3;
    FolderSprite(*prim, kParticle, kParticleAct);
}

void BackSpark(CVelEffect& effect, int a) {
    CEffectPrim* prim = LaunchPrim(effect, 6);
    if (!prim)
        return;
    // The same spread as in FrontSpark turned by half a circle, since 140 is 180 - 40; a draw of
    // 40 points exactly opposite to a.
    SparkFlight(*prim, float(a + R(80) + 140));
    // Replaces the tilted orientation with a turn around Y. The drift and offset have already been
    // taken from the tilted one, so this has to stay after SparkFlight.
    MakeRotY(prim->m_orientation, prim->m_angleY);
    prim->m_lifetime = R(24) + 6;
    prim->m_speed = float(R(90) + 60) / 100.0f;
    SpeedDecay(*prim);
    prim->m_vertSpeed = -float(R(90) + 30) / 100.0f;
    VertDecay(*prim, -2.0f);
    prim->m_scale = float(R(100) + 60) / 100.0f;
    ScaleDecay(*prim, -1.0f);
    prim->m_fadeStartFrame = 0;
    prim->m_copyCount = 3;
    FolderSprite(*prim, kParticle, kParticleAct);
}

// Launches a ring every 20 frames until the repeat count is used up, and eight sparks with each
// ring after the first. The sparks do not depend on the ring's launch having worked.
bool RepeatRingSparks(CVelEffect& effect, const CallArgs&) {
    const int f = effect.m_frame;
    const int repeats = effect.m_repeatCount < 0 ? 0 : effect.m_repeatCount;
    // With 3 repeats, frames 0, 20 and 40 pass and 60 is refused. A negative count is taken as 0
    // and launches nothing; the product is formed in 64 bits so that a large count cannot
    // overflow.
    if (f % 20 != 0 || int64_t(f) >= 20 * int64_t(repeats))
        return true;
    const int a = AwayFromFacing(effect);
    if (CEffectPrim* prim = LaunchPrim(effect, 13)) {
        prim->m_lifetime = 15;
        prim->m_angleY = float(a);
        prim->m_angleX = -90.0f;
        OrientXThenY(*prim, -90.0f, float(a));
        prim->m_ownerOffset = {0.0f, -10.0f, 0.0f};
        prim->m_speed = 0.7f;
        SpeedDecay(*prim);
        // Later rings are wider: at frame 40 the top radius is 15 and the bottom radius 10,
        // against 11 and 6 at the start.
        prim->m_topRadius = float(f) * 0.1f + 11.0f;
        prim->m_bottomRadius = float(f) * 0.1f + 6.0f;
        prim->m_height = 2.5f;
        FadeStart(*prim, 2);
        OneTexture(*prim, kRingYellow);
    }
    if (f < 1)
        return true;
    for (int i = 0; i < 4; ++i)
        FrontSpark(effect, a);
    for (int i = 0; i < 4; ++i)
        BackSpark(effect, a);
    return true;
}

bool SonicBlowRing(CVelEffect& effect, const CallArgs&) {
    if (effect.m_frame != 0)
        return true;
    effect_frame::PlayEffectSound(effect, "effect\\assasin_sonicblow.wav");
    const int a = AwayFromFacing(effect);
    // Integer division makes the offsets whole steps: a draw of 7 gives ringA 2, and a draw of 9
    // gives ringB 5, used below as -6. The draws come before the launch, so they are consumed even
    // when it fails.
    const int ringA = (R(10) + 1) / 4;
    const int ringB = (R(20) + 1) / 2;
    (void)Rand();
    CEffectPrim* prim = LaunchPrim(effect, 13);
    if (!prim)
        return true;
    prim->m_lifetime = 12;
    prim->m_angleY = float(a);
    prim->m_angleX = -90.0f;
    OrientXThenY(*prim, -90.0f, float(a));
    prim->m_velocity = Turned(0.0f, -2.0f, 0.0f, prim->m_orientation);
    // Moves the ring one velocity step ahead at launch, so it starts already displaced along its
    // turned axis.
    prim->m_offset.x += prim->m_velocity.x;
    prim->m_offset.y += prim->m_velocity.y;
    prim->m_offset.z += prim->m_velocity.z;
    prim->m_ownerOffset = {float(ringA), float(ringB - 11), 0.0f};
    prim->m_speed = 0.4f;
    SpeedDecay(*prim);
    prim->m_topRadius = 7.0f;
    prim->m_bottomRadius = 4.0f;
    prim->m_height = 3.5f;
    FadeStart(*prim, 2);
    OneTexture(*prim, "effect\\magic_red.tga");
    return true;
}

} // namespace

// Has to run before the behaviours can be reached, as they are private to this source and are
// called through these pointers. The numbers pick the entry, and OwnRoutine's result is used
// directly, so each number needs an existing entry.
void SetRoutines() {
    effect_rows::OwnRoutine(17)->fn = &MagnumBreakRings;
    effect_rows::ProcBlueBurstRings.fn = &BlueBurstRings;
    effect_rows::OwnRoutine(9)->fn = &YellowRingColumn;
    effect_rows::OwnRoutine(34)->fn = &TeleportRing;
    effect_rows::OwnRoutine(35)->fn = &ReadyPortalRings;
    effect_rows::OwnRoutine(36)->fn = &PortalRings;
    effect_rows::OwnRoutine(63)->fn = &BigBlastColumn;
    effect_rows::OwnRoutine(73)->fn = &FacingRings;
    effect_rows::OwnRoutine(81)->fn = &RepeatRingSparks;
    effect_rows::OwnRoutine(122)->fn = &SonicBlowRing;
}

} // namespace ring_blasts
