/*
 * Checks how a selection index and a candidate total become one page of at most nine entries.
 */
#include "text/candidate_page.h"

#include <gtest/gtest.h>

namespace {

TEST(CandidatePage, NineToAPage) {
    // Row {19, 20}: 19 / 9 puts it on page 2, which starts at 18, holds the last 2 candidates and
    // has the second, index 1, selected.
    struct Case {
        int selection, total, first, count, onPage, page, last;
    } cases[] = {
        {0, 5, 0, 5, 0, 0, 0},    {4, 5, 0, 5, 4, 0, 0},   {9, 20, 9, 9, 0, 1, 2},
        {19, 20, 18, 2, 1, 2, 2}, {17, 18, 9, 9, 8, 1, 1}, {0, 9, 0, 9, 0, 0, 0},
        {30, 10, 9, 1, 0, 1, 1}, // a selection past the end is the last candidate
    };
    for (const Case& c : cases) {
        CandidatePage p = MakeCandidatePage(c.selection, c.total);
        EXPECT_EQ(p.first, c.first) << c.selection << "/" << c.total;
        EXPECT_EQ(p.count, c.count) << c.selection << "/" << c.total;
        EXPECT_EQ(p.selectedOnPage, c.onPage) << c.selection << "/" << c.total;
        EXPECT_EQ(p.pageIndex, c.page) << c.selection << "/" << c.total;
        EXPECT_EQ(p.lastPageIndex, c.last) << c.selection << "/" << c.total;
    }
    EXPECT_EQ(MakeCandidatePage(3, 0).count, 0);
}

} // namespace
