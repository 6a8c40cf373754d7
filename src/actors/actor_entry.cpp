// The messages that put an actor on the map, move it and take it away: the entries of a
// standing or walking actor, the walk, the slide and dash to a cell, the jump to a cell, death,
// standing up and leaving the view.

#include <cmath>

#include "actors/actor_windows.h"
#include "actors/effect_messages.h"
#include "actors/effect_services.h"
#include "actors/game_actor.h"
#include "app/replay_status.h"
#include "files/altitude.h"
#include "platform/clock.h"
#include "session/game_session.h"
#include "session/job_class.h"
#include "session/state_bits.h"
#include "world/game_services.h"
#include "world/world.h"

namespace {

CGameServices* GameMode() {
    return GameServices();
}

// Server directions 0 to 7 face the other way round; any other value still names one of them.
float FacingOfDirection(int32_t dir) {
    // The sum is done in 64 bits so that a value near the int32 limit can't overflow, and the
    // second remainder step lifts a negative result back into 0 to 7. Direction 0 gives 180
    // degrees, 6 gives 90 and -5 gives 315.
    return float(((int64_t(dir) + 4) % 8 + 8) % 8) * 45.0f;
}

// A head palette of 7 wins over the head: the kind is then 100 whatever the head is.
int MonsterKindOf(int32_t head, int32_t headPalette) {
    return headPalette == 7 ? 100 : head;
}

constexpr int kHomunculusWindows[] = {113, 114};
constexpr int kMercenaryWindows[] = {125, 126};
constexpr int kAppearanceEffect = 344;
constexpr int kDashEffect = 166;
constexpr int kSlideQuietSpeed = 2;
constexpr int kSlideAfterMoveSpeed = 55;
constexpr int kDashSpeed = 15;

} // namespace

// Without game services x and z stay 0, so the actor goes to world position 0, 0 instead of
// keeping its place.
void CGameActor::PlaceAtCell(int cellX, int cellY) {
    float x = 0, z = 0;
    if (CGameServices* mode = GameMode())
        mode->CellToWorld(cellX, cellY, x, z);
    PlaceOnGround(x, z);
}

// Shared by OnEnterStand and OnEnterNew. It doesn't call SetState itself; both callers do so
// afterwards, once place, size and status are in.
void CGameActor::StandAtEntry(const ActorEntryInfo& e) {
    PlaceAtCell(e.x, e.y);
    m_roty = FacingOfDirection(e.dir);
    m_xSize = e.xSize;
    m_ySize = e.ySize;
    m_cellX = e.x;
    m_cellY = e.y;
    m_monsterKind = MonsterKindOf(e.head, e.headPalette);
    SetStatusOptions(e.bodyState, uint32_t(e.effectState), uint32_t(e.healthState), 0);
}

// Goal cell, state and path index are written here only after FindPath succeeds. On false the
// caller decides: OnMove and OnEnterNewMoving make the actor stand, OnEnterMoving leaves it alone.
bool CGameActor::WalkTo(int x0, int y0, int subX0, int subY0, int x1, int y1, int speed) {
    if (!FindPath(x0, y0, subX0, subY0, x1, y1, speed))
        return false;
    m_cellX = x1;
    m_cellY = y1;
    SetState(1, 1);
    m_pathIndex = 0;
    return true;
}

void CGameActor::TakeMoveEntry(ActorMoveEntryInfo& e, int nameFlag) {
    m_moveSpeed = e.speed;
    m_moveStartServerTime = uint32_t(e.moveStartTime);
    // The entry itself is rewritten, so SetBaseLook gets the sprite job and the caller's entry no
    // longer holds the job that came in.
    e.job = SpriteJobOfJob(e.job, uint32_t(e.effectState));
    m_monsterKind = MonsterKindOf(e.head, e.headPalette);
    SetBaseLook(e.job, e.sex, nameFlag);
    SetStatusOptions(e.bodyState, uint32_t(e.effectState), uint32_t(e.healthState), 0);
    m_pickTag = e.pickTag;
    SetGuildInfo(e.guildId, e.emblemVersion);
    SetRemoteParam2(e.param1, e.param2);
}

intptr_t CGameActor::OnEnterStand(CGameObject*, int, intptr_t a, intptr_t, intptr_t, intptr_t) {
    const auto* e = reinterpret_cast<const ActorEntryInfo*>(a);
    if (!e)
        return 0;
    StandAtEntry(*e);
    SetState(0, 1);
    SetGuildInfo(e->guildId, e->emblemVersion);
    return 0;
}

intptr_t CGameActor::OnEnterNew(CGameObject*, int, intptr_t a, intptr_t b, intptr_t, intptr_t) {
    auto* e = reinterpret_cast<ActorEntryInfo*>(a);
    if (!e)
        return 0;
    m_gid = uint32_t(e->id);
    // Written back to the entry, so the test for 722 below sees the sprite job.
    e->job = SpriteJobOfJob(e->job, uint32_t(e->effectState));
    SetBaseLook(e->job, e->sex, 0);
    m_moveSpeed = e->speed;
    StandAtEntry(*e);
    // The entry's own state counts in this replay state alone: 1 gives state 3, the one OnDie
    // sets, and 2 gives state 6. Otherwise a new actor starts in state 0.
    const bool playback = ReplayStatus().GetState() == kReplayPlaybackPaused;
    if (playback && e->state == 1)
        SetState(3, 1);
    else if (playback && e->state == 2)
        SetState(6, 1);
    else
        SetState(0, 1);
    m_pickTag = e->pickTag;
    // The two headgear values are the high and low halves of a 32-bit id: 1 and 2 give 65538.
    // Narrowing to 16 bits first keeps a negative low half from filling the high half with ones.
    if (e->job == 722) {
        // The guild flag carries its guild in the headgear values and its emblem in the shield.
        e->guildId = int32_t(uint32_t(uint16_t(e->accessory2)) << 16 | uint16_t(e->accessory3));
        e->emblemVersion = e->shield;
        SetGuildInfo(e->guildId, e->emblemVersion);
    }
    SetRemoteParam2(e->param1, e->param2);
    // b picks the way of appearing: 1 starts the actor white and mostly see-through, 2 plays the
    // appearance effect unless IsStateBit6 holds, and other values do neither.
    if (b == 1) {
        m_color.a = 0x44;
        m_color.r = m_color.g = m_color.b = 0xFF;
    } else if (b == 2 && !IsStateBit6(uint32_t(e->effectState))) {
        StartEffectById(kAppearanceEffect, 0, 0, 0, 0);
    }
    return 0;
}

intptr_t CGameActor::OnEnterMoving(CGameObject*, int, intptr_t a, intptr_t, intptr_t, intptr_t) {
    auto* e = reinterpret_cast<ActorMoveEntryInfo*>(a);
    if (!e)
        return 0;
    TakeMoveEntry(*e, 1);
    // Without a path the actor goes on as it was.
    WalkTo(e->x0, e->y0, e->subX0, e->subY0, e->x1, e->y1, e->speed);
    return 0;
}

// A new actor has no place yet, so it is put at its exact starting point before the walk is tried.
// If no path is found it stands there.
intptr_t CGameActor::OnEnterNewMoving(CGameObject*, int, intptr_t a, intptr_t, intptr_t, intptr_t) {
    auto* e = reinterpret_cast<ActorMoveEntryInfo*>(a);
    if (!e)
        return 0;
    m_gid = uint32_t(e->id);
    TakeMoveEntry(*e, 0);
    float x = 0, z = 0;
    if (CGameServices* mode = GameMode())
        mode->CellToWorld(e->x0, e->y0, x, z);
    const CWorld* world = CurrentWorld();
    // With no world or no attribute map the size is 0 and the sub-cell offset falls away.
    const float cellSize = world && world->m_attr ? float(world->m_attr->m_cellSize) : 0.0f;
    // Sub-cell values count sixteenths of a cell from 8, which adds nothing. With a cell size of
    // 5, a subX0 of 12 moves x by 5 * 0.0625 * 4 = 1.25.
    x += cellSize * 0.0625f * float(e->subX0 - 8);
    z += cellSize * 0.0625f * float(e->subY0 - 8);
    PlaceOnGround(x, z);
    if (!WalkTo(e->x0, e->y0, e->subX0, e->subY0, e->x1, e->y1, e->speed))
        SetState(0, 1);
    return 0;
}

intptr_t CGameActor::OnMove(CGameObject*, int, intptr_t a, intptr_t, intptr_t, intptr_t) {
    const auto* move = reinterpret_cast<const ActorMoveInfo*>(a);
    if (!move)
        return 0;
    m_moveStartServerTime = uint32_t(move->moveStartTime);
    // The speed is the one OnEnterNew or TakeMoveEntry stored earlier, not part of this message.
    if (!WalkTo(move->x0, move->y0, move->subX0, move->subY0, move->x1, move->y1, m_moveSpeed))
        SetState(0, 1);
    return 0;
}

intptr_t CGameActor::OnSlideToCell(CGameObject*, int, intptr_t a, intptr_t b, intptr_t c,
                                   intptr_t d) {
    const int goalX = int(a), goalY = int(b), msPerCell = int(c);
    m_moveStartServerTime = g_session.GetServerTime();
    // The start must be read from m_pos here, because PlaceAtCell below already moves the actor to
    // the goal.
    int32_t x0 = 0, y0 = 0, subX0 = 0, subY0 = 0;
    if (CGameServices* mode = GameMode())
        mode->WorldToSubCell(m_pos.x, m_pos.z, x0, y0, subX0, subY0);
    // A speed given in c wins. With 0 it is 55 if m_afterMoveMotion is set and 2 if not.
    const int speed = msPerCell != 0      ? msPerCell
                      : m_afterMoveMotion ? kSlideAfterMoveSpeed
                                          : kSlideQuietSpeed;
    const int flag = d == 0 ? 1 : 0;
    if (FindPath(x0, y0, subX0, subY0, goalX, goalY, speed)) {
        m_cellX = goalX;
        m_cellY = goalY;
        PlaceAtCell(goalX, goalY);
        NotifyRemoved();
        SetState(1, flag);
        m_pathIndex = 0;
        if (msPerCell == 0) {
            m_keepDirection = 1;
        } else {
            m_keepDirection = 0;
            m_isMotionFreezed = 1; // the body slides in its current frame
        }
        return 0;
    }
    // With no path, an active move order of the homunculus or mercenary is reset to its defaults,
    // and the actor stands where it is.
    for (CGameSession::MoveOrder* order : {&g_session.m_homunMoveOrder, &g_session.m_mercMoveOrder})
        if (order->active)
            *order = {};
    SetState(0, flag);
    return 0;
}

intptr_t CGameActor::OnDash(CGameObject*, int, intptr_t a, intptr_t b, intptr_t, intptr_t) {
    if (IsPcJob(SpriteJobOf()))
        if (CVelEffect* effect = StartEffectById(kDashEffect, 0, 0, 0, 0))
            EffectServices().SendMsg(effect, nullptr, kEffectMsgCount, kEffectPresetByValue, 243,
                                     100);
    SendMsg(nullptr, AM_SLIDE_TO_CELL, a, b, kDashSpeed, 0);
    // The pose comes after the slide message, which calls SetState itself. Freezing again below
    // holds frame 7 even when the slide found no path and so froze nothing.
    SetMotion(m_baseAction + 80, 6, 1);
    m_curMotion = 7;
    m_isMotionFreezed = 1;
    return 0;
}

// Only x and z of the position are written, and neither state nor path is touched. Unlike
// PlaceAtCell, it keeps the old position when there are no game services.
intptr_t CGameActor::OnPlaceAtCell(CGameObject*, int, intptr_t a, intptr_t b, intptr_t, intptr_t) {
    m_cellX = int(a);
    m_cellY = int(b);
    if (CGameServices* mode = GameMode())
        mode->CellToWorld(m_cellX, m_cellY, m_pos.x, m_pos.z);
    return 0;
}

intptr_t CGameActor::OnDie(CGameObject*, int, intptr_t, intptr_t, intptr_t, intptr_t) {
    if (m_state != 3)
        SetState(3, 1);
    return 0;
}

// The flag makes a repeated call do nothing, so NotifyRemoved isn't sent again for the same body.
void CGameActor::MarkDeadBody() {
    if (m_isDeadBody)
        return;
    NotifyRemoved();
    m_isDeadBody = 1;
}

intptr_t CGameActor::OnDead(CGameObject*, int, intptr_t, intptr_t, intptr_t, intptr_t) {
    if (g_session.IsMyHomunculus(int(m_gid))) {
        for (int id : kHomunculusWindows)
            ActorWindows().DeleteWindow(id);
        g_session.ClearHomunculusInfo();
        g_session.m_isHomunculusOnMap = 0;
    }
    if (g_session.IsMyMercenary(int(m_gid))) {
        for (int id : kMercenaryWindows)
            ActorWindows().DeleteWindow(id);
        g_session.ClearMercenaryInfo();
        g_session.m_isMercenaryOnMap = 0;
        // A mercenary ends here, while a homunculus goes on to the dead-body mark and the state
        // change below.
        return 0;
    }
    const int job = SpriteJobOf();
    if ((job > 1000 && job < 3999) || m_objectType == 9 || IsHomunculusJob(job))
        MarkDeadBody();
    // Hits still in the queue put off the death of an actor that isn't a player job: the flag is
    // set in place of state 3. Player jobs go to state 3 at once.
    if (m_hitQueue.empty() || IsPcJob(job))
        SetState(3, 1);
    else
        m_dieWhenQueueEmpty = 1;
    return 0;
}

intptr_t CGameActor::OnStandUp(CGameObject*, int, intptr_t, intptr_t, intptr_t, intptr_t) {
    // Written directly first, so that the state is already 0 when SetState is called.
    m_state = 0;
    m_isLieOnGround = 0;
    m_isPickable = 1;
    if (CGameServices* mode = GameMode())
        mode->ClearPendingAction();
    SetState(0, 1);
    return 0;
}

intptr_t CGameActor::OnLeave(CGameObject*, int, intptr_t, intptr_t, intptr_t, intptr_t) {
    StartFadeOut();
    return 0;
}
