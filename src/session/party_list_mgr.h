#pragma once
// The party advertisement store: the ads of the page being browsed and those held back for later
// page turns, the players who applied to the own ad, the members recruited through it, the ads the
// player applied to, the last search and the own ad. The zone packets fill it; the advertisement
// windows read and change it. It lives with the session.

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "session/member_info.h"

// One ad.
struct PartyBookingData {
    std::string m_time;       // " hh : mm " of its registration, local time
    std::string m_name;       // the leader
    std::string m_levels;     // "lo~hi"; its leading number is the ad's level
    std::string m_leaderName; // the leader again: comparisons with the player use this copy
    std::string m_memo;
    int m_id = -1;
};

// One player who applied to the own ad.
struct PartyApplicantInfo {
    int m_accountId = 0;
    int m_job = 0;
    int16_t m_level = 0;
    std::string m_name;
};

// What the open list window accepts of a newly registered ad.
class PartyAdBoard {
public:
    virtual ~PartyAdBoard() = default;
    virtual bool MatchesLevel(int level) const = 0;
};

class PartyListMgr {
public:
    static constexpr size_t kHeldPerTurn = 12;

    // ---- page and held ads ----
    // A page arrived; more is the server's "further ads" byte.
    void insertPartyList(const std::vector<PartyBookingData>& records, int more);
    // A newly registered ad. openBoard is the list window when it is open. True when the caller
    // is to sound the new-ad alarm (the list is closed and the alarm is on).
    bool AddNewAd(const PartyBookingData& record, const PartyAdBoard* openBoard);
    // Moves up to 12 held ads into the page; true when held ads remain after that.
    bool ShowNextHeld();
    void UpdateMemo(int id, const std::string& memo);
    void RemoveAd(int id);
    void ClearPage();
    PartyBookingData GetPageEntry(int id) const;
    std::vector<int> GetShownIds() const { return m_shownIds; }
    void AddShownId(int id);
    // The next-page marker is kept as a flag beside the page, so that no real ad shares its id.
    bool HasMarker() const { return m_hasMarker; }
    PartyBookingData GetMarker() const;
    void EraseMarker() { m_hasMarker = false; }
    bool HasMoreAds() const { return m_moreAds; }
    void SetMoreAds(bool more) { m_moreAds = more; }
    int GetLastId() const { return m_lastId; }

    // ---- applicants ----
    // False when an applicant of that id is there already.
    bool AddApplicant(int id, int job, int level, const std::string& name);
    void RemoveEntry(int id);
    void RemoveApplicantByName(const std::string& name);
    // A member left the party; ownName is the player's character name, party the party list.
    void OnMemberLeft(const std::string& name, const std::string& ownName,
                      const std::list<MemberInfo>& party);
    const std::vector<PartyApplicantInfo>& GetApplicants() const { return m_applicants; }
    int GetApplicantCount() const { return int(m_applicants.size()); }
    // A default record (id 0, empty name) past the end.
    PartyApplicantInfo GetApplicantAt(int position) const;

    // ---- recruits ----
    void AddEntry(int id, const std::string& name);
    void RemoveRecruit(int id);
    std::map<int, std::string> GetRecruits() const { return m_recruits; }
    bool IsRecruitName(const std::string& name) const;

    // ---- applied ids ----
    bool HasAppliedId(int id) const;
    void AddAppliedId(int id);
    void RemoveId(int id);

    // ---- search level and own ad ----
    void SetSearchLevel(int level) { m_searchLevel = level; }
    bool IsSearchLevel(int level) const { return m_searchLevel == level; }
    int GetSearchLevel() const { return m_searchLevel; }
    void SetOwnAd(int level, const std::string& memo);
    const std::string& GetOwnMemo() const { return m_ownAdMemo; }
    int GetOwnLevel() const { return m_ownAdLevel; }

    // The browsing state and the applicants go on each connection to the character server.
    void Reset();

    int m_seekWndOpen = 0; // the recruitment window exists
    int m_newAdAlarm = 0;  // the options window switches it
    std::map<int, PartyBookingData> m_page;
    std::map<int, PartyBookingData> m_held;
    std::vector<PartyApplicantInfo> m_applicants;
    std::map<int, std::string> m_recruits;
    std::vector<int> m_appliedIds;
    std::vector<int> m_shownIds;
    bool m_moreAds = true;
    int m_lastId = -1;
    int m_searchLevel = -1;
    std::string m_ownAdMemo;
    int m_ownAdLevel = 0;
    bool m_hasMarker = false;
    // The value the server sends ahead of the applicant list; kept for whoever asks for it.

    // The registration being made: the level typed for it, what it costs, and when the server
    // accepted it (tick count in milliseconds).
    int m_recruitLevel = 0;
    int m_recruitFee = 0;
    uint32_t m_recruitStartTick = 0;

private:
    void PutOnPage(const PartyBookingData& record);
};

// The level of an ad: the number its level range starts with.
int PartyAdLevel(const PartyBookingData& record);
