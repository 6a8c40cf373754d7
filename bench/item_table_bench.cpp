// Item names looked up per frame and per packet: GetItemTableEntry and its name for 20,000 ids
// in random order over a 20,000-item table, against std::lower_bound over a sorted vector of the
// same ids.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "session/game_session.h"
#include "session/item_tables.h"
#include "support/allocation_counter.h"
#include "support/fake_text_files.h"

namespace {

// Times name lookups by id in the loaded item table and in a sorted vector. Both benchmarks share
// one fixture, built on the first call to Data before allocations are counted, and walk the same
// shuffled ids.
constexpr int kItems = 20000;

struct Fixture {
    Fixture() {
        std::string names;
        for (int i = 0; i < kItems; ++i) {
            // Ids rise in steps of three, from 501 to 60498. Being pushed in ascending order, they
            // leave plain sorted, which lower_bound requires.
            ids.push_back(501 + i * 3);
            names += std::to_string(ids.back()) + "#Item_" + std::to_string(i) + "#\r\n";
        }
        // The text must be in place before LoadItemTables reads it.
        files.Add("IdNum2ItemDisplayNameTable.txt", names);
        g_session.LoadItemTables();
        for (int id : ids)
            plain.push_back({id, "Item " + std::to_string(id)});
        order = ids;
        // The fixed seed repeats the same order in each run.
        std::shuffle(order.begin(), order.end(), std::mt19937(7));
    }
    struct Plain {
        int id;
        std::string name;
        bool operator<(int other) const { return id < other; }
    };
    FakeTextFiles files;
    std::vector<int> ids, order;
    std::vector<Plain> plain;
};

Fixture& Data() {
    static Fixture fixture;
    return fixture;
}

void BM_ItemNameThroughTheTable(benchmark::State& state) {
    Fixture& f = Data();
    CAllocationCounter allocations(state);
    for (auto _ : state) {
        size_t bytes = 0;
        for (int id : f.order)
            bytes += std::strlen(GetItemTableEntry(id).m_idName);
        benchmark::DoNotOptimize(bytes);
    }
    state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_ItemNameThroughTheTable);

void BM_ItemNameThroughLowerBound(benchmark::State& state) {
    Fixture& f = Data();
    CAllocationCounter allocations(state);
    for (auto _ : state) {
        size_t bytes = 0;
        for (int id : f.order) {
            auto it = std::lower_bound(f.plain.begin(), f.plain.end(), id);
            // lower_bound returns the first id not below the one sought: 502 would land on 504, so
            // the id is compared too.
            if (it != f.plain.end() && it->id == id)
                bytes += std::strlen(it->name.c_str());
        }
        benchmark::DoNotOptimize(bytes);
    }
    state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_ItemNameThroughLowerBound);

} // namespace
