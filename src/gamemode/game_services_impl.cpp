// What the game mode does for the world when it loads a map and when its objects go, and for a
// replayed window that restores its list.

#include <algorithm>

#include "actors/mouse_pointer.h"
#include "gamemode/game_mode.h"
#include "gamemode/packets/zone_dispatch.h"

void CGameMode::SetMapBounds(const int32_t bounds[4]) {
    std::copy(bounds, bounds + 4, m_mapBounds);
}

void CGameMode::ForgetObject(const CGameObject* object) {
    if (object == m_mousePointer)
        m_mousePointer = nullptr;
}

void CGameMode::RestoreItemListPacket(bool cardTargets, const PacketIn& packet) {
    if (cardTargets)
        OnCardTargetList(*this, packet);
    else
        OnIdentifyList(*this, packet);
}
