#pragma once
// The actor a zone packet names: the player's own actor for the own account id, else the
// world's actor of the id; null without a world or an actor.

#include <cstdint>

#include "actors/player.h"
#include "gamemode/game_mode.h"
#include "session/game_session.h"
#include "world/world.h"

inline CGameActor* PacketActor(const CGameMode& mode, uint32_t id) {
    if (!mode.m_world)
        return nullptr;
    if (id == g_session.m_accountId)
        return mode.m_world->m_player;
    return mode.m_world->GetActor(id);
}

// The world's actor of the id only, the own one included when it is listed.
inline CGameActor* WorldActor(const CGameMode& mode, uint32_t id) {
    return mode.m_world ? mode.m_world->GetActor(id) : nullptr;
}

// The session's copy of the player's own look for the look kinds both look packets share
// (head, weapon, three accessories, two palettes); null for any other kind.
inline int* OwnLookCopy(CGameSession& s, int kind) {
    switch (kind) {
    case 1:
        return &s.m_ownHead;
    case 2:
        return &s.m_ownWeapon;
    case 3:
        return &s.m_ownAccessory;
    case 4:
        return &s.m_ownAccessory2;
    case 5:
        return &s.m_ownAccessory3;
    case 6:
        return &s.m_ownHeadPalette;
    case 7:
        return &s.m_ownBodyPalette;
    default:
        return nullptr;
    }
}
