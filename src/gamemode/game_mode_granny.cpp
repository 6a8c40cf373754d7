/*
 * Builds a corpse from a model name, places and turns it, then adds it to the world's list;
 * returns null without a world or memory.
 */
#include "gamemode/game_mode.h"

#include <new>

#include "actors/granny_corpse.h"
#include "world/world.h"

CGameObject* CGameMode::MakeGrannyCorpse(const char* modelName, const Vector3d& pos,
                                         float rotation) {
    if (!m_world)
        return nullptr;
    auto* corpse = new (std::nothrow) CGrannyCorpse3d(modelName);
    if (!corpse)
        return nullptr;
    corpse->m_pos = pos;
    corpse->m_modelRotation = rotation;
    m_world->m_objects.push_back(corpse);
    return corpse;
}
