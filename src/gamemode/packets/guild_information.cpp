// The player's guild in pieces: its figures, the player's standing in it, the emblem, the names
// and rights of the positions, the members' positions, the notice, an ended relation and the
// result of paying money in. Everything goes into the one guild record.

#include <cstdint>
#include <string>

#include "actors/game_actor.h"
#include "actors/player.h"
#include "gamemode/game_mode.h"
#include "gamemode/packets/chat_output.h"
#include "gamemode/packets/zone_dispatch.h"
#include "net/packet_fields.h"
#include "net/packet_ids.h"
#include "session/game_session.h"
#include "session/guild_info.h"
#include "text/msg_string.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "world/world.h"

namespace {

// Takes the zone packets about the player's own guild and writes their fields into the single
// g_guildInfo record, which the guild windows draw from. List handlers share ElementCount to learn
// how many elements arrived and step through them from offset 4. Titles are held in a table by
// position id, which the handler for the full position list reads, so the packet with the names
// has to come before that list. Some handlers act only once the matching list is marked as loaded.
// A change of guild or emblem is also passed to the player's actor through SetPlayerGuild.
constexpr size_t kListHeader = 4, kNameBytes = 24, kLandBytes = 16;
constexpr size_t kEmblemHeader = 12;
constexpr size_t kPositionNameElement = 28, kPositionElement = 16, kChangedElement = 40;
constexpr size_t kMemberPositionElement = 12;
// The lowest byte is red and the third is blue, so 0x80FFFF is full red and green with half blue,
// a pale yellow.
constexpr uint32_t kNoticeColour = 0x80FFFF, kMoneyColour = 0x2323FA;
constexpr int kWndRefreshMsg = 60;
constexpr int kInviteRight = 0x01, kExpelRight = 0x10;
constexpr int kMoneyTexts[] = {685, 686, 694}; // results 2, 3 and 4

// The elements of a list packet: whole ones only, none when the length is short of the head.
size_t ElementCount(const PacketIn& p, size_t element) {
    // The length test comes first because the subtraction is unsigned: a length of 3 would wrap to
    // a huge count. With 28-byte elements a length of 65 gives 61 / 28 = 2, and the 5 bytes left
    // over are ignored.
    return p.Length() < kListHeader ? 0 : (p.Length() - kListHeader) / element;
}

// Does nothing while there is no world or no player in it; the guild record is kept apart from the
// actor and stays as it is.
void SetPlayerGuild(CGameMode& mode, int guildId, int emblemVersion) {
    if (mode.m_world && mode.m_world->m_player)
        mode.m_world->m_player->SetGuildInfo(guildId, emblemVersion);
}

GuildPosition ReadPosition(const PacketIn& p, size_t at) {
    GuildPosition position;
    position.m_positionId = int32_t(p.U32(at));
    // Rights are single bits: 0x11 grants both inviting and expelling, 0x10 expelling alone. Other
    // bits are dropped.
    const uint32_t rights = p.U32(at + 4);
    position.m_canInvite = (rights & kInviteRight) != 0;
    position.m_canExpel = (rights & kExpelRight) != 0;
    position.m_ranking = int32_t(p.U32(at + 8));
    position.m_payRate = int32_t(p.U32(at + 12));
    return position;
}

// The texts follow the figures without gaps: 46 + 24 = 70 for the master's name, 70 + 24 = 94 for
// the site, and 94 + 16 = 110, where the longer form goes on with the money.
void ReadGuildFigures(const PacketIn& p) {
    CGuildInfo& g = g_guildInfo;
    g.m_guildId = int32_t(p.U32(2));
    g.m_level = int32_t(p.U32(6));
    g.m_memberCount = int32_t(p.U32(10));
    g.m_maxMembers = int32_t(p.U32(14));
    g.m_averageLevel = int32_t(p.U32(18));
    g.m_exp = int32_t(p.U32(22));
    g.m_points = int32_t(p.U32(30));
    g.m_tendencyX = int32_t(p.U32(34));
    g.m_tendencyY = int32_t(p.U32(38));
    g.m_emblemVersion = int32_t(p.U32(42));
    g.m_name = p.Text(46, kNameBytes);
    g.m_masterName = p.Text(70, kNameBytes);
    g.m_siteName = p.Text(94, kLandBytes);
    // Mastership is worked out by comparing names, so the master's name must be read before this
    // line.
    g.m_isMaster = g.m_masterName == g_session.GetCharName();
}

} // namespace

void OnGuildInfo(CGameMode&, const PacketIn& packet) {
    ReadGuildFigures(packet);
    // Only this form carries money at 110. The online count is copied from the member count, so
    // the figures have to be read first.
    if (packet.U16(0) == PACKET_ZC_GUILD_INFO2) {
        g_guildInfo.m_onlineCount = g_guildInfo.m_memberCount;
        g_guildInfo.m_money = int32_t(packet.U32(110));
    }
    g_windowMgr.RefreshGuildWindows();
}

void OnMyGuildState(CGameMode& mode, const PacketIn& packet) {
    const int guildId = int32_t(packet.U32(2));
    const int emblemVersion = int32_t(packet.U32(6));
    const uint32_t rights = packet.U32(10);
    g_guildInfo.m_guildId = guildId;
    g_guildInfo.m_canInvite = (rights & kInviteRight) != 0;
    g_guildInfo.m_canExpel = (rights & kExpelRight) != 0;
    g_guildInfo.m_isMaster = packet.U8(14);
    // The emblem version goes to the actor only; the one in the guild record comes with the guild
    // figures.
    SetPlayerGuild(mode, guildId, emblemVersion);
}

// The emblem goes through the session's emblem cache only, which bounds its size and keeps the
// file in its own folder.
void OnGuildEmblem(CGameMode& mode, const PacketIn& packet) {
    // Keeps the unsigned size below from wrapping. A length of exactly 12 passes and hands over an
    // emblem of 0 bytes.
    if (packet.Length() < kEmblemHeader)
        return;
    const int guildId = int32_t(packet.U32(4));
    const int version = int32_t(packet.U32(8));
    g_session.SaveEmblemFile(packet.At(kEmblemHeader), packet.Length() - kEmblemHeader, guildId,
                             version);
    // Emblems of other guilds are saved too, but only the player's own guild changes the actor and
    // redraws the open window.
    if (guildId != g_guildInfo.m_guildId)
        return;
    SetPlayerGuild(mode, guildId, version);
    if (UIWindow* info = g_windowMgr.GetWindow(kGuildInfoManageWnd))
        info->SendMsg(nullptr, kWndRefreshMsg, 0, 0, 0, 0);
}

void OnGuildPositionNames(CGameMode&, const PacketIn& packet) {
    const size_t n = ElementCount(packet, kPositionNameElement);
    for (size_t i = 0; i < n; ++i) {
        const size_t at = kListHeader + i * kPositionNameElement;
        // Overwrites the title of an id already known; titles of ids absent from the packet stay.
        g_guildInfo.m_positionTitles[int32_t(packet.U32(at))] = packet.Text(at + 4, kNameBytes);
    }
    g_windowMgr.RefreshGuildWindows();
}

void OnGuildPositions(CGameMode&, const PacketIn& packet) {
    g_guildInfo.m_positions.clear();
    const size_t n = ElementCount(packet, kPositionElement);
    for (size_t i = 0; i < n; ++i) {
        GuildPosition position = ReadPosition(packet, kListHeader + i * kPositionElement);
        // The 16-byte element has no title, so it is looked up by id. Names that arrive later
        // change the table, not the entries already built here.
        position.m_title = g_guildInfo.m_positionTitles[position.m_positionId];
        g_guildInfo.m_positions.push_back(position);
    }
    g_windowMgr.RefreshGuildWindows();
}

void OnGuildPositionsChanged(CGameMode&, const PacketIn& packet) {
    // Changes are applied only on top of a loaded list.
    if (g_guildInfo.m_positionsLoaded != 1)
        return;
    const size_t n = ElementCount(packet, kChangedElement);
    for (size_t i = 0; i < n; ++i) {
        const size_t at = kListHeader + i * kChangedElement;
        GuildPosition position = ReadPosition(packet, at);
        position.m_title = packet.Text(at + 16, kNameBytes);
        // The title is stored in the table as well, so that a later full list, which brings none,
        // picks up the new one.
        g_guildInfo.m_positionTitles[position.m_positionId] = position.m_title;
        g_guildInfo.UpdatePosition(position);
    }
    g_windowMgr.RefreshGuildWindows();
}

void OnGuildMemberPositions(CGameMode&, const PacketIn& packet) {
    const size_t n = ElementCount(packet, kMemberPositionElement);
    for (size_t i = 0; i < n; ++i) {
        const size_t at = kListHeader + i * kMemberPositionElement;
        g_guildInfo.SetMemberPosition(int32_t(packet.U32(at)), int32_t(packet.U32(at + 4)),
                                      int32_t(packet.U32(at + 8)));
    }
}

void OnGuildNotice(CGameMode&, const PacketIn& packet) {
    // Text takes 59 bytes from 2 and the body starts at 62, so the byte at 61 is passed over.
    g_guildInfo.m_noticeSubject = packet.Text(2, 59);
    g_guildInfo.m_noticeBody = packet.Text(62, 119);
    // The notice is stored in either case; this setting decides only whether it is printed in the
    // chat.
    if (g_session.m_friendLoginNotice != 1)
        return;
    for (const std::string* text : {&g_guildInfo.m_noticeSubject, &g_guildInfo.m_noticeBody})
        if (!text->empty())
            PrintChatLine("[ " + *text + " ]", kNoticeColour);
}

void OnGuildRelationRemoved(CGameMode&, const PacketIn& packet) {
    if (g_guildInfo.m_relationsLoaded == 1)
        g_guildInfo.RemoveRelation(int32_t(packet.U32(2)), int32_t(packet.U32(6)));
}

void OnGuildMoneyResult(CGameMode&, const PacketIn& packet) {
    const int result = packet.U8(2);
    if (result == 1) {
        // The packet brings no sum, so the amount kept in the session is added. Setting it to 0
        // afterwards means a second result of 1 adds nothing.
        g_guildInfo.m_money += g_session.m_pendingGuildMoney;
        g_session.m_pendingGuildMoney = 0;
        if (UIWindow* info = g_windowMgr.GetWindow(kGuildInfoManageWnd))
            info->Invalidate();
    } else if (result >= 2 && result <= 4) {
        // The range test keeps the index inside the three texts: result 3 takes entry 1, text 686.
        // Results 0 and above 4 print nothing.
        PrintChatLine(GetMsgStr(kMoneyTexts[result - 2]), kMoneyColour);
    }
}
