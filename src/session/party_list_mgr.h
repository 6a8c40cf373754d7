#pragma once
// The party-booking store: the advertisements found by a search or added since, and the players
// who applied to the own advertisement. The booking windows read it; the booking packets fill it.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// One advertisement as the result list shows it.
struct PartyBookingData {
    std::string m_time;       // " hh : mm " of its registration
    std::string m_name;       // the advertiser
    std::string m_leaderName; // the advertiser again, as the list's second column
    std::string m_levels;     // "lo~hi"
    std::string m_memo;
    uint8_t m_flag = 0;
    int m_id = 0;
};

// One player who applied to the own advertisement.
struct PartyApplicantInfo {
    int m_accountId = 0;
    int m_job = 0;
    int16_t m_level = 0;
    std::string m_name;
};

class PartyListMgr {
public:
    void Clear();
    // A search's entries replace the list; moreResults is the search-result flag.
    void insertPartyList(const std::vector<PartyBookingData>& entries, int moreResults);
    // One advertisement added to the list (an entry of its id is replaced).
    void AddBookingEntry(const PartyBookingData& entry);
    // An applicant (character id and name).
    void AddEntry(int id, const std::string& name);
    // The own advertisement went away: its applicants go with it.
    void RemoveId(int id);
    // The advertisement of an id leaves the list.
    void RemoveEntry(int id);
    void RemoveBooking(int id);
    void SetEntryText(int id, const std::string& text);
    void UpdateBooking(int id, int value, int smallValue, const std::string& text);
    void RemoveCandidate(int id);
    void RemoveEntryByName(const std::string& name);
    // A member left the party: the applicant of that name is no longer waiting.
    void OnPartyMemberLeft(const std::string& name);
    const PartyBookingData* FindBooking(int id) const;

    std::vector<PartyBookingData> m_bookings;
    std::map<int, std::string> m_candidates;
    uint32_t m_registerTime = 0;
    int m_hasSearchResults = 0;
    int m_applicantListValue = 0;
    // What the last update of an advertisement carried.
    struct Update {
        int value = 0;
        int smallValue = 0;
        std::string text;
    };
    std::map<int, Update> m_updates;
    // Whether the player's party-booking presence is shown; the option window switches it.
    int m_isPresenceShown = 0;

    // The recruits by id: the names the board hides and the block-list window shows.
    const std::map<int, std::string>& GetRecruits() const { return m_candidates; }
    // The level typed for the own advertisement and what registering it costs.
    int m_recruitLevel = 0;
    int m_recruitFee = 0;

    // The applicants to the own advertisement in arrival order; a known id is not added again.
    void AddApplicant(int id, int job, int level, const std::string& name);
    const std::vector<PartyApplicantInfo>& GetApplicants() const { return m_applicants; }
    std::vector<PartyApplicantInfo> m_applicants;
    // The own advertisement's level and memo as last registered or changed.
    void SetOwnAd(int level, const std::string& memo);
    const std::string& GetOwnMemo() const { return m_ownMemo; }
    int m_registeredLevel = 0;
    std::string m_ownMemo;
};
