// The frame loops of the modes count their world steps with the program's frame timer, on the
// program's clock.

#include <gtest/gtest.h>

#include <cstdint>

#include "app/frame_timer.h"
#include "app/subsystem_hooks.h"
#include "app/subsystem_seams.h"
#include "gamemode/game_mode.h"
#include "support/fake_clock.h"

namespace {

class FrameLoop : public ::testing::Test {
protected:
    void SetUp() override {
        InstallSubsystemHooks();
        g_frameTimer.SetRate(60);
        FrameTimerRestart();
    }
    void TearDown() override {
        g_frameSkip = 1;
        RemoveSubsystemHooks();
    }
    FakeClock m_clock{1000};
};

TEST_F(FrameLoop, GameFrameRunsTheStepsThatFellDue) {
    CGameMode mode;
    struct Row {
        uint32_t advance;
        int total;
    } const rows[] = {
        {50, 3},    // three 16 ms steps, 2 ms carried
        {14, 4},    // the carried 2 ms make the fourth
        {0, 4},     // a frame with no time gone runs none
        {5000, 14}, // a stall catches up by at most ten
    };
    for (const Row& row : rows) {
        m_clock.Advance(row.advance);
        mode.OnUpdate();
        EXPECT_EQ(mode.m_worldSteps, row.total) << "after +" << row.advance << " ms";
    }
}

TEST_F(FrameLoop, WithoutFrameSkipEveryFrameRunsOneStep) {
    g_frameSkip = 0;
    CGameMode mode;
    m_clock.Advance(100);
    mode.OnUpdate();
    mode.OnUpdate();
    EXPECT_EQ(mode.m_worldSteps, 2);
}

TEST_F(FrameLoop, RateSetAtStartupChangesTheStep) {
    g_frameTimer.SetRate(20);
    m_clock.Advance(149);
    EXPECT_EQ(FrameTimerSteps(), 2);
    m_clock.Advance(1);
    EXPECT_EQ(FrameTimerSteps(), 1);
}

} // namespace
