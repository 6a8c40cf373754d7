// The game frame on the fixture map: the server-time request every 12 s of frames that ran a
// step, a frame after a failed entry, and the end of a playback told to its control window.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "app/frame_timer.h"
#include "gamemode/game_mode.h"
#include "platform/clock.h"
#include "render/world/ground.h"
#include "replay/replay_mgr.h"
#include "support/window_fixtures.h"
#include "support/zone_map_mode_test.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "world/world.h"

namespace {

class GameFrameTest : public ZoneMapModeTest {
protected:
    void SetUp() override {
        ZoneMapModeTest::SetUp();
        if (m_mode)
            AllSent(); // the entry's packets
    }
    // A frame after one that ran a world step.
    void Frame() {
        g_frameSteps = 1;
        m_mode->OnUpdate();
    }
};

TEST_F(GameFrameTest, TheServerTimeIsAskedEvery12Seconds) {
    m_clock.Advance(5000);
    Frame();
    EXPECT_TRUE(AllSent().empty()) << "5 s after entry";
    m_clock.Advance(7000);
    Frame();
    EXPECT_TRUE(AllSent().empty()) << "exactly 12 s is not yet past";
    m_clock.Advance(1);
    Frame();
    // 1,012,001 ms is 0x000F7121.
    const std::vector<uint8_t> expected = {0x87, 0x08, 0x21, 0x71, 0x0F, 0x00};
    EXPECT_EQ(AllSent(), expected);
}

TEST_F(GameFrameTest, AFrameWithoutAStepBeforeItAsksNothing) {
    m_clock.Advance(20000);
    g_frameSteps = 0;
    m_mode->OnUpdate();
    EXPECT_TRUE(AllSent().empty());
}

TEST_F(GameFrameTest, TheFrameTimerCountsTheWorldSteps) {
    g_frameTimer.SetRate(60); // 16 ms periods from now
    C3dGround15& ground = *m_mode->m_world->m_ground;
    m_mode->OnUpdate(); // the first drawing picks the water's picture
    const int32_t water = ground.m_waterCounter;
    m_clock.Advance(10);
    m_mode->OnUpdate();
    EXPECT_EQ(g_frameSteps, 0);
    EXPECT_EQ(ground.m_waterCounter, water) << "a frame without a period leaves the water";
    m_clock.Advance(16 * 3);
    m_mode->OnUpdate();
    EXPECT_EQ(g_frameSteps, 3);
    EXPECT_EQ(ground.m_waterCounter, water + 3);
    g_frameSkip = 0;
    m_clock.Advance(16 * 3);
    m_mode->OnUpdate();
    g_frameSkip = 1;
    EXPECT_EQ(g_frameSteps, 1) << "without frame skip three periods are one step";
    EXPECT_EQ(ground.m_waterCounter, water + 4);
}

struct ControlWndSpy : UIWindow {
    // Only the end of playback is noted; the window's refreshes are not.
    intptr_t SendMsg(UIWindow*, int message, intptr_t, intptr_t, intptr_t, intptr_t) override {
        if (message == 35)
            messages.push_back(message);
        return 0;
    }
    std::vector<int> messages;
};

TEST_F(GameFrameTest, ThePlaybacksEndIsToldToTheControlWindowOnce) {
    auto* control = MakeStandInWindow<ControlWndSpy>(kReplayControlWnd);
    ASSERT_NE(control, nullptr);
    control->messages.clear();
    CReplayMgr* replay = CReplayMgr::GetInstance();
    replay->SetState(7);
    replay->m_timeBase = platform::timeGetTime() - 1000;
    replay->UpdateTotalTime();
    replay->m_lastTick = platform::timeGetTime();
    replay->m_playPosition = 0;

    m_clock.Advance(500);
    Frame();
    EXPECT_TRUE(control->messages.empty()) << "half way";
    m_clock.Advance(600);
    Frame();
    EXPECT_EQ(control->messages, (std::vector<int>{35}));
    m_clock.Advance(600);
    Frame();
    EXPECT_EQ(control->messages, (std::vector<int>{35})) << "told once";
    replay->SetState(1);
    replay->ResetHeader();
    g_windowMgr.RemoveAllWindows();
}

} // namespace
