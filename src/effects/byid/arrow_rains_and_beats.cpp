// Bolts that rain down on the owner from high beside it, one every ten frames for as many as
// the effect's level asks, with a ring wherever one lands; and the beat that surrounds the owner
// with glows, then strikes with a counted run of small rings.

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

#include "actors/game_object.h"
#include "effects/byid/common_frame.h"
#include "effects/byid/effect_routines.h"
#include "effects/byid/orbits_sprays_and_stones.h"
#include "effects/byid/owner_sprite_steps.h"
#include "effects/byid/vel_effect.h"
#include "effects/prim/effect_prim.h"
#include "render/math/trig_tables.h"

namespace arrow_rains {

int g_blitzBeatRingCount = 0;

namespace {

using effect_frame::FloatToInt;
using effect_frame::LaunchPrim;
using effect_frame::OneTexture;
using effect_frame::R;
using effect_frame::Res;
using effect_rows::CallArgs;

// The frame the rain starts on; from then on the level counts frames, ten to an arrow.
constexpr int kRainStart = 12;
constexpr int kArrowPeriod = 10;

struct RainLook {
    const char* wavePattern; // with the 1 to 3 of the sound's draw
    float width, height;
    bool flaming; // six animated flame textures; else the one ice texture
    const char* ringTexture;
};

constexpr RainLook kFireRain = {"effect\\EF_FireArrow%d.wav", 14.0f, 3.5f, true,
                                "effect\\ring_yellow.tga"};
constexpr RainLook kIceRain = {"effect\\EF_IceArrow%d.wav", 11.5f, 3.8f, false,
                               "effect\\ring_blue.tga"};

// The numbered sound, formatted into a bounded name.
void NumberedSound(const CVelEffect& effect, const char* pattern, int n) {
    char name[48];
    std::snprintf(name, sizeof name, pattern, n);
    effect_frame::PlayEffectSound(effect, name);
}

void FlameTextures(CEffectPrim& p) {
    const char* const names[6] = {
        Res("effect\\불화살1.tga"), Res("effect\\불화살2.tga"), Res("effect\\불화살3.tga"),
        Res("effect\\불화살4.tga"), Res("effect\\불화살5.tga"), Res("effect\\불화살6.tga"),
    };
    p.m_frameCount = 6;
    p.m_animInterval = 1;
    effect_frame::SetPrimTextures(p, names, 6);
}

// An arrow 60 units up, 25 to 34 out along x and 15 to 24 along z, aimed at a point near the
// effect; its direction stays with the effect for the sparks.
void Arrow(CVelEffect& effect, const RainLook& look) {
    CEffectPrim* p = LaunchPrim(effect, 16);
    if (!p)
        return;
    p->m_lifetime = 70;
    // Bit 4: the arrow tells the effect when it lands.
    p->m_flags = 0x14;
    const int pd = R(10), qd = R(10);
    p->m_ownerOffset = {float(qd + 25), -60.0f, float(pd + 15)};
    const int u = R(4) - 2, w = R(4) - 2;
    p->m_angleY = -GetDirectionAngle(p->m_ownerOffset.x, p->m_ownerOffset.z, float(w), float(u));
    effect.m_angleY = p->m_angleY;
    const float d = std::sqrt(p->m_ownerOffset.x * p->m_ownerOffset.x +
                              p->m_ownerOffset.z * p->m_ownerOffset.z);
    p->m_angleX = GetDirectionAngle(-std::fabs(p->m_ownerOffset.y), d, 0.0f, 0.0f);
    effect.m_angleX = p->m_angleX;
    effect_frame::OrientXThenY(*p, p->m_angleX, p->m_angleY);
    p->m_speed = -2.75f;
    p->m_width = look.width;
    p->m_height = look.height;
    p->m_fadeStartFrame = p->m_lifetime - 20;
    if (look.flaming)
        FlameTextures(*p);
    else
        OneTexture(*p, "effect\\icearrow.tga");
    p->m_elements[0].state = 0;
}

// A spark thrown from the target point along the last arrow's line.
void ArrowSpark(CVelEffect& effect) {
    CEffectPrim* p = LaunchPrim(effect, 5);
    if (!p)
        return;
    p->m_lifetime = R(24) + 6;
    p->m_angleY = effect.m_angleY - 20.0f + float(R(40));
    p->m_angleX = effect.m_angleX - 10.0f + float(R(20));
    effect_frame::OrientXThenY(*p, p->m_angleX, p->m_angleY);
    p->m_ownerOffset = effect.m_targetPos;
    p->m_speed = float(R(90) + 60) / 100.0f;
    p->m_speedAccel = effect_frame::PerFrame(p->m_speed, p->m_lifetime) / -1.5f;
    p->m_scale = float(R(30) + 20) / 100.0f;
    owner_steps::ScaleDecay(*p, -1.0f);
    p->m_fadeStartFrame = 0;
    effect_frame::FolderSprite(*p, "이팩트\\particle4.spr", "이팩트\\particle4.act");
}

void LandingRing(CVelEffect& effect, const char* texture) {
    CEffectPrim* p = LaunchPrim(effect, 12);
    if (!p)
        return;
    p->m_lifetime = 30;
    p->m_angleX = 90.0f;
    p->m_radiusSpeed = 1.2f;
    p->m_radiusAccel = p->m_radiusSpeed / float(p->m_lifetime + 40) * -2.0f;
    p->m_bottomRadius = 10.0f;
    owner_steps::FadeIn(*p, 10.0f);
    p->m_fadeStartFrame = p->m_lifetime - 10;
    p->InitSpriteCopies();
    OneTexture(*p, texture);
}

void ArrowRain(CVelEffect& effect, const RainLook& look, bool sparks) {
    effect_frame::FollowOwner(effect);
    const int f = effect.m_frame;
    if (f == kRainStart) {
        NumberedSound(effect, look.wavePattern, R(3) + 1);
        // A level out of range gives no arrows rather than a wrapped count.
        effect.m_level = std::clamp(effect.m_level, 0, INT_MAX / kArrowPeriod) * kArrowPeriod;
    }
    if (f >= kRainStart && (f - kRainStart) % kArrowPeriod == 0 && f - kRainStart < effect.m_level)
        Arrow(effect, look);
    if (sparks && f > 0 && f % 4 == 0)
        ArrowSpark(effect);
    if (effect.m_phaseFlag != 0) {
        effect.m_phaseFlag = 0;
        LandingRing(effect, look.ringTexture);
    }
}

bool FireArrowRain(CVelEffect& effect, const CallArgs&) {
    ArrowRain(effect, kFireRain, true);
    return true;
}

bool IceArrowRain(CVelEffect& effect, const CallArgs&) {
    ArrowRain(effect, kIceRain, false);
    return true;
}

float OwnerFacing(const CVelEffect& effect) {
    const CRenderObject* owner = effect.OwnerObject();
    return owner ? owner->m_roty : 0.0f;
}

void BeatGlow(CVelEffect& effect) {
    CEffectPrim* p = LaunchPrim(effect, 16);
    if (!p)
        return;
    p->m_lifetime = 20;
    p->m_renderFlags |= 0x200;
    p->m_angleY = OwnerFacing(effect);
    effect_frame::MakeRotY(p->m_orientation, p->m_angleY);
    const int a = R(360);
    const float s = GetSin(a), c = GetCos(a);
    p->m_velocity = effect_frame::Turned(0.0f, 0.0f, 15.0f, p->m_orientation);
    p->m_offset.Add(p->m_velocity);
    p->m_ownerOffset = {3.5f * s, -7.0f, -3.5f * c};
    p->m_speed = -1.2f;
    p->m_speedAccel = -0.1f;
    p->m_width = float(R(40) + 20) / 10.0f;
    p->m_height = 0.2f;
    p->m_widthSpeed = 0.1f;
    p->m_widthAccel = -0.01f;
    p->m_alpha = 0.0f;
    p->m_alphaMax = 250.0f;
    p->m_changeFrame = 10;
    p->m_nextSpeed = -0.3f;
    p->m_nextSpeedAccel = 0.001f;
    p->m_alphaSpeed = p->m_alphaMax * 0.5f;
    p->m_fadeStartFrame = p->m_lifetime - 2;
    OneTexture(*p, "effect\\ac_center2.tga");
    p->m_elements[0].state = 0;
}

void BeatRing(CVelEffect& effect) {
    const int w = FloatToInt(OwnerFacing(effect));
    const int a = R(10) + 1;
    const int b = R(20);
    (void)R(10);
    CEffectPrim* p = LaunchPrim(effect, 13);
    if (!p)
        return;
    p->m_lifetime = 12;
    p->m_angleY = float(w);
    p->m_angleX = -90.0f;
    effect_frame::OrientXThenY(*p, -90.0f, float(w));
    p->m_velocity = effect_frame::Turned(0.0f, -2.0f, 1.0f, p->m_orientation);
    p->m_offset.Add(p->m_velocity);
    p->m_ownerOffset = {float(a / 5), float((b + 1) / 2 - 12), 0.0f};
    p->m_speed = 0.4f;
    effect_frame::SpeedDecay(*p);
    p->m_topRadius = 1.5f;
    p->m_bottomRadius = 0.5f;
    p->m_height = 3.5f;
    effect_frame::FadeStart(*p, 2);
    OneTexture(*p, "effect\\magic_green.tga");
    ++g_blitzBeatRingCount;
}

bool BlitzBeat(CVelEffect& effect, const CallArgs&) {
    const int f = effect.m_frame;
    if (f == 5)
        effect_frame::PlayEffectSound(effect, "effect\\hunter_blitzbeat_1st.wav");
    if (f == 30)
        effect_frame::PlayEffectSound(effect, "effect\\hunter_blitzbeat.wav");
    effect_frame::FollowOwner(effect);
    if (f == 0) {
        g_blitzBeatRingCount = 0;
        for (int k = 0; k < 10; ++k)
            BeatGlow(effect);
    }
    if (f >= 36 && f % 3 == 0 && g_blitzBeatRingCount < effect.m_level)
        BeatRing(effect);
    return true;
}

} // namespace

void SetRoutines() {
    effect_rows::OwnRoutine(31)->fn = &FireArrowRain;
    effect_rows::OwnRoutine(26)->fn = &IceArrowRain;
    effect_rows::OwnRoutine(115)->fn = &BlitzBeat;
}

} // namespace arrow_rains
