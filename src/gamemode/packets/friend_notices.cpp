// The friend list kept in step with the server, friend requests, and the family, PvP, party
// option and leader, experience, item pickup and equipment damage notices.

#include <algorithm>
#include <cstdint>
#include <string>

#include "app/client_info.h"
#include "app/mode_messages.h"
#include "gamemode/chatcmd/chat_command_table.h"
#include "gamemode/game_mode.h"
#include "gamemode/packets/chat_output.h"
#include "gamemode/packets/zone_dispatch.h"
#include "net/packet_fields.h"
#include "net/packet_ids.h"
#include "session/game_session.h"
#include "session/item_info.h"
#include "text/msg_format.h"
#include "text/msg_string.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"

namespace {

constexpr uint32_t kRed = 0x0000FF, kCyan = 0xFFFF00, kYellow = 0x64FFFF, kPartyYellow = 0xFFFF;
constexpr uint32_t kHighlight = 0xBE58BE;
constexpr int kPartyChannel = 11, kExpChannel = 17, kPickupChannel = 8, kDamageChannel = 12;
// A friend element is two 32-bit ids and a 24-byte name: 4 + 4 + 24 = 32.
constexpr size_t kListHeader = 4, kFriendElement = 32, kNameBytes = 24;
constexpr int kFriendRequestMsg = 95, kWndRefreshMsg = 60, kStatusRefreshMsg = 35;

// The state is not part of the element, so the caller supplies it: 1 for entries of the full list,
// 0 for a friend just added.
MemberInfo Friend(const PacketIn& p, size_t at, int state) {
    MemberInfo m;
    m.m_accountId = int32_t(p.U32(at));
    m.m_charId = int32_t(p.U32(at + 4));
    m.m_name = p.Text(at + 8, kNameBytes);
    m.m_value = state;
    return m;
}

void Line(const std::string& text, uint32_t colour, int channel = 0) {
    PrintChatLine(text, colour, channel);
}

void RefreshWindow(int id, int message) {
    // A closed window is skipped, not opened.
    if (UIWindow* wnd = g_windowMgr.GetWindow(id))
        wnd->SendMsg(nullptr, message, 0, 0, 0, 0);
}

// "setting - kind : choice", with the note in brackets where there is one.
std::string OptionLine(int kind, int choice, int note = 0) {
    std::string line =
        std::string(GetMsgStr(291)) + " - " + GetMsgStr(kind) + " : " + GetMsgStr(choice);
    // Note 0 means no note, so message id 0 cannot serve as one.
    if (note)
        line += std::string("(") + GetMsgStr(note) + ")";
    return line;
}

void PrintOptionLine(const std::string& line) {
    // An empty line stands for an option value without a text, which is passed over in silence.
    if (!line.empty())
        Line(line, kPartyYellow, kPartyChannel);
}

} // namespace

void OnFriendsList(CGameMode&, const PacketIn& packet) {
    // Cleared before the length check, so a packet without elements leaves an empty list and not
    // the old one.
    g_session.ClearFriends();
    if (packet.Length() <= kListHeader)
        return;
    // Counts whole elements by the bytes that arrived: 70 bytes give 66 / 32 = 2, and the last 2
    // bytes are ignored.
    const size_t n = (packet.Length() - kListHeader) / kFriendElement;
    for (size_t i = 0; i < n; ++i)
        g_session.UpdateFriend(Friend(packet, kListHeader + i * kFriendElement, 1));
    g_session.RefreshPartyWnd2();
}

void OnAddFriendAck(CGameMode&, const PacketIn& packet) {
    ShowChatWindow();
    const int result = int16_t(packet.U16(2));
    // Offset 12 is the name inside the element at 4, the same one Friend reads below.
    const std::string name = packet.Text(12, kNameBytes);
    // Result 0 is the one that changes the list; 1 to 3 print a reason and other values print
    // nothing.
    if (result == 0) {
        Line(FormatMsg(821, {name}), kCyan);
        g_session.UpdateFriend(Friend(packet, 4, 0));
        g_session.RefreshPartyWnd2();
    } else if (result == 1) {
        Line(FormatMsg(822, {name}), kRed);
    } else if (result == 2) {
        Line(GetMsgStr(819), kRed);
    } else if (result == 3) {
        Line(FormatMsg(820, {name}), kRed);
    }
}

// An administrator and a player refusing requests answer at once; the server judges the answer.
void OnAskAddFriend(CGameMode& mode, const PacketIn& packet) {
    const int accountId = int32_t(packet.U32(2));
    const int charId = int32_t(packet.U32(6));
    // The noTrade flag that refuses deals in OnExchangeRequest also answers friend requests here,
    // without a window. The zeros after the two ids are the answer.
    if (IsAdminAccount(int(g_session.m_accountId)) || g_chatCommandFlags.noTrade) {
        mode.SendMsg(MM_ACK_FRIEND_REQUEST, accountId, charId, 0, 0);
        return;
    }
    const std::string name = packet.Text(10, kNameBytes);
    // An open request window is reused, so a second request replaces the first one's data instead
    // of making another window.
    UIWindow* ask = g_windowMgr.GetWindow(kJoinFriendAcceptWnd);
    if (!ask)
        ask = g_windowMgr.MakeWindow(kJoinFriendAcceptWnd);
    // The name pointer refers to a local string and dies with this function, so the window has to
    // copy the name to keep it.
    if (ask)
        ask->SendMsg(nullptr, kFriendRequestMsg, accountId, charId,
                     reinterpret_cast<intptr_t>(name.c_str()), 0);
}

void OnDeleteFriend(CGameMode&, const PacketIn& packet) {
    // The friend is looked up by the id at offset 6 alone, and the window is redrawn when the
    // session reports success.
    if (g_session.RemoveFriend(int32_t(packet.U32(6))))
        g_session.RefreshPartyWnd2();
}

void OnFriendState(CGameMode&, const PacketIn& packet) {
    if (g_session.SetFriendOffline(int32_t(packet.U32(2)), int32_t(packet.U32(6)), packet.U8(10)))
        g_session.RefreshPartyWnd2();
}

void OnDivorce(CGameMode&, const PacketIn& packet) {
    ShowChatWindow();
    // Our own name fills the first place of the text and the name from the packet the second.
    Line(FormatMsg(836, {g_session.GetCharName(), packet.Text(2, kNameBytes)}), kCyan);
}

void OnPvpInfo(CGameMode&, const PacketIn& packet) {
    ShowChatWindow();
    Line(
        FormatMsg(853, {int32_t(packet.U32(10)), int32_t(packet.U32(14)), int32_t(packet.U32(18))}),
        kCyan);
}

// The values are the server's: nothing here shows them, the status window is told to look again.
void OnStatusExtraInfo(CGameMode&, const PacketIn&) {
    RefreshWindow(kStatusWnd, kStatusRefreshMsg);
}

void OnPartyInviteState(CGameMode&, const PacketIn& packet) {
    // Non-zero means invitations are refused and picks text 1325; 0 picks 1326.
    g_session.m_isPartyInviteRefused = packet.U8(2);
    Line(GetMsgStr(g_session.m_isPartyInviteRefused ? 1325 : 1326), kYellow);
}

void OnEquipOpenState(CGameMode&, const PacketIn& packet) {
    // The older form carries a 32-bit state at offset 6, the newer one a single byte at offset 2.
    const bool older = packet.U16(0) == PACKET_ZC_EQUIP_OPEN_STATE;
    g_session.m_equipOpenState = older ? int32_t(packet.U32(6)) : packet.U8(2);
    Line(GetMsgStr(g_session.m_equipOpenState ? 1359 : 1358), kYellow);
    // The message carries no state, so the session has to be updated before it is sent.
    RefreshWindow(kEquipWnd, kWndRefreshMsg);
}

// Stores the three options before the settings window is told to refresh, then prints up to one
// chat line for each. The lines are printed whether or not a value has changed.
void OnPartyOptions(CGameMode&, const PacketIn& packet) {
    g_session.m_partyExpShare = int32_t(packet.U32(2));
    g_session.m_partyItemOption1 = packet.U8(6);
    g_session.m_partyItemOption2 = packet.U8(7);
    RefreshWindow(kPartySettingWnd, kWndRefreshMsg);
    ShowChatWindow();
    const int share = g_session.m_partyExpShare;
    // Values 0 and 2 share choice text 287; 2 adds note 1535 in brackets. Another value yields an
    // empty line, which PrintOptionLine drops.
    PrintOptionLine(share == 0   ? OptionLine(292, 287)
                    : share == 1 ? OptionLine(292, 288)
                    : share == 2 ? OptionLine(292, 287, 1535)
                                 : "");
    const int pickup = g_session.m_partyItemOption1;
    PrintOptionLine(pickup == 0 ? OptionLine(293, 287) : pickup == 1 ? OptionLine(293, 290) : "");
    const int itemShare = g_session.m_partyItemOption2;
    PrintOptionLine(itemShare == 0   ? OptionLine(738, 287)
                    : itemShare == 1 ? OptionLine(738, 288)
                                     : "");
}

void OnPartyLeaderChanged(CGameMode&, const PacketIn& packet) {
    const int oldLeader = int32_t(packet.U32(2));
    const int newLeader = int32_t(packet.U32(6));
    // An empty name means the new leader is not a known party member; the function then returns
    // before any role is touched.
    const MemberInfo leader = g_session.GetPartyMember(newLeader);
    if (leader.m_name.empty())
        return;
    // Role 1 is an ordinary member and 0 the leader. The new leader is set last, so if both ids
    // are the same the role ends as 0.
    g_session.SetPartyMemberRole(oldLeader, 1);
    g_session.SetPartyMemberRole(newLeader, 0);
    // The id is read as signed but the account id is unsigned, so the cast compares the same 32
    // bits.
    g_session.m_isPartyLeader = uint32_t(newLeader) == g_session.m_accountId;
    Line(FormatMsg(1552, {leader.m_name}), kPartyYellow, kPartyChannel);
    g_session.RefreshPartyWnd();
}

void OnExpNotice(CGameMode&, const PacketIn& packet) {
    // Notices about other accounts are dropped.
    if (packet.U32(2) != g_session.m_accountId)
        return;
    // Signed, because a loss arrives as a negative amount.
    const int amount = int32_t(packet.U32(6));
    const int type = int16_t(packet.U16(10));
    // The line is put together from two texts: the type picks the first, with the amount, and the
    // sign the second. Type 1 with -50 gives 1613 with -50 followed by 1616. An unknown type
    // leaves just the second.
    std::string text = type == 1   ? FormatMsg(1613, {amount})
                       : type == 2 ? FormatMsg(1614, {amount})
                                   : std::string();
    text += GetMsgStr(amount < 0 ? 1616 : 1615);
    Line(text, int16_t(packet.U16(12)) == 1 ? kHighlight : kPartyYellow, kExpChannel);
}

void OnPartyMemberItemPickup(CGameMode&, const PacketIn& packet) {
    const uint32_t accountId = packet.U32(2);
    // Our own pickups are not reported by this party notice.
    if (accountId == g_session.m_accountId)
        return;
    const MemberInfo member = g_session.GetPartyMember(int(accountId));
    if (member.m_name.empty())
        return;
    // A temporary item that serves to build the full name and is not stored. The four cards fill
    // bytes 11 to 18, so the equip mask follows at 19 and the kind at 21.
    ItemInfo item;
    item.SetItemId(packet.U16(6));
    item.m_identified = packet.U8(8);
    item.m_damaged = packet.U8(9);
    item.m_refine = packet.U8(10);
    for (int i = 0; i < 4; ++i)
        item.m_slots[i] = packet.U16(size_t(11 + 2 * i));
    item.m_equipMask = packet.U16(19);
    item.m_kind = packet.U8(21);
    Line(FormatMsg(1276, {member.m_name, item.MakeFullName()}), kCyan, kPickupChannel);
}

void OnEquipDamaged(CGameMode&, const PacketIn& packet) {
    const int location = packet.U16(2);
    const uint32_t accountId = packet.U32(4);
    if (location == 0)
        return;
    std::string text;
    if (accountId == g_session.m_accountId) {
        // One location may map to several slots; the first of them identifies the damaged item.
        const CGameSession::EquipSlots slots = CGameSession::GetEquipSlots(location);
        const ItemInfo worn = g_session.GetEquipItem(slots.slot[0]);
        if (slots.slot[0] < 0 || worn.m_itemIndex == 0)
            return;
        text = FormatMsg(1300, {worn.MakeFullName()});
    } else {
        const MemberInfo member = g_session.GetPartyMember(int(accountId));
        if (member.m_name.empty())
            return;
        // For a party member the packet names no item, so the text gives a body part instead.
        // Locations 2 and 32 share text 1302, 16 has 1303, and other locations give no notice.
        const int part = location == 2 || location == 32 ? 1302 : location == 16 ? 1303 : 0;
        if (part == 0)
            return;
        text = FormatMsg(1301, {member.m_name, GetMsgStr(part)});
    }
    ShowChatWindow();
    Line(text, kRed, kDamageChannel);
}

void OnMarkActor(CGameMode& mode, const PacketIn& packet) {
    const int id = int32_t(packet.U32(2));
    // A reference, so the changes below reach the mode's own list.
    auto& marked = mode.m_markedActorIds;
    const auto at = std::find(marked.begin(), marked.end(), id);
    // 0 takes the mark away and other values set it. An id already present is not added again,
    // which keeps one entry for each actor and lets a single erase remove the mark; removing an
    // unmarked id does nothing.
    if (packet.U32(6) == 0) {
        if (at != marked.end())
            marked.erase(at);
    } else if (at == marked.end()) {
        marked.push_back(id);
    }
}
