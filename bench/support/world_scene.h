#pragma once
// The set-up of the world frame benchmarks: the device with the sprite and action loaders, a
// camera 400 units back over the mode's world, and the actors filed into it.

#include "actors/game_actor.h"
#include "app/mode_mgr.h"
#include "files/action.h"
#include "files/palette.h"
#include "files/sprite.h"
#include "gamemode/game_mode.h"
#include "render/device/renderer.h"
#include "render/device/sprite_resource_seams.h"
#include "render/math/trig_tables.h"
#include "render/world/actor_pick_node.h"
#include "support/bench_frames.h"
#include "support/scene_teardown.h"
#include "world/view.h"
#include "world/world.h"

// False when no OpenGL context can be had.
inline bool StartSpriteBenchDevice(int width, int height) {
    if (!StartBenchDevice(width, height))
        return false;
    InitTrigTables();
    InstallSpriteResourceSeams();
    RegisterSpriteResources();
    RegisterActionResources();
    return true;
}

// Makes `mode` the running game mode, seen through `view` without fog, every pixel picking.
inline void LookAtWorld(CGameMode& mode, Matrix& view, int width, int height) {
    mode.m_view->m_distance = 400.0f;
    g_modeMgr.m_curMode = &mode;
    g_modeMgr.m_curModeType = 1;
    view.MakeTranslation(0.0f, 0.0f, 400.0f);
    g_renderer->SetFog(false);
    g_actorPicker.Build(1, 0, 0, width, height);
}

inline void AddActor(CWorld& world, CGameActor* actor) {
    world.m_objects.push_back(actor);
    world.m_actors.push_back(actor);
}

// An actor of the monster job drawn from `body` and `acts`, on the ground at (x, z).
template <class Actor = CGameActor>
inline Actor* MakeBodyActor(uint32_t gid, CSprRes* body, CActRes* acts, float x, float z) {
    auto* a = new Actor;
    a->m_gid = gid;
    a->m_job = 1002;
    a->SetSpriteRes(body);
    a->SetActRes(acts);
    a->m_pos.Set(x, 0.0f, z);
    return a;
}

// Kept until the benchmarks have run, then torn down before the managers go. The data folder is
// made first.
template <class Scene> Scene& KeptScene() {
    BenchDataFolder();
    return BenchScene<Scene>();
}
