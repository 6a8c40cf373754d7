#pragma once
// A game frame scene whose frames are kept as the mode files them, so that a benchmark can time
// the same draws queued directly; its windows and scripts go with it.

#include <lua.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/frame_pacing.h"
#include "app/lua_host.h"
#include "app/mode_mgr.h"
#include "common/client_locale.h"
#include "demo_folder.h"
#include "files/effect_anim.h"
#include "files/file_mgr.h"
#include "files/res_mgr.h"
#include "files/sprite.h"
#include "gamemode/game_mode.h"
#include "platform/window/message_box.h"
#include "render/device/renderer.h"
#include "render/world/actor_pick_node.h"
#include "session/game_session.h"
#include "startup/subsystem_seams.h"
#include "support/bench_frames.h"
#include "support/bench_scene.h"
#include "support/kept_polys.h"
#include "support/world_fixture.h"
#include "support/world_scene.h"
#include "text/language_env.h"
#include "text/msg_string.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/windows/window_factories.h"
#include "world/model_loader.h"
#include "world/view.h"
#include "world/world.h"

struct GameFrameScene : SpriteFrameScene {
    CLuaHost scripts;
    std::vector<KeptPoly> kept;
    std::vector<KeptDualQuad> keptDual;
    size_t unkept = 0; // filed by the frame, in a shape not kept

    // The program's seams and resources, no box that waits and no frame pacing, and the demo's
    // archive written into the benchmark's folder and registered.
    static bool WriteDemoData() {
        InstallSubsystemSeams();
        RegisterMapFixtureResources();
        RegisterEffectAnimResources();
        platform::SetMessageBoxHandler([](const platform::MessageBoxRequest&) { return IDOK; });
        SetModelLoaderStarter([](CWorld*) { return true; });
        // Frames follow each other at once: the pacer's sleep is not what is measured.
        SetFrameSleeper([](uint32_t) {});
        return WriteDemoFolder(BenchDataFolder().root.string(), kDemoDefaultPort, nullptr) &&
               g_fileMgr.AddPak(kDemoArchiveName);
    }

    // The demo's service: its own texts in code page 949, read once the folder holds every file.
    static void UseDemoTexts() {
        g_fileMgr.ForgetDiskListings();
        g_serviceType = kServiceKorea;
        SetLanguageEnv({949, false, nullptr});
        LoadMsgStringTable();
    }

    // The game mode made current and entered on the world at the cell; false without its ground.
    bool EnterMap(const std::string& world, int cellX, int cellY) {
        g_session.SetMapPosition(cellX, cellY, 0);
        mode = std::make_unique<CGameMode>();
        g_modeMgr.m_curMode = mode.get();
        g_modeMgr.m_curModeType = 1;
        mode->OnInit(world.c_str());
        return mode->m_world && mode->m_world->m_ground;
    }

    // An actor of the sprite (its name without ".spr" and ".act"); null when it does not load.
    static CGameActor* MakeSpriteActor(const std::string& sprite, uint32_t gid, float x, float z) {
        auto* body = dynamic_cast<CSprRes*>(GetResMgr().GetRes((sprite + ".spr").c_str()));
        auto* acts = dynamic_cast<CActRes*>(GetResMgr().GetRes((sprite + ".act").c_str()));
        return body && acts ? MakeBodyActor(gid, body, acts, x, z) : nullptr;
    }

    // The window manager at the screen's size with the window classes, the scripts the windows
    // call and the player's values the basic window shows.
    bool StartWindows(int width, int height, const char* script) {
        g_windowMgr.SetSize(width, height);
        RegisterWindowFactories();
        scripts.Open();
        if (luaL_dostring(scripts.GetState(), script) != 0)
            return false;
        g_session.m_luaHost = &scripts;
        g_session.m_hp = 60;
        g_session.m_maxHp = 100;
        g_session.m_sp = 20;
        g_session.m_maxSp = 30;
        g_session.m_baseLevel = 3;
        return true;
    }

    // The polygons of one frame as the mode files them, not drawn.
    void KeepOneFrame() {
        g_renderer->BeginFrame();
        g_actorPicker.Clear();
        mode->m_view->Render();
        g_windowMgr.Render();
        unkept += KeepFiledFrame(kept, keptDual);
        g_renderer->ResetLists();
    }

    ~GameFrameScene() {
        g_windowMgr.RemoveAllWindows();
        g_session.m_luaHost = nullptr;
    }
};
