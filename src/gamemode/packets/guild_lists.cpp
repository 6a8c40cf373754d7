// The guild's lists as wholes: members, related guilds and expelled members, a member expelled,
// one related guild added, and the map a member is on.

#include <cstdint>
#include <cstring>
#include <list>
#include <string>
#include <utility>

#include "actors/game_actor.h"
#include "app/mode_messages.h"
#include "gamemode/game_mode.h"
#include "gamemode/packets/chat_output.h"
#include "gamemode/packets/guild_records.h"
#include "gamemode/packets/packet_actors.h"
#include "gamemode/packets/zone_dispatch.h"
#include "net/packet_fields.h"
#include "session/game_session.h"
#include "session/guild_info.h"
#include "text/msg_format.h"
#include "text/msg_string.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"

namespace {

// Fills the guild's lists from packets that carry them whole and applies single changes to them. A
// whole list empties the old one, reads each element at a fixed stride after the 4-byte head and
// refreshes the guild windows. The single changes reuse the same element readers at offset 2,
// where their data starts directly after the packet id. An addition to the relations, or the
// removal of an expelled member, is made only when the list it touches is marked as loaded.
constexpr uint32_t kRed = 0x0000FF, kYellow = 0x00FFFF;
constexpr int kGuildChannel = 4;
constexpr size_t kListHeader = 4, kNameBytes = 24, kReasonBytes = 40, kMapBytes = 16;
constexpr size_t kMemberElement = 104, kRelationElement = 32, kExpelledElement = 64;

// The guard stops the unsigned subtraction from wrapping on a short packet. Two members take 4 + 2
// * 104 = 212 bytes; at 211 only one is counted.
size_t ElementCount(const PacketIn& p, size_t element) {
    return p.Length() < kListHeader ? 0 : (p.Length() - kListHeader) / element;
}

// Reads 4 + 4 + 24 = 32 bytes, which must stay equal to kRelationElement or the list loop drifts.
GuildRelation ReadRelation(const PacketIn& p, size_t at) {
    GuildRelation r;
    r.m_relation = int32_t(p.U32(at));
    r.m_otherGuildId = int32_t(p.U32(at + 4));
    r.m_otherGuildName = p.Text(at + 8, kNameBytes);
    return r;
}

// The reason starts right after the 24 name bytes, and 24 + 40 makes the 64 of kExpelledElement.
GuildBanished ReadExpelled(const PacketIn& p, size_t at) {
    GuildBanished b;
    b.m_bannedName = p.Text(at, kNameBytes);
    b.m_reason = p.Text(at + kNameBytes, kReasonBytes);
    return b;
}

} // namespace

void OnGuildMemberList(CGameMode&, const PacketIn& packet) {
    const size_t n = ElementCount(packet, kMemberElement);
    // Counts the elements that arrived and so replaces the figure taken from the guild information
    // packet.
    g_guildInfo.m_memberCount = int(n);
    // The list replaces the members held: one sent again makes no new entries.
    g_guildInfo.ClearMembers();
    for (size_t i = 0; i < n; ++i)
        g_guildInfo.AddMember(ReadGuildMember(packet, kListHeader + i * kMemberElement));
    // Runs after the loop, since ReadGuildMember sets no share and the whole list has to be in
    // place.
    g_guildInfo.UpdateMemberShares();
    g_windowMgr.RefreshGuildWindows();
}

void OnGuildMemberExpelled(CGameMode& mode, const PacketIn& packet) {
    const GuildBanished expelled = ReadExpelled(packet, 2);
    // The expelled member is recognised by name. For the player the guild id drops to 0, the
    // window closes and the members' marks go; the lines for others are skipped.
    if (expelled.m_bannedName == g_session.GetCharName()) {
        g_guildInfo.m_guildId = 0;
        g_windowMgr.DeleteWindow(kGuildWnd);
        PrintChatLine(GetMsgStr(490), kRed, kGuildChannel);
        mode.SendMsg(MM_CLEAR_GUILD_MEMBER_MARKS, 0, 0, 0, 0);
        return;
    }
    if (g_guildInfo.m_membersLoaded == 1)
        g_guildInfo.RemoveMember(expelled.m_bannedName);
    PrintChatLine(FormatMsg(370, {expelled.m_bannedName}), kYellow, kGuildChannel);
    PrintChatLine(FormatMsg(371, {expelled.m_reason}), kYellow, kGuildChannel);
    // Unlike the removal above, this does not depend on the member list being loaded.
    g_guildInfo.AddBanished(expelled);
}

void OnGuildRelationList(CGameMode&, const PacketIn& packet) {
    g_guildInfo.m_relations.clear();
    const size_t n = ElementCount(packet, kRelationElement);
    for (size_t i = 0; i < n; ++i)
        g_guildInfo.m_relations.push_back(ReadRelation(packet, kListHeader + i * kRelationElement));
    g_windowMgr.RefreshGuildWindows();
}

void OnGuildRelationAdded(CGameMode&, const PacketIn& packet) {
    if (g_guildInfo.m_relationsLoaded != 1)
        return;
    g_guildInfo.m_relations.push_back(ReadRelation(packet, 2));
    g_windowMgr.RefreshGuildWindows();
}

void OnGuildExpelledList(CGameMode&, const PacketIn& packet) {
    g_guildInfo.m_banished.clear();
    const size_t n = ElementCount(packet, kExpelledElement);
    for (size_t i = 0; i < n; ++i)
        g_guildInfo.m_banished.push_back(ReadExpelled(packet, kListHeader + i * kExpelledElement));
    g_windowMgr.RefreshGuildWindows();
}

void OnGuildMemberMap(CGameMode& mode, const PacketIn& packet) {
    const uint32_t accountId = packet.U32(6);
    const std::string map = packet.Text(10, kMapBytes);
    // The session's map name is a fixed array, and strnlen stops at its end even if no zero byte
    // is in it.
    const bool here = map == std::string(g_session.m_curMap,
                                         strnlen(g_session.m_curMap, sizeof g_session.m_curMap));
    if (!here)
        mode.SendMsg(MM_REMOVE_GUILD_MEMBER_MARK, intptr_t(accountId), 0, 0, 0);
    // The mark goes when the member is on another map, while the actor's flag is written both
    // ways; without an actor for the account there is nothing to flag.
    if (CGameActor* actor = PacketActor(mode, accountId))
        actor->SetGroupMemberFlag(here ? 1 : 0);
}
