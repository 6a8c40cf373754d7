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

void CGameMode::WorldToCell(float x, float z, int32_t& cellX, int32_t& cellY) const {
    if (!m_world) {
        cellX = cellY = 0;
        return;
    }
    m_world->WorldToCell(x, z, cellX, cellY);
}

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

void CGameMode::WorldToSubCell(float x, float z, int32_t& cellX, int32_t& cellY, int32_t& subX,
                               int32_t& subY) const {
    const C3dAttr* attr = m_world ? m_world->m_attr : nullptr;
    if (!attr || attr->m_cellSize == 0) {
        cellX = cellY = subX = subY = 0;
        return;
    }
    auto axis = [&](float v, int32_t cells, int32_t& cell, int32_t& sub) {
        const double f = double(cells / 2) + double(v) / double(attr->m_cellSize);
        // Positions come from packets and files: far off every map they stay off it.
        const double held = std::isfinite(f) ? std::clamp(f, -1e9, 1e9) : 1e9;
        const double floored = std::floor(held);
        cell = int32_t(floored);
        sub = int32_t(std::fmod(std::floor((held - floored) * 16.0), 16.0));
    };
    axis(x, attr->m_width, cellX, subX);
    axis(z, attr->m_height, cellY, subY);
}

// Flown effects come with the effect subsystem.
void CGameMode::LaunchEffectToTarget(int, CGameActor*, CGameActor*, int) {}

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
