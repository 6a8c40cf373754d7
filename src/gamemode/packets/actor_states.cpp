// The actor state and look packets: the three state words, sprite changes with the own look
// copies, revival, cancelled casts, action delays, the attack range check, devotion links and
// the notices to ground skill objects.

#include <algorithm>
#include <cstring>
#include <iterator>

#include "actors/game_actor.h"
#include "actors/skill.h"
#include "effects/byid/vel_effect.h"
#include "gamemode/game_mode.h"
#include "gamemode/packets/packet_actors.h"
#include "gamemode/packets/zone_dispatch.h"
#include "net/packet_fields.h"
#include "session/game_session.h"
#include "session/job_class.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window.h"
#include "ui/framework/ui_window_mgr.h"
#include "world/world.h"

namespace {

constexpr int kEquipWnd = 10;
constexpr int kEquipWndRefresh = 60;
constexpr int kCartWnd = 40;
// The same number as kEquipWndRefresh, but the two never meet: this one goes to the player actor,
// the other to a window.
constexpr int kMsgChase = 60;
constexpr int kRemoteParamKind = 4;
constexpr int kDevotionLink = 232;
constexpr int kDevotionTargets = 5;
constexpr size_t kSkillTextField = 80;
constexpr int kActingSkillJobFirst = 139;
constexpr int kActingSkillJobLast = 153;

// Where the two state-change forms differ.
struct StateLayout {
    uint16_t id;
    int effectWidth;
    // The offset of the last byte, which moves with the width of the effect word at 10: 10 + 2 =
    // 12 in the first form, 10 + 4 = 14 in the second. Width and offset must change together.
    size_t flag;
};
// The handlers pick their row by position, OnStateChange the first and OnStateChange2 the second,
// so the order must hold.
constexpr StateLayout kStateLayouts[] = {
    {PACKET_ZC_STATE_CHANGE, 2, 12},
    {PACKET_ZC_STATE_CHANGE2, 4, 14},
};

// Jobs whose weapon value keeps both halves.
constexpr int kWholeWeaponJobs[] = {12, 4013, 4035, 4059, 4065, 4101};

bool IsWholeWeaponJob(int job) {
    return std::find(std::begin(kWholeWeaponJobs), std::end(kWholeWeaponJobs), job) !=
           std::end(kWholeWeaponJobs);
}

// Jobs 4001 to 4007, both ends included. CopyOwnSprite uses it to choose the own body palette and
// ChangeSprite to decide whether to apply it.
bool IsBodyPaletteJob(int job) {
    return job >= 4001 && job <= 4007;
}

void SendWindow(int windowId, int message) {
    // A window that is not open is simply skipped.
    if (UIWindow* window = g_windowMgr.GetWindow(windowId))
        window->SendMsg(nullptr, message, 0, 0, 0, 0);
}

void ChangeState(CGameMode& mode, const PacketIn& packet, const StateLayout& layout) {
    const uint32_t id = packet.U32(2);
    // Filled here and passed to the actor by address, so it is valid only until ChangeState
    // returns.
    ActorStatusOptions words;
    words.bodyState = int16_t(packet.U16(6));
    words.healthState = int16_t(packet.U16(8));
    // The two-byte word is widened with its sign: 0x8000 becomes 0xFFFF8000, also in
    // m_ownStateFlags. The four-byte word keeps its bits as they are.
    words.effectState =
        layout.effectWidth == 2 ? int32_t(int16_t(packet.U16(10))) : int32_t(packet.U32(10));
    words.pickTag = packet.U8(layout.flag);
    if (id == g_session.m_accountId) {
        // The session's copies are written before the equipment window is told to refresh, and
        // whether or not the player has an actor yet.
        g_session.m_ownBodyState = words.bodyState;
        g_session.m_ownHealthState = words.healthState;
        g_session.m_ownStateFlags = uint32_t(words.effectState);
        SendWindow(kEquipWnd, kEquipWndRefresh);
        // Without the cart value the player has no cart any more.
        if (g_session.m_status673Value <= 0) {
            g_session.ClearCartList();
            g_windowMgr.DeleteWindow(kCartWnd);
        }
    }
    if (CGameActor* actor = PacketActor(mode, id))
        actor->SendMsg(nullptr, AM_STATUS_OPTIONS, reinterpret_cast<intptr_t>(&words), 0, 0, 0);
}

// ---- sprite changes: the own copies, then the actor, by type

void CopyOwnSprite(int type, int32_t value) {
    CGameSession& s = g_session;
    // Types with a plain field in the session end in this branch; the switch below sees only those
    // for which OwnLookCopy returns null.
    if (int* copy = OwnLookCopy(s, type)) {
        *copy = value;
        // A type 2 value holds two numbers, and the copy above keeps both. The high half also
        // becomes the own shield, but only beside a weapon in the low half and when it is no
        // weapon type itself: 0x00050002 stores shield 5 if GetWeaponType(5) is -1.
        const int high = int(uint32_t(value) >> 16);
        if (type == 2 && (value & 0xFFFF) != 0 && GetWeaponType(high) == -1)
            s.m_ownShield = high;
        return;
    }
    switch (type) {
    case 0:
        // Palettes 0 and 1 follow the job, so 4003 gives 1 and 4008 gives 0, while 2 and above are
        // kept. OnSpriteChange calls this before ChangeSprite, which reads the result for the
        // player's actor.
        if (s.m_ownBodyPalette < 2)
            s.m_ownBodyPalette = IsBodyPaletteJob(value) ? 1 : 0;
        if (value != s.m_job)
            s.SetPlayerJob(value);
        return;
    // Type 11 takes off all accessories and the robe at once, whatever the value; ChangeSprite
    // does the same to the actor.
    case 11:
        s.m_ownAccessory = s.m_ownAccessory2 = s.m_ownAccessory3 = 0;
        s.m_ownRobe = 0;
        return;
    case 12:
        s.m_ownRobe = value;
        return;
    default:
        return;
    }
}

void ChangeSprite(CGameActor& a, int type, int32_t value, bool local) {
    switch (type) {
    case 0:
        a.SetJob(value);
        // The palette in the session belongs to the player alone, so another actor changing to one
        // of these jobs keeps its own. It is set before the refresh calls below, so that they work
        // with the new one.
        if (local && IsBodyPaletteJob(value))
            a.SetBodyPalette(g_session.m_ownBodyPalette);
        a.UpdateImf();
        a.RefreshHeadPalette();
        a.RefreshBodyPalette();
        return;
    case 1:
        a.SetHead(value);
        a.UpdateImf();
        a.RefreshHeadPalette();
        return;
    case 2: {
        const int shield = int(uint32_t(value) >> 16);
        // The jobs of kWholeWeaponJobs take both halves as weapons, the others only the low one:
        // from 0x00050002, job 12 gets 0x00050002 and a job outside the list gets 2.
        a.SetWeaponLayers(IsWholeWeaponJob(a.SpriteJobOf()) ? value : value & 0xFFFF);
        // A high half that is a weapon type leaves the shield alone. A value below 0x10000 has a
        // high half of 0, so it always clears the shield, whatever GetWeaponType says of 0.
        if (GetWeaponType(shield) == -1 || uint32_t(value) < 0x10000)
            a.SetShield(shield);
        return;
    }
    case 3:
        a.SetAccessory1(value);
        return;
    case 4:
        a.SetAccessory2(value);
        return;
    case 5:
        a.SetAccessory3(value);
        return;
    case 6:
        a.SetHeadPalette(value);
        return;
    case 7:
        a.SetBodyPalette(value);
        return;
    case 9:
        a.SetLookExtra(value);
        return;
    case 11:
        a.SetAccessory1(0);
        a.SetAccessory2(0);
        a.SetAccessory3(0);
        a.SetOptionValue(0, 0);
        return;
    case 12:
        // The actor's option value is what the session keeps as m_ownRobe for the player.
        a.SetOptionValue(value, 0);
        return;
    default:
        return; // 8, 10 and the rest
    }
}

CSkill* SkillObject(const CGameMode& mode, uint32_t id) {
    // Gives null without a world as well as for an unknown id, so callers need one test for both.
    return mode.m_world ? mode.m_world->GetSkill(id) : nullptr;
}

} // namespace

void OnStateChange(CGameMode& mode, const PacketIn& packet) {
    ChangeState(mode, packet, kStateLayouts[0]);
}

void OnStateChange2(CGameMode& mode, const PacketIn& packet) {
    ChangeState(mode, packet, kStateLayouts[1]);
}

void OnSpriteChange(CGameMode& mode, const PacketIn& packet) {
    const uint32_t id = packet.U32(2);
    const int type = packet.U8(6);
    const int32_t value = int32_t(packet.U32(7));
    const bool local = id == g_session.m_accountId;
    if (local) {
        // The own copies come first and are kept even when the world has no player yet; only the
        // change to the actor is given up in that case.
        CopyOwnSprite(type, value);
        if (!mode.m_world || !mode.m_world->m_player)
            return;
    }
    CGameActor* actor = PacketActor(mode, id);
    if (!actor) {
        CSkill* skill = SkillObject(mode, id);
        // Ground skill objects share the id space of this packet, but react to the job type alone.
        if (skill && type == 0)
            skill->SendMsg(nullptr, CSkill::kMsgChangeJob, value, 0, 0, 0);
        return;
    }
    ChangeSprite(*actor, type, value, local);
}

void OnResurrection(CGameMode& mode, const PacketIn& packet) {
    const uint32_t id = packet.U32(2);
    if (CGameActor* actor = WorldActor(mode, id))
        actor->SendMsg(nullptr, AM_STAND_UP, 0, 0, 0, 0);
    if (id != g_session.m_accountId)
        return;
    if (mode.m_world && mode.m_world->m_player)
        mode.m_world->m_player->SendMsg(nullptr, AM_STAND_UP, 0, 0, 0, 0);
    // Both flags are cleared for the own id even when there is no player actor to stand up;
    // another actor's revival returns before this point.
    mode.m_isNpcTalking = 0;
    mode.m_isPlayerDead = 0;
}

void OnCastCancelled(CGameMode& mode, const PacketIn& packet) {
    CGameActor* actor = PacketActor(mode, packet.U32(2));
    if (!actor)
        return;
    // Both slot effects and the cast bar are switched off without a test for which of them is
    // showing.
    actor->SendMsg(nullptr, AM_SLOT_EFFECT_OFF, 0, 0, 0, 0);
    actor->SendMsg(nullptr, AM_SLOT_EFFECT2_OFF, 0, 0, 0, 0);
    actor->SendMsg(nullptr, AM_CAST_BAR_OFF, 0, 0, 0, 0);
}

void OnActorJobChange(CGameMode& mode, const PacketIn& packet) {
    if (CGameActor* actor = WorldActor(mode, packet.U32(2)))
        actor->SetBaseLook(int(packet.U32(7)), 0, 0);
}

void OnActorEmblem(CGameMode& mode, const PacketIn& packet) {
    if (CGameActor* actor = WorldActor(mode, packet.U32(2)))
        actor->SetGuildInfo(int(packet.U32(6)), int16_t(packet.U16(10)));
}

void OnActionDelay(CGameMode& mode, const PacketIn& packet) {
    const uint32_t id = packet.U32(2);
    const uint32_t delay = packet.U32(6);
    // The delay is recorded by id before the lookup, so it is kept even when no actor has that id.
    g_session.SetActorSkillDelay(int(id), int(delay));
    if (CGameActor* actor = PacketActor(mode, id))
        actor->SetActionDuration(delay);
}

void OnAttackRangeCheck(CGameMode& mode, const PacketIn& packet) {
    const uint32_t targetId = packet.U32(2);
    // The range is stored first, so it holds even when neither the target nor the player is found.
    g_session.m_playerAttackRange = int16_t(packet.U16(14));
    if (CGameActor* target = WorldActor(mode, targetId))
        target->SendMsg(nullptr, AM_PLACE_AT_CELL, int16_t(packet.U16(6)), int16_t(packet.U16(8)),
                        0, 0);
    CGameActor* player = mode.m_world ? mode.m_world->m_player : nullptr;
    if (!player)
        return;
    player->SendMsg(nullptr, AM_PLACE_AT_CELL, int16_t(packet.U16(10)), int16_t(packet.U16(12)), 0,
                    0);
    // The chase follows both placements, so it starts from the cells the packet gives for the
    // target and the player. It carries the target's id and is sent even if the target was not
    // found.
    player->SendMsg(nullptr, kMsgChase, intptr_t(targetId), 0, 0, 0);
}

void OnDevotion(CGameMode& mode, const PacketIn& packet) {
    if (!g_session.isEffectOn)
        return;
    const uint32_t srcId = packet.U32(2);
    CGameActor* source = PacketActor(mode, srcId);
    if (!source)
        return;
    // The packet brings the full set of links, so the old ones go first. Up to five run under the
    // same effect id, hence one end message for each possible link.
    for (int i = 0; i < kDevotionTargets; ++i)
        source->SendMsg(nullptr, AM_END_EFFECT, kDevotionLink, 0, 0, 0);
    for (int i = 0; i < kDevotionTargets; ++i) {
        // The target ids stand at 6, 10, 14, 18 and 22. A 0 is an empty place and is skipped, and
        // the places after it are still read.
        const uint32_t targetId = packet.U32(6 + 4 * size_t(i));
        if (targetId == 0)
            continue;
        // The link reads its far end from the target point's height; the exact id goes beside
        // it, as a float drops the low bits of a large one, and the point has its third value.
        if (CVelEffect* link = source->StartEffectById(kDevotionLink, 0, 0, 0, 0)) {
            // A float holds whole numbers exactly only up to 16777216, so an id of 16777217 would
            // arrive here as 16777216. Both this array and targetId end with the loop pass, so the
            // link must read them while it handles the message.
            const float ends[3] = {float(srcId), float(targetId), 0.0f};
            link->SendMsg(nullptr, kEffectMsgSetTarget, reinterpret_cast<intptr_t>(ends), 0,
                          reinterpret_cast<intptr_t>(&targetId));
        }
    }
}

void OnSkillObjectRemoved(CGameMode& mode, const PacketIn& packet) {
    if (mode.m_world)
        mode.m_world->RemoveSkill(packet.U32(2));
}

void OnSkillObjectText(CGameMode& mode, const PacketIn& packet) {
    CSkill* skill = SkillObject(mode, packet.U32(2));
    if (!skill)
        return;
    // The text ends at its first zero or after the field; the copy always ends in one.
    char text[kSkillTextField + 1] = {};
    // The test comes before the subtraction because the length is unsigned: 4 - 6 would wrap to a
    // huge number. A length of 30 leaves 24 bytes to copy, and one of 200 is cut to the 80 of the
    // field.
    const size_t room = packet.Length() > 6 ? packet.Length() - 6 : 0;
    if (room > 0)
        std::memcpy(text, packet.At(6), room < kSkillTextField ? room : kSkillTextField);
    skill->SendMsg(nullptr, AM_CHAT_BALLOON, reinterpret_cast<intptr_t>(text), 0, 0, 0);
}

void OnSkillObjectAct(CGameMode& mode, const PacketIn& packet) {
    CSkill* skill = SkillObject(mode, packet.U32(2));
    if (!skill)
        return;
    const int job = skill->SpriteJobOf();
    // Only objects with a sprite job from 139 to 153 react; for others the packet has no effect.
    if (job >= kActingSkillJobFirst && job <= kActingSkillJobLast)
        skill->SendMsg(nullptr, CSkill::kMsgShow, 0, 0, 0, 0);
}

void OnActorParam(CGameMode& mode, const PacketIn& packet) {
    CGameActor* actor = WorldActor(mode, packet.U32(2));
    // Kinds other than 4 are ignored, and the value at 8 is read only after the kind has matched.
    if (actor && int16_t(packet.U16(6)) == kRemoteParamKind)
        actor->SetRemoteParam(int(packet.U32(8)));
}
