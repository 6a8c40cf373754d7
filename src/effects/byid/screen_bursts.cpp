// Bursts drawn flat on the screen at the owner's place, which is projected again on every step
// so that they stay on it while it or the camera moves: the endure glow with its rays, drifting
// sand, the napalm blasts, the agility icons with their glows, the fire ring flash, the bash
// burst, the adrenaline rays and the stone curse glow.

#include <cstdio>

#include "common/random.h"
#include "effects/byid/bursts_tints_and_icons.h"
#include "effects/byid/common_frame.h"
#include "effects/byid/effect_routines.h"
#include "effects/byid/owner_sprite_steps.h"
#include "effects/byid/vel_effect.h"
#include "effects/prim/effect_prim.h"
#include "render/math/trig_tables.h"

namespace screen_bursts {

namespace {

using effect_frame::FadeStart;
using effect_frame::LaunchPrim;
using effect_frame::OneTexture;
using effect_frame::PerFrame;
using effect_frame::PlayEffectSound;
using effect_frame::R;
using effect_frame::ScreenAnchor;
using effect_rows::CallArgs;
using owner_steps::FadeIn;

constexpr const char* kAlphaDown = "effect\\alpha_down.tga";
// StoneCurseGlow names the same picture with a lower-case folder, so the two spellings are
// different strings to a comparison that minds case.
constexpr const char* kAlphaCenterUpper = "EFFECT\\alpha_center.tga";
constexpr const char* kGlowTexture = "effect\\ac_center2.tga";
// The sub-type of the screen kind stepped on every frame, not only on due world steps.
constexpr uint8_t kEveryFrameState = 99;
// Sizes both static arrays in BlastTextures and is the count handed over with them. Raising it
// needs as many numbered texture files, since the names are made from 1 up to this number.
constexpr int kBlastTextures = 8;

// The state is written after OneTexture so that this value is the one that stands. The default 0
// is the plain sub-type; the rising agility effect passes kEveryFrameState instead.
void ScreenTexture(CEffectPrim& p, const char* name, uint8_t state = 0) {
    OneTexture(p, name);
    p.m_elements[0].state = state;
}

// Launched once, on frame 0. The lifetime has to be in place before the event period, which is
// worked out from it, and the period before the two accelerations that are spread over it.
void EndureGlow(CVelEffect& effect) {
    PlayEffectSound(effect, "effect\\EF_Endure.wav");
    CEffectPrim* p = LaunchPrim(effect, 0);
    if (!p)
        return;
    p->m_lifetime = effect.m_lifetime;
    p->m_flags |= 0x2;
    p->m_ownerOffset.y = -20.0f;
    p->m_width = 150.0f;
    p->m_height = 150.0f;
    // Negative speeds shrink the glow from 150 while the accelerations below have the opposite
    // sign, so the shrinking slows down as the event period runs.
    p->m_widthSpeed = -5.0f;
    p->m_heightSpeed = -5.0f;
    p->m_eventPeriod = p->m_lifetime - 35;
    // A lifetime a message cut to 35 or less leaves no time to slow down: the glow shrinks
    // evenly then.
    p->m_widthAccel = PerFrame(-p->m_widthSpeed, p->m_eventPeriod);
    p->m_heightAccel = PerFrame(-p->m_heightSpeed, p->m_eventPeriod);
    FadeIn(*p, 20);
    FadeStart(*p, 3);
    ScreenTexture(*p, "effect\\endure.tga");
}

// Places one ray on a circle round the owner and sends it inwards. Both angles take the same draw
// as the offset, so the ray points along the line from the centre to its own place.
void EndureRay(CVelEffect& effect) {
    CEffectPrim* p = LaunchPrim(effect, 0);
    if (!p)
        return;
    p->m_lifetime = 40;
    const int a = R(360);
    p->m_angleZ = float(a);
    p->m_angleY = float(a);
    // The negative speed runs against the ray's angle, towards the centre. It is braked over the
    // 40 frames of life, a loss of 0.1 a frame, so the ray covers about 80 of its 100 to 139 units
    // and stops short of the middle.
    p->m_speed = -4.0f;
    p->m_speedAccel = -PerFrame(p->m_speed, p->m_lifetime);
    p->m_width = float(R(100) + 60) / 100.0f;
    p->m_height = float(R(20) + 30);
    FadeIn(*p, 20);
    FadeStart(*p, 3);
    const float d = float(R(40) + 100);
    // Angle 0 is straight up, because screen y grows downwards: with a = 0 and d = 100 the offset
    // is (0, -120), and with a = 90 it is (100, -20). The extra -20 puts the centre where
    // EndureGlow has it.
    p->m_ownerOffset.x = GetSin(a) * d;
    p->m_ownerOffset.y = -d * GetCos(a) - 20.0f;
    ScreenTexture(*p, kAlphaDown);
}

bool Endure(CVelEffect& effect, const CallArgs&) {
    ScreenAnchor(effect);
    if (effect.m_frame == 0)
        EndureGlow(effect);
    // One ray a frame on frames 0 to 49, so about 40 are alive at once when each lives 40 frames.
    if (effect.m_frame < 50)
        EndureRay(effect);
    return true;
}

bool SandDrift(CVelEffect& effect, const CallArgs&) {
    ScreenAnchor(effect);
    // Even frames below 60 pass, which gives 30 launches, on 0, 2 and so on up to 58. The anchor
    // is refreshed before this test because grains already in the air still need it.
    if (effect.m_frame % 2 != 0 || effect.m_frame >= 60)
        return true;
    CEffectPrim* p = LaunchPrim(effect, 0);
    if (!p)
        return true;
    // A plain assignment, so flags the launch may have set are dropped; EndureGlow and BashFlash
    // add theirs with an or instead.
    p->m_flags = 0x8;
    // Each grain loses 0 to 99 frames of the effect's lifetime, so grains launched close together
    // do not vanish together.
    p->m_lifetime = effect.m_lifetime - R(100);
    p->m_speed = float(R(300) + 260) / 100.0f;
    p->m_angleY = float(R(15) + 130);
    p->m_width = 30.0f;
    p->m_height = 30.0f;
    // The range is -500 to 139, weighted to the left, and y runs from -240 to -191. Grains
    // therefore start high and mostly left of the owner, and their angle of 130 to 144 carries
    // them down and to the right.
    p->m_ownerOffset.x = float(R(640) - 500);
    p->m_ownerOffset.y = float(R(50) - 240);
    p->m_eventPeriod = R(10) + 10;
    p->m_alpha = 128.0f;
    FadeStart(*p, 3);
    p->m_frameCount = 1;
    ScreenTexture(*p, "effect\\sand1.bmp");
    return true;
}

// The eight numbered blast textures, their names made once.
const char* const* BlastTextures() {
    static char names[kBlastTextures][64];
    static const char* table[kBlastTextures];
    // Static storage starts as zeros, so a null first entry means the names have not been made
    // yet. The names are static as well, because the table holds pointers into them that must
    // outlive this call.
    if (!table[0]) {
        const char* stem = effect_frame::Res("effect\\폭발");
        for (int i = 0; i < kBlastTextures; ++i) {
            std::snprintf(names[i], sizeof names[i], "%s%d.TGA", stem, i + 1);
            table[i] = names[i];
        }
    }
    return table;
}

bool NapalmBeatBlast(CVelEffect& effect, const CallArgs&) {
    ScreenAnchor(effect);
    // One blast on each of frames 0 to 14, 15 in all. With 30 frames of life, the last is still
    // showing well after launching has stopped.
    if (effect.m_frame < 0 || effect.m_frame > 14)
        return true;
    if (effect.m_frame == 0)
        PlayEffectSound(effect, "effect\\EF_NapalmBeat.wav");
    CEffectPrim* p = LaunchPrim(effect, 0);
    if (!p)
        return true;
    p->m_lifetime = 30;
    const float r = float(R(50) + 10);
    const int a = R(360);
    // The same circle layout as EndureRay, with a radius of 10 to 59 and the centre 20 above the
    // anchor.
    p->m_ownerOffset.x = GetSin(a) * r;
    p->m_ownerOffset.y = -r * GetCos(a) - 20.0f;
    p->m_height = float(R(40) + 20);
    p->m_width = p->m_height;
    FadeIn(*p, 10);
    FadeStart(*p, 3);
    p->m_loopAnim = 0;
    p->m_animInterval = 2;
    effect_frame::SetPrimTextures(*p, BlastTextures(), kBlastTextures);
    // Set by hand because this primitive takes a texture table and so does not pass through
    // ScreenTexture.
    p->m_elements[0].state = 0;
    return true;
}

// A glow that rises (or sinks) from a point 2 to 8 units round the owner.
CEffectPrim* AgilityGlow(CVelEffect& effect, float turnX, float dy) {
    CEffectPrim* p = LaunchPrim(effect, 16);
    if (!p)
        return nullptr;
    p->m_lifetime = 50;
    // The orientation serves twice. The random turn about y only picks the starting point; once
    // the offset has been taken from it, the tilt by turnX replaces it as the glow's own
    // direction. Swapping the two steps would place the glows by the tilt.
    effect_frame::MakeRotY(p->m_orientation, float(R(360)));
    p->m_ownerOffset = effect_frame::Turned(0.0f, 0.0f, float(R(7) + 2), p->m_orientation);
    p->m_ownerOffset.y += dy;
    effect_frame::MakeRotX(p->m_orientation, turnX);
    return p;
}

// Reads m_lifetime, so it must follow AgilityGlow, which sets 50: alpha climbs by 10 a frame to
// 200 in 20 frames, and the fade begins at frame 30.
void GlowLook(CEffectPrim& p, uint8_t state) {
    p.m_width = float(R(60) + 30) / 10.0f;
    p.m_height = 0.18f;
    p.m_alpha = 0.0f;
    p.m_alphaMax = 200.0f;
    p.m_alphaSpeed = p.m_alphaMax / 20.0f;
    p.m_fadeStartFrame = p.m_lifetime - 20;
    ScreenTexture(p, kGlowTexture, state);
}

// The stat icon over the owner, fading in over 15 frames and out over its last 15.
CEffectPrim* AgilityIcon(CVelEffect& effect, const char* wave) {
    // Played before the launch, so the sound is heard even when no primitive can be had.
    PlayEffectSound(effect, wave);
    CEffectPrim* p = LaunchPrim(effect, 0);
    if (!p)
        return nullptr;
    p->m_lifetime = effect.m_lifetime;
    return p;
}

// The fades promised for AgilityIcon are set here, by a second call. It needs the lifetime already
// written, since the fade start is counted back from it.
void IconFade(CEffectPrim& p) {
    p.m_alpha = 0.0f;
    p.m_alphaMax = 200.0f;
    p.m_alphaSpeed = p.m_alphaMax / 15.0f;
    p.m_fadeStartFrame = p.m_lifetime - 15;
}

bool IncreaseAgility(CVelEffect& effect, const CallArgs&) {
    ScreenAnchor(effect);
    effect_frame::FollowOwner(effect);
    if (effect.m_frame == 0) {
        if (CEffectPrim* p = AgilityIcon(effect, "effect\\EF_IncAgility.wav")) {
            p->m_angleY = 0.0f;
            p->m_speed = 1.5f;
            p->m_speedAccel = PerFrame(p->m_speed, p->m_lifetime, -1.2f);
            p->m_width = 40.0f;
            p->m_height = 20.0f;
            IconFade(*p);
            ScreenTexture(*p, "effect\\agi_up.bmp", kEveryFrameState);
        }
    }
    // No upper frame limit: a glow is launched on every even frame for as long as the effect is
    // stepped. At 50 frames of life that keeps about 25 going.
    if (effect.m_frame % 2 == 0) {
        if (CEffectPrim* p = AgilityGlow(effect, 90.0f, 0.0f)) {
            p->m_speed = float(R(50) + 20) / 100.0f;
            GlowLook(*p, kEveryFrameState);
        }
    }
    return true;
}

bool DecreaseAgility(CVelEffect& effect, const CallArgs&) {
    ScreenAnchor(effect);
    effect_frame::FollowOwner(effect);
    if (effect.m_frame == 0) {
        if (CEffectPrim* p = AgilityIcon(effect, "effect\\EF_DecAgility.wav")) {
            // The icon starts 80 above the anchor and, with its angle of 180, travels down, where
            // the one for IncreaseAgility starts at the anchor and travels up.
            p->m_ownerOffset.y -= 80.0f;
            p->m_angleY = 180.0f;
            p->m_speed = 1.0f;
            p->m_speedAccel = -PerFrame(p->m_speed, p->m_lifetime);
            p->m_width = 40.0f;
            p->m_height = 10.0f;
            IconFade(*p);
            ScreenTexture(*p, "effect\\slow.bmp");
        }
    }
    if (effect.m_frame % 2 == 0) {
        // The tilt has the opposite sign to the rising glow and the start is 20 higher. No start
        // speed is given here, only a small acceleration, so the glow gathers pace as it sinks.
        if (CEffectPrim* p = AgilityGlow(effect, -90.0f, -20.0f)) {
            p->m_speedAccel = 0.015f;
            GlowLook(*p, 0);
        }
    }
    return true;
}

bool FireRingFlash(CVelEffect& effect, const CallArgs&) {
    ScreenAnchor(effect);
    // A draw whose value nothing reads, kept so that later draws fall as they always did.
    (void)Rand();
    if (effect.m_frame != 0)
        return true;
    CEffectPrim* p = LaunchPrim(effect, 0);
    if (!p)
        return true;
    p->m_lifetime = 30;
    p->m_ownerOffset.y = -20.0f;
    p->m_width = 10.0f;
    p->m_height = 10.0f;
    p->m_widthSpeed = 5.7f;
    p->m_heightSpeed = 5.7f;
    p->m_angleZ = 0.0f;
    p->m_angleZSpeed = -18.0f;
    // The brake has the opposite sign to the spin: -18 over 30 frames is -0.6, and divided by -2.5
    // it is 0.24 a frame. That takes off 7.2 by the end, so the ring is still turning at about
    // -10.8 when it goes.
    p->m_angleZAccel = PerFrame(p->m_angleZSpeed, p->m_lifetime) / -2.5f;
    FadeStart(*p, 2);
    ScreenTexture(*p, "effect\\FireRing.tga");
    return true;
}

// A light ray turning round the anchor, the shape the bursts share.
CEffectPrim* TurningRay(CVelEffect& effect, int lifetime) {
    CEffectPrim* p = LaunchPrim(effect, 3);
    if (!p)
        return nullptr;
    p->m_lifetime = lifetime;
    p->m_ownerOffset.y = -40.0f;
    return p;
}

// Needs m_lifetime, which TurningRay sets. The brake takes two thirds of the turning speed over
// the ray's life: a speed of 6 over 20 frames loses 0.2 a frame and ends near 2.
void RayTurn(CEffectPrim& p) {
    p.m_angleY = float(R(360));
    p.m_angleYSpeed = float(R(60) + 10) / 10.0f;
    p.m_angleYAccel = PerFrame(p.m_angleYSpeed, p.m_lifetime) / -1.5f;
    p.m_segmentAngle = float(R(25) + 5) / 10.0f;
}

void BashFlash(CVelEffect& effect) {
    CEffectPrim* p = LaunchPrim(effect, 4);
    if (!p)
        return;
    p->m_radius = 370.0f;
    // A radius of 370 losing 18.5 a frame closes to nothing in 20 frames, which is the lifetime
    // set on the next line. Change the two together.
    p->m_radiusSpeed = -(p->m_radius / 20.0f);
    p->m_lifetime = 20;
    p->m_flags |= 0x1;
    p->m_ownerOffset.y = -40.0f;
    p->m_alpha = 0.0f;
    p->m_alphaMax = 130.0f;
    p->m_alphaSpeed = p->m_alphaMax / 6.0f;
    p->m_fadeStartFrame = p->m_lifetime - 10;
    OneTexture(*p, kAlphaDown);
}

void BashRay(CVelEffect& effect) {
    CEffectPrim* p = TurningRay(effect, 20);
    if (!p)
        return;
    p->m_eventPeriod = -1;
    // The ray keeps where the owner stood on the ground in its velocity.
    if (const CRenderObject* owner = effect.OwnerObject()) {
        // The velocity is used as storage here: its y holds the owner's z, not a height. Without
        // an owner object both keep what the launch gave them.
        p->m_velocity.x = owner->m_pos.x;
        p->m_velocity.y = owner->m_pos.z;
    }
    RayTurn(*p);
    p->m_height = float(R(30) + 350);
    p->m_heightSpeed = -float(R(30) + 150) / 10.0f;
    p->m_alpha = 0.0f;
    p->m_alphaMax = 150.0f;
    p->m_alphaSpeed = p->m_alphaMax / 10.0f;
    FadeStart(*p, 3);
    OneTexture(*p, kAlphaCenterUpper);
}

void BashRing(CVelEffect& effect) {
    CEffectPrim* p = LaunchPrim(effect, 15);
    if (!p)
        return;
    p->m_lifetime = 30;
    p->m_angleZ = 90.0f;
    p->m_widthSpeed = 1.5f;
    p->m_heightSpeed = 1.5f;
    p->m_ownerOffset.y = -7.0f;
    p->m_widthAccel = p->m_widthSpeed / 10.0f;
    p->m_heightAccel = p->m_heightSpeed / 10.0f;
    p->m_alpha = 150.0f;
    p->m_fadeStartFrame = p->m_lifetime - 10;
    // From frame 15 the four next values take over. A speed of 0.5 losing 0.0333 a frame reaches
    // zero after 15 more frames, just as the 30 frames of life end, so the ring bursts open and
    // then settles.
    p->m_changeFrame = 15;
    p->m_nextWidthSpeed = 0.5f;
    p->m_nextWidthAccel = -0.033333335f;
    p->m_nextHeightSpeed = 0.5f;
    p->m_nextHeightAccel = -0.033333335f;
    p->InitSpriteCopies();
    OneTexture(*p, "effect\\ring_liner.tga");
}

bool BashBurst(CVelEffect& effect, const CallArgs&) {
    // The parts are timed apart: flash and rays on frame 0, living 20 frames, the sound on 37 and
    // the ring on 50. An effect that ends earlier never reaches the later ones.
    if (effect.m_frame == 37)
        PlayEffectSound(effect, "effect\\EF_Bash.wav");
    ScreenAnchor(effect);
    if (effect.m_frame == 0) {
        BashFlash(effect);
        for (int i = 0; i < 5; ++i)
            BashRay(effect);
    }
    effect_frame::FollowOwner(effect);
    if (effect.m_frame == 50)
        BashRing(effect);
    return true;
}

void AdrenalineRay(CVelEffect& effect) {
    CEffectPrim* p = TurningRay(effect, 80);
    if (!p)
        return;
    RayTurn(*p);
    p->m_height = 0.0f;
    p->m_heightSpeed = float(R(20) + 50) / 13.0f;
    // The ray grows for 40 frames at about 3.8 to 5.3 a frame, reaching roughly 154 to 212. Then
    // the next height speed of 0 freezes its length and the next speed of 1.5 to 2.4 sets it
    // moving for its other 40 frames.
    p->m_changeFrame = 40;
    p->m_nextSpeed = float(R(10) + 15) / 10.0f;
    p->m_nextSpeedAccel = 0.0f;
    p->m_nextHeightSpeed = 0.0f;
    OneTexture(*p, kAlphaCenterUpper);
}

void AdrenalineParticle(CVelEffect& effect, int a) {
    CEffectPrim* p = LaunchPrim(effect, 7);
    if (!p)
        return;
    p->m_lifetime = 100;
    p->m_radius = 7.0f;
    p->m_vertSpeed = -0.1f;
    p->m_vertAccel = -0.002f;
    p->m_angleY = float(a);
    p->m_angleYAccel = 0.2f;
    // The frame term matches the speed of particles launched later with that of older ones. The
    // one caller launches on frame 0, so the speed starts at 0.3.
    p->m_angleYSpeed = p->m_angleYAccel * float(effect.m_frame) + 0.3f;
    p->m_scale = 1.2f;
    effect_frame::MakeRotY(p->m_orientation, float(a));
    FadeStart(*p, 10);
    effect_frame::FolderSprite(*p, "이팩트\\particle1.spr", "이팩트\\particle1.act");
}

bool AdrenalineRush(CVelEffect& effect, const CallArgs&) {
    if (effect.m_frame == 0) {
        // Overrides the lifetime the effect came with, on its first frame, so that it outlasts the
        // second sound on frame 30 and the particles' 100 frames.
        effect.m_lifetime = 300;
        PlayEffectSound(effect, "effect\\black_adrenalinerush_a.wav");
    }
    if (effect.m_frame == 30)
        PlayEffectSound(effect, "effect\\black_adrenalinerush_b.wav");
    ScreenAnchor(effect);
    if (effect.m_frame != 0)
        return true;
    for (int i = 0; i < 20; ++i)
        AdrenalineRay(effect);
    for (int a : {0, 90, 180, 270})
        AdrenalineParticle(effect, a);
    return true;
}

bool StoneCurseGlow(CVelEffect& effect, const CallArgs&) {
    ScreenAnchor(effect);
    if (effect.m_frame != 0)
        return true;
    PlayEffectSound(effect, "effect\\EF_StoneCurse.wav");
    CEffectPrim* p = LaunchPrim(effect, 4);
    if (!p)
        return true;
    p->m_lifetime = effect.m_lifetime;
    // The fade begins at once and runs through the glow's whole life, while the radius grows at a
    // falling rate.
    p->m_fadeStartFrame = 0;
    p->m_ownerOffset.y = -20.0f;
    p->m_segmentAngle = 10.0f;
    p->m_bottomRadius = 10.0f;
    p->m_radiusSpeed = 7.0f;
    p->m_radiusAccel = PerFrame(p->m_radiusSpeed, p->m_lifetime + 40, -2.0f);
    OneTexture(*p, "effect\\alpha_center.tga");
    return true;
}

} // namespace

// The routines have internal linkage, so these pointers are how the rest of the program reaches
// them. Each lookup result is used without a null test: every number here must have a row.
void SetRoutines() {
    effect_rows::OwnRoutine(11)->fn = &Endure;
    effect_rows::OwnRoutine(46)->fn = &SandDrift;
    effect_rows::OwnRoutine(32)->fn = &NapalmBeatBlast;
    effect_rows::OwnRoutine(37)->fn = &IncreaseAgility;
    effect_rows::OwnRoutine(38)->fn = &DecreaseAgility;
    effect_rows::OwnRoutine(50)->fn = &FireRingFlash;
    effect_rows::OwnRoutine(82)->fn = &BashBurst;
    effect_rows::OwnRoutine(98)->fn = &AdrenalineRush;
    effect_rows::OwnRoutine(121)->fn = &StoneCurseGlow;
}

} // namespace screen_bursts
