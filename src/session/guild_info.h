#pragma once
// What the client knows of the player's guild. One instance, g_guildInfo.

#include <cstdint>
#include <list>
#include <map>
#include <string>

struct GuildMember {
    int m_accountId = 0;
    int m_charId = 0;
    std::string m_memberName;
    int m_headStyle = 0;
    int m_headPalette = 0;
    int m_job = 0;
    int m_sex = 0;
    int m_positionId = 0;
    std::string m_positionTitle;
    int m_memberLevel = 0;
    std::string m_memo;
    float m_share = 0.0f;
    int m_contribution = 0;
    int m_online = 0;
};

struct GuildPosition {
    int m_ranking = 0;
    int m_positionId = 0;
    std::string m_title;
    int m_canInvite = 0;
    int m_canExpel = 0;
    int m_payRate = 0;
};

struct GuildRelation {
    int m_otherGuildId = 0;
    int m_relation = 0; // 0 allied, 1 hostile
    std::string m_otherGuildName;
};

struct GuildBanished {
    std::string m_bannedName;
    std::string m_unused;
    std::string m_reason;
};

struct GuildMemberPosition {
    int m_accountId = 0;
    int m_charId = 0;
    int m_positionId = 0;
};

class CGuildInfo {
public:
    CGuildInfo();
    ~CGuildInfo();

    // Every number 0 but the online count (kept) and the own rights (-1); texts, lists and
    // maps emptied.
    void Clear();
    void AddMember(const GuildMember& member);
    void ClearMembers();
    int RemoveMember(const std::string& name);
    void SetMemberOnline(int accountId, int online);
    void UpdateMemberStatus(int online, int charId, int sex, int headStyle, int headPalette);
    void SetMemberPosition(int accountId, int charId, int positionId);
    void UpdatePosition(const GuildPosition& position);
    void AddBanished(const GuildBanished& record);
    void RemoveRelation(int otherGuildId, int relation);
    int CountRelations(int relation) const;
    void UpdateMemberShares();

    std::string m_name;
    std::string m_masterName;
    std::string m_noticeSubject;
    std::string m_noticeBody;
    int m_level = 0;
    int m_memberCount = 0;
    int m_onlineCount = 0;
    int m_maxMembers = 0;
    int m_averageLevel = 0;
    std::string m_siteName;
    int m_exp = 0;
    int m_points = 0;
    int m_tendencyX = 0;
    int m_tendencyY = 0;
    int m_money = 0;
    int m_guildId = 0;
    int m_emblemVersion = 0;
    int m_canInvite = 0;
    int m_canExpel = 0;
    int m_isMaster = 0;
    int m_relationsLoaded = 0;
    int m_membersLoaded = 0;
    int m_positionsLoaded = 0;
    // The guild window enables its tabs by these bits.
    uint32_t m_guildMenuMask = 0;
    std::list<GuildPosition> m_positions;
    std::list<GuildMember> m_members;
    std::list<GuildRelation> m_relations;
    std::list<GuildBanished> m_banished;
    std::map<int, std::string> m_positionTitles;
    std::map<int, GuildMemberPosition> m_pendingMemberPositions;
    std::map<int, GuildPosition> m_pendingPositionEdits;
};

extern CGuildInfo g_guildInfo;
// New guild information waits for the next map: the reset there clears the old and says so.
extern int g_isNewGuildInfo;

// The biggest emblem the emblem reader takes.
constexpr size_t kMaxEmblemBytes = 8192;
