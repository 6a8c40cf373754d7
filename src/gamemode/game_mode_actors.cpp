#include "gamemode/game_mode.h"

#include "actors/mouse_pointer.h"
#include "files/altitude.h"
#include "render/world/world.h"

#include <algorithm>
#include <cmath>
#include <new>

void CGameMode::WorldToCell(float x, float z, int32_t& cellX, int32_t& cellY) const {
    if (!m_world) {
        cellX = cellY = 0;
        return;
    }
    m_world->WorldToCell(x, z, cellX, cellY);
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

// Names arrive with the name packets, which are not handled yet.
std::string CGameMode::GetActorName(uint32_t) const {
    return {};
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
