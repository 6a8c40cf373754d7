#pragma once
// The requests of the party advertisement windows, each posted at the length the packet-length
// table gives.

#include <cstdint>
#include <string>

// The registration of the own ad; the memo is cut to its 37-byte field, never half a character, so it ends in a zero.
void SendPartyBookingEnrol(int level, const std::string& memo);
// A search from the first ad (startId 0) or the next page after an ad id; always 11 ads wanted.
void SendPartyBookingSearch(int level, int32_t startId);
// The own ad ends.
void SendPartyBookingEnd();
// The own ad's memo; the text is cut to its 37-byte field, never half a character, so it ends in a zero.
void SendPartyBookingMemo(const std::string& memo);
// The requests that carry one ad or one applicant's account id.
void SendPartyBookingBlock(int32_t adId);
void SendPartyBookingApply(int32_t adId);
void SendPartyBookingDecline(int32_t accountId);
void SendPartyBookingCancelApply(int32_t adId);
void SendEquipmentView(int32_t accountId);
