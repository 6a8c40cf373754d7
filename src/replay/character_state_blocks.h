#pragma once
// The character's own values a recording stores once at its start: kind 3 the character values,
// kind 4 the status values. Restoring puts them back into the session as they stood.

#include <cstdint>
#include <vector>

class CGameSession;

inline constexpr int kSessionStateBlock = 3;
inline constexpr int kStatusStateBlock = 4;

std::vector<uint8_t> SerializeSessionState(const CGameSession& session);
// The offset after the block's end, or -1 for a missing block or a wrong start (nothing changed).
int RestoreSessionState(CGameSession& session, const std::vector<uint8_t>& block);

std::vector<uint8_t> SerializeStatusState(const CGameSession& session);
// As above; the status windows are invalidated when the block's end is read.
int RestoreStatusState(CGameSession& session, const std::vector<uint8_t>& block);
