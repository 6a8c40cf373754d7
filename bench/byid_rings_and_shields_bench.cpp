// One frame of 300 live effects of the healing circle, ring set, shield and wave families started
// by id, each on its own owner: stepped by the world and drawn into the offscreen device, against
// filing the same triangles directly. The effects run past their last launching frame before the
// timed frames, and everything they launched is kept alive for the run, so the timed frames
// launch nothing; they also count their allocations.

#include <benchmark/benchmark.h>

#include <iterator>
#include <vector>

#include "effects/byid/vel_effect.h"
#include "effects/prim/effect_prim.h"
#include "support/effect_owners.h"

namespace {

constexpr int kEffects = 300;
constexpr int kWidth = 640, kHeight = 480;
constexpr int kForever = 1 << 30;

// Healing circles with their twinkles, portal and magic circle rings, the yellow ring wave, a
// shield, the blast disc with its ring fan, streak lines, a sonic wave and a wind burst.
constexpr int kIds[] = {312, 325, 313, 344, 317, 339, 316, 336, 437, 439, 361, 624};
// Past the last frame any of them launches on.
constexpr int kLaunchFrames = 60;

struct Scene : EffectOwnersScene {
    std::vector<CVelEffect*> effects;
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
        for (int i = 0; i < kEffects; ++i) {
            BenchEffectOwner* owner = AddOwner(i);
            CVelEffect* e = owner->StartEffectById(kIds[size_t(i) % std::size(kIds)],
                                                   owner->m_pos.x, owner->m_pos.y, 0, 0);
            if (!e)
                return false;
            e->m_lifetime = kForever;
            effects.push_back(e);
        }
        // The first frames launch everything; then the effects and what they launched stay.
        for (int f = 0; f < kLaunchFrames; ++f)
            Step();
        for (CVelEffect* e : effects) {
            e->m_lifetime = kForever;
            for (CEffectPrim* p : e->m_primList) {
                p->m_lifetime = kForever;
                p->m_fadeStartFrame = -1;
            }
        }
        failed = false;
        ready = true;
        return true;
    }
};

// Never destroyed: its unloading would run after the resource layer it unloads from.
Scene& GetScene() {
    static Scene* s = new Scene;
    return *s;
}

void BM_RingsAndShieldsFrame(benchmark::State& state) {
    Scene& scene = GetScene();
    if (RunWarmFrames(state, scene.Start(), 10, [&scene] { scene.Frame(); }))
        state.counters["effects"] = double(scene.effects.size());
}
BENCHMARK(BM_RingsAndShieldsFrame)->Unit(benchmark::kMicrosecond);

void BM_RingsAndShieldsTriangles(benchmark::State& state) {
    Scene& scene = GetScene();
    if (!SceneStarted(state, scene.Start()))
        return;
    TimeFiledTriangles(state, scene, 1);
}
BENCHMARK(BM_RingsAndShieldsTriangles)->Unit(benchmark::kMicrosecond);

} // namespace
