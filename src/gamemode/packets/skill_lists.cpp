// Whole skill lists of the player, the homunculus, the mercenary and the guild, the one-skill
// updates of the first three, and a skill taken away. The packet id selects the list.

#include "gamemode/game_mode.h"
#include "gamemode/packets/zone_dispatch.h"
#include "net/packet_fields.h"
#include "session/game_session.h"
#include "session/skill_info.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"

namespace {

// Copies the server's skill lists into g_session and then tells the windows that show them.
// OnSkillInfoList and OnSkillInfoUpdate serve three owners: OwnerOfList picks one from the packet
// id, and Update and Refresh pass the work to the session methods of that owner. A full list
// empties the old one first and refreshes once at the end, whereas a single update builds on the
// stored entry. The guild list shares the element reader but has its own header size, id range and
// window message.
constexpr size_t kListHeader = 4;
constexpr size_t kGuildListHeader = 6;
constexpr size_t kElementSize = 37;
constexpr int kGuildSkillFirst = 10000;
constexpr int kGuildSkillLast = 10015;
constexpr int kGuildSkillsChanged = 23; // window message

enum class SkillOwner { kPlayer, kHomun, kMerce };

// An id not named here falls to the player, so a packet for another owner has to be added here.
SkillOwner OwnerOfList(uint16_t id) {
    if (id == PACKET_ZC_SKILLINFO_LIST_B || id == PACKET_ZC_SKILLINFO_UPDATE_B)
        return SkillOwner::kHomun;
    if (id == PACKET_ZC_SKILLINFO_LIST_C || id == PACKET_ZC_SKILLINFO_UPDATE_C)
        return SkillOwner::kMerce;
    return SkillOwner::kPlayer;
}

// Filters full lists only; a single update is not checked against these ranges.
bool IsListedSkillId(int id) {
    return (id >= 1 && id <= 3035) || IsHomunSkillId(id) || IsMerceSkillId(id);
}

void Update(SkillOwner owner, const SkillInfo& skill, bool refresh) {
    switch (owner) {
    case SkillOwner::kPlayer:
        g_session.UpdatePlayerSkill(skill, refresh);
        break;
    case SkillOwner::kHomun:
        g_session.UpdateHomunSkill(skill, refresh);
        break;
    case SkillOwner::kMerce:
        g_session.UpdateMerceSkill(skill, refresh);
        break;
    }
}

void Refresh(SkillOwner owner) {
    switch (owner) {
    case SkillOwner::kPlayer:
        g_session.RefreshSkillWnds();
        break;
    case SkillOwner::kHomun:
        g_session.RefreshHomunSkillWnds();
        break;
    case SkillOwner::kMerce:
        g_session.RefreshMerceSkillWnds();
        break;
    }
}

// The argument at is the offset of the element's first byte. Bytes 12 to 35 of the 37 are not
// read; the name comes from GetIdName, called once the id is set.
SkillInfo ReadElement(const PacketIn& packet, size_t at) {
    SkillInfo skill;
    skill.m_valid = 1;
    skill.m_skillId = packet.U16(at);
    skill.m_useType = int32_t(packet.U32(at + 2));
    skill.m_level = int16_t(packet.U16(at + 6));
    skill.m_spCost = int16_t(packet.U16(at + 8));
    skill.m_range = int16_t(packet.U16(at + 10));
    skill.m_upgradable = packet.U8(at + 36);
    skill.m_name = skill.GetIdName();
    return skill;
}

// The length test keeps the unsigned subtraction from wrapping on a short packet. A partial
// element at the end is dropped: 80 bytes with a header of 4 leave 76, which makes 2 elements.
size_t ElementCount(const PacketIn& packet, size_t header) {
    return packet.Length() >= header ? (packet.Length() - header) / kElementSize : 0;
}

} // namespace

void OnSkillInfoList(CGameMode&, const PacketIn& packet) {
    const SkillOwner owner = OwnerOfList(packet.U16(0));
    switch (owner) {
    case SkillOwner::kPlayer:
        g_session.m_skillList.clear();
        g_session.RebuildSkillTree();
        break;
    case SkillOwner::kHomun:
        g_session.m_homunSkillList.clear();
        break;
    case SkillOwner::kMerce:
        g_session.m_merceSkillList.clear();
        break;
    }
    // 1 once skill 336 came; 2 (for good) once 409 or 410 came.
    int mark = 0;
    const size_t count = ElementCount(packet, kListHeader);
    for (size_t i = 0; i < count; ++i) {
        SkillInfo skill = ReadElement(packet, kListHeader + i * kElementSize);
        if (!IsListedSkillId(skill.m_skillId))
            continue;
        if (skill.m_skillId == 336 && mark == 0)
            mark = 1;
        else if (skill.m_skillId == 409 || skill.m_skillId == 410)
            mark = 2;
        g_session.NoteSkillLevel(skill);
        // No refresh for each entry, because Refresh runs once after the loop.
        Update(owner, skill, false);
    }
    // Set only if 336 was in the list and neither 409 nor 410 was, in whatever order they came:
    // 336 followed by 409 ends with mark 2 and so gives 0.
    g_session.m_skill336Flag = mark == 1 ? 1 : 0;
    Refresh(owner);
}

void OnSkillInfoUpdate(CGameMode&, const PacketIn& packet) {
    const SkillOwner owner = OwnerOfList(packet.U16(0));
    const int id = packet.U16(2);
    // Starts from the stored entry because this packet brings no use type; what is not overwritten
    // below keeps its stored value.
    SkillInfo skill = owner == SkillOwner::kHomun   ? g_session.GetHomunSkillInfo(id)
                      : owner == SkillOwner::kMerce ? g_session.GetMerceSkillInfo(id)
                                                    : g_session.GetPlayerSkillInfo(id);
    skill.m_skillId = id;
    skill.m_level = int16_t(packet.U16(4));
    skill.m_spCost = int16_t(packet.U16(6));
    skill.m_range = int16_t(packet.U16(8));
    skill.m_upgradable = packet.U8(10);
    g_session.NoteSkillLevel(skill);
    Update(owner, skill, true);
    Refresh(owner);
}

void OnGuildSkillList(CGameMode&, const PacketIn& packet) {
    g_session.m_guildSkillList.clear();
    const size_t count = ElementCount(packet, kGuildListHeader);
    for (size_t i = 0; i < count; ++i) {
        SkillInfo skill = ReadElement(packet, kGuildListHeader + i * kElementSize);
        if (skill.m_skillId < kGuildSkillFirst || skill.m_skillId > kGuildSkillLast)
            continue;
        skill.m_range = 0; // the guild list does not read it
        g_session.UpdateGuildSkill(skill);
    }
    // The points lie in the packet header, which is why it is two bytes longer than that of the
    // other lists.
    g_session.m_guildSkillPoints = int16_t(packet.U16(4));
    g_session.InvalidateStatusWindows();
    if (UIWindow* window = g_windowMgr.GetWindow(kGuildSkillWnd))
        window->SendMsg(nullptr, kGuildSkillsChanged, 0, 0, 0, 0);
}

void OnSkillDelete(CGameMode&, const PacketIn& packet) {
    g_session.RemoveLearntSkill(packet.U16(2));
}
