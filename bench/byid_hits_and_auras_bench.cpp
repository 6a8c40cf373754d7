// One frame of 300 live effects of the hit, casting circle, aura and mark families started by
// id, each on its own owner: stepped by the world and drawn into the offscreen device, against
// filing the same triangles directly. The primitives are kept alive for the run once launched,
// so the timed frames launch nothing; they also count their allocations.

#include <benchmark/benchmark.h>

#include <iterator>
#include <memory>
#include <vector>

#include "actors/able_to_make_effect.h"
#include "app/mode_mgr.h"
#include "effects/byid/vel_effect.h"
#include "effects/prim/effect_prim.h"
#include "gamemode/game_mode.h"
#include "render/device/device.h"
#include "render/device/renderer.h"
#include "render/device/sprite_resource_seams.h"
#include "render/device/texture.h"
#include "render/device/texture_manager.h"
#include "render/math/trig_tables.h"
#include "session/game_session.h"
#include "support/bench_frames.h"
#include "support/filed_quads.h"
#include "world/view.h"
#include "world/world.h"

namespace {

constexpr int kEffects = 300;
constexpr int kWidth = 640, kHeight = 480;
constexpr int kForever = 1 << 30;

// Lens streaks, a double ring hit, a casting circle pair, a heal column, a lock-on mark and
// triple rings.
constexpr int kIds[] = {1, 2, 12, 7, 159, 138};

CTexture* WhiteTexture(const char*, bool) {
    std::vector<uint32_t> pixels(64, 0xFFFFFFFFu);
    return CTexMgr::CreateTextureFromPixels(8, 8, pixels.data(), 0, false);
}

class Owner : public CAbleToMakeEffect {
public:
    bool OnProcess() override { return true; }
    void Render(const Matrix&) override {}
};

struct Scene {
    CGameMode mode;
    std::vector<CVelEffect*> effects;
    bool ready = false;
    bool failed = false;

    bool Start() {
        if (ready || failed) {
            g_modeMgr.m_curMode = &mode;
            return ready;
        }
        failed = true;
        BenchDataFolder();
        if (!StartBenchDevice(kWidth, kHeight))
            return false;
        InitTrigTables();
        g_textureCache.SetLoader(WhiteTexture);
        InstallSpriteResourceSeams();
        mode.m_world = std::make_unique<CWorld>();
        mode.m_world->m_mode = &mode;
        mode.m_view = std::make_unique<CView>();
        mode.m_view->m_world = mode.m_world.get();
        g_modeMgr.m_curMode = &mode;
        g_modeMgr.m_curModeType = 1;
        mode.m_view->m_viewMatrix.MakeTranslation(0.0f, 0.0f, 400.0f);
        for (int i = 0; i < kEffects; ++i) {
            auto* owner = new Owner;
            owner->m_pos.Set(float(i % 20 - 10) * 20.0f, float(i / 20 - 5) * 25.0f + 80.0f, 0.0f);
            mode.m_world->m_objects.push_back(owner);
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
    void Step() {
        g_frameSteps = 1;
        mode.m_world->OnProcess();
    }
    void Draw() {
        for (CGameObject* o : mode.m_world->m_objects)
            o->Render(mode.m_view->m_viewMatrix);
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
    if (RunWarmFrames(state, scene.Start(), 10, [&scene] {
            scene.Step();
            g_renderer->BeginFrame();
            scene.Draw();
            g_renderer->DrawScene();
            g_device.Gpu()->WaitIdle();
        }))
        state.counters["effects"] = double(scene.effects.size());
}
BENCHMARK(BM_HitsAndAurasFrame)->Unit(benchmark::kMicrosecond);

void BM_HitsAndAurasTriangles(benchmark::State& state) {
    LiteEffects lite;
    Scene& scene = GetScene();
    if (!SceneStarted(state, scene.Start()))
        return;
    scene.Step();
    g_renderer->BeginFrame();
    scene.Draw();
    FiledTriangles filed = TakeFiledTriangles();
    TimeWarmFrames(state, 10, [&filed] {
        g_renderer->BeginFrame();
        for (size_t i = 0; i < filed.triangles.size(); ++i)
            g_renderer->AddTriangle(&filed.triangles[i], filed.flags[i]);
        g_renderer->DrawScene();
        g_device.Gpu()->WaitIdle();
    });
    state.counters["triangles"] = double(filed.triangles.size());
}
BENCHMARK(BM_HitsAndAurasTriangles)->Unit(benchmark::kMicrosecond);

} // namespace
