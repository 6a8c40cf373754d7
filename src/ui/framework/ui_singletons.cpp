#include "ui/framework/ui_singletons.h"

#include "session/session_events.h"
#include "ui/framework/skin_mgr.h"
#include "ui/framework/snap_mgr.h"
#include "ui/framework/ui_window_mgr.h"

// Defined in one file so that they are built in this order and destroyed in reverse.
CSkinMgr g_skinMgr;
const std::string g_basicSkinName = kBasicSkinName;
CSnapMgr g_snapMgr;
UIWindowMgr g_windowMgr;
