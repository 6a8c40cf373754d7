// The guild's membership: members joining, leaving, logging in and out and changing look, the
// invitations and alliance proposals of others, and the results of the player's own guild
// requests.

#include <cstdint>
#include <string>

#include "actors/player.h"
#include "app/mode_messages.h"
#include "gamemode/game_mode.h"
#include "gamemode/packets/chat_output.h"
#include "gamemode/packets/guild_records.h"
#include "gamemode/packets/zone_dispatch.h"
#include "net/packet_fields.h"
#include "net/packet_ids.h"
#include "session/game_session.h"
#include "session/guild_info.h"
#include "text/msg_format.h"
#include "text/msg_string.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "world/world.h"

namespace {

// Handles the comings and goings of guild members and the replies to guild requests. Changes to
// members go into g_guildInfo, and a login or logout is also reported to the game mode through
// NoteOnline. When the player leaves or the guild is broken up, the record is cleared and the
// guild window deleted. Replies with a result code are looked up in small tables that give the
// text, colour and channel of the chat line. Invitations and proposals open an answer window and
// hand it the sender's id and name.
constexpr uint32_t kRed = 0x0000FF, kYellow = 0x00FFFF, kCyan = 0xFFFF00;
constexpr int kGuildChannel = 4;
constexpr size_t kNameBytes = 24, kReasonBytes = 40;
constexpr int kInvitationMsg = 73, kAllianceMsg = 74;

// One row of a reply table: the result code, the message number to look up, and how the line is
// shown.
struct ResultLine {
    int result;
    int text;
    uint32_t colour;
    int channel;
};
constexpr ResultLine kCreateLines[] = {
    {0, 374, kCyan, kGuildChannel},
    {1, 375, kYellow, kGuildChannel},
    {2, 376, kYellow, kGuildChannel},
    {3, 405, kYellow, kGuildChannel},
};
// Here 2 is the only result in cyan; the rest are red.
constexpr ResultLine kInviteLines[] = {
    {0, 378, kRed, kGuildChannel}, {1, 379, kRed, kGuildChannel},  {2, 380, kCyan, kGuildChannel},
    {3, 381, kRed, kGuildChannel}, {4, 2090, kRed, kGuildChannel},
};
constexpr ResultLine kAllianceLines[] = {
    {0, 394, kYellow, kGuildChannel}, {1, 395, kYellow, kGuildChannel},
    {2, 396, kCyan, kGuildChannel},   {3, 397, kYellow, kGuildChannel},
    {4, 398, kYellow, kGuildChannel}, {5, 1717, kYellow, kGuildChannel},
};
constexpr ResultLine kHostileLines[] = {
    {0, 495, kCyan, kGuildChannel},
    {1, 496, kRed, kGuildChannel},
    {2, 497, kRed, kGuildChannel},
    {3, 1718, kRed, kGuildChannel},
};
// Result 1 goes to channel 0, not to the guild channel like its neighbours.
constexpr ResultLine kBreakLines[] = {
    {0, 400, kYellow, kGuildChannel},
    {1, 401, kYellow, 0},
    {2, 402, kYellow, kGuildChannel},
};

// The line of a result; false for a result without one.
template <size_t N> bool PrintResult(const ResultLine (&table)[N], int result) {
    // Rows are found by their code and not by their place, so a table may have gaps or be
    // reordered. Result 4 in kInviteLines prints text 2090; result 9 has no row and prints
    // nothing.
    for (const ResultLine& line : table)
        if (line.result == result) {
            PrintChatLine(GetMsgStr(line.text), line.colour, line.channel);
            return true;
        }
    return false;
}

void SetPlayerGuild(CGameMode& mode, int guildId, int emblemVersion) {
    if (mode.m_world && mode.m_world->m_player)
        mode.m_world->m_player->SetGuildInfo(guildId, emblemVersion);
}

// The log-in notice of the character's name, once the name is known, and the mark of a member
// who logged out.
void NoteOnline(CGameMode& mode, uint32_t accountId, int charId, int online) {
    const std::string name = mode.GetCharName(charId);
    // The message carries a pointer into the local name, so the text is valid only while the call
    // runs.
    if (!name.empty())
        mode.SendMsg(MM_SHOW_ONOFF_NOTICE, reinterpret_cast<intptr_t>(name.c_str()), online, 0, 0);
    // Only a logout takes the mark away; a login leaves the marks alone.
    if (online == 0)
        mode.SendMsg(MM_REMOVE_GUILD_MEMBER_MARK, intptr_t(accountId), 0, 0, 0);
}

// An open window is reused, so a second invitation fills the same one. The result can be null, and
// callers test it.
UIWindow* MadeWindow(int id) {
    UIWindow* wnd = g_windowMgr.GetWindow(id);
    return wnd ? wnd : g_windowMgr.MakeWindow(id);
}

} // namespace

// Fields are packed without padding: the 32-bit contribution sits at 18, straight after the level
// at 16. The memo takes 30 to 79 and the name 80 to 103, which makes the 104-byte step of the
// member list. The 16-bit fields are widened with their sign. The share is not in the packet;
// callers have it worked out after adding the member.
GuildMember ReadGuildMember(const PacketIn& p, size_t at) {
    GuildMember m;
    m.m_accountId = int32_t(p.U32(at));
    m.m_charId = int32_t(p.U32(at + 4));
    m.m_headStyle = int16_t(p.U16(at + 8));
    m.m_headPalette = int16_t(p.U16(at + 10));
    m.m_sex = int16_t(p.U16(at + 12));
    m.m_job = int16_t(p.U16(at + 14));
    m.m_memberLevel = int16_t(p.U16(at + 16));
    m.m_contribution = int32_t(p.U32(at + 18));
    m.m_online = int32_t(p.U32(at + 22));
    m.m_positionId = int32_t(p.U32(at + 26));
    m.m_memo = p.Text(at + 30, 50);
    m.m_memberName = p.Text(at + 80, kNameBytes);
    return m;
}

void OnGuildMemberAdded(CGameMode&, const PacketIn& packet) {
    // Without a loaded list the new member is dropped here.
    if (g_guildInfo.m_membersLoaded != 1)
        return;
    g_guildInfo.AddMember(ReadGuildMember(packet, 2));
    g_guildInfo.UpdateMemberShares();
    g_windowMgr.RefreshGuildWindows();
}

void OnGuildMemberOnline(CGameMode& mode, const PacketIn& packet) {
    const uint32_t accountId = packet.U32(2);
    const int online = int32_t(packet.U32(10));
    g_guildInfo.SetMemberOnline(int(accountId), online);
    NoteOnline(mode, accountId, int32_t(packet.U32(6)), online);
}

void OnGuildMemberOnlineLook(CGameMode& mode, const PacketIn& packet) {
    const uint32_t accountId = packet.U32(2);
    const int charId = int32_t(packet.U32(6));
    const int online = int32_t(packet.U32(10));
    // Members are matched by character id here, while the shorter packet above passes the account
    // id. The three 16-bit values at 14, 16 and 18 go along with the online state.
    g_guildInfo.UpdateMemberStatus(online, charId, packet.U16(14), packet.U16(16), packet.U16(18));
    NoteOnline(mode, accountId, charId, online);
}

void OnGuildMemberLeft(CGameMode& mode, const PacketIn& packet) {
    const std::string name = packet.Text(2, kNameBytes);
    // The packet names the member who left, and the same name as the player's means it is the
    // player. Then the record, the window, the actor's guild and all member marks are reset, and
    // the return skips the lines meant for other members.
    if (name == g_session.GetCharName()) {
        g_guildInfo.Clear();
        g_windowMgr.DeleteWindow(kGuildWnd);
        PrintChatLine(GetMsgStr(489), kRed, kGuildChannel);
        SetPlayerGuild(mode, 0, 0);
        mode.SendMsg(MM_CLEAR_GUILD_MEMBER_MARKS, 0, 0, 0, 0);
        return;
    }
    // The list is touched only when loaded, but the chat lines below appear in either case. The
    // reason starts at 26, after the id and the 24 name bytes.
    if (g_guildInfo.m_membersLoaded == 1)
        g_guildInfo.RemoveMember(name);
    PrintChatLine(FormatMsg(364, {name}), kYellow, kGuildChannel);
    PrintChatLine(FormatMsg(365, {packet.Text(26, kReasonBytes)}), kYellow, kGuildChannel);
}

void OnGuildBreakResult(CGameMode&, const PacketIn& packet) {
    const int result = int32_t(packet.U32(2));
    // Only 0 means the guild is gone. Results 1 and 2 leave the record and the window as they are
    // and just print their line.
    if (result == 0) {
        g_guildInfo.Clear();
        g_windowMgr.DeleteWindow(kGuildWnd);
    }
    PrintResult(kBreakLines, result);
}

void OnGuildBreakReason(CGameMode&, const PacketIn& packet) {
    PrintChatLine(FormatMsg(367, {packet.Text(2, kReasonBytes)}), kYellow, kGuildChannel);
}

void OnGuildInvitation(CGameMode&, const PacketIn& packet) {
    const std::string name = packet.Text(6, kNameBytes);
    // The window gets the id from offset 2 and a pointer to the local name, which it must not keep
    // beyond the call.
    if (UIWindow* answer = MadeWindow(kJoinGuildAcceptWnd))
        answer->SendMsg(nullptr, kInvitationMsg, int32_t(packet.U32(2)),
                        reinterpret_cast<intptr_t>(name.c_str()), 0, 0);
}

void OnGuildAllianceRequest(CGameMode&, const PacketIn& packet) {
    const std::string name = packet.Text(6, kNameBytes);
    // Works like the invitation, with a window and message number of its own.
    if (UIWindow* answer = MadeWindow(kAllyGuildAcceptWnd))
        answer->SendMsg(nullptr, kAllianceMsg, int32_t(packet.U32(2)),
                        reinterpret_cast<intptr_t>(name.c_str()), 0, 0);
}

void OnGuildCreateResult(CGameMode&, const PacketIn& packet) {
    const int result = packet.U8(2);
    // PrintResult runs first, so a failure still gets its line. Only 0 goes on to close the
    // windows used for founding a guild; after 1, 2 or 3 they stay open for another try.
    if (!PrintResult(kCreateLines, result) || result != 0)
        return;
    g_windowMgr.DeleteWindow(kCreateGuildWnd);
    g_windowMgr.DeleteWindow(kGuildHelperWnd);
}

void OnGuildInviteResult(CGameMode&, const PacketIn& packet) {
    // The chat is brought up even for a result that has no line.
    ShowChatWindow();
    PrintResult(kInviteLines, packet.U8(2));
}

void OnGuildAllianceResult(CGameMode&, const PacketIn& packet) {
    PrintResult(kAllianceLines, packet.U8(2));
}

void OnGuildHostileResult(CGameMode&, const PacketIn& packet) {
    // A code above 3 has no row and is passed over silently.
    PrintResult(kHostileLines, packet.U8(2));
}
