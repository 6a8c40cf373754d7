// The party advertisement store's operations.

#include "session/party_list_mgr.h"

#include <algorithm>
#include <cstdlib>

// Parsing stops at the first character that is no digit, so "30~50" gives 30; a text that does not
// begin with a number gives 0.
int PartyAdLevel(const PartyBookingData& record) {
    return std::atoi(record.m_levels.c_str());
}

// Ids stay in the order they were first shown, unlike m_page, which sorts by id; a repeated id
// keeps its old place.
void PartyListMgr::AddShownId(int id) {
    if (std::find(m_shownIds.begin(), m_shownIds.end(), id) == m_shownIds.end())
        m_shownIds.push_back(id);
}

// An id already on the page keeps its first entry.
void PartyListMgr::PutOnPage(const PartyBookingData& record) {
    m_page.emplace(record.m_id, record);
    AddShownId(record.m_id);
}

void PartyListMgr::insertPartyList(const std::vector<PartyBookingData>& records, int more) {
    for (const PartyBookingData& record : records) {
        PutOnPage(record);
        // The last record in arrival order, not the highest id, sets the number GetMarker builds
        // on. An empty page leaves it as it was.
        m_lastId = record.m_id;
    }
    // Held ads move up only once the server reports nothing further; until then they stay in
    // m_held.
    const bool further = more ? true : ShowNextHeld();
    if (further)
        m_hasMarker = true;
    m_moreAds = further;
}

bool PartyListMgr::AddNewAd(const PartyBookingData& record, const PartyAdBoard* openBoard) {
    // With the list closed the ad is stored nowhere; the only answer is whether the alarm should
    // sound.
    if (!openBoard)
        return m_newAdAlarm != 0;
    if (!openBoard->MatchesLevel(PartyAdLevel(record)))
        return false;
    // While further ads are still to be browsed, a new one waits in m_held instead of joining the
    // current page.
    if (m_moreAds) {
        m_held.emplace(record.m_id, record);
        return false;
    }
    PutOnPage(record);
    const bool further = ShowNextHeld();
    if (further)
        m_hasMarker = true;
    m_moreAds = further;
    return false;
}

bool PartyListMgr::ShowNextHeld() {
    size_t moved = 0;
    while (!m_held.empty()) {
        // The limit is tested only while an ad is still waiting: 12 held ads all move and the
        // answer is false, while of 13 one stays behind and the answer is true.
        if (moved == kHeldPerTurn)
            return true;
        auto first = m_held.begin();
        // The copy comes before the erase, which destroys the record that first refers to. The
        // lowest id goes first.
        PutOnPage(first->second);
        m_held.erase(first);
        ++moved;
    }
    return false;
}

void PartyListMgr::UpdateMemo(int id, const std::string& memo) {
    if (auto it = m_page.find(id); it != m_page.end())
        it->second.m_memo = memo;
    else if (auto held = m_held.find(id); held != m_held.end())
        held->second.m_memo = memo;
}

void PartyListMgr::RemoveAd(int id) {
    m_page.erase(id);
    m_held.erase(id);
    m_shownIds.erase(std::remove(m_shownIds.begin(), m_shownIds.end(), id), m_shownIds.end());
}

void PartyListMgr::ClearPage() {
    m_page.clear();
    m_held.clear();
    m_shownIds.clear();
    m_hasMarker = false;
}

PartyBookingData PartyListMgr::GetPageEntry(int id) const {
    auto it = m_page.find(id);
    return it == m_page.end() ? PartyBookingData{} : it->second;
}

PartyBookingData PartyListMgr::GetMarker() const {
    PartyBookingData marker;
    // Right after Reset m_lastId is -1, so the marker's id is 0.
    marker.m_id = m_lastId + 1;
    return marker;
}

bool PartyListMgr::AddApplicant(int id, int job, int level, const std::string& name) {
    for (const PartyApplicantInfo& a : m_applicants)
        if (a.m_accountId == id)
            return false;
    m_applicants.push_back({id, job, int16_t(level), name});
    return true;
}

void PartyListMgr::RemoveEntry(int id) {
    for (auto it = m_applicants.begin(); it != m_applicants.end(); ++it)
        if (it->m_accountId == id) {
            m_applicants.erase(it);
            return;
        }
}

void PartyListMgr::RemoveApplicantByName(const std::string& name) {
    for (auto it = m_applicants.begin(); it != m_applicants.end(); ++it)
        if (it->m_name == name) {
            m_applicants.erase(it);
            return;
        }
}

PartyApplicantInfo PartyListMgr::GetApplicantAt(int position) const {
    if (position < 0 || size_t(position) >= m_applicants.size())
        return {};
    return m_applicants[size_t(position)];
}

void PartyListMgr::OnMemberLeft(const std::string& name, const std::string& ownName,
                                const std::list<MemberInfo>& party) {
    if (name != ownName) {
        RemoveApplicantByName(name);
        return;
    }
    // The player left: the ad of that party's leader may be applied to again.
    std::string leader;
    // Role 0 is taken as the leader, and the first such member wins. The party list must therefore
    // still hold its members when this is called.
    for (const MemberInfo& member : party)
        if (member.m_role == 0) {
            leader = member.m_name;
            break;
        }
    for (auto it = m_appliedIds.begin(); it != m_appliedIds.end(); ++it) {
        // Only ads on the page are looked at; an applied id whose ad is still held, or is gone,
        // stays in the list.
        auto entry = m_page.find(*it);
        if (entry != m_page.end() && entry->second.m_leaderName == leader) {
            // The erase invalidates the iterator, so the loop has to end here; at most one id is
            // released per call.
            m_appliedIds.erase(it);
            return;
        }
    }
}

void PartyListMgr::AddEntry(int id, const std::string& name) {
    // A recruit already listed under this id keeps the first name.
    m_recruits.emplace(id, name);
}

void PartyListMgr::RemoveRecruit(int id) {
    m_recruits.erase(id);
}

bool PartyListMgr::IsRecruitName(const std::string& name) const {
    return std::any_of(m_recruits.begin(), m_recruits.end(),
                       [&name](const auto& recruit) { return recruit.second == name; });
}

bool PartyListMgr::HasAppliedId(int id) const {
    return std::find(m_appliedIds.begin(), m_appliedIds.end(), id) != m_appliedIds.end();
}

void PartyListMgr::AddAppliedId(int id) {
    if (!HasAppliedId(id))
        m_appliedIds.push_back(id);
}

void PartyListMgr::RemoveId(int id) {
    auto it = std::find(m_appliedIds.begin(), m_appliedIds.end(), id);
    if (it != m_appliedIds.end())
        m_appliedIds.erase(it);
}

void PartyListMgr::SetOwnAd(int level, const std::string& memo) {
    m_ownAdLevel = level;
    m_ownAdMemo = memo;
}

void PartyListMgr::Reset() {
    m_moreAds = true;
    m_lastId = -1;
    m_seekWndOpen = 0;
    m_page.clear();
    m_held.clear();
    m_hasMarker = false;
    m_applicants.clear();
}
