// The frame loops of the modes count their world steps with the program's frame timer, on the
// program's clock.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "app/frame_timer.h"
#include "app/schedule.h"
#include "app/sound_seams.h"
#include "app/time_scheduler.h"
#include "gamemode/game_mode.h"
#include "startup/subsystem_seams.h"
#include "support/fake_clock.h"

namespace {

class FrameLoop : public ::testing::Test {
protected:
    void SetUp() override {
        InstallSubsystemSeams();
        g_frameTimer.SetRate(60);
        g_frameTimer.Start();
    }
    void TearDown() override {
        g_frameSkip = 1;
        RemoveSubsystemSeams();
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
    int steps = 0;
    for (const Row& row : rows) {
        m_clock.Advance(row.advance);
        mode.OnUpdate();
        steps += g_frameSteps;
        EXPECT_EQ(steps, row.total) << "after +" << row.advance << " ms";
    }
}

TEST_F(FrameLoop, WithoutFrameSkipEveryFrameRunsOneStep) {
    g_frameSkip = 0;
    CGameMode mode;
    m_clock.Advance(100);
    mode.OnUpdate();
    EXPECT_EQ(g_frameSteps, 1);
    mode.OnUpdate();
    EXPECT_EQ(g_frameSteps, 1);
}

TEST_F(FrameLoop, RateSetAtStartupChangesTheStep) {
    g_frameTimer.SetRate(20);
    m_clock.Advance(149);
    EXPECT_EQ(g_frameTimer.Elapsed(), 2u);
    m_clock.Advance(1);
    EXPECT_EQ(g_frameTimer.Elapsed(), 1u);
}

// A repeating task that counts its runs.
class CountingSchedule : public CSchedule {
public:
    explicit CountingSchedule(int* runs) : CSchedule(0, 1, 1), m_runs(runs) {}
    void OnTime(int64_t now) override {
        ++*m_runs;
        CSchedule::OnTime(now);
    }
    int* m_runs;
};

TEST_F(FrameLoop, GameFrameRunsTheTimedTasksWhileItsLoopRuns) {
    int64_t wallClock = 1000;
    GetSoundSeams().timeNow = [&] { return wallClock; };
    ASSERT_TRUE(CTimeScheduler::CreateInstance());
    int runs = 0;
    CTimeScheduler::GetInstance()->AddSchedule(std::make_unique<CountingSchedule>(&runs));
    CGameMode mode;
    wallClock += 2;
    mode.OnUpdate();
    EXPECT_EQ(runs, 1);
    wallClock += 2;
    mode.m_loopCond = 0; // the frame that ends the mode runs no task
    mode.OnUpdate();
    EXPECT_EQ(runs, 1);
    CTimeScheduler::DeleteInstance();
}

} // namespace
