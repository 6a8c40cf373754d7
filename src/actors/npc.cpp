/*
 * Runs the map actors that are not player characters: their look, state changes, per-step work,
 * gauges and NPC marks. The job number picks the path: special jobs get utility behaviour, other
 * jobs below 1000 except 565 only stand, and mercenaries have their own motion groups. SetState
 * chooses the motion for a state and EndState records it, while OnProcess runs each step and asks
 * for companion gauges by sending the actor its own gauge message. Gauge windows are made on first
 * need and dropped by the destructor; the mark is a sprite in the attached list that is ended by a
 * message, not deleted.
 */
#include "actors/npc.h"

#include <algorithm>
#include <cstring>

#include "actors/actor_windows.h"
#include "actors/mercenary_ai.h"
#include "actors/msg_effect.h"
#include "app/mode_messages.h"
#include "common/random.h"
#include "platform/clock.h"
#include "platform/code_page_convert.h"
#include "render/device/renderer.h"
#include "session/game_session.h"
#include "session/pet_monster_talk.h"
#include "world/game_services.h"
#include "world/world.h"

namespace {

// The pet value the talk and the pet's gauge show, out of 100.
constexpr int kPetHungerValue = 1;
// The returned bars carry the address of this value, so it cannot be a local of CompanionBarsOf.
const int kPetValueMaximum = 100;

uint32_t Now() {
    return platform::timeGetTime();
}

CGameServices* Mode() {
    return GameServices();
}

int ScreenHeight() {
    return g_renderer ? g_renderer->m_screenHeight : 480;
}

void DropWindow(UIWindow* window) {
    if (window)
        ActorWindows().RemoveWindow(window);
}

// The session values a companion's gauge shows, by its object type.
CompanionGaugeBars CompanionBarsOf(int objectType) {
    // The bars hold pointers into the session, not copies, which is why ShowGauge passes no
    // numbers on for a companion.
    CompanionGaugeBars bars;
    switch (objectType) {
    case 8: // homunculus: HP, SP and its 0-100 value
        bars.hp = &g_session.m_homunInfo[0];
        bars.maxHp = &g_session.m_homunInfo[1];
        bars.sp = &g_session.m_homunInfo[2];
        bars.maxSp = &g_session.m_homunInfo[3];
        bars.third = &g_session.m_homunInfo[4];
        bars.maxThird = &g_session.m_homunInfo[5];
        bars.height = 13;
        bars.mode = 8;
        break;
    case 7: // pet: its 0-100 value
        bars.third = &g_session.m_petValues[kPetHungerValue];
        bars.maxThird = &kPetValueMaximum;
        bars.height = 5;
        bars.mode = 7;
        break;
    case 10:
        bars.hp = &g_session.m_fourthInfo[0];
        bars.maxHp = &g_session.m_fourthInfo[1];
        bars.sp = &g_session.m_fourthInfo[2];
        bars.maxSp = &g_session.m_fourthInfo[3];
        break;
    default: // mercenary
        bars.hp = &g_session.m_merInfo[0];
        bars.maxHp = &g_session.m_merInfo[1];
        bars.sp = &g_session.m_merInfo[2];
        bars.maxSp = &g_session.m_merInfo[3];
        break;
    }
    return bars;
}

// Sprite paths are cut as the fixed buffers of the resource names cut them. Every appearance of
// an actor makes its path again, so the parts are copied in turn rather than formatted.
void JobPath(char (&out)[128], const char* folder, const std::string& name, const char* ext) {
    size_t n = 0;
    for (const char* part : {folder, name.c_str(), ext}) {
        // Each part is cut to the room left, with one byte kept for the terminator: after 120
        // bytes, a part of 20 adds only 7.
        const size_t take = std::min(std::strlen(part), sizeof out - 1 - n);
        std::memcpy(out + n, part, take);
        n += take;
    }
    out[n] = '\0';
}

} // namespace

// Colours are two kinds apart, so icons 1 and 2 give 36 and 37 for colour 0, then 38 and 39 for
// colour 1. A larger icon would run into the kinds of the next colour.
int NpcMarkKind(int icon, int color) {
    switch (color) {
    case 0:
        return icon + 35;
    case 1:
        return icon + 37;
    case 2:
        return icon + 39;
    default:
        return 0;
    }
}

CNpc::CNpc() {
    // The period counts from creation, so a periodic-effect NPC waits a whole period before its
    // first effect.
    m_lastPeriodicEffect = Now();
}

CNpc::~CNpc() {
    DropWindow(m_companionGauge);
    DropWindow(m_monsterGauge);
    m_companionGauge = nullptr;
    m_monsterGauge = nullptr;
}

intptr_t CNpc::SendMsg(CGameObject* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                       intptr_t d) {
    if (message == AM_ENTER_NEW) {
        // The base class goes first, so that the visibility set below has the last word.
        const intptr_t result = CGameActor::SendMsg(sender, message, a, b, c, d);
        const int job = SpriteJobOf();
        m_isVisible = job == kJobPortal || job == kJobPeriodicEffect || job == kJobHitArea ? 0 : 1;
        if (const auto* entry = reinterpret_cast<const ActorEntryInfo*>(a))
            SetGuildInfo(entry->guildId, entry->emblemVersion);
        return result;
    }
    if (message == kMsgGauge) {
        ShowGauge(int(a), int(b));
        return 0;
    }
    return CGameActor::SendMsg(sender, message, a, b, c, d);
}

void CNpc::SetBaseLook(int job, int sex, int) {
    SetJob(job);
    m_sex = sex & 1;
    m_usePalName = 0;
}

// m_npcJob keeps the job only below 1000 and is 0 otherwise. The ranges pick the folder: 6020 is a
// mercenary, 6005 a homunculus, and 6053 falls through to the monsters.
void CNpc::SetBodySprite(int job) {
    m_npcJob = 0;
    m_shadowZoom = g_session.GetNpcLocationRadius(job);
    const char* folder;
    if (job < 1000) {
        folder = "NPC\\";
        m_npcJob = job;
    } else if (IsMercenaryJob(job)) {
        // A literal's bytes are made once and kept for the run: asked once here too.
        static const char* const mercenaries = CodePageLiteral("인간족\\몸통\\", 949);
        folder = mercenaries;
    } else if (IsHomunculusBodyJob(job)) {
        folder = "homun\\";
    } else {
        static const char* const monsters = CodePageLiteral("몬스터\\", 949);
        folder = monsters;
    }
    const std::string name = g_session.GetJobName(job);
    char path[128];
    JobPath(path, folder, name, ".spr");
    AssignSpriteRes(path);
    JobPath(path, folder, name, ".act");
    AssignActRes(path);
}

void CNpc::NotifyPosition() {
    if (!IsSpecialJob(SpriteJobOf()))
        CGameActor::NotifyPosition();
}

void CNpc::NotifyRemoved() {
    if (!IsSpecialJob(SpriteJobOf()))
        CGameActor::NotifyRemoved();
}

// Comes after SetMotion in SetState: the action is the direction taken from m_roty added to
// m_baseAction, so both must be settled by then.
void CNpc::EndState(int state) {
    m_curAction = GetDirection(m_roty) + m_baseAction;
    m_state = state;
    m_motionStartTime = Now();
}

void CNpc::SetSpecialState(int job) {
    switch (job) {
    case kJobPortal: {
        // The area is centred on the actor and at least 10 wide and deep: at x 100 with m_xSize 4
        // it runs from 95 to 105.
        const float w = float(std::max(m_xSize, 10));
        const float h = float(std::max(m_ySize, 10));
        m_portalArea[0] = m_pos.x - w / 2;
        m_portalArea[1] = m_pos.z - h / 2;
        m_portalArea[2] = m_pos.x + w / 2;
        m_portalArea[3] = m_pos.z + h / 2;
        // The flag makes the effect start once. While the body is invisible the flag stays clear,
        // so a later call can still start it.
        if (!m_portalEffectStarted && m_isVisibleBody) {
            StartEffectById(321, 0, 0, 0, 0);
            m_portalEffectStarted = 1;
        }
        break;
    }
    case kJobPeriodicEffect:
        m_pos.y -= 5.0f * float(m_ySize);
        break;
    case kJobHitArea:
        m_xSize *= 2;
        m_ySize *= 2;
        break;
    default:
        break;
    }
}

void CNpc::SetState(int state, int) {
    if (state == -1)
        return;
    const int job = SpriteJobOf();
    if (IsSpecialJob(job)) {
        SetSpecialState(job);
        EndState(state);
        return;
    }
    // Whatever state is asked for, these NPCs play the standing group, yet the asked state is
    // still recorded. Job 565 takes the full path below.
    if (job < 1000 && job != 565) {
        SetMotion(0, 4, 0);
        NotifyPosition();
        EndState(state);
        return;
    }
    const bool mercenary = IsMercenaryJob(job);
    const bool scripted = m_scriptSingleActive || m_scriptSeqActive;
    if (state == 4 && scripted)
        return;
    // Leaving state 4, or entering it again, first puts the actor on its knockback point, so the
    // next motion starts from there.
    if (m_state == 4)
        PlaceOnGround(m_knockbackX, m_knockbackZ);
    // In these body states walking and attacking must not lift the motion freeze; state 3 lifts it
    // regardless.
    const bool frozenBody = m_bodyState == 1 || m_bodyState == 2;
    switch (state) {
    case 0:
        m_isLieOnGround = 0;
        m_isPickable = 1;
        SetMotion(0, 4, 0);
        // Tags 1 to 4 pick a motion group and the talk that goes with it: tag 2 plays group 48 and
        // looks up action 8. Any other tag plays group 40 with talk 0. Clearing the tag makes the
        // motion play once.
        if (m_pickTag != 0) {
            static constexpr int kGroups[4] = {40, 48, 56, 64};
            static constexpr int kTalkActions[4] = {7, 8, 9, 5};
            int talk = 0;
            if (m_pickTag >= 1 && m_pickTag <= 4) {
                SetMotion(kGroups[m_pickTag - 1], 4, 1);
                talk =
                    g_session.GetPetTalkId(job, kTalkActions[m_pickTag - 1],
                                           GetPetLevel100(g_session.m_petValues[kPetHungerValue]));
            } else {
                SetMotion(40, 4, 1);
            }
            // Any tagged actor plays the motion, but the talk is sent on only for the player's own
            // pet.
            if (g_session.IsMyPet(int(m_gid)))
                if (CGameServices* mode = Mode())
                    mode->SendMsg(MM_REQ_PET_ACT, talk, 0, 0, 0);
            m_pickTag = 0;
            m_isMotionFinished = 0;
        } else {
            if (m_state != 0)
                m_petTalkTime = Now();
        }
        NotifyPosition();
        break;
    case 1:
        if (!frozenBody)
            m_isMotionFreezed = 0;
        SetMotion(8, mercenary ? 6 : 4, 0);
        NotifyRemoved();
        break;
    case 2: {
        if (!frozenBody)
            m_isMotionFreezed = 0;
        if (mercenary) {
            SetMotion(80, 3, 1);
        } else {
            // Homunculi other than job 6052 alternate at random between two attack groups, each
            // about half the time.
            int group = 16;
            if (m_objectType == 8 && job != 6052)
                group = Rand() % 2 == 0 ? 48 : 16;
            SetMotion(group, 4, 1);
        }
        m_attackMotion = float(GetAttackFrame());
        NotifyPosition();
        // The second argument is the attack frame times the motion speed, cut to a whole number:
        // frame 5 at speed 40 gives 200.
        ShootProjectile(m_targetGid, int(m_motionSpeed * m_attackMotion));
        break;
    }
    case 3:
        m_scriptSingleActive = 0;
        m_scriptSeqActive = 0;
        m_isMotionFreezed = 0;
        if (m_bodyState == 2) {
            SendMsg(this, AM_ICE_MARK_OFF, 0, 0, 0, 0);
            SendMsg(this, AM_ICE_BREAK, 0, 0, 0, 0);
        }
        m_isLieOnGround = 1;
        m_isPickable = 0;
        if (mercenary)
            SetMotion(64, 4, 1);
        else
            SetMotion(32, 8, 1);
        NotifyRemoved();
        break;
    case 4:
        if (mercenary) {
            SetMotion(48, 5, 1);
        } else if (m_curAction < 40) {
            SetMotion(24, 4, 1);
            NotifyPosition();
        } else {
            // An action of 40 or more, such as a tagged pet motion or a homunculus's second
            // attack, is not broken off. The return skips EndState, so the old state and start
            // time stay.
            ProcessMotion();
            return;
        }
        break;
    case 7:
        if (m_objectType == 9)
            SetMotion(16, 4, 1);
        else if (m_objectType == 8 || m_objectType == 10)
            SetMotion(40, 4, 1);
        // Tested last so that a mercenary job ends with group 96 whatever motion the object type
        // chose.
        if (mercenary)
            SetMotion(96, 6, 1);
        break;
    case 10:
        if (m_bodyState == 2) {
            SendMsg(this, AM_ICE_MARK_OFF, 0, 0, 0, 0);
            SendMsg(this, AM_ICE_BREAK, 0, 0, 0, 0);
        }
        m_isLieOnGround = 0;
        m_isMotionFinished = 1;
        m_isMotionFreezed = 1;
        SetMotion(0, 8, 1);
        break;
    default:
        break;
    }
    EndState(state);
}

void CNpc::ShowGauge(int hp, int maxHp) {
    CActorWindows& windows = ActorWindows();
    const int id = int(m_gid);
    if (g_session.IsMyCompanionId(id)) {
        if (!m_companionGauge) {
            m_companionGauge = windows.MakeCompanionGauge(CompanionBarsOf(m_objectType));
            if (!m_companionGauge)
                return;
        }
        // Multiplying before dividing keeps the integer result: a height of 1080 gives 27, while
        // 12 / 480 alone would be 0.
        windows.MoveWindow(m_companionGauge, m_screenX - 30, m_screenY + ScreenHeight() * 12 / 480);
        return;
    }
    if (!m_monsterGauge) {
        m_monsterGauge = windows.MakeActorWindow(ActorWindowKind::kHpGauge);
        if (!m_monsterGauge)
            return;
    }
    windows.SetHpGauge(m_monsterGauge, hp, maxHp);
    windows.MoveWindow(m_monsterGauge, m_screenX - 30, m_screenY + ScreenHeight() * 12 / 480);
}

void CNpc::PlaceGauges() {
    CActorWindows& windows = ActorWindows();
    const int lift = ScreenHeight() * 12 / 480;
    // Unlike in ShowGauge, the offset also grows with the actor's screen scale. OnProcess calls
    // this after the gauge messages, so this position is the one that stands.
    const int y = int(float(lift) * m_screenScale + float(m_screenY));
    for (UIWindow* gauge : {m_companionGauge, m_monsterGauge})
        if (gauge) {
            windows.MoveWindow(gauge, m_screenX - 30, y);
            windows.InvalidateWindow(gauge);
        }
}

void CNpc::UpdateNpcMark() {
    CGameServices* mode = Mode();
    const CGameServices::QuestMark* entry = mode ? mode->FindQuestMark(int(m_gid)) : nullptr;
    if (!entry || entry->icon == 0) {
        if (m_npcMark) {
            // The world owns the sprite, so it is told to finish and the pointer is forgotten at
            // once; nothing may be sent through it later.
            m_npcMark->SendMsg(this, CMsgEffect::kMsgFinish, 0, 0, 0, 0);
            m_npcMark = nullptr;
        }
        return;
    }
    // This runs every step, so an unchanged mark must be left alone or it would start over each
    // time.
    if (m_npcMark && m_npcMarkIcon == entry->icon && m_npcMarkColor == entry->value)
        return;
    // A changed mark ends the old one; two marks would stand over the NPC otherwise.
    if (m_npcMark) {
        m_npcMark->SendMsg(this, CMsgEffect::kMsgFinish, 0, 0, 0, 0);
        m_npcMark = nullptr;
    }
    // An entry can only come from a mode, so mode is set here. If no sprite is made, m_npcMark
    // stays null and the next step tries again.
    CMsgEffect* mark = mode->MakeMsgEffect(NpcMarkKind(entry->icon, entry->value), m_pos, m_gid);
    if (!mark)
        return;
    m_attachedList.push_back(mark);
    mark->SendMsg(this, CMsgEffect::kMsgFollow, 0, 0, 0, 0);
    m_npcMark = mark;
    m_npcMarkIcon = int16_t(entry->icon);
    m_npcMarkColor = int16_t(entry->value);
}

bool CNpc::OnProcess() {
    if (m_fadeOutEnd && !UpdateFadeOut())
        return false;
    const uint32_t now = Now();
    // The unsigned difference stays right when the millisecond clock wraps round to zero.
    if (m_useOverrideColor && now - m_createTime > 100) {
        m_overrideColor = kNoOverrideColor;
        m_useOverrideColor = 0;
    }
    const int job = SpriteJobOf();
    bool result = true;
    if (job == kJobPortal || job == kJobHidden) {
    } else if (job == kJobPeriodicEffect) {
        // For this job ordinary fields carry other values: m_xSize is the period in seconds and
        // m_moveSpeed the effect to start. An m_xSize of 5 starts it once more than 5000 ms have
        // passed.
        if (now - m_lastPeriodicEffect > uint32_t(m_xSize) * 1000u) {
            StartEffectById(m_moveSpeed, 0, 0, 0, 0);
            m_lastPeriodicEffect = now;
        }
    } else if (job == kJobHitArea) {
        ProcessHitQueue();
        UpdateAttachedWindows();
        result = ProcessState();
    } else {
        FreezeIfBodyState();
        ProcessStatusVisuals();
        ProcessHitQueue();
        if (m_color.a != 255 || m_color.r != 255 || m_color.g != 255 || m_color.b != 255)
            StepColor(8, 8, 8, 8);
        UpdateAttachedWindows();
        result = ProcessState();
    }
    if (m_monsterKind != 100)
        PlayFrameSounds();
    const int id = int(m_gid);
    // Homunculus and mercenary refresh their gauge only when the AI step returns true, the pet on
    // every step.
    if (g_session.IsMyHomunculus(id) || g_session.IsMyMercenary(id)) {
        if (StepCompanionAI(*this))
            SendMsg(this, kMsgGauge, 0, 0, 0, 0);
    } else if (g_session.IsMyPet(id)) {
        SendMsg(this, kMsgGauge, 0, 0, 0, 0);
    }
    PlaceGauges();
    const bool selected = (g_session.m_homunCommand && g_session.m_homunCommandTarget == m_gid) ||
                          (g_session.m_merCommand && g_session.m_merCommandTarget == m_gid);
    // Sent every step, on or off, so the mark goes as soon as the command ends or takes another
    // target.
    SendMsg(this, selected ? AM_CURSOR_MARK_ON : AM_CURSOR_MARK_OFF, 0, 0, 0, 0);
    if (job >= 45 && job <= 999)
        UpdateNpcMark();
    return result;
}
