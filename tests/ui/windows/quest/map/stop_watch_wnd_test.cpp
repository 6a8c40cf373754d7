/*
 * Drives the stopwatch window through its button commands on a fake clock and checks its text,
 * buttons and lap list. The running state, the laps and the open list are kept in the global
 * g_stopWatch, not in the window, so a window made anew picks up a running watch. For that reason
 * each test starts and ends with a cleared g_stopWatch. The time formatter reads the same global
 * for its lap lengths and is tested first without a window.
 */
#include "ui/windows/quest/map/stop_watch_wnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/device/renderer.h"
#include "session/game_session.h"
#include "support/fake_clock.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/list_box.h"
#include "ui/controls/static_text.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"

namespace {

using W = UIStopWatchWnd;

TEST(StopwatchTime, ClockDigitsAndLapLengths) {
    g_stopWatch = {};
    // Laps are stored as total times, so a lap's length is a difference: lap 1 is 125430 - 61000 =
    // 64430 ms, shown as 01:04:43. Index 2 is not stored yet and counts from the last one: 200000
    // - 125430 = 74570 ms, shown as 01:14:57. An index of -1 leaves the length out.
    g_stopWatch.m_laps = {61000, 125430};
    const struct {
        uint32_t ms;
        int lap;
        const char* text;
    } cases[] = {
        {0, -1, "00:00:00:00"},
        {3723459, -1, "01:02:03:45"},
        {999, -1, "00:00:00:99"},
        // Past 99 hours the hours keep their digits.
        {360000000, -1, "100:00:00:00"},
        {4294967295u, -1, "1193:02:47:29"},
        // The first lap's length is all of it; later ones count from the lap before.
        {61000, 0, "00:01:01:00 -01:01:00"},
        {125430, 1, "00:02:05:43 -01:04:43"},
        {200000, 2, "00:03:20:00 -01:14:57"},
    };
    // Hundredths are cut, not rounded: 999 ms shows 99 and 3723459 ms ends in 45. The largest
    // 32-bit value gives 1193 hours with 167295 ms left, which is 02:47:29.
    for (const auto& c : cases)
        EXPECT_EQ(FormatStopwatchTime(c.ms, c.lap), c.text) << c.ms << " " << c.lap;
    g_stopWatch = {};
}

class StopWatchWnd : public ::testing::Test {
protected:
    void SetUp() override {
        g_windowMgr.RemoveAllWindows();
        g_windowMgr.SetSize(800, 600);
        // Cleared before the window is made, because a new window fills its rows and buttons from
        // this state.
        g_stopWatch = {};
        g_session.m_isStopWatchOn = 1;
        m_window = Make();
        ASSERT_NE(m_window, nullptr);
    }
    void TearDown() override {
        g_windowMgr.RemoveAllWindows();
        g_stopWatch = {};
        g_session.m_isStopWatchOn = 0;
    }
    static W* Make() { return dynamic_cast<W*>(g_windowMgr.MakeWindow(kStopWatchWnd)); }
    // Sends the command straight to the window without a click, so it also reaches commands whose
    // button is disabled or moved away at the time.
    void Press(int id) { m_window->SendMsg(nullptr, 6, id, 0, 0, 0); }
    std::string Shown() {
        // The shown time is brought up to date by drawing, so advancing the clock alone would
        // leave the old text in place.
        m_window->OnDraw();
        return m_window->m_timeText->GetText();
    }
    // The buttons standing at (83, 5) and (109, 5), and whether each is enabled; every other of
    // the five state buttons must be away and disabled.
    void ExpectButtons(int first, int second, bool secondEnabled) {
        // A button not in use is parked at (-100, -100) and disabled as well, so the loop checks
        // both for each button outside the given pair.
        for (int i : {W::kStart, W::kStop, W::kReStart, W::kRecord, W::kInit}) {
            UIBitmapButton* b = m_window->m_buttons[i];
            SCOPED_TRACE(b->m_toolTip);
            if (i == first) {
                EXPECT_EQ(b->m_x, 83);
                EXPECT_EQ(b->m_y, 5);
                EXPECT_EQ(b->m_disabled, 0);
            } else if (i == second) {
                EXPECT_EQ(b->m_x, 109);
                EXPECT_EQ(b->m_disabled, secondEnabled ? 0 : 1);
            } else {
                EXPECT_EQ(b->m_x, -100);
                EXPECT_EQ(b->m_y, -100);
                EXPECT_EQ(b->m_disabled, 1);
            }
        }
    }

    // Starts at 50000 and not at 0, so a watch that read the clock itself instead of the time
    // since its start would show a wrong text.
    FakeClock m_clock{50000};
    W* m_window = nullptr;
};

TEST_F(StopWatchWnd, MadeOnceAtTheBottomRightWithItsListClosed) {
    // At the screen's bottom right corner, placed for its full height.
    const int w = g_renderer ? g_renderer->m_width : 800;
    const int h = g_renderer ? g_renderer->m_height : 600;
    // On an 800 x 600 screen this is (633, 507). The 93 is the height with the list open, so the
    // closed window, 34 high, ends 59 above the bottom and can open without moving.
    EXPECT_EQ(m_window->m_x, w - 167);
    EXPECT_EQ(m_window->m_y, h - 93);
    EXPECT_EQ(m_window->m_w, 167);
    EXPECT_EQ(m_window->m_h, 34); // the list starts closed
    EXPECT_TRUE(m_window->IsPlayerInfoWnd());
    EXPECT_EQ(Make(), nullptr); // not while it exists
    EXPECT_EQ(m_window->m_timeText->GetText(), "00:00:00:00");
    EXPECT_EQ(m_window->m_buttons[W::kExit]->m_x, 135);
    EXPECT_EQ(m_window->m_buttons[W::kExit]->m_toolTip, "Exit");
    // A reset watch offers start, and shows the lap button disabled because there is no running
    // time to record.
    ExpectButtons(W::kStart, W::kRecord, false);

    Press(311);
    EXPECT_EQ(m_window->m_h, 93);
    EXPECT_TRUE(g_stopWatch.m_listShown);
    EXPECT_EQ(m_window->m_lapList->m_x, 6);
    EXPECT_EQ(m_window->m_lapList->m_y, 40);
    EXPECT_EQ(m_window->m_buttons[W::kListOn]->m_disabled, 1);
    EXPECT_EQ(m_window->m_buttons[W::kListOff]->m_x, 11);
    Press(312);
    EXPECT_EQ(m_window->m_h, 34);
    // The closed list is moved off the window in the same way as the unused buttons.
    EXPECT_EQ(m_window->m_lapList->m_x, -100);
    EXPECT_EQ(m_window->m_buttons[W::kListOn]->m_disabled, 0);
}

// Started at 50000 and read at 51500, the watch shows 1.50 seconds. The 60000 ms spent stopped are
// left out, so 500 ms after the restart it shows 2.00.
TEST_F(StopWatchWnd, StartStopRestartGoesOnFromWhereItStopped) {
    Press(373);
    ExpectButtons(W::kStop, W::kRecord, true);
    m_clock.Advance(1500);
    EXPECT_EQ(Shown(), "00:00:01:50");
    Press(374);
    ExpectButtons(W::kReStart, W::kInit, true);
    m_clock.Advance(60000); // stopped: none of this counts
    EXPECT_EQ(Shown(), "00:00:01:50");
    Press(375);
    m_clock.Advance(500);
    EXPECT_EQ(Shown(), "00:00:02:00");
    Press(374);
    Press(377);
    ExpectButtons(W::kStart, W::kRecord, false);
    EXPECT_EQ(g_stopWatch.m_state, 0);
    // Read without a draw: the reset sets the text itself.
    EXPECT_EQ(m_window->m_timeText->GetText(), "00:00:00:00");
}

TEST_F(StopWatchWnd, LapsAreNumberedLiveAndRebuiltWithoutNumbersAfterAMapChange) {
    // The command arrives although its button is disabled, so the handler has to refuse it by
    // state.
    Press(376); // no lap while reset
    EXPECT_TRUE(g_stopWatch.m_laps.empty());
    Press(373);
    m_clock.Advance(61000);
    Press(376);
    m_clock.Advance(4000);
    Press(376);
    const std::vector<std::string> live = {"(01)00:01:01:00 -01:01:00",
                                           "(02)00:01:05:00 -00:04:00"};
    EXPECT_EQ(m_window->m_lapList->m_rows, live);
    // The stored values are totals since the start, 61000 and 65000; the 4 seconds in the second
    // row are worked out from them.
    EXPECT_EQ(g_stopWatch.m_laps, (std::vector<uint32_t>{61000, 65000}));

    // A map change: the windows go and the ones switched on are made again; the watch runs on.
    g_windowMgr.RemoveAllWindowsButChat();
    // Time passes here with no window at all, and the 70 seconds shown later include these 5. The
    // old m_window must not be used until it is set again.
    m_clock.Advance(5000);
    m_window = Make();
    ASSERT_NE(m_window, nullptr);
    const std::vector<std::string> rebuilt = {"00:01:01:00 -01:01:00", "00:01:05:00 -00:04:00"};
    EXPECT_EQ(m_window->m_lapList->m_rows, rebuilt);
    EXPECT_EQ(Shown(), "00:01:10:00");
    ExpectButtons(W::kStop, W::kRecord, true);
    Press(376);
    // The number follows from the stored laps, so the count goes on at 3 although the rebuilt rows
    // carry none. Its length is 70000 - 65000 = 5000 ms.
    EXPECT_EQ(m_window->m_lapList->m_rows.back(), "(03)00:01:10:00 -00:05:00");
}

TEST_F(StopWatchWnd, ExitResetsButTheWindowComesBackAfterAMapChange) {
    Press(311);
    Press(373);
    m_clock.Advance(2000);
    Press(376);
    Press(378);
    EXPECT_EQ(g_windowMgr.GetWindow(kStopWatchWnd), nullptr);
    EXPECT_EQ(g_stopWatch.m_state, 0);
    EXPECT_TRUE(g_stopWatch.m_laps.empty());
    // Exit resets the watch but leaves the session's switch on, and it is this switch that brings
    // the window back after a map change.
    EXPECT_EQ(g_session.m_isStopWatchOn, 1);
    m_window = Make();
    ASSERT_NE(m_window, nullptr);
    EXPECT_TRUE(m_window->m_lapList->m_rows.empty());
    EXPECT_EQ(m_window->m_timeText->GetText(), "00:00:00:00");
    // A reset watch forgets its list being open.
    EXPECT_EQ(m_window->m_h, 34);
}

} // namespace
