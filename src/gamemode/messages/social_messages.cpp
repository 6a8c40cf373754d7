// Pop-up menu, chat-room, party, guild, friend and family messages: the party's requests and
// its mini-map marks, the guild's requests with the guild-name rules, the guild marks, the
// emblem queue and its request, the friends' log-in notices.

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "app/mode_messages.h"
#include "common/client_locale.h"
#include "gamemode/game_mode.h"
#include "gamemode/messages/message_handlers.h"
#include "gamemode/messages/zone_record.h"
#include "gamemode/packets/chat_output.h"
#include "net/packet_fields.h"
#include "net/packet_ids.h"
#include "platform/code_page_convert.h"
#include "session/game_session.h"
#include "session/guild_info.h"
#include "text/language.h"
#include "text/language_env.h"
#include "text/msg_format.h"
#include "text/msg_string.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"

namespace {

constexpr uint32_t kRefusalColour = 0x6E96FF, kCyan = 0xFFFF00;
constexpr uint32_t kGuildMarkColour = 0xFFFFA6D2;
constexpr int kNameTooLongText = 531, kSetupBlockedText = 1387, kInviteSentText = 2059;
constexpr int kLoggedOutText = 486, kLoggedInText = 485;
// The party window's message that picks its tab, and the friends' tab.
constexpr int kPartyWndSetMsg = 6, kFriendTab = 169;
// A name field takes 24 bytes and a name at most 23, which leaves one byte for the closing zero.
constexpr size_t kNameBytes = 24, kLongestName = 23;

// Turns a null message argument into an empty string, because strlen and std::string must not be
// given a null pointer.
const char* TextOf(intptr_t value) {
    const char* text = reinterpret_cast<const char*>(value);
    return text ? text : "";
}

void Box(int text) {
    g_windowMgr.ErrorMsg(GetMsgStr(text), 0, 1, 0, 0, CodePageLiteral("메시지", 949));
}

// Membership is read from the member count in the session, so an empty member list counts as
// having no party, whatever m_partyName holds.
bool IsInParty() {
    return g_session.GetPartyMemberCount() > 0;
}

// The guard of the set-up messages: a map that takes no party requests says so in the chat.
bool SetupBlocked() {
    if (!g_session.m_mapNoPartyRequests)
        return false;
    // The test has a visible effect: each call on such a map prints the line, so a handler should
    // ask once per message.
    PrintChatLine(GetMsgStr(kSetupBlockedText), kRefusalColour);
    return true;
}

// Sends a six-byte record with one 32-bit value after the id. The value need not be an account id:
// RequestGuildEmblem passes a guild id through it.
void SendAccountRequest(uint16_t id, intptr_t accountId) {
    ZoneRecord<6> p(id);
    p.U32(2, uint32_t(accountId));
    p.Send();
}

} // namespace

// ---- party

intptr_t OpenPartySetup(CGameMode&, const ModeMsgArgs& msg) {
    // The map is tested before membership, so on a blocked map a party member also sees the chat
    // line. Elsewhere a member's request ends silently.
    if (SetupBlocked() || IsInParty())
        return 0;
    const char* name = TextOf(msg.a1);
    // Lengths are counted in bytes, not characters: 23 pass and 24 bring up the box. In a
    // double-byte code page that is eleven wide characters and one single-byte one.
    if (std::strlen(name) > kLongestName) {
        Box(kNameTooLongText);
        return 0;
    }
    g_windowMgr.DeleteWindow(kPartySettingWnd);
    g_windowMgr.MakeWindow(kPartySettingWnd);
    // The name waits in the session while the player chooses the options; RequestCreateParty takes
    // it from there.
    g_session.m_partySetupName = name;
    return 0;
}

intptr_t SetPartyName(CGameMode&, const ModeMsgArgs& msg) {
    if (SetupBlocked() || IsInParty())
        return 0;
    g_windowMgr.DeleteWindow(kPartySettingWnd2);
    // The length is not tested at this point. RequestCreateParty gives Text a limit of 23 bytes
    // when it writes the name.
    g_session.m_partySetupName = TextOf(msg.a1);
    return 0;
}

intptr_t RequestCreateParty(CGameMode&, const ModeMsgArgs& msg) {
    ZoneRecord<28> p(PACKET_CZ_CREATE_PARTY);
    // The message does not carry the name; it is the one kept by OpenPartySetup or SetPartyName,
    // so one of them has to come first. The name field covers bytes 2 to 25, and the two option
    // bytes follow at 26 and 27.
    p.Text(2, g_session.m_partySetupName.c_str(), kLongestName);
    p.U8(26, uint32_t(msg.a2));
    p.U8(27, uint32_t(msg.a3));
    p.Send();
    return 0;
}

intptr_t RequestInviteParty(CGameMode&, const ModeMsgArgs& msg) {
    const char* name = TextOf(msg.a1);
    if (std::strlen(name) > kLongestName) {
        Box(kNameTooLongText);
        return 0;
    }
    ZoneRecord<26> p(PACKET_CZ_INVITE_PARTY_BY_NAME);
    // The check above leaves at most 23 bytes of name, so the 24-byte field has room for the
    // closing zero.
    p.Text(2, name, kNameBytes);
    p.Send();
    // The leader hears that the invitation went out.
    if (g_session.m_isPartyLeader)
        PrintChatLine(std::string(name) + GetMsgStr(kInviteSentText), kCyan);
    return 0;
}

intptr_t AnswerPartyInvite(CGameMode&, const ModeMsgArgs& msg) {
    // A non-zero msg.a2 accepts and brings up the group window; zero refuses and drops the party
    // name held in the session. The answer is sent in both cases.
    if (msg.a2 != 0)
        g_windowMgr.MakeWindow(kMessengerGroupWnd);
    else
        g_session.m_partyName.clear();
    ZoneRecord<7> p(PACKET_CZ_ANSWER_PARTY_INVITE);
    p.U32(2, uint32_t(msg.a1));
    // The comparison reduces the answer to 0 or 1, so an msg.a2 of 256 still goes out as 1 instead
    // of losing its low byte.
    p.U8(6, msg.a2 != 0);
    p.Send();
    return 0;
}

intptr_t RequestLeaveParty(CGameMode&, const ModeMsgArgs&) {
    ZoneRecord<2> p(PACKET_CZ_LEAVE_PARTY);
    p.Send();
    return 0;
}

// Expelling is the leader's; the server judges the request again.
intptr_t RequestExpelPartyMember(CGameMode&, const ModeMsgArgs& msg) {
    if (!g_session.m_isPartyLeader)
        return 0;
    const char* name = TextOf(msg.a1);
    ZoneRecord<30> p(PACKET_CZ_EXPEL_PARTY_MEMBER);
    // The message brings just a name, so the account id is looked up in the session's party list.
    // The record carries both: the id at byte 2 and the name at bytes 6 to 29.
    p.U32(2, uint32_t(g_session.FindPartyMemberByName(name).m_accountId));
    p.Text(6, name, kNameBytes);
    p.Send();
    return 0;
}

intptr_t RequestPartyExpOption(CGameMode&, const ModeMsgArgs& msg) {
    ZoneRecord<6> p(PACKET_CZ_PARTY_EXP_OPTION);
    p.U32(2, uint32_t(msg.a1));
    p.Send();
    return 0;
}

intptr_t RequestPartyOptions(CGameMode&, const ModeMsgArgs& msg) {
    ZoneRecord<8> p(PACKET_CZ_CHANGE_PARTY_OPTIONS);
    // One 32-bit option and two single-byte ones follow the id, giving 2 + 4 + 1 + 1 = 8 bytes.
    p.U32(2, uint32_t(msg.a1));
    p.U8(6, uint32_t(msg.a2));
    p.U8(7, uint32_t(msg.a3));
    p.Send();
    return 0;
}

intptr_t RequestPartyLeader(CGameMode&, const ModeMsgArgs& msg) {
    SendAccountRequest(PACKET_CZ_CHANGE_PARTY_LEADER, msg.a1);
    return 0;
}

// ---- party and guild marks

intptr_t SetPartyMemberMark(CGameMode& mode, const ModeMsgArgs& msg) {
    // The lookup creates the entry when msg.a1 has none, so the same message both adds a mark and
    // moves an existing one.
    CGameMode::MapMark& mark = mode.m_partyMemberMarks[int(msg.a1)];
    mark.x = int(msg.a2);
    mark.y = int(msg.a3);
    // The colour is read from the session again at each update, so a changed member colour shows
    // with the member's next position.
    mark.colour = g_session.GetPartyMember(int(msg.a1)).m_color;
    return 0;
}

intptr_t RemovePartyMemberMark(CGameMode& mode, const ModeMsgArgs& msg) {
    // Erasing a key that is not there changes nothing, so a removal for a member without a mark is
    // harmless.
    mode.m_partyMemberMarks.erase(int(msg.a1));
    return 0;
}

intptr_t ClearPartyMemberMarks(CGameMode& mode, const ModeMsgArgs&) {
    mode.m_partyMemberMarks.clear();
    return 0;
}

intptr_t SetGuildMemberMark(CGameMode& mode, const ModeMsgArgs& msg) {
    // Guild marks live in a container of their own, so a member of both the party and the guild
    // can have a mark in each.
    CGameMode::MapMark& mark = mode.m_guildMemberMarks[int(msg.a1)];
    mark.x = int(msg.a2);
    mark.y = int(msg.a3);
    // Unlike party marks, guild marks share one fixed colour and need no lookup in the session.
    mark.colour = kGuildMarkColour;
    return 0;
}

intptr_t RemoveGuildMemberMark(CGameMode& mode, const ModeMsgArgs& msg) {
    mode.m_guildMemberMarks.erase(int(msg.a1));
    return 0;
}

intptr_t ClearGuildMemberMarks(CGameMode& mode, const ModeMsgArgs&) {
    mode.m_guildMemberMarks.clear();
    return 0;
}

// ---- friends and notices

intptr_t ShowOnOffNotice(CGameMode&, const ModeMsgArgs& msg) {
    // The notice appears when the setting is exactly 1 and msg.a2 is 0 or 1. Another state is
    // dropped here, since the choice of text below would take it for a log-in.
    if (g_session.m_friendLoginNotice != 1 || (msg.a2 != 0 && msg.a2 != 1))
        return 0;
    PrintChatLine(FormatMsg(msg.a2 == 0 ? kLoggedOutText : kLoggedInText, {TextOf(msg.a1)}), kCyan);
    return 0;
}

// ---- guild

namespace {

constexpr uint32_t kGuildInviteColour = 0xFFFF00;
constexpr int kWrongGuildNameText = 366, kForbiddenCharText = 1124, kGuildInvitedText = 382;
constexpr int kHashRefusingService = 12;
// The limit counts the whole record, including its four bytes of id and length.
constexpr size_t kVariableLimit = 2048;
// A member change is three 32-bit words, 3 * 4 = 12 bytes. A position is four words and a 24-byte
// title, 16 + 24 = 40.
constexpr size_t kMemberPositionBytes = 12, kPositionInfoBytes = 40;
// These are bits that can be combined: a position with both rights is written as 0x11.
constexpr int kInviteRight = 0x01, kExpelRight = 0x10;

// Gives an empty string when there is no current language or it has no prefix, so PrefixedField
// then writes the bare text.
std::string CharsetPrefix() {
    CLanguage* language = LangCurrent();
    const char* prefix = language ? language->GetCharsetPrefix(false) : nullptr;
    return prefix ? prefix : "";
}

// A text field of `width` bytes: the charset prefix and then at most width - 1 - prefix bytes of
// the text when mixed-charset text is on, else width - 1 bytes; the last byte stays 0.
void PrefixedField(PacketOut& out, size_t at, size_t width, const char* text) {
    const std::string prefix = CharsetPrefix();
    const size_t room = width - 1;
    // Limiting the prefix to the room keeps the unsigned room - own below from wrapping round.
    // With a width of 40 and a 5-byte prefix, room is 39, own is 5 and up to 34 bytes of the text
    // follow.
    const size_t own = prefix.size() < room ? prefix.size() : room;
    std::string field = prefix.substr(0, own) + std::string(text).substr(0, room - own);
    out.Text(at, field.c_str(), room);
}

// The handlers that upload an emblem, change positions or disband the guild ask this first and end
// silently for anyone but the master.
bool Manages() {
    return g_guildInfo.m_isMaster != 0;
}

// Writes the length into a record from VariableRecord and sends it. False means it was too long or
// the sending failed, and callers with pending edits then keep them. The record must have at least
// four bytes.
bool SendVariable(std::vector<uint8_t>& bytes) {
    if (bytes.size() > kVariableLimit)
        return false;
    // The total length goes in low byte first: 300 is 0x012C, so byte 2 holds 0x2C and byte 3
    // holds 0x01.
    bytes[2] = uint8_t(bytes.size());
    bytes[3] = uint8_t(bytes.size() >> 8);
    return CGameMode::SendZonePacket(bytes.data(), bytes.size());
}

// Makes a zero-filled record with the id in its first two bytes, low byte first. The length
// includes the four header bytes, and SendVariable fills in bytes 2 and 3 later.
std::vector<uint8_t> VariableRecord(uint16_t id, size_t length) {
    std::vector<uint8_t> bytes(length, 0);
    bytes[0] = uint8_t(id);
    bytes[1] = uint8_t(id >> 8);
    return bytes;
}

// The double-byte space at either end of a name, or a plain space anywhere.
bool HasGuildNameSpace(const std::string& name) {
    // Converted once, on the first call. The comparison works on bytes, so the space has to be in
    // the same code page as the name.
    static const std::string wide = CodePageLiteral("　", 949);
    // The size is tested first because name.size() - wide.size() would wrap round for a name
    // shorter than the wide space.
    const bool wideEdge = name.size() >= wide.size() &&
                          (name.compare(0, wide.size(), wide) == 0 ||
                           name.compare(name.size() - wide.size(), wide.size(), wide) == 0);
    return wideEdge || name.find(' ') != std::string::npos;
}

// Sends the caller's value followed by the player's own account and character ids, for guild
// invitations and alliance requests.
void SendThreeWords(uint16_t id, intptr_t first) {
    ZoneRecord<14> p(id);
    p.U32(2, uint32_t(first));
    p.U32(6, g_session.m_accountId);
    p.U32(10, uint32_t(g_session.m_charId));
    p.Send();
}

void SendTwoWords(uint16_t id, intptr_t first, intptr_t second) {
    ZoneRecord<10> p(id);
    p.U32(2, uint32_t(first));
    p.U32(6, uint32_t(second));
    p.Send();
}

} // namespace

intptr_t RequestRegisterEmblem(CGameMode&, const ModeMsgArgs& msg) {
    const auto* data = reinterpret_cast<const uint8_t*>(msg.a1);
    // A negative size becomes 0 here; cast directly to size_t it would turn into a huge number.
    const size_t size = msg.a2 > 0 ? size_t(msg.a2) : 0;
    // The four header bytes count towards the limit, so an emblem may have at most 2044 bytes. A
    // larger one is dropped without a message.
    if (!Manages() || !data || size + 4 > kVariableLimit)
        return 0;
    std::vector<uint8_t> bytes = VariableRecord(PACKET_CZ_UPLOAD_GUILD_EMBLEM, 4 + size);
    std::copy(data, data + size, bytes.begin() + 4);
    SendVariable(bytes);
    return 0;
}

intptr_t RequestChangeMemberPositions(CGameMode&, const ModeMsgArgs&) {
    auto& changes = g_guildInfo.m_pendingMemberPositions;
    if (!Manages())
        return 0;
    // The size is fixed from the number of changes before they are written: three changes make 4 +
    // 3 * 12 = 40 bytes. Up to 170 changes fit, as 4 + 170 * 12 = 2044.
    std::vector<uint8_t> bytes = VariableRecord(PACKET_CZ_CHANGE_GUILD_MEMBER_POSITIONS,
                                                4 + kMemberPositionBytes * changes.size());
    // The writer starts after the header, so the offsets in the loop count from the first change
    // and not from the start of the record.
    PacketOut out(bytes.data() + 4, bytes.size() - 4);
    size_t at = 0;
    for (const auto& [key, change] : changes) {
        out.U32(at, uint32_t(change.m_accountId));
        out.U32(at + 4, uint32_t(change.m_charId));
        out.U32(at + 8, uint32_t(change.m_positionId));
        at += kMemberPositionBytes;
    }
    // The pending changes are dropped only once the record has been sent. After a failure they
    // stay in g_guildInfo for a later request.
    if (SendVariable(bytes))
        changes.clear();
    return 0;
}

intptr_t RequestChangePositionInfo(CGameMode&, const ModeMsgArgs&) {
    auto& edits = g_guildInfo.m_pendingPositionEdits;
    if (!Manages())
        return 0;
    // At 40 bytes a position, up to 51 edits fit under the limit: 4 + 51 * 40 = 2044.
    std::vector<uint8_t> bytes =
        VariableRecord(PACKET_CZ_CHANGE_GUILD_POSITIONS, 4 + kPositionInfoBytes * edits.size());
    PacketOut out(bytes.data() + 4, bytes.size() - 4);
    size_t at = 0;
    for (const auto& [key, p] : edits) {
        out.U32(at, uint32_t(p.m_positionId));
        out.U32(at + 4, (p.m_canInvite ? kInviteRight : 0) | (p.m_canExpel ? kExpelRight : 0));
        out.U32(at + 8, uint32_t(p.m_ranking));
        out.U32(at + 12, uint32_t(p.m_payRate));
        // The title has bytes 16 to 39 of its element. Text gets a limit of 23, so byte 39 keeps
        // the zero from VariableRecord.
        out.Text(at + 16, p.m_title.c_str(), kLongestName);
        at += kPositionInfoBytes;
    }
    // As with the member positions, a record that was not sent leaves the edits pending.
    if (SendVariable(bytes))
        edits.clear();
    return 0;
}

intptr_t RequestGuildMenuInterface(CGameMode&, const ModeMsgArgs&) {
    ZoneRecord<2> p(PACKET_CZ_REQ_GUILD_PAGES);
    p.Send();
    return 0;
}

intptr_t RequestGuildMenu(CGameMode&, const ModeMsgArgs& msg) {
    SendAccountRequest(PACKET_CZ_REQ_GUILD_PAGE, msg.a1);
    return 0;
}

intptr_t RequestGuild0157(CGameMode&, const ModeMsgArgs& msg) {
    SendAccountRequest(PACKET_CZ_REQ_0157, msg.a1);
    return 0;
}

intptr_t RequestDisbandGuild(CGameMode&, const ModeMsgArgs& msg) {
    if (!Manages())
        return 0;
    const char* typed = TextOf(msg.a1);
    // The typed name confirms the disbanding and must match the guild's name byte for byte,
    // including case.
    if (g_guildInfo.m_name != typed) {
        Box(kWrongGuildNameText);
        return 0;
    }
    ZoneRecord<42> p(PACKET_CZ_DISBAND_GUILD);
    p.Text(2, typed, 39);
    p.Send();
    return 0;
}

intptr_t RequestCreateGuild(CGameMode&, const ModeMsgArgs& msg) {
    const std::string name = TextOf(msg.a1);
    // The checks run in order and the first failure ends the request, so the player sees one
    // reason at a time. A space is reported in the chat, the other two in a box.
    if (HasGuildNameSpace(name)) {
        PrintChatLine("Can NOT use space in Guild Name !!", kRefusalColour);
        return 0;
    }
    // The '#' is refused for this one service type; under others it may stand in the name.
    if (g_serviceType == kHashRefusingService && name.find('#') != std::string::npos) {
        Box(kForbiddenCharText);
        return 0;
    }
    // This is the same limit as the > kLongestName tests elsewhere: 23 bytes pass and 24 do not.
    if (name.size() >= kNameBytes) {
        Box(kNameTooLongText);
        return 0;
    }
    ZoneRecord<30> p(PACKET_CZ_CREATE_GUILD);
    p.U32(2, uint32_t(g_session.m_charId));
    p.Text(6, name.c_str(), kLongestName);
    p.Send();
    return 0;
}

intptr_t RequestLeaveGuild(CGameMode&, const ModeMsgArgs& msg) {
    ZoneRecord<54> p(PACKET_CZ_LEAVE_GUILD);
    p.U32(2, uint32_t(g_guildInfo.m_guildId));
    p.U32(6, g_session.m_accountId);
    p.U32(10, uint32_t(g_session.m_charId));
    // Bytes 14 to 53 hold the reason, and the charset prefix uses up part of its 39 usable bytes.
    PrefixedField(p, 14, 40, TextOf(msg.a1));
    p.Send();
    return 0;
}

intptr_t RequestExpelGuildMember(CGameMode&, const ModeMsgArgs& msg) {
    // msg.a1 points to three 32-bit values in a row, which must stay valid during the call. They
    // go to the offsets where RequestLeaveGuild puts the guild, account and character ids.
    const auto* member = reinterpret_cast<const int32_t*>(msg.a1);
    // Expelling is open to the master and to a member whose position has the right; a request from
    // others ends silently.
    if (!member || (!Manages() && !g_guildInfo.m_canExpel))
        return 0;
    ZoneRecord<54> p(PACKET_CZ_EXPEL_GUILD_MEMBER);
    p.U32(2, uint32_t(member[0]));
    p.U32(6, uint32_t(member[1]));
    p.U32(10, uint32_t(member[2]));
    PrefixedField(p, 14, 40, TextOf(msg.a2));
    p.Send();
    return 0;
}

intptr_t RequestGuildNotice(CGameMode&, const ModeMsgArgs& msg) {
    ZoneRecord<186> p(PACKET_CZ_SET_GUILD_NOTICE);
    p.U32(2, uint32_t(msg.a1));
    // Each of the two texts gets its own prefix, which counts towards its 59 or 119 usable bytes.
    // The fields end the record exactly: 6 + 60 + 120 = 186.
    PrefixedField(p, 6, 60, TextOf(msg.a2));
    PrefixedField(p, 66, 120, TextOf(msg.a3));
    p.Send();
    return 0;
}

intptr_t AnswerGuildInvite(CGameMode&, const ModeMsgArgs& msg) {
    SendTwoWords(PACKET_CZ_ANSWER_GUILD_INVITE, msg.a1, msg.a2);
    return 0;
}

intptr_t RequestInviteGuild(CGameMode&, const ModeMsgArgs& msg) {
    SendThreeWords(PACKET_CZ_INVITE_GUILD, msg.a1);
    return 0;
}

intptr_t RequestInviteGuildByName(CGameMode&, const ModeMsgArgs& msg) {
    // A guild id of 0 stands for no guild. Unlike the expel check, this one reads the invite right
    // alone and does not ask Manages.
    if (g_guildInfo.m_guildId == 0 || !g_guildInfo.m_canInvite)
        return 0;
    const char* name = TextOf(msg.a1);
    if (std::strlen(name) > kLongestName) {
        Box(kNameTooLongText);
        return 0;
    }
    ZoneRecord<26> p(PACKET_CZ_INVITE_GUILD_BY_NAME);
    p.Text(2, name, kNameBytes);
    p.Send();
    // The line tells the player that the request was made; it does not wait for the other player's
    // answer.
    PrintChatLine(FormatMsg(kGuildInvitedText, {name}), kGuildInviteColour);
    return 0;
}

intptr_t RequestAllyGuild(CGameMode&, const ModeMsgArgs& msg) {
    SendThreeWords(PACKET_CZ_REQ_GUILD_ALLIANCE, msg.a1);
    return 0;
}

intptr_t AnswerAllyGuild(CGameMode&, const ModeMsgArgs& msg) {
    SendTwoWords(PACKET_CZ_ANSWER_GUILD_ALLIANCE, msg.a1, msg.a2);
    return 0;
}

intptr_t RequestHostileGuild(CGameMode&, const ModeMsgArgs& msg) {
    SendAccountRequest(PACKET_CZ_DECLARE_GUILD_HOSTILE, msg.a1);
    return 0;
}

intptr_t RequestDeleteRelatedGuild(CGameMode&, const ModeMsgArgs& msg) {
    SendTwoWords(PACKET_CZ_END_GUILD_RELATION, msg.a1, msg.a2);
    return 0;
}

intptr_t AnswerFriendRequest(CGameMode&, const ModeMsgArgs& msg) {
    // A non-zero msg.a3 accepts. An open group window is used again, otherwise one is made, and it
    // is then turned to the friends' tab. A refusal leaves the windows alone, but the answer below
    // is sent either way.
    if (msg.a3 != 0) {
        UIWindow* party = g_windowMgr.GetWindow(kMessengerGroupWnd);
        if (!party)
            party = g_windowMgr.MakeWindow(kMessengerGroupWnd);
        if (party)
            party->SendMsg(nullptr, kPartyWndSetMsg, kFriendTab, 1, 0, 0);
    }
    ZoneRecord<14> p(PACKET_CZ_ANSWER_FRIEND_REQUEST);
    p.U32(2, uint32_t(msg.a1));
    p.U32(6, uint32_t(msg.a2));
    p.U32(10, uint32_t(msg.a3));
    p.Send();
    return 0;
}

intptr_t RequestDeleteFriend(CGameMode&, const ModeMsgArgs& msg) {
    ZoneRecord<10> p(PACKET_CZ_DELETE_FRIEND);
    // A friend is named by two ids together, msg.a1 at byte 2 and msg.a2 at byte 6.
    p.U32(2, uint32_t(msg.a1));
    p.U32(6, uint32_t(msg.a2));
    p.Send();
    return 0;
}

intptr_t RequestAdopt(CGameMode&, const ModeMsgArgs& msg) {
    SendAccountRequest(PACKET_CZ_PROPOSE_ADOPTION, msg.a1);
    return 0;
}

namespace {
// The message brings just the answer. The two ids come from the mode, so the proposal must have
// been stored there before the player replies.
void SendProposalAnswer(const CGameMode& mode, uint16_t id, intptr_t answer) {
    ZoneRecord<14> p(id);
    p.U32(2, uint32_t(mode.m_proposalId));
    p.U32(6, uint32_t(mode.m_proposalCharId));
    p.U32(10, uint32_t(answer));
    p.Send();
}
} // namespace

intptr_t AnswerCoupleProposal(CGameMode& mode, const ModeMsgArgs& msg) {
    SendProposalAnswer(mode, PACKET_CZ_ANSWER_COUPLE, msg.a2);
    return 0;
}

intptr_t AnswerBabyProposal(CGameMode& mode, const ModeMsgArgs& msg) {
    SendProposalAnswer(mode, PACKET_CZ_ANSWER_ADOPTION, msg.a2);
    return 0;
}

// ---- guild emblems

intptr_t RequestGuildEmblem(CGameMode& mode, const ModeMsgArgs& msg) {
    const int guildId = int(msg.a1);
    // No guild has no emblem to ask for.
    if (guildId == 0)
        return 0;
    auto& queue = mode.m_pendingEmblemGuildIds;
    // Removes each queued copy of the id, so one request serves them all: asking for 5 turns 5, 7,
    // 5 into 7. This comes before the setting is tested, so the queue also empties while emblems
    // are off.
    queue.erase(std::remove(queue.begin(), queue.end(), guildId), queue.end());
    if (!g_session.m_isGuildEmblemOn)
        return 0;
    SendAccountRequest(PACKET_CZ_REQ_GUILD_EMBLEM, guildId);
    return 0;
}

intptr_t QueueEmblemRequest(CGameMode& mode, const ModeMsgArgs& msg) {
    // Ids are added at the end without a look for duplicates; RequestGuildEmblem removes the
    // repeats when it handles the id.
    mode.m_pendingEmblemGuildIds.push_back(int(msg.a1));
    return 0;
}
