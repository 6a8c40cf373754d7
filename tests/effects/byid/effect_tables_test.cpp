// The per-id tables against expected values written out separately, in another form: the
// lifetimes as runs of ids, the animation names one a line, the ids that always run as ranges.
// The rows of the per-frame step cover every id they must.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "effects/byid/effect_dispatch.h"
#include "effects/byid/effect_lifetime.h"
#include "effects/byid/effect_names.h"

namespace {

// Expected values are read from text files and checked against the lookups in both directions: a
// listed id must give the listed value, and an id that is not listed must give zero, null or
// false. ReadData loads a whole file, AddIds expands its id ranges, and each test splits the text
// by its own separator. GC_TEST_SOURCE_DIR names the root folder, or the working directory serves
// when it is unset. A file that cannot be opened reads as empty text, so the tests also check that
// something was read. They share no state and can run in any order.
std::string ReadData(const char* name) {
    const char* root = std::getenv("GC_TEST_SOURCE_DIR");
    std::ifstream in(std::string(root ? root : ".") + "/tests/effects/byid/data/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// "a-b" or "a" as the ids it names.
void AddIds(const std::string& part, std::vector<int>& ids) {
    const size_t dash = part.find('-');
    const int first = std::stoi(part.substr(0, dash));
    // Both ends belong to the range: "20-23" gives 20, 21, 22 and 23, and "20" alone gives just
    // 20. Ids in the data must not be negative, since a leading dash would be taken for the
    // separator.
    const int last = dash == std::string::npos ? first : std::stoi(part.substr(dash + 1));
    for (int id = first; id <= last; ++id)
        ids.push_back(id);
}

TEST(EffectTablesTest, LifetimesMatchTheRunsWrittenOut) {
    const std::string text = ReadData("effect_lifetimes.txt");
    ASSERT_FALSE(text.empty());
    std::vector<int32_t> expected;
    std::stringstream runs(text);
    std::string run;
    // A run is ids, an equals sign and one value: "0-4=100" adds five entries of 100. Text after
    // the last semicolon counts as a run too and needs its own equals sign.
    while (std::getline(runs, run, ';')) {
        const size_t eq = run.find('=');
        ASSERT_NE(eq, std::string::npos) << run;
        std::vector<int> ids;
        AddIds(run.substr(run.find_first_not_of(' '), eq - run.find_first_not_of(' ')), ids);
        // The first id must equal the number of values gathered so far, so a gap or an overlap
        // stops the test at the run that causes it. It also makes the index into expected the id
        // itself.
        ASSERT_EQ(ids.front(), int(expected.size())) << "runs follow each other: " << run;
        for (size_t i = 0; i < ids.size(); ++i)
            expected.push_back(std::stoi(run.substr(eq + 1)));
    }
    ASSERT_EQ(expected.size(), size_t(kEffectLifetimeCount));
    for (int id = 0; id < kEffectLifetimeCount; ++id)
        EXPECT_EQ(g_effectLifetime[size_t(id)], expected[size_t(id)]) << id;
    for (int id : {-1, 1007, 1023, 1024, 60000})
        EXPECT_EQ(EffectLifetime(id), 0) << id;
    EXPECT_EQ(EffectLifetime(1006), 9999);
}

TEST(EffectTablesTest, AnimationNamesMatchTheListWrittenOut) {
    std::stringstream lines(ReadData("effect_anim_names.tsv"));
    std::string line;
    size_t rows = 0;
    while (std::getline(lines, line)) {
        std::stringstream fields(line);
        std::string id, name, lite, first, last;
        std::getline(fields, id, '\t');
        std::getline(fields, name, '\t');
        std::getline(fields, lite, '\t');
        std::getline(fields, first, '\t');
        std::getline(fields, last, '\t');
        const EffectAnimName* row = FindEffectAnimName(std::stoi(id));
        ASSERT_NE(row, nullptr) << id;
        EXPECT_EQ(row->name, name) << id;
        // A dash in the file stands for a null lite name.
        EXPECT_EQ(row->liteName ? std::string(row->liteName) : "-", lite) << id;
        EXPECT_EQ(row->first, std::stoi(first)) << id;
        EXPECT_EQ(row->last, std::stoi(last)) << id;
        ++rows;
    }
    size_t named = 0;
    // Counting the names over the whole span catches a table row that the file lacks, which the
    // loop above cannot see.
    for (int id = -1; id <= 60001; ++id)
        named += FindEffectAnimName(id) ? 1 : 0;
    EXPECT_EQ(rows, named);
    EXPECT_GT(rows, 200u);
    EXPECT_EQ(FindEffectAnimName(0), nullptr);
}

TEST(EffectTablesTest, AlwaysRunIdsMatchTheRangesWrittenOut) {
    std::stringstream parts(ReadData("always_run_ids.txt"));
    std::vector<int> expected;
    std::string part;
    while (std::getline(parts, part, ','))
        AddIds(part.substr(part.find_first_not_of(" \n")), expected);
    ASSERT_EQ(expected.size(), 82u);
    size_t running = 0;
    for (int id = -1; id <= 60001; ++id) {
        // An id listed twice would count twice in expected but once in running, so both totals
        // being 82 also rules out duplicates.
        const bool listed = std::find(expected.begin(), expected.end(), id) != expected.end();
        EXPECT_EQ(effect_dispatch::IsAlwaysRun(id), listed) << id;
        running += effect_dispatch::IsAlwaysRun(id) ? 1 : 0;
    }
    EXPECT_EQ(running, 82u);
}

TEST(EffectTablesTest, EveryIdBelowTheUpperRangeHasARowButTwo) {
    for (int id = -3; id < effect_dispatch::kUpperFirst; ++id) {
        const bool middle =
            id >= effect_dispatch::kMiddleFirst && id <= effect_dispatch::kMiddleLast;
        // Besides negative ids and the middle range, only 19 and 243 may lack a row.
        const bool invalid = id < 0 || id == 19 || id == 243 || middle;
        EXPECT_EQ(effect_dispatch::FindRow(id) == nullptr, invalid) << id;
    }
    EXPECT_EQ(effect_dispatch::FindRow(491), nullptr);
    // Rows whose results decide, by their kind.
    EXPECT_TRUE(effect_dispatch::FindRow(66)->decides);
    EXPECT_FALSE(effect_dispatch::FindRow(130)->decides);
    EXPECT_FALSE(effect_dispatch::FindRow(136)->decides);
    EXPECT_TRUE(effect_dispatch::FindRow(251)->decides);
    EXPECT_FLOAT_EQ(effect_dispatch::FindRow(251)->strOffsetY, -20.0f);
    EXPECT_EQ(effect_dispatch::FindRow(125)->sharedWith, 20);
    EXPECT_STREQ(effect_dispatch::FindRow(430)->routine, "ProcessLightRayFan");
    EXPECT_EQ(effect_dispatch::FindRow(430)->args.a, 3);
}

} // namespace
