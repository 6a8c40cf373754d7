#pragma once
// The records of an attack and of a skill use as the zone packet handlers fill them; each lives
// only for the message that carries it. The hit records they queue are ActorHitInfo.

#include <cstdint>

// The multi-hit interval in ms, and the hurt motion time that makes a hurt factor of 1.
constexpr int kMultiHitInterval = 200;
constexpr float kHurtMotionUnit = 288.0f;

// Running totals of damages from packets stay within an int.
inline int32_t AddToTotal(int32_t total, int64_t damage) {
    const int64_t sum = int64_t(total) + damage;
    return int32_t(sum > INT32_MAX ? INT32_MAX : sum < INT32_MIN ? INT32_MIN : sum);
}

// AM_ATTACK.
struct ActorAttackInfo {
    int32_t damage = 0;
    int32_t secondDamage = 0; // the left-hand weapon's, 0 without one
    int32_t actionType = 0;   // 0 to 11
    int32_t targetId = 0;
    int32_t startTime = 0;
    int32_t hitCount = 0;
    int32_t hitCellY = -1;
    int32_t hitCellX = -1;
    int32_t attackMotionTime = 0; // ms
    int32_t hurtMotionTime = 0;   // ms
    uint8_t flag = 0;             // not 0: the damage number in the critical colour
};

// AM_SKILL_ON_ACTOR.
struct ActorSkillInfo {
    int32_t skillId = 0;
    int32_t damage = 0;
    int32_t actionType = 0;
    int32_t targetId = 0;
    int32_t startTime = 0;
    int32_t level = 0; // -2 shows no begin effect
    int32_t hitCount = 0;
    int32_t hitCellX = -1;
    int32_t hitCellY = -1;
    int32_t attackMotionTime = 0; // ms
    int32_t hurtMotionTime = 0;   // ms
};
static_assert(sizeof(ActorSkillInfo) == 11 * 4);

// AM_SKILL_ON_CELL.
struct CellSkillInfo {
    int32_t skillId = 0;
    int32_t unused = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t level = 0;
};
static_assert(sizeof(CellSkillInfo) == 5 * 4);
