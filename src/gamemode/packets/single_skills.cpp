// One skill at a time: a skill newly learnt, a skill granted for one use (its use starts at
// once), and the full update of one skill of the player, the homunculus or the mercenary.

#include "app/mode_messages.h"
#include "gamemode/game_mode.h"
#include "gamemode/packets/zone_dispatch.h"
#include "net/packet_fields.h"
#include "session/game_session.h"
#include "session/skill_info.h"

namespace {

// The learnt and granted forms share this layout; the name at 14 is not read.
SkillInfo ReadLearntSkill(const PacketIn& packet) {
    SkillInfo skill;
    skill.m_valid = 1;
    skill.m_skillId = packet.U16(2);
    skill.m_useType = int32_t(packet.U32(4));
    skill.m_level = int16_t(packet.U16(8));
    skill.m_spCost = int16_t(packet.U16(10));
    skill.m_range = int16_t(packet.U16(12));
    skill.m_upgradable = packet.U8(38);
    skill.m_name = skill.GetIdName();
    return skill;
}

} // namespace

void OnSkillAdd(CGameMode&, const PacketIn& packet) {
    const SkillInfo skill = ReadLearntSkill(packet);
    g_session.NoteSkillRaise(skill);
    g_session.UpdatePlayerSkill(skill, true);
    g_session.RefreshSkillWnds();
}

void OnSkillGranted(CGameMode& mode, const PacketIn& packet) {
    SkillInfo skill = ReadLearntSkill(packet);
    g_session.UpdateOtherSkill(skill);
    mode.SendMsg(MM_BEGIN_SKILL_USE, reinterpret_cast<intptr_t>(&skill), skill.m_level, 1, 0);
}

void OnSkillUpdate(CGameMode&, const PacketIn& packet) {
    const int id = packet.U16(2);
    SkillInfo skill = g_session.GetSkillInfo(id);
    skill.m_skillId = id;
    skill.m_useType = int32_t(packet.U32(4));
    skill.m_level = int16_t(packet.U16(8));
    skill.m_spCost = int16_t(packet.U16(10));
    skill.m_range = int16_t(packet.U16(12));
    skill.m_upgradable = packet.U8(14);
    g_session.NoteSkillLevel(skill);
    if (IsHomunSkillId(id)) {
        g_session.UpdateHomunSkill(skill, true);
        g_session.RefreshHomunSkillWnds();
    } else if (IsMerceSkillId(id)) {
        g_session.UpdateMerceSkill(skill, true);
        g_session.RefreshMerceSkillWnds();
    } else {
        // The target type comes with this form, so the player's entry takes it too.
        g_session.UpdatePlayerSkillWithType(skill, true);
        g_session.RefreshSkillWnds();
    }
}
