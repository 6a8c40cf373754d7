#pragma once
// The fixture map written into the bench data folder and entered as "field.rsw" by a new game
// mode, made the running one. Boxes answer OK, models load inline and frames follow each other
// at once (the pacer's sleep is not what is measured). `beforeEntry` puts further files in place
// before the map is read.

#include <memory>

#include "app/frame_pacing.h"
#include "app/mode_mgr.h"
#include "files/file_mgr.h"
#include "gamemode/game_mode.h"
#include "platform/window/message_box.h"
#include "session/game_session.h"
#include "startup/subsystem_seams.h"
#include "support/bench_scene.h"
#include "support/body_actor_sprites.h"
#include "support/world_fixture.h"
#include "world/model_loader.h"
#include "world/world.h"

// False when the map or its ground did not load.
template <typename BeforeEntry>
bool EnterFieldMap(std::unique_ptr<CGameMode>& mode, int cells, int playerCell,
                   BeforeEntry&& beforeEntry) {
    InstallSubsystemSeams();
    RegisterMapFixtureResources();
    platform::SetMessageBoxHandler([](const platform::MessageBoxRequest&) { return IDOK; });
    SetModelLoaderStarter([](CWorld*) { return true; });
    SetFrameSleeper([](uint32_t) {});
    MapFixture map;
    map.cells = cells;
    WriteMapFixture(BenchDataFolder().root, map);
    PutBodyActorSprites();
    beforeEntry();
    g_fileMgr.ForgetDiskListings();
    g_session.SetMapPosition(playerCell, playerCell, 0);
    mode = std::make_unique<CGameMode>();
    g_modeMgr.m_curMode = mode.get();
    g_modeMgr.m_curModeType = 1;
    mode->OnInit("field.rsw");
    return mode->m_world && mode->m_world->m_ground;
}
