#pragma once
// Objects of the UI framework that live from before the entry point until after it returns.

#include <cstdint>
#include <string>
#include <vector>

class CSkinMgr;
class CSnapMgr;
class UIWindowMgr;

struct StatusTimer {
    int statusId = 0;
    uint32_t endTime = 0;
};

extern CSkinMgr g_skinMgr;
extern const std::string g_basicSkinName;
extern CSnapMgr g_snapMgr;
extern UIWindowMgr g_windowMgr;
extern std::vector<StatusTimer> g_statusTimers;
