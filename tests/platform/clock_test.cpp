/*
 * Checks the clock through a source the test controls and then through the real one around a short
 * sleep.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>

namespace {

uint32_t g_fake = 0;
uint32_t Fake() {
    return g_fake;
}

TEST(Clock, InjectedSourceAndWrapAround) {
    platform::SetTimeSource(Fake);
    g_fake = 0xFFFFFFF0u;
    uint32_t before = platform::timeGetTime();
    // 0xFFFFFFF0 + 0x20 wraps to 0x10; the unsigned difference is still 0x20.
    g_fake += 0x20; // wraps
    uint32_t after = platform::timeGetTime();
    EXPECT_LT(after, before);
    EXPECT_EQ(after - before, 0x20u);
    platform::SetTimeSource(nullptr);
}

TEST(Clock, SteadyClockMovesAndSleepWaits) {
    uint32_t a = platform::timeGetTime();
    platform::Sleep(5);
    uint32_t b = platform::timeGetTime();
    EXPECT_GE(b - a, 4u);
}

} // namespace
