// What the pointer over an actor, item or skill object shows and what a click on it does:
// attack, talk, pick up, use the pending skill, order the companions, follow a player.

#include <algorithm>
#include <iterator>

#include "actors/game_actor.h"
#include "actors/pc.h"
#include "actors/player.h"
#include "app/mouse_device.h"
#include "gamemode/chatcmd/chat_command_table.h"
#include "gamemode/game_mode.h"
#include "gamemode/input/input_keys.h"
#include "net/packet_fields.h"
#include "net/packet_ids.h"
#include "render/world/actor_pick_node.h"
#include "session/game_session.h"
#include "session/job_class.h"
#include "session/skill_info.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "world/world.h"

namespace {

constexpr int kCompanionStrikeSkill = 231;
enum Cursor { kNormal = 0, kNpc = 1, kAttack = 5, kPortal = 7, kItem = 9, kAim = 10, kAimOn = 11 };
constexpr int kDead = 3;
constexpr int kPetHead = 100;
constexpr int kPortalJob = 45;

// Skill objects the player may strike: a guild war map opens more of them.
constexpr int kStrikableObjectJobs[] = {141, 143, 152, 218, 222, 230};
// Used for the cursor while the map attack flag is set; it contains every job of the shorter list
// except none that a war would close.
constexpr int kWarStrikableObjectJobs[] = {141, 143, 144, 145, 147, 148, 149, 150, 151, 152, 153,
                                           190, 191, 192, 193, 194, 203, 210, 211, 212, 213, 214,
                                           215, 216, 217, 218, 222, 229, 230, 231, 232, 233, 240};

template <size_t N> bool InList(const int (&list)[N], int job) {
    return std::find(std::begin(list), std::end(list), job) != std::end(list);
}
// Declared early because IsStrikableObject needs it before its definition further down.
bool IsGuildWarMap();
bool IsStrikableObject(int job) {
    return IsGuildWarMap() ? InList(kWarStrikableObjectJobs, job)
                           : InList(kStrikableObjectJobs, job);
}

// The job number sorts actors into bands: 45 is the portal, 46 to 999 belong here and 1001 to 3999
// to IsMonsterJob. Job 1000 falls in neither band.
bool IsNpcJob(int job) {
    return job >= 46 && job <= 999;
}
bool IsMonsterJob(int job) {
    return job >= 1001 && job <= 3999;
}

bool IsTargeting(const CGameMode& mode) {
    return mode.m_skillUseState == 2 || mode.m_skillUseState == 4;
}
bool AttackAnyway() {
    return g_chatCommandFlags.noShift == 1;
}
bool ShiftInverted(const CGameMode& mode) {
    return IsTargeting(mode) && IsShiftTargetSkill(mode.m_skillUseId);
}
// Striking a player normally needs Shift: with no skill pending, Shift up gives false and Shift
// down true. While a skill that IsShiftTargetSkill accepts is being aimed, the two swap. The
// noShift flag passes in either case.
bool PlayerModifier(const CGameMode& mode) {
    return AttackAnyway() || (input::IsShiftHeld() != ShiftInverted(mode));
}
// The mirror of PlayerModifier: with no skill pending a monster may be struck with Shift up, and
// holding Shift prevents it. For a skill that inverts Shift, the key must be held.
bool MonsterModifier(const CGameMode& mode) {
    return AttackAnyway() || (input::IsShiftHeld() == ShiftInverted(mode));
}
bool IsGuildWarMap() {
    return g_session.GetMapAttackFlag() != 0;
}
bool IsCompanionAttackMap(const CWorld& world) {
    return world.m_isPvpMap || IsGuildWarMap() || g_session.m_mapPartyFoeFlag;
}
bool IsMyGuild(CGameActor& actor) {
    return g_session.IsOwnGuildId(actor.GetGuildId());
}
// Pets are monster-like actors: their head value is kept as their kind.
bool IsPet(CGameActor& actor) {
    return actor.m_monsterKind == kPetHead;
}
bool ButtonHeld() {
    return input::PrimaryState() == kButtonHeld || input::SecondaryState() == kButtonHeld;
}

bool PartyRule(const CWorld& world, const PickEntry& entry) {
    return entry.tag || world.m_isPvpMap || world.m_isPartyBattleMap || g_session.m_mapPartyFoeFlag;
}

// The first rule that applies decides, so the order matters. A dead target is refused before
// anything else, and the modifier then overrides party and guild. After that come the map rules:
// party members are spared under GetMapInfo7, guild members under GetMapInfo8 or on a guild war
// map, and elsewhere PartyRule must also allow the strike.
bool IsPlayerAttackable(const CGameMode& mode, CGameActor& actor, const PickEntry& entry) {
    if (actor.m_state == kDead)
        return false;
    if (PlayerModifier(mode))
        return true;
    const bool party = g_session.IsPartyMemberId(actor.m_gid, 0);
    if (g_session.GetMapInfo7())
        return !party;
    if (g_session.GetMapInfo8())
        return !IsMyGuild(actor);
    if (IsGuildWarMap())
        return !IsMyGuild(actor);
    return PartyRule(*mode.m_world, entry) && !party;
}

bool IsMonsterAttackable(const CGameMode& mode, CGameActor& actor) {
    if (!MonsterModifier(mode))
        return false;
    // Guild membership protects a monster only on these maps; elsewhere the modifier alone
    // decides.
    return !((g_session.GetMapInfo8() || IsGuildWarMap()) && IsMyGuild(actor));
}

void SendContactNpc(int npcId) {
    // Seven bytes: the packet id at 0, the NPC's id at 2 and a final byte of 1 at 6.
    uint8_t packet[7] = {};
    PacketOut p(packet, sizeof packet);
    p.U16(0, PACKET_CZ_CONTACT_NPC);
    p.U32(2, uint32_t(npcId));
    p.U8(6, 1);
    CGameMode::SendZonePacket(packet, sizeof packet);
}

} // namespace

// Begins an attack and chooses whether it is locked. With Ctrl up and m_isNoCtrl not 1 it stays
// unlocked; Ctrl or that setting locks it, except on a guild war map, where it is never locked.
void CGameMode::StartAttack(int id) {
    SendMsg(MM_SET_ATTACK_ENGAGED, 1, 0, 0, 0);
    m_lastAttackTargetId = id;
    // Repeated moving stays off until ProcessMouseInput sees the primary button released.
    m_canRepeatMove = 0;
    if (IsGuildWarMap() || (!input::IsCtrlHeld() && g_session.m_isNoCtrl != 1)) {
        ActOnTarget(id, 1);
        m_isAttackLocked = 0;
    } else {
        ActOnTarget(id, 0);
        m_isAttackLocked = 1;
    }
}

// Decides which actor the pointer concerns this frame. A running attack comes first, then the
// actor remembered from an earlier frame, and last the fresh pick. The returned value replaces ui
// and is handed to ProcessGroundClick.
int CGameMode::ProcessPointerTarget(int ui, PickEntry* entry) {
    if (g_windowMgr.GetWindow(kCollectionSystemWnd) || m_skillUseState == 1)
        return ui;
    const bool pressed = input::PrimaryState() == kButtonPressed;
    if (m_isAttackHeld) {
        SetCursorAction(kAttack);
        // A locked attack goes on without the button, so the next primary press is what disengages
        // it.
        if (m_isAttackLocked && pressed) {
            SendMsg(MM_SET_ATTACK_ENGAGED, 0, 0, 0, 0);
        } else if (m_isAttackLocked) {
            SetCursorAction(kNormal);
            if (!entry)
                return ui;
            ui = 0;
        } else {
            // While the button stays down on an unlocked attack, nothing under the pointer is
            // examined and the remembered ids stay as they are.
            if (input::PrimaryState() == kButtonHeld)
                return 1;
            // With no pick and no remembered actor left, the held attack is over.
            if (!entry && !m_monsterUnderCursorId && !m_pcUnderCursorId)
                m_isAttackHeld = 0;
        }
    } else if (!entry) {
        // Leaving an actor drops the remembered ids only when the mouse has really moved. An actor
        // that walks away from a resting pointer stays remembered.
        const bool moved = g_mouse.m_x != m_oldMouseX || g_mouse.m_y != m_oldMouseY;
        if (!m_isAttackLocked && !pressed && moved)
            m_pcUnderCursorId = m_monsterUnderCursorId = 0;
        return ui;
    }
    // A remembered actor is handled before the fresh pick, and the monster id is looked at before
    // the player id.
    if (!m_isAttackLocked && m_world) {
        if (m_monsterUnderCursorId) {
            if (entry && entry->type == PickType::kOther) {
                SetCursorAction(kNormal);
                return 0;
            }
            // A companion under the pointer takes precedence over the remembered monster.
            if (entry && entry->type == PickType::kCompanion) {
                SetCursorAction(kNormal);
                ShowHoverBalloon(entry->id);
                return ProcessPickedObject(entry, 0);
            }
            // The id may outlive its actor, so it is looked up again each time and cleared once
            // the world no longer has it.
            if (CGameActor* actor = m_world->GetActor(uint32_t(m_monsterUnderCursorId)))
                ProcessMonsterUnderCursor(ui, entry, actor);
            else
                m_monsterUnderCursorId = 0;
            return ui;
        }
        if (m_pcUnderCursorId) {
            if (CGameActor* actor = m_world->GetActor(uint32_t(m_pcUnderCursorId))) {
                if (actor->m_state == kDead)
                    m_isAttackLocked = 0;
                ProcessPlayerUnderCursor(ui, entry, actor);
            } else {
                m_pcUnderCursorId = 0;
            }
            return ui;
        }
    }
    // Reached when no remembered actor has settled the frame. The hover code called from here may
    // store an id, which the next frame then finds above.
    if (entry && ui == 0) {
        ShowHoverBalloon(entry->id);
        ui = ProcessPickedObject(entry, 0);
    }
    return ui;
}

// Handles a player remembered from an earlier frame. The entry may be null when the pointer is no
// longer over a pick; the entry's tag is then unavailable, so only life and the modifier decide.
// The outcome goes back through result, which keeps its value when the player cannot be attacked.
void CGameMode::ProcessPlayerUnderCursor(int& result, PickEntry* entry, CGameActor* actor) {
    const bool alive = actor->m_state != kDead;
    const bool attackable =
        entry ? IsPlayerAttackable(*this, *actor, *entry) : alive && PlayerModifier(*this);
    if (attackable) {
        SetCursorAction(IsTargeting(*this) ? kAimOn : kAttack);
        result = 1;
    } else {
        SetCursorAction(IsTargeting(*this) && alive ? kAim : kNormal);
    }
    // On a guild war map the companions can be ordered even against a player the attack rules
    // refuse, but the second argument still holds back the mercenary's skills.
    if ((attackable || IsGuildWarMap()) && alive && !IsTargeting(*this))
        OrderCompanionsOnTarget(int(actor->m_gid), attackable);
    // Alt is excluded because Alt with a button is how OrderCompanionsOnTarget receives its attack
    // orders.
    if (input::PrimaryState() == kButtonPressed && PlayerModifier(*this) && !input::IsAltHeld())
        StartAttack(int(actor->m_gid));
    // Shift with the secondary button follows the player instead of attacking, unless the own
    // character is overweight.
    if (input::SecondaryState() == kButtonPressed && input::IsShiftHeld() && !IsOverweight()) {
        SendMsg(MM_SET_ATTACK_ENGAGED, 1, 0, 0, 0);
        m_followTargetId = int(actor->m_gid);
        m_canRepeatMove = 0;
    }
    // Any movement forgets the player, and the balloon call below then receives 0. A fresh pick
    // has to store the id again.
    if (g_mouse.m_x != m_oldMouseX || g_mouse.m_y != m_oldMouseY)
        m_pcUnderCursorId = 0;
    ShowHoverBalloon(m_pcUnderCursorId);
}

void CGameMode::ProcessMonsterUnderCursor(int& result, PickEntry* entry, CGameActor* actor) {
    (void)entry;
    // Kept in a variable because guild membership may withdraw it below.
    bool modifier = MonsterModifier(*this);
    if (IsTargeting(*this)) {
        SetCursorAction(kAimOn);
    } else if (IsPet(*actor)) {
        SetCursorAction(kNormal);
    } else if (!g_session.GetMapInfo8() && !IsGuildWarMap()) {
        SetCursorAction(kAttack);
    } else if (IsMyGuild(*actor)) {
        modifier = false;
        SetCursorAction(kNormal);
    }
    result = 1;
    // MonsterModifier already includes this flag, so the line matters only after the guild branch
    // has cleared the modifier: noShift sets it again.
    modifier = modifier || AttackAnyway();
    // True means a companion's skill took this press, so the player must not attack with it too.
    if (OrderCompanionsOnTarget(m_monsterUnderCursorId, modifier))
        return;
    const int primary = input::PrimaryState();
    if (primary == kButtonPressed && modifier && !input::IsAltHeld()) {
        StartAttack(m_monsterUnderCursorId);
    } else if (!m_isAttackLocked) {
        // The monster is forgotten on release, or on movement with the button idle. Movement with
        // the button held keeps it, so a drag does not lose the target.
        const bool moved = g_mouse.m_x != m_oldMouseX || g_mouse.m_y != m_oldMouseY;
        if (primary == kButtonReleased || (moved && primary == kButtonIdle))
            m_monsterUnderCursorId = 0;
    }
    ShowHoverBalloon(m_monsterUnderCursorId);
    // Cleared last, so the balloon is still requested for the monster in the frame its death is
    // noticed.
    if (actor->m_state == kDead)
        m_monsterUnderCursorId = 0;
}

// Sets the cursor for a picked actor and remembers its id, so that later frames go through the
// under-cursor methods. It returns 0 for a player who cannot be attacked, 2 for a portal, and 1 or
// 2 for NPCs and monsters, depending on whether a button is held.
int CGameMode::HoverPickedActor(PickEntry& entry, CGameActor* actor) {
    // An actor that left after it was drawn takes the click and does nothing with it.
    if (!actor)
        return 1;
    const int job = entry.job;
    const int held = ButtonHeld() ? 2 : 1;
    if (job == kPortalJob) {
        SetCursorAction(kPortal);
        return 2;
    }
    if (IsPcJob(job)) {
        const bool alive = actor->m_state != kDead;
        if (IsPlayerAttackable(*this, *actor, entry)) {
            SetCursorAction(IsTargeting(*this) ? kAimOn : kAttack);
            m_pcUnderCursorId = entry.id;
            return 1;
        }
        SetCursorAction(IsTargeting(*this) && alive ? kAim : kNormal);
        // A player who cannot be attacked is remembered only with the button idle, no attack held
        // and no monster remembered, so passing over one does not displace a current target.
        if (input::PrimaryState() == kButtonIdle && !m_isAttackHeld && !m_monsterUnderCursorId)
            m_pcUnderCursorId = entry.id;
        return 0;
    }
    if (IsNpcJob(job)) {
        SetCursorAction(kNpc);
        return held;
    }
    if (IsMonsterJob(job)) {
        // StartAttack clears this flag and the primary release sets it, so the attack cursor is
        // not changed here in between.
        if (m_canRepeatMove) {
            if (IsMonsterAttackable(*this, *actor))
                SetCursorAction(IsTargeting(*this) ? kAimOn : IsPet(*actor) ? kNormal : kAttack);
            else
                SetCursorAction(IsTargeting(*this) ? kAim : kNormal);
        }
        if (input::PrimaryState() == kButtonIdle && !m_isAttackHeld)
            m_monsterUnderCursorId = entry.id;
        return held;
    }
    return 1;
}

// Acts on a press and hands back the hover result unchanged on every path. Either button can bring
// control here, so branches that want the primary one test for it themselves.
int CGameMode::ClickPickedActor(PickEntry& entry, CGameActor* actor, int result) {
    CPlayer* player = m_world ? m_world->m_player : nullptr;
    const int job = entry.job;
    const bool primary = input::PrimaryState() == kButtonPressed;
    if (!actor || !player || job == kPortalJob)
        return result;
    if (IsNpcJob(job)) {
        // Only in states 0 and 6 does the player turn to the NPC's cell and send the contact
        // packet; in other states the click has no effect.
        if (player->m_state == 0 || player->m_state == 6) {
            player->SendMsg(nullptr, CPlayer::kMsgTurnToCell, actor->m_cellX, actor->m_cellY, 0);
            SendContactNpc(entry.id);
        }
        return result;
    }
    if (IsPcJob(job)) {
        // Wider than PlayerModifier: a tagged entry or a PvP map allows the strike without Shift.
        const bool modifier = PlayerModifier(*this) || entry.tag || m_world->m_isPvpMap;
        if (!primary)
            return result;
        if (OrderCompanionsOnTarget(entry.id, modifier))
            return result;
        // Hovering skips the own character but clicking does not, so it is excluded here. With
        // m_skillUseState 4 it counts as a valid target.
        const bool own = uint32_t(entry.id) == player->m_gid && m_skillUseState != 4;
        if (!own && modifier) {
            StartAttack(entry.id);
            m_monsterUnderCursorId = entry.id;
        }
        return result;
    }
    if (IsMonsterJob(job)) {
        const bool modifier = IsMonsterAttackable(*this, *actor);
        // Called before the primary button is tested, because the homunculus takes its Alt order
        // from the secondary one.
        if (OrderCompanionsOnTarget(entry.id, modifier))
            return result;
        if (primary && modifier && !input::IsAltHeld()) {
            StartAttack(entry.id);
            m_monsterUnderCursorId = entry.id;
            return result;
        }
        if (!m_isAttackLocked && input::PrimaryState() == kButtonReleased)
            m_monsterUnderCursorId = 0;
    }
    return result;
}

// Another's homunculus may be struck on the maps where companions fight, or with the skill
// made for it; other companions follow the player rules.
bool CGameMode::MayStrikeCompanion(const PickEntry& entry) const {
    // Skill 231 passes on any map and for any homunculus, the own one included; without it, the
    // map must allow the strike and the homunculus must be another's. The caller guarantees
    // m_world.
    if (IsJob6001To6016Or6048To6052(entry.job))
        return m_skillUseId == kCompanionStrikeSkill ||
               (IsCompanionAttackMap(*m_world) && !g_session.IsMyHomunculus(entry.id));
    return PlayerModifier(*this) || entry.tag || IsCompanionAttackMap(*m_world);
}

// Returns 1 when the companion may be struck and 0 otherwise, also for one that is dead or gone.
int CGameMode::HoverCompanion(PickEntry& entry, CGameActor* actor) {
    SetCursorAction(kNormal);
    if (!actor || actor->m_state == kDead)
        return 0;
    if (IsJob6001To6016Or6048To6052(entry.job)) {
        if (!MayStrikeCompanion(entry))
            return 0;
        const bool mine = g_session.IsMyHomunculus(entry.id);
        // The attack cursor needs a PvP or guild war map and another's homunculus. In every other
        // case that got this far the aiming cursor is shown.
        SetCursorAction(!(m_world->m_isPvpMap || IsGuildWarMap()) || mine ? kAimOn : kAttack);
        m_monsterUnderCursorId = entry.id;
        return 1;
    }
    if (MayStrikeCompanion(entry) && !g_session.IsMyMercenary(entry.id)) {
        SetCursorAction(IsTargeting(*this) ? kAimOn : kAttack);
        // Other companions are remembered as players, while a homunculus is remembered as a
        // monster, so each continues under the matching modifier rule.
        m_pcUnderCursorId = entry.id;
        return 1;
    }
    SetCursorAction(IsTargeting(*this) ? kAim : kNormal);
    return 0;
}

void CGameMode::ClickCompanion(PickEntry& entry, CGameActor* actor) {
    SetCursorAction(kNormal);
    if (!actor || input::PrimaryState() != kButtonPressed)
        return;
    if (IsJob6001To6016Or6048To6052(entry.job)) {
        if (!MayStrikeCompanion(entry))
            return;
        if (IsCompanionAttackMap(*m_world))
            SetCursorAction(kAttack);
        // Goes straight to ActOnTarget without StartAttack, so no engaged message is sent and the
        // lock is always released.
        ActOnTarget(entry.id, 1);
        m_isAttackLocked = 0;
        return;
    }
    // The own mercenary is spared unless m_skillUseState is 4, which lets it be a target as well.
    const bool mine = g_session.IsMyMercenary(entry.id) && m_skillUseState != 4;
    if (MayStrikeCompanion(entry) && !mine)
        ActOnTarget(entry.id, 1);
}

// Works in two steps: the hover step runs every frame and sets cursor and result, and the click
// step follows only when a button was pressed this frame. The world is checked here once for the
// companion helpers, which use it unchecked.
int CGameMode::ProcessPickedObject(PickEntry* entry, int ui) {
    if (!entry || !m_world)
        return ui;
    CGameActor* actor = m_world->GetActor(uint32_t(entry->id));
    const bool own = m_world->m_player && uint32_t(entry->id) == m_world->m_player->m_gid;
    const int held = ButtonHeld() ? 2 : 1;
    int result = ui;
    switch (entry->type) {
    case PickType::kActor:
        // The own character keeps the ui value passed in and gets no hover cursor from this step.
        if (!own)
            result = HoverPickedActor(*entry, actor);
        break;
    case PickType::kCompanion:
        result = HoverCompanion(*entry, actor);
        break;
    case PickType::kGroundItem:
        SetCursorAction(kItem);
        result = held;
        break;
    case PickType::kSkillObject:
        // State 5 shows the aiming cursor over any skill object, ahead of the strikable test.
        SetCursorAction(m_skillUseState == 5            ? kAim
                        : IsStrikableObject(entry->job) ? kAttack
                                                        : kNormal);
        result = held;
        break;
    default:
        SetCursorAction(kNormal);
        return 0;
    }
    const bool pressed =
        input::PrimaryState() == kButtonPressed || input::SecondaryState() == kButtonPressed;
    if (!pressed)
        return result;
    CPlayer* player = m_world->m_player;
    switch (entry->type) {
    case PickType::kActor:
        return ClickPickedActor(*entry, actor, result);
    case PickType::kCompanion:
        ClickCompanion(*entry, actor);
        // A press on a companion returns 0 whatever the hover step had decided.
        return 0;
    case PickType::kGroundItem:
        // An item picked up by another since it was drawn is asked for no more.
        if (player && input::PrimaryState() == kButtonPressed && m_skillUseState == 0 &&
            m_world->GetItem(uint32_t(entry->id)))
            player->SendMsg(nullptr, CPlayer::kMsgPickUp, entry->id, 0, 0);
        return result;
    case PickType::kSkillObject:
        // The object must still exist in the world. Skills 215 to 218 block the strike on a listed
        // job, but state 5 passes for every job and skill.
        if (player && m_world->GetSkill(uint32_t(entry->id)) &&
            ((InList(kStrikableObjectJobs, entry->job) &&
              !(m_skillUseId >= 215 && m_skillUseId <= 218)) ||
             m_skillUseState == 5))
            player->SendMsg(nullptr, CPlayer::kMsgSkillOnObject, entry->id, m_skillUseState, 0);
        return result;
    default:
        return result;
    }
}
