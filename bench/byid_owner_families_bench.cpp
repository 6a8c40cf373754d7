// One frame of 300 live effects of the ring, quad and wall families started by id (magnum break
// rings and blast, the safety wall's panels, the lock-on pair following its owner on the ground,
// the big blast column, the violet square), stepped by the world and drawn into the offscreen
// device, against filing the same triangles directly. The timed frames launch nothing; their
// allocations are counted.

#include <benchmark/benchmark.h>

#include <iterator>
#include <memory>
#include <vector>

#include "actors/able_to_make_effect.h"
#include "app/mode_mgr.h"
#include "effects/byid/vel_effect.h"
#include "gamemode/game_mode.h"
#include "render/device/device.h"
#include "render/device/renderer.h"
#include "render/device/texture.h"
#include "render/device/texture_manager.h"
#include "render/math/trig_tables.h"
#include "support/bench_frames.h"
#include "world/view.h"
#include "world/world.h"

namespace {

constexpr int kEffects = 300;
constexpr int kWidth = 640, kHeight = 480;
constexpr int kIds[] = {17, 13, 60, 63, 114};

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
    bool ready = false;
    bool failed = false;

    bool Start() {
        if (ready || failed) {
            g_modeMgr.m_curMode = &mode;
            return ready;
        }
        BenchDataFolder();
        if (!StartBenchDevice(kWidth, kHeight)) {
            failed = true;
            return false;
        }
        InitTrigTables();
        g_textureCache.SetLoader(WhiteTexture);
        mode.m_world = std::make_unique<CWorld>();
        mode.m_world->m_mode = &mode;
        mode.m_view = std::make_unique<CView>();
        mode.m_view->m_world = mode.m_world.get();
        g_modeMgr.m_curMode = &mode;
        g_modeMgr.m_curModeType = 1;
        mode.m_view->m_viewMatrix.MakeTranslation(0.0f, 0.0f, 400.0f);
        CWorld& world = *mode.m_world;
        for (int i = 0; i < kEffects; ++i) {
            auto* owner = new Owner;
            owner->m_pos.Set(float(i % 20 - 10) * 20.0f, float(i / 20 - 5) * 25.0f + 80.0f, 0.0f);
            world.m_objects.push_back(owner);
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

// The families launch at their first frame only; the second magnum ring is gone by frame 30.
constexpr int kWarmFrames = 32;

void BM_OwnerFamiliesFrame(benchmark::State& state) {
    Scene& scene = GetScene();
    RunWarmFrames(state, scene.Start(), kWarmFrames, [&scene] {
        scene.Step();
        g_renderer->BeginFrame();
        scene.Draw();
        g_renderer->DrawScene();
        g_device.Gpu()->WaitIdle();
    });
}
BENCHMARK(BM_OwnerFamiliesFrame)->Unit(benchmark::kMicrosecond);

struct FiledTriangles {
    std::vector<RenderTriangle> triangles;
    std::vector<uint32_t> flags;
};

void CollectTriangles(const RenderPoly* p, uint32_t flags, FiledTriangles& out) {
    if (!p || !p->vertices)
        return;
    const int corners[2][3] = {{0, 1, 2}, {1, 3, 2}};
    const int count = p->vertexCount == 4 ? 2 : 1;
    for (int t = 0; t < count; ++t) {
        RenderTriangle tri;
        for (int k = 0; k < 3; ++k)
            tri.vertices[k] = p->vertices[p->vertexCount == 4 ? corners[t][k] : k];
        tri.texture = p->texture;
        tri.srcBlend = p->srcBlend;
        tri.destBlend = p->destBlend;
        out.triangles.push_back(tri);
        out.flags.push_back(flags);
    }
}

// Every list the primitives file into, with the flags that file them there again.
FiledTriangles TakeFiledTriangles() {
    FiledTriangles filed;
    const CRenderer& r = *g_renderer;
    for (const RenderPoly* p : r.m_opaqueList)
        CollectTriangles(p, 0, filed);
    for (const DepthEntry& e : r.m_alphaList)
        CollectTriangles(e.poly, PF_BLENDED, filed);
    for (const DepthEntry& e : r.m_alphaDepthWriteList)
        CollectTriangles(e.poly, PF_BLENDED | PF_WRITE_DEPTH, filed);
    for (const DepthEntry& e : r.m_additiveList)
        CollectTriangles(e.poly, PF_BLENDED | PF_ADDITIVE, filed);
    for (const DepthEntry& e : r.m_overlayList)
        CollectTriangles(e.poly, PF_BLENDED | PF_NO_DEPTH_TEST, filed);
    for (const DepthEntry& e : r.m_additiveOverlayList)
        CollectTriangles(e.poly, PF_BLENDED | PF_ADDITIVE | PF_NO_DEPTH_TEST, filed);
    for (const RenderPoly* p : r.m_customBlendList)
        CollectTriangles(p, PF_BLENDED | PF_CUSTOM_BLEND, filed);
    g_renderer->ResetLists();
    return filed;
}

void BM_OwnerFamiliesTriangles(benchmark::State& state) {
    Scene& scene = GetScene();
    if (!SceneStarted(state, scene.Start()))
        return;
    for (int i = 0; i < kWarmFrames; ++i)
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
BENCHMARK(BM_OwnerFamiliesTriangles)->Unit(benchmark::kMicrosecond);

} // namespace
