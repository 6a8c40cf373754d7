// One frame of 300 live effects of the orbit, spray, arrow rain and trail families started by
// id, each on its own owner, plus a snowfall round the player at its steady 640 flakes: stepped
// by the world and drawn into the offscreen device, against filing the same triangles directly.
// These families launch on many frames (the orbits every second one, the snow on every one), so
// a stepped frame allocates what it launches; a drawn frame without a due world step launches
// nothing, and its allocations are counted too. The snowfall alone is a scene of its own.

#include <benchmark/benchmark.h>

#include <iterator>

#include "actors/player.h"
#include "effects/byid/vel_effect.h"
#include "effects/prim/effect_prim.h"
#include "support/effect_owners.h"

namespace {

constexpr int kEffects = 300;
constexpr int kWidth = 640, kHeight = 480;
constexpr int kForever = 1 << 30;
constexpr int kSnowfallId = 162;
// Past the snow's 320-frame flakes: from here as many fall as melt.
constexpr int kSnowWarmFrames = 330;

// Orbits (22, 33), sprays (18, 21, 20), arrow rains (31, 26), trails (27, 123), the frost diver
// (28), walls (74), spikes (79), standing stones (132), the beat (115) and the sight burst (62).
constexpr int kIds[] = {22, 33, 18, 21, 20, 31, 26, 27, 123, 28, 74, 79, 132, 115, 62};

// The sprites the families ask for, in the effect sprite folder unless named with their own,
// and the placeholder every new object starts with, as the game data has it.
constexpr const char* kSprites[] = {"이팩트/Sight",     "Shadow",           "이팩트/particle1",
                                    "이팩트/particle2", "이팩트/particle3", "이팩트/particle4",
                                    "이팩트/particle7", "이팩트/ef_snow",   "NPC/Deraze"};

enum SceneKind { kFamilyScene, kSnowScene, kSceneCount };

struct Scene : EffectOwnersScene {
    explicit Scene(SceneKind kind) : kind(kind) {}
    SceneKind kind;
    CVelEffect* snowfall = nullptr;
    bool ready = false;
    bool failed = false;

    bool AddFamilies() {
        for (int i = 0; i < kEffects; ++i) {
            BenchEffectOwner* owner = AddOwner(i);
            // The trails walk 60 units to the owner's right.
            CVelEffect* e = owner->StartEffectById(kIds[size_t(i) % std::size(kIds)],
                                                   owner->m_pos.x + 60.0f, owner->m_pos.y, 0, 0);
            if (!e)
                return false;
            e->m_lifetime = kForever;
            e->m_level = 5;
        }
        return true;
    }

    bool Start() {
        if (ready || failed) {
            g_modeMgr.m_curMode = &mode;
            return ready;
        }
        failed = true;
        if (!StartEffectBenchDevice(kWidth, kHeight, true))
            return false;
        MakeWorld();
        CWorld& world = *mode.m_world;
        world.CreatePlayer();
        world.m_player->m_pos.Set(0.0f, 0.0f, 0.0f);
        if (kind == kFamilyScene && !AddFamilies())
            return false;
        snowfall = world.m_player->StartEffectById(kSnowfallId, 0, 0, 0, 0);
        if (!snowfall)
            return false;
        for (int f = 0; f < kSnowWarmFrames; ++f)
            Step();
        failed = false;
        ready = true;
        return true;
    }
    // A frame drawn without a due world step: every object is called once and nothing launches.
    void DrawnFrame() {
        g_frameSteps = 0;
        mode.m_world->OnProcess();
        g_renderer->BeginFrame();
        Draw();
        g_renderer->DrawScene();
        g_device.Gpu()->WaitIdle();
    }
};

// Never destroyed: its unloading would run after the resource layer it unloads from.
Scene& GetScene(int kind) {
    // The files are there before the first object looks for its placeholder.
    static const bool put = (PutWhiteSprites(kSprites), true);
    (void)put;
    static Scene* s[kSceneCount] = {new Scene(kFamilyScene), new Scene(kSnowScene)};
    return *s[kind >= 0 && kind < kSceneCount ? kind : 0];
}

void Count(benchmark::State& state, const Scene& scene) {
    state.counters["objects"] = double(scene.mode.m_world->m_objects.size());
    state.counters["flakes"] = double(scene.snowfall ? scene.snowfall->m_primList.size() : 0);
}

void BM_SpraysAndTrailsFrame(benchmark::State& state) {
    Scene& scene = GetScene(int(state.range(0)));
    if (RunWarmFrames(state, scene.Start(), 10, [&scene] { scene.Frame(); }))
        Count(state, scene);
}
// 0: the families with a snowfall; 1: the snowfall alone.
BENCHMARK(BM_SpraysAndTrailsFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_SpraysAndTrailsDrawnFrame(benchmark::State& state) {
    Scene& scene = GetScene(int(state.range(0)));
    if (RunWarmFrames(state, scene.Start(), 3, [&scene] { scene.DrawnFrame(); }))
        Count(state, scene);
}
BENCHMARK(BM_SpraysAndTrailsDrawnFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The triangles of one stepped frame filed straight with AddTriangle and drawn.
void BM_SpraysAndTrailsTriangles(benchmark::State& state) {
    Scene& scene = GetScene(int(state.range(0)));
    if (!SceneStarted(state, scene.Start()))
        return;
    TimeFiledTriangles(state, scene, 1);
    Count(state, scene);
}
BENCHMARK(BM_SpraysAndTrailsTriangles)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
