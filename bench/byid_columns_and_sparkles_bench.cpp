// One frame of 300 live effects of the ring column, icon, thrown particle, rising mote and
// sparkle families started by id, each on its own owner: stepped by the world and drawn into the
// offscreen device, against filing the same triangles directly. The throws, motes and sparkles
// call their routines 20 to 30 times a frame. The primitives are kept alive for the run once
// launched, so the timed frames launch nothing; they also count their allocations.
//
// The particles are in flight from about frame 20 to frame 120, most of them round frame 60: the
// timed frames are frames 61 to 80 of a scene of their own (past the most triangles, so that the
// renderer's pools have grown to their size), and the triangles filed directly are those of
// frame 70 of another, so that neither depends on which benchmark ran first.

#include <benchmark/benchmark.h>

#include <iterator>
#include <vector>

#include "common/random.h"
#include "effects/byid/vel_effect.h"
#include "effects/prim/effect_prim.h"
#include "support/effect_owners.h"

namespace {

constexpr int kEffects = 300;
constexpr int kWidth = 640, kHeight = 480;
constexpr int kForever = 1 << 30;
// Past the sparks' row sound on frame 35 and the most triangles, so that the timed frames have
// nothing due and nothing to grow.
constexpr int kWarmFrames = 61;
constexpr int kTimedFrames = 20;

// Ring columns twice (two ring pairs each), thrown sparks (20 calls) and coins (30), rising
// motes (20), thunder sparkles (20), four status icons and a cross ring with its halo.
constexpr int kIds[] = {374, 715, 227, 274, 262, 310, 681, 226};

struct Scene : EffectOwnersScene {
    std::vector<CVelEffect*> effects;
    size_t prims = 0;
    bool ready = false;
    bool failed = false;

    bool Start() {
        if (ready || failed) {
            g_modeMgr.m_curMode = &mode;
            return ready;
        }
        failed = true;
        if (!StartEffectBenchDevice(kWidth, kHeight))
            return false;
        MakeWorld();
        // Both scenes draw the same scatter.
        SeedRand(1);
        for (int i = 0; i < kEffects; ++i) {
            BenchEffectOwner* owner = AddOwner(i);
            // The throws go 40 units to the owner's right.
            CVelEffect* e = owner->StartEffectById(kIds[size_t(i) % std::size(kIds)],
                                                   owner->m_pos.x + 40.0f, owner->m_pos.y, 0, 0);
            if (!e)
                return false;
            e->m_lifetime = kForever;
            effects.push_back(e);
        }
        // The first step launches everything; then the effects and what they launched stay.
        Step();
        for (CVelEffect* e : effects) {
            e->m_lifetime = kForever;
            for (CEffectPrim* p : e->m_primList) {
                p->m_lifetime = kForever;
                p->m_fadeStartFrame = -1;
            }
            prims += e->m_primList.size();
        }
        // Drawn too, so that the renderer's lists have grown to their size.
        for (int f = 1; f < kWarmFrames; ++f)
            Frame();
        failed = false;
        ready = true;
        return true;
    }
};

enum SceneUse { kTimedScene, kFiledScene, kSceneCount };

// Never destroyed: its unloading would run after the resource layer it unloads from.
Scene& GetScene(SceneUse use) {
    static Scene* s[kSceneCount] = {new Scene, new Scene};
    return *s[use];
}

void BM_ColumnsAndSparklesFrame(benchmark::State& state) {
    Scene& scene = GetScene(kTimedScene);
    if (RunWarmFrames(state, scene.Start(), 0, [&scene] { scene.Frame(); })) {
        state.counters["effects"] = double(scene.effects.size());
        state.counters["prims"] = double(scene.prims);
    }
}
BENCHMARK(BM_ColumnsAndSparklesFrame)->Iterations(kTimedFrames)->Unit(benchmark::kMicrosecond);

void BM_ColumnsAndSparklesTriangles(benchmark::State& state) {
    Scene& scene = GetScene(kFiledScene);
    if (!SceneStarted(state, scene.Start()))
        return;
    TimeFiledTriangles(state, scene, kTimedFrames / 2);
}
BENCHMARK(BM_ColumnsAndSparklesTriangles)->Unit(benchmark::kMicrosecond);

} // namespace
