// Skill look-ups per frame and per packet: GetSkillInfo (a copy) over a 300-skill player list and
// FindSkillTreeEntry over three tree tabs, against a binary search over a sorted vector of the
// same records returning the same copy.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "session/game_session.h"
#include "support/allocation_counter.h"

namespace {

// Builds one set of 300 skills and looks every id up once per iteration, along four routes.
// Fixture puts the same records into g_session's list, into its tree tabs and into a sorted
// vector, and Data builds it on first use. The routes add up levels in the same shuffled id order,
// so they reach equal sums when every look-up succeeds. One pair copies whole records and has an
// allocation counter; the other reads in place.
constexpr int kSkills = 300;

// The level is the id's last digit, so 15 gives 5. The name and the one-entry list of needed
// skills add to what a copy of the record must carry.
SkillInfo Skill(int id) {
    SkillInfo skill;
    skill.m_valid = 1;
    skill.m_skillId = id;
    skill.m_level = id % 10;
    skill.m_name = "SKILL_NAME_" + std::to_string(id);
    skill.m_needSkills = {{id - 1, 1}};
    return skill;
}

struct Fixture {
    Fixture() {
        // Insertion order is not id order, as the packets give it.
        for (int i = 0; i < kSkills; ++i)
            ids.push_back(1 + i * 7);
        order = ids;
        std::shuffle(order.begin(), order.end(), std::mt19937(11));
        for (int id : order) {
            g_session.m_skillList.push_back(Skill(id));
            // Ids step by 7 from 1, so id % 3 deals them out evenly: 1, 8 and 15 go to tabs 1, 2
            // and 0, with 100 in each.
            g_session.m_skillTree[id % 3].push_back(Skill(id));
            sorted.push_back(Skill(id));
        }
        std::sort(sorted.begin(), sorted.end(),
                  [](const SkillInfo& a, const SkillInfo& b) { return a.m_skillId < b.m_skillId; });
        // Shuffled again with another seed; otherwise the look-ups would follow the session list
        // from front to back.
        std::shuffle(order.begin(), order.end(), std::mt19937(12));
    }
    std::vector<int> ids, order;
    std::vector<SkillInfo> sorted;
};

// The static is built once. A second Fixture would append the same ids to the session again.
Fixture& Data() {
    static Fixture fixture;
    return fixture;
}

SkillInfo SortedCopy(const std::vector<SkillInfo>& sorted, int id) {
    auto it = std::lower_bound(sorted.begin(), sorted.end(), id,
                               [](const SkillInfo& s, int v) { return s.m_skillId < v; });
    // lower_bound gives the first id not below the one sought, so equality must be checked: 5
    // would land on 8. A missing id returns a default SkillInfo.
    return it != sorted.end() && it->m_skillId == id ? *it : SkillInfo();
}

void BM_SkillInfoThroughTheSession(benchmark::State& state) {
    Fixture& f = Data();
    CAllocationCounter allocations(state);
    for (auto _ : state) {
        int levels = 0;
        for (int id : f.order)
            levels += g_session.GetSkillInfo(id).m_level;
        benchmark::DoNotOptimize(levels);
    }
    state.SetItemsProcessed(state.iterations() * kSkills);
}
BENCHMARK(BM_SkillInfoThroughTheSession);

void BM_SkillInfoThroughASortedVector(benchmark::State& state) {
    Fixture& f = Data();
    CAllocationCounter allocations(state);
    for (auto _ : state) {
        int levels = 0;
        for (int id : f.order)
            levels += SortedCopy(f.sorted, id).m_level;
        benchmark::DoNotOptimize(levels);
    }
    state.SetItemsProcessed(state.iterations() * kSkills);
}
BENCHMARK(BM_SkillInfoThroughASortedVector);

void BM_SkillTreeEntryThroughTheSession(benchmark::State& state) {
    Fixture& f = Data();
    for (auto _ : state) {
        int levels = 0;
        for (int id : f.order)
            if (const SkillInfo* entry = g_session.FindSkillTreeEntry(id))
                levels += entry->m_level;
        benchmark::DoNotOptimize(levels);
    }
    state.SetItemsProcessed(state.iterations() * kSkills);
}
BENCHMARK(BM_SkillTreeEntryThroughTheSession);

void BM_SkillTreeEntryThroughASortedVector(benchmark::State& state) {
    Fixture& f = Data();
    for (auto _ : state) {
        int levels = 0;
        // Reads the level through the iterator without a copy, to match the pointer that
        // FindSkillTreeEntry returns.
        for (int id : f.order) {
            auto it = std::lower_bound(f.sorted.begin(), f.sorted.end(), id,
                                       [](const SkillInfo& s, int v) { return s.m_skillId < v; });
            if (it != f.sorted.end() && it->m_skillId == id)
                levels += it->m_level;
        }
        benchmark::DoNotOptimize(levels);
    }
    state.SetItemsProcessed(state.iterations() * kSkills);
}
BENCHMARK(BM_SkillTreeEntryThroughASortedVector);

} // namespace
