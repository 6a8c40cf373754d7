// Loading the map formats against only reading the same files into memory: a 300 x 300
// altitude and ground pair and a model of 5,000 faces; then lighting and drawing an instance of
// that model through the renderer on the offscreen device.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "files/altitude.h"
#include "files/file.h"
#include "files/file_mgr.h"
#include "files/ground.h"
#include "files/model.h"
#include "render/device/device.h"
#include "render/device/renderer.h"
#include "render/math/trig_tables.h"
#include "render/world/light_fade.h"
#include "render/world/model_instance.h"
#include "support/allocation_counter.h"
#include "support/map_writers.h"
#include "support/test_device.h"

namespace {

// Times the parsing of altitude, ground and model files beside the bare reading of the same bytes,
// and then the lighting and drawing of the loaded model. Files writes the fixtures to a temporary
// folder on its first call and points the file manager there, so a benchmark has to call it before
// it opens anything. The last two benchmarks reach it through PlacedModel, which keeps one loaded
// model and its instance for repeated calls.
constexpr int kGrid = 300;

// The folders are made first because ofstream does not create them. The stream is a temporary,
// closed at the end of its statement, so the file is complete when Put returns.
void Put(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// Writes the fixtures once into a temporary program folder.
struct Fixtures {
    Fixtures() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "gc_mapbench_XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so the pattern has to be a writable
        // string; root keeps its own copy of the result.
        root = ::mkdtemp(pattern.data());
        g_fileMgr.SetDiskRoot(root.string());
        // Loading is measured without textures: no device runs while the files load.
        SetModelTextureSeams(ModelTextureSeams{});

        AltitudeFixture gat;
        gat.width = gat.height = kGrid;
        gat.cells.resize(kGrid * kGrid);
        // One of the four heights is set per cell, and which one rotates: cell 98 gets height[2] =
        // 1, from 98 % 4 and 98 % 97.
        for (size_t i = 0; i < gat.cells.size(); ++i)
            gat.cells[i].height[i % 4] = static_cast<float>(i % 97);
        Put(root / "data" / "bench.gat", WriteAltitude(gat));

        GroundFixture gnd;
        gnd.minor = 8;
        gnd.width = gnd.height = kGrid;
        gnd.textureNames = {"a.bmp", "b.bmp"};
        gnd.lightmapBlocks.resize(4);
        gnd.lightmapRecords.assign(kGrid * kGrid, {0, 1, 2, 3});
        gnd.surfaces.resize(kGrid * kGrid);
        // There are 90,000 surfaces but the index has 16 bits. The remainder keeps it below
        // 60,000, so surface 70,000 uses index 10,000.
        for (size_t i = 0; i < gnd.surfaces.size(); ++i)
            gnd.surfaces[i].lightmapIndex = static_cast<uint16_t>(i % 60000);
        gnd.cubes.resize(kGrid * kGrid);
        // Cube i takes surface i, so no two cubes share a top surface.
        for (size_t i = 0; i < gnd.cubes.size(); ++i)
            gnd.cubes[i].topSurface = static_cast<int32_t>(i);
        Put(root / "data" / "bench.gnd", WriteGround(gnd));

        // 51 x 50 vertices in a grid give 50 x 50 quads of two faces: 5,000 faces.
        ModelFixture rsm;
        rsm.textures = {"a.bmp", "b.bmp", "c.bmp"};
        ModelNodeFixture node = QuadNode("root", "");
        node.textureIndices = {0, 1, 2};
        node.vertices.clear();
        node.faces.clear();
        node.texVertices = {{0xFFFFFFFF, 0, 0}};
        for (int z = 0; z < 50; ++z)
            for (int x = 0; x < 51; ++x)
                node.vertices.push_back({static_cast<float>(x), static_cast<float>((x * z) % 7),
                                         static_cast<float>(z)});
        for (int z = 0; z + 1 < 50; ++z)
            for (int x = 0; x < 50; ++x) {
                // Vertices were pushed row by row, 51 to a row. The largest index is 49 * 51 + 50
                // = 2549, well within 16 bits.
                const auto at = [](int cx, int cz) { return static_cast<uint16_t>(cz * 51 + cx); };
                ModelFace a;
                a.vertexIndex[0] = at(x, z);
                a.vertexIndex[1] = at(x + 1, z);
                a.vertexIndex[2] = at(x + 1, z + 1);
                a.textureIndex = static_cast<uint16_t>((x + z) % 3);
                a.smoothGroup = x % 4;
                // The second face keeps the first corner, the texture and the smoothing group, and
                // replaces the other two corners. For x = 0, z = 0 the faces are 0, 1, 52 and 0,
                // 52, 51, which share the diagonal and turn the same way.
                ModelFace b = a;
                b.vertexIndex[1] = at(x + 1, z + 1);
                b.vertexIndex[2] = at(x, z + 1);
                node.faces.push_back(a);
                node.faces.push_back(b);
            }
        // The loops above run over 49 rows of 50 quads, which is 4,900 faces. The last face is
        // repeated 100 times to reach the 5,000 that BM_LoadModel checks and the item counts rely
        // on.
        while (node.faces.size() < 5000)
            node.faces.push_back(node.faces.back());
        rsm.nodes = {node};
        Put(root / "data" / "model" / "bench.rsm", WriteModel(rsm));
    }
    ~Fixtures() {
        // With an error code, a folder that cannot be removed does not throw out of the
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    std::filesystem::path root;
};

Fixtures& Files() {
    static Fixtures fixtures;
    return fixtures;
}

void ReadOnly(benchmark::State& state, const char* name) {
    // The fixtures are written before the allocation counter starts, so their cost stays out of
    // the result.
    Files();
    CAllocationCounter allocations(state);
    for (auto _ : state) {
        CFile file;
        if (!file.Open(name))
            state.SkipWithError("missing fixture");
        benchmark::DoNotOptimize(file.GetData());
        // SetBytesProcessed replaces the total, so the sum so far is read back and this file's
        // size added.
        state.SetBytesProcessed(state.bytes_processed() + file.GetSize());
    }
}

void BM_ReadAltitudeFile(benchmark::State& state) {
    ReadOnly(state, "bench.gat");
}
void BM_ReadGroundFile(benchmark::State& state) {
    ReadOnly(state, "bench.gnd");
}
void BM_ReadModelFile(benchmark::State& state) {
    ReadOnly(state, "model\\bench.rsm");
}

void BM_LoadAltitude(benchmark::State& state) {
    Files();
    CAllocationCounter allocations(state);
    for (auto _ : state) {
        // A new object per iteration means that each load starts from empty; its destruction is
        // timed as well.
        C3dAttr attr;
        if (!attr.Load("bench.gat"))
            state.SkipWithError("altitude did not load");
        benchmark::DoNotOptimize(attr.m_cells.data());
    }
}

void BM_LoadGround(benchmark::State& state) {
    Files();
    CAllocationCounter allocations(state);
    for (auto _ : state) {
        CGndRes gnd;
        if (!gnd.Load("bench.gnd"))
            state.SkipWithError("ground did not load");
        GndCube cube;
        benchmark::DoNotOptimize(gnd.GetCube(0, 0, cube));
    }
}

void BM_LoadModel(benchmark::State& state) {
    Files();
    CAllocationCounter allocations(state);
    for (auto _ : state) {
        C3dModelRes model;
        // The node is looked at only after a successful load, since || stops at the first failure.
        if (!model.Load("model\\bench.rsm") || model.m_nodes[0]->mesh->FaceCount() != 5000)
            state.SkipWithError("model did not load");
        benchmark::DoNotOptimize(model.m_nodes.data());
    }
}

// The 5,000-face model placed in front of the camera, without textures.
struct PlacedModel {
    PlacedModel() {
        InitTrigTables();
        Files();
        SetModelTextureSeams(ModelTextureSeams{});
        ok = model.Load("model\\bench.rsm");
        instance.SetPosition({0, 0, 150});
        ok = ok && instance.SetModel(model);
    }
    C3dModelRes model;
    C3dModelInstance instance;
    bool ok = false;
};

void BM_LightModel(benchmark::State& state) {
    // Static, because the library may call this function several times while it settles on an
    // iteration count; the model is loaded only once.
    static PlacedModel placed;
    if (!placed.ok)
        state.SkipWithError("model did not load");
    for (auto _ : state)
        placed.instance.Light(Vector3d{0, 1, 0}, Vector3d{0.8f, 0.8f, 0.8f},
                              Vector3d{0.3f, 0.3f, 0.3f});
    state.SetItemsProcessed(state.iterations() * 5000);
}

void BM_DrawModel(benchmark::State& state) {
    TestDeviceSetup setup;
    setup.width = 640;
    setup.height = 480;
    if (!StartTestDevice(setup)) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    // Created after the device has started, and separate from the static of the same name in
    // BM_LightModel.
    static PlacedModel placed;
    if (!placed.ok)
        state.SkipWithError("model did not load");
    // Lit once before the loop, so that only clearing, drawing and the wait for the device are
    // timed.
    placed.instance.Light(Vector3d{0, 1, 0}, Vector3d{0.8f, 0.8f, 0.8f},
                          Vector3d{0.3f, 0.3f, 0.3f});
    for (auto _ : state) {
        g_renderer->ClearFrame(true);
        placed.instance.Render(g_identityMatrix, true);
        g_renderer->DrawScene();
        g_device.Gpu()->WaitIdle();
    }
    state.SetItemsProcessed(state.iterations() * 5000);
}

// Benchmarks run in the order they are registered, which puts each bare read just before the load
// of the same file in the report.
BENCHMARK(BM_ReadAltitudeFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadAltitude)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadGroundFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadGround)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadModelFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadModel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LightModel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawModel)->Unit(benchmark::kMillisecond);

} // namespace
