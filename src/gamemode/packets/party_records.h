#pragma once
// What the party packets and the party lists share: a member record as the member packets carry
// it, and the member's mini-map mark kept or dropped by its map.

#include "session/member_info.h"

class CGameMode;
class PacketIn;

// The record at offset 2 of the member packets: account id, role, state, member and map names.
MemberInfo ReadPartyMemberRecord(const PacketIn& packet);
// Another member's mark goes when the member is offline or on another map (the names compared
// without their three-letter extensions); the player's own record keeps it.
void UpdatePartyMemberMark(CGameMode& mode, const MemberInfo& member);

#include <cstdint>
#include <string>

#include "session/party_list_mgr.h"

// An advertisement as the list shows it: " hh : mm " of the local registration time, the name
// twice, the level range "lo~hi" (hi is lo + 15, or the top level above it), the memo.
inline constexpr int kBookingTopLevel = 150, kBookingLevelSpan = 15;
PartyBookingData MakeBookingEntry(int id, uint32_t registerTime, const std::string& name, int level,
                                  const std::string& memo);
