// A whole game frame (OnUpdate with an idle packet pump) of 200 actors on the fixture map, drawn
// into the offscreen device, against the actor frame of the same 200 actors (their step and
// their quads filed and drawn, nothing else). Both count their allocations once warm.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "actors/game_actor.h"
#include "app/frame_pacing.h"
#include "app/mode_mgr.h"
#include "files/file_mgr.h"
#include "files/res_mgr.h"
#include "files/sprite.h"
#include "gamemode/game_mode.h"
#include "platform/window/message_box.h"
#include "session/game_session.h"
#include "startup/subsystem_seams.h"
#include "support/bench_scene.h"
#include "support/bitmap_writer.h"
#include "support/field_map_mode.h"
#include "support/body_actor_sprites.h"
#include "support/filed_quads.h"
#include "support/world_fixture.h"
#include "support/world_scene.h"
#include "world/model_loader.h"
#include "world/view.h"
#include "world/world.h"

namespace {

constexpr int kWidth = 640, kHeight = 480;
constexpr int kActors = 200;
// A small fixture map (8 ground cells a side, 16 altitude cells) keeps the ground out of the
// comparison; the player stands in its middle.
constexpr int kMapCells = 8;
constexpr int kPlayerCell = 8;
constexpr int kWaterFrames = 32;

struct GameScene : SpriteFrameScene {

    bool Start() {
        return StartOnce(kWidth, kHeight, [this] { return Build(); });
    }

    bool Build() {
        // A map's water pictures come with it; without them every step would look for them.
        const bool entered = EnterFieldMap(mode, kMapCells, kPlayerCell, [] {
            for (int frame = 0; frame < kWaterFrames; ++frame) {
                char name[64];
                std::snprintf(name, sizeof name, "data/texture/워터/water0%02d.jpg", frame);
                PutBenchFile(name, MakeSolidJpeg(8, 8, 0x3060C0));
            }
        });
        if (!entered)
            return false;
        AddActors();
        mode->OnUpdate(); // the camera settles on its matrix
        view = mode->m_view->m_viewMatrix;
        return true;
    }

    void AddActors() {
        auto* body = dynamic_cast<CSprRes*>(GetResMgr().GetRes("body.spr"));
        auto* acts = dynamic_cast<CActRes*>(GetResMgr().GetRes("body.act"));
        const uint32_t now = g_session.GetServerTime();
        for (int i = 0; i < kActors; ++i) {
            CGameActor* a = MakeBodyActor(uint32_t(i + 1), body, acts, float(i % 20) * 7.0f - 70.0f,
                                          float(i / 20) * 5.0f - 25.0f);
            if (i % 2) {
                // A long walk across the map that never arrives during the benchmark.
                a->m_path.m_cells = {PathCell{2, kPlayerCell, 0, now},
                                     PathCell{2 * kMapCells - 2, kPlayerCell, 0, now + 100000000u}};
                a->SetState(1, 0);
            } else {
                a->SetState(0, 0);
            }
            AddActor(*mode->m_world, a);
        }
    }
};

void BM_GameFrame(benchmark::State& state) {
    GameScene& scene = KeptScene<GameScene>();
    RunWarmFrames(state, scene.Start(), 3, [&] { scene.mode->OnUpdate(); });
}

void BM_ActorFrameOfTheSameActors(benchmark::State& state) {
    RunFrames(state, KeptScene<GameScene>(), false);
}

BENCHMARK(BM_GameFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ActorFrameOfTheSameActors)->Unit(benchmark::kMillisecond);

} // namespace
