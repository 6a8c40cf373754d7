#pragma once
// The guards that many of the mode's messages share before they send anything.

class CGameMode;

// An NPC talk runs, or one of the windows that hold items or mail is open (equipment, deal,
// storage, mail list, mail view, auction): dropping items on the ground is refused.
bool IsBlockedByWindows(const CGameMode& mode);
// The deal window is open: equipping, taking off and using items are refused.
bool IsDealOpen();
// The local player's skill lock is on: its attacks and its own skills are refused.
bool IsSkillLocked(const CGameMode& mode);
