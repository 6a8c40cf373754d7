// The party's member list as a whole, one member's record with the party's item options, a
// member leaving, and one advertisement added to the party-booking list.

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#include "actors/game_actor.h"
#include "app/mode_messages.h"
#include "app/sound_play_wave.h"
#include "app/window_mgr_messages.h"
#include "gamemode/game_mode.h"
#include "gamemode/packets/chat_output.h"
#include "gamemode/packets/packet_actors.h"
#include "gamemode/packets/party_records.h"
#include "gamemode/packets/zone_dispatch.h"
#include "net/packet_fields.h"
#include "session/game_session.h"
#include "text/msg_string.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"

namespace {

// Applies party packets to the session's member list, the mini-map marks and the open windows. A
// full list replaces the stored party, a single record updates one member, and a leave removes one
// member or, when the name is the player's own, the whole party. The handlers change g_session
// first and refresh the party window afterwards, so it is refreshed with the new state in place.
// Booking ads take a separate path: MakeBookingEntry builds the display texts and
// g_session.m_partyListMgr decides whether the ad is announced.
constexpr uint32_t kRed = 0x0000FF, kCyan = 0xFFFF00;
constexpr size_t kNameBytes = 24, kMapBytes = 16;
// The header is 4 bytes plus the 24-byte party name. An element is account id 4, name 24, map 16,
// role 1 and state 1, which makes 46.
constexpr size_t kListHeader = 28, kListElement = 46;
constexpr int kLeftText = 84;
constexpr int kRefusedTexts[] = {1872, 1873}; // reasons 2 and 3
constexpr int kNewAdText = 1753, kNewAdChannel = 14;
constexpr uint32_t kNewAdColour = kCyan;

// A map name without its three-letter extension, when it is long enough to have one.
std::string WithoutExtension(std::string name) {
    // The dot stays: "prontera.rsw" has 12 characters and becomes "prontera.". That does no harm
    // as long as both sides of a comparison go through this function. Names of four characters or
    // fewer come back whole.
    if (name.size() > 4)
        name.resize(name.size() - 3);
    return name;
}

void SetGroupFlag(CGameMode& mode, uint32_t accountId, int value) {
    if (CGameActor* actor = PacketActor(mode, accountId))
        actor->SetGroupMemberFlag(value);
}

void Relayout(int windowId) {
    if (UIWindow* wnd = g_windowMgr.GetWindow(windowId))
        wnd->Invalidate();
}

// The own leave: the party, its name, its set-up window and its marks go.
void LeaveOwnParty(CGameMode& mode) {
    g_session.m_isPartyLeader = 0;
    g_session.ClearParty();
    g_session.m_partyName.clear();
    ShowChatWindow();
    PrintChatLine(GetMsgStr(kLeftText), kCyan);
    g_windowMgr.DeleteWindow(kPartySettingWnd);
    mode.SendMsg(MM_CLEAR_PARTY_MEMBER_MARKS, 0, 0, 0, 0);
    if (g_windowMgr.GetWindow(kMemorialDunWnd))
        g_windowMgr.DeleteWindow(kMemorialDunWnd);
}

} // namespace

MemberInfo ReadPartyMemberRecord(const PacketIn& p) {
    MemberInfo m;
    m.m_value = 1;
    m.m_accountId = int(p.U32(2));
    // The role takes four bytes here but a single byte in the list packet. In both, 0 is the value
    // the handlers take as leader.
    m.m_role = int32_t(p.U32(6));
    m.m_offline = p.U8(14);
    m.m_name = p.Text(39, kNameBytes);
    m.m_mapName = p.Text(63, kMapBytes);
    return m;
}

void UpdatePartyMemberMark(CGameMode& mode, const MemberInfo& member) {
    if (uint32_t(member.m_accountId) == g_session.m_accountId)
        return;
    // This function only removes marks. They are set by the position handlers, so a member who
    // comes back to this map gets a mark with the next position packet.
    const bool elsewhere = member.m_offline == 1 ||
                           WithoutExtension(member.m_mapName) != WithoutExtension(mode.m_rswName);
    if (elsewhere)
        mode.SendMsg(MM_REMOVE_PARTY_MEMBER_MARK, member.m_accountId, 0, 0, 0);
}

PartyBookingData MakeBookingEntry(int id, uint32_t registerTime, const std::string& name, int level,
                                  const std::string& memo) {
    PartyBookingData entry;
    const time_t when = time_t(registerTime);
    struct tm local {};
    char text[32] = {};
    // If the time can't be converted, text stays empty and so does the entry's time.
    if (localtime_r(&when, &local))
        std::snprintf(text, sizeof text, " %02d : %02d ", local.tm_hour, local.tm_min);
    entry.m_time = text;
    entry.m_name = name;
    entry.m_leaderName = name;
    // Level 100 gives "100~115". Level 140 is above 150 - 15 = 135, so the upper end is held at
    // 150 and the text is "140~150".
    std::snprintf(text, sizeof text, "%02d~%02d", level,
                  level > kBookingTopLevel - kBookingLevelSpan ? kBookingTopLevel
                                                               : level + kBookingLevelSpan);
    entry.m_levels = text;
    entry.m_memo = memo;
    entry.m_id = id;
    return entry;
}

void OnPartyList(CGameMode&, const PacketIn& packet) {
    // Clearing first keeps members who are absent from the new list from surviving the update.
    g_session.ClearParty();
    g_session.m_partyName = packet.Text(4, kNameBytes);
    const size_t length = packet.Length();
    if (length <= kListHeader)
        return;
    // Only whole elements are read. With a length of 130 the loop takes the elements at 28 and 74
    // and stops at 120, leaving the last 10 bytes unread.
    for (size_t at = kListHeader; at + kListElement <= length; at += kListElement) {
        MemberInfo m;
        m.m_value = 1;
        m.m_accountId = int(packet.U32(at));
        m.m_name = packet.Text(at + 4, kNameBytes);
        m.m_mapName = packet.Text(at + 28, kMapBytes);
        m.m_role = packet.U8(at + 44);
        m.m_offline = packet.U8(at + 45);
        if (uint32_t(m.m_accountId) == g_session.m_accountId && m.m_role == 0)
            g_session.m_isPartyLeader = 1;
        g_session.UpdatePartyMember(m);
    }
    g_session.RefreshPartyWnd();
}

void OnPartyMember2(CGameMode& mode, const PacketIn& packet) {
    g_session.m_partyName = packet.Text(15, kNameBytes);
    const MemberInfo member = ReadPartyMemberRecord(packet);
    UpdatePartyMemberMark(mode, member);
    if (uint32_t(member.m_accountId) == g_session.m_accountId && member.m_role == 0)
        g_session.m_isPartyLeader = 1;
    // The two option bytes directly follow the map name, which fills offsets 63 to 78.
    // OnPartyMember handles the same record without them.
    g_session.m_partyItemOption1 = packet.U8(79) != 0;
    g_session.m_partyItemOption2 = packet.U8(80) != 0;
    g_session.UpdatePartyMember(member);
    g_session.RefreshPartyWnd();
    // Marks the member's actor, if there is one, as belonging to the group. OnPartyMemberLeft sets
    // the flag back to 0.
    SetGroupFlag(mode, uint32_t(member.m_accountId), 1);
}

void OnPartyMemberLeft(CGameMode& mode, const PacketIn& packet) {
    const uint32_t accountId = packet.U32(2);
    const std::string name = packet.Text(6, kNameBytes);
    const int reason = packet.U8(30);
    // The manager is given the member list as it stands before RemovePartyMember changes it below.
    g_session.m_partyListMgr.OnMemberLeft(name, g_session.GetCharName(), g_session.m_partyList);
    g_session.RefreshPartyRecruitCallWnd();
    Relayout(kSeekPartyListWnd);
    // Reasons 2 and 3 mean the leave was refused: the text is picked by reason - 2, so 2 prints
    // 1872 and 3 prints 1873, and the return leaves the member in the party.
    if (reason == 2 || reason == 3) {
        ShowChatWindow();
        PrintChatLine(GetMsgStr(kRefusedTexts[reason - 2]), kRed);
        return;
    }
    if (reason == 0 || reason == 1) {
        // The account id is looked up by name in the party, so this must run before the member is
        // removed.
        mode.SendMsg(MM_REMOVE_PARTY_MEMBER_MARK, g_session.GetPartyMemberIdByName(name), 0, 0, 0);
        g_session.RemovePartyMember(name);
    }
    if (name == g_session.GetCharName())
        LeaveOwnParty(mode);
    g_session.RefreshPartyWnd();
    SetGroupFlag(mode, accountId, 0);
}

void OnPartyBookingAdded(CGameMode&, const PacketIn& packet) {
    const PartyBookingData record =
        MakeBookingEntry(int32_t(packet.U32(2)), packet.U32(6), packet.Text(10, kNameBytes),
                         int16_t(packet.U16(34)), packet.Text(36, 37));
    UIWindow* list = g_windowMgr.GetWindow(kSeekPartyListWnd);
    // With no list window open, list and board are both null, and AddNewAd is called with a null
    // board.
    const PartyAdBoard* board = dynamic_cast<const PartyAdBoard*>(list);
    // A list window that judges no levels takes every ad.
    struct AcceptsAll : PartyAdBoard {
        bool MatchesLevel(int) const override { return true; }
    } const acceptsAll;
    if (list && !board)
        board = &acceptsAll;
    // board may point at the local acceptsAll, which ends with this function, so the pointer must
    // not be kept beyond the call. Sound and chat line follow only when AddNewAd returns true; an
    // open list is redrawn either way.
    if (g_session.m_partyListMgr.AddNewAd(record, board)) {
        PlayWave("party_alarm.wav", 0, 0, 0, 250, 40, 1.0f);
        g_windowMgr.SendMsg(kWndMgrChatLine, reinterpret_cast<intptr_t>(GetMsgStr(kNewAdText)),
                            kNewAdColour, kNewAdChannel, 0);
    }
    if (list)
        list->Invalidate();
}
