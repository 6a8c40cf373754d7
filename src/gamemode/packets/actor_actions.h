#pragma once
// What an actor does to another (attack, hit, pick-up, sit, stand), as the action packets tell
// it: the source gets the action record as its attack message, after the own pet may remark on
// the player's attack and a monster may speak its attack line.

#include <cstdint>

#include "actors/attack_records.h"

class CGameActor;
class CGameMode;

// The record of the attack message, slot for slot.
using ActionRecord = ActorAttackInfo;

// The damage that marks an action the client ignores.
constexpr int32_t kIgnoredActionDamage = -30000;
// A motion time of 0 stands for this many ms.
constexpr int32_t kDefaultMotionMs = 1440;

// The fields of the three full action forms.
struct ActionFields {
    uint32_t srcId = 0;
    uint32_t targetId = 0;
    uint32_t startTime = 0;
    int32_t srcSpeed = 0;
    int32_t dstSpeed = 0;
    int32_t damage = 0;
    int32_t count = 0;
    uint8_t actionType = 0;
    int32_t damage2 = 0;
    uint8_t flag = 0;
};

// The record of the full forms: no motions, the motion times' defaults put in.
ActionRecord MakeActionRecord(const ActionFields& fields);
void HandleAction(CGameMode& mode, const ActionFields& fields);
// The line of the monster talk table for the job and situation, over the actor and in the
// chat window unless the talk lines are switched off there; nothing when the table has none.
void ShowMonsterTalk(CGameMode& mode, CGameActor* actor, int jobIndex, int situation, int value,
                     uint32_t actorId);
