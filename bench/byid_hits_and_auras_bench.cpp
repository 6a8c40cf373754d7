// One frame of 300 live effects of the hit, casting circle, aura and mark families started by
// id, each on its own owner: stepped by the world and drawn into the offscreen device, against
// filing the same triangles directly. The primitives are kept alive for the run once launched,
// so the timed frames launch nothing; they also count their allocations.

#include <benchmark/benchmark.h>

#include <iterator>
#include <vector>

#include "effects/byid/vel_effect.h"
#include "effects/prim/effect_prim.h"
#include "session/game_session.h"
#include "support/effect_owners.h"

namespace {

constexpr int kEffects = 300;
constexpr int kWidth = 640, kHeight = 480;
constexpr int kForever = 1 << 30;

// Lens streaks, a double ring hit, a casting circle pair, a heal column, a lock-on mark and
// triple rings.
constexpr int kIds[] = {1, 2, 12, 7, 159, 138};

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
        // The first step launches everything; then the effects and what they launched stay.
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

// The heal aura's particles are left out (lite effects), so nothing launches after frame 0.
struct LiteEffects {
    LiteEffects() : saved(g_session.m_minEffect) { g_session.m_minEffect = 1; }
    ~LiteEffects() { g_session.m_minEffect = saved; }
    int saved;
};

void BM_HitsAndAurasFrame(benchmark::State& state) {
    LiteEffects lite;
    Scene& scene = GetScene();
    if (RunWarmFrames(state, scene.Start(), 10, [&scene] { scene.Frame(); }))
        state.counters["effects"] = double(scene.effects.size());
}
BENCHMARK(BM_HitsAndAurasFrame)->Unit(benchmark::kMicrosecond);

void BM_HitsAndAurasTriangles(benchmark::State& state) {
    LiteEffects lite;
    Scene& scene = GetScene();
    if (!SceneStarted(state, scene.Start()))
        return;
    TimeFiledTriangles(state, scene, 1);
}
BENCHMARK(BM_HitsAndAurasTriangles)->Unit(benchmark::kMicrosecond);

} // namespace
