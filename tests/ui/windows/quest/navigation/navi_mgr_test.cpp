/*
 * Checks the navigation manager from end to end: Lua query functions become a graph of maps,
 * objects and links, and the tests then search, describe, route over, save and draw from that
 * graph. One fixture fills a manager from a small scripted world, another lets each test wire maps
 * and links by hand, and a third records drawn trail cells in place of rendering them. Graph
 * pointers are raw while the manager's lists own the objects, so tests must keep those lists alive
 * as long as a route or goal points into them. Tests that touch the shared Lua host, session,
 * window manager or global manager put them back or clear them before ending.
 */
#include "ui/windows/quest/navigation/navi_mgr.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "app/client_info.h"
#include "app/lua_host.h"
#include "platform/code_page_convert.h"
#include "platform/window/message_box.h"
#include "render/device/texture_manager.h"
#include "render/math/matrix.h"
#include "render/world/ground.h"
#include "session/game_session.h"
#include "support/archive_writer.h"
#include "support/fake_clock.h"
#include "support/lua_tools.h"
#include "support/temp_data_folder.h"
#include "support/window_fixtures.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"

namespace {

// Expected texts are converted to code page 949 because the manager's strings are compared byte
// for byte in that encoding, while this source is UTF-8.
const char* K(const char* utf8) {
    return CodePageLiteral(utf8, 949);
}

// A tiny world: three maps (the third's row ends the table early), a warp each way, an NPC
// service, an airship, a scroll whose name is "NULL".
const char* kWorldScript = R"(
local maps = { {"prontera", "Prontera", 5001, 100, 100}, {"geffen", "Geffen", 5001, 200, 100},
               {"izlude_in", "Izlude Inn", 0, 50, 50}, {nil}, {"never", "Never", 0, 10, 10} }
function queryNavi_MapInfo(i) local m = maps[i] if not m then return nil end
  return m[1], m[2], m[3], m[4], m[5] end
local npcs = { {"geffen", 7, 101, 50, "Guide", "sub", 30, 40}, {"nowhere", 8, 101, 0, "X", "", 1, 1} }
function queryNavi_NpcInfo(i) local n = npcs[i] if not n then return nil end return unpack(n) end
local mobs = { {"prontera", 9, 301, 1002, "Poring", "", 12, 0} }
function queryNavi_MobInfo(i) local n = mobs[i] if not n then return nil end return unpack(n) end
local links = { {"prontera", 1, 200, 0, "warp", "", 10, 10, "geffen", 20, 20},
                {"geffen", 2, 201, 0, "service", "", 25, 25, "prontera", 11, 11},
                {"prontera", 3, 205, 0, "airship", "", 15, 15, "geffen", 22, 22} }
function queryNavi_LinkInfo(i) local n = links[i] if not n then return nil end return unpack(n) end
local dist = { [1] = {"prontera", {1, 99}}, [4] = {"geffen", {2}} }
function queryNavi_Distance_Map(l) local b = dist[l] if not b then return nil end return b[1], #b[2] end
function queryNavi_Distance_Link(l, j) return dist[l][2][j] end
local pass = { ["1_1"] = { {"P", 3, 5}, {"E", 2, 7}, {"NULL", 0, 0} }, ["4_1"] = { {"E", 1, 4} } }
function queryNavi_Distance_Pass(l, j, k) local p = pass[l .. "_" .. j] local r = p and p[k]
  if not r then return nil end return r[1], r[2], r[3] end
function queryNavi_NpcDistance_Map(h) if h == 1 then return "geffen", 1 end return nil end
function queryNavi_NpcDistance_Link(h, j) return 7 end
local npass = { {"prontera", 1, 12}, {"nomap", 50, 3}, {"", 0, 0} }
function queryNavi_NpcDistance_Pass(h, j, k) local r = npass[k] return r[1], r[2], r[3] end
local scrolls = { {"NULL", 50, 0, "geffen", 5, 5}, {"NULL", 0, 0, "NULL", 0, 0} }
function queryNavi_Scroll(i) local s = scrolls[i] return unpack(s) end
function queryNavi_Scroll_Pass(i, k) if k == 1 then return 2, 3 end return 0, 0 end
)";

// Each test gets its own Lua state and a manager already loaded from kWorldScript. Tests may
// redefine a query function in m_host and load again, or change the graph directly, without
// affecting one another.
class NaviTables : public ::testing::Test {
protected:
    void SetUp() override {
        m_host.Open();
        lua_State* L = m_host.GetState();
        // The script has to run before LoadTables, which calls the functions it defines. A script
        // error is fatal here, so the test body does not run against a half-defined world, and
        // Lua's message is printed.
        ASSERT_EQ(luaL_dostring(L, kWorldScript), 0) << lua_tostring(L, -1);
        // The result is kept, not asserted, so that a test can check it as part of its own
        // subject.
        m_loaded = m_navi.LoadTables(&m_host);
    }
    CLuaHost m_host;
    CNaviMgr m_navi;
    bool m_loaded = false;
};

TEST_F(NaviTables, TheTablesBuildTheGraphWithTheirEndsAndSkips) {
    EXPECT_TRUE(m_loaded);
    // The null name ends the map table before "never".
    ASSERT_EQ(m_navi.m_maps.size(), 3u);
    NaviMapInfo* prontera = m_navi.FindMap("prontera");
    NaviMapInfo* geffen = m_navi.FindMap("geffen");
    ASSERT_TRUE(prontera && geffen);
    // Lua rows count from 1 and map indexes from 0, so the second row, geffen, has index 1.
    EXPECT_EQ(geffen->index, 1);
    EXPECT_EQ(m_navi.FindMap("never"), nullptr);
    // The NPC of an unknown map is skipped.
    ASSERT_EQ(geffen->npcs.size(), 1u);
    EXPECT_EQ(prontera->monsters.at(0)->GetType(), 301);
    ASSERT_EQ(prontera->links.size(), 2u);
    CNavi_Link* warp = prontera->FindLinkById(1);
    ASSERT_NE(warp, nullptr);
    EXPECT_EQ(warp->GetDestMap(), geffen);
    // "P" to the airship on the same map, "E" into geffen's service; the unknown link id 99 of
    // the block reads nothing, and the next block (4) is still read.
    ASSERT_EQ(warp->m_edges.size(), 1u);
    EXPECT_EQ(warp->m_edges[0].object, prontera->FindLinkById(3));
    ASSERT_EQ(warp->m_exits.size(), 1u);
    EXPECT_EQ(warp->m_exits[0].cost, 7);
    EXPECT_EQ(geffen->FindLinkById(2)->m_exits.at(0).object, warp);
    // A scroll named "NULL" with a real map is read; an NPC-distance row naming no map finds it.
    CNavi_Link* scroll = m_navi.FindScrollLinkById(50);
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->GetType(), 400);
    // The scroll's exits come from queryNavi_Scroll_Pass, whose first row (2, 3) names link 2. It
    // is looked up on geffen, the map the scroll leads to.
    EXPECT_EQ(scroll->m_exits.at(0).object, geffen->FindLinkById(2));
    const CNavi_Object* guide = geffen->FindNpcById(7);
    // Of the three NPC distance rows, the first names prontera's link 1 and the second id 50 on an
    // unknown map, which falls back to the scroll with that id. The closing row with id 0 adds no
    // edge, hence two.
    ASSERT_EQ(guide->m_edges.size(), 2u);
    EXPECT_EQ(guide->m_edges[0].object, warp);
    EXPECT_EQ(guide->m_edges[1].object, scroll);
    std::vector<CNavi_Link*> into;
    // The match is on the destination map, so the service link, which starts in geffen and leads
    // to prontera, is left out. Links on maps come before scrolls.
    EXPECT_TRUE(m_navi.CollectLinksInto(geffen, into));
    EXPECT_EQ(into.size(), 3u); // the warp, the airship, then the scroll
    EXPECT_EQ(into.back(), scroll);
}

TEST_F(NaviTables, ATableThatNeverEndsIsCut) {
    lua_State* L = m_host.GetState();
    // This version never returns nil, so the row limit is the one thing that can stop the loop.
    // All rows share the name 'm' and still count separately, and the exact size shows that the
    // three maps loaded by SetUp are not kept beside them.
    ASSERT_EQ(luaL_dostring(L, "function queryNavi_MapInfo(i) return 'm', 'M', 0, 1, 1 end"), 0);
    m_navi.LoadTables(&m_host);
    EXPECT_EQ(m_navi.m_maps.size(), size_t(kNaviMaxTableRows));
}

// The same tiny world as the eight installed files: the query functions first, then one table
// per file, read when the tables are built.
struct NaviFile {
    // File name without the "_krpri" suffix and the extension, which are added when the file is
    // written.
    const char* stem;
    const char* text;
};
// The query functions look up the Navi_ globals when they are called, not when they are defined,
// so Navi_f may run before the files that fill those tables. The data must stay equal to
// kWorldScript, since the graphs built from both are compared as text.
const NaviFile kWorldFiles[] = {
    {"Navi_f", R"(
function queryNavi_MapInfo(i) local m = Navi_Maps[i] if not m then return nil end
  return m[1], m[2], m[3], m[4], m[5] end
function queryNavi_NpcInfo(i) local n = Navi_Npcs[i] if not n then return nil end return unpack(n) end
function queryNavi_MobInfo(i) local n = Navi_Mobs[i] if not n then return nil end return unpack(n) end
function queryNavi_LinkInfo(i) local n = Navi_Links[i] if not n then return nil end return unpack(n) end
function queryNavi_Distance_Map(l) local b = Navi_Dist[l] if not b then return nil end return b[1], #b[2] end
function queryNavi_Distance_Link(l, j) return Navi_Dist[l][2][j] end
function queryNavi_Distance_Pass(l, j, k) local p = Navi_Pass[l .. "_" .. j] local r = p and p[k]
  if not r then return nil end return r[1], r[2], r[3] end
function queryNavi_NpcDistance_Map(h) if h == 1 then return "geffen", 1 end return nil end
function queryNavi_NpcDistance_Link(h, j) return 7 end
function queryNavi_NpcDistance_Pass(h, j, k) local r = Navi_NpcPass[k] return r[1], r[2], r[3] end
function queryNavi_Scroll(i) local s = Navi_Scrolls[i] return unpack(s) end
function queryNavi_Scroll_Pass(i, k) if k == 1 then return 2, 3 end return 0, 0 end
)"},
    {"Navi_Map", R"(Navi_Maps = { {"prontera", "Prontera", 5001, 100, 100},
  {"geffen", "Geffen", 5001, 200, 100}, {"izlude_in", "Izlude Inn", 0, 50, 50}, {nil},
  {"never", "Never", 0, 10, 10} })"},
    {"Navi_Npc", R"(Navi_Npcs = { {"geffen", 7, 101, 50, "Guide", "sub", 30, 40},
  {"nowhere", 8, 101, 0, "X", "", 1, 1} })"},
    {"Navi_Mob", R"(Navi_Mobs = { {"prontera", 9, 301, 1002, "Poring", "", 12, 0} })"},
    {"Navi_Link", R"(Navi_Links = { {"prontera", 1, 200, 0, "warp", "", 10, 10, "geffen", 20, 20},
  {"geffen", 2, 201, 0, "service", "", 25, 25, "prontera", 11, 11},
  {"prontera", 3, 205, 0, "airship", "", 15, 15, "geffen", 22, 22} })"},
    {"Navi_LinkDistance", R"(Navi_Dist = { [1] = {"prontera", {1, 99}}, [4] = {"geffen", {2}} }
Navi_Pass = { ["1_1"] = { {"P", 3, 5}, {"E", 2, 7}, {"NULL", 0, 0} }, ["4_1"] = { {"E", 1, 4} } })"},
    {"Navi_NpcDistance", R"(Navi_NpcPass = { {"prontera", 1, 12}, {"nomap", 50, 3}, {"", 0, 0} })"},
    {"Navi_Scroll",
     R"(Navi_Scrolls = { {"NULL", 50, 0, "geffen", 5, 5}, {"NULL", 0, 0, "NULL", 0, 0} })"},
};

// Writes each edge as " >name#id:cost" in stored order, so a change in order shows up as a
// difference too. An edge without an object is written as "-" instead of being followed.
std::string EdgeText(const std::vector<NaviEdge>& edges) {
    std::string text;
    for (const NaviEdge& e : edges) {
        const auto* o = static_cast<const CNavi_Object*>(e.object);
        text += " >" + (o ? o->GetName() + "#" + std::to_string(o->GetId()) : std::string("-")) +
                ":" + std::to_string(e.cost);
    }
    return text;
}

// Edges are named, not descended into. The warp and the service link are exits of each other, so
// printing targets in full would not end.
std::string ObjectText(const CNavi_Object& o) {
    return o.GetName() + "#" + std::to_string(o.GetId()) + " " + std::to_string(o.GetType()) + " " +
           std::to_string(o.m_x) + "," + std::to_string(o.m_y) + EdgeText(o.m_edges);
}

// Adds what a link has beyond a plain object: its destination map and cell, and its exits. A link
// with no destination map prints "-".
std::string LinkText(const CNavi_Link& link) {
    return ObjectText(link) + " to " + (link.GetDestMap() ? link.GetDestMap()->name : "-") + " " +
           std::to_string(link.m_destX) + "," + std::to_string(link.m_destY) + " exits" +
           EdgeText(link.m_exits);
}

// Everything the tables built, one line per map, object and link.
std::string GraphText(const CNaviMgr& navi) {
    std::string text;
    for (const auto& map : navi.m_maps) {
        text += map->name + "|" + map->displayName + "|" + std::to_string(map->mapType) + "|" +
                std::to_string(map->width) + "x" + std::to_string(map->height) + "\n";
        for (const auto& npc : map->npcs)
            text += "  npc " + ObjectText(*npc) + "\n";
        for (const auto& mob : map->monsters)
            text += "  mob " + ObjectText(*mob) + "\n";
        for (const auto& link : map->links)
            text += "  link " + LinkText(*link) + "\n";
    }
    // Scrolls are held outside the maps, so the loop above does not reach them.
    for (const auto& scroll : navi.m_scrollLinks)
        text += "scroll " + LinkText(*scroll) + "\n";
    return text;
}

TEST_F(NaviTables, TheEightInstalledFilesBuildTheSameGraphAsSourceAndPrecompiled) {
    // Without the files there is nothing to read, and no script error to tell.
    static int boxes;
    // The counter is static because a lambda without captures can still reach it, and it is reset
    // here because a static keeps its value when the test is repeated in one process.
    boxes = 0;
    platform::SetMessageBoxHandler([](const platform::MessageBoxRequest&) {
        ++boxes;
        return IDOK;
    });
    g_luaHost.Open();
    // The host is open but no navigation script has run in it, so none of the query functions
    // exist. Loading must report false, leave the graph empty and raise no message box.
    EXPECT_FALSE(LoadNavigation(&g_luaHost));
    platform::SetMessageBoxHandler(nullptr);
    EXPECT_TRUE(g_naviMgr->m_maps.empty());
    EXPECT_EQ(boxes, 0);
    // The reference is the fixture's graph, built from the single inline script. Both runs below
    // must reproduce this text exactly.
    const std::string expected = GraphText(m_navi);
    // Guards the comparison itself: the scroll is printed last, so finding it shows that the
    // reference holds a full graph and that two empty texts cannot pass as equal.
    ASSERT_NE(expected.find("scroll NULL#50"), std::string::npos) << expected;
    // The same folder in two spellings: forward slashes for loose files on disk, backslashes for
    // entry names inside the archive.
    const std::string folderName = "data/LuaFiles514/Lua Files/Navigation/";
    const std::string pakName = "data\\LuaFiles514\\Lua Files\\Navigation\\";
    struct Run {
        const char* name;
        bool precompiled;
    };
    for (const Run run : {Run{"source", false}, Run{"precompiled", true}}) {
        SCOPED_TRACE(run.name);
        // Folder and archive are made anew for each run, so the precompiled run finds none of the
        // .lua files put down by the source run and depends on the .lub entries.
        TempDataFolder folder;
        CArchiveWriter pak;
        for (const NaviFile& file : kWorldFiles) {
            const std::string stem = std::string(file.stem) + "_krpri";
            if (!run.precompiled) {
                folder.Put(folderName + stem + ".lua", file.text);
                continue;
            }
            std::string chunk;
            // A failed compile can mean two things. If the shell cannot find luac5.1, the test is
            // skipped, by which time the source run has already been checked; if the tool is
            // there, it rejected the text, and that is a failure.
            if (!CompileWithLuac(file.text, chunk)) {
                if (std::system("command -v luac5.1 > /dev/null 2>&1") != 0)
                    GTEST_SKIP() << "luac5.1 is not installed (Debian package lua5.1)";
                FAIL() << "luac5.1 refused " << file.stem;
            }
            pak.Add(pakName + stem + ".lub", chunk);
        }
        if (run.precompiled) {
            // The archive must be complete on disk before it is added, and it is added by its bare
            // name although it was written under the folder's root.
            ASSERT_TRUE(pak.WriteTo((folder.root / "navi.dnf").string()));
            ASSERT_TRUE(g_fileMgr.AddPak("navi.dnf"));
        }
        // As at start-up: the session runs the files, the manager reads the tables.
        g_luaHost.Open();
        // The session and the server type are shared by the whole program, so both are saved,
        // pointed at this test's values for the script run, and restored before anything is
        // checked.
        CLuaHost* const before = g_session.m_luaHost;
        const int serverType = g_serverType;
        g_session.m_luaHost = &g_luaHost;
        g_serverType = 0;
        g_session.LoadNavigationScripts();
        g_session.m_luaHost = before;
        g_serverType = serverType;
        EXPECT_TRUE(LoadNavigation(&g_luaHost));
        EXPECT_EQ(GraphText(*g_naviMgr), expected);
        // The global manager is emptied so that the next run can match the reference only by
        // building its own graph.
        g_naviMgr->Clear();
        g_luaHost.Open();
    }
}

// A graph built by hand for the route search.
class NaviRoutes : public ::testing::Test {
protected:
    // The manager owns the map; the returned pointer stays valid when more maps are added, because
    // the vector moves the unique_ptr and not the map behind it.
    NaviMapInfo* Map(const char* name) {
        auto map = std::make_unique<NaviMapInfo>();
        map->name = name;
        m_navi.m_maps.push_back(std::move(map));
        return m_navi.m_maps.back().get();
    }
    // Ids are the position on the map plus one, so they are unique within one map but repeat
    // between maps. The link gets no edges or exits; a test adds those it needs.
    CNavi_Link* Link(NaviMapInfo* from, NaviMapInfo* to, int type = 200) {
        auto link = std::make_unique<CNavi_Link>();
        link->m_type = type;
        link->m_map = from;
        link->m_destMap = to;
        link->SetId(int(from->links.size()) + 1);
        from->links.push_back(std::move(link));
        return from->links.back().get();
    }
    // Returns the route's total cost, or 0 when none is found, and leaves the steps in m_route.
    // With whole set, reaching m_goalMap is enough; otherwise the route must end on one of
    // m_goalEdges. The other three flags admit optional kinds of link.
    int Find(bool whole = true, bool b204 = false, bool scrolls = false, bool b205 = false) {
        return m_navi.FindRoute(m_navi.m_route, whole, b204, scrolls, b205);
    }
    CNaviMgr m_navi;
};

TEST_F(NaviRoutes, TheCheaperAtTheFirstLevelThatArrivesWins) {
    NaviMapInfo *a = Map("a"), *b = Map("b"), *c = Map("c"), *goal = Map("goal");
    CNavi_Link* ab = Link(a, b);
    CNavi_Link* ac = Link(a, c);
    CNavi_Link* bGoal = Link(b, goal);
    CNavi_Link* cGoal = Link(c, goal);
    ab->AddExit({bGoal, 30});
    ac->AddExit({cGoal, 20});
    m_navi.m_startEdges = {{ab, 5}, {ac, 5}};
    m_navi.m_goalMap = goal;
    // Both routes take two links: through b costs 5 + 30 = 35, through c 5 + 20 = 25.
    EXPECT_EQ(Find(), 25);
    ASSERT_EQ(m_navi.m_route.size(), 2u);
    EXPECT_EQ(m_navi.m_route[0], ac);
    EXPECT_EQ(m_navi.m_route[1], cGoal);
    // Equal costs: the one made first.
    ac->m_exits[0].cost = 30;
    // Now both cost 35, and the route through b wins because its start edge comes first in
    // m_startEdges.
    EXPECT_EQ(Find(), 35);
    EXPECT_EQ(m_navi.m_route[0], ab);
    // A cheaper route a level deeper is not looked for.
    NaviMapInfo* d = Map("d");
    CNavi_Link* ad = Link(a, d);
    CNavi_Link* dGoal = Link(d, goal);
    // A link from d to itself makes the detour one step longer. It costs 1 + 1 + 1 = 3, far below
    // 35, but needs three links, and the search stops at the second level, where the goal was
    // first reached.
    CNavi_Link* stepIn = Link(d, d);
    ad->AddExit({stepIn, 1});
    stepIn->AddExit({dGoal, 1});
    m_navi.m_startEdges.push_back({ad, 1});
    EXPECT_EQ(Find(), 35);
    // Every visit level is back to 0, and the search state idle.
    for (const auto& map : m_navi.m_maps)
        for (const auto& link : map->links)
            EXPECT_EQ(link->GetVisitLevel(), 0);
    // Visit levels are stored on the links and the best cost in the manager, so anything left over
    // would carry into the next search on the same graph.
    EXPECT_EQ(m_navi.m_bestCost, CNaviMgr::kIdleBestCost);
    EXPECT_TRUE(m_navi.m_nodes.empty());
}

TEST_F(NaviRoutes, LinkTypesFollowTheirOptionBits) {
    // Types 202 and 203 stay closed even with both options on, 204 needs b204, 205 needs b205, and
    // 201 needs none. Each row has a single link to the goal, so whether a route is found depends
    // on the type alone.
    struct Case {
        int type;
        bool b204, scrolls, b205;
        bool found;
    } cases[] = {
        {202, true, false, true, false},   {203, true, false, true, false},
        {204, false, false, false, false}, {204, true, false, false, true},
        {205, false, false, false, false}, {205, false, false, true, true},
        {201, false, false, false, true},
    };
    NaviMapInfo *a = Map("a"), *goal = Map("goal");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // Destroys the link of the previous row, to which m_startEdges and m_route may still
        // point. Both are replaced below before the next search reads them.
        a->links.clear();
        CNavi_Link* link = Link(a, goal, c.type);
        m_navi.m_startEdges = {{link, 3}};
        m_navi.m_goalMap = goal;
        // A failed search leaves the previous route in place, so without this the size check for a
        // closed type could see the route of an earlier row.
        m_navi.m_route.clear();
        EXPECT_EQ(Find(true, c.b204, c.scrolls, c.b205) != 0, c.found);
        EXPECT_EQ(m_navi.m_route.size(), c.found ? 1u : 0u);
    }
}

TEST_F(NaviRoutes, ScrollsStartAtCostOneAndGoalEdgesAddTheirLeg) {
    NaviMapInfo *a = Map("a"), *goal = Map("goal");
    CNavi_Link* walk = Link(a, goal);
    auto scroll = std::make_unique<CNavi_Link>();
    scroll->m_type = 400;
    scroll->m_destMap = goal;
    m_navi.m_scrollLinks.push_back(std::move(scroll));
    CNavi_Link* s = m_navi.m_scrollLinks.back().get();
    m_navi.m_startEdges = {{walk, 40}};
    m_navi.m_goalMap = goal;
    // The scroll is not among the start edges; the scrolls option lets it in at cost 1, which
    // beats the walk at 40.
    EXPECT_EQ(Find(true, false, true, false), 1);
    EXPECT_EQ(m_navi.m_route.at(0), s);
    // Checked by itself because a scroll is in no map's link list.
    EXPECT_EQ(s->GetVisitLevel(), 0);
    // Not a whole-map goal: only links among the goal edges arrive.
    m_navi.m_goalEdges = {{walk, 6}};
    // The walk costs 40 plus the 6 of its goal edge. The scroll still leads to the goal map and is
    // cheaper, but it is not one of the goal edges, so it does not count as arriving.
    EXPECT_EQ(Find(false, false, true, false), 46);
    EXPECT_EQ(m_navi.m_route.at(0), walk);
}

TEST_F(NaviRoutes, ASearchEndsAtLevelNinetyNine) {
    // A chain of 120 maps; the goal lies past level 99.
    std::vector<NaviMapInfo*> maps;
    for (int i = 0; i < 121; ++i)
        maps.push_back(Map(("m" + std::to_string(i)).c_str()));
    std::vector<CNavi_Link*> links;
    // Link i leads from map i to map i + 1, so reaching map n takes exactly n links and there is
    // no shortcut.
    for (int i = 0; i < 120; ++i)
        links.push_back(Link(maps[size_t(i)], maps[size_t(i) + 1]));
    for (int i = 0; i + 1 < 120; ++i)
        links[size_t(i)]->AddExit({links[size_t(i) + 1], 1});
    m_navi.m_startEdges = {{links[0], 1}};
    // Map 99 needs 99 links, the longest route still found; map 100 needs one more and gives 0.
    m_navi.m_goalMap = maps[99];
    EXPECT_GT(Find(), 0);
    EXPECT_EQ(m_navi.m_route.size(), 99u);
    m_navi.m_goalMap = maps[100];
    EXPECT_EQ(Find(), 0);
    EXPECT_EQ(m_navi.m_route.size(), 99u); // the last route is kept
}

TEST_F(NaviTables, SearchWordsMatchMapsAndNames) {
    std::vector<NaviTarget> results;
    EXPECT_FALSE(m_navi.Search("", 0, results));
    // A marker entry: if it survives, a blank search returned before clearing the list.
    results.push_back({1, nullptr});
    EXPECT_FALSE(m_navi.Search("   ", 0, results));
    EXPECT_EQ(results.size(), 1u); // untouched
    // The word occurs in "Izlude Inn", yet the result is empty. Search still returns true, because
    // false means there was nothing to search for, not that nothing matched.
    ASSERT_TRUE(m_navi.Search("Inn", 1, results));
    EXPECT_TRUE(results.empty()); // "_in" maps are never map results
    // Every word has to match, but the words may be spread over the map's name and the object's
    // name. Map geffen alone does not contain "Guide", so just the NPC is left.
    ASSERT_TRUE(m_navi.Search("Geffen Guide", 0, results));
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].kind, 2);
    // Part of a word is enough. "ront" matches the map prontera and, through that map's name, the
    // monster on it, with the map listed first.
    ASSERT_TRUE(m_navi.Search("ront", 0, results));
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].kind, 1);
    EXPECT_EQ(results[1].kind, 3);
    // A third kind of result is asked for here, so the map found above drops out and the monster
    // stays.
    ASSERT_TRUE(m_navi.Search("ront", 3, results));
    EXPECT_EQ(results.size(), 1u);
}

TEST_F(NaviTables, AMonsterDescribesItsElementSizeAndRace) {
    CNavi_Object* poring = m_navi.FindMap("prontera")->monsters.at(0).get();
    // A monster's m_y is not a cell but three packed values: 23, 1 and 2 come out as the element,
    // size and race lines checked below.
    poring->m_y = (23 << 16) | (1 << 8) | 2;
    ASSERT_TRUE(m_navi.BuildInfoLines(3, poring));
    ASSERT_EQ(m_navi.m_infoLines.size(), 5u);
    EXPECT_EQ(m_navi.m_infoLines[0], "[Poring] ");
    // The 12 stands in the x place of the monster's table row, so m_x is read as its level.
    EXPECT_EQ(m_navi.m_infoLines[1], std::string(K("Level:12 (보스)")));
    EXPECT_EQ(m_navi.m_infoLines[2], std::string(K("화속성1")));
    EXPECT_EQ(m_navi.m_infoLines[3], std::string(K("중형")));
    EXPECT_EQ(m_navi.m_infoLines[4], std::string(K("동물형")));
    EXPECT_FALSE(m_navi.BuildInfoLines(3, nullptr));
}

TEST_F(NaviTables, TheGoalTextIsCutToItsBuffer) {
    char buffer[8];
    EXPECT_FALSE(m_navi.FormatGoal(buffer, sizeof buffer)); // no goal
    m_navi.m_goal = {2, m_navi.FindMap("geffen")->npcs.at(0).get()};
    char wide[64];
    ASSERT_TRUE(m_navi.FormatGoal(wide, sizeof wide));
    EXPECT_STREQ(wide, "geffen 30 40");
    // Of the 8 bytes one is the terminator and three are dots, which leaves 4 for the text:
    // "geff...".
    ASSERT_TRUE(m_navi.FormatGoal(buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "geff...");
    EXPECT_EQ(std::strlen(buffer) + 1, sizeof buffer);
    // A double-byte character is never split.
    m_navi.FindMap("geffen")->name = K("가나다라");
    ASSERT_TRUE(m_navi.FormatGoal(buffer, sizeof buffer));
    EXPECT_EQ(std::string(buffer), std::string(K("가나")) + "...");
}

TEST(NaviMinimap, SquareAndWideMapsFitTheSquare) {
    int32_t ox = -1, oy = -1;
    // The scale is the square's side over the longer map side: 126 / 100 = 1.26 here, and 126 /
    // 200 = 0.63 for the wide map. That one is then 63 high, and half of the remaining 63 rounds
    // down to an offset of 31. The offsets start at -1 to show that they are written even when
    // they are 0.
    EXPECT_FLOAT_EQ(CNaviMgr::GetMinimapScale(100, 100, 126, ox, oy), 1.26f);
    EXPECT_EQ(ox, 0);
    EXPECT_EQ(oy, 0);
    EXPECT_FLOAT_EQ(CNaviMgr::GetMinimapScale(200, 100, 126, ox, oy), 0.63f);
    EXPECT_EQ(ox, 0);
    EXPECT_EQ(oy, 31);
    CNaviMgr navi;
    auto map = std::make_unique<NaviMapInfo>();
    map->name = "wide";
    map->width = 200;
    map->height = 100;
    navi.m_maps.push_back(std::move(map));
    // The middle cell of the 200 by 100 map lands in the middle of the 126 square. An unknown map
    // gives -1, -1.
    EXPECT_EQ(navi.MapCellToMinimap("wide", 100, 50, 126), std::make_pair(63, 63));
    EXPECT_EQ(navi.MapCellToMinimap("none", 1, 1, 126), std::make_pair(-1, -1));
}

TEST(NaviGuidance, ArrivalWithinSevenCellsEndsIt) {
    ChatLineLog* chat = AddChatWindow();
    // The distance is taken on each axis separately. (107, 93) is 7 cells off on both and arrives,
    // although it is farther in a straight line than (108, 100), which fails because it is 8 off
    // on one axis.
    struct Case {
        int x, y;
        bool arrives;
    } cases[] = {{107, 93, true}, {108, 100, false}, {100, 92, false}};
    for (const Case& c : cases) {
        CNaviMgr navi;
        navi.m_guideMode = 2;
        navi.m_inMapGuiding = true;
        navi.m_goalX = navi.m_goalY = 100;
        navi.CheckArrival(c.x, c.y);
        EXPECT_EQ(navi.m_guideMode, c.arrives ? 0 : 2) << c.x << "," << c.y;
    }
    const std::vector<std::string> lines = ChatTexts(chat);
    // Three positions were tried but just one line is expected, so a position that does not arrive
    // must also stay silent.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], std::string("Navigation >: ") + K("도착."));
    g_windowMgr.RemoveAllWindows();
}

TEST_F(NaviTables, StartsThatNameNoTargetFailQuietly) {
    ChatLineLog* chat = AddChatWindow();
    EXPECT_FALSE(m_navi.StartNavigation("geffen", 4, 0, false, 0, 0, ""));
    EXPECT_FALSE(m_navi.StartNavigation("", 1, 0, false, 0, 0, ""));
    EXPECT_FALSE(m_navi.StartNavigation("nowhere", 1, 0, false, 0, 0, ""));
    // The map and kind exist, but id 0 and cell 1, 1 fit no NPC there; the guide has id 7 and
    // stands at 30, 40.
    EXPECT_FALSE(m_navi.StartNavigation("geffen", 2, 0, false, 1, 1, ""));
    EXPECT_FALSE(m_navi.StartNavigation("prontera", 3, 0, false, 0, 0, ""));
    EXPECT_TRUE(ChatTexts(chat).empty());
    // The request is remembered even though it failed, so the last call's map is found here.
    EXPECT_EQ(m_navi.m_lastRequest.map, "prontera");
    g_windowMgr.RemoveAllWindows();
}

} // namespace

namespace {

// Builds one field as the state block stores it: tag and body length as two bytes each, low byte
// first, two zero bytes, then the body. The length leaves out the 6 header bytes.
std::vector<uint8_t> Tagged(uint16_t tag, const std::vector<uint8_t>& body) {
    std::vector<uint8_t> out = {
        uint8_t(tag), uint8_t(tag >> 8), uint8_t(body.size()), uint8_t(body.size() >> 8), 0, 0};
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

// Walks the fields by their headers, moving 6 plus the body length each time. The loop stops when
// fewer than 6 bytes are left, so a trailing part of a header is not read.
std::vector<uint16_t> Tags(const std::vector<uint8_t>& block) {
    std::vector<uint16_t> tags;
    for (size_t at = 0; at + 6 <= block.size();) {
        tags.push_back(uint16_t(block[at] | block[at + 1] << 8));
        at += 6 + (size_t(block[at + 2]) | size_t(block[at + 3]) << 8);
    }
    return tags;
}

TEST_F(NaviTables, AnIdleStateWritesOnlyItsValues) {
    std::vector<uint8_t> block;
    m_navi.SaveState(block);
    // The order is part of the check: 8000 opens the block, 8001 closes it, and fields for a goal
    // (8008) or route steps (8022) do not appear when there are none.
    const std::vector<uint16_t> expected = {8000, 8002, 8003, 8004, 8005, 8009, 8010, 8011, 8013,
                                            8014, 8016, 8017, 8018, 8019, 8020, 8023, 8012, 8001};
    EXPECT_EQ(Tags(block), expected);
    EXPECT_GE(m_navi.RestoreState(block), 0);
}

TEST_F(NaviTables, AGuidedStateComesBackWithItsRouteAndTargets) {
    NaviMapInfo* prontera = m_navi.FindMap("prontera");
    NaviMapInfo* geffen = m_navi.FindMap("geffen");
    CNavi_Object* guide = geffen->npcs.at(0).get();
    m_navi.m_route = {m_navi.FindScrollLinkById(50), prontera->FindLinkById(1),
                      geffen->FindLinkById(2)};
    m_navi.m_goal = {2, guide};
    m_navi.m_shownTarget = {1, prontera};
    m_navi.m_searchResults = {{3, prontera->monsters.at(0).get()}, {1, nullptr}};
    m_navi.m_searchText = "Guide";
    m_navi.m_routeCost = 33;
    m_navi.m_optionBits[1] = true;
    std::vector<uint8_t> block;
    m_navi.SaveState(block);
    // The graph is lent to a second manager. Its own state starts out empty, so whatever matches
    // below came from the block, while the targets remain the same objects and can be compared by
    // pointer.
    CNaviMgr restored;
    restored.m_maps.swap(m_navi.m_maps);
    restored.m_scrollLinks.swap(m_navi.m_scrollLinks);
    EXPECT_EQ(restored.RestoreState(block), int(block.size()));
    // The scroll step is not restored; the others are found again by their places.
    ASSERT_EQ(restored.m_route.size(), 2u);
    EXPECT_EQ(restored.m_route[0], prontera->FindLinkById(1));
    EXPECT_EQ(restored.m_goal.kind, 2);
    EXPECT_EQ(restored.m_goal.object, guide);
    EXPECT_EQ(restored.m_shownTarget.object, prontera);
    // Two results were saved, but the one without an object does not come back.
    ASSERT_EQ(restored.m_searchResults.size(), 1u);
    EXPECT_EQ(restored.m_searchText, "Guide");
    EXPECT_EQ(restored.m_routeCost, 33);
    EXPECT_TRUE(restored.m_optionBits[1]);
    // Returns the graph before restored is destroyed along with whatever it owns; m_navi's route
    // and goal still point into it.
    m_navi.m_maps.swap(restored.m_maps);
    m_navi.m_scrollLinks.swap(restored.m_scrollLinks);
}

TEST_F(NaviTables, MalformedBlocksRestoreNothingBeyondTheirFault) {
    const std::vector<uint8_t> begin = Tagged(8000, {});
    std::vector<uint8_t> pastEnd = begin;
    // Tag 0x1F57 is 8023, which also occurs in a normal block. It claims 200 bytes, but 2 follow.
    const std::vector<uint8_t> longField = {0x57, 0x1F, 200, 0, 0, 0, 1, 2};
    pastEnd.insert(pastEnd.end(), longField.begin(), longField.end());
    // A link record cut inside its name.
    std::vector<uint8_t> cutLink = begin;
    const std::vector<uint8_t> link =
        Tagged(8022, {200, 0, 0, 0, 0, 0, 0, 0, 10, 0, 0, 0, 10, 0, 0, 0, 40, 0, 'w'});
    cutLink.insert(cutLink.end(), link.begin(), link.end());
    // A goal whose object record runs past its field.
    std::vector<uint8_t> cutGoal = begin;
    // Holds the kind 2 and the object's type 101, and ends before the rest of the object.
    const std::vector<uint8_t> goal = Tagged(8008, {2, 0, 0, 0, 101, 0, 0, 0});
    cutGoal.insert(cutGoal.end(), goal.begin(), goal.end());
    // A whole scroll step: scrolls are not restored.
    std::vector<uint8_t> scrollStep = begin;
    // Starts with type 400 (0x90 + 1 * 256) and id 50. This record is well formed, so it is
    // dropped for being a scroll and not for a fault in its data.
    std::vector<uint8_t> scroll = {0x90, 1, 0, 0, 50, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    const std::string geffen = "geffen";
    scroll.insert(scroll.end(), {uint8_t(geffen.size()), 0});
    scroll.insert(scroll.end(), geffen.begin(), geffen.end());
    scroll.insert(scroll.end(), {5, 0, 0, 0, 5, 0, 0, 0, uint8_t(geffen.size()), 0});
    scroll.insert(scroll.end(), geffen.begin(), geffen.end());
    const std::vector<uint8_t> scrollField = Tagged(8022, scroll);
    scrollStep.insert(scrollStep.end(), scrollField.begin(), scrollField.end());
    struct Case {
        const char* name;
        std::vector<uint8_t> block;
        bool refused;
    } cases[] = {
        {"empty", {}, true},
        {"wrong first tag", Tagged(8001, {}), true},
        {"header cut", {0x40, 0x1F, 0}, true},
        {"length past the end", pastEnd, false},
        {"link cut short", cutLink, false},
        {"object cut short", cutGoal, false},
        {"a scroll step", scrollStep, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A negative result is kept for a block that does not open with a complete 8000 header.
        // Later faults give a position instead and cost only the field concerned. The same manager
        // serves all cases, so the checks also show that nothing builds up between them.
        const int at = m_navi.RestoreState(c.block);
        EXPECT_EQ(at < 0, c.refused);
        EXPECT_TRUE(m_navi.m_route.empty());
        EXPECT_EQ(m_navi.m_goal.object, nullptr);
    }
}

} // namespace

namespace {

// Replaces the one drawing call the trail uses with a list of cells and colours in drawing order,
// so the tests can read what would have been shown.
class RecordingGround : public C3dGround {
public:
    void DrawCellTextureBiased(const Matrix&, int32_t a, int32_t b, uint32_t colour, CTexture*,
                               const float*) override {
        drawn.push_back({a, b, colour});
    }
    struct Cell {
        int32_t x, y;
        uint32_t colour;
    };
    std::vector<Cell> drawn;
};

class NaviTrail : public ::testing::Test {
protected:
    void SetUp() override {
        m_navi.m_drawFlag = true;
        m_navi.m_ground = &m_ground;
        // Every slot gets a texture, so no cell is drawn with a null one whichever slot it uses.
        for (CTexture*& texture : m_navi.m_gridTextures)
            texture = &g_blankTexture;
    }
    // A straight path from the player's cell (0, 0 without a game mode) along x.
    void Path(int cells, int startX = 0) {
        m_navi.m_cellPath.m_cells.clear();
        for (int i = 0; i < cells; ++i)
            m_navi.m_cellPath.m_cells.push_back(PathCell{startX + i, 0, 6, 0});
    }
    FakeClock m_clock{100}; // phase 1
    // Declared before m_navi, which holds a pointer to it, and therefore destroyed after it.
    RecordingGround m_ground;
    CNaviMgr m_navi;
    Matrix m_view{};
};

TEST_F(NaviTrail, TheMiddleCellsNearThePlayerAreDrawnWithARunningHighlight) {
    // The first and last cells of the path are not drawn, so two cells show nothing and three show
    // cell 1.
    Path(2);
    m_navi.DrawGuide(m_view);
    EXPECT_TRUE(m_ground.drawn.empty());
    Path(3);
    m_navi.DrawGuide(m_view);
    ASSERT_EQ(m_ground.drawn.size(), 1u);
    EXPECT_EQ(m_ground.drawn[0].x, 1);
    m_ground.drawn.clear();
    Path(13);
    m_navi.DrawGuide(m_view);
    // Cells 1 .. 10 lie within 10 cells of the player; 11 is beyond.
    ASSERT_EQ(m_ground.drawn.size(), 10u);
    EXPECT_EQ(m_ground.drawn[0].colour, 0xAAFF0000u);
    EXPECT_EQ(m_ground.drawn[1].colour, 0x77990000u);
    m_ground.drawn.clear();
    // Cells now run from x -5 to 7 with the player at cell 5, so all the middle cells, 1 to 11,
    // are within reach. With cell 1 lit, cell 11 is lit as well: the highlight repeats after ten
    // cells.
    Path(13, -5);
    m_navi.DrawGuide(m_view);
    // Cell 11 (x 6) is lit with cell 1.
    ASSERT_EQ(m_ground.drawn.size(), 11u);
    EXPECT_EQ(m_ground.drawn.back().x, 6);
    EXPECT_EQ(m_ground.drawn.back().colour, 0xAAFF0000u);
}

TEST_F(NaviTrail, LeavingTheTrailBuildsItAgainFromThePlayer) {
    // The path covers x 50 to 54 while the player is at 0, so the player has left the trail. That
    // call replaces the path instead of drawing it.
    Path(5, 50);
    m_navi.DrawGuide(m_view);
    EXPECT_TRUE(m_ground.drawn.empty());
    // No grid to search here: the rebuilt path is empty, and nothing more is drawn.
    EXPECT_TRUE(m_navi.m_cellPath.m_cells.empty());
    m_navi.DrawGuide(m_view);
    EXPECT_TRUE(m_ground.drawn.empty());
}

} // namespace
