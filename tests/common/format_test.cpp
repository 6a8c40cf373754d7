// Bounded formatting and the check of formats that come from outside.
#include <gtest/gtest.h>

#include "common/format.h"

namespace {

TEST(FormatMatchesTest, AFormatFromOutsideMustTakeExactlyTheGivenArguments) {
    struct Row {
        const char* format;
        const char* kinds;
        bool matches;
    };
    // The kinds hold one letter for each argument in order, so %d %s fails against sd. %i counts
    // as d and %% takes no argument, but a width, a length or a lone % at the end is refused.
    const Row rows[] = {
        {"%s hit you for %d", "sd", true},
        {"%s %s %d", "ssd", true},
        {"100%% %s %d", "sd", true},
        {"%d %s", "sd", false},
        {"%s", "sd", false},
        {"%s %d %d", "sd", false},
        {"%n %d", "sd", false},
        {"%5s %d", "sd", false},
        {"%s %i", "sd", true},
        {"plain", "", true},
        {"%s %ld", "sd", false},
        {"%s %d %", "sd", false},
    };
    for (const Row& r : rows)
        EXPECT_EQ(FormatMatches(r.format, r.kinds), r.matches) << r.format;
    // A null format is refused rather than read.
    EXPECT_FALSE(FormatMatches(nullptr, "s"));
}

} // namespace
