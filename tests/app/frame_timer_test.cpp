/*
 * Drives FrameTimer with a hand-moved clock and checks how many steps Elapsed reports. A period is
 * 1000 divided by the rate in whole milliseconds, so 60 gives 16 ms and 30 gives 33 ms. Time short
 * of a period is carried to the next call, and g_frameSkip, a global shared by the tests, switches
 * the counting to one step per call.
 */
#include "app/frame_timer.h"

#include <gtest/gtest.h>

namespace {

struct FakeClock {
    uint32_t now = 0;
};

TEST(FrameTimer, CountsWholePeriodsAndCarriesTheRemainder) {
    FakeClock clock;
    // The timer reads the clock by reference, so the clock is declared first and outlives it.
    FrameTimer timer([&] { return clock.now; });
    timer.Start();
    timer.SetRate(60);
    struct Step {
        uint32_t advance;
        uint32_t steps;
    } const steps[] = {
        {40, 2}, // 32 ms counted, 8 kept
        {8, 1},  // 8 + 8
        {15, 0},
        {1, 1},
        {0, 0},
        {16, 1},
        {47, 2},
        {1, 1},
        {5000, FrameTimer::kMaxCatchUpSteps}, // a stall does not run 312 steps
        {16, 1},                              // and the dropped time does not come back
    };
    for (const Step& s : steps) {
        clock.now += s.advance;
        EXPECT_EQ(timer.Elapsed(), s.steps) << "after +" << s.advance << " ms";
    }
}

TEST(FrameTimer, CountsAcrossTheClockWrapping) {
    FakeClock clock{0xFFFFFFF0u};
    FrameTimer timer([&] { return clock.now; });
    timer.SetRate(60);
    // The clock goes from 0xFFFFFFF0 to 0x18; the unsigned difference is still 40, two periods of
    // 16 ms.
    clock.now += 40; // wraps past zero
    EXPECT_EQ(timer.Elapsed(), 2u);
}

TEST(FrameTimer, WithoutFrameSkipEveryFrameRunsOneStep) {
    FakeClock clock;
    FrameTimer timer([&] { return clock.now; });
    timer.SetRate(60);
    g_frameSkip = 0;
    // 100 ms is six periods and 4 ms over: one step is reported, but all six are used up.
    clock.now += 100;
    EXPECT_EQ(timer.Elapsed(), 1u);
    EXPECT_EQ(timer.Elapsed(), 1u) << "also when no period passed";
    g_frameSkip = 1;
    clock.now += 15;
    EXPECT_EQ(timer.Elapsed(), 1u) << "the time went on being counted: 4 ms were left + 15";
}

TEST(FrameTimer, ARateChangeRestartsTheCount) {
    FakeClock clock;
    FrameTimer timer([&] { return clock.now; });
    timer.SetRate(60);
    clock.now += 30;
    // Were the 30 ms already gone kept, the next 32 would make 62 and give a step.
    timer.SetRate(30); // 33 ms a period
    clock.now += 32;
    EXPECT_EQ(timer.Elapsed(), 0u);
    clock.now += 1;
    EXPECT_EQ(timer.Elapsed(), 1u);
    timer.SetRate(0); // ignored: the period stays 33 ms
    clock.now += 32;
    EXPECT_EQ(timer.Elapsed(), 0u);
    clock.now += 1;
    EXPECT_EQ(timer.Elapsed(), 1u);
    EXPECT_TRUE(CanDrawFrame());
}

} // namespace
