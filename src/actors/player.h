#pragma once
// The actor of the player's own character. It is dressed and placed from the session, not from
// entry packets, and it turns the player's intentions (walk to a cell, attack a target, pick up
// an item, use a skill on an actor, a cell or a skill object) into requests to the game mode,
// walking into range first.

#include <cstdint>

#include "actors/pc.h"

class CGameMode;
class CVelEffect;
struct ActorMoveInfo;

class CPlayer : public CPc {
public:
    // The messages the local player handles itself.
    static constexpr int kMsgMove = 0;
    static constexpr int kMsgStand = 8;
    static constexpr int kMsgDelayedMove = 9;
    static constexpr int kMsgAttack = 10;
    static constexpr int kMsgDropIntention = 13;
    static constexpr int kMsgActionEnded = 15;
    static constexpr int kMsgTurnToCell = 16;
    static constexpr int kMsgMoveToCell = 17;
    static constexpr int kMsgPickUp = 18;
    static constexpr int kMsgActOnTarget = 29;
    static constexpr int kMsgSit = 30;
    static constexpr int kMsgSit2 = 31;
    static constexpr int kMsgAttackRequest = 40;
    static constexpr int kMsgSkillOnActor = 41;
    static constexpr int kMsgUseSkill = 42;
    static constexpr int kMsgChase = 60;
    static constexpr int kMsgSkillOnCell = 65;
    static constexpr int kMsgUseGroundSkill = 66;
    static constexpr int kMsgSkillLevel = 90;
    static constexpr int kMsgMoveRequest = 91;
    static constexpr int kMsgSkillOnObject = 103;

    // The intentions of m_proc.
    enum Proc {
        kProcNone = 0,
        kProcAttack = 1,
        kProcPickUp = 2,
        kProcSkillOnActor = 3,
        kProcSkillOnCell = 4,
        kProcAttackMoving = 5,
        kProcSkillOnObject = 6,
    };

    CPlayer();
    ~CPlayer() override;

    bool OnProcess() override;
    intptr_t SendMsg(CGameObject* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d = 0) override;
    void SetState(int state, int flag) override;
    // The own character never reports its place or its going to the game mode.
    void NotifyPosition() override {}
    void NotifyRemoved() override {}

    // Skill objects that the player acts on rather than uses a skill on.
    static bool IsActableObjectJob(int job);
    // The ground distance to a target less its size; never below 0.
    float AttackRangeAdjust(CGameActor* target, float distance);
    // Moves an approach cell past the edge of a large target, on the side the goal lies.
    void PushApproachCell(CGameActor* target, float goalX, float goalZ, int& cellX, int& cellY);

    // ---- members, in the data model's order
    int m_lastMoveCellX = -1;
    int m_lastMoveCellY = -1;
    uint32_t m_lastAttackTime = 0;
    uint32_t m_delayedMoveTime = 0;
    int m_proc = kProcNone;
    int m_delayedMove = 0;
    int m_attackMode = 0;
    int m_attackSent = 0;
    int m_moveSent = 0;
    int m_moveAfterAction = 0;
    uint32_t m_targetId = 0;
    int m_attackCount = 0;
    uint32_t m_lastChaseTime = 0;
    uint32_t m_lastMoveTime = 0;
    int m_skillId = 0;
    int m_skillLevel = 0;
    // While set, the player's own attacks and skills are refused (companion skills go on).
    int m_isSkillLocked = 0;
    int m_groundCellX = 0;
    int m_groundCellY = 0;
    int m_afterMoveCellX = -1;
    int m_afterMoveCellY = -1;

private:
    void Walk(const ActorMoveInfo* move);
    void TurnToCell(int cellX, int cellY);
    void RequestMove(int cellX, int cellY);
    void UseGroundSkill();
    // The intentions refused while seated or under option bit 1; skill: the skill it names.
    bool Refused(int message, intptr_t skill) const;
    void SendEffectSetting();

    // The pursuit, once per world step while an intention runs (actors/player_intentions.cpp).
    void StepIntention();
    void PursueAttack();
    void PursuePickUp();
    void PursueSkillOnActor();
    void PursueSkillOnCell();
    void PursueSkillObject();
    bool IsBusy() const;
    bool IsAttackBusy() const;
    void EndIntention();
    // The request of a reached target, and the intention ends.
    void FinishWith(int message);
    // The cell becomes the last move cell and is asked for.
    void MoveToApproachCell(int cellX, int cellY);
    void ApproachCell(float goalX, float goalZ, int range, int& cellX, int& cellY) const;
    bool OnLastMoveCell() const;
    bool IsLastMoveCell(int cellX, int cellY) const {
        return cellX == m_lastMoveCellX && cellY == m_lastMoveCellY;
    }
    void SetLastMoveCell(int cellX, int cellY) {
        m_lastMoveCellX = cellX;
        m_lastMoveCellY = cellY;
    }

    // Status icons
public:
    // Effect 164 (the status icon column) started on the player and kept in
    // m_statusIconEffect; null when the start is refused.
    void StartStatusIcons();
    // Forgotten when the effect ends or the player drops effect 164.
    CVelEffect* m_statusIconEffect = nullptr;
};
