// What the game mode does for the world when it loads a map and when its objects go.

#include <algorithm>

#include "actors/mouse_pointer.h"
#include "gamemode/game_mode.h"

void CGameMode::SetMapBounds(const int32_t bounds[4]) {
    std::copy(bounds, bounds + 4, m_mapBounds);
}

void CGameMode::ForgetObject(const CGameObject* object) {
    if (object == m_mousePointer)
        m_mousePointer = nullptr;
}
