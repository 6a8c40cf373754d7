#pragma once
// Objects of the UI framework that live from before the entry point until after it returns.

#include <string>

#include "session/status_timers.h"

class CSkinMgr;
class CSnapMgr;
class UIWindowMgr;

extern CSkinMgr g_skinMgr;
extern const std::string g_basicSkinName;
extern CSnapMgr g_snapMgr;
extern UIWindowMgr g_windowMgr;
