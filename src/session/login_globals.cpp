/*
 * Defines the globals that the login code shares with its windows, one copy of each; the plain
 * numbers start at zero, and the strings and vectors start empty.
 */
#include "session/login_globals.h"

int g_waitRawAccountId = 0;
ServerAddress g_charServerAddr;
ServerAddress g_zoneServerIp;
int g_selectedCharSlot = 0;
int g_charCount = 0;
int g_unitedCharCount = 0;
int g_enterCount = 0;
int g_firstMapEntry = 0;
int g_secondPwdState = 0;
uint32_t g_secondPwdSeed = 0;
uint32_t g_secondPwdValue = 0;
int g_secondPwdCreating = 0;
CHARACTER_INFO g_makeCharRecord;
uint32_t g_renameCharId = 0;
std::string g_renameNewName;
std::vector<BlockedChar> g_blockedCharList;
int g_blockedCharCount = 0;
int g_pingLogEnabled = 0;
std::vector<uint32_t> g_pingTimes;
uint32_t g_pingLogStart = 0;
