// One frame of 300 live animation-driven effects started by id, each playing a three-layer
// ".str" above its own owner: stepped by the world and drawn into the offscreen device, against
// filing the same layer quads directly. The same for 300 effects of ids with rows of their own
// (blinks, spins, flags with companions and animation rows), and for 300 effects of the
// primitive families (casting circles, lightning, sky layers of 80 calls a frame, thrown items)
// against filing the same triangles directly. The effects' frames also count their
// allocations, none launching any more.

#include <benchmark/benchmark.h>

#include <iterator>
#include <vector>

#include "effects/byid/vel_effect.h"
#include "files/effect_anim.h"
#include "files/sprite_seams.h"
#include "session/game_session.h"
#include "support/effect_owners.h"
#include "support/sprite_writers.h"

namespace {

constexpr int kEffects = 300;
constexpr int kWidth = 640, kHeight = 480;
constexpr int kCureId = 66; // its sound at frame 0, then its animation

// Three layers whose keys hold for the whole run.
EffectAnimFixture ThreeLayers() {
    EffectAnimFixture f;
    for (int l = 0; l < 3; ++l) {
        EffectLayerFixture layer;
        layer.textures = {"bench.bmp"};
        EffectKeyFixture first, last;
        last.frame = 1 << 30;
        for (EffectKeyFixture* k : {&first, &last}) {
            k->state = {
                320.0f + float(l * 6), 240, 0, 0, 1, 1, 0, 0, 0, 0, -3, 3, 3, -3, -3, -3, 3, 3};
            k->color = {255, 200, 100, 200};
            k->extra = {5, 2, 0};
        }
        layer.keys = {first, last};
        f.layers.push_back(layer);
    }
    return f;
}

// The ids of the row scene, by effect: two animation rows (one with a tint), a blink with an
// after-image flag, a spin and two flag rows with their companions.
constexpr int kRowIds[] = {491, 369, 602, 837, 1003, 424};

// The ids of the family scene, by effect: casting circles, bolts to the target, bolt spokes,
// fog layers, thrown bottles.
constexpr int kFamilyIds[] = {342, 433, 781, 515, 539};

enum SceneKind { kAnimScene, kRowScene, kFamilyScene, kSceneCount };

// The device, the texture loader, the resource kinds and the animation files, once for both
// scenes.
bool StartShared() {
    static const bool started = [] {
        if (!StartEffectBenchDevice(kWidth, kHeight))
            return false;
        RegisterEffectAnimResources();
        PutBenchFile("data/texture/effect/Cure.str", WriteEffectAnim(ThreeLayers()));
        PutBenchFile("data/texture/effect/찹쌀떡.str", WriteEffectAnim(ThreeLayers()));
        PutBenchFile("data/texture/effect/TwoHand.str", WriteEffectAnim(ThreeLayers()));
        return true;
    }();
    return started;
}

struct Scene : EffectOwnersScene {
    explicit Scene(SceneKind kind) : kind(kind) {}
    SceneKind kind;
    std::vector<CVelEffect*> effects;
    bool ready = false;

    bool Start() {
        if (ready) {
            g_modeMgr.m_curMode = &mode;
            return true;
        }
        if (!StartShared())
            return false;
        MakeWorld();
        for (int i = 0; i < kEffects; ++i) {
            BenchEffectOwner* owner = AddOwner(i);
            const bool rows = kind == kRowScene;
            const int id = kind == kFamilyScene ? kFamilyIds[i % std::size(kFamilyIds)]
                           : rows               ? kRowIds[i % std::size(kRowIds)]
                                                : kCureId;
            // The bolts and the bottles go 30 units to the owner's right.
            CVelEffect* e =
                owner->StartEffectById(id, owner->m_pos.x + 30.0f, owner->m_pos.y, 0, 0);
            // The animation rows need their animation.
            const bool animated = kind == kAnimScene || (rows && i % std::size(kRowIds) < 2);
            if (!e || (animated && !e->m_strRes))
                return false;
            e->m_lifetime = 1 << 30;
            effects.push_back(e);
        }
        ready = true;
        return true;
    }
};

// Never destroyed: its unloading would run after the resource layer it unloads from.
Scene& GetScene(int kind) {
    static Scene* s[kSceneCount] = {new Scene(kAnimScene), new Scene(kRowScene),
                                    new Scene(kFamilyScene)};
    return *s[kind >= 0 && kind < kSceneCount ? kind : 0];
}

void BM_ByIdEffectsFrame(benchmark::State& state) {
    Scene& scene = GetScene(int(state.range(0)));
    // The families launch up to their frame 10; the timed frames launch nothing.
    const int warm = scene.kind == kFamilyScene ? 12 : 10;
    if (RunWarmFrames(state, scene.Start(), warm, [&scene] { scene.Frame(); }))
        state.counters["effects"] = double(scene.effects.size());
}
// 0: the animation effects; 1: the effects of row ids; 2: the primitive families.
BENCHMARK(BM_ByIdEffectsFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// The quads the effects file, copied once and filed again directly each frame.
void BM_ByIdDirectQuads(benchmark::State& state) {
    Scene& scene = GetScene(int(state.range(0)));
    if (!SceneStarted(state, scene.Start()))
        return;
    std::vector<FiledQuad> filed;
    scene.Step();
    g_renderer->BeginFrame();
    scene.Draw();
    TakeCustomBlendQuads(filed, 5);
    g_renderer->ResetLists();
    TimeWarmFrames(state, 10, [&filed] { DrawFiledQuads(filed); });
    state.counters["quads"] = double(filed.size());
}
BENCHMARK(BM_ByIdDirectQuads)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The family scene's triangles filed straight with AddTriangle and drawn.
void BM_ByIdFamilyTriangles(benchmark::State& state) {
    Scene& scene = GetScene(kFamilyScene);
    if (!SceneStarted(state, scene.Start()))
        return;
    TimeFiledTriangles(state, scene, 1);
}
BENCHMARK(BM_ByIdFamilyTriangles)->Unit(benchmark::kMicrosecond);

} // namespace
