#pragma once
// Objects the game mode puts into the world to carry effects: the one-shot effect launcher, the
// ranged-attack sprite shown on the target, the flying projectile and the turning target circle
// of an area skill.

#include <cstdint>

#include "actors/able_to_make_effect.h"

enum {
    AM_CARRIER_START = 14,
    AM_SCOPE_UNIT = 22,
    AM_ARROW_AT_POINT = 64,
    AM_SCOPE_END_TIME = 115,
    AM_SCOPE_SKILL = 117,
};

// The start values of a launcher (message 14, a points at it).
struct EffectLauncherStart {
    Vector3d pos;
    int effectId = 0;
    int life = 0; // ticks; 0 for 300
    int value = 0;
};

class CDummyEffectLauncher : public CAbleToMakeEffect {
public:
    static constexpr int kDefaultLife = 300;
    // A launcher of this life hands its effect the value.
    static constexpr int kValueLife = 333;

    bool OnProcess() override;
    intptr_t SendMsg(CGameObject* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d = 0) override;

    int m_life = 0;
};

// Message 14: a the target id, b a pointer to a delay in ticks (float) or null, c the job.
class CMandraAttackEffect : public CRenderObject {
public:
    CMandraAttackEffect();
    bool OnProcess() override;
    intptr_t SendMsg(CGameObject* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d = 0) override;

    float m_delay = 0.0f;
};

// The start of a shot (message 14: a points at it, b at a delay in ticks or null).
struct ArrowShot {
    Vector3d from;
    uint32_t targetId = 0;
    int job = 0;
};

// Message 64: a points at the start point, b at the end point.
class CArrowEffect : public CRenderObject {
public:
    static constexpr float kFlightTicks = 8.0f;
    static constexpr float kNearDistance = 40.0f;
    static constexpr float kLift = 10.0f;

    CArrowEffect();
    bool OnProcess() override;
    intptr_t SendMsg(CGameObject* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d = 0) override;

    Vector3d m_origin;
    Vector3d m_velocity;
    Vector3d m_target;
    float m_speedFactor = 1.0f;
    float m_delay = 0.0f;
    uint32_t m_targetId = 0;
    int m_flightCounter = 0;

private:
    void Launch();
};

class CGroundScope : public CAbleToMakeEffect {
public:
    static constexpr const char* kTexture = "effect\\magic_target.tga";

    bool OnProcess() override;
    // 14: a and b the cell; 22: a the unit id; 115: a the end time; 117: a the skill id.
    intptr_t SendMsg(CGameObject* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d = 0) override;
    void Render(const Matrix& view) override;

    // The cells around the centre a skill's circle covers beyond its 2; 0 for unlisted skills.
    static int ScopeOfSkill(int skillId);

    uint32_t m_unitId = 0;
    int32_t m_cellX = 0;
    int32_t m_cellY = 0;
    uint32_t m_endTime = 0;
    int32_t m_size = 1;
    float m_angle = 0.0f;
    float m_turn = 0.0f;
};

// The projectile sprite base name of a shooter's job; the attack sprite's of a monster's job.
const char* ArrowSpriteOfJob(int job);
const char* AttackSpriteOfJob(int job);
