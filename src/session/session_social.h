#pragma once
// The session's party, friend, guild-name and filter lists (social_state.h) and what it does
// with them. CGameSession inherits them.

#include <cstdint>
#include <list>
#include <string>

#include "session/member_info.h"
#include "session/social_state.h"

class CSessionSocial : public SocialState {
public:
    int GetPartyMemberCount() const { return int(m_partyList.size()); }
    MemberInfo GetPartyMemberAt(size_t position) const;
    MemberInfo FindPartyMemberByName(const std::string& name) const;
    MemberInfo GetPartyMember(int accountId) const;
    int GetPartyMemberIdByName(const std::string& name) const;
    int GetOnlinePartyMemberCount() const;
    void SetPartyMemberRole(int accountId, int role);
    void UpdatePartyMember(MemberInfo m);
    void RemovePartyMember(const std::string& name);
    void ClearParty();
    int GetFriendCount() const { return int(m_friendList.size()); }
    MemberInfo GetFriendAt(size_t position) const;
    bool IsFriendName(const std::string& name) const;
    bool IsFriendNameMatch(const std::string& name) const;
    void UpdateFriend(const MemberInfo& m);
    bool RemoveFriend(int charId);
    void ClearFriends() { m_friendList.clear(); }
    bool SetFriendOffline(int accountId, int charId, int offline);
    void GreetFriends(const char* text);
    bool IsGuildMemberName(const std::string& name) const;
    bool IsGuildMemberNameMatch(const std::string& name) const;
    bool IsIdFiltered(int actorId) const;
    void RemoveFilteredId(int actorId);
    bool IsWhisperBlockedName(const std::string& name) const;
    std::list<std::string>& GetWhisperBlockList() { return m_whisperBlockList; }
    // The whisper-block records of the pop-up menu: the name refused and its actor ignored.
    void AddWhisperBlock(const std::string& name, int actorId);
    void RemoveWhisperBlock(const std::string& name, int actorId);
    // 0 when the incoming name looks like the known one (the same name too), 1 otherwise.
    static int NamesLookAlike(const char* incoming, const char* known);
};
