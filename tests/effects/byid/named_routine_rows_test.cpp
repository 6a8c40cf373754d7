// The lower rows that run a built routine by its name find its entry, with its function in.

#include <gtest/gtest.h>

#include <cstring>

#include "effects/byid/effect_dispatch.h"
#include "effects/byid/effect_routines.h"

namespace {

// Follows a fixed list of ids through two lookups: from the id to its dispatch row, then from the
// routine name to the entry that holds the function. A name that differs between the two tables
// fails here, and the id or name is printed with most failures. The second case walks the whole
// row table and checks how many calls each row asks for.
TEST(NamedRoutineRowsTest, BuiltRoutinesNamedByLowerRowsAreReached) {
    struct Row {
        int id;
        const char* routine;
    };
    const Row rows[] = {
        {163, "ProcessSakuraPetals"},      {202, "ProcessDropletBurst"},
        {261, "ProcessRingStackSlow"},     {297, "ProcessPokBurst"},
        {429, "ProcessLightRays"},         {430, "ProcessLightRayFan"},
        {433, "ProcessLightningToTarget"},
    };
    for (const Row& r : rows) {
        const effect_dispatch::IdBehaviour* b = effect_dispatch::FindRow(r.id);
        ASSERT_NE(b, nullptr) << r.id;
        ASSERT_NE(b->routine, nullptr) << r.id;
        EXPECT_STREQ(b->routine, r.routine);
        const effect_rows::RoutineEntry* entry = effect_rows::FindRoutineEntry(r.routine);
        ASSERT_NE(entry, nullptr) << r.routine;
        EXPECT_NE(entry->fn, nullptr) << r.routine;
    }
}

TEST(NamedRoutineRowsTest, OnlyTheBoltsToTheTargetRunTwice) {
    size_t count = 0;
    const effect_dispatch::IdRow* rows = effect_dispatch::Rows(count);
    // An empty table would let the loop pass without checking a single row.
    ASSERT_GT(count, 0u);
    for (size_t i = 0; i < count; ++i)
        EXPECT_EQ(rows[i].behaviour.calls, rows[i].id == 433 ? 2 : 1) << rows[i].id;
}

} // namespace
