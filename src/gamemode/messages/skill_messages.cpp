// Skill, targeting and action messages: how a skill use starts by its target kind, the pending
// targeted use and its level, the use requests with their packets (refused under the skill lock
// unless a companion's skill), and the skill name over a caster.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "actors/actor_messages.h"
#include "actors/game_actor.h"
#include "actors/player.h"
#include "app/mode_messages.h"
#include "app/skill_use_records.h"
#include "common/client_locale.h"
#include "gamemode/game_mode.h"
#include "gamemode/messages/message_guards.h"
#include "gamemode/messages/message_handlers.h"
#include "gamemode/messages/zone_record.h"
#include "gamemode/packets/chat_output.h"
#include "net/packet_ids.h"
#include "platform/clock.h"
#include "platform/code_page_convert.h"
#include "replay/replay_mgr.h"
#include "session/game_session.h"
#include "session/skill_info.h"
#include "session/state_bits.h"
#include "session/text_checks.h"
#include "text/msg_string.h"
#include "text/word_filter.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "world/world.h"

namespace {

// Takes a skill from its choice to the request sent to the server. BeginSkillUse sorts by use
// type: a skill that needs no picked target goes straight to RequestUseSkill, the others are left
// pending through BeginSkillTargeting. The pending use is the mode's m_skillUseState, id, level
// and m_reverseShift, which stepping the level and cancelling also change. The request handlers
// apply their own checks again, since they can be reached without BeginSkillUse.
// ShowSkillNameBalloon stands apart and only shows text over a caster.
constexpr uint32_t kRefusalColour = 0x0000FF;
constexpr uint32_t kAdoptionColour = 0x6E96FF;
constexpr int kSkillChannel = 10;
constexpr int kSkillLockedMsg = 1886;
constexpr int kBadWordMsg = 50;
constexpr int kSitting = 6;
// The special uses that are not skills.
constexpr int kUseWindowOnActor = 10000;
constexpr int kProposeCouple = 20000;
constexpr int kProposeAdoption = 20001;
constexpr int kUseCollectionOnActor = 40000;
constexpr int kCartSkill = 154;
constexpr int kCartSkillLeastSp = 40;
// A window's message that hands it the actor it works on.
constexpr int kWndTakeActor = 80;

// These skills belong to the homunculus or the mercenary, so the player's skill lock and sitting
// state do not hold them back.
bool IsCompanionSkill(int id) {
    return IsHomunSkillId(id) || IsMerceSkillId(id);
}

bool IsOpen(int windowId) {
    return g_windowMgr.GetWindow(windowId) != nullptr;
}

// Refusals go to the skill channel unless the caller names another; BeginSkillUse and
// RequestUseCellSkill pass 0.
void Refuse(int msg, int channel = kSkillChannel) {
    PrintChatLine(GetMsgStr(msg), kRefusalColour, channel);
}

// The learned level of any list's record; 0 when no list has the skill.
int LearnedLevel(int skillId) {
    // The player's own list is asked first, and the other lists only when it has no valid record.
    SkillInfo skill = g_session.GetSkillInfo(skillId);
    if (!skill.m_valid)
        skill = g_session.GetOtherSkillInfo(skillId);
    return skill.m_valid ? skill.m_level : 0;
}

// The level comes before the skill id in the packet: level at 2, skill at 4, target at 6, ten
// bytes in all.
void SendUseSkill(int level, int skillId, uint32_t targetId) {
    ZoneRecord<10> p(PACKET_CZ_USE_SKILL);
    p.U16(2, uint32_t(level));
    p.U16(4, uint32_t(skillId));
    p.U32(6, targetId);
    p.Send();
}

void SendAccountRequest(uint16_t id, uint32_t accountId) {
    ZoneRecord<6> p(id);
    p.U32(2, accountId);
    p.Send();
}

// A window that works on an actor, made and handed the actor's id.
void OpenActorWindow(int windowId, intptr_t actorId) {
    if (UIWindow* window = g_windowMgr.MakeWindow(windowId))
        window->SendMsg(nullptr, kWndTakeActor, 0, actorId, 0, 0);
}

// The special uses are answered here; true when a1 was one of them.
bool RunSpecialUse(const ModeMsgArgs& msg) {
    const intptr_t target = msg.a2;
    // The two window uses do nothing on the player's own character, yet still count as handled, so
    // the number is not sent on as a skill id.
    const bool self = uint32_t(target) == g_session.m_accountId;
    switch (msg.a1) {
    case kUseWindowOnActor:
        if (!self)
            OpenActorWindow(kPetTamingDeceiveWnd, target);
        return true;
    case kProposeCouple:
        SendAccountRequest(PACKET_CZ_PROPOSE_COUPLE, uint32_t(target));
        return true;
    case kProposeAdoption:
        PrintChatLine("[ (val1 == 20001) ]", kAdoptionColour);
        SendAccountRequest(PACKET_CZ_PROPOSE_ADOPTION, uint32_t(target));
        return true;
    case kUseCollectionOnActor:
        if (!self)
            OpenActorWindow(kCollectionSystemWnd, target);
        return true;
    default:
        return false;
    }
}

// The cart skill needs its state, spell points and a cart, and then the cart choice.
bool MayUseCartSkill(const CPlayer* player) {
    // The tests run in order and only the first failure is told. A set bit refuses, and without a
    // player this test is skipped.
    if (player && IsStateBit22(player->m_effectState)) {
        Refuse(1462);
        return false;
    }
    // 39 points are refused, 40 are enough.
    if (g_session.m_sp < kCartSkillLeastSp) {
        Refuse(202);
        return false;
    }
    if (g_session.m_cartValue <= 0) {
        Refuse(660);
        return false;
    }
    // Reached only when all three tests pass. The choice window opens and the caller still sends
    // the skill request.
    g_windowMgr.MakeWindow(kSelectCartWnd);
    return true;
}

void SendCellSkill(uint16_t id, int level, int skillId, int x, int y, const char* text) {
    // Sized for the longer packet: ten bytes of numbers and a text field of 80. Without a text
    // only the first ten are sent, so the packet id decides the length.
    ZoneRecord<90> p(id);
    p.U16(2, uint32_t(level));
    p.U16(4, uint32_t(skillId));
    p.U16(6, uint32_t(x));
    p.U16(8, uint32_t(y));
    // The text field keeps its last byte for the terminator.
    if (text)
        p.Text(10, text, 79);
    p.Send(id == PACKET_CZ_USE_SKILL_ON_CELL ? 10 : 90);
}

// A level of 0 means that none was chosen, and the player's learned level is used instead.
int CellSkillLevel(int skillId, int level) {
    return level != 0 ? level : g_session.GetPlayerSkillInfo(skillId).m_level;
}

// The caster comes by pointer: only an actor the world holds is sent the balloon.
bool IsWorldActor(const CGameMode& mode, const CGameActor* actor) {
    const CWorld* world = mode.m_world.get();
    if (!world || !actor)
        return false;
    // The player is compared separately, before the actor list is searched. The pointer itself is
    // not followed in this function.
    if (actor == world->m_player)
        return true;
    return world->m_actors.Contains(actor);
}

// Written over text, whose storage is kept from the last balloon.
void NameBalloonText(const CGameMode& mode, int skillId, intptr_t namedId, std::string& text) {
    // These two skills call out the name of the actor given by namedId, followed by a message text
    // instead of the skill's name.
    if (skillId == 334 || skillId == 335) {
        text.assign(mode.GetActorName(uint32_t(namedId)));
        text += " !!  ";
        text += GetMsgStr(759);
        return;
    }
    if (skillId == 336) {
        // Reads at most 24 bytes, so a partner name that fills its field without a terminator is
        // still read within bounds.
        text.assign(mode.m_partnerName, strnlen(mode.m_partnerName, 24));
        text += " !!  ";
        text += GetSkillName(skillId);
        if (IsServiceType0()) {
            text += ' ';
            text += CodePageLiteral("♡", 949);
        }
        return;
    }
    const std::string name = GetSkillName(skillId);
    // The ordinary case: a skill named Bash gives "Bash !!".
    text.assign(name);
    text += " !!";
}

} // namespace

intptr_t GetSkillUseState(CGameMode& mode, const ModeMsgArgs&) {
    return mode.m_skillUseState;
}

intptr_t GetSkillUseLevel(CGameMode& mode, const ModeMsgArgs&) {
    return mode.m_skillUseLevel;
}

intptr_t BeginSkillUse(CGameMode& mode, const ModeMsgArgs& msg) {
    const auto* skill = reinterpret_cast<const SkillInfo*>(msg.a1);
    if (g_isReplayPlayback || !skill)
        return 0;
    // A nonzero a3 passes the lock. It is handed on as a4 to RequestUseSkill, which would
    // otherwise refuse the same use there.
    if (msg.a3 == 0 && IsSkillLocked(mode) && !IsCompanionSkill(skill->m_skillId)) {
        Refuse(kSkillLockedMsg, 0);
        return 0;
    }
    int state = -1;
    // Use types are single bits and do not map in order: 1 gives state 2, 2 gives 1, 8 gives 3, 16
    // gives 4 and 32 gives 5. Another value, such as 3, starts nothing.
    switch (skill->m_useType) {
    case 1:
        state = 2;
        break;
    case 2:
        state = 1;
        break;
    case 4: {
        const int id = skill->m_skillId;
        // The use is aimed at its owner: the homunculus or mercenary for their skills, the player
        // for the rest.
        intptr_t target = intptr_t(g_session.m_accountId);
        if (IsHomunSkillId(id))
            target = g_session.m_homunId;
        else if (IsMerceSkillId(id))
            target = g_session.m_merId;
        mode.SendMsg(MM_REQ_USE_SKILL, id, target, msg.a2, msg.a3);
        // Sets the pending state to 0 after the direct use, so an earlier skill no longer waits
        // for a target. With no skill record passed, its id and level stay.
        mode.SendMsg(MM_BEGIN_SKILL_TARGETING, 0, 0, 0, 0);
        return 0;
    }
    case 8:
        state = 3;
        break;
    case 16:
        state = 4;
        break;
    case 32:
        state = 5;
        break;
    default:
        return 0;
    }
    mode.SendMsg(MM_BEGIN_SKILL_TARGETING, state, msg.a1, msg.a2, 0);
    return 0;
}

intptr_t BeginSkillTargeting(CGameMode& mode, const ModeMsgArgs& msg) {
    if (IsOpen(kCollectionSystemWnd) || IsOpen(kMerchantItemMyShopWnd))
        return 0;
    mode.m_skillUseState = int(msg.a1);
    // Without a skill record only the state changes; the id, level and shift setting keep their
    // values.
    if (const auto* skill = reinterpret_cast<const SkillInfo*>(msg.a2)) {
        const int id = skill->m_skillId;
        mode.m_skillUseId = id;
        // Skills with a selectable level take the level asked for in a3. The others use the
        // learned level, or 0 when the skill is not learned.
        if (IsLevelUseSkill(id)) {
            mode.m_skillUseLevel = int(msg.a3);
        } else {
            const SkillInfo learnt = g_session.GetSkillInfo(id);
            mode.m_skillUseLevel = learnt.m_valid ? learnt.m_level : 0;
        }
        mode.m_reverseShift = IsShiftTargetSkill(id) ? 1 : 0;
    }
    return 0;
}

intptr_t CancelSkillTargeting(CGameMode& mode, const ModeMsgArgs&) {
    mode.m_skillUseState = 0;
    mode.m_skillUseId = 0;
    mode.m_skillUseLevel = 0;
    mode.m_reverseShift = 0;
    return 0;
}

intptr_t StepSkillUseLevel(CGameMode& mode, const ModeMsgArgs& msg) {
    const int id = mode.m_skillUseId;
    const SkillInfo skill = g_session.GetPlayerSkillInfo(id);
    // The level changes only for a learned skill with a selectable level; otherwise the step is
    // ignored.
    if (!IsLevelUseSkill(id) || !skill.m_valid)
        return 0;
    const int step = int(msg.a1);
    const int level =
        mode.m_skillUseLevel + (msg.message == MM_RAISE_SKILL_USE_LEVEL ? step : -step);
    // With a learned level of 5 and a current level of 4, a step of 3 raises to 5 or lowers to 1.
    // The inner max keeps the upper bound from falling below 1, which std::clamp requires.
    mode.m_skillUseLevel = std::clamp(level, 1, std::max(1, skill.m_level));
    return 0;
}

intptr_t RequestUseSkill(CGameMode& mode, const ModeMsgArgs& msg) {
    // The request is noted as the actors' requests are, then sent.
    mode.KeepRequest(msg.message, msg.a1, msg.a2, msg.a3, msg.a4);
    if (IsOpen(kCollectionSystemWnd))
        return 0;
    const int id = int(msg.a1);
    if (msg.a4 == 0 && IsSkillLocked(mode) && !IsCompanionSkill(id)) {
        Refuse(kSkillLockedMsg);
        return 0;
    }
    // Comes after the lock check but before the special uses, so those are passed to the recorder
    // too.
    mode.RecordSpecialSkillUse(msg.message, id, msg.a2, msg.a3);
    // Special uses end here, so the checks below for the shop window, sitting, the chat room and
    // the cart do not apply to them.
    if (RunSpecialUse(msg))
        return 0;
    if (IsOpen(kMerchantItemMyShopWnd))
        return 0;
    // An a3 of 0 asks for the learned level, which is also what BeginSkillUse gets when it passes
    // on no level.
    const int level = msg.a3 != 0 ? int(msg.a3) : LearnedLevel(id);
    const CPlayer* player = mode.m_world ? mode.m_world->m_player : nullptr;
    if (!IsCompanionSkill(id) && player && player->m_state == kSitting)
        return 0;
    if (IsOpen(kChatRoomWnd))
        return 0;
    // Last of the checks because it opens a window: earlier, a use refused for sitting or an open
    // chat room would still bring up the cart choice.
    if (id == kCartSkill && !MayUseCartSkill(player))
        return 0;
    SendUseSkill(level, id, uint32_t(msg.a2));
    return 0;
}

intptr_t RequestUseCellSkill(CGameMode& mode, const ModeMsgArgs& msg) {
    mode.KeepRequest(msg.message, msg.a1, msg.a2, msg.a3, msg.a4);
    const auto* use = reinterpret_cast<const CellSkillUse*>(msg.a1);
    if (!use)
        return 0;
    // There is no argument to pass the lock here, unlike in RequestUseSkill; only companion skills
    // get by.
    if (IsSkillLocked(mode) && !IsCompanionSkill(use->skillId)) {
        Refuse(kSkillLockedMsg, 0);
        return 0;
    }
    SendCellSkill(PACKET_CZ_USE_SKILL_ON_CELL, CellSkillLevel(use->skillId, use->level),
                  use->skillId, use->x, use->y, nullptr);
    return 0;
}

intptr_t RequestUseSkillText(CGameMode&, const ModeMsgArgs& msg) {
    const auto* use = reinterpret_cast<const CellSkillTextUse*>(msg.a1);
    if (!use)
        return 0;
    char text[80] = {};
    // Cuts the text to 79 characters and a terminator, which matches the packet's field. The word
    // filter then sees exactly the text that would be sent.
    if (use->text)
        std::snprintf(text, sizeof text, "%s", use->text);
    if (g_wordFilter.HasBadWord(text)) {
        // The chat window is shown first so that the refusal can be seen. Nothing is sent.
        ShowChatWindow();
        PrintChatLine(GetMsgStr(kBadWordMsg), kRefusalColour);
        return 0;
    }
    SendCellSkill(PACKET_CZ_USE_SKILL_ON_CELL_WITH_TEXT, CellSkillLevel(use->skillId, use->level),
                  use->skillId, use->x, use->y, text);
    return 0;
}

intptr_t ShowSkillNameBalloon(CGameMode& mode, const ModeMsgArgs& msg) {
    // The time is noted before the checks, so it changes even when no balloon appears.
    mode.m_lastSkillUseTime = platform::timeGetTime();
    auto* caster = reinterpret_cast<CGameActor*>(msg.a2);
    const int id = int(msg.a1);
    if (!IsWorldActor(mode, caster) || id < 0 || msg.a3 < 0)
        return 0;
    // These skills show no name over the caster.
    switch (id) {
    case 389:
    case 2290:
    case 2342:
    case 318:
    case 326:
    case 492:
        return 0;
    default:
        break;
    }
    // Skill after skill names a balloon: one text's storage serves them all.
    static std::string text;
    // The next balloon overwrites this text, so the pointer sent below holds only until then.
    NameBalloonText(mode, id, msg.a3, text);
    caster->SendMsg(nullptr, AM_CHAT_BALLOON, reinterpret_cast<intptr_t>(text.c_str()), 0, 0, 0);
    return 0;
}
