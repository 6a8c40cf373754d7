// The sprite spark that wanders off the owner, the blue ring column that repeats round it, the
// spiral of sprites that climbs it, and the flash drawn on the screen over it.

#include <new>

#include "common/random.h"
#include "effects/byid/common_frame.h"
#include "effects/byid/effect_routines.h"
#include "effects/byid/spell_circles_and_rays.h"
#include "effects/byid/vel_effect.h"
#include "effects/prim/effect_prim.h"
#include "render/device/texture_manager.h"
#include "render/math/trig_tables.h"
#include "world/game_services.h"

// Primitive fields by what the sprite kinds read: m_angleY is the turn about the vertical axis,
// m_radius/m_radiusSpeed/m_radiusAccel the distance from the owner and its change, m_vertSpeed
// and m_vertAccel the rise, m_speed the flight speed, m_eventPeriod the frames between random
// turns, m_bottomRadius a ring's width, m_segmentAngle a wedge's size, m_ownerOffset the offset
// from the owner.

namespace spell_circles_and_rays {

namespace {

using effect_frame::OneTexture;
using effect_frame::R;
using effect_frame::Turned;
using effect_rows::CallArgs;

constexpr const char* kFlashWave = "effect\\hunter_flasher.wav";

// The particle sprite every spark here draws, its copies taken last.
void SpriteSetUp(CEffectPrim& prim) {
    effect_frame::FolderSprite(prim, "이팩트\\particle1.spr", "이팩트\\particle1.act");
}

// The flash up to the maximum, down to 120 at frame 40 and out by frame 100.
void FlashKeys(CEffectPrim& prim) {
    prim.m_useAlphaKeys = 1;
    prim.m_keyIndex = 0;
    effect_frame::PushAlphaKey(prim, 40.0f, 120.0f, 200.0f);
    effect_frame::PushAlphaKey(prim, 100.0f, 0.0f, 80.0f);
}

constexpr int kSparkLifetime = 140;

bool SpriteSpark(CVelEffect& effect, const CallArgs&) {
    if (effect.m_frame != 0)
        return true;
    CEffectPrim* prim = effect_frame::LaunchPrim(effect, 5, 0.0f, 0.0f, 0.0f);
    if (!prim)
        return true;
    prim->m_flags |= 0x4 | 0x80;
    prim->m_lifetime = kSparkLifetime;
    effect.m_lifetime = kSparkLifetime;
    prim->m_speed = float(R(35) + 15) / 100.0f;
    prim->m_angleY = float(R(360));
    prim->m_angleX = float(R(360));
    // MakeRotationY overwrites the matrix and the tilt about X is added to it, so the two calls
    // cannot be swapped, and the offset below needs the finished matrix.
    prim->m_orientation.MakeRotationY(GetRadian(int32_t(prim->m_angleY)));
    prim->m_orientation.RotateX(GetRadian(int32_t(prim->m_angleX)));
    const Vector3d v = Turned(0.0f, 0.0f, float(R(13) + 2), prim->m_orientation);
    prim->m_ownerOffset = {v.x, v.y - 10.0f, v.z};
    // R(n) gives 0 to n - 1, so the added 5 keeps the period from being 0; it runs from 5 to 29
    // frames.
    prim->m_eventPeriod = R(25) + 5;
    prim->m_scale = float(R(70) + 30) / 100.0f;
    prim->m_alpha = 0.0f;
    prim->m_alphaMax = 80.0f;
    prim->m_alphaSpeed = prim->m_alphaMax / 1.5f;
    FlashKeys(*prim);
    SpriteSetUp(*prim);
    return true;
}

constexpr int kColumnCycle = 145;
constexpr int kColumnRingStep = 28;
constexpr int kColumnLastRing = 116;
constexpr int kColumnSpriteStep = 10;

void ColumnGlow(CVelEffect& effect) {
    CEffectPrim* prim = effect_frame::LaunchPrim(effect, 12, 0.0f, 0.0f, 0.0f);
    if (!prim)
        return;
    // The glow outlives the 145-frame cycle by 13 frames, so the next one rises while this one
    // fades: its fade starts at 148, which is frame 3 of the next cycle.
    prim->m_lifetime = 158;
    prim->m_flags |= 0x1;
    prim->m_radius = 15.0f;
    prim->m_ownerOffset.y = -1.0f;
    prim->m_angleX = 90.0f;
    prim->m_alpha = 0.0f;
    prim->m_alphaMax = 128.0f;
    prim->m_alphaSpeed = prim->m_alphaMax / 10.0f;
    prim->m_fadeStartFrame = prim->m_lifetime - 10;
    prim->InitSpriteCopies();
    OneTexture(*prim, "effect\\alpha_down.tga");
}

void ColumnRing(CVelEffect& effect) {
    CEffectPrim* prim = effect_frame::LaunchPrim(effect, 12, 0.0f, 0.0f, 0.0f);
    if (!prim)
        return;
    prim->m_lifetime = 80;
    prim->m_bottomRadius = 4.0f;
    prim->m_angleX = 90.0f;
    prim->m_ownerOffset.y = -1.0f;
    prim->m_orientation.MakeRotationX(GetRadian(int32_t(prim->m_angleX)));
    prim->m_radius = 14.0f;
    // Over 80 frames the radius shrinks by 12, from 14 to 2, so the ring closes in without
    // crossing the centre. At this speed a lifetime above 93 would take it below zero.
    prim->m_radiusSpeed = -0.15f;
    prim->m_alpha = 5.0f;
    prim->m_alphaMax = 200.0f;
    prim->m_alphaSpeed = 10.0f;
    // A key with no key flag set: written, never read.
    prim->m_keyFrames.push_back(20.0f);
    prim->m_keyValues.push_back(0.0f);
    prim->m_fadeStartFrame = prim->m_lifetime - prim->m_lifetime / 5;
    prim->InitSpriteCopies();
    OneTexture(*prim, "effect\\ring_blue.tga");
}

void ColumnSprite(CVelEffect& effect) {
    CEffectPrim* prim = effect_frame::LaunchPrim(effect, 7, 0.0f, 0.0f, 0.0f);
    if (!prim)
        return;
    // The division is between ints and gives 0 or 1, so the radius is either 5 or 5.75.
    prim->m_radius = 5.0f + 0.75f * float(R(200) / 100);
    prim->m_radiusSpeed = 0.0005f;
    prim->m_lifetime = 130;
    // The draw thrown away after this still moves the random sequence on; without it the later
    // draws would change.
    prim->m_angleY = float(R(360));
    (void)Rand();
    prim->m_angleYSpeed = 2.0f;
    prim->m_vertSpeed = -0.2f;
    // Works against the speed: -0.2 / 130 / -1.5 is about 0.001, which over 130 frames takes off
    // two thirds of it. The sprite slows to about -0.067 and does not reverse.
    prim->m_vertAccel = prim->m_vertSpeed / float(prim->m_lifetime) / -1.5f;
    prim->m_orientation.MakeRotationY(GetRadian(int32_t(prim->m_angleY)));
    prim->m_ownerOffset = Turned(0.0f, 0.0f, prim->m_radius, prim->m_orientation);
    prim->m_scale = float(R(10) / 10) + 0.7f;
    prim->m_fadeStartFrame = prim->m_lifetime - prim->m_lifetime / 3;
    SpriteSetUp(*prim);
}

bool BlueRingColumn(CVelEffect& effect, const CallArgs&) {
    // The reset comes before the frame tests, so frame 145 is handled as frame 0 and one cycle
    // covers the frames 0 to 144.
    if (effect.m_frame == kColumnCycle)
        effect.m_frame = 0;
    const int f = effect.m_frame;
    if (f == 0)
        ColumnGlow(effect);
    // Rings start at 0, 28, 56, 84 and 112. The limit of 116 drops the one at 140, leaving a gap
    // before the cycle restarts. The test for f >= 0 matters because a negative multiple also has
    // remainder 0.
    if (f >= 0 && f <= kColumnLastRing && f % kColumnRingStep == 0)
        ColumnRing(effect);
    if (f >= 0 && f % kColumnSpriteStep == 0)
        ColumnSprite(effect);
    return true;
}

constexpr int kSpiralStep = 10;
constexpr int kSpiralSpan = 500;

bool SpriteSpiral(CVelEffect& effect, const CallArgs&) {
    effect_frame::FollowOwner(effect);
    if (effect.m_frame < 0 || effect.m_frame % kSpiralStep != 0)
        return true;
    // Each tenth frame lowers the lifetime as the counter rises, and the two meet at frame 250,
    // where 500 - 250 = 250. It is set before the launch, so a failed launch does not change the
    // effect's length.
    effect.m_lifetime = kSpiralSpan - effect.m_frame;
    CEffectPrim* prim = effect_frame::LaunchPrim(effect, 7, 0.0f, 0.0f, 0.0f);
    if (!prim)
        return true;
    prim->m_lifetime = 300;
    prim->m_radius = 0.1f;
    // With the key below, the radius grows from 0.1 to about 14.35 by frame 95, then shrinks at
    // the same rate and is back near 0.1 at frame 190.
    prim->m_radiusSpeed = 0.15f;
    prim->m_vertSpeed = 0.15f;
    prim->m_angleY = 2.0f;
    prim->m_angleYSpeed = 8.0f;
    prim->m_angleYAccel = -0.01f;
    prim->m_scale = 1.2f;
    prim->m_orientation.MakeRotationY(GetRadian(int32_t(prim->m_angleY)));
    prim->m_ownerOffset = Turned(0.0f, -30.0f, prim->m_radius, prim->m_orientation);
    // At its frame 95 the sprite turns back in towards the owner.
    prim->m_useRadiusKeys = 1;
    prim->m_keyIndex = 0;
    // The key list is shared, and m_useRadiusKeys makes its values a radius speed and
    // acceleration. The current acceleration is handed back in, so only the speed changes.
    effect_frame::PushAlphaKey(*prim, 95.0f, -0.15f, prim->m_radiusAccel);
    SpriteSetUp(*prim);
    return true;
}

void FlashCentre(CVelEffect& effect) {
    CEffectPrim* prim = effect_frame::LaunchPrim(effect, 15, 0.0f, 0.0f, 0.0f);
    if (!prim)
        return;
    prim->m_lifetime = 70;
    prim->m_flags = 0x41;
    prim->m_renderFlags |= 2;
    prim->m_ownerOffset.y = -10.0f;
    prim->m_width = 20.0f;
    prim->m_height = 20.0f;
    prim->m_alpha = 0.0f;
    prim->m_alphaMax = 200.0f;
    prim->m_alphaSpeed = prim->m_alphaMax / 6.0f;
    FlashKeys(*prim);
    // The lifetime of 70 ends before the key at frame 100, so the fade from frame 60 is what takes
    // the flash out.
    prim->m_fadeStartFrame = prim->m_lifetime - 10;
    OneTexture(*prim, "effect\\thunder_center.bmp");
}

void FlashWedge(CVelEffect& effect) {
    CEffectPrim* prim = effect_frame::LaunchPrim(effect, 3, 0.0f, 0.0f, 0.0f);
    if (!prim)
        return;
    prim->m_lifetime = 70;
    prim->m_ownerOffset.y = -40.0f;
    prim->m_angleY = float(R(360));
    prim->m_angleYSpeed = float(R(60) + 10) / 10.0f;
    // The turn slows by two thirds over the lifetime and keeps its direction: a speed of 6 ends
    // near 2.
    prim->m_angleYAccel = prim->m_angleYSpeed / float(prim->m_lifetime) / -1.5f;
    prim->m_segmentAngle = float(R(25) + 5) / 10.0f;
    prim->m_height = float(R(40) + 20);
    prim->m_heightSpeed = float(R(30) + 50) / 10.0f;
    prim->m_alpha = 0.0f;
    prim->m_alphaMax = 200.0f;
    prim->m_alphaSpeed = prim->m_alphaMax / 10.0f;
    prim->m_fadeStartFrame = prim->m_lifetime - prim->m_lifetime / 3;
    OneTexture(*prim, "EFFECT\\alpha_center.tga");
}

constexpr int kFlashWedges = 20;

bool ScreenFlash(CVelEffect& effect, const CallArgs&) {
    if (effect.m_frame == 0)
        effect_frame::PlayEffectSound(effect, kFlashWave);
    effect_frame::ScreenAnchor(effect);
    if (effect.m_frame != 0)
        return true;
    FlashCentre(effect);
    // Each wedge draws its own angle, size and growth; one that fails to launch is skipped and the
    // loop goes on.
    for (int i = 0; i < kFlashWedges; ++i)
        FlashWedge(effect);
    return true;
}

} // namespace

void SetSparkRoutines() {
    using namespace effect_rows;
    ProcessSpriteSpark.fn = &SpriteSpark;
    ProcessBlueRingColumn.fn = &BlueRingColumn;
    ProcessSpriteSpiral.fn = &SpriteSpiral;
    ProcessScreenFlash.fn = &ScreenFlash;
}

} // namespace spell_circles_and_rays
