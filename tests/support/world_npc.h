#pragma once
// An NPC actor put straight into the game mode's world, for tests that need one standing there
// without the appearance packet that brings it.

#include <cstdint>
#include <new>

#include "actors/npc.h"
#include "gamemode/game_mode.h"
#include "world/world.h"

// Null without a world; the world owns the actor.
inline CNpc* MakeNpc(CGameMode& mode, uint32_t id) {
    if (!mode.m_world)
        return nullptr;
    auto* npc = new (std::nothrow) CNpc;
    if (!npc)
        return nullptr;
    npc->m_gid = id;
    mode.m_world->m_objects.push_back(npc);
    mode.m_world->m_actors.push_back(npc);
    return npc;
}
