#pragma once
// State a recording stores of the session's lists: the member sub-blocks of the party and friend
// lists, the shortcut block (kind 13), and the pseudo packets written as a recording's first
// records (the map property and the three skill lists), which the pump's own handlers rebuild
// the session from when the replay plays.

#include <cstddef>
#include <cstdint>
#include <list>
#include <vector>

#include "session/member_info.h"

class CGameSession;

inline constexpr int kQuestStateBlock = 6;
inline constexpr int kPartyStateBlock = 7;
inline constexpr int kItemStateBlock = 8;
inline constexpr int kCompanionStateBlock = 9;
inline constexpr int kMemorialStateBlock = 10;
inline constexpr int kShortcutStateBlock = 13;

// One member as a sub-block (tags 251 to 260).
std::vector<uint8_t> WriteMemberInfoBlock(const MemberInfo& member);
// The bytes the sub-block used, or -1 when it is empty or does not start with its start tag.
int ReadMemberInfoBlock(MemberInfo& member, const uint8_t* data, size_t size);
// Sub-block after sub-block appended to the list, up to the first that cannot be read.
void ReadMemberListBlock(std::list<MemberInfo>& list, const uint8_t* data, size_t size);
std::vector<uint8_t> WriteMemberListBlock(const std::list<MemberInfo>& list);

// Kind 6: one 196-byte entry per quest, in list order. Restoring empties the list once the
// block's start is accepted.
std::vector<uint8_t> SerializeQuestState(const CGameSession& session);
int RestoreQuestState(CGameSession& session, const std::vector<uint8_t>& block);

// Kind 7: the party-invite setting, the set-up and party names, the party members and the
// friends.
// Restoring empties both lists first, so a second replay in one run duplicates nobody.
std::vector<uint8_t> SerializePartyState(const CGameSession& session);
int RestorePartyState(CGameSession& session, const std::vector<uint8_t>& block);

// Kind 8: the exchange money, the item lists and the ten-slot arrays, each item as its own
// replay sub-block. Restoring empties each list before its items are appended.
std::vector<uint8_t> SerializeItemState(const CGameSession& session);
int RestoreItemState(CGameSession& session, const std::vector<uint8_t>& block);

// Kind 9: the homunculus's, the mercenary's, the pet's and the fourth companion's values.
std::vector<uint8_t> SerializeCompanionState(const CGameSession& session);
int RestoreCompanionState(CGameSession& session, const std::vector<uint8_t>& block);

// Kind 10: the memorial dungeon's values and name, with whether its window was open.
std::vector<uint8_t> SerializeMemorialDungeonState(const CGameSession& session);
// The values alone; windowOpen is what the block says of the window (0 when it says nothing).
int ReadMemorialDungeonState(CGameSession& session, const std::vector<uint8_t>& block,
                             int& windowOpen);
// The values, then the window made again when it was open.
int RestoreMemorialDungeonState(CGameSession& session, const std::vector<uint8_t>& block);

// Kind 13: the 36 shortcut slots and the two after them, in the zone server's 7-byte form.
std::vector<uint8_t> SerializeShortcutState(const CGameSession& session);
int RestoreShortcutState(CGameSession& session, const std::vector<uint8_t>& block);

// 0x1d6 with the low 16 bits of the map property type.
std::vector<uint8_t> MakeMapPropertyPacket(const CGameSession& session);
// 0x10f, 0x235 and 0x29d from the player's, the homunculus's and the mercenary's skill list;
// empty for any other id.
std::vector<uint8_t> MakeSkillListPacket(const CGameSession& session, int id);
