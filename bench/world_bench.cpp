// The world runtime: path searches against a plain A* written here over the same grid and node
// limit; one world step and camera pass over a 200 x 200 map of 2,000 models against queuing
// every leaf without culling; loading that map against only reading its files.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <queue>
#include <vector>

#include <sys/resource.h>

#include "files/altitude.h"
#include "files/bitmap_res.h"
#include "files/file.h"
#include "files/file_mgr.h"
#include "files/ground.h"
#include "files/model.h"
#include "files/res_mgr.h"
#include "files/world.h"
#include "gamemode/game_mode.h"
#include "render/device/renderer.h"
#include "render/math/trig_tables.h"
#include "render/world/ground.h"
#include "render/world/light_fade.h"
#include "render/world/model_instance.h"
#include "render/world/path_finder.h"
#include "session/game_session.h"
#include "support/allocation_counter.h"
#include "support/test_device.h"
#include "support/world_fixture.h"
#include "world/model_loader.h"
#include "world/view.h"
#include "world/world.h"

namespace {

// Times three separate things: path searches on a made grid, loading a made map, and one frame
// over that map. The searches need neither files nor a device. The map benchmarks go through
// UseMapFolder, which points the file manager at a temporary folder written on first use, and
// through LoadedMap, which sets up a mode with its world. Those that load the map unload the world
// and then the resources, so the next load starts from the files again.
constexpr int kGrid = 300;

// A 300 x 300 grid with a wall every 20 columns, each with a gap, and a walled-in goal.
C3dAttr& Grid() {
    static C3dAttr grid;
    // A static initialised by a lambda, so the walls are built on the first call and later calls
    // return the same grid.
    static const bool made = [] {
        C3dAttr& g = grid;
        g.SetSize(kGrid, kGrid);
        // Walls stand at x = 20, 40 and so on to 280. The test on y leaves the cells at 25, 75 and
        // so on to 275 open, so they can be crossed there.
        for (int x = 20; x < kGrid; x += 20)
            for (int y = 0; y < kGrid; ++y)
                if (y % 50 != 25)
                    g.GetCell(x, y)->type = 1;
        // Blocks the eight cells around (150, 150) and leaves the middle one open: the goal can be
        // stood on but not reached.
        for (int d = -1; d <= 1; ++d)
            for (int e = -1; e <= 1; ++e)
                if (d || e)
                    g.GetCell(150 + d, 150 + e)->type = 1;
        return true;
    }();
    (void)made;
    return grid;
}

struct Search {
    int sx, sy, gx, gy;
};
// Both ends lie left of the first wall at x = 20, so nothing stands between them.
const Search kShort = {5, 5, 14, 12};
const Search kBlocked = {140, 140, 150, 150}; // walled in: uses all 149 nodes

// The caller owns the path and passes the same one each time, so a repeated search writes into an
// object that already exists.
bool RunFinder(CPathFinder& finder, PathInfo& path, const Search& s) {
    PathRequest r;
    r.startX = s.sx;
    r.startY = s.sy;
    r.goalX = s.gx;
    r.goalY = s.gy;
    r.speed = 150;
    r.startTime = 1;
    r.path = &path;
    return finder.FindPath(r);
}

// The textbook form: a binary heap of (f, node), a flat visited array, the same 149-node limit.
class PlainAStar {
public:
    // One cost per cell, with -1 for a cell not reached yet. The array is made here once, and Find
    // puts back just what it changed.
    explicit PlainAStar(const C3dAttr& grid) : m_grid(grid) {
        m_g.assign(size_t(grid.m_width) * size_t(grid.m_height), -1);
    }
    bool Find(const Search& s) {
        // Undoes the last search cell by cell. The node limit keeps this list to 149 entries at
        // most, against 90,000 cells in the grid.
        for (int i : m_touched)
            m_g[size_t(i)] = -1;
        m_touched.clear();
        // A search that ended early leaves entries behind; they have to go, or they would be taken
        // up by this one.
        m_open = {};
        int nodes = 0;
        // A diagonal step costs 14 but lowers this estimate by 20, which pulls the search towards
        // the goal. From (5, 5) to (14, 12) it starts at 160. Find reports whether a way exists,
        // not its cost.
        auto h = [&](int x, int y) { return 10 * (std::abs(x - s.gx) + std::abs(y - s.gy)); };
        // Cells are numbered row by row: (5, 5) on a width of 300 is 1505, and the % and / below
        // turn 1505 back into 5 and 5.
        auto key = [&](int x, int y) { return x + y * m_grid.m_width; };
        auto walkable = [&](int x, int y) {
            const AttrCell* c = m_grid.GetCell(x, y);
            // A missing cell counts as blocked, which keeps the search inside the grid without a
            // separate range test.
            return c && c->type != 1 && c->type != 5;
        };
        m_g[size_t(key(s.sx, s.sy))] = 0;
        m_touched.push_back(key(s.sx, s.sy));
        ++nodes;
        m_open.push({h(s.sx, s.sy), key(s.sx, s.sy)});
        static constexpr int kSteps[8][3] = {{1, -1, 14}, {1, 0, 10},  {1, 1, 14},   {0, 1, 10},
                                             {-1, 1, 14}, {-1, 0, 10}, {-1, -1, 14}, {0, -1, 10}};
        while (!m_open.empty()) {
            const auto [f, k] = m_open.top();
            m_open.pop();
            const int x = k % m_grid.m_width, y = k / m_grid.m_width;
            const int g = m_g[size_t(k)];
            // A cell reached again more cheaply is pushed a second time, and its old entry stays
            // in the heap. If it went in with cost 24 and now has 20, the old entry gives f - h =
            // 24 and is dropped.
            if (f - h(x, y) > g)
                continue;
            if (x == s.gx && y == s.gy)
                return true;
            for (const auto& st : kSteps) {
                const int nx = x + st[0], ny = y + st[1];
                // A diagonal step also needs both cells beside it open, so corners are not cut.
                // From (19, 24) the gap at (20, 25) is refused because (20, 24) is wall; it is
                // entered straight from (19, 25).
                if (!walkable(nx, ny) || (st[0] && st[1] && (!walkable(x, ny) || !walkable(nx, y))))
                    continue;
                const int nk = key(nx, ny);
                const int ng = g + st[2];
                if (m_g[size_t(nk)] < 0) {
                    // Counts cells when they are first reached, not when they are taken from the
                    // heap, and the start is one of them. A cheaper way to a known cell uses up no
                    // node.
                    if (++nodes > CPathFinder::kMaxNodes)
                        return false;
                    m_touched.push_back(nk);
                } else if (ng >= m_g[size_t(nk)]) {
                    continue;
                }
                m_g[size_t(nk)] = ng;
                m_open.push({ng + h(nx, ny), nk});
            }
        }
        return false;
    }

private:
    using Entry = std::pair<int, int>;
    const C3dAttr& m_grid;
    std::vector<int> m_g;
    std::vector<int> m_touched;
    // std::greater puts the smallest pair on top: the lowest f, and among equals the lowest cell
    // number.
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> m_open;
};

void PathFinder(benchmark::State& state, const Search& s, bool expect) {
    CPathFinder finder;
    finder.SetAttr(&Grid());
    PathInfo path;
    // This untimed search checks the answer and lets the finder do its first-time work before the
    // allocations are counted.
    if (RunFinder(finder, path, s) != expect)
        state.SkipWithError("unexpected search result");
    CAllocationCounter allocations(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(RunFinder(finder, path, s));
}

void Plain(benchmark::State& state, const Search& s) {
    PlainAStar astar(Grid());
    // Grows the list of touched cells before the counting starts, as the first search does for the
    // finder above.
    astar.Find(s);
    CAllocationCounter allocations(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(astar.Find(s));
}

BENCHMARK_CAPTURE(PathFinder, Short, kShort, true);
BENCHMARK_CAPTURE(Plain, Short, kShort);
BENCHMARK_CAPTURE(PathFinder, BlockedGoal, kBlocked, false);
BENCHMARK_CAPTURE(Plain, BlockedGoal, kBlocked);

// The synthetic map: 200 x 200 cells, 2,000 models spread over it.
struct MapFiles {
    MapFiles() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "gc_worldbench_XXXXXX").string();
        // mkdtemp writes the final name over the X characters, so it needs the string's own
        // writable buffer.
        root = ::mkdtemp(pattern.data());
        MapFixture map;
        map.cells = 200;
        // A fixed seed gives the same map on every run, so results can be compared.
        uint32_t seed = 12345;
        for (int i = 0; i < 2000; ++i) {
            seed = seed * 1103515245u + 12345u;
            // The shift drops the low bits, which repeat quickly in such a generator, and leaves
            // 24, so the int is not negative. The result lies between -950 and 949.
            const float x = float(int(seed >> 8) % 1900 - 950);
            seed = seed * 1103515245u + 12345u;
            const float z = float(int(seed >> 8) % 1900 - 950);
            map.models.push_back({x, 0, z});
        }
        WriteMapFixture(root, map);
    }
    ~MapFiles() {
        // With an error code remove_all reports a failure instead of throwing, so nothing leaves
        // the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    std::filesystem::path root;
};

MapFiles& Map() {
    static MapFiles files;
    return files;
}

void UseMapFolder() {
    // Cleared first, so that no archive or folder set earlier can supply a file in place of the
    // fixture's. Map() writes the files if this is its first call.
    g_fileMgr.Clear();
    g_fileMgr.SetDiskRoot(Map().root.string());
    RegisterAltitudeResources();
    RegisterGroundResources();
    RegisterWorldResources();
    RegisterModelResources();
    RegisterPictureResources();
}

// The mode owns the world and the world points back at the mode, so the object has to stay where
// it is while the world is in use.
struct LoadedMap {
    CGameMode mode;
    bool Load() {
        InitTrigTables();
        UseMapFolder();
        g_session.SetMapPosition(200, 200, 0);
        // For the length of the load the starter is one that starts nothing and says so; it is
        // reset once the world has taken its first step.
        SetModelLoaderStarter([](CWorld*) { return false; });
        mode.m_world = std::make_unique<CWorld>();
        mode.m_world->m_mode = &mode;
        mode.m_world->m_showProgress = nullptr;
        std::strcpy(mode.m_rswName, "field.rsw");
        const bool ok = mode.m_world->Load();
        mode.m_world->OnProcess();
        SetModelLoaderStarter(nullptr);
        return ok;
    }
};

// Textures are made on the device, as in the program.
bool StartDevice() {
    TestDeviceSetup setup;
    setup.width = 640;
    setup.height = 480;
    return StartTestDevice(setup);
}

void WorldLoad(benchmark::State& state) {
    if (!StartDevice()) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    InitTrigTables();
    // Load does this again, but calling it here has the fixture written before the timing starts.
    UseMapFolder();
    CAllocationCounter allocations(state);
    long faults = 0;
    for (auto _ : state) {
        rusage before{}, after{};
        ::getrusage(RUSAGE_SELF, &before);
        LoadedMap map;
        if (!map.Load())
            state.SkipWithError("map did not load");
        ::getrusage(RUSAGE_SELF, &after);
        // The system's count only grows, so the difference is what this load caused. It is read
        // before the unloading, whose faults are left out.
        faults += after.ru_minflt - before.ru_minflt;
        state.PauseTiming();
        allocations.Pause();
        // Neither timed nor counted. Without UnloadAll the next pass could find the resources
        // still in memory and would not measure a full load.
        map.mode.m_world->Unload();
        GetResMgr().UnloadAll();
        allocations.Resume();
        state.ResumeTiming();
    }
    state.counters["faults_per_iter"] =
        benchmark::Counter(double(faults), benchmark::Counter::kAvgIterations);
}
BENCHMARK(WorldLoad)->Unit(benchmark::kMillisecond);

// The floor for WorldLoad: the map's files are opened and read, with nothing parsed or built from
// them. It needs no device.
void ReadMapFiles(benchmark::State& state) {
    UseMapFolder();
    for (auto _ : state)
        for (const char* name : {"field.rsw", "field.gnd", "field.gat", "model\\box.rsm"}) {
            CFile file;
            if (!file.Open(name))
                state.SkipWithError("missing fixture");
            benchmark::DoNotOptimize(file.GetData());
        }
}
BENCHMARK(ReadMapFiles)->Unit(benchmark::kMillisecond);

// The camera 300 away at -45 degrees over the map centre, on a 640 x 480 screen.
void Frame(benchmark::State& state, bool culled) {
    if (!StartDevice()) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    LoadedMap map;
    if (!map.Load()) {
        state.SkipWithError("map did not load");
        return;
    }
    CWorld& world = *map.mode.m_world;
    CView view;
    view.m_world = &world;
    // Both calls come before the first frame, because the unculled pass hands the view matrix
    // straight to the models and the ground.
    view.Init();
    view.BuildViewMatrix();
    auto queueAll = [&] {
        // Every leaf's models and ground, nothing culled.
        std::vector<QuadTreeNode*> stack{&world.m_root};
        while (!stack.empty()) {
            QuadTreeNode* n = stack.back();
            stack.pop_back();
            if (!n->IsLeaf()) {
                for (auto& c : n->children)
                    stack.push_back(c.get());
                continue;
            }
            for (C3dModelInstance* m : n->models)
                if (m->m_frameStamp != g_renderer->m_frameCount) {
                    m->m_frameStamp = g_renderer->m_frameCount;
                    m->Advance();
                    m->Render(view.m_viewMatrix, true);
                }
            world.m_ground->DrawCells(view.m_viewMatrix, n->groundRect, 1);
        }
    };
    // Three untimed frames of the same kind, so that the timed ones do not pay for first-time
    // work.
    for (int warm = 0; warm < 3; ++warm) {
        world.OnProcess();
        view.Step();
        culled ? view.Render() : queueAll();
        // The queued lists are thrown away and not drawn, so the benchmark measures the step and
        // the queuing alone.
        g_renderer->ResetLists();
        ++g_renderer->m_frameCount;
    }
    {
        // The inner block ends the counter's life before the world is unloaded below.
        CAllocationCounter allocations(state);
        for (auto _ : state) {
            world.OnProcess();
            view.Step();
            if (culled)
                view.Render();
            else
                queueAll();
            // Emptying the lists is left out of the time, but it has to happen each pass, or they
            // would grow from frame to frame.
            state.PauseTiming();
            g_renderer->ResetLists();
            ++g_renderer->m_frameCount;
            state.ResumeTiming();
        }
    }
    // The world goes first, while the resources its models and ground were made from are still
    // loaded.
    map.mode.m_world->Unload();
    GetResMgr().UnloadAll();
}
BENCHMARK_CAPTURE(Frame, CameraPass, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Frame, EveryLeafUnculled, false)->Unit(benchmark::kMicrosecond);

} // namespace
