#pragma once
// A game mode without a map, as the mode manager runs it: a world with the local player and a
// camera over it, which the objects under test find through the mode manager.

#include <memory>

#include "gamemode/game_mode.h"
#include "world/view.h"
#include "world/world.h"

// Gives the mode a world without a map and a camera over it; no player yet.
inline void AttachMaplessWorld(CGameMode& mode) {
    mode.m_world = std::make_unique<CWorld>();
    mode.m_world->m_mode = &mode;
    mode.m_view = std::make_unique<CView>();
    mode.m_view->m_world = mode.m_world.get();
}

template <class Mode = CGameMode> std::unique_ptr<Mode> MakeMaplessGameMode() {
    auto mode = std::make_unique<Mode>();
    AttachMaplessWorld(*mode);
    mode->m_world->CreatePlayer();
    return mode;
}
