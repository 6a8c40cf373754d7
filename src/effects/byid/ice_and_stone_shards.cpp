// Shards of ice and blocks of stone raised out of the ground: trails that walk from the caster
// to the target point, the frost diver's cluster, short walls, rings of spikes, three standing
// stones, and the burst of flat splinters with its puffs of smoke on the screen.

#include <cstdio>

#include "app/mode_messages.h"
#include "effects/byid/common_frame.h"
#include "effects/byid/effect_routines.h"
#include "effects/byid/orbits_sprays_and_stones.h"
#include "effects/byid/owner_sprite_steps.h"
#include "effects/byid/vel_effect.h"
#include "effects/prim/effect_prim.h"
#include "render/math/trig_tables.h"
#include "world/game_services.h"

namespace ice_and_stone {

namespace {

using effect_frame::FloatToInt;
using effect_frame::LaunchPrim;
using effect_frame::OneTexture;
using effect_frame::R;
using effect_rows::CallArgs;

constexpr const char* kIce = "effect\\ice.tga";
constexpr const char* kStone = "effect\\stone.bmp";
// The trail has arrived once its spawn point is this close to the target point.
constexpr float kArrivalDistance = 2.5f;

// A shard stands tilted x degrees about its own x, turned y about the vertical, and is drawn
// as it stands.
void Stand(CEffectPrim& p, float x, float y) {
    effect_frame::OrientXThenY(p, x, y);
    p.m_drawOrientation = p.m_orientation;
}

// Rising at speed 3 that falls away to nothing twice over its life.
void RiseAndSettle(CEffectPrim& p) {
    p.m_speed = 3.0f;
    p.m_speedAccel = effect_frame::PerFrame(p.m_speed, p.m_lifetime, -2.0f);
}

// The walk towards the target point: the effect faces it, and the spawn point starts first units
// along the way; each later step moves it 2 units on.
void StartWalk(CVelEffect& effect, float first) {
    effect.FacePoint(effect.m_targetPos.x, effect.m_targetPos.z);
    Matrix m;
    effect_frame::MakeRotY(m, -float(FloatToInt(effect.m_roty)));
    effect.m_endPos = effect_frame::Turned(0.0f, 0.0f, first, m);
    effect.m_accumVec.Subtract(effect.m_accumVec, effect.m_endPos);
    effect.m_endPos = effect_frame::Turned(0.0f, 0.0f, 2.0f, m);
}

void AdvanceWalk(CVelEffect& effect) {
    effect.m_accumVec.Subtract(effect.m_accumVec, effect.m_endPos);
}

// The spawn point measured against the target point; the effect stays where it is.
void TestArrival(CVelEffect& effect) {
    const Vector3d pos = effect.m_pos;
    effect.m_pos.Add(effect.m_accumVec);
    if (effect.GetDistance(effect.m_targetPos.x, effect.m_targetPos.z) <= kArrivalDistance)
        effect.m_phaseFlag = 1;
    effect.m_pos = pos;
}

// Variant 3 draws its shards in the kind's third mode.
bool IceTrail(CVelEffect& effect, const CallArgs& args) {
    if (effect_frame::Lite())
        return true;
    if (effect.m_frame == 0)
        StartWalk(effect, 5.0f);
    if (effect.m_phaseFlag != 0)
        return true;
    TestArrival(effect);
    if (CEffectPrim* p = LaunchPrim(effect, 9)) {
        p->m_lifetime = 40;
        p->m_flags |= 0x1;
        p->m_elements[0].modes[0] = args.i[0] == 3 ? 3 : 0;
        const int a = R(360);
        const float r = float(R(10) + 5) / 10.0f;
        const Vector3d& at = effect.m_accumVec;
        p->m_ownerOffset = {r * GetSin(a) + at.x, 30.0f + at.y, -r * GetCos(a) + at.z};
        p->m_scale = float(R(40) + 60) / 100.0f;
        p->m_height = float(R(30) + 150) / 10.0f;
        p->m_angleY = float(R(360));
        p->m_angleX = float(R(30) + 75);
        Stand(*p, p->m_angleX, p->m_angleY);
        RiseAndSettle(*p);
        p->m_eventPeriod = 20;
        p->m_fadeStartFrame = p->m_lifetime - 10;
        OneTexture(*p, kIce);
    }
    AdvanceWalk(effect);
    return true;
}

// A stone every third step while the spawn point walks on every step: 6 units between stones.
bool StoneTrail(CVelEffect& effect, const CallArgs&) {
    if (effect.m_frame == 0) {
        effect_frame::PlayEffectSound(effect, "effect\\EF_FrostDiver.wav");
        StartWalk(effect, 2.0f);
    }
    if (effect.m_phaseFlag != 0)
        return true;
    if (effect.m_frame % 3 == 0) {
        TestArrival(effect);
        if (CEffectPrim* p = LaunchPrim(effect, 9)) {
            p->m_flags |= 0x1;
            p->m_lifetime = 40;
            (void)R(360);
            (void)R(10);
            p->m_ownerOffset = {effect.m_accumVec.x, 20.0f + effect.m_accumVec.y,
                                effect.m_accumVec.z};
            p->m_scale = float(R(40) + 60) / 100.0f;
            p->m_height = 10.0f;
            p->m_angleY = float(R(360));
            p->m_angleX = float(R(30) + 75);
            Stand(*p, p->m_angleX, p->m_angleY);
            RiseAndSettle(*p);
            p->m_eventPeriod = 6;
            p->m_fadeStartFrame = p->m_lifetime - 10;
            OneTexture(*p, kStone);
        }
    }
    AdvanceWalk(effect);
    return true;
}

bool FrostDiverShards(CVelEffect& effect, const CallArgs&) {
    if (effect.m_frame != 0)
        return true;
    effect_frame::PlayEffectSound(effect, "effect\\EF_FrostDiver2.wav");
    for (int k = 0; k < 8; ++k) {
        CEffectPrim* p = LaunchPrim(effect, 9);
        if (!p)
            continue;
        p->m_lifetime = 40;
        p->m_flags |= 0x1;
        const int a = R(360);
        const float r = float(R(4) + 1) / 10.0f;
        p->m_ownerOffset = {r * GetSin(a), 30.0f, -r * GetCos(a)};
        p->m_scale = float(R(250) + 100) / 100.0f;
        p->m_height = float(R(100) + 200) / 10.0f;
        p->m_angleY = float(R(360));
        p->m_angleX = float(R(20) + 80);
        Stand(*p, p->m_angleX, p->m_angleY);
        RiseAndSettle(*p);
        p->m_eventPeriod = 20;
        p->m_alpha = 200.0f;
        p->m_fadeStartFrame = p->m_lifetime - 10;
        OneTexture(*p, kIce);
    }
    return true;
}

// Three shards on one line through the effect, standing until the effect is removed.
void Wall(CVelEffect& effect, const char* texture) {
    if (effect.m_frame != 0)
        return;
    effect_frame::PlayEffectSound(effect, "effect\\wizard_icewall.wav");
    effect.m_lifetime = 9999;
    for (int i : {-2, 0, 2}) {
        CEffectPrim* p = LaunchPrim(effect, 9);
        if (!p)
            continue;
        p->m_lifetime = 9999;
        p->m_flags |= 0x1;
        const int a = R(360);
        p->m_ownerOffset = {0.0f, 30.0f, -float(i) * GetCos(a)};
        (void)R(10);
        p->m_scale = 2.5f;
        p->m_height = float(R(100) + 300) / 10.0f;
        p->m_angleY = float(R(360));
        p->m_angleX = float(R(6) + 87);
        p->m_eventPeriod = 20;
        p->m_alpha = 200.0f;
        Stand(*p, p->m_angleX, p->m_angleY);
        p->m_speed = 3.0f;
        // Over 40 frames, not the wall's long life.
        p->m_speedAccel = p->m_speed / 40.0f * -2.0f;
        p->m_fadeStartFrame = p->m_lifetime - 10;
        OneTexture(*p, texture);
    }
}

bool IceWall(CVelEffect& effect, const CallArgs&) {
    Wall(effect, kIce);
    return true;
}

bool StoneWall(CVelEffect& effect, const CallArgs&) {
    Wall(effect, kStone);
    return true;
}

// The camera shaken for 200 ms with the strengths 1, 0.24 and 0.2.
void ShakeForSpikes() {
    CGameServices* mode = GameServices();
    if (!mode)
        return;
    mode->SendMsg(MM_SHAKE_VIEW, 1, 0, 0, 0);
    float strengths[3] = {1.0f, 0.24f, 0.2f};
    mode->SendMsg(MM_SET_VIEW, intptr_t(&strengths[0]), intptr_t(&strengths[1]),
                  intptr_t(&strengths[2]), 0);
}

void CentreSpike(CVelEffect& effect, const char* texture) {
    CEffectPrim* p = LaunchPrim(effect, 9);
    if (!p)
        return;
    p->m_lifetime = 240;
    p->m_flags = 0x1;
    p->m_flags |= 0x2;
    (void)R(360);
    (void)R(10);
    p->m_ownerOffset = {0.0f, 10.0f, 0.0f};
    p->m_scale = float(R(50) + 300) / 100.0f;
    p->m_height = 18.0f;
    p->m_angleY = float(R(360));
    p->m_angleX = float(R(20) + 80);
    Stand(*p, p->m_angleX, p->m_angleY);
    p->m_speed = 1.0f;
    p->m_speedAccel = 0.01f;
    p->m_alpha = 250.0f;
    p->m_eventPeriod = 15;
    p->m_changeFrame = 12;
    p->m_nextSpeed = -1.2f;
    p->m_nextSpeedAccel = 0.0f;
    p->m_fadeStartFrame = p->m_lifetime - 10;
    OneTexture(*p, texture);
}

// Six spikes leaning outwards, each turned somewhere past its sixth of the circle.
void OuterSpikes(CVelEffect& effect, const char* texture) {
    for (int k = 60; k <= 360; k += 60) {
        int e = k - 60 + R(k);
        if (e > 360)
            e = 360;
        CEffectPrim* p = LaunchPrim(effect, 9);
        if (!p)
            continue;
        p->m_lifetime = 240;
        p->m_flags |= 0x1;
        const int a = R(360);
        (void)R(10);
        p->m_ownerOffset = {3.5f * GetSin(a), 20.0f, -3.5f * GetCos(a)};
        p->m_scale = float(R(100) + 400) / 100.0f;
        p->m_height = 20.0f;
        p->m_angleY = float(e);
        p->m_angleX = 100.0f;
        Stand(*p, 100.0f, float(e));
        p->m_speed = 1.5f;
        p->m_speedAccel = 0.0f;
        p->m_alpha = 250.0f;
        p->m_eventPeriod = 2;
        p->m_fadeStartFrame = p->m_lifetime - 10;
        OneTexture(*p, texture);
    }
}

// Variant 2 is the ice spikes with a numbered arrow sound; the others the earth spikes.
bool SpikeBurst(CVelEffect& effect, const CallArgs& args) {
    if (effect.m_frame != 0)
        return true;
    const char* texture = kStone;
    if (args.i[0] == 2) {
        char wave[48];
        std::snprintf(wave, sizeof wave, "effect\\EF_IceArrow%d.wav", R(3) + 1);
        effect_frame::PlayEffectSound(effect, wave);
        texture = kIce;
    } else {
        effect_frame::PlayEffectSound(effect, "effect\\wizard_earthspike.wav");
    }
    ShakeForSpikes();
    CentreSpike(effect, texture);
    OuterSpikes(effect, texture);
    return true;
}

bool ThreeStones(CVelEffect& effect, const CallArgs&) {
    if (effect.m_frame != 0)
        return true;
    effect.m_lifetime = 1000;
    const Vector3d at[3] = {{0.0f, 40.0f, -12.0f}, {12.0f, 40.0f, 6.0f}, {-12.0f, 40.0f, 6.0f}};
    for (int i = 0; i < 3; ++i) {
        CEffectPrim* p = LaunchPrim(effect, 9);
        if (!p)
            continue;
        p->m_flags |= 0x1;
        p->m_renderFlags |= 0x200;
        p->m_lifetime = 1000;
        p->m_ownerOffset = at[i];
        p->m_scale = 0.9f;
        p->m_height = 25.0f;
        // 720, 600 and 480: the whole-degree turns are those less whole circles.
        p->m_angleY = float((6 - i) * 120);
        p->m_angleX = 75.0f;
        Stand(*p, 75.0f, p->m_angleY);
        p->m_speed = 3.5f;
        p->m_speedAccel = 0.001f;
        p->m_eventPeriod = 10;
        p->m_fadeStartFrame = p->m_lifetime - 10;
        OneTexture(*p, kStone);
    }
    return true;
}

void Splinters(CVelEffect& effect) {
    for (int i = 0; i < 9; ++i) {
        const int theta = 40 * i;
        CEffectPrim* p = LaunchPrim(effect, 2);
        if (!p)
            continue;
        p->m_lifetime = 15;
        p->m_angleZ = float(theta - 15 + R(60));
        p->m_angleY = p->m_angleZ;
        const bool big = i % 3 == 0;
        if (big) {
            p->m_height = float(R(10) + 100);
            p->m_width = 10.0f;
            p->m_speed = float(R(45) / 10) + 12.8f;
        } else {
            p->m_height = float(R(5) + 45);
            p->m_width = 4.0f;
            p->m_speed = float(R(45) / 10) + 4.8f;
        }
        p->m_speedAccel = effect_frame::PerFrame(p->m_speed, p->m_lifetime) / -1.5f;
        const float r = float(R(5));
        p->m_ownerOffset.x = r * GetSin(theta);
        p->m_ownerOffset.y = -r * GetCos(theta) - 20.0f;
        Stand(*p, p->m_angleX, p->m_angleY);
        p->m_eventPeriod = 20;
        p->m_alpha = 200.0f;
        p->m_fadeStartFrame = p->m_lifetime - 10;
        OneTexture(*p, kIce);
    }
}

void SmokePuff(CVelEffect& effect) {
    CEffectPrim* p = LaunchPrim(effect, 0);
    if (!p)
        return;
    p->m_lifetime = 25;
    p->m_speed = 0.85f;
    p->m_angleY = float(R(40) - 20);
    p->m_width = 1.0f;
    p->m_height = 1.0f;
    p->m_nextWidthSpeed = 0.5f;
    p->m_nextHeightSpeed = 0.5f;
    p->m_heightSpeed = 6.0f;
    p->m_widthSpeed = 6.0f;
    p->m_changeFrame = 10;
    effect_frame::FadeStart(*p, 3);
    OneTexture(*p, "effect\\smoke.tga");
    p->m_elements[0].state = 0;
}

bool IceBurstSmoke(CVelEffect& effect, const CallArgs&) {
    if (effect.m_frame == 0)
        Splinters(effect);
    effect_frame::ScreenAnchor(effect);
    if (effect.m_frame == 0 || effect.m_frame == 7)
        SmokePuff(effect);
    return true;
}

} // namespace

void SetRoutines() {
    effect_rows::OwnRoutine(27)->fn = &IceTrail;
    effect_rows::ProcIceTrail.fn = &IceTrail;
    effect_rows::OwnRoutine(123)->fn = &StoneTrail;
    effect_rows::OwnRoutine(28)->fn = &FrostDiverShards;
    effect_rows::OwnRoutine(51)->fn = &IceBurstSmoke;
    effect_rows::OwnRoutine(74)->fn = &IceWall;
    effect_rows::ProcStoneWall.fn = &StoneWall;
    effect_rows::OwnRoutine(79)->fn = &SpikeBurst;
    effect_rows::ProcSpikeBurst.fn = &SpikeBurst;
    effect_rows::OwnRoutine(132)->fn = &ThreeStones;
}

} // namespace ice_and_stone
