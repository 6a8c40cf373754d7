/*
 * Drives the navigation window without a running game by sending it the messages its controls
 * would send, then reads back control positions, list rows, manager fields and drawn pixels. The
 * window and the tests share one global manager, which holds the maps, the search, the goal and
 * the shown target, so the fixture resets it before the window is made. Several tests change the
 * manager's fields directly and must then ask for a refill, a status text or a redraw before the
 * window shows them. The later tests check the target square pixel by pixel and time the sprite
 * animation with a fake clock.
 */
#include "ui/windows/quest/navigation/navigation_wnd.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/code_page_convert.h"
#include "render/device/renderer.h"
#include "support/box_answer_mode.h"
#include "support/fake_clock.h"
#include "support/ui_pictures.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/check_box.h"
#include "ui/controls/combo_box.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/list_box.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/quest/navigation/navi_mgr.h"

namespace {

// Expected Korean text goes through code page 949, because the window's captions are compared byte
// for byte and the UTF-8 source literals would not match.
const char* K(const char* utf8) {
    return CodePageLiteral(utf8, 949);
}

// Answers the window's boxes without a game running.
class IdleMode : public CMode {
public:
    void OnUpdate() override {}
};

// One map, "geffen", with one NPC, "Guide" at (30, 40), is all the data behind these tests, so an
// expected count, row or cell can be traced to SetUp.
class NavigationWnd : public ::testing::Test {
protected:
    void SetUp() override {
        g_windowMgr.RemoveAllWindows();
        g_naviMgr->Clear();
        g_naviMgr->m_started = 0;
        g_naviMgr->m_windowStyle = false;
        auto map = std::make_unique<NaviMapInfo>();
        map->name = "geffen";
        map->displayName = "Geffen";
        auto npc = std::make_unique<CNavi_Object>();
        npc->m_name = "Guide";
        // The NPC keeps a plain pointer to its map. It stays good after the moves below, since
        // moving a unique_ptr leaves the object where it is.
        npc->m_map = map.get();
        npc->m_x = 30;
        npc->m_y = 40;
        map->npcs.push_back(std::move(npc));
        g_naviMgr->m_maps.push_back(std::move(map));
        // Made last, so that the window starts from the manager state set above.
        m_window = dynamic_cast<UINavigationWnd*>(g_windowMgr.MakeWindow(kNavigationWnd));
        ASSERT_NE(m_window, nullptr);
    }
    void TearDown() override {
        // A renderer that an earlier test left running holds the drawn surfaces' tiles until
        // its next frame; none may outlive its window.
        if (g_renderer)
            g_renderer->ResetLists();
        g_windowMgr.RemoveAllWindows();
        g_naviMgr->Clear();
        g_naviMgr->m_windowStyle = false;
    }
    // Geffen and Guide read the manager's own lists, so they hold only between SetUp and the Clear
    // in TearDown.
    NaviMapInfo* Geffen() { return g_naviMgr->m_maps[0].get(); }
    CNavi_Object* Guide() { return Geffen()->npcs[0].get(); }
    UINavigationWnd* m_window = nullptr;
};

struct Spot {
    int x, y;
    bool operator==(const Spot&) const = default;
};
// A missing control gives (-1, -1), which no expected position uses, so the comparison fails with
// readable values instead of reading through null.
Spot Where(const UIWindow* control) {
    return control ? Spot{control->m_x, control->m_y} : Spot{-1, -1};
}
// The mini layout parks its unused controls here instead of destroying them, which is why their
// pointers can still be read after the switch.
constexpr Spot kHiddenSpot{-100, -100};

// The mini button toggles the two layouts, so the test goes base, mini and base again. The close
// and mini buttons keep their distance from the right edge: 375 - 361 and 180 - 166 are both 14,
// and 375 - 347 and 180 - 152 are both 28.
TEST_F(NavigationWnd, BothLayoutsAndTheMiniTexts) {
    UINavigationWnd& w = *m_window;
    EXPECT_EQ(w.m_w, 375);
    EXPECT_EQ(w.m_h, 179);
    EXPECT_EQ(g_naviMgr->m_guideMode, 1); // an idle manager shows a target
    EXPECT_EQ(w.m_titleText, "Navigation");
    EXPECT_EQ(Where(w.m_closeButton), (Spot{361, 3}));
    EXPECT_EQ(Where(w.m_miniButton), (Spot{347, 3}));
    EXPECT_EQ(Where(w.m_kindCombo), (Spot{7, 20}));
    EXPECT_EQ(Where(w.m_searchEdit), (Spot{78, 20}));
    EXPECT_EQ(Where(w.m_buttons[UINavigationWnd::kSearchBtn]), (Spot{319, 20}));
    EXPECT_EQ(Where(w.m_buttons[UINavigationWnd::kStartBtn]), (Spot{298, 142}));
    EXPECT_EQ(Where(w.m_buttons[UINavigationWnd::kModeBtn]), (Spot{137, 157}));
    EXPECT_EQ(Where(w.m_optionBoxes[0]), (Spot{235, 142}));
    EXPECT_EQ(Where(w.m_optionBoxes[1]), (Spot{179, 142}));
    EXPECT_EQ(Where(w.m_optionBoxes[2]), (Spot{235, 158}));
    // Not started: the search list and the switch to the route list.
    EXPECT_EQ(Where(w.m_searchList), (Spot{140, 42}));
    EXPECT_EQ(Where(w.m_buttons[UINavigationWnd::kRouteBtn]), (Spot{140, 138}));
    EXPECT_EQ(Where(w.m_routeList), kHiddenSpot);
    // The tooltip names the layout a click leads to, not the one being shown, so it changes with
    // each switch.
    EXPECT_EQ(w.m_miniButton->m_toolTip, K("Mini UI로 변경"));
    ASSERT_EQ(w.m_kindCombo->m_list->m_rows.size(), 4u);
    EXPECT_EQ(w.m_kindCombo->GetText(), "ALL");
    EXPECT_EQ(w.m_searchEdit->m_limit, 60);

    w.SendMsg(nullptr, 6, UINavigationWnd::kMiniButton, 0, 0, 0);
    EXPECT_EQ(w.m_w, 180);
    EXPECT_EQ(w.m_h, 44);
    EXPECT_EQ(Where(w.m_closeButton), (Spot{166, 3}));
    EXPECT_EQ(Where(w.m_miniButton), (Spot{152, 3}));
    EXPECT_EQ(w.m_miniButton->m_toolTip, K("Base UI로 변경"));
    // The element type is spelled out because the controls have different classes, and a plain
    // braced list of them would have no common type to deduce.
    for (UIWindow* control : std::initializer_list<UIWindow*>{
             w.m_kindCombo, w.m_searchEdit, w.m_searchList, w.m_routeList, w.m_optionBoxes[0],
             w.m_optionBoxes[1], w.m_optionBoxes[2], w.m_buttons[0], w.m_buttons[1], w.m_buttons[2],
             w.m_buttons[3], w.m_buttons[4]})
        EXPECT_EQ(Where(control), kHiddenSpot);
    EXPECT_EQ(w.m_titleText, K("<< 검색중... >>"));
    EXPECT_EQ(w.m_statusText, "-----------");
    // With an NPC as the goal, the status line is built from its map's name and its own cell,
    // giving "geffen 30 40".
    g_naviMgr->m_goal = {2, Guide()};
    w.SetStatusText(2);
    EXPECT_EQ(w.m_titleText, K("<< 안내중 >>"));
    EXPECT_EQ(w.m_statusText, ">>geffen 30 40");
    // The same status with an empty goal must give the error line rather than reach for a map that
    // is not there.
    g_naviMgr->m_goal = {};
    w.SetStatusText(2);
    EXPECT_EQ(w.m_statusText, K(">> 목표 정보를 읽지 못함!"));
    w.SendMsg(nullptr, 6, UINavigationWnd::kMiniButton, 0, 0, 0);
    EXPECT_EQ(w.m_w, 375);
    EXPECT_EQ(Where(w.m_searchList), (Spot{140, 42}));
}

// Three searches: empty text is ignored and leaves the old text in place, text without a match is
// stored but lists nothing, and a match lists one header row and one result.
TEST_F(NavigationWnd, TheSearchRunsFromTheEditAndHasAHeaderOnlyWhenSomethingIsFound) {
    UINavigationWnd& w = *m_window;
    // An empty edit box searches nothing.
    g_naviMgr->m_searchText = "kept";
    w.m_searchEdit->SetText("");
    w.SendMsg(nullptr, 6, UINavigationWnd::kSearchButton, 0, 0, 0);
    EXPECT_EQ(g_naviMgr->m_searchText, "kept");
    w.m_searchEdit->SetText("nothing");
    w.SendMsg(nullptr, 6, UINavigationWnd::kSearchButton, 0, 0, 0);
    EXPECT_EQ(g_naviMgr->m_searchText, "nothing");
    EXPECT_TRUE(w.m_searchList->m_rows.empty());
    // Enter in the edit box searches too, and shows the search list.
    g_naviMgr->m_started = 1;
    w.m_searchEdit->SetText("Guide");
    // The edit box reports Enter as message 0 with itself as the sender, while the button's search
    // comes as message 6 with an id.
    w.SendMsg(w.m_searchEdit, 0, 0, 0, 0, 0);
    ASSERT_EQ(w.m_searchList->m_rows.size(), 2u);
    EXPECT_EQ(w.m_searchList->m_rows[0], K("== 검색 결과(1)=="));
    EXPECT_EQ(w.m_searchList->m_rows[1], "Npc)geffen:Guide");
    // The base index is the number of header rows, so row 1 stands for result 0.
    EXPECT_EQ(w.m_searchList->GetBaseIndex(), 1);
    // A search takes the manager back out of the started state set above, which brings the search
    // list back to its place.
    EXPECT_EQ(g_naviMgr->m_started, 0);
    EXPECT_EQ(Where(w.m_searchList), (Spot{140, 42}));
}

TEST_F(NavigationWnd, TheKindComboAndTheOptionBoxesSetTheSearch) {
    UINavigationWnd& w = *m_window;
    w.SendMsg(w.m_kindCombo, 39, 2, 0, 0, 0);
    EXPECT_EQ(g_naviMgr->m_searchKind, 2);
    // Another value of b leaves the kind.
    w.SendMsg(nullptr, 6, UINavigationWnd::kKindCombo, 0, 3, 0);
    EXPECT_EQ(g_naviMgr->m_searchKind, 2);
    // Box n drives bit n and no other, which is checked again below by clearing only the middle
    // one.
    for (int bit = 0; bit < 3; ++bit) {
        w.m_optionBoxes[bit]->SetCheck(1);
        EXPECT_TRUE(g_naviMgr->m_optionBits[bit]) << bit;
    }
    w.m_optionBoxes[1]->SetCheck(0);
    EXPECT_TRUE(g_naviMgr->m_optionBits[0]);
    EXPECT_FALSE(g_naviMgr->m_optionBits[1]);
    EXPECT_TRUE(g_naviMgr->m_optionBits[2]);
    // The boxes start from the bits when the window is made again.
    g_windowMgr.DeleteWindow(kNavigationWnd);
    g_windowMgr.ProcessMouse();
    // Set while bit 1 is false and without touching a box, so the new window's checked box can
    // only have got its state from the manager. The test goes on with the pointer MakeWindow
    // returns, as m_window names the window deleted above.
    g_naviMgr->m_optionBits[1] = true;
    auto* again = dynamic_cast<UINavigationWnd*>(g_windowMgr.MakeWindow(kNavigationWnd));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->m_optionBoxes[1]->m_state, 1);
}

TEST_F(NavigationWnd, HeaderRowsSelectNothingInTheSearchListAndTheGoalInTheRouteList) {
    UINavigationWnd& w = *m_window;
    CNaviMgr& navi = *g_naviMgr;
    navi.m_searchText = "Guide";
    navi.RunSearch();
    // A map target is put in first, so that a click on the header can be seen to leave it alone.
    navi.m_shownTarget = {1, Geffen()};
    w.m_searchList->m_selected = 0; // the header
    w.SendMsg(w.m_searchList, 6, UINavigationWnd::kSearchList, 0, 0, 0);
    EXPECT_EQ(navi.GetShownTarget().kind, 1);
    // Row 1 less the base index 1 is result 0, the NPC, so the target's kind becomes 2.
    w.m_searchList->m_selected = 1;
    w.SendMsg(w.m_searchList, 6, UINavigationWnd::kSearchList, 1, 0, 0);
    EXPECT_EQ(navi.GetShownTarget().kind, 2);
    EXPECT_EQ(navi.GetShownTarget().object, Guide());

    navi.m_guideMode = 2;
    navi.m_goal = {1, Geffen()};
    navi.m_goalMap = Geffen();
    w.FillRouteList();
    navi.m_shownTarget = {};
    // Row 1 lies below the route list's base index of 4, so it stands for no step and the click
    // falls back to the goal.
    w.m_routeList->m_selected = 1; // a header row
    w.SendMsg(w.m_routeList, 6, UINavigationWnd::kRouteList, 1, 0, 0);
    EXPECT_EQ(navi.GetShownTarget().kind, 1);
    EXPECT_EQ(navi.GetShownTarget().object, Geffen());
    // Message 31 adds a row to the list it names.
    w.SendMsg(nullptr, 31, UINavigationWnd::kRouteList, intptr_t("added"), 0, 0);
    EXPECT_EQ(w.m_routeList->m_rows.back(), "added");
}

// A map goal gives four header rows and one step. An NPC goal adds a header row with its name and
// cell, which moves the step from row 4 to row 5.
TEST_F(NavigationWnd, TheRouteListShowsTheGoalAndItsStepsWithTheCurrentOneMarked) {
    CNaviMgr& navi = *g_naviMgr;
    navi.m_guideMode = 2;
    navi.m_goal = {1, Geffen()};
    navi.m_goalMap = Geffen();
    m_window->FillRouteList();
    // Bound to the list's own vector, so it shows the new rows after the second fill without being
    // fetched again.
    const std::vector<std::string>& rows = m_window->m_routeList->m_rows;
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[1], K("거리   : 0 Sell 0 WarpMove"));
    EXPECT_EQ(rows[2], K("목표맵: Geffen(geffen)"));
    EXPECT_EQ(m_window->m_routeList->GetBaseIndex(), 4);
    EXPECT_EQ(rows[4], "E 0) geffen");
    // The flags run parallel to the rows, one for each, and a 1 marks the current step.
    EXPECT_EQ(m_window->m_routeList->m_flags, (std::vector<int>{0, 0, 0, 0, 0}));
    // Guiding in the map marks the last row.
    navi.m_goal = {2, Guide()};
    navi.m_goalX = 30;
    navi.m_goalY = 40;
    navi.m_inMapGuiding = true;
    m_window->FillRouteList();
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[3], K("목표   : Guide(30, 40)"));
    EXPECT_EQ(rows[5], "E 0) geffen(0,0)=>(30,40)");
    EXPECT_EQ(m_window->m_routeList->m_flags.back(), 1);
    EXPECT_EQ(m_window->m_routeList->m_markColor, 0x1414F0u);
}

TEST_F(NavigationWnd, TheViewSwitchLeavesCellMapAndStepTargets) {
    CNaviMgr& navi = *g_naviMgr;
    // Each case starts in view 1. Kinds 2 and 3 go to view 2, while 0, 1 and 6 stay where they
    // are.
    struct Case {
        int kind;
        int after;
    } cases[] = {{0, 1}, {1, 1}, {6, 1}, {2, 2}, {3, 2}};
    for (const Case& c : cases) {
        navi.m_shownTarget = {c.kind, Geffen()};
        // Reset for each case, since the switch made by one would otherwise carry over into the
        // next.
        navi.m_displayMode = 1;
        m_window->SendMsg(nullptr, 6, UINavigationWnd::kModeButton, 0, 0, 0);
        EXPECT_EQ(navi.m_displayMode, c.after) << c.kind;
    }
}

TEST_F(NavigationWnd, ClosingWhileGuidingAsksFirst) {
    IdleMode idle;
    // 142, the No answer, has to come first: it leaves the window standing, and the second round
    // still sends its message through m_window.
    for (int answer : {142, 141}) {
        g_naviMgr->m_guideMode = 2;
        BoxAnswerMode box(&idle, answer);
        g_modeMgr.m_curMode = &box;
        m_window->SendMsg(nullptr, 6, 155, 0, 0, 0);
        // The box mode lives only for this round of the loop, so the global pointer must be
        // dropped before it goes out of scope.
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

// ---- the target square ----

constexpr uint32_t kKey = 0xFF00FF;

// The square's pixels start at (8, 43). For marker (40, 60) the arms cross at offset (41, 61),
// which is window point (49, 104), and the dot with its red edge and yellow inside is drawn over
// them.
TEST_F(NavigationWnd, AMarkedCellAwayFromGuidanceShowsACrossThroughTheMarker) {
    CNaviMgr& navi = *g_naviMgr;
    navi.m_shownTarget = {0, Geffen()};
    navi.m_markerX = 40;
    navi.m_markerY = 60;
    navi.m_infoLines = {"one", "two"};
    m_window->InvalidateTree();
    m_window->DrawTree(false);
    UIWindow& w = *m_window;
    // The box's frame, the cross's arms, the cleared quarters, and the marker dot over the cross.
    EXPECT_EQ(At(w, 7, 42), 0x646464u);
    EXPECT_EQ(At(w, 8 + 41, 43 + 100), 0xC81414u);
    EXPECT_EQ(At(w, 8 + 100, 43 + 61), 0xC81414u);
    EXPECT_EQ(At(w, 8 + 20, 43 + 100), kKey);
    EXPECT_EQ(At(w, 8 + 100, 43 + 100), kKey);
    EXPECT_EQ(At(w, 40 + 7, 60 + 42), 0xFF0000u);
    EXPECT_EQ(At(w, 40 + 8, 60 + 43), 0xFFFF00u);
    // No marker: the square is left clear and nothing is drawn on it.
    navi.m_markerX = 0;
    // An x of 0 alone means no marker, although y is still 60. The redraw must also wipe the cross
    // left by the first one.
    m_window->InvalidateTree();
    m_window->DrawTree(false);
    EXPECT_EQ(At(w, 8 + 41, 43 + 100), kKey);
    EXPECT_EQ(At(w, 10 + 2, 45 + 6), kKey);
}

TEST_F(NavigationWnd, TheNpcPictureSitsBesideItsSpriteWithTheMarkerScaled) {
    CNaviMgr& navi = *g_naviMgr;
    navi.m_shownTarget = {2, Guide()};
    navi.m_displayMode = 2;
    navi.m_markerX = 64;
    navi.m_markerY = 64;
    m_window->InvalidateTree();
    m_window->DrawTree(false);
    UIWindow& w = *m_window;
    // The 58-pixel place at (76, 111): marker 64 becomes 29.
    EXPECT_EQ(At(w, 76 + 29, 111 + 5), 0xC81414u);
    EXPECT_EQ(At(w, 76 + 5, 111 + 5), kKey);
    EXPECT_EQ(At(w, 76 + 28, 111 + 28), 0xFF0000u);
    // Above the place the square keeps the box colour.
    EXPECT_EQ(At(w, 100, 60), 0x646464u);
}

// Elapsed time is an unsigned difference, so it survives the wrap. From 0xFFFFFFC0 the steps are
// 48 ms, 94 ms and 100 ms, and only the last redraws. Counting then restarts at 36, so 100 is 64
// ms later and 136 is 100 ms later.
TEST_F(NavigationWnd, TheSpriteAnimationRedrawsEveryHundredMillisecondsAcrossTheClockWrap) {
    FakeClock clock(0);
    CNaviMgr& navi = *g_naviMgr;
    navi.m_shownTarget = {2, Guide()};
    navi.m_displayMode = 2;
    m_window->m_lastAnimation = 0xFFFFFFC0u; // 64 ms before the wrap
    struct Step {
        uint32_t now;
        bool redrawn;
    } steps[] = {{0xFFFFFFF0u, false}, {30, false}, {36, true}, {100, false}, {136, true}};
    for (const Step& s : steps) {
        clock.Set(s.now);
        m_window->m_isDirty = 0;
        // The window manager draws the picture before the window's surface.
        g_windowMgr.Render();
        // The stored time moves only when a frame is redrawn, so its being equal to the present
        // time tells that one was.
        EXPECT_EQ(m_window->m_lastAnimation == s.now, s.redrawn) << s.now;
    }
    // Outside the sprite view nothing animates.
    navi.m_displayMode = 1;
    // 864 ms after the last redraw, so the interval has long passed and only the view can keep the
    // window from becoming dirty.
    clock.Set(1000);
    m_window->m_isDirty = 0;
    m_window->RenderPicture();
    EXPECT_EQ(m_window->m_isDirty, 0);
}

} // namespace
