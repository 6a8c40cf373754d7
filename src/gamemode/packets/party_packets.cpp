// The party: founding results, the answer to an invitation the player sent, invitations the
// player gets, one member's record, members' HP and mini-map positions, guild members' positions,
// and the proposal, adoption and star-place requests that open their answer windows.

#include <cstdint>
#include <string>

#include "actors/game_actor.h"
#include "app/mode_messages.h"
#include "gamemode/game_mode.h"
#include "gamemode/packets/chat_output.h"
#include "gamemode/packets/packet_actors.h"
#include "gamemode/packets/party_records.h"
#include "gamemode/packets/zone_dispatch.h"
#include "net/packet_fields.h"
#include "net/packet_ids.h"
#include "session/game_session.h"
#include "text/msg_format.h"
#include "text/msg_string.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"

namespace {

// Turns party, guild and request packets into chat lines, session fields, mini-map marks and
// answer windows. Result codes are matched against small text tables, with separate branches for
// the texts that need a player's name. The HP packets differ in layout but meet in TellHp, and the
// position packets meet in SetMark. Requests that need an answer get their window from MadeWindow
// and then send it the request's data.
constexpr uint32_t kRed = 0x0000FF, kCyan = 0xFFFF00;
constexpr int kActorHpMsg = 34;
constexpr int kPartyWndHpMsg = 6;
constexpr int kInvitationMsg = 56;
// Adoption and star place can share 91 because each message goes to its own window.
constexpr int kProposalMsg = 90, kAdoptionMsg = 91, kStarPlaceMsg = 91;
constexpr size_t kNameBytes = 24;

// Pairs a result code from the packet with the number of the message text printed for it.
struct ResultText {
    int result;
    int text;
};
constexpr ResultText kCreateTexts[] = {{0, 77}, {1, 78}, {2, 79}, {3, 1387}};
// The invitation answers that print a text alone.
constexpr ResultText kInviteTexts[] = {{0, 80}, {3, 83}, {4, 608}, {5, 1324}, {7, 71}, {9, 1871}};
constexpr int kInviteRefusedText = 2060, kInviteJoinedText = 2061, kInviteFullText = 1388;

// The parameter type accepts only tables of exactly four rows, so the six-row kInviteTexts has its
// own loop in OnPartyInviteResult. Message numbers are positive, which leaves -1 free to mean that
// the code has no text.
int TextOf(const ResultText (&table)[4], int result) {
    for (const ResultText& r : table)
        if (r.result == result)
            return r.text;
    return -1;
}

// Colours carry red in the low byte: 0x0000FF is red and 0xFFFF00 is cyan.
void Print(const std::string& line, uint32_t colour) {
    ShowChatWindow();
    PrintChatLine(line, colour);
}

// The actor and the party window are told independently, so a member with no actor here still has
// the HP shown in the window. toPartyWindow is false for the packet that concerns the actor alone.
void TellHp(CGameMode& mode, uint32_t accountId, int hp, int maxHp, bool toPartyWindow) {
    if (CGameActor* actor = PacketActor(mode, accountId))
        actor->SendMsg(nullptr, kActorHpMsg, hp, maxHp, 0, 0);
    if (!toPartyWindow)
        return;
    if (UIWindow* party = g_windowMgr.GetWindow(kMessengerGroupWnd))
        party->SendMsg(nullptr, kPartyWndHpMsg, kMessengerGroupWnd, intptr_t(accountId), hp, maxHp);
}

// The account id is at offset 2 in each position packet, while the place of x varies and y follows
// two bytes later. The casts keep the sign, so 0xFFFF arrives as -1.
void SetMark(CGameMode& mode, int message, const PacketIn& p, size_t xAt) {
    mode.SendMsg(message, intptr_t(p.U32(2)), int16_t(p.U16(xAt)), int16_t(p.U16(xAt + 2)), 0);
}

// An open window is reused and one is made only when there is none. Callers that send it a message
// test the result for null first.
UIWindow* MadeWindow(int id) {
    UIWindow* wnd = g_windowMgr.GetWindow(id);
    return wnd ? wnd : g_windowMgr.MakeWindow(id);
}

} // namespace

void OnPartyCreateResult(CGameMode&, const PacketIn& packet) {
    const int result = packet.U8(2);
    const int text = TextOf(kCreateTexts, result);
    if (text < 0)
        return;
    Print(GetMsgStr(text), result == 0 ? kCyan : kRed);
    if (result == 0)
        MadeWindow(kMessengerGroupWnd);
}

void OnPartyInviteResult(CGameMode&, const PacketIn& packet) {
    // One handler serves two packet layouts: the older carries the result in one byte at offset
    // 26, the other in four bytes at the same place.
    const bool older = packet.U16(0) == PACKET_ZC_PARTY_INVITE_RESULT;
    const std::string name = packet.Text(2, kNameBytes);
    const int result = older ? int(packet.U8(26)) : int32_t(packet.U32(26));
    for (const ResultText& r : kInviteTexts)
        if (r.result == result) {
            Print(GetMsgStr(r.text), kRed);
            return;
        }
    // Codes 1, 2 and 8 are kept out of the table because their texts include the invited player's
    // name. A code found in neither place, such as 6, prints nothing.
    if (result == 1) {
        Print(name + GetMsgStr(kInviteRefusedText), kRed);
    } else if (result == 2) {
        Print(name + GetMsgStr(kInviteJoinedText), kCyan);
        if (UIWindow* seek = g_windowMgr.GetWindow(kSeekPartyWnd)) {
            g_session.m_partyListMgr.RemoveApplicantByName(name);
            seek->Invalidate();
        }
    } else if (result == 8) {
        Print(FormatMsg(kInviteFullText, {name}), kRed);
    }
}

void OnPartyInvitation(CGameMode&, const PacketIn& packet) {
    g_session.m_partyName = packet.Text(6, kNameBytes);
    // The message carries a pointer into g_session.m_partyName, so the name must be stored first.
    // The pointer outlives this handler but not the next change of that name.
    if (UIWindow* answer = MadeWindow(kJoinPartyAcceptWnd))
        answer->SendMsg(nullptr, kInvitationMsg, intptr_t(packet.U32(2)),
                        reinterpret_cast<intptr_t>(g_session.m_partyName.c_str()), 0, 0);
}

// Does the same work as OnPartyMember2, but this packet brings no item options and the actor's
// group flag is left alone.
void OnPartyMember(CGameMode& mode, const PacketIn& packet) {
    g_session.m_partyName = packet.Text(15, kNameBytes);
    const MemberInfo member = ReadPartyMemberRecord(packet);
    UpdatePartyMemberMark(mode, member);
    if (uint32_t(member.m_accountId) == g_session.m_accountId && member.m_role == 0)
        g_session.m_isPartyLeader = 1;
    g_session.UpdatePartyMember(member);
    g_session.RefreshPartyWnd();
}

void OnPartyMemberHp(CGameMode& mode, const PacketIn& packet) {
    const uint32_t id = packet.U32(2);
    // The player's own mercenary is left out here, while the two handlers below leave out whatever
    // IsMyCompanionId accepts.
    if (g_session.IsMyMercenary(int(id)))
        return;
    TellHp(mode, id, int16_t(packet.U16(6)), int16_t(packet.U16(8)), true);
}

void OnPartyMemberHp2(CGameMode& mode, const PacketIn& packet) {
    const uint32_t id = packet.U32(2);
    if (g_session.IsMyCompanionId(int(id)))
        return;
    // HP and maximum are 32 bits wide in this packet, so the maximum sits at offset 10 instead of
    // 8.
    TellHp(mode, id, int32_t(packet.U32(6)), int32_t(packet.U32(10)), true);
}

void OnPartyMemberHp3(CGameMode& mode, const PacketIn& packet) {
    const uint32_t id = packet.U32(2);
    if (g_session.IsMyCompanionId(int(id)))
        return;
    // HP is read from offsets 30 and 32, and only the actor is told.
    TellHp(mode, id, int16_t(packet.U16(30)), int16_t(packet.U16(32)), false);
}

void OnPartyMemberPos(CGameMode& mode, const PacketIn& packet) {
    SetMark(mode, MM_SET_PARTY_MEMBER_MARK, packet, 6);
}

void OnPartyMemberPos2(CGameMode& mode, const PacketIn& packet) {
    // The player's own position gets no party mark from this packet.
    if (packet.U32(2) != g_session.m_accountId)
        SetMark(mode, MM_SET_PARTY_MEMBER_MARK, packet, 32);
}

void OnGuildMemberPos(CGameMode& mode, const PacketIn& packet) {
    if (packet.U32(2) != g_session.m_accountId)
        SetMark(mode, MM_SET_GUILD_MEMBER_MARK, packet, 6);
}

void OnProposalRequest(CGameMode& mode, const PacketIn& packet) {
    const bool adoption = packet.U16(0) == PACKET_ZC_ADOPTION_REQUEST;
    // Both ids are kept on the mode even if no window can be made.
    mode.m_proposalId = int(packet.U32(2));
    mode.m_proposalCharId = int(packet.U32(6));
    const std::string name = packet.Text(10, kNameBytes);
    if (UIWindow* answer = MadeWindow(adoption ? kBabyAcceptWnd : kCoupleAcceptWnd))
        answer->SendMsg(nullptr, adoption ? kAdoptionMsg : kProposalMsg, mode.m_proposalCharId,
                        reinterpret_cast<intptr_t>(name.c_str()), 0, 0);
}

void OnStarPlaceRequest(CGameMode&, const PacketIn& packet) {
    if (UIWindow* answer = MadeWindow(kStarPlaceAcceptWnd))
        answer->SendMsg(nullptr, kStarPlaceMsg, packet.U8(2), 0, 0, 0);
}
