// One frame of 300 live effects of the stream, sphere, projectile, monster-ring, sprite,
// ring-burst, orb, star-sphere, note and shockwave families started by id, each on its own owner,
// and 50 characters walking across the map leaving their footprints: stepped by the world and
// drawn into the offscreen device, against filing the same triangles directly. A drawn frame
// without a due world step launches nothing and leaves no print; its allocations are counted too.

#include <benchmark/benchmark.h>

#include <iterator>

#include "actors/pc.h"
#include "actors/player.h"
#include "effects/byid/vel_effect.h"
#include "effects/prim/effect_prim.h"
#include "support/effect_owners.h"

namespace {

constexpr int kEffects = 300;
constexpr int kWalkers = 50;
constexpr int kWidth = 640, kHeight = 480;
constexpr int kForever = 1 << 30;
constexpr int kWarmFrames = 60;

// Monster rings (866, 922, 853), punches (806, 935), volleys (891, 913), spheres (228, 629),
// streams (329, 388, 393), rising sparks (456, 777), mavka figures (851), circle and character
// sprites (901, 933), the thunder column (665) and the camera-facing sprite looks that loop
// (947, 948, 961); ring bursts (718, 800, 899, 804 with its vortex), thunder orbs (833), rising
// and spell rings (805, 840), the water spout (821), star spheres of forty points (882, 908), the
// note spray (969), the ray burst and double shockwave (895, 900) and rising sparkles (813).
constexpr int kIds[] = {866, 922, 853, 806, 935, 891, 913, 228, 629, 329, 388, 393,
                        456, 777, 851, 901, 933, 665, 947, 948, 961, 718, 800, 899,
                        804, 833, 805, 840, 821, 882, 908, 969, 895, 900, 813};

constexpr const char* kSprites[] = {
    "이팩트/남_로켓트펀치", "이팩트/fireball",   "이팩트/m_ef03",         "이팩트/charEffect",
    "이팩트/거스트",        "이팩트/블래스트",   "이팩트/silent_brz",     "몬스터/워그",
    "몬스터/mavka",         "몬스터/geographer", "몬스터/ginseng_bullet", "NPC/Deraze"};

// A character on the first trail walking to and fro along x, one unit a world step.
class Walker : public CPc {
public:
    bool OnProcess() override {
        m_pos.x += m_dir;
        if (m_pos.x > 150.0f || m_pos.x < -150.0f)
            m_dir = -m_dir;
        return true;
    }
    float m_dir = 1.0f;
};

struct Scene : EffectOwnersScene {
    bool ready = false;
    bool failed = false;

    bool AddFamilies() {
        for (int i = 0; i < kEffects; ++i) {
            BenchEffectOwner* owner = AddOwner(i);
            // Five spheres or orbs; the projectiles fly 60 units to the owner's right.
            const int id = kIds[size_t(i) % std::size(kIds)];
            const bool counted = id == 228 || id == 629 || id == 833;
            const float tx = counted ? 5.0f : owner->m_pos.x + 60.0f;
            CVelEffect* e = owner->StartEffectById(id, tx, owner->m_pos.y, 0, 0);
            if (!e)
                return false;
            e->m_lifetime = kForever;
            e->m_level = 5;
        }
        for (int i = 0; i < kWalkers; ++i) {
            auto* w = new Walker;
            w->m_effectState |= 1u << 14;
            w->m_pos.Set(float(i % 10 - 5) * 30.0f, float(i / 10) * 20.0f - 40.0f, 0.0f);
            w->m_dir = i % 2 ? 1.0f : -1.0f;
            mode.m_world->m_objects.push_back(w);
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
        mode.m_world->CreatePlayer();
        mode.m_world->m_player->m_pos.Set(0.0f, 0.0f, 0.0f);
        if (!AddFamilies())
            return false;
        for (int f = 0; f < kWarmFrames; ++f)
            Frame();
        failed = false;
        ready = true;
        return true;
    }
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
Scene& GetScene() {
    static const bool put = (PutWhiteSprites(kSprites), true);
    (void)put;
    static Scene* s = new Scene;
    return *s;
}

void Count(benchmark::State& state, const Scene& scene) {
    state.counters["objects"] = double(scene.mode.m_world->m_objects.size());
}

void BM_SpritesAndFootprintsFrame(benchmark::State& state) {
    Scene& scene = GetScene();
    if (RunWarmFrames(state, scene.Start(), 10, [&scene] { scene.Frame(); }))
        Count(state, scene);
}
BENCHMARK(BM_SpritesAndFootprintsFrame)->Unit(benchmark::kMicrosecond);

void BM_SpritesAndFootprintsDrawnFrame(benchmark::State& state) {
    Scene& scene = GetScene();
    if (RunWarmFrames(state, scene.Start(), 3, [&scene] { scene.DrawnFrame(); }))
        Count(state, scene);
}
BENCHMARK(BM_SpritesAndFootprintsDrawnFrame)->Unit(benchmark::kMicrosecond);

// The triangles of one stepped frame filed straight with AddTriangle and drawn.
void BM_SpritesAndFootprintsTriangles(benchmark::State& state) {
    Scene& scene = GetScene();
    if (!SceneStarted(state, scene.Start()))
        return;
    TimeFiledTriangles(state, scene, 1);
    Count(state, scene);
}
BENCHMARK(BM_SpritesAndFootprintsTriangles)->Unit(benchmark::kMicrosecond);

} // namespace
