#include "ui/windows/quest/navi_mgr.h"

CNaviMgr& CNaviMgr::GetInstance() {
    static CNaviMgr instance;
    return instance;
}
