#pragma once
// A test's game mode made the one the mode manager runs, and forgotten again after the test.

#include <cstdint>

#include "actors/player.h"
#include "app/mode_mgr.h"
#include "files/res_mgr.h"
#include "gamemode/game_mode.h"
#include "render/math/trig_tables.h"
#include "session/game_session.h"
#include "world/world.h"

// `mode`'s world has its local player; it and the account get `playerId`.
inline void RunGameMode(CGameMode& mode, uint32_t playerId) {
    InitTrigTables();
    g_modeMgr.m_curMode = &mode;
    g_modeMgr.m_curModeType = 1;
    mode.m_world->m_player->m_gid = playerId;
    g_session.m_accountId = playerId;
}

// After the test has destroyed its mode: every resource it loaded unloaded, no mode running.
inline void EndGameMode() {
    GetResMgr().UnloadAll();
    g_modeMgr.m_curMode = nullptr;
    g_modeMgr.m_curModeType = 0;
    g_session.m_accountId = 0;
}
