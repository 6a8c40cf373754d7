// The status-icon descriptions under the mouse on an 800 x 600 screen: the icon grid and its
// gaps, the script's coloured lines, the time line filled by the checked formatter, the time
// text itself, and the statuses never counted as running.
#include <gtest/gtest.h>

#include <lua.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/lua_host.h"
#include "render/device/renderer.h"
#include "session/game_session.h"
#include "session/status_icon_places.h"
#include "session/status_timers.h"
#include "support/fake_clock.h"
#include "support/fixture_map_mode_test.h"
#include "text/msg_string.h"
#include "ui/controls/trans_balloon_text.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"

namespace {

// In milliseconds, and larger than 999999, the end time the tests give to statuses without end. By
// the clock alone such a status would have run out long ago, so it has to be recognised by its
// value.
constexpr uint32_t kStart = 5000000;

// Status 100 + n is described by "Status <id>" in red; status 7 has a time line (line 2).
const char* const kScript = R"(
function GetTimeLimitInfo(id)
    if id == 7 or id == 8 then return 1, 2 end
    return 0, -1
end
function GetStateIconDescript(id, line)
    if id == 7 and line == 2 then return 'Left: %s', 0, 255, 0 end
    if id == 8 and line == 2 then return 'Left: %n %d %s', 0, 255, 0 end
    if id == 9 then error('broken') end
    if line == 1 then return 'Status ' .. id, 255, 0, 0 end
    return '', 0, 0, 0
end
)";

class StatusIconTexts : public FixtureMapModeTest {
protected:
    void BeforeEntry() override { m_savedHost = g_session.m_luaHost; }
    void AfterExit() override {
        // The session must stop pointing at m_host before the fixture that owns it is destroyed.
        // The timers and icon places are global too and would reach the next test.
        g_session.m_luaHost = m_savedHost;
        g_statusTimers.clear();
        g_session.m_statusIconIds = FreeStatusIconPlaces();
        g_windowMgr.RemoveAllWindows();
        if (g_renderer) {
            g_renderer->m_width = m_savedWidth;
            g_renderer->m_height = m_savedHeight;
        }
    }
    void SetUp() override {
        FixtureMapModeTest::SetUp();
        // The base set-up can skip the test, and a skip does not leave this function by itself.
        if (IsSkipped())
            return;
        ASSERT_NE(g_renderer, nullptr);
        m_savedWidth = g_renderer->m_width;
        m_savedHeight = g_renderer->m_height;
        // The expected mouse and balloon coordinates hold for this screen size only.
        g_renderer->m_width = 800;
        g_renderer->m_height = 600;
        m_host.Open();
        ASSERT_EQ(luaL_dostring(m_host.GetState(), kScript), 0);
        g_session.m_luaHost = &m_host;
    }
    // Fills both lists the tooltip depends on: the timers, and the icon places, where place i gets
    // the status of timer i. Places beyond the timers stay free.
    void Running(const std::vector<StatusTimer>& timers) {
        g_statusTimers = timers;
        g_session.m_statusIconIds = FreeStatusIconPlaces();
        for (size_t i = 0; i < timers.size() && i < g_session.m_statusIconIds.size(); ++i)
            g_session.m_statusIconIds[i] = timers[i].statusId;
    }
    // Thirteen statuses without end, 100 to 112.
    void Thirteen() {
        // One more than the twelve rows of a column, so the last status lands in the second
        // column.
        std::vector<StatusTimer> timers;
        for (int id = 100; id < 113; ++id)
            timers.push_back({id, 999999, 0, 0});
        Running(timers);
    }
    UITransBalloonText* Balloon() const { return m_mode->m_stateInfoBalloon; }
    // The balloon may not have been made yet, which counts as not shown.
    bool Shown() const { return Balloon() && Balloon()->m_show; }

    FakeClock m_clock{kStart};
    CLuaHost m_host;
    CLuaHost* m_savedHost = nullptr;
    int m_savedWidth = 0, m_savedHeight = 0;
};

// The points follow a row step of 35 and a column step of 45: icon 11 is hit at y 175 + 11 * 35 =
// 560, and the second column at x 770 - 45 = 725.
TEST_F(StatusIconTexts, TheMousePicksItsIconInTwelveRowsAndTwoColumns) {
    Thirteen();
    const struct {
        int x, y;
        int id;
    } cases[] = {
        {770, 175, 100}, // icon 0
        {770, 210, 101}, // the next row
        {770, 560, 111}, // the twelfth row
        {725, 175, 112}, // the second column starts the thirteenth icon
        {600, 175, -1},  // left of the two columns
        {770, 100, -1},  // above the grid
        {790, 175, -1},  // right of it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        // The same mode serves all points, so the ones outside the grid also prove that the status
        // picked before is dropped.
        m_mode->UpdateStatusTooltip(c.x, c.y);
        EXPECT_EQ(m_mode->m_statusTooltipId, c.id);
        EXPECT_EQ(Shown(), c.id != -1);
        if (c.id != -1) {
            EXPECT_EQ(Balloon()->m_lines.at(0), "Status " + std::to_string(c.id));
        }
    }
}

TEST_F(StatusIconTexts, TheBalloonStandsLeftOfItsColumnInTheScriptsColour) {
    Thirteen();
    m_mode->UpdateStatusTooltip(770, 175);
    ASSERT_TRUE(Shown());
    // The script gives red as 255, 0, 0 and the stored colour has red in its lowest byte.
    EXPECT_EQ(Balloon()->m_lineColors.at(0), 0x0000FFu);
    EXPECT_EQ(Balloon()->m_frameColor, 0xC0C0C0u);
    EXPECT_EQ(Balloon()->m_y, 171);
    // The width depends on the text, so it is read from the balloon. The right edge stays 30 left
    // of x 782, and for the second column another 45 to the left.
    EXPECT_EQ(Balloon()->m_x, 782 - Balloon()->m_w - 30);
    m_mode->UpdateStatusTooltip(725, 175);
    EXPECT_EQ(Balloon()->m_x, 782 - 45 - Balloon()->m_w - 30);
}

TEST_F(StatusIconTexts, TheGapsLeaveTheBalloonHiddenAndTheStatusKept) {
    Thirteen();
    m_mode->UpdateStatusTooltip(770, 175);
    ASSERT_EQ(m_mode->m_statusTooltipId, 100);
    // The first point lies between the columns, the second between the rows, and the third between
    // the columns further down. Unlike a point outside the grid, a gap hides the balloon without
    // resetting the status to -1.
    const struct { int x, y; } gaps[] = {{742, 175}, {770, 200}, {745, 240}};
    for (const auto& g : gaps) {
        SCOPED_TRACE(std::to_string(g.x) + ", " + std::to_string(g.y));
        m_mode->UpdateStatusTooltip(g.x, g.y);
        EXPECT_FALSE(Shown());
        EXPECT_EQ(m_mode->m_statusTooltipId, 100);
    }
    // Back on the icon the kept lines show again.
    m_mode->UpdateStatusTooltip(770, 175);
    EXPECT_TRUE(Shown());
}

TEST_F(StatusIconTexts, TheTimeLineIsFilledAndKeptCurrent) {
    // 3725000 ms are 3725 s: 3600 for 1 hour, 120 for 2 minutes and 5 left over. Advancing the
    // clock by 2000 ms must turn the 5 into 3 although the mouse stays on the same icon.
    Running({{7, kStart + 3725000, 0, 0}});
    m_mode->UpdateStatusTooltip(770, 175);
    ASSERT_TRUE(Shown());
    ASSERT_EQ(Balloon()->m_lines.size(), 2u);
    const std::string h = GetMsgStr(1697), m = GetMsgStr(1807), s = GetMsgStr(1808);
    EXPECT_EQ(Balloon()->m_lines[1], "Left: 1 " + h + " 2 " + m + " 5 " + s);
    EXPECT_EQ(Balloon()->m_lineColors[1], 0x00FF00u);
    m_clock.Advance(2000);
    m_mode->UpdateStatusTooltip(770, 175);
    EXPECT_EQ(Balloon()->m_lines[1], "Left: 1 " + h + " 2 " + m + " 3 " + s);
}

TEST_F(StatusIconTexts, AHostileTimeLineIsShownAsItStands) {
    Running({{8, kStart + 3725000, 0, 0}});
    m_mode->UpdateStatusTooltip(770, 175);
    ASSERT_EQ(Balloon()->m_lines.size(), 2u);
    // The %s is left unfilled as well: a line with other conversions is not filled in part.
    EXPECT_EQ(Balloon()->m_lines[1], "Left: %n %d %s");
}

TEST_F(StatusIconTexts, AFailingScriptLeavesTheBalloonHidden) {
    Running({{9, 999999, 0, 0}});
    m_mode->UpdateStatusTooltip(770, 175);
    EXPECT_FALSE(Shown());
    // The status is remembered although its script failed, so the second call meets an unchanged
    // id and must still not show a balloon without text.
    EXPECT_EQ(m_mode->m_statusTooltipId, 9);
    m_mode->UpdateStatusTooltip(770, 175);
    EXPECT_FALSE(Shown());
}

// Parts that are zero are left out, so two hours give no minutes or seconds. Without hours the
// text starts with a space, as in " 1 " for 61000 ms.
TEST_F(StatusIconTexts, TheTimeTextByEndTime) {
    const std::string h = GetMsgStr(1697), m = GetMsgStr(1807), s = GetMsgStr(1808);
    const struct {
        uint32_t end;
        std::string text;
    } cases[] = {
        {kStart + 3725000, "1 " + h + " 2 " + m + " 5 " + s},
        {kStart + 7200000, "2 " + h},
        {kStart + 61000, " 1 " + m + " 1 " + s},
        {999999, ""},
        {0, ""},
        {kStart - 60000, ""}, // expired: no time left, never a wrapped-around one
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.end);
        g_statusTimers = {{5, c.end, 0, 0}};
        int found = 0;
        EXPECT_EQ(m_mode->GetStatusTimeText(5, found), c.text);
        EXPECT_EQ(found, 5);
    }
    g_statusTimers = {{42, kStart + 5000, 0, 0}};
    int found = 0;
    EXPECT_EQ(m_mode->GetStatusTimeText(12, found), " 5 " + s);
    EXPECT_EQ(found, 42);
    EXPECT_EQ(m_mode->GetStatusTimeText(30, found), "");
    EXPECT_EQ(found, 30);
}

TEST_F(StatusIconTexts, FortyAndFortyTwoAreNeverActive) {
    // All three have a timer without end, so only the id can make the difference; 7 is inactive
    // because it has no timer.
    g_statusTimers = {{40, 999999, 0, 0}, {42, 999999, 0, 0}, {12, 999999, 0, 0}};
    const struct {
        int id;
        bool active;
    } cases[] = {{40, false}, {42, false}, {12, true}, {7, false}};
    for (const auto& c : cases)
        EXPECT_EQ(m_mode->IsStatusActive(c.id), c.active) << c.id;
}

TEST_F(StatusIconTexts, AnEmptyIconPositionForgetsTheStatus) {
    Thirteen();
    m_mode->UpdateStatusTooltip(770, 175);
    // The timer of 101 still runs; only its icon place is emptied. Pointing there must drop status
    // 100 from the first call and leave a single blank line in place of its text.
    g_session.m_statusIconIds[1] = -1;
    m_mode->UpdateStatusTooltip(770, 210);
    EXPECT_EQ(m_mode->m_statusTooltipId, -1);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Balloon()->m_lines.at(0), " ");
}

} // namespace
