/*
 * Implements the party, friend and guild-name queries and the whisper blocks, mostly as searches
 * from the front of a list. Party and friend updates share one insert-or-replace step that is
 * keyed by name and gives each entry a colour from its position. Member look-ups that find nobody
 * return a default MemberInfo. The NameMatch queries use NamesLookAlike, where 0 means alike, to
 * catch names made to resemble a known one.
 */
#include <algorithm>
#include <cstdlib>
#include <string>

#include "app/mode_mgr.h"
#include "session/game_session.h"
#include "session/guild_info.h"
#include "session/session_events.h"
#include "text/msg_string.h"

int g_chatSeqChar = 0;

namespace {

const uint32_t kListColours[16] = {
    0xFF0A3278, 0xFF007878, 0xFF000000, 0xFF780000, 0xFF007800, 0xFF787800, 0xFF780078, 0xFF783200,
    0xFF787878, 0xFF000078, 0xFF003232, 0xFF320000, 0xFF003200, 0xFF323200, 0xFF320032, 0xFF780000,
};

// Positions from 16 on share one colour.
uint32_t ListColour(size_t position) {
    return position < 16 ? kListColours[position] : 0xFF323232;
}

template <typename Pred> MemberInfo FirstOf(const std::list<MemberInfo>& list, Pred pred) {
    for (const MemberInfo& m : list)
        if (pred(m))
            return m;
    return MemberInfo();
}

// The name is the key. A known name has its whole record replaced but keeps its place, and a new
// one takes the colour of the place it is about to fill, so the size is read before push_back.
// Removing a member does not recolour those behind it; each gets its new colour at its next
// update.
void Upsert(std::list<MemberInfo>& list, MemberInfo m) {
    size_t position = 0;
    for (MemberInfo& entry : list) {
        if (entry.m_name == m.m_name) {
            m.m_color = ListColour(position);
            entry = m;
            return;
        }
        ++position;
    }
    m.m_color = ListColour(list.size());
    list.push_back(m);
}

bool Match(char x, char y) {
    const bool xIl = x == 'I' || x == 'l', yIl = y == 'I' || y == 'l';
    return xIl ? yIl : x == y;
}

} // namespace

MemberInfo CSessionSocial::GetPartyMemberAt(size_t position) const {
    if (position >= m_partyList.size())
        return MemberInfo();
    return *std::next(m_partyList.begin(), long(position));
}
MemberInfo CSessionSocial::FindPartyMemberByName(const std::string& name) const {
    return FirstOf(m_partyList, [&](const MemberInfo& m) { return m.m_name == name; });
}
MemberInfo CSessionSocial::GetPartyMember(int accountId) const {
    return FirstOf(m_partyList, [&](const MemberInfo& m) { return m.m_accountId == accountId; });
}
// For an unknown name this is the account id of a default MemberInfo.
int CSessionSocial::GetPartyMemberIdByName(const std::string& name) const {
    return FindPartyMemberByName(name).m_accountId;
}
int CSessionSocial::GetOnlinePartyMemberCount() const {
    return int(std::count_if(m_partyList.begin(), m_partyList.end(),
                             [](const MemberInfo& m) { return m.m_offline == 0; }));
}
void CSessionSocial::SetPartyMemberRole(int accountId, int role) {
    for (MemberInfo& m : m_partyList)
        if (m.m_accountId == accountId) {
            m.m_role = role;
            return;
        }
}
void CSessionSocial::UpdatePartyMember(MemberInfo m) {
    // Swaps the last three characters, so "field.gat" is stored as "field.rsw". Names of four
    // characters or fewer are left alone.
    if (m.m_mapName.size() > 4)
        m.m_mapName.replace(m.m_mapName.size() - 3, 3, "rsw");
    Upsert(m_partyList, std::move(m));
}
void CSessionSocial::RemovePartyMember(const std::string& name) {
    auto it = std::find_if(m_partyList.begin(), m_partyList.end(),
                           [&](const MemberInfo& m) { return m.m_name == name; });
    if (it != m_partyList.end())
        m_partyList.erase(it);
}
void CSessionSocial::ClearParty() {
    m_partyList.clear();
    m_isPartyLeader = 0;
    m_partyName.clear();
}

MemberInfo CSessionSocial::GetFriendAt(size_t position) const {
    if (position >= m_friendList.size())
        return MemberInfo();
    return *std::next(m_friendList.begin(), long(position));
}
bool CSessionSocial::IsFriendName(const std::string& name) const {
    return std::any_of(m_friendList.begin(), m_friendList.end(),
                       [&](const MemberInfo& m) { return m.m_name == name; });
}
bool CSessionSocial::IsFriendNameMatch(const std::string& name) const {
    return std::any_of(m_friendList.begin(), m_friendList.end(), [&](const MemberInfo& m) {
        return NamesLookAlike(name.c_str(), m.m_name.c_str()) == 0;
    });
}
void CSessionSocial::UpdateFriend(const MemberInfo& m) {
    Upsert(m_friendList, m);
}
bool CSessionSocial::RemoveFriend(int charId) {
    auto it = std::find_if(m_friendList.begin(), m_friendList.end(),
                           [&](const MemberInfo& m) { return m.m_charId == charId; });
    if (it == m_friendList.end())
        return false;
    m_friendList.erase(it);
    return true;
}
// Both ids must match. The result tells whether the friend was found, whether or not a chat line
// was shown.
bool CSessionSocial::SetFriendOffline(int accountId, int charId, int offline) {
    for (MemberInfo& m : m_friendList) {
        if (m.m_accountId != accountId || m.m_charId != charId)
            continue;
        m.m_offline = offline;
        if (m_friendLoginNotice == 1) {
            std::string line = GetMsgStr(offline ? 1042 : 1041);
            // The name is put in by hand, not by a printf call, so a message without "%s" is shown
            // unchanged and a percent sign in a name has no effect.
            const size_t at = line.find("%s");
            if (at != std::string::npos)
                line.replace(at, 2, m.m_name);
            session_events::ChatLine(line.c_str(), 0xFFFF00, 0);
        }
        return true;
    }
    return false;
}
void CSessionSocial::GreetFriends(const char* text) {
    // Null text sends the default face. Friends marked offline are whispered to as well.
    const std::string greeting = std::string("(Hi) ") + (text ? text : "*^_^*");
    for (const MemberInfo& m : m_friendList) {
        session_events::Whisper(m.m_name.c_str(), greeting);
        // Counts one step per whisper and stops at 40.
        if (g_chatSeqChar < 40)
            ++g_chatSeqChar;
    }
}

bool CSessionSocial::IsGuildMemberName(const std::string& name) const {
    // The empty check keeps an empty name from matching while no master name is set.
    if (!g_guildInfo.m_masterName.empty() && g_guildInfo.m_masterName == name)
        return true;
    return std::any_of(g_guildInfo.m_members.begin(), g_guildInfo.m_members.end(),
                       [&](const GuildMember& m) { return m.m_memberName == name; });
}
bool CSessionSocial::IsGuildMemberNameMatch(const std::string& name) const {
    return std::any_of(g_guildInfo.m_members.begin(), g_guildInfo.m_members.end(),
                       [&](const GuildMember& m) {
                           return NamesLookAlike(name.c_str(), m.m_memberName.c_str()) == 0;
                       });
}

bool CSessionSocial::IsIdFiltered(int actorId) const {
    return std::find(m_filteredIds.begin(), m_filteredIds.end(), actorId) != m_filteredIds.end();
}
void CSessionSocial::RemoveFilteredId(int actorId) {
    auto it = std::find(m_filteredIds.begin(), m_filteredIds.end(), actorId);
    if (it != m_filteredIds.end())
        m_filteredIds.erase(it);
}
bool CSessionSocial::IsWhisperBlockedName(const std::string& name) const {
    return std::find(m_whisperBlockList.begin(), m_whisperBlockList.end(), name) !=
           m_whisperBlockList.end();
}

// The two lists are checked separately, so repeating a block adds nothing, and a name already
// refused can still have its actor id added.
void CSessionSocial::AddWhisperBlock(const std::string& name, int actorId) {
    if (!IsWhisperBlockedName(name))
        m_whisperBlockList.push_back(name);
    if (!IsIdFiltered(actorId))
        m_filteredIds.push_back(actorId);
}
void CSessionSocial::RemoveWhisperBlock(const std::string& name, int actorId) {
    m_whisperBlockList.remove(name);
    RemoveFilteredId(actorId);
}

// Names are taken to 23 bytes, the length of a character name.
int CSessionSocial::NamesLookAlike(const char* incoming, const char* known) {
    // A null name is treated as an empty one.
    const std::string a = std::string(incoming ? incoming : "").substr(0, 23);
    const std::string b = std::string(known ? known : "").substr(0, 23);
    const int n = int(a.size()), m = int(b.size());
    const int k = std::min(n, m), d = std::abs(n - m);
    // Compares the incoming name, with its first characters skipped, to the known one. The length
    // tests below ensure that n is at least m + by, so k equals m and i + by stays inside the
    // incoming name.
    auto shifted = [&](int by) {
        for (int i = 0; i < k; ++i)
            if (!Match(a[size_t(i + by)], b[size_t(i)]))
                return false;
        return true;
    };
    // Catches a known name with one or two characters put in front and perhaps more behind:
    // "xxBob" matches "Bob" after skipping two, and "xBob12" after skipping one.
    if (n - m >= 2 && n - m <= 4 && shifted(2))
        return 0;
    if (n - m >= 1 && n - m <= 4 && shifted(1))
        return 0;
    if (d > 2)
        return 1;
    int same = 0;
    for (int i = 0; i < k; ++i)
        same += Match(a[size_t(i)], b[size_t(i)]);
    // Two differing places are forgiven: "Wizerb" against "Wizard" has 4 of 6 equal, and 4 >= 6 -
    // 2.
    if (same >= k - 2)
        return 0;
    // Looks for one extra character inside the incoming name. At the first mismatch j stays put
    // once, and from then on it runs one place behind i. For "Wizzard" against "Wizard" k is 6:
    // the second z fails against a, then a and r match, so count is 5, which is k - 1, and the
    // names are alike.
    int count = 0, j = 0;
    bool held = false;
    for (int i = 0; i < k; ++i) {
        if (j < m && Match(a[size_t(i)], b[size_t(j)]))
            ++count;
        if (!held && count < i + 1)
            held = true;
        else
            ++j;
    }
    return count == k - 1 ? 0 : 1;
}
