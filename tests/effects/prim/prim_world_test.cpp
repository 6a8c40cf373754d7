// Whole degrees: the wrap that skips the division for angles already in 0-359 gives what the
// plain remainder gives for every angle.
#include "effects/prim/prim_world.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

int PlainWrap(int a) {
    a %= 360;
    return a < 0 ? a + 360 : a;
}

TEST(PrimWorld, WrapDegreeMatchesThePlainRemainder) {
    for (int a = -2000; a <= 2000; ++a)
        ASSERT_EQ(WrapDegree(a), PlainWrap(a)) << a;
    for (int a : {INT_MIN, INT_MIN + 1, -360, -1, 0, 359, 360, INT_MAX - 1, INT_MAX})
        EXPECT_EQ(WrapDegree(a), PlainWrap(a)) << a;
}

} // namespace
