/*
 * Builds the mouse pointer object and registers it in the world's object list; m_mousePointer
 * stays null when there is no world or allocation fails.
 */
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
