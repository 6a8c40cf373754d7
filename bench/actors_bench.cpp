// A frame of 1,000 actors (three-layer bodies with shadows, half of them walking, pick records
// filed) stepped and drawn into the offscreen device, against filing the same quads with
// AllocQuad and AddPoly; the same for 500 monsters of the NPC actor class. All count their
// allocations once warm. The same with 2,000 actors.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "actors/game_actor.h"
#include "actors/npc.h"
#include "files/altitude.h"
#include "files/res_mgr.h"
#include "files/sprite.h"
#include "session/game_session.h"
#include "support/bench_scene.h"
#include "support/body_actor_sprites.h"
#include "support/filed_quads.h"
#include "support/mapless_game_mode.h"
#include "support/world_scene.h"

namespace {

constexpr int kWidth = 640, kHeight = 480;

template <class Actor, int kActors> struct Scene : SpriteFrameScene {
    C3dAttr attr;

    bool Start() {
        return StartOnce(kWidth, kHeight, [this] { return Build(); });
    }

    bool Build() {
        PutBodyActorSprites();

        mode = std::make_unique<CGameMode>();
        AttachMaplessWorld(*mode);
        LookAtWorld(*mode, view, kWidth, kHeight);
        attr.SetSize(200, 200);
        mode->m_world->m_attr = &attr;

        auto* body = dynamic_cast<CSprRes*>(GetResMgr().GetRes("body.spr"));
        auto* acts = dynamic_cast<CActRes*>(GetResMgr().GetRes("body.act"));
        const uint32_t now = g_session.GetServerTime();
        for (int i = 0; i < kActors; ++i) {
            Actor* a =
                MakeBodyActor<Actor>(uint32_t(i + 1), body, acts, float(i % 40) * 3.5f - 70.0f,
                                     float(i / 40) * 2.0f - 25.0f);
            if (i % 2) {
                // A long walk that never arrives during the benchmark.
                a->m_path.m_cells = {PathCell{100, 100, 0, now},
                                     PathCell{199, 100, 0, now + 100000000u}};
                a->SetState(1, 0);
            } else {
                a->SetState(0, 0);
            }
            AddActor(*mode->m_world, a);
        }
        return true;
    }
};

using ActorScene = Scene<CGameActor, 1000>;
using NpcScene = Scene<CNpc, 500>;
// Twice the actors in the same view: per-actor work that grows with the scene shows here.
using CrowdScene = Scene<CGameActor, 2000>;

void BM_ActorFrame(benchmark::State& state) {
    RunFrames(state, KeptScene<ActorScene>(), false);
}
void BM_DirectQuads(benchmark::State& state) {
    RunFrames(state, KeptScene<ActorScene>(), true);
}
void BM_NpcFrame(benchmark::State& state) {
    RunFrames(state, KeptScene<NpcScene>(), false);
}
void BM_NpcDirectQuads(benchmark::State& state) {
    RunFrames(state, KeptScene<NpcScene>(), true);
}
void BM_CrowdFrame(benchmark::State& state) {
    RunFrames(state, KeptScene<CrowdScene>(), false);
}
void BM_CrowdDirectQuads(benchmark::State& state) {
    RunFrames(state, KeptScene<CrowdScene>(), true);
}
BENCHMARK(BM_ActorFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DirectQuads)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CrowdFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CrowdDirectQuads)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NpcFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NpcDirectQuads)->Unit(benchmark::kMillisecond);

} // namespace
