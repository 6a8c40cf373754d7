#pragma once
// Objects of the UI framework that live from before the entry point until after it returns.

#include <cstdint>
#include <string>
#include <vector>

class CSkinMgr;
class CSnapMgr;
class UIWindowMgr;

// One running status of the own character: its id, its end time in ms (999999 and 0: no end),
// the value it came with and a spare word kept 0.
struct StatusTimer {
    int statusId = 0;
    uint32_t endTime = 0;
    int32_t value = 0;
    int32_t spare = 0;
};

extern CSkinMgr g_skinMgr;
extern const std::string g_basicSkinName;
extern CSnapMgr g_snapMgr;
extern UIWindowMgr g_windowMgr;
extern std::vector<StatusTimer> g_statusTimers;
