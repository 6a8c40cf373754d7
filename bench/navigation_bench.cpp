// The route search over a generated world of 200 maps (warps both ways, NPC services, an
// airship, scrolls) against a plain breadth-first search over the same links, and the ground
// trail of a 200-cell path drawn once per frame.

#include <benchmark/benchmark.h>

#include <deque>
#include <memory>
#include <unordered_set>

#include "render/device/texture_manager.h"
#include "render/math/matrix.h"
#include "render/world/ground.h"
#include "support/allocation_counter.h"
#include "ui/windows/quest/navigation/navi_mgr.h"

namespace {

// Compares CNaviMgr's route search with a plain breadth-first search on identical worlds, then
// measures the drawing of a long guide trail. BuildWorld fills a fresh manager for each search
// benchmark with maps, links, exits, scroll links, start edges and a goal. Both searches report a
// step count, so a change in route length shows up beside the time. The trail benchmark needs no
// world: it sets the manager's cells directly and swaps in a ground that only counts.
constexpr int kMaps = 200;

CNavi_Link* AddLink(NaviMapInfo* from, NaviMapInfo* to, int type) {
    auto link = std::make_unique<CNavi_Link>();
    link->m_type = type;
    link->m_map = from;
    link->m_destMap = to;
    // Position and id both come from the count before the insertion, so a map's first link gets 0
    // and 1. The map owns the link, and the returned pointer survives growth of the list because
    // only the owning pointers move.
    link->m_x = int(from->links.size());
    link->SetId(int(from->links.size()) + 1);
    from->links.push_back(std::move(link));
    return from->links.back().get();
}

// Works in passes whose order matters: every map must exist before links point at it, and every
// map link before exits are copied from the destination's list. An exit missed that way would
// never be added later. Exits also lead back to the map just left, so the graph has cycles.
void BuildWorld(CNaviMgr& navi) {
    for (int i = 0; i < kMaps; ++i) {
        auto map = std::make_unique<NaviMapInfo>();
        map->index = i;
        map->name = "map" + std::to_string(i);
        navi.m_maps.push_back(std::move(map));
    }
    auto map = [&](int i) { return navi.m_maps[size_t(i)].get(); };
    for (int i = 0; i < kMaps; ++i) {
        if (i + 1 < kMaps)
            AddLink(map(i), map(i + 1), 200);
        if (i > 0)
            AddLink(map(i), map(i - 1), 200);
        // Holds for maps 0, 10 and so on up to 170; map 180 would lead to 200, which does not
        // exist.
        if (i % 10 == 0 && i + 20 < kMaps)
            AddLink(map(i), map(i + 20), 201);
    }
    AddLink(map(0), map(100), 205);
    // A link's exits are the links of the map it leads to, at a walking cost.
    for (const auto& m : navi.m_maps)
        for (const auto& link : m->links)
            for (const auto& next : link->GetDestMap()->links)
                link->AddExit({next.get(), 10 + next->m_x});
    for (int s = 0; s < 5; ++s) {
        auto scroll = std::make_unique<CNavi_Link>();
        scroll->m_type = 400;
        // The five scrolls lead to maps 30, 60, 90, 120 and 150.
        scroll->m_destMap = map(30 + s * 30);
        for (const auto& next : scroll->m_destMap->links)
            scroll->AddExit({next.get(), 5});
        navi.m_scrollLinks.push_back(std::move(scroll));
    }
    for (const auto& link : map(0)->links)
        navi.m_startEdges.push_back({link.get(), 3});
    navi.m_goalMap = map(kMaps - 1);
}

void BM_RouteSearch(benchmark::State& state) {
    CNaviMgr navi;
    BuildWorld(navi);
    std::vector<CNavi_Link*> route;
    for (auto _ : state)
        benchmark::DoNotOptimize(navi.FindRoute(route, true, true, true, true));
    state.counters["steps"] = double(route.size());
}
BENCHMARK(BM_RouteSearch);

// The same links searched by a textbook breadth-first search with a visited set.
void BM_PlainBreadthFirstSearch(benchmark::State& state) {
    CNaviMgr navi;
    BuildWorld(navi);
    size_t steps = 0;
    for (auto _ : state) {
        // Built anew in each iteration, so the containers' allocations are part of the measured
        // time.
        std::deque<std::pair<const CNavi_Link*, int>> queue;
        std::unordered_set<const CNavi_Link*> seen;
        for (const auto& scroll : navi.m_scrollLinks)
            queue.push_back({scroll.get(), 1});
        for (const NaviEdge& e : navi.m_startEdges)
            queue.push_back({e.object->AsLink(), 1});
        // The seeds are marked before the search, so no exit can queue them a second time.
        for (const auto& q : queue)
            seen.insert(q.first);
        int found = 0;
        while (!queue.empty() && !found) {
            const auto [link, depth] = queue.front();
            queue.pop_front();
            if (link->GetDestMap() == navi.m_goalMap) {
                found = depth;
                break;
            }
            // Edge costs are ignored; a link is marked when queued, not when taken, so it enters
            // the queue once.
            for (const NaviEdge& e : link->m_exits) {
                const CNavi_Link* next = e.object->AsLink();
                if (seen.insert(next).second)
                    queue.push_back({next, depth + 1});
            }
        }
        // Seeds count as depth 1. Here the result is 12: the scroll to 150, then 170, 190 and nine
        // single steps to 199.
        steps = size_t(found);
        benchmark::DoNotOptimize(found);
    }
    state.counters["steps"] = double(steps);
}
BENCHMARK(BM_PlainBreadthFirstSearch);

class CountingGround : public C3dGround {
public:
    void DrawCellTextureBiased(const Matrix&, int32_t, int32_t, uint32_t, CTexture*,
                               const float*) override {
        ++drawn;
    }
    size_t drawn = 0;
};

void BM_DrawGuideOnALongPath(benchmark::State& state) {
    CNaviMgr navi;
    CountingGround ground;
    navi.m_drawFlag = true;
    navi.m_ground = &ground;
    for (CTexture*& texture : navi.m_gridTextures)
        texture = &g_blankTexture;
    for (int i = 0; i < 200; ++i)
        navi.m_cellPath.m_cells.push_back(PathCell{i - 5, 0, 6, 0});
    const Matrix view{};
    // One call before counting starts keeps first-use allocations out of the figures.
    navi.DrawGuide(view);
    CAllocationCounter allocations(state);
    for (auto _ : state)
        navi.DrawGuide(view);
    benchmark::DoNotOptimize(ground.drawn);
}
BENCHMARK(BM_DrawGuideOnALongPath);

} // namespace
