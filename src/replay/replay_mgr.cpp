#include "replay/replay_mgr.h"

CReplayMgr* CReplayMgr::GetInstance() {
    static CReplayMgr instance;
    return &instance;
}
