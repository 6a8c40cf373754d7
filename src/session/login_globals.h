#pragma once
// Values the login road shares with the windows of the login screens and the game mode.

#include <cstdint>
#include <string>
#include <vector>

#include "net/connection.h"
#include "session/character_info.h"

// 1 while the character server's 4 raw bytes (the account id) are awaited.
extern int g_waitRawAccountId;
extern ServerAddress g_charServerAddr;
extern ServerAddress g_zoneServerIp;
extern int g_selectedCharSlot;
extern int g_charCount;
extern int g_unitedCharCount;
extern int g_enterCount;
extern int g_firstMapEntry;
// Second password: the mode state 7 reads, the keypad seed, the value and whether one is made.
extern int g_secondPwdState;
extern uint32_t g_secondPwdSeed;
extern uint32_t g_secondPwdValue;
extern int g_secondPwdCreating;
// The record the character-make window fills; the rename window's character and new name.
extern CHARACTER_INFO g_makeCharRecord;
extern uint32_t g_renameCharId;
extern std::string g_renameNewName;

struct BlockedChar {
    uint32_t charId = 0;
    char text[21] = {};
};
extern std::vector<BlockedChar> g_blockedCharList;
extern int g_blockedCharCount;

// The latency log of "PingLog.txt".
extern int g_pingLogEnabled;
extern std::vector<uint32_t> g_pingTimes;
extern uint32_t g_pingLogStart;
