// One frame of 300 live effects of the screen bursts, the textured bursts and the owner tints
// started by id, each on its own owner, plus the player's status icon column: stepped by the
// world and drawn into the offscreen device, against filing the same triangles directly. The
// set-up steps the effects past their last launch frame and keeps what they launched alive, so
// the timed frames launch nothing; they also count their allocations.

#include <benchmark/benchmark.h>

#include <iterator>
#include <vector>

#include "effects/byid/vel_effect.h"
#include "effects/prim/effect_prim.h"
#include "session/status_timers.h"
#include "support/effect_owners.h"

namespace {

constexpr int kEffects = 300;
constexpr int kWidth = 640, kHeight = 480;
constexpr int kForever = 1 << 30;
// Every burst has launched all it will by then.
constexpr int kSetUpSteps = 61;
// The column's statuses: those of the built-in icon table's first rows.
constexpr int kStatuses[] = {8, 13, 32, 33, 34, 35, 36, 50, 51, 52, 53, 90, 102, 241, 242, 243};

// The endure glow and rays, drifting sand, napalm blasts, the bash burst, the adrenaline rays,
// the stone curse glow and flash, the light ray burst, the earth spikes, and a tint trail on an
// owner that is no player (it tints, and copies nothing).
constexpr int kIds[] = {11, 46, 32, 82, 98, 121, 128, 215, 142, 792};
constexpr int kColumnId = 164;

struct Scene : EffectOwnersScene {
    std::vector<CVelEffect*> effects;
    size_t prims = 0;
    bool ready = false;
    bool failed = false;

    void KeepAlive() {
        for (CVelEffect* e : effects) {
            e->m_lifetime = kForever;
            for (CEffectPrim* p : e->m_primList) {
                p->m_lifetime = kForever;
                p->m_fadeStartFrame = -1;
            }
        }
    }
    CVelEffect* StartOn(int i, int id) {
        BenchEffectOwner* owner = AddOwner(i);
        CVelEffect* e = owner->StartEffectById(id, owner->m_pos.x, owner->m_pos.y, 0, 0);
        if (e) {
            e->m_lifetime = kForever;
            effects.push_back(e);
        }
        return e;
    }
    bool Start() {
        if (ready || failed) {
            g_modeMgr.m_curMode = &mode;
            return ready;
        }
        failed = true;
        if (!StartEffectBenchDevice(kWidth, kHeight))
            return false;
        MakeWorld();
        g_statusTimers.clear();
        for (int id : kStatuses)
            g_statusTimers.push_back({id, kStatusWithoutEnd, 0, 0});
        for (int i = 0; i < kEffects; ++i)
            if (!StartOn(i, kIds[size_t(i) % std::size(kIds)]))
                return false;
        if (!StartOn(kEffects, kColumnId))
            return false;
        for (int s = 0; s < kSetUpSteps; ++s) {
            Step();
            KeepAlive();
        }
        for (CVelEffect* e : effects)
            prims += e->m_primList.size();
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

void BM_BurstsAndIconsFrame(benchmark::State& state) {
    Scene& scene = GetScene();
    if (RunWarmFrames(state, scene.Start(), 10, [&scene] { scene.Frame(); })) {
        state.counters["effects"] = double(scene.effects.size());
        state.counters["prims"] = double(scene.prims);
    }
}
BENCHMARK(BM_BurstsAndIconsFrame)->Unit(benchmark::kMicrosecond);

void BM_BurstsAndIconsTriangles(benchmark::State& state) {
    Scene& scene = GetScene();
    if (!SceneStarted(state, scene.Start()))
        return;
    TimeFiledTriangles(state, scene, 1);
}
BENCHMARK(BM_BurstsAndIconsTriangles)->Unit(benchmark::kMicrosecond);

} // namespace
