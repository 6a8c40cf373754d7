// The party-booking store's operations.

#include "session/party_list_mgr.h"

#include <algorithm>

void PartyListMgr::Clear() {
    m_bookings.clear();
    m_candidates.clear();
    m_updates.clear();
    m_hasSearchResults = 0;
}

void PartyListMgr::insertPartyList(const std::vector<PartyBookingData>& entries, int moreResults) {
    m_bookings = entries;
    m_hasSearchResults = moreResults;
}

void PartyListMgr::AddBookingEntry(const PartyBookingData& entry) {
    RemoveEntry(entry.m_id);
    m_bookings.push_back(entry);
}

void PartyListMgr::AddEntry(int id, const std::string& name) {
    m_candidates[id] = name;
}

void PartyListMgr::RemoveId(int id) {
    RemoveEntry(id);
    m_candidates.clear();
}

void PartyListMgr::RemoveEntry(int id) {
    m_bookings.erase(std::remove_if(m_bookings.begin(), m_bookings.end(),
                                    [id](const PartyBookingData& b) { return b.m_id == id; }),
                     m_bookings.end());
    m_updates.erase(id);
}

void PartyListMgr::RemoveBooking(int id) {
    RemoveEntry(id);
}

void PartyListMgr::SetEntryText(int id, const std::string& text) {
    for (PartyBookingData& b : m_bookings)
        if (b.m_id == id)
            b.m_memo = text;
}

void PartyListMgr::UpdateBooking(int id, int value, int smallValue, const std::string& text) {
    m_updates[id] = Update{value, smallValue, text};
}

void PartyListMgr::RemoveCandidate(int id) {
    m_candidates.erase(id);
}

void PartyListMgr::RemoveEntryByName(const std::string& name) {
    for (auto it = m_candidates.begin(); it != m_candidates.end();)
        it = it->second == name ? m_candidates.erase(it) : std::next(it);
}

void PartyListMgr::OnPartyMemberLeft(const std::string& name) {
    RemoveEntryByName(name);
}

const PartyBookingData* PartyListMgr::FindBooking(int id) const {
    for (const PartyBookingData& b : m_bookings)
        if (b.m_id == id)
            return &b;
    return nullptr;
}

void PartyListMgr::AddApplicant(int id, int job, int level, const std::string& name) {
    if (std::none_of(m_applicants.begin(), m_applicants.end(),
                     [id](const PartyApplicantInfo& a) { return a.m_accountId == id; }))
        m_applicants.push_back(PartyApplicantInfo{id, job, int16_t(level), name});
}

void PartyListMgr::SetOwnAd(int level, const std::string& memo) {
    m_registeredLevel = level;
    m_ownMemo = memo;
}
