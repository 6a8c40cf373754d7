#include "gamemode/game_mode.h"

#include "actors/mouse_pointer.h"
#include "render/world/world.h"

#include <new>

void CGameMode::WorldToCell(float x, float z, int32_t& cellX, int32_t& cellY) const {
    if (!m_world) {
        cellX = cellY = 0;
        return;
    }
    m_world->WorldToCell(x, z, cellX, cellY);
}

// Names arrive with the name packets, which are not handled yet.
std::string CGameMode::GetActorName(uint32_t) const {
    return {};
}

// Corpses and projectiles are kinds of their own still to come; until then the requests make
// nothing.

void CGameMode::MakeCorpse(const Vector3d&, const char*, const char*, int, int, float) {}

void CGameMode::ShootProjectileEffect(const Vector3d&, uint32_t, int, int) {}

void CGameMode::MakeMandraAttackEffect(uint32_t, int, int) {}

void CGameMode::LaunchEffectToTarget(int, CGameActor*, CGameActor*, int) {}

void CGameMode::ShootArrowEffect(const Vector3d&, const Vector3d&, int) {}

void CGameMode::SpawnEffectLauncher(int, const Vector3d&, int) {}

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
