#include "ui/windows/quest/navigation/navigation_wnd.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/code_page_convert.h"
#include "support/box_answer_mode.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/quest/navigation/navi_mgr.h"

namespace {

const char* K(const char* utf8) {
    return CodePageLiteral(utf8, 949);
}

// Answers the window's boxes without a game running.
class IdleMode : public CMode {
public:
    void OnUpdate() override {}
};

class NavigationWnd : public ::testing::Test {
protected:
    void SetUp() override {
        g_windowMgr.RemoveAllWindows();
        g_naviMgr->Clear();
        auto map = std::make_unique<NaviMapInfo>();
        map->name = "geffen";
        map->displayName = "Geffen";
        auto npc = std::make_unique<CNavi_Object>();
        npc->m_name = "Guide";
        npc->m_map = map.get();
        npc->m_x = 30;
        npc->m_y = 40;
        map->npcs.push_back(std::move(npc));
        g_naviMgr->m_maps.push_back(std::move(map));
        m_window = dynamic_cast<UINavigationWnd*>(g_windowMgr.MakeWindow(kNavigationWnd));
        ASSERT_NE(m_window, nullptr);
    }
    void TearDown() override {
        g_windowMgr.RemoveAllWindows();
        g_naviMgr->Clear();
        g_naviMgr->m_windowStyle = false;
    }
    UINavigationWnd* m_window = nullptr;
};

TEST_F(NavigationWnd, BothLayoutsAndTheMiniTexts) {
    EXPECT_EQ(m_window->m_w, 375);
    EXPECT_EQ(m_window->m_h, 179);
    EXPECT_EQ(g_naviMgr->m_guideMode, 1); // an idle manager shows a target
    EXPECT_EQ(m_window->m_titleText, "Navigation");
    m_window->SendMsg(nullptr, 6, 156, 0, 0, 0);
    EXPECT_EQ(m_window->m_w, 180);
    EXPECT_EQ(m_window->m_h, 44);
    EXPECT_EQ(m_window->m_titleText, K("<< 검색중... >>"));
    EXPECT_EQ(m_window->m_statusText, "-----------");
    g_naviMgr->m_goal = {2, g_naviMgr->m_maps[0]->npcs[0].get()};
    m_window->SetStatusText(2);
    EXPECT_EQ(m_window->m_titleText, K("<< 안내중 >>"));
    EXPECT_EQ(m_window->m_statusText, ">>geffen 30 40");
    m_window->SendMsg(nullptr, 6, 156, 0, 0, 0);
    EXPECT_EQ(m_window->m_w, 375);
}

TEST_F(NavigationWnd, SearchRowsHaveAHeaderOnlyWhenSomethingIsFound) {
    g_naviMgr->m_searchText = "nothing";
    g_naviMgr->RunSearch();
    EXPECT_TRUE(m_window->m_searchRows.empty());
    g_naviMgr->m_searchText = "Guide";
    g_naviMgr->RunSearch();
    ASSERT_EQ(m_window->m_searchRows.size(), 2u);
    EXPECT_EQ(m_window->m_searchRows[0], K("== 검색 결과(1)=="));
    EXPECT_EQ(m_window->m_searchRows[1], "Npc)geffen:Guide");
    EXPECT_EQ(m_window->m_searchBase, 1);
}

TEST_F(NavigationWnd, TheRouteListShowsTheGoalAndItsSteps) {
    CNaviMgr& navi = *g_naviMgr;
    navi.m_guideMode = 2;
    navi.m_goal = {1, navi.m_maps[0].get()};
    navi.m_goalMap = navi.m_maps[0].get();
    m_window->FillRouteList();
    ASSERT_EQ(m_window->m_routeRows.size(), 5u);
    EXPECT_EQ(m_window->m_routeRows[1], K("거리   : 0 Sell 0 WarpMove"));
    EXPECT_EQ(m_window->m_routeRows[2], K("목표맵: Geffen(geffen)"));
    EXPECT_EQ(m_window->m_routeBase, 4);
    EXPECT_EQ(m_window->m_routeRows[4], "E 0) geffen");
}

TEST_F(NavigationWnd, ClosingWhileGuidingAsksFirst) {
    IdleMode idle;
    for (int answer : {142, 141}) {
        g_naviMgr->m_guideMode = 2;
        BoxAnswerMode box(&idle, answer);
        g_modeMgr.m_curMode = &box;
        m_window->SendMsg(nullptr, 6, 155, 0, 0, 0);
        g_modeMgr.m_curMode = nullptr;
        ASSERT_EQ(box.m_texts.size(), 1u);
        EXPECT_EQ(box.m_texts[0], K("안내중 입니다! 종료 하시겠습니까?"));
        if (answer == 142) {
            EXPECT_EQ(g_naviMgr->m_guideMode, 2); // No keeps the window and the guidance
            EXPECT_EQ(g_windowMgr.GetWindow(kNavigationWnd), m_window);
        } else {
            EXPECT_EQ(g_naviMgr->m_guideMode, 0);
        }
    }
}

} // namespace
