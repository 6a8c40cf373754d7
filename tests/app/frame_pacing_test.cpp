// The frame loops sleep until the next frame is due: sixty frames a second on the program's
// clock, whatever each frame takes below its share.

#include "app/frame_pacing.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/frame_timer.h"
#include "gamemode/game_mode.h"
#include "startup/subsystem_seams.h"
#include "support/fake_clock.h"

namespace {

FakeClock* g_clock = nullptr;
std::vector<uint32_t> g_sleeps;

void FakeSleep(uint32_t ms) {
    g_sleeps.push_back(ms);
    g_clock->Advance(ms);
}

uint32_t FakeNow() {
    return platform::timeGetTime();
}

class FramePacing : public ::testing::Test {
protected:
    void SetUp() override {
        g_clock = &m_clock;
        g_sleeps.clear();
    }
    void TearDown() override { g_clock = nullptr; }
    FakeClock m_clock{5000};
};

TEST_F(FramePacing, FramesOfAnyWorkBelowTheirShareMakeSixtyASecond) {
    for (uint32_t work : {0u, 3u, 11u, 16u}) {
        CFramePacer pacer(FakeNow, FakeSleep);
        pacer.Wait(); // the count starts at the first frame's end
        g_sleeps.clear();
        const uint32_t start = platform::timeGetTime();
        int frames = 0;
        while (platform::timeGetTime() - start < 1000) {
            m_clock.Advance(work);
            pacer.Wait();
            ++frames;
        }
        EXPECT_EQ(frames, 60) << work << " ms a frame";
        EXPECT_EQ(platform::timeGetTime() - start, 1000u) << work;
        // It slept after every frame but the ones that used their whole share.
        if (work < 16) {
            EXPECT_EQ(g_sleeps.size(), 60u) << work;
        }
    }
}

TEST_F(FramePacing, ALateFrameIsNotFollowedByFramesBackToBack) {
    CFramePacer pacer(FakeNow, FakeSleep);
    pacer.Wait();
    m_clock.Advance(500); // a stall
    g_sleeps.clear();
    pacer.Wait();
    EXPECT_TRUE(g_sleeps.empty());
    pacer.Wait();
    ASSERT_EQ(g_sleeps.size(), 1u);
    EXPECT_GE(g_sleeps[0], 16u);
}

TEST_F(FramePacing, TheMinimisedRateIsTenFramesASecond) {
    CFramePacer pacer(FakeNow, FakeSleep);
    pacer.Wait(CFramePacer::kMinimisedFramesPerSecond);
    const uint32_t start = platform::timeGetTime();
    int frames = 0;
    while (platform::timeGetTime() - start < 1000) {
        pacer.Wait(CFramePacer::kMinimisedFramesPerSecond);
        ++frames;
    }
    EXPECT_EQ(frames, 10);
}

// The game mode's frame goes through the program's pacer: a second of the program's clock is
// sixty frames, and the world still takes its steps by the frame timer.
TEST_F(FramePacing, TheGameModeRunsSixtyFramesASecond) {
    InstallSubsystemSeams();
    SetFrameSleeper(FakeSleep);
    g_frameTimer.SetRate(60);
    g_frameTimer.Start();
    {
        CGameMode mode;
        mode.OnUpdate(); // the pacer starts counting
        g_sleeps.clear();
        const uint32_t start = platform::timeGetTime();
        int frames = 0, steps = 0;
        while (platform::timeGetTime() - start < 1000) {
            m_clock.Advance(2);
            mode.OnUpdate();
            steps += g_frameSteps;
            ++frames;
        }
        EXPECT_EQ(frames, 60);
        EXPECT_EQ(g_sleeps.size(), 60u);
        // The world keeps the frame timer's count: whole 16 ms periods.
        EXPECT_NEAR(steps, 1000 / 16, 1);
    }
    SetFrameSleeper(nullptr);
    RemoveSubsystemSeams();
}

} // namespace
