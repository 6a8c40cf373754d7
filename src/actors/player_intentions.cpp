// The local player's pursuit: each world step it walks towards the target of its intention
// until it is in reach, then asks for the attack, the pick-up or the skill.

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "actors/item.h"
#include "actors/player.h"
#include "actors/skill.h"
#include "app/mode_messages.h"
#include "platform/clock.h"
#include "session/game_session.h"
#include "session/skill_attack_range.h"
#include "world/game_services.h"
#include "world/world.h"

namespace {

// The wait must be exceeded, so a request exactly 1200 ms after the last one is still held back.
constexpr uint32_t kAttackRepeatMs = 1200;
constexpr uint32_t kChaseMovingMs = 1200;
constexpr uint32_t kChaseStandingMs = 450;

CGameServices* Mode() {
    return GameServices();
}

// The slack of 5.5 lets range 0 reach a little way: range 0 gives 5.5, range 1 gives 10.5 and
// range 9 gives 50.5.
bool InReach(float distance, int range) {
    return distance <= float(range) * 5.0f + 5.5f;
}

bool IsInRange(int v, int low, int high) {
    return v >= low && v <= high;
}

struct PushSector {
    float from, to; // degrees, the lower bound included
    int dx, dy;
};
// The sectors join without gaps from 0 up to 360. The direction around 0 is split in two, 340 to
// 360 and 0 to 25, with the same push.
constexpr PushSector kPushSectors[] = {
    {0, 25, 0, 1},     {25, 70, 1, 1},    {70, 115, 1, 0},    {115, 160, 1, -1}, {160, 205, 0, -1},
    {205, 250, -1, 1}, {250, 295, -1, 0}, {295, 340, -1, -1}, {340, 360, 0, 1},
};

} // namespace

// Model kind 1 takes precedence over the radius, and a radius of 0 takes nothing off. With radius
// 1 a distance of 12 becomes 4, and a distance of 6 would be -2 and becomes 0.
float CPlayer::AttackRangeAdjust(CGameActor* target, float distance) {
    if (target->m_modelKind == 1)
        distance -= 20.0f;
    else if (const int radius = target->GetNpcLocationRadius(); radius > 0)
        distance -= 4.0f * float(radius + 1);
    return distance < 0.0f ? 0.0f : distance;
}

void CPlayer::PushApproachCell(CGameActor* target, float goalX, float goalZ, int& cellX,
                               int& cellY) {
    const int c = target->m_modelKind == 1 ? 5 : target->GetNpcLocationRadius();
    if (c == 0)
        return;
    // The angle is 0 towards falling z and 90 towards rising x. atan2 gives -180 to 180, so
    // negative results are shifted to fit the table. A goal straight along rising x gives 90, and
    // a radius of 2 then adds 2 to cellX.
    float a = std::atan2(goalX - m_pos.x, -(goalZ - m_pos.z)) * 180.0f / 3.141592f;
    if (a < 0.0f)
        a += 360.0f;
    for (const PushSector& s : kPushSectors)
        if (a >= s.from && a < s.to) {
            cellX += s.dx * c;
            cellY += s.dy * c;
            return;
        }
}

// States 0, 1 and 4 and those from 16 up leave the player free to go on; the pursuit waits through
// the others without dropping the intention.
bool CPlayer::IsBusy() const {
    return m_state != 0 && m_state != 1 && m_state != 4 && m_state < 16;
}

// Stricter than IsBusy for most jobs, since states from 16 up count as busy unless the job is in
// the second group. Both groups may also attack from states 7 and 8: job 24 in state 7 is free,
// while job 1 in state 7 is busy.
bool CPlayer::IsAttackBusy() const {
    const int job = SpriteJobOf();
    const bool basic = m_state == 0 || m_state == 1 || m_state == 4;
    const bool acting = m_state == 7 || m_state == 8;
    if (job == 16 || job == 4017 || job == 4039)
        return !(basic || acting);
    if (IsInRange(job, 4046, 4214) || job == 24 || job == 25)
        return !(basic || acting || m_state >= 16);
    return !basic;
}

void CPlayer::EndIntention() {
    SendMsg(this, kMsgDropIntention, 0, 0, 0, 0);
}

// The request goes out before the drop, so it is handled while the intention is still current.
void CPlayer::FinishWith(int message) {
    SendMsg(this, message, 0, 0, 0, 0);
    EndIntention();
}

// The cell is remembered before the request, so the next steps recognise it and do not ask for the
// same cell again.
void CPlayer::MoveToApproachCell(int cellX, int cellY) {
    SetLastMoveCell(cellX, cellY);
    SendMsg(this, kMsgMoveRequest, cellX, cellY, 0, 0);
}

// Without game services the result is cell 0, 0. The range tells the search how near to the goal
// it has to come; the pick-up passes 0.
void CPlayer::ApproachCell(float goalX, float goalZ, int range, int& cellX, int& cellY) const {
    int32_t x = 0, y = 0;
    if (CGameServices* mode = Mode())
        mode->FindFreeCellToward(m_pos.x, m_pos.z, goalX, goalZ, range, x, y);
    cellX = x;
    cellY = y;
}

// Standing on the last requested cell counts as arrival for skills and attacks, even if the
// distance test still fails. Without this the player could stand there for good, as the same cell
// is not requested twice.
bool CPlayer::OnLastMoveCell() const {
    CGameServices* mode = Mode();
    if (!mode)
        return false;
    int32_t x = 0, y = 0;
    mode->WorldToCell(m_pos.x, m_pos.z, x, y);
    return IsLastMoveCell(x, y);
}

void CPlayer::StepIntention() {
    switch (m_proc) {
    case kProcAttack:
    case kProcAttackMoving:
        PursueAttack();
        break;
    case kProcPickUp:
        PursuePickUp();
        break;
    case kProcSkillOnActor:
        PursueSkillOnActor();
        break;
    case kProcSkillOnCell:
        PursueSkillOnCell();
        break;
    case kProcSkillOnObject:
        PursueSkillObject();
        break;
    default:
        break;
    }
}

void CPlayer::PursuePickUp() {
    CGameServices* mode = Mode();
    CWorld* world = CurrentWorld();
    CItem* item = world ? world->GetItem(m_targetId) : nullptr;
    if (!mode || !item) {
        EndIntention();
        return;
    }
    int32_t itemX = 0, itemY = 0, ownX = 0, ownY = 0;
    mode->WorldToCell(item->m_pos.x, item->m_pos.z, itemX, itemY);
    mode->WorldToCell(m_pos.x, m_pos.z, ownX, ownY);
    int nextX = 0, nextY = 0;
    ApproachCell(item->m_pos.x, item->m_pos.z, 0, nextX, nextY);
    // Narrower than IsBusy: states 1 and 4 also make the pick-up wait.
    if (IsInRange(m_state, 1, 15))
        return;
    // One cell in each direction is enough, diagonals included. An item at 10, 10 can be taken
    // from 11, 9 but not from 12, 10.
    if (std::abs(itemX - ownX) <= 1 && std::abs(itemY - ownY) <= 1) {
        SendMsg(this, kMsgTurnToCell, itemX, itemY, 0, 0);
        const int id = int(m_targetId);
        // A request already noted for this item is not sent again, but the intention ends either
        // way.
        if (!mode->IsPickupRequested(id)) {
            mode->AddPickupRequest(id);
            mode->SendMsg(MM_REQ_0865, intptr_t(m_targetId), 0, 0, 0);
        }
        EndIntention();
        return;
    }
    if (!IsLastMoveCell(nextX, nextY)) {
        MoveToApproachCell(nextX, nextY);
    }
}

void CPlayer::PursueSkillOnActor() {
    CWorld* world = CurrentWorld();
    // The own account id stands for the player itself, so a skill on oneself needs no lookup in
    // the world.
    CGameActor* target = m_targetId == g_session.m_accountId ? this
                         : world                             ? world->GetActor(m_targetId)
                                                             : nullptr;
    if (!target) {
        EndIntention();
        return;
    }
    const int range = QuerySkillAttackRange(m_skillId, m_skillLevel);
    int cellX = 0, cellY = 0;
    ApproachCell(target->m_pos.x, target->m_pos.z, range, cellX, cellY);
    if (IsBusy())
        return;
    const float distance = AttackRangeAdjust(target, target->GetDistance(m_pos.x, m_pos.z));
    if (InReach(distance, range) || OnLastMoveCell()) {
        FinishWith(kMsgUseSkill);
        return;
    }
    if (IsLastMoveCell(cellX, cellY) || m_state == 2)
        return;
    // The cell is remembered as it was before the push. The next step's search gives an unpushed
    // cell too, so comparing against the pushed one would repeat the request for large targets.
    SetLastMoveCell(cellX, cellY);
    PushApproachCell(target, target->m_pos.x, target->m_pos.z, cellX, cellY);
    SendMsg(this, kMsgMoveRequest, cellX, cellY, 0, 0);
}

void CPlayer::PursueSkillOnCell() {
    CGameServices* mode = Mode();
    if (!mode) {
        EndIntention();
        return;
    }
    const int range = QuerySkillAttackRange(m_skillId, m_skillLevel);
    float x = 0.0f, z = 0.0f;
    // The ground cell is turned into a world position so that the same reach test applies; a cell
    // has no size to take off.
    mode->CellToWorld(m_groundCellX, m_groundCellY, x, z);
    int cellX = 0, cellY = 0;
    ApproachCell(x, z, range, cellX, cellY);
    if (IsBusy())
        return;
    if (InReach(GetDistance(x, z), range) || OnLastMoveCell()) {
        FinishWith(kMsgUseGroundSkill);
        return;
    }
    if (IsLastMoveCell(cellX, cellY) || m_state == 2)
        return;
    MoveToApproachCell(cellX, cellY);
}

void CPlayer::PursueSkillObject() {
    CGameServices* mode = Mode();
    CWorld* world = CurrentWorld();
    CSkill* object = world ? world->GetSkill(m_targetId) : nullptr;
    if (!mode || !object) {
        EndIntention();
        return;
    }
    int range = QuerySkillAttackRange(m_skillId, m_skillLevel);
    // When the mode answers 0, a short range is raised to at least 5, except for skill 124. A
    // range of 2 becomes 5 with an attack range of 1, and 9 with an attack range of 9.
    if (mode->SendMsg(MM_GET_SKILL_USE_STATE, 0, 0, 0, 0) == 0 && range < 5 && m_skillId != 124)
        range = std::max(g_session.m_playerAttackRange, 5);
    float x = 0.0f, z = 0.0f;
    mode->CellToWorld(object->m_cellX, object->m_cellY, x, z);
    int cellX = 0, cellY = 0;
    ApproachCell(x, z, range, cellX, cellY);
    if (IsBusy())
        return;
    const int job = object->m_job;
    const bool actable = IsActableObjectJob(job);
    if (InReach(GetDistance(x, z), range) || OnLastMoveCell()) {
        // With no skill chosen the object is acted on directly, and this branch sends no drop
        // itself.
        if (actable && m_skillId == 0) {
            SendMsg(this, kMsgActOnTarget, intptr_t(m_targetId), job, 0, 0);
            return;
        }
        FinishWith(kMsgUseSkill);
        return;
    }
    if (IsLastMoveCell(cellX, cellY))
        return;
    if (m_state == 2 && job != 141 && job != 143 && job != 152)
        return;
    MoveToApproachCell(cellX, cellY);
}

void CPlayer::PursueAttack() {
    CGameServices* mode = Mode();
    CWorld* world = CurrentWorld();
    CGameActor* target = world ? world->GetActor(m_targetId) : nullptr;
    if (!mode || !target) {
        EndIntention();
        return;
    }
    // A target in state 3 or a busy player just pauses the pursuit; a target that is gone ends it.
    if (target->m_state == 3 || IsAttackBusy())
        return;
    const int range = g_session.m_playerAttackRange;
    const float distance = AttackRangeAdjust(target, target->GetDistance(m_pos.x, m_pos.z));
    const uint32_t now = platform::timeGetTime();
    if (InReach(distance, range) || OnLastMoveCell()) {
        // Kept in a local because the choice of message below needs it again after the drop.
        const bool mode2 = m_attackMode == 2;
        if (mode2)
            SendMsg(this, kMsgDropIntention, 0, 0, 0, 0);
        // Unsigned subtraction stays right when the millisecond clock wraps: from 0xFFFFFF00 to
        // 0x300 is 1024 ms, so the request still waits. A set m_attackSent holds back both new
        // requests and the chase.
        if (m_attackSent || now - m_lastAttackTime <= kAttackRepeatMs)
            return;
        m_lastAttackTime = now;
        ++m_attackCount;
        m_attackSent = 1;
        SendMsg(this, mode2 ? kMsgActOnTarget : kMsgAttackRequest, intptr_t(m_targetId),
                target->m_job, 0, 0);
        return;
    }
    const bool moving = m_proc == kProcAttackMoving;
    float x = target->m_pos.x, z = target->m_pos.z;
    // The plain attack heads for the target's cell, while kProcAttackMoving follows its current
    // position and waits longer between move requests.
    if (!moving)
        mode->CellToWorld(target->m_cellX, target->m_cellY, x, z);
    int cellX = 0, cellY = 0;
    ApproachCell(x, z, range, cellX, cellY);
    const uint32_t wait = moving ? kChaseMovingMs : kChaseStandingMs;
    if (IsLastMoveCell(cellX, cellY) || m_state == 2 || m_attackSent ||
        now - m_lastChaseTime <= wait)
        return;
    // Stamped only when a move is really asked for, so steps that were held back do not lengthen
    // the wait.
    m_lastChaseTime = now;
    MoveToApproachCell(cellX, cellY);
}
