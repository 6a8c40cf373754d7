// Guidance on a real map: the fixture map "field" entered by a game mode, with a town whose warp
// leads into it.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "platform/code_page_convert.h"
#include "support/box_answer_mode.h"
#include "support/fixture_map_mode_test.h"
#include "support/window_fixtures.h"
#include "ui/windows/quest/navigation/navi_mgr.h"

namespace {

const char* K(const char* utf8) {
    return CodePageLiteral(utf8, 949);
}

class NaviOnAMap : public FixtureMapModeTest {
protected:
    void BeforeEntry() override {
        m_map.cells = 16; // an altitude grid of 8 x 8
        std::strncpy(g_session.m_curMap, "field", sizeof g_session.m_curMap - 1);
    }
    void SetUp() override {
        FixtureMapModeTest::SetUp();
        if (!m_mode)
            return;
        // Other tests may leave a navigation window open.
        g_windowMgr.DeleteWindow(kNavigationWnd);
        m_chat = AddChatWindow();
        NaviMapInfo* field = AddMap("field");
        NaviMapInfo* town = AddMap("town");
        auto warp = std::make_unique<CNavi_Link>();
        warp->m_map = town;
        warp->m_destMap = field;
        warp->m_destX = warp->m_destY = 1;
        town->links.push_back(std::move(warp));
        auto npc = std::make_unique<CNavi_Object>();
        npc->m_name = "Guide";
        npc->m_map = field;
        npc->m_x = 6;
        npc->m_y = 5;
        npc->m_edges.push_back({town->links[0].get(), 11});
        field->npcs.push_back(std::move(npc));
        g_naviMgr->m_lastRequest = NaviRequest{};
    }
    void AfterExit() override {
        g_naviMgr->Clear();
        g_windowMgr.RemoveAllWindows();
    }
    NaviMapInfo* AddMap(const char* name) {
        auto map = std::make_unique<NaviMapInfo>();
        map->name = name;
        map->width = map->height = 8;
        g_naviMgr->m_maps.push_back(std::move(map));
        return g_naviMgr->m_maps.back().get();
    }
    ChatLineLog* m_chat = nullptr;
};

TEST_F(NaviOnAMap, ACellOfThisMapIsGuidedToUntilArrival) {
    CNaviMgr& navi = *g_naviMgr;
    ASSERT_TRUE(navi.StartNavigation("field", 0, 0, true, 6, 6, ""));
    EXPECT_EQ(navi.m_guideMode, 2);
    EXPECT_TRUE(navi.IsGuidingInMap());
    EXPECT_TRUE(navi.m_route.empty());
    EXPECT_GE(navi.m_cellPath.m_cells.size(), 3u);
    EXPECT_EQ(navi.m_cellPath.m_cells.back().x, 6);
    EXPECT_FALSE(navi.m_minimapDots.empty());
    // Quiet and no window open: none is made.
    EXPECT_EQ(g_windowMgr.GetWindow(kNavigationWnd), nullptr);
    navi.CheckArrival(14, 6);
    EXPECT_EQ(navi.m_guideMode, 2);
    // Arrival is told in a box too; the box is answered at once.
    BoxAnswerMode box(m_mode.get(), 141);
    g_modeMgr.m_curMode = &box;
    navi.CheckArrival(13, 13);
    g_modeMgr.m_curMode = m_mode.get();
    ASSERT_EQ(box.m_texts.size(), 1u);
    EXPECT_EQ(box.m_texts[0], K("도착."));
    EXPECT_EQ(navi.m_guideMode, 0);
    const std::vector<std::string> lines = ChatTexts(m_chat);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], std::string("Navigation >: ") + K("가리키는 방향으로 가시기 바랍니다."));
    EXPECT_EQ(lines[1], std::string("Navigation >: ") + K("도착."));
}

TEST_F(NaviOnAMap, AnNpcHereIsGuidedToAndOpensTheWindowUnlessQuiet) {
    CNaviMgr& navi = *g_naviMgr;
    ASSERT_TRUE(navi.StartNavigation("field", 2, 0, false, 6, 5, ""));
    EXPECT_EQ(navi.m_searchText, "field Guide");
    EXPECT_EQ(navi.GetShownTarget().kind, 2);
    ASSERT_NE(g_windowMgr.GetWindow(kNavigationWnd), nullptr);
    EXPECT_EQ(navi.m_started, 1);
    EXPECT_EQ(ChatTexts(m_chat).at(0),
              std::string("Navigation >: ") +
                  K("찾고자 하는 Npc가 있는 맵에 도착 하였습니다. Npc로 이동하시기 바랍니다."));
    // Leaving the game ends the guidance; the graph stays.
    navi.Reset();
    EXPECT_EQ(navi.m_guideMode, 0);
    EXPECT_EQ(navi.m_maps.size(), 2u);
}

TEST_F(NaviOnAMap, ABlockedOrUnknownGoalFailsWithItsCode) {
    CNaviMgr& navi = *g_naviMgr;
    // Off the grid: the cell is not walkable.
    EXPECT_FALSE(navi.StartNavigation("field", 0, 0, true, 20, 20, ""));
    EXPECT_EQ(ChatTexts(m_chat).back(),
              std::string("Navigation >: ") + K("도착 지점에 대한 정보 설정 실패!"));
    // The goal stays set after a failed start.
    EXPECT_EQ(navi.GetGoal().kind, 0);
    EXPECT_NE(navi.GetGoal().object, nullptr);
}

} // namespace
