#pragma once
// A game frame scene whose frames are kept as the mode files them, so that a benchmark can time
// the same draws queued directly; its windows and scripts go with it.

#include <cstddef>
#include <vector>

#include "app/lua_host.h"
#include "render/device/renderer.h"
#include "render/world/actor_pick_node.h"
#include "session/game_session.h"
#include "support/bench_scene.h"
#include "support/kept_polys.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "world/view.h"

struct GameFrameScene : SpriteFrameScene {
    CLuaHost scripts;
    std::vector<KeptPoly> kept;
    std::vector<KeptDualQuad> keptDual;
    size_t unkept = 0; // filed by the frame, in a shape not kept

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
