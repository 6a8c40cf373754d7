// A frame of 1,000 actors (three-layer bodies with shadows, half of them walking, pick records
// filed) stepped and drawn into the offscreen device, against filing the same quads with
// AllocQuad and AddPoly. Both count their allocations once warm.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "actors/game_actor.h"
#include "app/mode_mgr.h"
#include "files/action.h"
#include "files/altitude.h"
#include "files/palette.h"
#include "files/res_mgr.h"
#include "files/sprite.h"
#include "gamemode/game_mode.h"
#include "render/device/device.h"
#include "render/device/renderer.h"
#include "render/device/sprite_resource_seams.h"
#include "render/math/trig_tables.h"
#include "render/world/actor_pick_node.h"
#include "render/world/view.h"
#include "render/world/world.h"
#include "session/game_session.h"
#include "support/allocation_counter.h"
#include "support/filed_quads.h"
#include "support/sprite_writers.h"
#include "support/temp_data_folder.h"
#include "support/test_device.h"

namespace {

constexpr int kActors = 1000;
constexpr int kWidth = 640, kHeight = 480;

// Made before any resource is loaded, so it is removed after the resource manager has gone.
TempDataFolder& Folder() {
    static TempDataFolder folder;
    return folder;
}

struct Scene {
    std::unique_ptr<CGameMode> mode;
    C3dAttr attr;
    Matrix view;
    std::vector<FiledQuad> filed;
    bool ready = false;

    void Put(const std::string& name, const std::vector<uint8_t>& bytes) {
        Folder().Put("data/sprite/" + name, std::string(bytes.begin(), bytes.end()));
    }

    bool Start() {
        if (ready)
            return true;
        TestDeviceSetup setup;
        setup.width = kWidth;
        setup.height = kHeight;
        if (!StartTestDevice(setup))
            return false;
        InitTrigTables();
        InstallSpriteResourceSeams();
        RegisterSpriteResources();
        RegisterActionResources();
        SpriteFixture spr;
        for (int i = 0; i < 3; ++i) {
            SpriteFrameFixture f;
            f.width = 16;
            f.height = 24;
            f.indexes.assign(16 * 24, uint8_t(1 + i));
            spr.paletteFrames.push_back(f);
        }
        for (int i = 4; i < 16; ++i)
            spr.palette[size_t(i)] = 200;
        Put("body.spr", WriteSprite(spr));
        Put("shadow.spr", WriteSprite(spr));
        ActionFixture act;
        ActionFrameFixture frame;
        for (int l = 0; l < 3; ++l) {
            ActionLayerFixture layer;
            layer.x = -8;
            layer.y = -24 + 4 * l;
            layer.spriteIndex = l;
            frame.layers.push_back(layer);
        }
        act.actions.assign(104, std::vector<ActionFrameFixture>(8, frame));
        Put("body.act", WriteAction(act));
        ActionFixture shadow;
        ActionFrameFixture sframe;
        ActionLayerFixture slayer;
        slayer.x = -8;
        slayer.y = -4;
        sframe.layers = {slayer};
        shadow.actions = {{sframe}};
        Put("shadow.act", WriteAction(shadow));

        mode = std::make_unique<CGameMode>();
        mode->m_world = std::make_unique<CWorld>();
        mode->m_world->m_mode = mode.get();
        mode->m_view = std::make_unique<CView>();
        mode->m_view->m_world = mode->m_world.get();
        mode->m_view->m_distance = 400.0f;
        g_modeMgr.m_curMode = mode.get();
        g_modeMgr.m_curModeType = 1;
        attr.SetSize(200, 200);
        mode->m_world->m_attr = &attr;
        view.MakeTranslation(0.0f, 0.0f, 400.0f);
        g_renderer->SetFog(false);
        g_actorPicker.Build(1, 0, 0, kWidth, kHeight);

        auto* body = dynamic_cast<CSprRes*>(GetResMgr().GetRes("body.spr"));
        auto* acts = dynamic_cast<CActRes*>(GetResMgr().GetRes("body.act"));
        const uint32_t now = g_session.GetServerTime();
        for (int i = 0; i < kActors; ++i) {
            auto* a = new CGameActor;
            a->m_gid = uint32_t(i + 1);
            a->m_job = 1002;
            a->SetSpriteRes(body);
            a->SetActRes(acts);
            a->m_pos.Set(float(i % 40) * 3.5f - 70.0f, 0.0f, float(i / 40) * 2.0f - 25.0f);
            if (i % 2) {
                // A long walk that never arrives during the benchmark.
                a->m_path.m_cells = {PathCell{100, 100, 0, now},
                                     PathCell{199, 100, 0, now + 100000000u}};
                a->SetState(1, 0);
            } else {
                a->SetState(0, 0);
            }
            mode->m_world->m_objects.push_back(a);
            mode->m_world->m_actors.push_back(a);
        }
        ready = true;
        return true;
    }
};

// Kept to the end of the program: the resource manager and the picker's kept entries are gone
// before function statics made after them would be destroyed.
Scene& GetScene() {
    Folder();
    static Scene* scene = new Scene;
    return *scene;
}

void BM_ActorFrame(benchmark::State& state) {
    RunFrames(state, GetScene(), false);
}
void BM_DirectQuads(benchmark::State& state) {
    RunFrames(state, GetScene(), true);
}
BENCHMARK(BM_ActorFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DirectQuads)->Unit(benchmark::kMillisecond);

} // namespace
