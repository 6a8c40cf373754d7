/*
 * Keeps the last navigation request and the player's cell in one shared manager, made on first
 * use.
 */
#include "world/navi_mgr.h"

#include <cstdlib>

CNaviMgr& CNaviMgr::GetInstance() {
    static CNaviMgr instance;
    return instance;
}

bool CNaviMgr::StartNavigation(const char* map, int kind, int options, int flag, int x, int y,
                               const char* secondName) {
    m_target = NaviTarget{map ? map : "", kind, options, flag, x, y, secondName ? secondName : ""};
    return false;
}

void CNaviMgr::OnPlayerMove(int cellX, int cellY) {
    m_playerCellX = cellX;
    m_playerCellY = cellY;
    // The range is a square: with the goal at (100, 100), cell (107, 93) ends guidance, (108, 100)
    // does not.
    if (m_isGuiding && std::abs(cellX - m_target.x) <= 7 && std::abs(cellY - m_target.y) <= 7)
        m_isGuiding = false;
}
