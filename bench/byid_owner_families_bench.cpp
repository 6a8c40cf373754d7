// One frame of 300 live effects of the ring, quad and wall families started by id (magnum break
// rings and blast, the safety wall's panels, the lock-on pair following its owner on the ground,
// the big blast column, the violet square), stepped by the world and drawn into the offscreen
// device, against filing the same triangles directly. The timed frames launch nothing; their
// allocations are counted.

#include <benchmark/benchmark.h>

#include <iterator>

#include "effects/byid/vel_effect.h"
#include "support/effect_owners.h"

namespace {

constexpr int kEffects = 300;
constexpr int kWidth = 640, kHeight = 480;
constexpr int kIds[] = {17, 13, 60, 63, 114};

struct Scene : EffectOwnersScene {
    bool ready = false;
    bool failed = false;

    bool Start() {
        if (ready || failed) {
            g_modeMgr.m_curMode = &mode;
            return ready;
        }
        if (!StartEffectBenchDevice(kWidth, kHeight)) {
            failed = true;
            return false;
        }
        MakeWorld();
        for (int i = 0; i < kEffects; ++i) {
            BenchEffectOwner* owner = AddOwner(i);
            CVelEffect* e =
                owner->StartEffectById(kIds[i % std::size(kIds)], owner->m_pos.x + 30.0f, 0, 0, 0);
            if (!e) {
                failed = true;
                return false;
            }
            e->m_lifetime = 1 << 30;
        }
        ready = true;
        return true;
    }
};

// Never destroyed: its unloading would run after the resource layer it unloads from.
Scene& GetScene() {
    static Scene* s = new Scene;
    return *s;
}

// The families launch at their first frame only; the second magnum ring is gone by frame 30.
constexpr int kWarmFrames = 32;

void BM_OwnerFamiliesFrame(benchmark::State& state) {
    Scene& scene = GetScene();
    RunWarmFrames(state, scene.Start(), kWarmFrames, [&scene] { scene.Frame(); });
}
BENCHMARK(BM_OwnerFamiliesFrame)->Unit(benchmark::kMicrosecond);

void BM_OwnerFamiliesTriangles(benchmark::State& state) {
    Scene& scene = GetScene();
    if (!SceneStarted(state, scene.Start()))
        return;
    TimeFiledTriangles(state, scene, kWarmFrames);
}
BENCHMARK(BM_OwnerFamiliesTriangles)->Unit(benchmark::kMicrosecond);

} // namespace
