/*
 * Keeps one shared manager, built on first use; a request only overwrites the stored target and
 * returns false.
 */
#include "ui/windows/quest/navi_mgr.h"

CNaviMgr& CNaviMgr::GetInstance() {
    static CNaviMgr instance;
    return instance;
}

bool CNaviMgr::StartNavigation(const char* map, int kind, int options, int flag, int x, int y,
                               const char* secondName) {
    m_target = NaviTarget{map ? map : "", kind, options, flag, x, y, secondName ? secondName : ""};
    return false;
}
