// One frame of 500 effect primitives of each family, stepped by the world and drawn into the
// offscreen device, against filing the same triangles straight with CRenderer::AddTriangle and
// drawing them. The primitives' frame also counts its allocations once everything is warm.

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <vector>

#include "effects/byid/vel_effect.h"
#include "effects/prim/effect_prim.h"
#include "files/action.h"
#include "files/sprite.h"
#include "render/device/device.h"
#include "render/device/renderer.h"
#include "render/device/sprite_resource_seams.h"
#include "render/device/texture.h"
#include "render/math/trig_tables.h"
#include "support/bench_frames.h"
#include "support/filed_quads.h"
#include "support/prim_test_world.h"
#include "support/scene_teardown.h"
#include "support/sprite_writers.h"
#include "world/view.h"
#include "world/world.h"

namespace {

// Times crowds of effect primitives, one family per run, against drawing the bare triangles they
// produce. Populate launches a family into a fresh world and steps it until warm; PrimFrame then
// steps, files and draws that world. The direct run populates in the same way, but copies the
// triangles of a single frame, drops the world and redraws the copy. Both share one Bench, whose
// device, texture and sprite are set up by Start and outlast the worlds. The family travels as the
// benchmark's argument.
constexpr int kPrims = 500;
constexpr int kWidth = 640, kHeight = 480;

// The values index the rows of the kinds table in Populate and are passed as benchmark arguments,
// so a new family needs its place here, its row there and a case in the switch. kFamilyCount stays
// last because it sizes the table and ends the registration loop.
enum Family {
    kScreenQuads,
    kSprites,
    kCylindersAndGlobes,
    kBillboards,
    kRingWalls,
    kElementSquares,
    kHaloLayers,
    kTubes,
    kRainbowArcs,
    kBoxes,
    kBreathingWalls,
    kOrbs,
    kDiscsAndWaterfalls,
    kMotes,
    kSpriteImages,
    kChevrons,
    kFamilyCount
};

// Four active elements, held before their schedules start (a frame far below 0), bright enough
// to stay drawn through the warm-up.
void HeldElements(CEffectPrim& p, float radius) {
    // Overwrites these fields in every element, so callers that want another value, such as the
    // limit of 0 for element squares, set it after this call.
    for (PrimElement& e : p.m_elements) {
        e.state = 1;
        e.frame = -1000000;
        e.alpha = 200;
        e.radius = radius;
        e.limit = 2;
    }
}

// The primitives point at texture, spr and act without owning them. Both benchmarks reset the
// world before returning, so no primitive outlives what it points at.
struct Bench {
    std::unique_ptr<PrimTestWorld> world;
    std::unique_ptr<CTexture> texture;
    CSprRes spr;
    CActRes act;
    bool ready = false;

    bool Start() {
        // Set only when the texture, sprite and action have all loaded; after a failure the next
        // call tries again from the start.
        if (ready)
            return true;
        if (!StartBenchDevice(kWidth, kHeight))
            return false;
        InitTrigTables();
        InstallSpriteResourceSeams();
        texture.reset(MakeSolidTexture(0xFFFFFF, 16));
        SpriteFixture sprite;
        SpriteFrameFixture frame;
        frame.width = frame.height = 16;
        // Every pixel uses palette entry 1. An entry takes four bytes, so entry 1 starts at byte
        // 4, and bytes 4 to 6 set to 255 make the square white.
        frame.indexes.assign(16 * 16, 1);
        sprite.paletteFrames.push_back(frame);
        sprite.palette[4] = sprite.palette[5] = sprite.palette[6] = 255;
        ActionFixture action;
        ActionFrameFixture motion;
        ActionLayerFixture layer;
        layer.width = layer.height = 16;
        motion.layers.push_back(layer);
        // The smallest usable action: one action with one motion holding one layer, the size of
        // the sprite's frame.
        action.actions.push_back({motion});
        const std::vector<uint8_t> s = WriteSprite(sprite), a = WriteAction(action);
        ready = texture && spr.LoadFromBuffer("bench.spr", s.data(), s.size()) &&
                act.LoadFromBuffer("bench.act", a.data(), a.size());
        return ready;
    }

    // 500 primitives of the family spread over the view, as their launchers set them up.
    void Populate(Family family) {
        // Replaces any earlier world, so no primitives of another family are left in the
        // measurement.
        world = std::make_unique<PrimTestWorld>();
        // The owner stands at depth 300, the depth that the families placed by position use below,
        // and its screen position is the middle of the 640 by 480 view.
        world->m_owner->m_pos = {0, 0, 300};
        world->m_owner->m_strScreenPos = {320, 240, 0};
        for (int i = 0; i < kPrims; ++i) {
            // A grid of 25 columns and 20 rows: x runs from -96 to 96 and y from -60 to 54.
            // Primitive 0 lands at (-96, -60) and primitive 499 at (96, 54).
            const float x = float(i % 25 - 12) * 8.0f, y = float(i / 25 - 10) * 6.0f;
            // Two kinds per family, in the order of the enum. Even primitives take the first and
            // odd ones the second, 250 each; the motes have one kind, written twice.
            const int kinds[kFamilyCount][2] = {{0, 4},     {5, 7},     {13, 14},   {15, 16},
                                                {23, 121},  {29, 130},  {68, 131},  {69, 100},
                                                {93, 74},   {37, 64},   {144, 149}, {138, 145},
                                                {143, 142}, {150, 150}, {152, 153}, {154, 156}};
            CEffectPrim* p = world->Launch(kinds[family][i % 2]);
            // Long enough that no primitive runs out during the warm-up or the timed frames, which
            // would shrink the load part way.
            p->m_lifetime = 1 << 30;
            // The primitive owns the one-slot array, while the texture in it belongs to the bench
            // and is shared by all 500.
            p->m_textures = std::make_unique<CTexture*[]>(1);
            p->m_textures[0] = texture.get();
            p->m_ownerOffset = {x, y, 0};
            switch (family) {
            case kScreenQuads:
                // Tripled, the grid spans -288 to 288 by -180 to 162, which fills most of a 640 by
                // 480 screen around its centre without leaving it.
                p->m_ownerOffset = {x * 3.0f, y * 3.0f, 0};
                p->m_width = p->m_height = 6;
                p->m_radius = 10;
                p->m_bottomRadius = 3;
                break;
            case kSprites:
                // The resources and the copy count have to be set before InitSpriteCopies runs
                // below the switch.
                p->SetSpriteRes(&spr);
                p->SetActRes(&act);
                p->m_copyCount = 1;
                break;
            case kCylindersAndGlobes:
                p->m_bottomRadius = p->m_topRadius = 3;
                p->m_height = 6;
                p->m_radius = 3;
                p->m_segmentAngle = 45;
                p->m_angleYSpeed = 1;
                break;
            case kBillboards:
                p->m_width = p->m_height = 3;
                p->m_angleYSpeed = 1;
                break;
            case kRingWalls:
                p->m_offset = {x, y, 300};
                for (PrimElement& e : p->m_elements) {
                    e.state = 1;
                    e.angle = 360;
                    e.radius = 3;
                    e.limit = 4;
                    e.angle2 = 90;
                }
                break;
            case kElementSquares:
                HeldElements(*p, 1.5f);
                for (PrimElement& e : p->m_elements) {
                    // The four vectors all hold points here, despite two of them being called vel:
                    // they step down from y - 2 to y - 5 and alternate between x + 1 and x - 1.
                    e.vel = {x + 1, y - 2, 0};
                    e.pos = {x - 1, y - 3, 0};
                    e.vel2 = {x + 1, y - 4, 0};
                    e.pos2 = {x - 1, y - 5, 0};
                    e.limit = 0;
                    for (int j = 11; j <= 14; ++j)
                        e.modes[j] = 100;
                }
                break;
            case kHaloLayers:
                HeldElements(*p, 2);
                for (PrimElement& e : p->m_elements) {
                    e.values[0] = x;
                    for (int n = 1; n <= 10; ++n)
                        e.values[n] = 100;
                }
                break;
            case kTubes:
                p->m_offset = {x, y, 300};
                HeldElements(*p, 10);
                for (PrimElement& e : p->m_elements) {
                    // Kind 100 draws from its first frame and fades late: a long-lived alpha.
                    e.frame = p->m_kind == 100 ? 1 : e.frame;
                    e.alpha = p->m_kind == 100 ? 30000 : 200;
                    e.pos = {x, y, 300};
                    // The second point depends on the kind: a fixed (1, 20, 0) for kind 100, and
                    // for kind 69 a point 6 units to the right of the first.
                    e.pos2 = p->m_kind == 100 ? Vector3d{1, 20, 0} : Vector3d{x + 6, y, 300};
                    e.limit = 0.5f;
                    // Falls evenly from 180 at entry 0 through 90 at entry 10 to 0 at entry 20.
                    for (int k = 0; k <= 20; ++k)
                        e.values[k] = float(180 - 9 * k);
                }
                break;
            case kRainbowArcs:
                HeldElements(*p, 4);
                for (PrimElement& e : p->m_elements) {
                    e.angle = 180;
                    e.heading = 0;
                    e.angle2 = 45;
                    for (int k = 0; k <= 20; ++k)
                        e.values[k] = 2;
                }
                break;
            case kBoxes:
                HeldElements(*p, 2);
                for (PrimElement& e : p->m_elements) {
                    e.values[0] = e.values[1] = 2;
                    e.values[2] = 3;
                }
                break;
            case kBreathingWalls:
                p->m_scale = 5;
                for (PrimElement& e : p->m_elements) {
                    e.state = 1;
                    e.angle = 360;
                    e.radius = 3.37f;
                    e.limit = 4;
                    e.angle2 = 74;
                    e.faceAngle = 3;
                }
                break;
            case kOrbs:
                // Only the first element is switched on here; the others stay as the launch left
                // them.
                p->m_elements[0].state = 1;
                p->m_elements[0].alpha = 200;
                p->m_elements[0].radius = 2;
                p->m_elements[0].values[7] = y;
                break;
            case kDiscsAndWaterfalls:
                // The waterfall stays where it is put; the disc sits on the owner.
                p->m_pos = {x, y, 300};
                HeldElements(*p, 3);
                for (PrimElement& e : p->m_elements)
                    e.values[0] = y;
                break;
            case kMotes:
                p->m_pos = {x, y, 300};
                for (PrimElement& e : p->m_elements) {
                    e.state = 1;
                    e.angle2 = 10;
                    e.limit = 0.05f;
                    e.radius = 1;
                    // These modes and the four vectors below are the same for every mote, so the
                    // motes differ by m_pos alone.
                    e.modes[10] = e.modes[11] = e.modes[12] = 90;
                    e.vel = e.pos = e.vel2 = e.pos2 = {0, -2, 0};
                }
                break;
            case kSpriteImages:
                p->m_pos = {x, y, 300};
                p->m_elements[0].state = 1;
                p->m_alpha = 100;
                p->SetSpriteRes(&spr);
                p->SetActRes(&act);
                p->m_copyCount = 1;
                break;
            case kChevrons:
                p->m_pos = {x, y, 300};
                HeldElements(*p, 2); // the chevron fades in and holds for the whole run
                p->m_elements[0].angle2 = 90;
                p->m_elements[0].values[0] = 5;
                break;
            // Not a family. The case keeps the switch complete over the enum, and the registration
            // loop never passes this value.
            case kFamilyCount:
                break;
            }
            // Called for every family once the switch has set its fields.
            p->InitSpriteCopies();
        }
        for (int warm = 0; warm < 100; ++warm)
            world->Step();
    }

    void PrimFrame() {
        // One whole frame: the lists are started afresh, the world is stepped and files its
        // primitives, and the renderer draws them.
        g_renderer->BeginFrame();
        world->Step();
        world->RenderObjects(world->View().m_viewMatrix);
        g_renderer->DrawScene();
        // Waiting for the device puts the drawing itself into the measured time, not just the
        // queuing of it.
        g_device.Gpu()->WaitIdle();
    }
};

Bench& GetBench() {
    return BenchScene<Bench>();
}

// The triangles one frame of the primitives files, copied out of the renderer's lists.
FiledTriangles CollectFrame(Bench& bench) {
    // Empties the lists first, so that the copy holds this frame's triangles and nothing filed
    // earlier.
    g_renderer->ResetLists();
    bench.world->Step();
    bench.world->RenderObjects(bench.world->View().m_viewMatrix);
    return TakeFiledTriangles();
}

void BM_Prims(benchmark::State& state) {
    Bench& bench = GetBench();
    if (!bench.Start()) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    bench.Populate(Family(state.range(0)));
    // Populating lies outside the timed part, so launching the primitives and their 100 warm steps
    // do not count.
    TimeWarmFrames(state, 3, [&] { bench.PrimFrame(); });
    bench.world.reset();
}

void BM_Direct(benchmark::State& state) {
    Bench& bench = GetBench();
    if (!bench.Start()) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    bench.Populate(Family(state.range(0)));
    // Has to come before the world is dropped, since stepping and rendering it is what files the
    // triangles. The texture belongs to the bench and stays alive for the redraws.
    FiledTriangles filed = CollectFrame(bench);
    bench.world.reset();
    // The same three warm frames as in BM_Prims, so both sides start timing in a like state.
    for (int warm = 0; warm < 3; ++warm)
        DrawFiledTriangles(filed);
    for (auto _ : state)
        DrawFiledTriangles(filed);
    state.counters["triangles"] = double(filed.triangles.size());
}

// Each family's two runs side by side, so that both sides of a comparison run under the same
// conditions of the device.
const bool g_registered = [] {
    // Runs while the program's globals are initialised, so the benchmarks are registered before
    // main starts. The 16 families give 32 runs, in the order Prims 0, Direct 0, Prims 1 and so
    // on.
    for (int f = kScreenQuads; f < kFamilyCount; ++f) {
        benchmark::RegisterBenchmark("BM_Prims", BM_Prims)
            ->ArgNames({"family"})
            ->Arg(f)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_Direct", BM_Direct)
            ->ArgNames({"family"})
            ->Arg(f)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

} // namespace
