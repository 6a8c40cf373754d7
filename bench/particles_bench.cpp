// 10,000 live particles (map emitters and level 150 auras) through CEffectMgr: one Process
// against a plain loop doing the same arithmetic over an array of the same records, and one
// Render into the offscreen device against filing the same quads directly. A warm frame also
// counts its allocations.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "actors/player.h"
#include "app/mode_mgr.h"
#include "effects/particles/classes/emitter_effect.h"
#include "effects/particles/effect.h"
#include "effects/particles/effect_mgr.h"
#include "gamemode/game_mode.h"
#include "render/device/device.h"
#include "render/device/renderer.h"
#include "render/device/texture.h"
#include "render/device/texture_manager.h"
#include "render/math/trig_tables.h"
#include "session/game_session.h"
#include "support/bench_frames.h"
#include "support/filed_quads.h"
#include "support/scene_teardown.h"
#include "world/view.h"
#include "world/world.h"

namespace {

// Measures the effect manager's update and drawing separately, each beside a simpler loop, and
// then counts allocations over whole frames. World is built once and shared: it wires a game mode,
// world, view and player together, creates the manager, and adds emitters and auras until all
// particles live. Process and Render run on that live scene, while the plain loop steps its own
// records and the direct drawing replays quads captured from one Render. Five emitters of 1000 and
// 28 auras of 180 make 10,040 particles.
constexpr int kEmitters = 5;
constexpr int kEmitterParticles = 1000;
constexpr int kAuras = 28; // 180 particles each
constexpr int kWidth = 640, kHeight = 480;

CTexture* WhiteTexture(const char*, bool) {
    std::vector<uint32_t> pixels(64, 0xFFFFFFFFu);
    return CTexMgr::CreateTextureFromPixels(8, 8, pixels.data(), 0, false);
}

struct World {
    // Held by value while the mode manager and the world keep pointers to it, so a World must stay
    // where it was built.
    CGameMode mode;
    bool ready = false;

    bool Start() {
        // Each benchmark calls Start, so a repeat must return before adding a second set of
        // effects.
        if (ready)
            return true;
        if (!StartBenchDevice(kWidth, kHeight))
            return false;
        InitTrigTables();
        g_textureCache.SetLoader(WhiteTexture);
        mode.m_world = std::make_unique<CWorld>();
        // The world and the view need these links back by hand, since they are put together here
        // piece by piece.
        mode.m_world->m_mode = &mode;
        mode.m_view = std::make_unique<CView>();
        mode.m_view->m_world = mode.m_world.get();
        CWorld& world = *mode.m_world;
        world.CreatePlayer();
        g_modeMgr.m_curMode = &mode;
        g_modeMgr.m_curModeType = 1;
        // The player's id is made equal to the session's account id.
        world.m_player->m_gid = 1;
        g_session.m_accountId = 1;
        mode.m_view->m_viewMatrix.MakeTranslation(0.0f, 0.0f, 400.0f);
        // Everything below goes through g_effectMgr, so the instance has to exist first.
        if (!CEffectMgr::CreateInstance())
            return false;
        for (int i = 0; i < kEmitters; ++i) {
            auto* e = dynamic_cast<CEmitterEffect*>(
                g_effectMgr->CreateEffect(0, 974, float(i * 10 - 20), 0.0f, 0.0f, 0));
            // The unnamed elements are zero. The five emitters stand at x from -20 to 20 in steps
            // of 10.
            const double count[4] = {kEmitterParticles};
            const double life[4] = {1000, 1000};
            const double rate[4] = {60000, 60000};
            e->ApplySetting(14, count, nullptr);
            e->ApplySetting(9, life, nullptr);
            e->ApplySetting(7, rate, nullptr);
        }
        for (int i = 0; i < kAuras; ++i) {
            auto* a = new CGameActor;
            a->m_gid = uint32_t(100 + i);
            // Lays the actors out in four rows of seven: x runs from -24 to 24 and z from 0 to 24,
            // both in steps of 8.
            a->m_pos.Set(float(i % 7) * 8.0f - 24.0f, 0.0f, float(i / 7) * 8.0f);
            // The actor is entered in the world before its effect is created, because the effect
            // is given only the actor's id.
            world.m_objects.push_back(a);
            world.m_actors.push_back(a);
            g_effectMgr->CreateEffect(int(a->m_gid), 978, a->m_pos.x, 0, a->m_pos.z, 0);
        }
        // Every particle is live from the second step.
        for (int i = 0; i < 3; ++i)
            g_effectMgr->Process();
        ready = true;
        return true;
    }
};

World& GetWorld() {
    return BenchScene<World>();
}

// Emitters are asked for their live count, but the auras are taken at a fixed 180 each, so the
// counter would not show a missing aura particle.
size_t LiveParticles() {
    size_t n = 0;
    for (int i = 0; i < kEmitters; ++i)
        n += size_t(g_effectMgr->GetEmitter(unsigned(i))->CountParticlesInUse());
    return n + size_t(kAuras) * 180;
}

void BM_EffectMgrProcess(benchmark::State& state) {
    if (RunWarmFrames(state, GetWorld().Start(), 0, [] { g_effectMgr->Process(); }))
        state.counters["particles"] = double(LiveParticles());
}
BENCHMARK(BM_EffectMgrProcess)->Unit(benchmark::kMicrosecond);

// The same records stepped by a plain loop: the emitter particles' and the aura particles'
// arithmetic without the manager, the pools or the callbacks.
struct Record {
    Vector3d pos, offset, velocity;
    float size, life, speed;
    int age, alpha, phi;
    int16_t red, green, blue;
    int index;
    Matrix matrix;
};

void BM_PlainLoopProcess(benchmark::State& state) {
    // The records are independent of the scene, but GetSin needs the trigonometry tables that
    // Start sets up.
    if (!SceneStarted(state, GetWorld().Start()))
        return;
    std::vector<Record> emitted(size_t(kEmitters) * kEmitterParticles);
    std::vector<Record> auras(size_t(kAuras) * 180);
    for (Record& r : emitted) {
        r.size = 5.0f;
        r.life = 1000.0f;
        r.speed = 1.0f;
        r.velocity.Set(1, -1, 1);
        r.age = 0;
        r.alpha = 255;
    }
    for (size_t i = 0; i < auras.size(); ++i) {
        auras[i].size = 3.5f;
        auras[i].speed = 30.0f;
        auras[i].phi = 80;
        auras[i].alpha = 180;
        auras[i].index = int(i % 22);
    }
    const float step = 1.0f / 60.0f;
    const Vector3d origin{0, 0, 0}, accel{0.7f, -2.0f, 1.0f};
    for (auto _ : state) {
        Matrix turn;
        // A zero angle turns nothing; the product below is kept so that the loop does the same
        // matrix work.
        turn.MakeRotationX(0.0f);
        for (Record& r : emitted) {
            r.pos = origin;
            ++r.age;
            r.red = r.green = r.blue = 255;
            // Fading starts in the last 60 steps of a life. With a life of 1000 that is at age
            // 59,941, where alpha goes from 255 to 250 as the fraction is cut off.
            if (r.life * 60.0f - float(r.age) < 60.0f)
                r.alpha = int(float(r.alpha) - step * 255.0f);
            r.matrix.MakeScale(r.size, r.size, 1.0f);
            r.matrix.Multiply(r.matrix, turn);
            // The offset moves with the old velocity, and only then is the acceleration added. In
            // the first step x moves by 1/60 and its velocity becomes about 1.012.
            r.offset.x += step * r.speed * r.velocity.x;
            r.offset.y += step * r.speed * r.velocity.y;
            r.offset.z += step * r.speed * r.velocity.z;
            r.pos.Set(origin.x + r.offset.x, origin.y + r.offset.y, origin.z + r.offset.z);
            r.velocity.x += step * accel.x;
            r.velocity.y += step * accel.y;
            r.velocity.z += step * accel.z;
        }
        for (Record& r : auras) {
            r.pos = origin;
            ++r.age;
            // Lowers phi by one per step and holds it at 10; from 80 that would take 70 steps.
            if (r.phi - 1 >= 10)
                r.phi -= 1;
            else
                r.phi = 10;
            float s = r.size + 0.07f;
            // Above size 3.5 a particle fades, below it brightens. A record starting at 3.5 and
            // alpha 180 loses 3 per step, reaches 0 after 60 steps and restarts at size 2.87.
            // Eight steps later it has size 3.43 and alpha 80.
            r.alpha = s < 3.5f ? r.alpha + 10 : r.alpha - 3;
            if (r.alpha <= 0) {
                r.alpha = 0;
                r.phi = 74;
                s = 2.87f;
            }
            r.size = s;
            // The divisor stays between 0.85 and 1.15 times the speed, because a sine lies between
            // -1 and 1, so it cannot be zero with the speed of 30 set above. The varying index
            // gives neighbouring particles different heights.
            const float h =
                GetSin(r.phi) * r.speed / (r.speed + GetSin(9 * r.index) * r.speed * 0.15f);
            r.matrix.MakeScale(s * 0.5f, h, s * 0.5f);
        }
        benchmark::DoNotOptimize(emitted.data());
        benchmark::DoNotOptimize(auras.data());
    }
    state.counters["particles"] = double(emitted.size() + auras.size());
}
BENCHMARK(BM_PlainLoopProcess)->Unit(benchmark::kMicrosecond);

void BM_EffectMgrRender(benchmark::State& state) {
    // No Process call runs here, so each frame draws the same particle state. Waiting for the
    // device brings its work into the measured time.
    RunWarmFrames(state, GetWorld().Start(), 0, [] {
        g_renderer->BeginFrame();
        g_effectMgr->Render();
        g_renderer->DrawScene();
        g_device.Gpu()->WaitIdle();
    });
}
BENCHMARK(BM_EffectMgrRender)->Unit(benchmark::kMillisecond);

// The quads the effects file, copied once and filed again directly each frame.
void BM_DirectQuadsRender(benchmark::State& state) {
    if (!SceneStarted(state, GetWorld().Start()))
        return;
    std::vector<FiledQuad> filed;
    // One frame is filed only to be copied. The lists are then reset, so these quads are not drawn
    // along with the first timed frame.
    g_renderer->BeginFrame();
    g_effectMgr->Render();
    TakeCustomBlendQuads(filed, 5);
    g_renderer->ResetLists();
    for (auto _ : state) {
        g_renderer->BeginFrame();
        for (const FiledQuad& f : filed) {
            RenderQuad* q = g_renderer->AllocQuad();
            for (int k = 0; k < 4; ++k)
                q->quad[k] = f.v[k];
            // Must point at this quad's own corners, which were just filled in, and not at the
            // saved copy.
            q->vertices = q->quad;
            q->vertexCount = 4;
            q->primitiveType = 5;
            q->texture = f.texture;
            q->srcBlend = f.srcBlend;
            q->destBlend = f.destBlend;
            g_renderer->AddPoly(q, f.flags);
        }
        g_renderer->DrawScene();
        g_device.Gpu()->WaitIdle();
    }
    state.counters["quads"] = double(filed.size());
}
BENCHMARK(BM_DirectQuadsRender)->Unit(benchmark::kMillisecond);

void BM_WarmFrameAllocations(benchmark::State& state) {
    if (!SceneStarted(state, GetWorld().Start()))
        return;
    auto frame = [] {
        g_effectMgr->Process();
        g_renderer->BeginFrame();
        g_effectMgr->Render();
        g_renderer->DrawScene();
        g_device.Gpu()->WaitIdle();
    };
    // Warm: every picture of the ribbons' 27-step texture cycle has been loaded and bound.
    for (int warm = 0; warm < 30; ++warm)
        frame();
    // Created after the warm-up, so allocations for loading and binding are not counted.
    CAllocationCounter allocations(state);
    for (auto _ : state) {
        // Repeats the warm-up frame's steps instead of calling it, because the counter has to be
        // paused in the middle: allocations made while waiting for the device are left out, though
        // the wait itself is still timed.
        g_effectMgr->Process();
        g_renderer->BeginFrame();
        g_effectMgr->Render();
        g_renderer->DrawScene();
        allocations.Pause();
        g_device.Gpu()->WaitIdle();
        allocations.Resume();
    }
}
BENCHMARK(BM_WarmFrameAllocations)->Unit(benchmark::kMillisecond);

} // namespace
