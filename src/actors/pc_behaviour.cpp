// What a player character does besides holding its look: the entries that place it on the map
// with its look, its per-frame step, its motion states, the HP gauge under it and the marker of
// a monster disguise.

#include <algorithm>

#include "actors/actor_windows.h"
#include "actors/msg_effect.h"
#include "actors/pc.h"
#include "actors/player.h"
#include "app/display_options.h"
#include "common/random.h"
#include "platform/clock.h"
#include "render/device/renderer.h"
#include "session/game_session.h"
#include "session/job_class.h"
#include "world/game_services.h"
#include "world/view.h"
#include "world/world.h"

namespace {

// Takes a player character from its entry message to a placed, dressed actor and then advances it
// frame by frame. SendMsg hands an entry to EnterStanding or EnterMoving, which set the look and
// status first and choose a motion state last. OnProcess then runs the visual steps around
// ProcessState, which calls SetState to return finished motions to state 0. Both work on m_state,
// and states they don't handle go to CGameActor. The gauge window and the disguise marker are held
// by pointer, where null means there is none at present.
constexpr int kAppearanceEffect = 344;
constexpr int kDisguiseMarkKind = 44;
constexpr uint32_t kOpaqueWhite = 0xFFFFFFFFu;

CGameServices* GameMode() {
    return GameServices();
}

uint32_t Now() {
    return platform::timeGetTime();
}

bool Bit(uint32_t bits, int n) {
    return (bits >> n) & 1u;
}

// The entries' final state: dead, seated, else standing.
int StateOfEntry(int32_t state) {
    return state == 1 ? 3 : state == 2 ? 6 : 0;
}

int ScreenHeight() {
    // The fallback height keeps the gauge offset usable without a renderer: 480 * 12 / 480 gives
    // 12 pixels.
    return g_renderer ? g_renderer->m_screenHeight : 480;
}

bool InList(int value, std::initializer_list<int> list) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

} // namespace

// ---- messages

intptr_t CPc::SendMsg(CGameObject* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                      intptr_t d) {
    switch (message) {
    case AM_ENTER_STAND:
    case AM_ENTER_NEW:
    case AM_ENTER_NEW2:
    case AM_ENTER_STAND2:
        // A null entry is ignored, yet the message still counts as handled and does not reach
        // CGameActor.
        if (auto* e = reinterpret_cast<ActorEntryInfo*>(a))
            EnterStanding(message, *e, int(b));
        return 0;
    case AM_ENTER_MOVING:
    case AM_ENTER_NEW_MOVING:
    case AM_ENTER_NEW_MOVING2:
    case AM_ENTER_MOVING2:
        if (auto* e = reinterpret_cast<ActorMoveEntryInfo*>(a))
            EnterMoving(message, *e);
        return 0;
    case AM_PC_GAUGE:
        ShowGauge(int(a), int(b));
        return 0;
    case AM_PC_GAUGE_OFF:
        HideGauge();
        return 0;
    case AM_PC_IGNORED:
        return 0;
    case AM_PC_HEAD_TURN:
        // Only states 0 and 6 take their motion from the head direction; in other states the turn
        // is dropped so that it cannot disturb the motion being played.
        if (m_state == 0 || m_state == 6)
            m_curMotion = int(a);
        return 0;
    case AM_PC_REFRESH_LOOK:
    case AM_PC_REFRESH_LOOK2:
    case AM_PC_REFRESH_LOOK3:
        RefreshLook();
        return 0;
    case AM_PC_MARK_VALUES:
        m_markCount = int(b);
        m_markValue = a;
        return 0;
    default:
        return CGameActor::SendMsg(sender, message, a, b, c, d);
    }
}

void CPc::EnterStanding(int message, ActorEntryInfo& e, int spawnKind) {
    const bool isNew = message == AM_ENTER_NEW || message == AM_ENTER_NEW2;
    const bool withItems = message == AM_ENTER_NEW2 || message == AM_ENTER_STAND2;
    // Only the two NEW messages take over the id and speed; the other two leave the actor's
    // present values alone.
    if (isNew) {
        m_gid = uint32_t(e.id);
        m_moveSpeed = e.speed;
    }
    PlaceAtCell(e.x, e.y);
    // Half a turn is added and the result wrapped into 0 to 7, negative input included: 0 gives
    // 180 degrees, 6 gives 90, and -5 gives 7 * 45 = 315. The 64-bit sum keeps the + 4 from
    // overflowing.
    m_roty = float((((int64_t(e.dir) + 4) % 8) + 8) % 8) * 45.0f;
    m_xSize = e.xSize;
    m_ySize = e.ySize;
    m_cellX = e.x;
    m_cellY = e.y;
    m_monsterKind = e.head;
    m_headDir = e.headDir;
    // Written back into the caller's entry, which holds the sprite job from here on.
    e.job = SpriteJobOfJob(e.job, uint32_t(e.effectState));
    if (withItems)
        SetLook2(e.job, e.sex, e.head, e.weapon, e.accessory, e.accessory2, e.accessory3, e.shield,
                 e.headPalette, e.bodyPalette, uint32_t(e.effectState));
    else
        SetLook(e.job, e.sex, e.head, e.weapon, e.accessory, e.accessory2, e.accessory3, e.shield,
                e.headPalette, e.bodyPalette);
    if (withItems)
        SetOptionValue(e.robe, 0);
    SetStatusOptions(e.bodyState, e.effectState, e.healthState, 0);
    SetPickTag(e.pickTag);
    SetGuildInfo(e.guildId, e.emblemVersion);
    SetRemoteParam2(e.param1, e.param2);
    // Has to follow the setters above: SetState reads m_headDir for the motion of states 0 and 6,
    // and the job and disguise for the action group.
    SetState(StateOfEntry(e.state), 1);
    if (isNew) {
        // Bit 6 of the effect state (0x40) suppresses the effect, just as it keeps
        // UpdateDisguiseMark from showing a marker.
        if (spawnKind == 2 && !Bit(uint32_t(e.effectState), 6))
            StartEffectById(kAppearanceEffect, 0, 0, 0, 0);
        ShowPartyMark(uint32_t(e.id));
    }
}

void CPc::EnterMoving(int message, ActorMoveEntryInfo& e) {
    const bool withItems = message == AM_ENTER_NEW_MOVING2 || message == AM_ENTER_MOVING2;
    // Only the two NEW messages put the actor on the start cell; for the others a failed path
    // leaves both position and state untouched.
    const bool placed = message == AM_ENTER_NEW_MOVING || message == AM_ENTER_NEW_MOVING2;
    m_gid = uint32_t(e.id);
    m_moveSpeed = e.speed;
    m_moveStartServerTime = uint32_t(e.moveStartTime);
    m_headDir = 0;
    e.job = SpriteJobOfJob(e.job, uint32_t(e.effectState));
    if (withItems) {
        SetLook2(e.job, e.sex, e.head, e.weapon, e.accessory, e.accessory2, e.accessory3, e.shield,
                 e.headPalette, e.bodyPalette, uint32_t(e.effectState));
        SetOptionValue(e.robe, 0);
    } else {
        SetLook(e.job, e.sex, e.head, e.weapon, e.accessory, e.accessory2, e.accessory3, e.shield,
                e.headPalette, e.bodyPalette);
    }
    SetStatusOptions(e.bodyState, e.effectState, e.healthState, 0);
    SetPickTag(e.pickTag);
    SetGuildInfo(e.guildId, e.emblemVersion);
    SetRemoteParam2(e.param1, e.param2);
    if (placed) {
        float x = 0, z = 0;
        if (CGameServices* mode = GameMode())
            mode->CellToWorld(e.x0, e.y0, x, z);
        const CWorld* world = CurrentWorld();
        const float cell = world && world->m_attr ? float(world->m_attr->m_cellSize) : 0.0f;
        // Sub-cell positions count sixteenths of a cell, with 8 as the zero offset: a cell size of
        // 5 and a sub-position of 12 shift by 5 * 0.0625 * 4 = 1.25. Without a world the cell size
        // is 0 and nothing shifts.
        x += cell * 0.0625f * float(e.subX0 - 8);
        z += cell * 0.0625f * float(e.subY0 - 8);
        PlaceOnGround(x, z);
    }
    if (FindPath(e.x0, e.y0, e.subX0, e.subY0, e.x1, e.y1, e.speed)) {
        // The cell becomes the destination as soon as a path exists, not when the walk ends.
        m_cellX = e.x1;
        m_cellY = e.y1;
        SetState(1, 1);
        m_pathIndex = 0;
    } else if (placed) {
        SetState(0, 1);
    }
    ShowPartyMark(uint32_t(e.id));
}

void CPc::RefreshLook() {
    SetBodySprite(SpriteJobOf());
    UpdateImf();
    const int w = GetWeapon();
    // Values 1 to 30 go through SetWeapon; 0 and larger values only have their layers rebuilt.
    if (w >= 1 && w <= 30)
        SetWeapon(w);
    else
        SetWeaponLayers(w);
    SetShield(m_shield);
    RefreshHeadPalette();
    RefreshBodyPalette();
}

// ---- the HP gauge

void CPc::ShowGauge(int hp, int maxHp) {
    CActorWindows& windows = ActorWindows();
    // The window is made on the first message and reused later. If making it fails, the pointer
    // stays null and the next gauge message tries again.
    if (!m_hpGauge) {
        m_hpGauge = windows.MakeActorWindow(ActorWindowKind::kHpGauge);
        if (!m_hpGauge)
            return;
    }
    windows.SetHpGauge(m_hpGauge, hp, maxHp);
    // The drop below the actor grows with the screen height in whole pixels: 960 lines give 24,
    // and 768 give 19. UpdateGaugePos also applies the actor's screen scale.
    windows.MoveWindow(m_hpGauge, m_screenX - 30, m_screenY + ScreenHeight() * 12 / 480);
}

void CPc::HideGauge() {
    if (!m_hpGauge)
        return;
    ActorWindows().RemoveWindow(m_hpGauge);
    // Clearing the pointer stops UpdateGaugePos from moving a removed window and lets ShowGauge
    // make a new one.
    m_hpGauge = nullptr;
}

void CPc::UpdateGaugePos() {
    if (m_hpGauge)
        ActorWindows().MoveWindow(
            m_hpGauge, m_screenX - 30,
            int(float(m_screenY) + float(ScreenHeight() * 12 / 480) * m_screenScale));
}

// ---- the per-frame step

// A hit's brief override colour fades after 100 ms; any other tint eases back to white.
void CPc::StepTint() {
    // The unsigned difference survives the millisecond clock wrapping: a start of 0xFFFFFFF0 and a
    // present time of 100 give 116, so the colour ends.
    if (m_useOverrideColor && uint32_t(Now() - m_createTime) > 100) {
        m_overrideColor = kNoOverrideColor;
        m_useOverrideColor = 0;
    }
    const uint32_t colour = (uint32_t(m_color.a) << 24) | (uint32_t(m_color.r) << 16) |
                            (uint32_t(m_color.g) << 8) | m_color.b;
    if (colour != kOpaqueWhite)
        StepColor(8, 8, 8, 8);
}

void CPc::PlayPendingSound() {
    if (!m_pendingSound)
        return;
    const CWorld* world = CurrentWorld();
    const CPlayer* player = world ? world->m_player : nullptr;
    // The sound is placed relative to the local player; without one the offsets are 0, as if it
    // came from the player's own position.
    const float dx = player ? m_pos.x - player->m_pos.x : 0.0f;
    const float dz = player ? m_pos.z - player->m_pos.z : 0.0f;
    g_actorWavePlayer(m_pendingSoundName, dx, 0.0f, dz, 250, 40, 1.0f);
    m_pendingSound = 0;
}

bool CPc::OnProcess() {
    ProcessStatusVisuals();
    ProcessHitQueue();
    UpdateAttachedWindows();
    UpdateGaugePos();
    StepTint();
    // The result is held back until the sounds and the marker are done, so those steps still run
    // in the frame that reports false.
    const bool result = ProcessState();
    PlayFrameSounds();
    PlayPendingSound();
    UpdateDisguiseMark(GetDisguiseId() > 0);
    return result;
}

void CPc::UpdateDisguiseMark(bool disguised) {
    const uint32_t bits = m_effectState;
    // Runs each frame and compares what should be shown with what is. A failed creation is
    // therefore retried on the next frame, and setting bit 1, 2 or 6 removes the marker even while
    // the disguise lasts.
    if (disguised && !Bit(bits, 2) && !Bit(bits, 6) && !Bit(bits, 1)) {
        if (m_disguiseMark)
            return;
        CGameServices* mode = GameMode();
        CMsgEffect* mark = mode ? mode->MakeMsgEffect(kDisguiseMarkKind, m_pos, m_gid) : nullptr;
        if (!mark)
            return;
        m_attachedList.push_back(mark);
        mark->SendMsg(this, CMsgEffect::kMsgFollow, 0, 0, 0);
        m_disguiseMark = mark;
        return;
    }
    if (m_disguiseMark) {
        // Off the attached list it would not hear of this character's end: let it go now.
        m_disguiseMark->SendMsg(this, CMsgEffect::kMsgFinish, 0, 0, 0);
        m_disguiseMark->SendMsg(this, CMsgEffect::kMsgOwnerGone, 0, 0, 0);
        // The list and the member point to the same effect, so both must let go of it together;
        // the null member also allows a later marker.
        m_attachedList.remove(m_disguiseMark);
        m_disguiseMark = nullptr;
    }
}

bool CPc::ProcessState() {
    const uint32_t now = Now();
    // Zero means no timed freeze. The signed difference keeps the comparison right across a clock
    // wrap.
    if (m_freezeUntil && int32_t(now - m_freezeUntil) >= 0) {
        m_isMotionFreezed = 0;
        m_freezeUntil = 0;
    }
    // False is returned once the fade's end has passed, before any motion is processed.
    if (m_fadeOutEnd && int32_t(m_fadeOutEnd - now) < 0)
        return false;
    switch (m_state) {
    case 2:
        ProcessMotion();
        if (m_isMotionFinished)
            SetState(0, 1);
        return true;
    case 3:
        // Cleared on every step, not just on entry, so a freeze or script flag set during state 3
        // cannot hold up its motion.
        m_scriptSingleActive = 0;
        m_scriptSeqActive = 0;
        m_isMotionFreezed = 0;
        ProcessMotion();
        return true;
    case 6:
        ProcessMotion();
        return true;
    case 7:
    case 45:
        ProcessMotion();
        if (m_isMotionFinished)
            SetState(0, 1);
        return true;
    case 8:
        ProcessMotion();
        if (m_targetGid) {
            // Time since SetState is counted in 24 ms ticks, and the actor turns to its target
            // when the count is a multiple of 34: at 0 to 23 ms, then 816 to 839 ms, and so on.
            const uint32_t ticks = uint32_t(now - m_motionStartTime) / 24;
            Vector3d target;
            if (ticks % 34 == 0 && GetActorPosOrMirror(m_targetGid, target))
                FacePoint(target.x, target.z);
        }
        return true;
    default:
        return CGameActor::ProcessState();
    }
}

// ---- motion states

int CPc::StateActionBase(int state) const {
    const int job = SpriteJobOf();
    switch (state) {
    case 0:
        return 32;
    case 8:
        return 96;
    case 6:
        return 16;
    case 7:
        if (InList(job, {14, 19, 20, 4037, 4042, 4043, 24, 4046, 4047, 4048}))
            return 32;
        // Same value as the default below. These jobs also appear in SetState's short pose list,
        // as do those of the next list when m_sex is nonzero, so the lists need to change
        // together.
        if (InList(job, {4015, 4020, 4021, 4066, 4073}))
            return 96;
        if (InList(job, {15, 4016, 4038, 4070, 4077}))
            return m_sex ? 96 : 32;
        return 96;
    default:
        // States that end up here take their motion from CGameActor::SetState; SetState uses the
        // group only for 0, 6, 7 and 8.
        return 0;
    }
}

void CPc::StartAttackState(int state, bool secondMotion) {
    m_isCastStarted = 0;
    // Body states 1 and 2 keep their freeze even when an attack starts.
    if (m_bodyState != 1 && m_bodyState != 2)
        m_isMotionFreezed = 0;
    const int job = SpriteJobOf();
    // The base state only selects the motion. SetState stores the requested state afterwards, so a
    // request for 2 with the second motion runs base state 9 but leaves m_state at 2, which
    // ProcessState returns to standing.
    CGameActor::SetState(secondMotion ? 9 : 2, 1);
    m_attackMotion = GetMotionSpeedFactor(job, m_sex, m_weapon, secondMotion);
    // Values up to 31 already are a weapon class; larger ones are item numbers that need a lookup.
    const int cls = m_weapon <= 31 ? m_weapon : GetWeaponType(m_weapon);
    const bool shoots = state == 2 ? cls == 11 : (m_weapon == 13 || m_weapon == 14);
    if (!shoots)
        return;
    if (CGameServices* mode = GameMode())
        mode->ShootProjectileEffect(m_pos, m_targetGid, int(m_attackMotion * m_motionSpeed), job);
    // Added after the projectile has received its time, so only the actor's own value grows: a
    // motion speed of 4 adds 2. The test avoids dividing by zero.
    if (m_motionSpeed != 0.0f)
        m_attackMotion += 8.0f / m_motionSpeed;
}

void CPc::SetState(int state, int flag) {
    // State 3 is final for this method: no later request, not even for standing, gets past this
    // line.
    if (m_state == 3 || m_stateLock || state == -1)
        return;
    const int previous = m_state;
    // A knockback cut short by a flagged change jumps to its end point, so the actor does not stop
    // halfway.
    if (previous == 4 && flag == 1) {
        m_pos.x = m_knockbackX;
        m_pos.z = m_knockbackZ;
    }
    const int group = GetDisguiseId() < 1 ? StateActionBase(state) : StateActionGroupSimple(state);
    const int job = SpriteJobOf();
    switch (state) {
    case 0:
        CGameActor::SetState(0, flag);
        // Only shortens the local player's view distance when it exceeds the outdoor limit; a
        // nearer view stays as it is.
        if (job == 4047 && IsLocalPlayer())
            if (CGameServices* mode = GameMode();
                mode && mode->View() && mode->View()->m_distance > g_viewMaxDistOutdoor)
                mode->View()->m_distance = g_viewMaxDistOutdoor;
        m_curMotion = m_headDir;
        if (previous == 4 || previous == 2 || previous == 8 || m_pickTag)
            SetMotion(group, 4, 0);
        if (CGameServices* mode = GameMode())
            mode->ClearItemUsePending();
        break;
    case 1:
        m_isCastStarted = 0;
        if (m_bodyState != 1 && m_bodyState != 2)
            m_isMotionFreezed = 0;
        // Walking forgets the head turn, so the next stand starts with the head direction at 0.
        m_headDir = 0;
        CGameActor::SetState(1, flag);
        break;
    case 2: {
        bool second = UsesSecondAttackMotion(job, m_sex, m_weapon);
        // For these jobs chance replaces the weapon rule: remainders 0 to 6 of ten choose the
        // second motion, 7 to 9 the first.
        if (job >= 4046 && job <= 4048)
            second = Rand() % 10 < 7;
        StartAttackState(2, second);
        break;
    }
    case 9:
        StartAttackState(9, UsesSecondAttackMotion(job, m_sex, m_weapon));
        break;
    case 6:
        NotifyPosition();
        SetMotion(group, 0, 1);
        m_isMotionFinished = 1;
        m_curMotion = m_headDir;
        break;
    case 7: {
        // A seated actor ignores state 7 and stays in state 6; returning here also skips the
        // shared tail below.
        if (previous == 6)
            return;
        SetMotion(group, 0, 1);
        struct Pose {
            int from, to;
            uint32_t ms;
        };
        const bool shortPose = InList(job, {4020, 4021, 4015, 4066, 4073}) ||
                               (m_sex && InList(job, {15, 4016, 4038, 4070, 4077}));
        // The first match wins, so the short pose goes before the job tests. A start of -1 means
        // no extra action, leaving just the motion set above.
        const Pose pose = shortPose   ? Pose{0, 0, 400}
                          : job == 25 ? Pose{2, 5, 1000}
                          : job == 24 ? Pose{0, 3, 1000}
                                      : Pose{-1, -1, 0};
        if (pose.from >= 0) {
            SetActionStepDivisor(4);
            SetAction(96, pose.from, pose.to, 96, pose.to, 1, pose.ms, 0);
        }
        m_attackMotion = 6.0f;
        break;
    }
    case 8:
        NotifyPosition();
        SetMotion(group, 0, 1);
        m_isMotionFinished = 1;
        break;
    default:
        // The base class has set everything for these states, so the tail below must not overwrite
        // it.
        CGameActor::SetState(state, flag);
        return;
    }
    m_curAction = m_baseAction + GetDirection(m_roty);
    m_state = state;
    // ProcessState measures state 8's turning interval from this time.
    m_motionStartTime = Now();
}
