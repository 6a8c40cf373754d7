// The status window: the raise arrows by cost and points, the raise request, the minimised
// record, the hover spots, and the values drawn into its surface.

#include "ui/windows/character/status_wnd.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/window_messages.h"
#include "session/guild_info.h"
#include "support/window_fixtures.h"
#include "ui/controls/bitmap_button.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/items/item_window_fixture.h"

namespace {

constexpr uint32_t kBackground = 0xE0E0E0;

class StatusWindow : public ItemWindowTest {
protected:
    void SetUp() override {
        ItemWindowTest::SetUp();
        Picture("basic_interface\\statwin_bg.bmp", 280, 103, kBackground);
        Picture("basic_interface\\arw_right.bmp", 11, 11, 0x0000FF);
        Mount();
        // Put back in TearDown, as the mode manager is global.
        m_savedModeType = g_modeMgr.m_curModeType;
        g_modeMgr.m_curModeType = 1;
        *GetUIRectInfo("STATUSWNDINFO") = WndRectInfo{185, 300, 280, 120, {120, 1}};
    }
    void TearDown() override {
        g_windowMgr.RemoveAllWindows();
        // The stats, bonuses, costs, points and guild name are global, and values left here would
        // show up in the next test's window.
        std::fill(std::begin(g_session.m_stats), std::end(g_session.m_stats), 0);
        std::fill(std::begin(g_session.m_statBonuses), std::end(g_session.m_statBonuses), 0);
        std::fill(std::begin(g_session.m_statRaiseCosts), std::end(g_session.m_statRaiseCosts), 0);
        g_session.m_statusPoints = 0;
        g_guildInfo.m_name.clear();
        g_modeMgr.m_curModeType = m_savedModeType;
        ItemWindowTest::TearDown();
    }
    UIStatusWnd* Open() { return dynamic_cast<UIStatusWnd*>(g_windowMgr.MakeWindow(kStatusWnd)); }
    // Fills the costs from the first stat on; places without a value keep what they had. The list
    // must not be longer than m_statRaiseCosts, as std::copy does not check.
    static void Costs(std::initializer_list<int> costs) {
        std::copy(costs.begin(), costs.end(), g_session.m_statRaiseCosts);
    }
    KeptWindowRecords m_kept{"STATUSWNDINFO"};
    int m_savedModeType = 0;
};

// An arrow shows when its cost is above 0 and within the points. With 3 points the costs 3, 2 and
// 3 qualify and stand at x 79; the cost of 0 and those of 5 and 4 put their arrows at -261,
// outside the window.
TEST_F(StatusWindow, ACostOfNothingShowsNoArrowAndEqualPointsRaise) {
    Costs({0, 3, 5, 2, 4, 3});
    g_session.m_statusPoints = 3;
    UIStatusWnd* status = Open();
    ASSERT_NE(status, nullptr);
    const int shownX[] = {-261, 79, -261, 79, -261, 79};
    const int rows[] = {6, 22, 38, 54, 70, 86};
    for (int i = 0; i < 6; ++i) {
        ASSERT_NE(status->m_raiseButton[i], nullptr);
        EXPECT_EQ(status->m_raiseButton[i]->m_id, 159 + i);
        EXPECT_EQ(status->m_raiseButton[i]->m_x, shownX[i]) << i;
        EXPECT_EQ(status->m_raiseButton[i]->m_y, rows[i]) << i;
        EXPECT_EQ(status->m_raiseButton[i]->m_w, 11);
    }
    // The points pay for the second stat exactly, not for the third.
    for (int i : {1, 2})
        status->SendMsg(status->m_raiseButton[i], kWndMsgCommand, 159 + i, 0, 0, 0);
    // Two commands were sent and one request came out: the window checks the cost again on the
    // command and does not rely on the arrow being out of reach. The second stat goes out as 14.
    EXPECT_EQ(m_mode.m_calls, (std::vector<ModeCall>{{MM_REQ_STATUS_CHANGE, 14, 1}}));
    // The packet's answer lowers the points: the arrows follow on message 35.
    g_session.m_statusPoints = 2;
    status->SendMsg(nullptr, 35, 0, 0, 0, 0);
    // With 2 points left the cost of 3 is too high, while the cost of 2 is met exactly and keeps
    // its arrow.
    EXPECT_EQ(status->m_raiseButton[1]->m_x, -261);
    EXPECT_EQ(status->m_raiseButton[3]->m_x, 79);
    // Commands beside the six arrows raise nothing.
    m_mode.m_calls.clear();
    // The arrows use 159 to 164, so 158 and 165 are the nearest ids on either side.
    for (int id : {158, 165, 200})
        status->SendMsg(nullptr, kWndMsgCommand, id, 0, 0, 0);
    EXPECT_TRUE(m_mode.m_calls.empty());
}

// The full height is that of the background picture, 103, whatever the record says: a stored 120
// opens at 103. A stored 17 opens minimised and still keeps 103 as the height to go back to.
TEST_F(StatusWindow, AMinimisedRecordComesBackMinimised) {
    UIStatusWnd* status = Open();
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->m_h, 103);
    EXPECT_EQ(status->m_x, 185);
    EXPECT_EQ(status->m_y, 300);
    // Command 156 switches between the title bar's 17 and the full height; it is sent twice here,
    // there and back.
    status->SendMsg(nullptr, kWndMsgCommand, 156, 0, 0, 0);
    EXPECT_EQ(status->m_h, 17);
    status->StoreInfo();
    // A copy, so the checks do not depend on what later happens to the record.
    const WndRectInfo stored = *GetUIRectInfo("STATUSWNDINFO");
    EXPECT_EQ(stored.height, 17);
    EXPECT_EQ(stored.extra[0], 103);
    status->SendMsg(nullptr, kWndMsgCommand, 156, 0, 0, 0);
    EXPECT_EQ(status->m_h, 103);
    // The first window has to be gone before the record is rewritten, as the new one is to be
    // opened from it.
    g_windowMgr.RemoveAllWindows();
    *GetUIRectInfo("STATUSWNDINFO") = WndRectInfo{185, 300, 280, 17, {120, 1}};
    status = Open();
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->m_h, 17);
    EXPECT_EQ(status->m_fullHeight, 103);
    // Closed by its button.
    status->SendMsg(nullptr, kWndMsgCommand, 155, 0, 0, 0);
    EXPECT_EQ(g_windowMgr.GetWindow(kStatusWnd), nullptr);
}

TEST_F(StatusWindow, TheValuesAreDrawnIntoItsSurface) {
    UIStatusWnd* status = Open();
    ASSERT_NE(status, nullptr);
    status->Invalidate();
    status->DrawTree(false);
    // Nothing but the background where the values go while they are all 0 bar the need column.
    auto darkIn = [&](int x0, int x1, int y0, int y1) {
        // Counts the pixels that differ from the background; the right and bottom limits are not
        // included.
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += At(*status, x, y) != kBackground;
        return n;
    };
    // The counts before the values are set serve as the base, because a stat of 0 may already draw
    // something. The bonus area must be untouched, so a bonus of 0 is not drawn.
    const int emptyStat = darkIn(38, 52, 5, 20);
    const int emptyBonus = darkIn(51, 75, 5, 20);
    const int emptyGuild = darkIn(150, 274, 84, 100);
    g_session.m_stats[0] = 50;
    g_session.m_statBonuses[0] = 7;
    // Three digits here, against two for the first stat, to reach the other placing of the bonus.
    g_session.m_stats[1] = 120;
    g_session.m_statBonuses[1] = 9;
    g_guildInfo.m_name = "Guild";
    // The surface was drawn just before; it is marked as out of date so that the new values are
    // painted.
    status->Invalidate();
    status->DrawTree(false);
    EXPECT_GT(darkIn(38, 52, 5, 20), emptyStat);
    EXPECT_GT(darkIn(51, 75, 5, 20), emptyBonus);
    EXPECT_EQ(emptyBonus, 0);
    EXPECT_GT(darkIn(150, 274, 84, 100), emptyGuild);
    // A value of 100 or more puts its bonus further right in the smaller font.
    EXPECT_GT(darkIn(62, 75, 22, 34), 0);
}

TEST_F(StatusWindow, TheSixteenSpotsAreFoundByTheirLabels) {
    UIStatusWnd* status = Open();
    ASSERT_NE(status, nullptr);
    // The spots' edges: inside at the corner, outside just beyond it.
    const struct {
        // The left and top edges belong to a spot and the right edge does not: the first one
        // starts at 9, 11, still holds 36, and ends before 37. The points 183 and 211, and 102 and
        // 130, are also 28 apart.
        int x, y;
        bool inside;
    } points[] = {{9, 11, true},   {36, 23, true},   {37, 23, false}, {9, 10, false},
                  {183, 59, true}, {211, 71, false}, {102, 91, true}, {130, 91, false}};
    for (const auto& p : points) {
        status->OnMouseHover(p.x, p.y);
        EXPECT_EQ(m_mode.m_tooltip != nullptr, p.inside) << p.x << "," << p.y;
        // A tooltip left from this point would make the next one look as if it were inside a spot.
        m_mode.RemoveTooltip();
    }
}

} // namespace
