#include "gamemode/game_mode.h"

#include "actors/mouse_pointer.h"
#include "actors/player.h"
#include "files/altitude.h"
#include "render/world/path_finder.h"
#include "world/world.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>

bool CGameMode::IsReachableCell(int32_t cellX, int32_t cellY) const {
    if (!m_world || !m_world->m_player)
        return false;
    const C3dAttr* attr = m_world->m_attr;
    if (!attr)
        return true;
    if (!attr->IsWalkable(cellX, cellY))
        return false;
    int32_t px = 0, py = 0;
    WorldToCell(m_world->m_player->m_pos.x, m_world->m_player->m_pos.z, px, py);
    if (px == cellX && py == cellY)
        return true;
    PathInfo path;
    PathRequest request;
    request.startX = px;
    request.startY = py;
    request.goalX = cellX;
    request.goalY = cellY;
    request.speed = 150;
    request.path = &path;
    return g_pathFinder.GetAttr() == attr && g_pathFinder.FindPath(request);
}

bool CGameMode::FindReachableCell(int32_t* cellX, int32_t* cellY) const {
    constexpr int kSearchLimit = 150;
    if (!cellX || !cellY || !m_world || !m_world->m_player)
        return false;
    int32_t px = 0, py = 0;
    WorldToCell(m_world->m_player->m_pos.x, m_world->m_player->m_pos.z, px, py);
    const int32_t dx = px - *cellX, dy = py - *cellY;
    const int steps = std::max(std::abs(dx), std::abs(dy));
    for (int i = 0; i <= std::min(steps, kSearchLimit); ++i) {
        const int32_t x = *cellX + int32_t(std::lround(double(dx) * i / std::max(steps, 1)));
        const int32_t y = *cellY + int32_t(std::lround(double(dy) * i / std::max(steps, 1)));
        if (IsReachableCell(x, y)) {
            *cellX = x;
            *cellY = y;
            return true;
        }
    }
    return false;
}

void CGameMode::CreateMousePointer() {
    m_mousePointer = nullptr;
    if (!m_world)
        return;
    auto* marker = new (std::nothrow) CMousePointer;
    if (!marker)
        return;
    m_world->m_objects.push_back(marker);
    m_mousePointer = marker;
}
