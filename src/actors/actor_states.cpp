// The actors' motion states, walking along the timed path, the walk and attack frames, the
// direction rounding and the pick records.

#include <algorithm>
#include <cmath>
#include <cstring>

#include "actors/game_actor.h"
#include "actors/player.h"
#include "app/mode_messages.h"
#include "common/random.h"
#include "files/action.h"
#include "platform/clock.h"
#include "render/device/renderer.h"
#include "render/world/actor_pick_node.h"
#include "session/game_session.h"
#include "session/job_class.h"
#include "session/pet_monster_talk.h"
#include "text/msg_string.h"
#include "world/game_services.h"
#include "world/world.h"

namespace {

// Times are compared through the signed difference, which survives the 32-bit wrap: with now = 5
// and an end of 0xFFFFFFFB the difference is 10, so the end has passed.
uint32_t Now() {
    return platform::timeGetTime();
}

// The pet values the session keeps, and the situation a pet that has stood a while talks of.
constexpr int kPetHungerValue = 1, kPetIntimacyValue = 2;
constexpr int kPetStandingSituation = 4;

bool IsPetOf(int job, int monsterKind) {
    return job >= 1001 && job <= 3999 && monsterKind == 100;
}

// Action groups by state; -1 marks the states decided by their own rule.
constexpr int kStateGroups[46] = {
    0,  8,  80, 64, 48, 24, 0,  0,  0,  88, // 0-9
    0,  32, 40, -1, 0,  0,  96, 96, 88, 40, // 10-19
    24, 96, 96, 96, 96, 24, -1, 96, 40, 0,  // 20-29
    96, 0,  88, 96, 96, 96, 96, 96, 96, 96, // 30-39
    40, 96, 40, 80, 80, 96,                 // 40-45
};

// Pick priorities: the first set and the second (Shift) set, each with the map attack flag on
// and off.
struct PickPriority {
    float firstOn, firstOff, secondOn, secondOff;
};
constexpr PickPriority kSameGuild = {100, 100, 400, 400};
// With the attack flag on, another player gets 400 and a guild mate 100, and Shift swaps the two.
// With it off, both get 100, or 400 with Shift.
constexpr PickPriority kOtherPlayer = {400, 100, 100, 400};
constexpr PickPriority kNpc = {200, 200, 100, 100};
constexpr PickPriority kPet = {50, 50, 50, 50};
constexpr PickPriority kMonster = {400, 400, 200, 200};
constexpr PickPriority kHomunculus = {200, 200, 200, 200};
// Leaves the depth of the box as the whole priority.
constexpr PickPriority kOther = {0, 0, 0, 0};

// The scripted poses that states enter: a single motion (start frame, end frame, second group,
// second frame) or a sequence of five (group, frame) segments; kGroup stands for the state's
// action group. A state with two rows takes the first when its choice holds (sprite job 4049
// for state 26, rand() mod 2 = 1 for the others).
constexpr int kGroup = -1;
constexpr int kG = kGroup;
// Single motions use the first four values of v, sequences all ten. The 99999999 ms of states 16
// and 17 is nearly 28 hours, so in practice the pose lasts until something replaces it.
struct PoseRow {
    int state;
    int choice; // 0 the only row, 1 the first of two, 2 the second
    int step;
    bool sequence;
    int v[10];
    uint32_t ms;
    int loop;
};
// The row with choice 1 must stand before its partner with choice 2, because StartPose makes the
// choice when it meets the first and reuses it for the second.
constexpr PoseRow kPoses[] = {
    {16, 0, 10, false, {1, 3, 0, 0}, 99999999, 1},
    {17, 0, 10, false, {1, 3, kG, 1}, 99999999, 1},
    {18, 0, 10, false, {0, 0, kG, 0}, 3000, 0},
    {19, 0, 10, true, {kG, 0, kG, 0, kG, 0, kG, 1, kG, 1}, 3000, 0},
    {20, 0, 10, true, {kG, 1, kG, 1, kG, 1, kG, 1, 8, 5}, 3000, 0},
    {21, 0, 10, false, {0, 0, kG, 0}, 2000, 0},
    {22, 0, 10, false, {2, 2, kG, 2}, 2000, 0},
    {23, 0, 10, false, {3, 3, kG, 3}, 2000, 0},
    {24, 0, 10, false, {4, 4, kG, 4}, 2000, 0},
    {25, 0, 10, false, {1, 1, kG, 1}, 2000, 0},
    {26, 1, 4, true, {kG, 4, kG, 5, kG, 6, kG, 7, kG, 2}, 500, 0},
    {26, 2, 4, true, {kG, 2, kG, 3, kG, 4, kG, 4, kG, 4}, 500, 0},
    {27, 0, 10, false, {5, 5, kG, 5}, 3000, 0},
    {28, 0, 10, true, {kG, 0, kG, 1, kG, 2, kG, 3, kG, 4}, 1000, 0},
    {30, 0, 10, false, {1, 1, kG, 1}, 2000, 0},
    {31, 0, 5, true, {80, 3, 80, 5, 80, 7, 80, 8, 80, 2}, 500, 0},
    {32, 0, 5, true, {kG, 4, kG, 5, kG, 6, kG, 7, kG, 2}, 500, 0},
    {33, 0, 10, false, {2, 2, kG, 2}, 1000, 0},
    {34, 0, 10, false, {3, 3, kG, 3}, 1000, 0},
    {35, 0, 6, false, {0, 1, kG, 1}, 500, 0},
    {36, 0, 6, false, {2, 5, kG, 5}, 1000, 0},
    {37, 1, 10, false, {3, 3, kG, 3}, 500, 0},
    {37, 2, 10, false, {2, 2, kG, 2}, 500, 0},
    {38, 1, 6, true, {kG, 3, kG, 2, kG, 1, kG, 0, kG, 0}, 1000, 0},
    {38, 2, 6, false, {0, 3, kG, 3}, 1000, 0},
    {39, 0, 6, false, {4, 5, kG, 5}, 500, 0},
    {40, 0, 6, false, {0, 2, kG, 2}, 500, 0},
    {41, 1, 10, false, {2, 2, kG, 2}, 500, 0},
    {41, 2, 10, false, {1, 1, kG, 1}, 500, 0},
    {42, 0, 10, false, {0, 0, kG, 0}, 500, 0},
    {43, 0, 10, false, {5, 5, kG, 5}, 500, 0},
    {44, 0, 10, false, {4, 4, kG, 4}, 500, 0},
};

} // namespace

// Starts the scripted pose of a state, or does nothing for a state without a row, which then
// depends on the switch in EnterState.
void CGameActor::StartPose(int state, int group) {
    const PoseRow* row = nullptr;
    bool chosen = false;
    for (const PoseRow& r : kPoses) {
        if (r.state != state)
            continue;
        // Decided once per call, so exactly one of the two rows is taken: the first when this is
        // true, the second when it is false.
        if (r.choice == 1)
            chosen = state == 26 ? SpriteJobOf() == 4049 : Rand() % 2 == 1;
        if (r.choice == 0 || (r.choice == 1) == chosen) {
            row = &r;
            break;
        }
    }
    if (!row)
        return;
    int v[10];
    // State 17 with group 96 turns {1, 3, kG, 1} into {1, 3, 96, 1}. A literal 0, as in state 16,
    // stays group 0.
    for (int i = 0; i < 10; ++i)
        v[i] = row->v[i] == kGroup ? group : row->v[i];
    SetActionStepDivisor(row->step);
    if (row->sequence)
        SetActionSequence(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], 1, row->ms,
                          row->loop);
    else
        SetAction(group, v[0], v[1], v[2], v[3], 1, row->ms, row->loop);
}

// Used by SetState for a disguised actor. Attack, cast and the scripted poses all fall to group
// 16.
int CGameActor::StateActionGroupSimple(int state) {
    switch (state) {
    case 0:
        return 0;
    case 1:
        return 8;
    case 3:
        return 32;
    case 4:
        return 24;
    default:
        return 16;
    }
}

// Returns the first action of the state's group; the direction is added to it later. Out-of-range
// states give 0 and never index the table.
int CGameActor::StateActionGroup(int state) const {
    if (state < 0 || state > 45)
        return 0;
    // States 13 and 26 hold -1 in the table and must be answered before it is read.
    if (state == 13)
        return UsesSecondAttackMotion(SpriteJobOf(), m_sex,
                                      const_cast<CGameActor*>(this)->GetWeapon())
                   ? 88
                   : 80;
    // The same test as in StartPose, so job 4049 gets group 88 together with the first pose row of
    // state 26.
    if (state == 26)
        return SpriteJobOf() == 4049 ? 88 : 40;
    return kStateGroups[state];
}

// Decides by action group whether the angle is rounded, so it reads m_baseAction. SetState
// therefore calls it after EnterState has set up the new motion.
int CGameActor::GetDirection(float angle) {
    const int job = SpriteJobOf();
    const int group = m_baseAction;
    const bool rounds = (IsPcJob(job) && (group == 0 || group == 8 || group == 16)) ||
                        (job >= 46 && job <= 999 && group == 0) ||
                        (job >= 6018 && job <= 6052 && (group == 0 || group == 8 || group == 16));
    return GetDirection8(angle, rounds);
}

// Ties the walk frame to the distance covered instead of to time, so the legs stop when the actor
// does. Distance 10 at speed 1 gives floor(14.8) = 14, which in an action of 8 frames is frame 6.
void CGameActor::UpdateMoveFrame() {
    const CActRes* act = ShownActRes();
    const int n = act ? act->GetMotionCount(m_curAction) : 1;
    // A speed of zero or less counts as 1, which keeps the division below finite.
    const double speed = m_motionSpeed > 0.0f ? double(m_motionSpeed) : 1.0;
    const double f = std::floor(double(m_walkDistance) * 0.37 * 4.0 / speed);
    m_curMotion = std::isfinite(f) ? int(std::fmod(f, double(n))) : 0;
}

// Returns the first frame of the current action whose event is "atk". Without one it takes the
// last frame but one, so 6 frames give 4, and an action of one frame or none gives 0.
int CGameActor::GetAttackFrame() {
    const CActRes* act = ShownActRes();
    if (!act)
        return 0;
    const int n = act->GetMotionCount(m_curAction);
    for (int f = 0; f < n; ++f) {
        const ActMotion& m = act->GetMotion(m_curAction, f);
        // An index of -1 means no event and must be ruled out before the name is looked up.
        if (m.eventIndex != -1 && std::strcmp(act->GetEventName(m.eventIndex), "atk") == 0)
            return f;
    }
    return n > 1 ? n - 2 : 0;
}

// Does the one-time work of entering a state: first its scripted pose, then the motion, flags and
// notices of the switch. m_state still holds the old state here, because SetState stores the new
// one afterwards.
void CGameActor::EnterState(int state, int group) {
    StartPose(state, group);
    const int job = SpriteJobOf();
    switch (state) {
    case 0:
        SetMotion(group, 0, 0);
        // With this set, ProcessState can enter state 0 afresh when m_motionType is 1.
        if (!IsGm2Aid(m_gid))
            m_isMotionFinished = 1;
        NotifyPosition();
        break;
    case 1:
        // A pose kept for the walk, as skill 271 asks for through its afterMove flag, must not be
        // replaced by the walk motion.
        if (!m_afterMoveMotion)
            SetMotion(group, 0, 0);
        NotifyRemoved();
        break;
    case 2:
    case 7:
    case 9: {
        SetMotion(group, 0, 1);
        CWorld* world = CurrentWorld();
        const CPlayer* player = world ? world->m_player : nullptr;
        const CRenderObject* target = nullptr;
        // The player is matched by id and taken from the world directly; other ids go through
        // GetActor. A player who targets itself gets no target and keeps its direction.
        if (!player || m_targetGid != player->m_gid)
            target = world ? world->GetActor(m_targetGid) : nullptr;
        else if (player != this)
            target = player;
        if (target)
            FacePoint(target->m_pos.x, target->m_pos.z);
        if (job == 1285)
            ShootProjectile(m_targetGid, 28);
        m_attackMotion = float(GetAttackFrame());
        NotifyPosition();
        break;
    }
    case 3:
        // A frozen body loses its ice mark and shows the break before it falls.
        if (m_bodyState == 2) {
            SendMsg(this, AM_ICE_MARK_OFF, 0, 0, 0, 0);
            SendMsg(this, AM_ICE_BREAK, 0, 0, 0, 0);
        }
        m_scriptSingleActive = 0;
        m_scriptSeqActive = 0;
        m_isMotionFreezed = 0;
        m_isLieOnGround = 1;
        // Standing leaves this flag at 1. Carried over, it could let ProcessState treat the death
        // motion as already finished.
        m_isMotionFinished = 0;
        SetMotion(group, 0, 1);
        break;
    case 4:
        if (CGameActor* target = FindTarget(m_targetGid))
            target->SendMsg(this, AM_SLOT_EFFECT2_OFF, 0, 0, 0, 0);
        SetMotion(group, 0, 1);
        NotifyPosition();
        break;
    case 5:
        m_isCastStarted = 0;
        m_isMotionFreezed = 0;
        SetMotion(group, 0, 1);
        break;
    case 11:
    case 45:
        SetMotion(group, 0, 1);
        break;
    case 12:
        SetMotion(group, 0, 1);
        NotifyPosition();
        break;
    case 13:
        // The cast holds its first frame: the motion is set and then frozen until ProcessState
        // sees m_castEndTime pass.
        SetMotion(IsPcJob(job) ? group : 16, 0, 1);
        m_isMotionFreezed = 1;
        break;
    case 19:
        for (int id : {446, 445})
            while (HasEffect(id))
                SendMsg(nullptr, AM_END_EFFECT, id, 0, 0, 0);
        StartEffectById(445, 0, 0, 0, 0);
        StartEffectById(411, 0, 0, 0, 0);
        break;
    case 21:
    case 22:
    case 23:
    case 24:
    case 25:
        StartEffectById(449, 0, 0, 0, 0);
        break;
    default: // 6, 8, 10, 14, 15, 29
        break;
    }
}

// The gate for state changes. State 3 is final here, a locked actor keeps its state, and some
// pairs are refused. An accepted change enters the state, derives the action from group and
// direction, and only then stores the state and its start time.
void CGameActor::SetState(int state, int flag) {
    // Cleared even when the change itself is refused below.
    g_session.m_homunMotionWait = 0;
    // States outside the table come from server values; they are ignored as -1 is.
    if (m_state == 3 || m_stateLock || state < 0 || state > 45)
        return;
    // Leaving a slide early puts the actor at the slide's end point first, so it does not stop
    // halfway.
    if (m_state == 4 && flag == 1)
        PlaceOnGround(m_knockbackX, m_knockbackZ);
    // A running scripted motion is not broken off by a slide.
    if (state == 4 && (m_scriptSingleActive || m_scriptSeqActive))
        return;
    if (state == 7 && m_state == 6)
        return;
    const int group =
        GetDisguiseId() >= 1 ? StateActionGroupSimple(state) : StateActionGroup(state);
    EnterState(state, group);
    // The groups are multiples of 8, which leaves room for the directions: group 80 with direction
    // 3 is action 83.
    m_curAction = m_baseAction + GetDirection(m_roty);
    // Reads the old state, so it must come before the assignment below. Only 0 and 6 count as
    // standing.
    if (m_state == 0 || m_state == 6)
        m_prevStandState = m_state;
    m_state = state;
    // The slide of state 4 and the turning of state 8 measure their time from here.
    m_motionStartTime = Now();
}

// Sends two requests under the same message number: a line of talk chosen by hunger, then an
// emotion chosen by hunger and intimacy.
void CGameActor::PetRemarksOnStanding() {
    CGameServices* mode = GameServices();
    if (!mode)
        return;
    const int hunger = GetPetLevel100(g_session.m_petValues[kPetHungerValue]);
    const int intimacy = GetPetLevel1000(g_session.m_petValues[kPetIntimacyValue]);
    mode->SendMsg(MM_REQ_PET_ACT,
                  g_session.GetPetTalkId(SpriteJobOf(), kPetStandingSituation, hunger), 0, 0, 0);
    mode->SendMsg(MM_REQ_PET_ACT, g_session.GetPetEmotion(hunger, intimacy, kPetStandingSituation),
                  0, 0, 0);
}

// Moves the actor along its timed cells for server time t. It finds the cell being walked to,
// steps towards it, updates direction and walk frame from the actual step, and returns to state 0
// once the last cell's time has come.
void CGameActor::ProcessWalk(uint32_t t) {
    const std::vector<PathCell>& cells = m_path.m_cells;
    int result = -1;
    const PathCell* target = nullptr;
    if (!cells.empty() && cells.front().time != 0) {
        // Before the path starts, the actor already heads for the second cell, or for the only one
        // there is.
        if (int32_t(t - cells.front().time) < 0) {
            target = &cells[std::min<size_t>(1, cells.size() - 1)];
            result = 0;
        } else {
            result = -1;
            target = &cells.back();
            // With cell times 1000, 1150 and 1300, t = 1200 gives index 1 and the third cell as
            // target. At t = 1300 no segment matches, so the index stays -1 and the last cell is
            // the target.
            for (size_t i = 0; i + 1 < cells.size(); ++i)
                if (int32_t(t - cells[i].time) >= 0 && int32_t(t - cells[i + 1].time) < 0) {
                    target = &cells[i + 1];
                    result = int(i);
                    break;
                }
        }
    }
    m_pathIndex = result;
    const uint32_t endTime = target ? target->time : 0;
    CGameServices* mode = GameServices();
    const Vector3d old = m_pos;
    if (target && mode) {
        float tx = 0, tz = 0;
        mode->CellToWorld(target->x, target->y, tx, tz);
        // Both spans start at the previous pass. With 100 ms left then and 20 ms gone since, the
        // actor covers a fifth of the remaining way. The ratio can exceed 1 only past the last
        // cell, where the arrival block below sets the exact position.
        const int32_t remaining = std::max<int32_t>(0, int32_t(endTime - m_lastServerTime));
        const int32_t elapsed = std::max<int32_t>(0, int32_t(t - m_lastServerTime));
        if (remaining >= 1 && elapsed >= 1) {
            m_pos.x += float(elapsed) * (tx - m_pos.x) / float(remaining);
            m_pos.z += float(elapsed) * (tz - m_pos.z) / float(remaining);
        }
    }
    const bool moved = m_pos.x != old.x || m_pos.z != old.z;
    if (!m_keepDirection) {
        // Without a step there is no direction to derive, so the old one stays.
        if (moved)
            m_roty = GetDirectionAngle(old.x, old.z, m_pos.x, m_pos.z);
        UpdateCurAction();
    }
    // Must come before UpdateMoveFrame, which reads the distance.
    AddWalkDistance(old);
    if (!m_keepDirection)
        UpdateMoveFrame();
    if (m_pathIndex == -1 && int32_t(t - endTime) >= 0) {
        // Without a target the actor stands where it is.
        if (target && mode) {
            float x = 0, z = 0;
            mode->CellToWorld(cells.back().x, cells.back().y, x, z);
            m_pos.x = x;
            m_pos.z = z;
        }
        SetState(0, 1);
        m_keepDirection = 0;
        m_isMotionFreezed = 0;
        // Follows SetState, since entering state 0 sets its own motion and would replace this
        // pose.
        if (m_afterMoveMotion) {
            m_afterMoveMotion = 0;
            SetAction(96, 2, 2, 96, 2, 1, 3000, 0);
        }
        if (mode)
            mode->ResetFollowTimes();
    }
}

// Runs one pass of the current state: timers first, then motion or movement, then the bookkeeping
// for the next pass. False means the actor is finished, either faded out or turned into a corpse.
bool CGameActor::ProcessState() {
    const uint32_t now = Now();
    if (m_freezeUntil && int32_t(now - m_freezeUntil) >= 0) {
        m_isMotionFreezed = 0;
        m_freezeUntil = 0;
    }
    if (m_fadeOutEnd) {
        const int32_t left = int32_t(m_fadeOutEnd - now);
        if (left < 0)
            return false;
        // The fade shows only in the last 510 ms: 200 ms left give alpha 100. Without the cap, 600
        // ms would give 300, which wraps to 44 in eight bits.
        m_color.a = uint8_t(std::min(255, left / 2));
    }
    // Walking follows the server's clock; freezing, fading, sliding and casting follow the local
    // one.
    const uint32_t t = g_session.GetServerTime();
    const Vector3d before = m_pos;
    switch (m_state) {
    case 0:
        if (m_motionType == 1 && m_isMotionFinished) {
            SetState(0, 1);
        } else if (m_job >= 1000 && m_job <= 3998 && m_monsterKind == 100 &&
                   int(m_gid) == g_session.m_petId && m_petTalkTime) {
            // After three seconds the pet speaks with a chance of one in four. The timer is
            // cleared either way, so there is one try each time it is set.
            if (uint32_t(now - m_petTalkTime) > 3000) {
                if (Rand() % 100 < 25)
                    PetRemarksOnStanding();
                m_petTalkTime = 0;
            }
        }
        ProcessMotion();
        break;
    case 1:
        ProcessWalk(t);
        break;
    case 5:
    case 7:
    case 45:
        m_isCastStarted = 0;
        [[fallthrough]];
    case 2:
    case 9:
    case 12:
        // These states play their motion once and then return to standing.
        ProcessMotion();
        if (m_isMotionFinished)
            SetState(0, 1);
        break;
    case 3:
        // Cleared on every pass, so a script started after death cannot hold up the death motion.
        m_scriptSingleActive = 0;
        m_scriptSeqActive = 0;
        m_isMotionFreezed = 0;
        m_isCastStarted = 0;
        ProcessMotion();
        // Waits for the queue as well, so hits still due can land before the body goes.
        if (m_isMotionFinished && m_hitQueue.empty()) {
            // A dead body had the game mode forget its cell when it gave its id up.
            if (CGameServices* mode = GameServices(); mode && !m_isDeadBody)
                mode->SendMsg(MM_REMOVE_ACTOR_CELL, intptr_t(m_gid), 0, 0, 0);
            const int job = SpriteJobOf();
            // Actors outside these groups stay lying in state 3, and the pass returns true for
            // them.
            if ((job >= 29 && job <= 3999) || m_objectType == 9 || IsHomunculusJob(job)) {
                MakeCorpse();
                return false;
            }
        }
        break;
    case 4: {
        m_isCastStarted = 0;
        ProcessMotion();
        // The time left of a 200 ms slide. At 150 ms, with 20 ms since the last pass, d is 50 and
        // the actor covers 0.4 of the remaining way.
        const uint32_t d = m_motionStartTime + 200 - now;
        const int32_t e = std::max<int32_t>(0, int32_t(now - m_lastProcessTime));
        // Past the slide's end the difference wraps; only a slide still running moves.
        if (d != 0 && int32_t(d) > 0) {
            const float f = float(e) / float(d);
            m_pos.x += (m_knockbackX - m_pos.x) * std::min(1.0f, f);
            m_pos.z += (m_knockbackZ - m_pos.z) * std::min(1.0f, f);
        }
        // The end of the motion, not the 200 ms, ends the state, and puts the actor exactly on the
        // end point.
        if (m_isMotionFinished) {
            m_pos.x = m_knockbackX;
            m_pos.z = m_knockbackZ;
            SetState(0, 1);
        }
        break;
    }
    case 8:
        m_isCastStarted = 0;
        ProcessMotion();
        if (m_targetGid) {
            // Turns towards the target during one 24 ms tick out of 34, about every 816 ms. A pass
            // that misses that tick waits for the next one.
            const uint32_t ticks = uint32_t(now - m_motionStartTime) / 24;
            if (ticks % 34 == 0)
                if (CWorld* world = CurrentWorld())
                    if (const CGameActor* target = world->GetActor(m_targetGid))
                        FacePoint(target->m_pos.x, target->m_pos.z);
        }
        break;
    case 13: {
        // Sets the frozen cast motion up once per cast; other states clear the flag again as they
        // run.
        if (!m_isCastStarted) {
            m_isCastStarted = 1;
            SetMotion(IsPcJob(SpriteJobOf()) ? StateActionGroup(13) : 16, 0, 1);
            m_isMotionFreezed = 1;
        }
        if (int32_t(now - m_castEndTime) >= 0) {
            m_isCastStarted = 0;
            // Unfrozen before state 0 is entered, so that the standing motion can run.
            m_isMotionFreezed = 0;
            SetState(0, 1);
            SendMsg(this, AM_CAST_BAR_OFF, 0, 0, 0, 0);
        }
        ProcessMotion();
        break;
    }
    case 6:
    case 11:
    case 14:
    case 15:
    case 29:
        break;
    default: // 10, 16 to 28, 30 to 44
        m_isCastStarted = 0;
        ProcessMotion();
        break;
    }
    // Stored last, because the walk and the slide above need the times of the previous pass.
    m_lastProcessTime = now;
    m_lastServerTime = t;
    if ((m_pos.x != before.x || m_pos.z != before.z))
        if (CWorld* world = CurrentWorld(); world && world->m_attr)
            m_pos.y = world->GetHeightAt(m_pos);
    return true;
}

// Offers the actor's screen box to the picker with a priority made of depth and kind. An actor
// that cannot be picked still gets its screen position, but no entry.
void CGameActor::AddPickRect(const SpriteBox& box, float x, float y) {
    if (!m_isPickable) {
        SetScreenPos(x, y);
        return;
    }
    const int screenW = g_renderer ? g_renderer->m_screenWidth : 640;
    // The smallest box side grows with the screen: 40 pixels at a width of 640, 80 at 1280.
    const int minimum = int(float(screenW) / 640.0f * 40.0f);
    CGameServices* mode = GameServices();
    const bool shifted = mode && mode->IsPickShifted();
    const bool attackFlag = g_session.GetMapAttackFlag() != 0;
    const int job = SpriteJobOf();
    const bool pet = IsPetOf(job, m_monsterKind);
    const PickPriority* row = &kOther;
    if (IsPcJob(job)) {
        row = g_session.IsOwnGuildId(m_guildId) ? &kSameGuild : &kOtherPlayer;
    } else if (job >= 45 && job <= 999) {
        row = &kNpc;
    } else if (job >= 1001 && job <= 3999) {
        row = pet ? &kPet : &kMonster;
    } else if (IsHomunculusJob(job)) {
        row = &kHomunculus;
    }
    const float p = shifted ? (attackFlag ? row->secondOn : row->secondOff)
                            : (attackFlag ? row->firstOn : row->firstOff);
    PickEntry* entry = CActorPickNode::NewEntry();
    SetPickRect(*entry, box.left, box.top, box.right, box.bottom, minimum);
    entry->priorityA = box.depth + p;
    entry->priorityB = box.depth + p;
    entry->id = int(m_gid);
    entry->job = job;
    // The pet test comes first, so a pet is never listed as an ordinary actor although its job
    // lies in the monster range.
    entry->type = pet ? PickType::kOther
                  : (IsHomunculusJob(job) || m_objectType == 9 || m_objectType == 10)
                      ? PickType::kCompanion
                      : PickType::kActor;
    entry->tag = m_pickTag;
    g_actorPicker.AddActor(entry);
    SetScreenPos(x, y);
}
