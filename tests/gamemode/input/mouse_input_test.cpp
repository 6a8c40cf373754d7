// The mouse step of the frame with the mouse device driven through its event queue: a release
// ends a drag and the click hold, presses walk the player, an NPC dialog holds the clicks, and
// the paced emblem requests and window refresh keep running.

#include "input_fixture.h"

#include <memory>

#include "platform/clock.h"

namespace {

class MouseInputTest : public InputModeTest {
protected:
    void SetUp() override {
        InputModeTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        g_mouse.InitWith(std::make_unique<QueueMouse>(&m_queue), true);
        g_mouse.Acquire(true);
    }
    void TearDown() override {
        g_mouse.InitWith(nullptr, true);
        g_mouse.Reset();
        InputModeTest::TearDown();
    }
    // Moves the pointer to an absolute point and runs the step once.
    void Step(int x, int y) {
        m_queue.AddMotion(x - g_mouse.m_x, y - g_mouse.m_y);
        m_mode->ProcessMouseInput();
    }
    platform::MouseEventQueue m_queue;
};

TEST_F(MouseInputTest, APressWalksAndTheReleaseDropsAndEndsTheHold) {
    ASSERT_TRUE(PointAtCell(8, 6));
    const int x = g_mouse.m_x, y = g_mouse.m_y;
    g_mouse.m_x = g_mouse.m_y = 0;
    m_mode->m_lastMoveRequestTime = platform::timeGetTime() - 1000;
    Step(x, y);
    m_queue.AddButton(0, true);
    m_clock.Advance(10);
    Step(x, y);
    ASSERT_EQ(g_mouse.m_leftState, kButtonPressed);
    EXPECT_EQ(m_player->msgs, (std::vector<PlayerMsg>{{CPlayer::kMsgMoveToCell, 8, 6, 0}}));
    EXPECT_EQ(m_mode->m_lastMoveRequestTime, platform::timeGetTime());
    m_mode->m_canRepeatMove = 0;
    m_queue.AddButton(0, false);
    m_clock.Advance(10);
    Step(x, y);
    ASSERT_EQ(g_mouse.m_leftState, kButtonReleased);
    EXPECT_EQ(m_player->msgs.back(), (PlayerMsg{CPlayer::kMsgActionEnded, 0, 0, 0}));
    EXPECT_EQ(m_mode->m_canRepeatMove, 1);
    EXPECT_EQ(m_mode->m_oldMouseX, x);
}

TEST_F(MouseInputTest, AnNpcDialogHoldsTheClicks) {
    ASSERT_TRUE(PointAtCell(8, 6));
    const int x = g_mouse.m_x, y = g_mouse.m_y;
    m_mode->m_lastMoveRequestTime = platform::timeGetTime() - 1000;
    m_mode->m_isNpcTalking = 1;
    m_queue.AddButton(0, true);
    Step(x, y);
    EXPECT_TRUE(m_player->msgs.empty());
}

TEST_F(MouseInputTest, EmblemRequestsAndTheWindowRefreshKeepTheirPace) {
    m_mode->m_pendingEmblemGuildIds.push_back(12);
    m_mode->m_lastEmblemRequestTime = platform::timeGetTime() - 5001;
    m_mode->m_lastWindowRefreshTime = platform::timeGetTime() - 1001;
    Step(10, 10);
    EXPECT_EQ(m_mode->m_lastEmblemRequestTime, platform::timeGetTime());
    EXPECT_EQ(m_mode->m_lastWindowRefreshTime, platform::timeGetTime());
    const uint32_t last = m_mode->m_lastWindowRefreshTime;
    m_clock.Advance(1000);
    Step(10, 10);
    EXPECT_EQ(m_mode->m_lastWindowRefreshTime, last);
}

TEST_F(MouseInputTest, AnAimedUseClearsTheWheelMarkAndShowsTheAimingCursor) {
    m_mode->m_skillUseState = 2;
    m_mode->m_isWheelUsed = 1;
    m_queue.AddWheel(-platform::kWheelNotch);
    Step(10, 10);
    EXPECT_EQ(m_mode->m_isWheelUsed, 0);
    EXPECT_EQ(m_mode->m_cursorKind, 10);
}

} // namespace
