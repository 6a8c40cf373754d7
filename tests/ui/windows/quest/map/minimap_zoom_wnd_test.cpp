// The minimap strip: zoom steps, the town icons placed and hidden by the minimap's messages,
// the world map switched by "viewon", and an icon click starting guidance.

#include "ui/windows/quest/map/minimap_zoom_wnd.h"

#include <gtest/gtest.h>

#include "app/window_messages.h"
#include "session/town_info_mgr.h"
#include "ui/controls/bitmap_button.h"
#include "ui/windows/quest/map/world_map_fixture.h"
#include "ui/windows/quest/navigation/navi_mgr.h"

namespace {

// Extends the world map fixture with what the strip needs: its button and icon pictures, two town
// entries and a zoom value to put back. The base sets the mode's map to "prontera.rsw", which is
// why both entries are filed under "prontera".
class MinimapZoomWnd : public WorldMapTest {
protected:
    void SetUp() override {
        WorldMapTest::SetUp();
        // A skip in the base SetUp returns from that function alone, so a null m_mode is the sign
        // that no device came up and the rest must not run.
        if (!m_mode)
            return;
        Mount2();
        // The zoom lives in the global window manager and outlasts the test, so it is kept here
        // and put back in TearDown.
        m_keptZoom = g_windowMgr.m_minimapZoom;
        CTownInfoMgr::CreateInstance();
        ASSERT_NE(g_townInfoMgr, nullptr);
        // The order of the two calls matters: the first entry gets index 0 and button 1000, the
        // second index 1 and button 1001. The last argument picks the picture, 0 giving the 9
        // pixel one and 5 the 7 pixel one.
        g_townInfoMgr->Add("prontera", "Tool Dealer", 40, 50, 0);
        g_townInfoMgr->Add("prontera", "Inn", 60, 70, 5);
    }
    void TearDown() override {
        if (m_mode) {
            CTownInfoMgr::DeleteInstance();
            g_windowMgr.m_minimapZoom = m_keptZoom;
            g_windowMgr.m_showTownInfo = 0;
        }
        WorldMapTest::TearDown();
    }
    // The strip's pictures go in a second archive beside the fixture's.
    void Mount2() {
        CArchiveWriter pak;
        // The two pictures differ in width, 9 against 7, so a test can tell from a button's m_w
        // which one it loaded.
        for (const auto& [name, rgb, w] :
             {std::tuple{std::string("Information\\Store.bmp"), 0xC08040u, 9},
              std::tuple{std::string("Information\\Inn.bmp"), 0x4080C0u, 7}}) {
            const std::vector<uint8_t> bmp = MakeSolidBmp(w, w, rgb);
            pak.Add(CodePageLiteral(("data\\texture\\유저인터페이스\\" + name).c_str(), 949),
                    std::string(bmp.begin(), bmp.end()));
        }
        for (const char* name : {"plus", "minus", "info", "viewon"})
            for (const char* state : {"0", "1"}) {
                const std::vector<uint8_t> bmp = MakeSolidBmp(11, 11, 0x606060);
                pak.Add(CodePageLiteral((std::string("data\\texture\\유저인터페이스\\map\\map_") +
                                         name + state + ".bmp")
                                            .c_str(),
                                        949),
                        std::string(bmp.begin(), bmp.end()));
            }
        // The archive has to be complete on disk before AddPak opens it by its bare name.
        ASSERT_TRUE(pak.WriteTo((m_folder.root / "strip.dnf").string()));
        ASSERT_TRUE(g_fileMgr.AddPak("strip.dnf"));
    }
    UIMinimapZoomWnd* OpenStrip() {
        // The cast gives null both for no window and for a window of another type, so each test
        // asserts the result before using it.
        return dynamic_cast<UIMinimapZoomWnd*>(g_windowMgr.MakeWindow(kMinimapZoomWnd));
    }
    float m_keptZoom = 4.0f;
};

// Each step in multiplies the zoom by 4/3 and each step out by 3/4, held to the range 1 to 4. From
// 3.1605 the next step would be 4.2140 and becomes 4; from 1.2656 it would be 0.9492 and becomes
// 1. The repeated last value in each list presses once more at the end.
TEST_F(MinimapZoomWnd, ZoomStepsBothWaysAndAtBothEnds) {
    UIMinimapZoomWnd* strip = OpenStrip();
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->m_w, 145);
    EXPECT_EQ(strip->m_x, kW - 145);
    EXPECT_EQ(strip->m_y, 17);
    g_windowMgr.m_minimapZoom = 1.0f;
    for (float want : {1.3333f, 1.7778f, 2.3704f, 3.1605f, 4.0f, 4.0f}) {
        strip->SendMsg(nullptr, kWndMsgCommand, 170, 0, 0, 0);
        EXPECT_NEAR(g_windowMgr.m_minimapZoom, want, 1e-4f);
    }
    // Compared exactly, unlike the steps, because the limit itself is stored and no rounding may
    // be left over.
    EXPECT_EQ(g_windowMgr.m_minimapZoom, 4.0f);
    for (float want : {3.0f, 2.25f, 1.6875f, 1.2656f, 1.0f, 1.0f}) {
        strip->SendMsg(nullptr, kWndMsgCommand, 171, 0, 0, 0);
        EXPECT_NEAR(g_windowMgr.m_minimapZoom, want, 1e-4f);
    }
    EXPECT_EQ(g_windowMgr.m_minimapZoom, 1.0f);
}

TEST_F(MinimapZoomWnd, TownIconsArePlacedHiddenAndSwitched) {
    UIMinimapZoomWnd* strip = OpenStrip();
    ASSERT_NE(strip, nullptr);
    // Four fixed buttons come first, then one icon for each of the map's two town entries; the
    // loop below relies on that order.
    ASSERT_EQ(strip->m_children.size(), 6u);
    const int ids[] = {170, 171, 405, 407};
    const int ys[] = {0, 12, 24, 40};
    auto child = strip->m_children.begin();
    for (int i = 0; i < 4; ++i, ++child) {
        EXPECT_EQ((*child)->m_id, ids[i]);
        EXPECT_EQ((*child)->m_x, 145 - 12);
        EXPECT_EQ((*child)->m_y, ys[i]);
    }
    // The icons are looked up by entry index, and an icon's button id is 1000 plus that index.
    ASSERT_EQ(strip->m_icons.size(), 2u);
    UIBitmapButton* store = strip->m_icons.at(0);
    UIBitmapButton* inn = strip->m_icons.at(1);
    EXPECT_EQ(store->m_id, 1000);
    EXPECT_EQ(inn->m_id, 1001);
    EXPECT_EQ(store->m_w, 9);
    EXPECT_EQ(inn->m_w, 7);
    EXPECT_EQ(store->m_toolTip, "Tool Dealer");
    EXPECT_EQ(store->m_show, 0); // the icons are off at start

    strip->SendMsg(nullptr, kWndMsgCommand, 405, 0, 0, 0);
    EXPECT_EQ(g_windowMgr.m_showTownInfo, 1);
    EXPECT_EQ(store->m_show, 1);
    EXPECT_EQ(inn->m_show, 1);

    // Placed at a screen point in both forms: the command's and the minimap drawing's own.
    strip->SendMsg(nullptr, kWndMsgCommand, 406, 1, kW - 100, 60);
    // The message gives a screen point, but a child's position counts from its parent: with the
    // strip at x 495, screen x 540 becomes 45, and y 60 becomes 43.
    EXPECT_EQ(inn->m_x, kW - 100 - strip->m_x);
    EXPECT_EQ(inn->m_y, 60 - 17);
    // In the direct form the message number is the action and the index moves up to the first
    // argument; the command form carries both one place later.
    strip->SendMsg(nullptr, 408, 1, 0, 0, 0);
    EXPECT_EQ(inn->m_show, 0);
    strip->SendMsg(nullptr, 406, 1, kW - 90, 70, 0);
    // Placing an icon also shows it again, so the 408 before it needs no separate undoing.
    EXPECT_EQ(inn->m_show, 1);
    EXPECT_EQ(inn->m_x, kW - 90 - strip->m_x);
    EXPECT_EQ(inn->m_y, 70 - 17);
    strip->SendMsg(nullptr, kWndMsgCommand, 408, 0, 0, 0);
    EXPECT_EQ(store->m_show, 0);
    // An index without an icon only redraws the strip.
    for (int message : {406, 408}) {
        // Cleared before each send, so the 1 read afterwards can come from that message alone.
        strip->m_isDirty = 0;
        strip->SendMsg(nullptr, kWndMsgCommand, message, 7, 1, 1);
        EXPECT_EQ(strip->m_isDirty, 1) << message;
        strip->m_isDirty = 0;
        strip->SendMsg(nullptr, message, -1, 1, 1, 0);
        EXPECT_EQ(strip->m_isDirty, 1) << message;
    }
    // Neither index 7 nor -1 touched a neighbouring icon: the inn keeps its visibility and its
    // place.
    EXPECT_EQ(inn->m_show, 1);
    EXPECT_EQ(inn->m_x, kW - 90 - strip->m_x);

    strip->SendMsg(nullptr, kWndMsgCommand, 405, 0, 0, 0);
    EXPECT_EQ(g_windowMgr.m_showTownInfo, 0);
    EXPECT_EQ(inn->m_show, 0);

    // A click on the strip itself neither moves it nor does anything else.
    strip->OnLBtnDown(10, 10);
    EXPECT_EQ(strip->m_x, kW - 145);
}

TEST_F(MinimapZoomWnd, AMapWithoutTownInformationHasTheFourButtonsAlone) {
    // Set before the strip is opened, since the town entries exist for "prontera" and the strip
    // finds none for this map.
    std::strcpy(m_mode->m_rswName, "geffen.rsw");
    UIMinimapZoomWnd* strip = OpenStrip();
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->m_children.size(), 4u);
    EXPECT_TRUE(strip->m_icons.empty());
}

TEST_F(MinimapZoomWnd, ViewOnSwitchesTheWorldMapAndAnIconGuides) {
    UIMinimapZoomWnd* strip = OpenStrip();
    ASSERT_NE(strip, nullptr);
    strip->SendMsg(nullptr, kWndMsgCommand, 407, 0, 0, 0);
    EXPECT_NE(g_windowMgr.GetWindow(kVoMapWnd), nullptr);
    strip->SendMsg(nullptr, kWndMsgCommand, 407, 0, 0, 0);
    EXPECT_EQ(g_windowMgr.GetWindow(kVoMapWnd), nullptr);

    // Emptied first, so the fields checked below must come from this click. The reference taken
    // afterwards refers to the manager's own record.
    g_naviMgr->m_lastRequest = NaviRequest{};
    // Id 1001 less 1000 is entry 1, the inn, so its cell (60, 70) is what the request must carry.
    strip->SendMsg(nullptr, kWndMsgCommand, 1001, 0, 0, 0);
    const NaviRequest& asked = g_naviMgr->m_lastRequest;
    EXPECT_EQ(asked.map, "prontera");
    EXPECT_EQ(asked.kind, 0);
    EXPECT_EQ(asked.options, 5);
    EXPECT_EQ(asked.flag, 1);
    EXPECT_EQ(asked.x, 60);
    EXPECT_EQ(asked.y, 70);
    EXPECT_TRUE(asked.secondName.empty());
    // An index past the entries asks nothing.
    g_naviMgr->m_lastRequest = NaviRequest{};
    // With two entries the valid ids are 1000 and 1001; 1002 would be entry 2.
    strip->SendMsg(nullptr, kWndMsgCommand, 1002, 0, 0, 0);
    EXPECT_TRUE(g_naviMgr->m_lastRequest.map.empty());
}

} // namespace
