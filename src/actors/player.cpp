/*
 * Runs the player's own character: it turns messages into walking, turning, attacks and skills,
 * and sends requests to the game mode. Most messages only record an intention, a target and a
 * skill; OnProcess then advances that intention before the state, once per call. A move is asked
 * for through RequestMove, and Walk starts it when the move message arrives. SetState ties these
 * together by sending a postponed move when an action ends and by refusing any change after state
 * 3.
 */
#include "actors/player.h"

#include <cmath>

#include "actors/actor_windows.h"
#include "actors/effect_services.h"
#include "actors/entry_records.h"
#include "actors/own_status_visuals.h"
#include "app/frame_drawing.h"
#include "app/mode_messages.h"
#include "app/window_messages.h"
#include "net/cell_packing.h"
#include "net/packet_ids.h"
#include "net/vel_connection.h"
#include "platform/clock.h"
#include "session/game_session.h"
#include "session/guild_info.h"
#include "session/login_globals.h"
#include "session/skill_info.h"
#include "world/game_services.h"
#include "world/navigation_guide.h"
#include "world/world.h"

namespace {

constexpr uint32_t kRepeatMs = 1200;
constexpr uint32_t kMoveThrottleMs = 1000;
constexpr int kStatusIconEffect = 164;
constexpr int kDeathEffect = 372;
constexpr int kDeathEffectLifetime = 300;
constexpr uint16_t kEffectSettingId = PACKET_CZ_SET_EFFECT_STATE;
// Two bytes of packet id followed by a four-byte value.
constexpr int kEffectSettingLength = 6;
// The windows that take the two ground skills aimed through a window of their own.
constexpr int kGroundSkill125Wnd = 84;
constexpr int kGroundSkill220Wnd = 101;

uint32_t Now() {
    return platform::timeGetTime();
}

// Bits count from 0 at the lowest, so bit 1 is the mask 2.
bool OptionBit(uint32_t bits, int n) {
    return (bits >> n) & 1u;
}

bool IsOneOf(int value, std::initializer_list<int> set) {
    for (int v : set)
        if (v == value)
            return true;
    return false;
}

CGameServices* Mode() {
    return GameServices();
}

// Without a game mode the request is dropped and the answer is 0, which a caller cannot tell from
// a real answer of 0.
intptr_t Request(int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0, intptr_t d = 0) {
    CGameServices* mode = Mode();
    return mode ? mode->SendMsg(message, a, b, c, d) : 0;
}

} // namespace

// For these jobs the act messages use the id they carry instead of the stored target.
bool CPlayer::IsActableObjectJob(int job) {
    return IsOneOf(job, {141, 143, 152, 218, 222, 230});
}

// The order of steps matters: the character is placed and given its state first, then its look,
// then its status options, and last the icon effect that depends on them being set up. Without a
// game mode it is placed at world position 0, 0.
CPlayer::CPlayer() {
    const uint32_t now = Now();
    CGameServices* mode = Mode();
    float x = 0.0f, z = 0.0f;
    if (mode)
        mode->CellToWorld(g_session.m_playerCellX, g_session.m_playerCellY, x, z);
    PlaceOnGround(x, z);
    if (mode) {
        int32_t cx = 0, cy = 0;
        mode->WorldToCell(x, z, cx, cy);
        SetLastMoveCell(cx, cy);
    }
    m_cellX = g_session.m_playerCellX;
    m_cellY = g_session.m_playerCellY;
    // The direction counts steps of 45 degrees from a half turn, so 2 gives 270.
    m_roty = float(g_session.m_playerDir * 45 + 180);
    m_gid = g_session.m_accountId;
    m_guildId = g_guildInfo.m_guildId;
    m_emblemVersion = g_guildInfo.m_emblemVersion;
    m_pathIndex = -1;
    m_isPickable = 1;
    // Dated 1200 ms back, beyond the 1000 ms move throttle, so the first requests do not have to
    // wait.
    m_lastChaseTime = m_lastAttackTime = m_lastMoveTime = now - kRepeatMs;
    // The middle of the screen serves until a drawing projects the real position.
    m_screenX = ScreenWidth() / 2;
    m_screenY = ScreenHeight() / 2;

    SetState(0, 1);
    m_moveSpeed = g_session.m_ownMoveSpeed;
    m_isPc = 1;
    SetSex(g_session.GetSex());

    // The look is chosen under the session's states, which the status options then set for good.
    const int bodyState = m_bodyState;
    const uint32_t effectState = m_effectState, healthState = m_healthState;
    m_bodyState = g_session.m_ownBodyState;
    m_effectState = g_session.m_ownStateFlags;
    m_healthState = uint32_t(g_session.m_ownHealthState);
    // The character list gives the hands apart; the look takes the shield as the left hand.
    int hands = g_session.m_ownWeapon;
    // The low 16 bits hold the weapon and the high 16 the shield: 0x0002 and 0x0831 give
    // 0x08310002. A value above 0xFFFF already holds both hands and is left alone, as is a
    // negative one.
    if (hands >= 0 && hands <= 0xFFFF)
        hands |= (g_session.m_ownShield & 0xFFFF) << 16;
    SetLook2(g_session.m_job, m_sex, g_session.m_ownHead, hands, g_session.m_ownAccessory,
             g_session.m_ownAccessory2, g_session.m_ownAccessory3, g_session.m_ownShield,
             g_session.m_ownHeadPalette, g_session.m_ownBodyPalette, g_session.m_ownStateFlags);
    // The three states were only lent to SetLook2. They go back before SetStatusOptions, which
    // receives the session's values as arguments.
    m_bodyState = bodyState;
    m_effectState = effectState;
    m_healthState = healthState;
    SetOptionValue(g_session.m_ownRobe, 0);
    // At the first entry the status options have just shown the own statuses; a second pass
    // would stack every effect twice.
    const bool shownByOptions = g_enterCount == 2;
    SetStatusOptions(g_session.m_ownBodyState, g_session.m_ownStateFlags,
                     uint32_t(g_session.m_ownHealthState), 0);

    // Ending the old icon effect must come first: SendMsg clears the stored pointer on this
    // message, and StartStatusIcons then stores the new one.
    SendMsg(this, AM_END_EFFECT, kStatusIconEffect, 0, 0, 0);
    StartStatusIcons();
    // Together the two tests let this run from an enter count of 3 upwards.
    if (g_enterCount >= 2 && !shownByOptions)
        ApplyOwnStatusVisuals(this);
    SendEffectSetting();
    m_disguiseMark = nullptr;
}

CPlayer::~CPlayer() = default;

void CPlayer::SendEffectSetting() {
    CVelConnection* connection = ConnectionInstance();
    if (!connection)
        return;
    // The packet says whether effects are off, the inverse of the session's setting. With effects
    // off the value bytes are 1, 0, 0, 0, lowest first.
    const uint32_t off = g_session.isEffectOn == 0 ? 1 : 0;
    uint8_t packet[kEffectSettingLength] = {uint8_t(kEffectSettingId & 0xFF),
                                            uint8_t(kEffectSettingId >> 8),
                                            uint8_t(off),
                                            uint8_t(off >> 8),
                                            uint8_t(off >> 16),
                                            uint8_t(off >> 24)};
    connection->PostPacket(CVelConnection::PacketLengthOf(kEffectSettingId), packet);
}

// The delayed move is started before the intention and the state are stepped, so both already see
// the new path in the same call.
bool CPlayer::OnProcess() {
    FreezeIfBodyState();
    ProcessStatusVisuals();
    ProcessHitQueue();
    UpdateAttachedWindows();
    StepTint();
    // A delayed move waits for half the average reply delay: with 90 it starts after more than 45
    // ms. The unsigned difference stays right when the clock wraps, and Walk clears the flag so
    // the move starts once.
    if (m_delayedMove && Now() - m_delayedMoveTime > g_session.m_averageReplyDelay / 2) {
        ActorMoveInfo move;
        move.moveStartTime = int32_t(g_session.GetServerTime());
        if (CGameServices* mode = Mode())
            mode->WorldToSubCell(m_pos.x, m_pos.z, move.x0, move.y0, move.subX0, move.subY0);
        // The target is the cell kept by the delayed-move message, while the start is wherever the
        // character stands now.
        move.x1 = m_lastMoveCellX;
        move.y1 = m_lastMoveCellY;
        SendMsg(this, kMsgMove, reinterpret_cast<intptr_t>(&move), 0, 0, 0);
    }
    StepIntention();
    const bool result = ProcessState();
    PlayFrameSounds();
    PlayPendingSound();
    UpdateDisguiseMark(GetDisguiseId() > 0);
    return result;
}

void CPlayer::Walk(const ActorMoveInfo* move) {
    if (!move)
        return;
    // The move has been answered, so RequestMove may send the next one without waiting out the
    // throttle.
    m_moveSent = 0;
    m_delayedMove = 0;
    m_moveStartServerTime = uint32_t(move->moveStartTime);
    const int speed = g_session.m_ownMoveSpeed;
    // The path is first sought from the start the message gives. If that fails, it is sought from
    // where the character stands; if both fail, the state and the cell stay as they were.
    if (FindPath(move->x0, move->y0, move->subX0, move->subY0, move->x1, move->y1, speed)) {
        m_cellX = move->x1;
        m_cellY = move->y1;
        SetState(1, 1);
        m_pathIndex = 0;
    } else if (CGameServices* mode = Mode()) {
        int32_t cx = 0, cy = 0, sx = 0, sy = 0;
        mode->WorldToSubCell(m_pos.x, m_pos.z, cx, cy, sx, sy);
        if (FindPath(cx, cy, sx, sy, move->x1, move->y1, speed)) {
            m_cellX = move->x1;
            m_cellY = move->y1;
            SetState(1, 1);
        }
    }
    CheckNaviArrival(m_cellX, m_cellY);
}

// Turns the head first and the body only when the head is not enough. Works in states 0, 4 and 6
// alone; m_headDir is 0 for straight and 1 or 2 for the two sides.
void CPlayer::TurnToCell(int cellX, int cellY) {
    if (m_state != 0 && m_state != 4 && m_state != 6)
        return;
    CGameServices* mode = Mode();
    if (!mode)
        return;
    float x = 0.0f, z = 0.0f;
    mode->CellToWorld(cellX, cellY, x, z);
    const float angle = GetDirectionAngle(m_pos.x, m_pos.z, x, z);
    int d = int(m_roty - angle);
    if (d < 0)
        d += 360;
    // Half a sector is added so that each sector is centred on its direction. Facing 90 with the
    // target at 45 gives 67.5 / 45, sector 1; a difference of 338 gives 8, which wraps to sector
    // 0.
    const int sector = int((float(d) + 22.5f) / 45.0f) % 8;
    auto straight = [&] {
        m_roty = angle;
        m_headDir = 0;
    };
    switch (sector) {
    case 0:
    case 4:
        straight();
        break;
    case 1:
        // One step to the side turns the head alone; asking again with the head already there
        // turns the body.
        if (m_headDir != 1)
            m_headDir = 1;
        else
            straight();
        break;
    case 2:
    case 3:
        m_headDir = 1;
        // The body stops 45 degrees short and the head covers the rest. A target at 350 gives 395,
        // wrapped to 35.
        m_roty = angle + 45.0f >= 360.0f ? angle + 45.0f - 360.0f : angle + 45.0f;
        break;
    case 5:
    case 6:
        m_headDir = 2;
        // The mirror case: a target at 20 gives -25, wrapped to 335.
        m_roty = angle - 45.0f < 0.0f ? angle - 45.0f + 360.0f : angle - 45.0f;
        break;
    default:
        if (m_headDir == 2)
            straight();
        else
            m_headDir = 2;
        break;
    }
    // In these states the frame shown is the head's direction, so it must follow every change of
    // it.
    m_curMotion = m_headDir;
    Request(MM_REQ_CHANGE_DIR, DirectionOfAngle(m_roty), m_headDir);
}

void CPlayer::RequestMove(int cellX, int cellY) {
    // Walking away gives up what was under way.
    if (CGameServices* mode = Mode())
        mode->ClearPendingAction();
    // The pending action has been given up even if the throttle now drops the request. A request
    // is dropped within 1000 ms of the last one, unless Walk has cleared the sent mark meanwhile.
    const uint32_t now = Now();
    if (m_moveSent && now - m_lastMoveTime <= kMoveThrottleMs)
        return;
    m_moveSent = 1;
    m_lastMoveTime = now;
    Request(MM_REQ_MOVE, cellX, cellY);
}

void CPlayer::UseGroundSkill() {
    // Receivers get the address of this local record as skill, cell x, cell y and level, so it is
    // valid only during the call.
    int32_t record[4] = {m_skillId, m_groundCellX, m_groundCellY, m_skillLevel};
    const int window = m_skillId == 125   ? kGroundSkill125Wnd
                       : m_skillId == 220 ? kGroundSkill220Wnd
                                          : 0;
    if (window == 0) {
        Request(MM_REQ_USE_CELL_SKILL, reinterpret_cast<intptr_t>(record));
        return;
    }
    // Skills 125 and 220 are handed to their window instead of being sent; if no window can be
    // made, nothing happens.
    if (UIWindow* wnd = ActorWindows().MakeWindow(window))
        ActorWindows().SendWindowMsg(wnd, kWndMsgGroundSkill, reinterpret_cast<intptr_t>(record), 0,
                                     0, 0);
}

// Tells whether the present state forbids a message. The skill matters only for the two skill
// messages: with bit 1 set, skill 137 still works standing but not seated, and 592 is let through
// on actors but not on cells.
bool CPlayer::Refused(int message, intptr_t skill) const {
    const bool seated = m_state == 6;
    const bool bit1 = OptionBit(m_effectState, 1);
    switch (message) {
    case kMsgAttack:
    case kMsgPickUp:
    case kMsgChase:
    case kMsgSkillOnObject:
        return seated || bit1;
    case kMsgSit:
    case kMsgSit2:
        // Being seated is no obstacle here, because the same message also ends sitting.
        return bit1;
    case kMsgSkillOnActor:
        return seated || (bit1 && !IsOneOf(int(skill), {137, 212, 529, 530, 592}));
    case kMsgSkillOnCell:
        return seated || (bit1 && !IsOneOf(int(skill), {137, 212, 529, 530}));
    default:
        return false;
    }
}

intptr_t CPlayer::SendMsg(CGameObject* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                          intptr_t d) {
    // The stored pointer is dropped before anything else can use it. The message then goes on
    // through the switch to the base class.
    if ((message == AM_EFFECT_ENDED && sender && m_statusIconEffect &&
         EffectServices().AsVelEffect(sender) == m_statusIconEffect) ||
        (message == AM_END_EFFECT && a == kStatusIconEffect))
        m_statusIconEffect = nullptr;
    // Message 41 carries its skill second, message 65 first.
    if (Refused(message, message == kMsgSkillOnActor ? b : a))
        return 0;
    switch (message) {
    case kMsgMove:
        Walk(reinterpret_cast<const ActorMoveInfo*>(a));
        return 0;
    case kMsgStand:
        SetState(0, 1);
        return 0;
    // Only noted here; OnProcess starts the move once the wait is over.
    case kMsgDelayedMove:
        m_delayedMove = 1;
        m_delayedMoveTime = Now();
        SetLastMoveCell(int(a), int(b));
        return 0;
    case kMsgAttack: {
        CWorld* world = CurrentWorld();
        CGameActor* target = world ? world->GetActor(uint32_t(a)) : nullptr;
        if (!target)
            return 0;
        m_attackSent = 0;
        m_attackCount = 0;
        m_targetId = uint32_t(a);
        m_attackMode = int(b);
        // Picks the attack kind by comparing four thirds of the own speed value with the target's.
        // An own value of 150 gives 200, so a target at 201 gets the moving kind and one at 200
        // the plain kind.
        m_proc = float(m_moveSpeed) * 4.0f / 3.0f < float(target->m_moveSpeed) ? kProcAttackMoving
                                                                               : kProcAttack;
        return 0;
    }
    // Clears the intention and the sent mark but leaves m_targetId as it is.
    case kMsgDropIntention:
        m_proc = kProcNone;
        m_attackSent = 0;
        Request(MM_SET_ATTACK_ENGAGED, 0);
        return 0;
    case kMsgActionEnded:
        // Attack mode 0 ignores the end of the action. Any other mode becomes 2, and the attack
        // stops here if at least one was counted.
        if ((m_proc == kProcAttack || m_proc == kProcAttackMoving) && m_attackMode != 0) {
            m_attackMode = 2;
            if (m_attackCount > 0) {
                SendMsg(this, kMsgDropIntention, 0, 0, 0, 0);
                Request(MM_REQ_STOP_ATTACK);
            }
        } else if (m_proc == kProcSkillOnActor) {
            Request(MM_SET_ATTACK_ENGAGED, 0);
        }
        return 0;
    case kMsgTurnToCell:
        TurnToCell(int(a), int(b));
        return 0;
    case kMsgMoveToCell:
        SendMsg(this, kMsgDropIntention, 0, 0, 0, 0);
        // In states 2, 5 and 6 the move is kept, and SetState sends it when that state is left. In
        // other states it goes out at once.
        if (m_state == 2 || m_state == 5 || m_state == 6) {
            m_moveAfterAction = 1;
            m_afterMoveCellX = int(a);
            m_afterMoveCellY = int(b);
        } else {
            m_afterMoveCellX = m_afterMoveCellY = -1;
            SendMsg(this, kMsgMoveRequest, a, b, 0, 0);
        }
        return 0;
    case kMsgPickUp:
        m_proc = kProcPickUp;
        m_targetId = uint32_t(a);
        return 0;
    case kMsgActOnTarget:
        Request(MM_REQ_ACT, 0, IsActableObjectJob(int(b)) ? a : intptr_t(m_targetId));
        return 0;
    case kMsgSit:
    case kMsgSit2:
        // One message serves both ways: 3 is sent when already seated, 2 otherwise.
        Request(MM_REQ_ACT, m_state == 6 ? 3 : 2, intptr_t(m_targetId));
        return 0;
    case kMsgAttackRequest: {
        if (IsActableObjectJob(int(b))) {
            Request(MM_REQ_ACT, 7, a);
            return 0;
        }
        CWorld* world = CurrentWorld();
        const CGameActor* target = world ? world->GetActor(m_targetId) : nullptr;
        // A pet is never attacked.
        if (!target || target->m_monsterKind != 100)
            Request(MM_REQ_ACT, 7, intptr_t(m_targetId));
        return 0;
    }
    // The level is not part of this message. It arrives through kMsgSkillLevel and must be there
    // before kMsgUseSkill sends the request.
    case kMsgSkillOnActor:
        m_proc = kProcSkillOnActor;
        m_targetId = uint32_t(a);
        m_skillId = int(b);
        return 0;
    case kMsgUseSkill:
        Request(MM_REQ_USE_SKILL, m_skillId, intptr_t(m_targetId), m_skillLevel, 0);
        return 0;
    case kMsgChase:
        // Repeating the message switches between the plain and the moving attack; from any other
        // intention it begins with the plain one.
        m_proc = m_proc == kProcAttack ? kProcAttackMoving : kProcAttack;
        m_targetId = uint32_t(a);
        m_attackSent = 0;
        m_attackCount = 0;
        SetLastMoveCell(-1, -1);
        // Backdated so that the chase counts as due at once.
        m_lastChaseTime = Now() - kRepeatMs;
        return 0;
    case kMsgSkillOnCell:
        m_proc = kProcSkillOnCell;
        m_skillId = int(a);
        m_groundCellX = int(b);
        m_groundCellY = int(c);
        // A cell skill has no actor as target, so an earlier target must not linger.
        m_targetId = 0;
        return 0;
    case kMsgUseGroundSkill:
        UseGroundSkill();
        return 0;
    case kMsgSkillLevel:
        m_skillLevel = int(a);
        return 0;
    case kMsgMoveRequest:
        RequestMove(int(a), int(b));
        return 0;
    case kMsgSkillOnObject:
        // The skill's id and level are copied, so the pointer is not needed after the call. A null
        // pointer leaves the current intention unchanged.
        if (const auto* skill = reinterpret_cast<const SkillInfo*>(b)) {
            m_proc = kProcSkillOnObject;
            m_targetId = uint32_t(a);
            m_skillId = skill->m_skillId;
            m_skillLevel = skill->m_level;
        }
        return 0;
    default:
        return CPc::SendMsg(sender, message, a, b, c, d);
    }
}

void CPlayer::SetState(int state, int flag) {
    // State 3 is final for this object: later calls change nothing.
    if (m_state == 3)
        return;
    // The last move cell has a meaning only while walking, so other states reset it.
    if (state != 1)
        SetLastMoveCell(-1, -1);
    // Tests the state being left, so it has to run before the base class sets the new one. The
    // flag is cleared before sending so the kept move goes out once.
    if (m_moveAfterAction && (m_state == 2 || m_state == 5 || m_state == 6)) {
        m_moveAfterAction = 0;
        SendMsg(this, kMsgMoveRequest, m_afterMoveCellX, m_afterMoveCellY, 0, 0);
    }
    if (state == 3) {
        Request(MM_HIDE_POINTER_MARK);
        if (CGameServices* mode = Mode()) {
            mode->SpawnEffectLauncher(kDeathEffect, m_pos, kDeathEffectLifetime);
            mode->SetPlayerDead();
        }
    }
    CPc::SetState(state, flag);
}

void CPlayer::StartStatusIcons() {
    // The pointer is kept so that SendMsg can recognise this effect when it reports its end.
    m_statusIconEffect = StartEffectById(kStatusIconEffect, 0, 0, 0, 0);
}
