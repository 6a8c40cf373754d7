// The playback panel: the requests of its buttons, play and pause taking turns, the speed line,
// and the seek bar's forward-only seek with its cap.

#include "replay/windows/replay_control_wnd.h"

#include "app/mode_messages.h"
#include "render/device/dc_bitmap.h"
#include "replay/replay_mgr.h"
#include "support/fake_clock.h"
#include "support/ui_pictures.h"
#include "ui/controls/bar_graph.h"
#include "ui/controls/static_text.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/account/account_fixture.h"

namespace {

// Drives the playback panel by window messages and mouse releases, then reads back the requests
// its mode received, the replay manager's speed and position, and the places of its controls. The
// replay manager is a singleton shared by the tests, so the fixture zeroes its time base, position
// and speed before each test and puts them back after. A replay's length comes from the fake
// clock: Open sets the clock, has the manager take its total from it, and only then makes the
// panel.
class PlayPanel : public AccountWindowTest {
protected:
    void SetUp() override {
        AccountWindowTest::SetUp();
        CReplayMgr* replay = CReplayMgr::GetInstance();
        m_savedBase = replay->m_timeBase;
        // With a zero base the clock's reading is the total time itself, so Open(1000) gives a
        // replay of 1000 ms.
        replay->m_timeBase = 0;
        replay->m_playPosition = 0;
        replay->m_speed = 1.0f;
    }
    void TearDown() override {
        AccountWindowTest::TearDown();
        CReplayMgr* replay = CReplayMgr::GetInstance();
        // The total is brought back to zero while the base is still zero, and applying the seek
        // clears one a test left pending. The saved base goes back only after that, since the
        // total is worked out from it.
        m_clock.Set(0);
        replay->UpdateTotalTime();
        replay->ApplySeekPosition();
        replay->m_playPosition = 0;
        replay->m_timeBase = m_savedBase;
        replay->m_speed = 1.0f;
    }
    UIReplayControlWnd* Open(uint32_t totalMs) {
        m_clock.Set(totalMs);
        CReplayMgr::GetInstance()->UpdateTotalTime();
        return Make<UIReplayControlWnd>(kReplayControlWnd);
    }
    // Message numbers in the order the mode got them, without their parameters.
    std::vector<int> Requests() const {
        std::vector<int> ids;
        for (const SeenRequest& r : m_mode.m_requests)
            ids.push_back(r.message);
        return ids;
    }
    FakeClock m_clock;
    uint32_t m_savedBase = 0;
};

TEST_F(PlayPanel, ButtonsSendTheirRequests) {
    UIReplayControlWnd* w = Open(1000);
    ASSERT_NE(w, nullptr);
    // These four codes ask, in turn, for resume, pause, speed up and slow down. The order matters,
    // as the whole list is compared at the end.
    for (int code : {354, 355, 358, 359})
        w->SendMsg(nullptr, 6, code, 0, 0, 0);
    // A speed other than 1 is set first, so that the return to 1 shows as the button's own doing.
    CReplayMgr::GetInstance()->m_speed = 2.0f;
    w->SendMsg(nullptr, 6, 356, 0, 0, 0);
    EXPECT_EQ(CReplayMgr::GetInstance()->m_speed, 1.0f);
    // Code 356 sends the end request and leaves the panel unqueued, while 357 below sends the stop
    // request and queues it. Both put the speed back to 1.
    EXPECT_FALSE(Queued(w));
    CReplayMgr::GetInstance()->m_speed = 4.0f;
    w->SendMsg(nullptr, 6, 357, 0, 0, 0);
    EXPECT_EQ(CReplayMgr::GetInstance()->m_speed, 1.0f);
    EXPECT_TRUE(Queued(w));
    EXPECT_EQ(Requests(), (std::vector<int>{MM_RESUME_REPLAY, MM_PAUSE_REPLAY, MM_REPLAY_SPEED_UP,
                                            MM_REPLAY_SLOW_DOWN, MM_END_REPLAY, MM_STOP_REPLAY}));
}

TEST_F(PlayPanel, PlayThenPauseShowsPlayAgain) {
    UIReplayControlWnd* w = Open(1000);
    ASSERT_NE(w, nullptr);
    // Both buttons exist all the time and share the place at x 5. The one not on offer is moved to
    // a negative x, so its position tells whether it shows.
    UIWindow* play = w->m_buttons[4];
    UIWindow* pause = w->m_buttons[5];
    EXPECT_EQ(play->m_x, 5);
    EXPECT_LT(pause->m_x, 0);
    // Message 35 turns the playing state over: the first one puts pause in the shared place, the
    // second brings play back.
    w->SendMsg(nullptr, 35, 0, 0, 0, 0);
    EXPECT_EQ(w->m_playing, 1);
    EXPECT_EQ(pause->m_x, 5);
    EXPECT_EQ(pause->m_y, 89);
    EXPECT_LT(play->m_x, 0);
    w->SendMsg(nullptr, 35, 0, 0, 0, 0);
    EXPECT_EQ(w->m_playing, 0);
    EXPECT_EQ(play->m_x, 5);
    EXPECT_LT(pause->m_x, 0);
}

TEST_F(PlayPanel, APlayButtonReleasedOverItPlaysAndSwapsToPause) {
    UIReplayControlWnd* w = Open(1000);
    ASSERT_NE(w, nullptr);
    UIWindow* play = w->m_buttons[4];
    // A known size makes (5, 5) a point inside the button and (25, 5) one beyond its right edge.
    play->Resize(20, 20);
    // Without the capture, and released outside it: nothing.
    play->OnLBtnUp(5, 5);
    g_windowMgr.SetCapture(play);
    // A release outside gives up the capture but counts as no press, so no request goes out and
    // the state stays.
    play->OnLBtnUp(25, 5);
    EXPECT_EQ(g_windowMgr.GetCapture(), nullptr);
    EXPECT_TRUE(m_mode.m_requests.empty());
    EXPECT_EQ(w->m_playing, 0);

    g_windowMgr.SetCapture(play);
    play->OnLBtnUp(5, 5);
    EXPECT_EQ(Requests(), (std::vector<int>{MM_RESUME_REPLAY}));
    EXPECT_EQ(w->m_playing, 1);
    EXPECT_EQ(g_windowMgr.GetCapture(), nullptr);
}

// Message 60 makes the panel read the speed again and rewrite its second text. The expected words
// are message numbers after an M. A factor of 3 gets M1963, a line different from those of the
// other factors listed.
TEST_F(PlayPanel, TheSpeedLineNamesTheFactor) {
    UIReplayControlWnd* w = Open(1000);
    ASSERT_NE(w, nullptr);
    const struct {
        float factor;
        const char* want;
    } cases[] = {
        {0.25f, "M1956"}, {1.0f, "M1958"}, {4.0f, "M1960"}, {16.0f, "M1962"}, {3.0f, "M1963"}};
    for (const auto& c : cases) {
        CReplayMgr::GetInstance()->m_speed = c.factor;
        w->SendMsg(nullptr, 60, 0, 0, 0, 0);
        EXPECT_EQ(w->m_texts[1]->GetText(), c.want) << c.factor;
    }
}

// Both positions in message 125 are thousandths of the total: 500 of 1000000 ms seeks to 500000,
// and 995 is held to 990, giving 990000. A target equal to the current position is refused like
// one behind it.
TEST_F(PlayPanel, SeekingGoesForwardOnlyAndStopsAt990) {
    const struct {
        uint32_t total;
        int pointed, current;
        int want;
    } cases[] = {
        {1000000, 995, 0, 990000}, // capped
        {1000000, 500, 100, 500000},
        {1000000, 300, 400, 0}, // backward: nothing
        {1000000, 400, 400, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pointed);
        g_windowMgr.RemoveAllWindows();
        CReplayMgr::GetInstance()->m_playPosition = 0;
        UIReplayControlWnd* w = Open(c.total);
        ASSERT_NE(w, nullptr);
        w->SendMsg(nullptr, 125, c.pointed, c.current, 0, 0);
        EXPECT_EQ(int(CReplayMgr::GetInstance()->GetReplayTime()), c.want);
        EXPECT_EQ(CReplayMgr::GetInstance()->IsSeekPending(), c.want != 0);
        // Clears the pending seek, which would otherwise still be seen by the next case's check.
        CReplayMgr::GetInstance()->ApplySeekPosition();
    }
}

// One millisecond under 300000 the click does nothing. At 300000 it lands at 300000 / 1000 * 990 =
// 297000.
TEST_F(PlayPanel, TheBarSeeksOnlyReplaysOfFiveMinutesOrMore) {
    for (uint32_t total : {299999u, 300000u}) {
        SCOPED_TRACE(total);
        g_windowMgr.RemoveAllWindows();
        CReplayMgr::GetInstance()->m_playPosition = 0;
        UIReplayControlWnd* w = Open(total);
        ASSERT_NE(w, nullptr);
        ASSERT_EQ(w->m_bar->m_w, 188);
        // The far right end: past the cap.
        w->m_bar->OnLBtnUp(w->m_bar->m_w - 2, 5);
        const uint32_t want = total < 300000 ? 0 : total / 1000 * 990;
        EXPECT_EQ(CReplayMgr::GetInstance()->GetReplayTime(), want);
        CReplayMgr::GetInstance()->ApplySeekPosition();
    }
}

} // namespace

namespace {

// The panel with the skin's colour chip the seek bar paints with.
class PlayPanelDrawn : public PlayPanel {
protected:
    // The panel's fixture is set up first and taken down last, so the pictures are added to a
    // standing one and removed before it goes.
    void SetUp() override {
        PlayPanel::SetUp();
        m_pictures.SetUp();
        m_pictures.PatternPicture("colorchip.bmp", 32, 32);
        m_pictures.Mount();
    }
    void TearDown() override {
        m_pictures.TearDown();
        g_fileMgr.Clear();
        PlayPanel::TearDown();
    }
    // A googletest fixture is abstract until it has a TestBody. The empty one lets the picture
    // fixture be held as a member beside the panel's own base.
    struct Pictures : UIPictureTest {
        void TestBody() override {}
    } m_pictures;
};

// The seek bar's drawing follows the position the panel's refresh shows in its time line.
TEST_F(PlayPanelDrawn, TheRefreshRedrawsTheSeekBarAtThePosition) {
    UIReplayControlWnd* w = Open(1000);
    ASSERT_NE(w, nullptr);
    ASSERT_NE(w->m_bar, nullptr);
    // The first drawing fills the surface, so the colour read next is that of the bar at position
    // 0.
    w->DrawTree(false);
    // A point of the bar a quarter of the way in, on the panel's surface.
    const int x = w->m_bar->m_x + 1 + 47, y = w->m_bar->m_y + 5;
    // The bar's coordinates are within the panel, and the row length is the panel's width, not the
    // bar's.
    auto at = [&] { return w->m_dc->Pixels()[y * w->m_w + x]; };
    const uint32_t empty = at();
    // Position 500 of 1000 fills half of the bar, which covers the quarter point. Position 0 later
    // uncovers it again.
    CReplayMgr::GetInstance()->m_playPosition = 500;
    w->SendMsg(nullptr, 60, 0, 0, 0, 0);
    w->DrawTree(false);
    EXPECT_NE(at(), empty);
    CReplayMgr::GetInstance()->m_playPosition = 0;
    w->SendMsg(nullptr, 60, 0, 0, 0, 0);
    w->DrawTree(false);
    EXPECT_EQ(at(), empty);
}

} // namespace
