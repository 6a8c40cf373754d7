// Guidance on a real map: the fixture map "field" entered by a game mode, with a town whose warp
// leads into it.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "files/action.h"
#include "files/sprite.h"
#include "platform/code_page_convert.h"
#include "render/device/dc_bitmap.h"
#include "render/device/renderer.h"
#include "render/device/sprite_resource_seams.h"
#include "render/math/matrix.h"
#include "render/world/ground.h"
#include "support/box_answer_mode.h"
#include "support/fake_clock.h"
#include "support/fixture_map_mode_test.h"
#include "support/sprite_writers.h"
#include "support/window_fixtures.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/list_box.h"
#include "ui/windows/quest/navigation/navi_mgr.h"
#include "ui/windows/quest/navigation/navigation_wnd.h"

namespace {

// The game's texts are in code page 949 and the literals here in UTF-8, so expected lines are
// converted before they are compared.
const char* K(const char* utf8) {
    return CodePageLiteral(utf8, 949);
}

// Two maps in the navigation graph, of which "field" is also really loaded. An NPC stands on
// "field" at (6, 5), with an edge to the warp that leads there from "town". The graph is built by
// hand after the mode has entered the map.
class NaviOnAMap : public FixtureMapModeTest {
protected:
    void BeforeEntry() override {
        m_map.cells = 16; // an altitude grid of 8 x 8
        // Copies at most one byte less than the buffer, so its last byte stays as the terminator;
        // strncpy fills the rest with zeros, and nothing of a longer earlier name remains.
        std::strncpy(g_session.m_curMap, "field", sizeof g_session.m_curMap - 1);
    }
    void SetUp() override {
        FixtureMapModeTest::SetUp();
        // The base fixture can leave without a mode; then there is no map to guide on and nothing
        // more to build.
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
        // The map's list takes over the warp and the local pointer is null from here on, which is
        // why the NPC's edge below reads it back through links[0].
        town->links.push_back(std::move(warp));
        auto npc = std::make_unique<CNavi_Object>();
        npc->m_name = "Guide";
        npc->m_map = field;
        npc->m_x = 6;
        npc->m_y = 5;
        npc->m_edges.push_back({town->links[0].get(), 11});
        field->npcs.push_back(std::move(npc));
        // The manager is shared by the whole test program, so a request from an earlier test is
        // wiped.
        g_naviMgr->m_lastRequest = NaviRequest{};
    }
    void AfterExit() override {
        // Clear and not Reset, because Reset leaves the maps in place, as one of the tests below
        // checks.
        g_naviMgr->Clear();
        g_windowMgr.RemoveAllWindows();
    }
    NaviMapInfo* AddMap(const char* name) {
        auto map = std::make_unique<NaviMapInfo>();
        map->name = name;
        map->width = map->height = 8;
        g_naviMgr->m_maps.push_back(std::move(map));
        // The pointer stays good when more maps are added: the vector may move its unique_ptrs,
        // but each map keeps its own allocation.
        return g_naviMgr->m_maps.back().get();
    }
    ChatLineLog* m_chat = nullptr;
};

TEST_F(NaviOnAMap, ACellOfThisMapIsGuidedToUntilArrival) {
    CNaviMgr& navi = *g_naviMgr;
    // The arguments are the map, the kind of goal (0 a cell, 1 a map, 2 an NPC, 3 a monster), the
    // options, whether to stay quiet, the cell and a second name. Here it is the cell (6, 6),
    // quietly.
    ASSERT_TRUE(navi.StartNavigation("field", 0, 0, true, 6, 6, ""));
    EXPECT_EQ(navi.m_guideMode, 2);
    EXPECT_TRUE(navi.IsGuidingInMap());
    // The route lists the warps to take, so it is empty for a goal on the map the player is
    // already on; the cell path alone leads there.
    EXPECT_TRUE(navi.m_route.empty());
    EXPECT_GE(navi.m_cellPath.m_cells.size(), 3u);
    EXPECT_EQ(navi.m_cellPath.m_cells.back().x, 6);
    EXPECT_FALSE(navi.m_minimapDots.empty());
    // Quiet and no window open: none is made.
    EXPECT_EQ(g_windowMgr.GetWindow(kNavigationWnd), nullptr);
    // Arrival has a range. At (14, 6) the player is 14 - 6 = 8 cells off on one axis and guidance
    // goes on; at (13, 13) it is 7 off on both and that counts as arrived.
    navi.CheckArrival(14, 6);
    EXPECT_EQ(navi.m_guideMode, 2);
    // Arrival is told in a box too; the box is answered at once.
    BoxAnswerMode box(m_mode.get(), 141);
    // The answering mode is current just for this call. It is a local, so the real mode is put
    // back before the first ASSERT that could leave the test.
    g_modeMgr.m_curMode = &box;
    navi.CheckArrival(13, 13);
    g_modeMgr.m_curMode = m_mode.get();
    ASSERT_EQ(box.m_texts.size(), 1u);
    EXPECT_EQ(box.m_texts[0], K("도착."));
    EXPECT_EQ(navi.m_guideMode, 0);
    const std::vector<std::string> lines = ChatTexts(m_chat);
    // One line from the start and one from the arrival; the check that came too early added none.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], std::string("Navigation >: ") + K("가리키는 방향으로 가시기 바랍니다."));
    EXPECT_EQ(lines[1], std::string("Navigation >: ") + K("도착."));
}

// The NPC is found by its cell (6, 5), as no name is given, and the search text is then filled
// with the map's and the NPC's names. Not being quiet is what opens the window and sets m_started.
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
    // Being quiet keeps the window away but not the chat lines, so the failure is still told
    // there.
    EXPECT_EQ(ChatTexts(m_chat).back(),
              std::string("Navigation >: ") + K("도착 지점에 대한 정보 설정 실패!"));
    // The goal stays set after a failed start.
    EXPECT_EQ(navi.GetGoal().kind, 0);
    // The goal is recorded before the path is looked for, so a failed start leaves an object in it
    // that callers can still read.
    EXPECT_NE(navi.GetGoal().object, nullptr);
}

TEST_F(NaviOnAMap, AMapOrMonsterGoalOnThisMapEndsAtOnceWithItsLine) {
    CNaviMgr& navi = *g_naviMgr;
    auto poring = std::make_unique<CNavi_Object>();
    poring->m_name = "Poring";
    poring->m_type = 300;
    poring->m_map = navi.FindMap("field");
    // The monster is added for this test alone, and it is given no cell that the guidance could
    // lead to.
    navi.FindMap("field")->monsters.push_back(std::move(poring));
    struct Case {
        int kind;
        const char* second;
        const char* line;
    } cases[] = {
        {1, "", "목표 맵에 도착하였습니다."},
        {3, "Poring", "찾고자 하는 Mob이 서식하는 맵에 도착 하였습니다."},
    };
    // The start reports success because the goal's map is reached already. Mode 2 stands for
    // active guidance, and there is nothing left to guide to.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_TRUE(navi.StartNavigation("field", c.kind, 0, true, 0, 0, c.second));
        EXPECT_EQ(ChatTexts(m_chat).back(), std::string("Navigation >: ") + K(c.line));
        EXPECT_NE(navi.m_guideMode, 2);
    }
}

// The two frames share 1500 ms, so each is shown for 750. The steps test both sides of each
// change: 749 is still red, 750 is green, and 1500 is red again because the run starts over.
TEST_F(NaviOnAMap, TheTargetSpriteRunsItsTwoFramesOverFifteenHundredMilliseconds) {
    // Frame 0 red, frame 1 green, each a 10 x 20 picture.
    SpriteFixture spriteFile;
    // A palette entry takes four bytes, red first: entry 1 becomes pure red and entry 2 pure
    // green. Each frame is then filled with its own index, 10 x 20 = 200 bytes.
    spriteFile.palette[4 * 1 + 0] = 255;
    spriteFile.palette[4 * 2 + 1] = 255;
    for (uint8_t index : {1, 2})
        spriteFile.paletteFrames.push_back({10, 20, std::vector<uint8_t>(200, index), {}});
    ActionFixture actionFile;
    // One action of two frames, each with a single layer that points at the sprite picture of the
    // same number.
    actionFile.actions.resize(1);
    for (int frame : {0, 1}) {
        ActionFrameFixture f;
        ActionLayerFixture layer;
        layer.spriteIndex = frame;
        f.layers.push_back(layer);
        actionFile.actions[0].push_back(f);
    }
    const std::vector<uint8_t> sprBytes = WriteSprite(spriteFile);
    const std::vector<uint8_t> actBytes = WriteAction(actionFile);
    InstallSpriteResourceSeams();
    CSprRes sprite;
    CActRes action;
    ASSERT_TRUE(sprite.LoadFromBuffer("guide.spr", sprBytes.data(), sprBytes.size()));
    ASSERT_TRUE(action.LoadFromBuffer("guide.act", actBytes.data(), actBytes.size()));

    CNaviMgr& navi = *g_naviMgr;
    auto* window = dynamic_cast<UINavigationWnd*>(g_windowMgr.MakeWindow(kNavigationWnd));
    ASSERT_NE(window, nullptr);
    navi.m_shownTarget = {2, navi.FindMap("field")->npcs[0].get()};
    navi.m_displayMode = 2;
    // The manager is handed the addresses of locals, so both pointers are cleared again before the
    // test returns.
    navi.m_sprite = &sprite;
    navi.m_action = &action;
    FakeClock clock;
    // Centred in the NPC's sprite box (8, 43, 67 x 128): from (36, 97).
    struct Step {
        uint32_t now;
        bool green;
    } steps[] = {{0, false}, {749, false}, {750, true}, {1499, true}, {1500, false}};
    for (const Step& step : steps) {
        clock.Set(step.now);
        // Nothing but the clock has changed between two steps, so the window is marked for drawing
        // by hand; otherwise it could keep the frame it has.
        window->InvalidateTree();
        window->DrawTree(false);
        // Row 100, column 40 lies inside the picture, which starts at (36, 97): across, 8 + (67 -
        // 10) / 2 = 36, and down, 43 + (128 - 20) / 2 = 97.
        const uint32_t pixel = window->m_dc->Pixels()[size_t(100 * window->m_w + 40)];
        const uint32_t want = step.green ? 0x00F800u : 0xF80000u;
        // The top five bits of each channel are compared, so a surface that rounds the low bits
        // still matches.
        EXPECT_EQ(pixel & 0xF8F8F8u, want) << step.now;
    }
    // The picture stops at the box's edges.
    EXPECT_EQ(window->m_dc->Pixels()[size_t(96 * window->m_w + 40)] & 0xF8F8F8u, 0x606060u);
    navi.m_sprite = nullptr;
    navi.m_action = nullptr;
    g_windowMgr.DeleteWindow(kNavigationWnd);
    // Drops what drawing has cached for this sprite, which is a local and ends with the test.
    g_renderer->ClearSpriteCache();
}

// A walk across two fixture maps: from "field" through its warp at (6, 6) into "town", where
// the NPC stands at (6, 5).
class NaviAcrossTwoMaps : public FixtureMapModeTest {
protected:
    void BeforeEntry() override {
        m_map.cells = 16;
        // Copied after the cell count is set, so the town gets the same grid as the field; the
        // names that differ are changed below.
        MapFixture town = m_map;
        town.name = "town";
        town.altitudeFile = "town.gat";
        town.groundFile = "town.gnd";
        // Written beside the first map and before the mode enters, so that a test can later change
        // to "town" and load it from real files.
        WriteMapFixture(m_folder->root, town);
        std::strncpy(g_session.m_curMap, "field", sizeof g_session.m_curMap - 1);
    }
    void SetUp() override {
        FixtureMapModeTest::SetUp();
        if (!m_mode)
            return;
        g_windowMgr.DeleteWindow(kNavigationWnd);
        m_chat = AddChatWindow();
        NaviMapInfo* field = AddMap("field");
        NaviMapInfo* town = AddMap("town");
        auto warp = std::make_unique<CNavi_Link>();
        warp->m_type = 200;
        warp->m_map = field;
        warp->m_x = warp->m_y = 6;
        warp->m_destMap = town;
        warp->m_destX = warp->m_destY = 1;
        field->links.push_back(std::move(warp));
        auto npc = std::make_unique<CNavi_Object>();
        npc->m_name = "Guide";
        npc->m_map = town;
        npc->m_x = 6;
        npc->m_y = 5;
        // The edge names the field's warp although the NPC stands in the town: it is the link
        // through which the NPC is reached, and the route search depends on it.
        npc->m_edges.push_back({field->links[0].get(), 9});
        town->npcs.push_back(std::move(npc));
    }
    void AfterExit() override {
        g_naviMgr->Clear();
        // These values are not part of the map graph and would carry over into other tests: the
        // started flag, the window's mini layout and its remembered position, where -1 means none.
        g_naviMgr->m_started = 0;
        g_naviMgr->m_windowStyle = false;
        g_navigationWndX = g_navigationWndY = -1;
        g_windowMgr.RemoveAllWindows();
    }
    NaviMapInfo* AddMap(const char* name) {
        auto map = std::make_unique<NaviMapInfo>();
        map->name = name;
        map->width = map->height = 8;
        g_naviMgr->m_maps.push_back(std::move(map));
        return g_naviMgr->m_maps.back().get();
    }
    // The game's map change: the mode of the old map goes, a new one enters the next.
    void Enter(const char* name, int x, int y) {
        m_mode.reset();
        std::strncpy(g_session.m_curMap, name, sizeof g_session.m_curMap - 1);
        // The position is set before OnInit because entering the map takes the guidance up again
        // from the player's cell.
        g_session.SetMapPosition(x, y, 0);
        m_mode = MakeMode();
        g_modeMgr.m_curMode = m_mode.get();
        // Tests look at the manager straight after this call, so resuming the path, the chat lines
        // and the window all take place while the mode is entered.
        m_mode->OnInit((std::string(name) + ".rsw").c_str());
    }
    // Looked up again on each use, since a map change destroys the window and a pointer from
    // before it is dead.
    UINavigationWnd* Window() {
        return dynamic_cast<UINavigationWnd*>(g_windowMgr.GetWindow(kNavigationWnd));
    }
    ChatLineLog* m_chat = nullptr;
};

// Notes the cells it is asked to draw instead of drawing them, so the trail can be checked without
// looking at pixels.
class TrailGround : public C3dGround {
public:
    void DrawCellTextureBiased(const Matrix&, int32_t x, int32_t y, uint32_t, CTexture*,
                               const float*) override {
        cells.push_back({x, y});
    }
    std::vector<std::pair<int32_t, int32_t>> cells;
};

// Puts the prefix of the guidance's chat lines before a converted text, so whole lines can be
// compared.
std::string Navi(const char* utf8) {
    return std::string("Navigation >: ") + K(utf8);
}

TEST_F(NaviAcrossTwoMaps, TheSearchedNpcIsReachedThroughTheWarpWithItsLinesAndTrail) {
    CNaviMgr& navi = *g_naviMgr;
    // The player searches the NPC, chooses it and asks to be guided.
    UINavigationWnd* window =
        dynamic_cast<UINavigationWnd*>(g_windowMgr.MakeWindow(kNavigationWnd));
    ASSERT_NE(window, nullptr);
    window->m_searchEdit->SetText("Guide");
    window->SendMsg(nullptr, 6, UINavigationWnd::kSearchButton, 0, 0, 0);
    ASSERT_EQ(window->m_searchList->m_rows.size(), 2u);
    // The selection is set by hand, because the message that follows tells the window of a choice
    // but does not itself select the row in the list. The second of the two rows is the NPC.
    window->m_searchList->m_selected = 1;
    window->SendMsg(window->m_searchList, 6, UINavigationWnd::kSearchList, 1, 0, 0);
    window->SendMsg(nullptr, 6, UINavigationWnd::kStartButton, 0, 0, 0);
    ASSERT_EQ(navi.m_guideMode, 2);
    // One warp lies between the player and the NPC, so the route has one entry; the last stretch,
    // inside the town, is not a warp and is not counted.
    ASSERT_EQ(navi.m_route.size(), 1u);
    EXPECT_EQ(navi.GetCurrentStep(), 0);
    EXPECT_EQ(navi.m_started, 1);
    const std::vector<std::string>& rows = window->m_routeList->m_rows;
    // Five rows come before the steps. Each step row gives a map with the cell where the player
    // starts and the cell to walk to; the last is marked E, starts where the warp lands, (1, 1),
    // and ends at the NPC.
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows[5], " 0) field(2,2)=>(6,6)");
    EXPECT_EQ(rows[6], "E 1) town(1,1)=>(6,5)");
    EXPECT_EQ(window->m_routeList->m_flags[5], 1); // the step being guided to

    // The trail runs from the player to the warp; the cells near the player are drawn.
    ASSERT_GE(navi.m_cellPath.m_cells.size(), 3u);
    EXPECT_EQ(navi.m_cellPath.m_cells.front().x, 2);
    EXPECT_EQ(navi.m_cellPath.m_cells.back().x, 6);
    EXPECT_EQ(navi.m_cellPath.m_cells.back().y, 6);
    TrailGround ground;
    // Lent for this one call and taken back at once, since the ground is a local of the test.
    navi.m_ground = &ground;
    navi.DrawGuide(Matrix{});
    navi.m_ground = nullptr;
    ASSERT_FALSE(ground.cells.empty());
    for (const auto& [x, y] : ground.cells) {
        EXPECT_LE(std::abs(x - 2), 10);
        EXPECT_LE(std::abs(y - 2), 10);
    }

    // Through the warp: the town is the NPC's map, and the window comes back.
    Enter("town", 1, 1);
    EXPECT_EQ(navi.m_guideMode, 2);
    EXPECT_TRUE(navi.IsGuidingInMap());
    // On the goal's own map the path no longer ends at a warp but at the NPC's cell, (6, 5).
    EXPECT_EQ(navi.m_cellPath.m_cells.back().x, 6);
    EXPECT_EQ(navi.m_cellPath.m_cells.back().y, 5);
    ASSERT_NE(Window(), nullptr);
    BoxAnswerMode box(m_mode.get(), 141);
    g_modeMgr.m_curMode = &box;
    // One cell below the NPC, well within the range of arrival.
    navi.CheckArrival(6, 6);
    g_modeMgr.m_curMode = m_mode.get();
    // Arrived: the open window shows a target again.
    EXPECT_EQ(navi.m_guideMode, 1);
    EXPECT_NE(Window(), nullptr);
    // The whole log is compared, so a line told twice, for instance once more on entering the
    // town, would fail as well: two lines come from the start, one from the town and one from the
    // arrival.
    EXPECT_EQ(ChatTexts(m_chat),
              (std::vector<std::string>{
                  Navi("안내하는 위치로 이동하시기 바랍니다."),
                  Navi("워프를 이용하여 다음 지역으로 이동하시기 바랍니다."),
                  Navi("찾고자 하는 Npc가 있는 맵에 도착 하였습니다. Npc로 이동하시기 바랍니다."),
                  Navi("도착."),
              }));
}

TEST_F(NaviAcrossTwoMaps, AfterAWarpTheStepLeavingItsLandingCellIsGuided) {
    CNaviMgr& navi = *g_naviMgr;
    // A third map beyond the town, left through the town's own warp at (6, 6).
    NaviMapInfo* town = navi.FindMap("town");
    // Adding a map may move the vector's contents, but the town pointer taken above stays valid
    // because the maps themselves do not move.
    NaviMapInfo* far = AddMap("far");
    auto onward = std::make_unique<CNavi_Link>();
    onward->m_type = 200;
    onward->m_map = town;
    onward->m_x = onward->m_y = 6;
    onward->m_destMap = far;
    onward->m_destX = onward->m_destY = 3;
    town->links.push_back(std::move(onward));
    // Joins the two warps: from where the field's warp lands, the town's warp can be reached.
    // Without this exit there would be no way from "field" to "far".
    navi.FindMap("field")->links[0]->m_exits.push_back({town->links[0].get(), 9});
    ASSERT_TRUE(navi.StartNavigation("far", 1, 0, false, 0, 0, ""));
    // Two warps, field to town and town to far. The goal is a map and not a cell, so no further
    // stretch is needed.
    ASSERT_EQ(navi.m_route.size(), 2u);
    EXPECT_EQ(navi.GetCurrentStep(), 0);
    Enter("town", 1, 1);
    // The step moves on with the map: the town's warp leaves the map on which the first warp has
    // landed the player, so step 1 is guided and the path runs from (1, 1) to (6, 6).
    EXPECT_EQ(navi.GetCurrentStep(), 1);
    EXPECT_EQ(navi.m_cellPath.m_cells.front().x, 1);
    EXPECT_EQ(navi.m_cellPath.m_cells.back().x, 6);
    const std::vector<std::string> lines = ChatTexts(m_chat);
    // Two lines from the start and two after the warp; the third, at index 2, belongs to the new
    // map.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[2], Navi("안내하는 위치로 이동하시기 바랍니다."));
    // The remade window marks the second step.
    ASSERT_NE(Window(), nullptr);
    Window()->FillRouteList();
    const UIListBoxNavi& list = *Window()->m_routeList;
    // The base index is the row of step 0, so the next row is step 1. Counting from it keeps the
    // test free of how many rows stand above.
    EXPECT_EQ(list.m_flags.at(size_t(list.GetBaseIndex() + 1)), 1);
    EXPECT_EQ(list.m_rows.at(size_t(list.GetBaseIndex() + 1)), " 1) town(1,1)=>(6,6)");
}

// Saves a running guidance with its window, wipes the state and restores it. The graph stays
// loaded in between, so the restored route has to refer to the very same link and NPC objects.
TEST_F(NaviAcrossTwoMaps, AGuidedStateComesBackWithItsRoutePathAndWindow) {
    CNaviMgr& navi = *g_naviMgr;
    ASSERT_TRUE(navi.StartNavigation("town", 2, 0, false, 6, 5, ""));
    UINavigationWnd* window = Window();
    ASSERT_NE(window, nullptr);
    window->SendMsg(nullptr, 6, UINavigationWnd::kMiniButton, 0, 0, 0);
    g_navigationWndX = 33;
    g_navigationWndY = 44;
    // A copy, because the Reset below empties the manager's own path. The link in the next line
    // can be kept as a pointer, as Reset leaves the graph alone.
    const std::vector<PathCell> path = navi.m_cellPath.m_cells;
    CNavi_Link* step = navi.m_route.at(0);
    std::vector<uint8_t> block;
    navi.SaveState(block);

    // Another session's state in between.
    navi.Reset();
    // The layout and the position are not undone by Reset, so they are changed by hand; otherwise
    // the checks at the end would pass without anything being restored.
    navi.m_windowStyle = false;
    g_navigationWndX = g_navigationWndY = -1;
    // The result is the number of bytes read, and it must be the whole block: a smaller number
    // would mean that reading and writing disagree on the layout.
    ASSERT_EQ(navi.RestoreState(block), int(block.size()));
    ASSERT_EQ(navi.m_route.size(), 1u);
    EXPECT_EQ(navi.m_route[0], step);
    EXPECT_EQ(navi.m_guideMode, 2);
    EXPECT_EQ(navi.GetGoal().object, navi.FindMap("town")->npcs[0].get());
    ASSERT_EQ(navi.m_cellPath.m_cells.size(), path.size());
    EXPECT_EQ(navi.m_cellPath.m_cells.back().x, path.back().x);
    EXPECT_EQ(navi.m_cellPath.m_cells.back().y, path.back().y);
    EXPECT_FALSE(navi.m_minimapDots.empty());
    // The window is made again where it was, in the mini layout with the goal.
    window = Window();
    ASSERT_NE(window, nullptr);
    // Width 180 is the mini layout chosen before saving, and (33, 44) the position set then; both
    // come out of the block, since the globals were overwritten in between.
    EXPECT_EQ(window->m_x, 33);
    EXPECT_EQ(window->m_y, 44);
    EXPECT_EQ(window->m_w, 180);
    EXPECT_EQ(window->m_titleText, K("<< 안내중 >>"));
    EXPECT_EQ(window->m_statusText, ">>town 6 5");
}

} // namespace
