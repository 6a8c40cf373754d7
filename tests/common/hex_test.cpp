/*
 * Checks the value of single hex digits, with the neighbours of the valid ranges, such as / and :
 * around 0 to 9, giving -1.
 */
#include "common/hex.h"

#include <gtest/gtest.h>

namespace {

TEST(HexDigit, EitherCaseHasItsValueAndAnythingElseIsMinusOne) {
    const struct {
        char c;
        int value;
    } cases[] = {{'0', 0},  {'9', 9},  {'a', 10}, {'f', 15}, {'A', 10}, {'F', 15},
                 {'g', -1}, {'G', -1}, {'/', -1}, {':', -1}, {'@', -1}, {'\0', -1}};
    for (const auto& c : cases)
        EXPECT_EQ(HexDigit(c.c), c.value) << "'" << c.c << "'";
}

} // namespace
