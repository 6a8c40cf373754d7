// The transport routes: the two script functions and their tables read once, the arrows' growth
// over time, their destinations, and their vertices against a single-precision reference.

#include "ui/windows/quest/map/map_service_routes.h"

#include <gtest/gtest.h>

#include <lua.hpp>

#include <sstream>

#include "app/lua_host.h"
#include "support/fake_clock.h"
#include "support/lua_tools.h"
#include "support/python_tool.h"
#include "ui/windows/quest/map/world_map_fixture.h"

namespace {

// The function names are used exactly as spelt, since Lua finds them by name. The script gives
// prontera two routes and names izlude twice in the position list, so one run shows both that
// routes accumulate and that a later position replaces an earlier one.
const char* const kServiceScript = R"(
function ReadRarivMoveMapServiceInfo()
    AddItmeTokafraServiceMapList("prontera.rsw", "izlude.rsw")
    AddItmeTokafraServiceMapList("prontera.rsw", "geffen.rsw")
    AddItmeTokafraServiceMapList("izlude.rsw", "prontera.rsw")
end
function ReadRarivMiniMapPosInfo()
    AddItmeToExceptionMiniMapPosList("izlude.rsw", 1.1, -2)
    AddItmeToExceptionMiniMapPosList("izlude.rsw", -10.6, 5.7)
end
)";

TEST(MapServiceRoutes, TheScriptsFillTheTablesOnceAndTheirArgumentsAreChecked) {
    // The script is plain Lua 5.1: the reference interpreter makes the same calls in order.
    std::string printed;
    // The stubs are defined ahead of the script and the two reading functions are called after it.
    // Lua's print separates its arguments with tabs, hence the \t in the expected text.
    ASSERT_TRUE(RunWithLua(std::string("function AddItmeTokafraServiceMapList(m, d) "
                                       "print('route', m, d) end\n"
                                       "function AddItmeToExceptionMiniMapPosList(m, x, y) "
                                       "print('pos', m, x, y) end\n") +
                               kServiceScript +
                               "ReadRarivMoveMapServiceInfo() ReadRarivMiniMapPosInfo()\n",
                           printed));
    EXPECT_EQ(printed, "route\tprontera.rsw\tizlude.rsw\nroute\tprontera.rsw\tgeffen.rsw\n"
                       "route\tizlude.rsw\tprontera.rsw\npos\tizlude.rsw\t1.1\t-2\n"
                       "pos\tizlude.rsw\t-10.6\t5.7\n");

    CLuaHost host;
    host.Open();
    lua_State* L = host.GetState();
    ASSERT_NE(L, nullptr);
    RegisterWorldMapLuaFunctions(L);
    // Loading the script only defines the two reading functions; the tables are filled when
    // ReadWorldMapServiceTables calls them.
    ASSERT_EQ(luaL_dostring(L, kServiceScript), 0);
    // Read at start-up, once: a second reading does not append the same routes again.
    for (int pass = 0; pass < 2; ++pass) {
        ReadWorldMapServiceTables(&host);
        // If the second pass appended, prontera would list four destinations and not two, while
        // the number of maps would still be 2. That is why the lists themselves are compared as
        // well.
        ASSERT_EQ(g_mapMoveServices.size(), 2u);
        EXPECT_EQ(g_mapMoveServices["prontera.rsw"],
                  (std::vector<std::string>{"izlude.rsw", "geffen.rsw"}));
        EXPECT_EQ(g_mapMoveServices["izlude.rsw"], std::vector<std::string>{"prontera.rsw"});
        ASSERT_EQ(g_miniMapPosExceptions.size(), 1u);
        // The second izlude entry has replaced 1.1 and -2. As -10.6 has no exact binary form, this
        // equality needs the value to have been rounded to a float.
        EXPECT_EQ(g_miniMapPosExceptions["izlude.rsw"].first, -10.6f);
        EXPECT_EQ(g_miniMapPosExceptions["izlude.rsw"].second, 5.7f);
    }
    // A wrong type is the usual argument error, and nothing is stored.
    const std::pair<const char*, const char*> bad[] = {
        {"AddItmeTokafraServiceMapList('geffen.rsw', {})", "bad argument #2"},
        {"AddItmeTokafraServiceMapList('geffen.rsw')", "bad argument #2"},
        {"AddItmeToExceptionMiniMapPosList('geffen.rsw', 'x', 1)", "bad argument #2"},
        {"AddItmeToExceptionMiniMapPosList('geffen.rsw', 1)", "bad argument #3"}};
    for (const auto& [call, error] : bad) {
        // On an error luaL_dostring returns nonzero and leaves the message on top of the stack,
        // where the next lines read it and then pop it, so the stack does not grow from case to
        // case.
        ASSERT_NE(luaL_dostring(L, call), 0) << call;
        EXPECT_NE(std::string(lua_tostring(L, -1)).find(error), std::string::npos)
            << lua_tostring(L, -1);
        lua_pop(L, 1);
    }
    // count is used because operator[] would itself create the entry. The first bad call has a
    // valid map name, so this also shows that no empty route list is left behind when the second
    // argument fails.
    EXPECT_EQ(g_mapMoveServices.count("geffen.rsw"), 0u);
    EXPECT_EQ(g_miniMapPosExceptions.count("geffen.rsw"), 0u);

    // Scripts without the reading functions leave the tables empty.
    CLuaHost bare;
    bare.Open();
    // The tables still hold the routes of the first host, so finding them empty afterwards means
    // the reading clears them even when there is no function to call.
    ReadWorldMapServiceTables(&bare);
    EXPECT_TRUE(g_mapMoveServices.empty());
    EXPECT_TRUE(g_miniMapPosExceptions.empty());
}

// The arrow arithmetic step by step in single precision (each operation rounded to a float).
const char* const kArrowReference = R"(
import math, struct, sys
def f(x): return struct.unpack('f', struct.pack('f', x))[0]
def arrow(sx, sy, ax, ay, src, dst, progress, width):
    sx, sy, ax, ay, progress, width = map(f, (sx, sy, ax, ay, progress, width))
    dx, dy = f(ax - sx), f(ay - sy)
    length = f(math.sqrt(f(f(dx * dx) + f(dy * dy))))
    ux, uy = f(dx / length), f(dy / length)
    a = f(math.acos(ux))
    if uy < 0: a = f(f(6.283184) - a)
    fa = f(a + f(1.570796))
    nx, ny = f(width * f(math.cos(fa))), f(width * f(math.sin(fa)))
    def inside(r, x, y): return r[0] < x < r[2] and r[1] < y < r[3]
    def out(x, y, kx, ky, r):
        while inside(r, x, y): x, y = f(x + kx), f(y + ky)
        return x, y
    S = out(sx, sy, ux, uy, src)
    E = out(ax, ay, f(-ux), f(-uy), dst)
    S2 = out(f(sx + nx), f(sy + ny), ux, uy, src)
    E2 = out(f(ax + nx), f(ay + ny), f(-ux), f(-uy), dst)
    P = (f(S[0] + f(progress * f(E[0] - S[0]))), f(S[1] + f(progress * f(E[1] - S[1]))))
    side = E2 if progress == 1 else (f(P[0] + nx), f(P[1] + ny))
    points = [S, S2, P, side]
    if progress == 1:
        hx, hy = f(E2[0] - S2[0]), f(E2[1] - S2[1])
        hl = f(math.sqrt(f(f(hx * hx) + f(hy * hy))))
        sl = f(math.sqrt(f(f(nx * nx) + f(ny * ny))))
        d = (f(hx / hl), f(hy / hl))
        m = (f(nx / sl), f(ny / sl))
        half = f(f(0.5) * width)
        base = (f(f(E[0] + f(half * m[0])) - f(width * d[0])),
                f(f(E[1] + f(half * m[1])) - f(width * d[1])))
        points += [(f(base[0] - f(width * m[0])), f(base[1] - f(width * m[1]))),
                   (f(base[0] + f(f(f(2) * width) * d[0])), f(base[1] + f(f(f(2) * width) * d[1]))),
                   base,
                   (f(base[0] + f(width * m[0])), f(base[1] + f(width * m[1])))]
    for x, y in points: print(repr(x), repr(y))
v = [float(a) for a in sys.argv[1:]]
arrow(v[0], v[1], v[2], v[3], v[4:8], v[8:12], v[12], v[13])
)";

// One arrow from start to aim, with the rectangles it has to leave and reach. A progress of 1 is a
// fully grown arrow with a head; smaller values give the body alone.
struct ArrowCase {
    MapArrowPoint start, aim;
    MapRect source, destination;
    float progress;
};

class MapArrows : public WorldMapTest {};

// Each case is computed by the Python script and by DrawMapArrow, then compared vertex by vertex.
// Both ends move along the arrow in unit steps until they leave their rectangle. In the first case
// the direction is about (0.707, 0.707), so from (130, 125) it takes 36 steps to pass the bottom
// edge at 150, and the body starts near (155.5, 150.5).
TEST_F(MapArrows, VerticesMatchASinglePrecisionReference) {
    CTexture* body = Texture("mapArrow_body.bmp", true);
    CTexture* head = Texture("mapArrow_head.bmp", false);
    const ArrowCase cases[] = {
        {{130, 125}, {330, 325}, {100, 100, 160, 150, 1}, {300, 300, 340, 340, 1}, 1.0f},
        {{130, 125}, {180, 165}, {100, 100, 160, 150, 1}, {150, 140, 200, 170, 1}, 0.25f},
        {{130, 125}, {430, 85}, {100, 100, 160, 150, 1}, {400, 60, 480, 100, 1}, 1.0f},
        {{330, 320}, {130, 105}, {300, 300, 340, 340, 1}, {100, 100, 160, 150, 1}, 0.6f},
    };
    for (const ArrowCase& c : cases) {
        // The order must match the script's argument list: start, aim, source, destination,
        // progress, width.
        std::vector<std::string> args;
        for (float v : {c.start.x, c.start.y, c.aim.x, c.aim.y})
            args.push_back(std::to_string(v));
        for (const MapRect* r : {&c.source, &c.destination})
            for (int v : {r->left, r->top, r->right, r->bottom})
                args.push_back(std::to_string(v));
        // to_string writes six decimals, enough here: 0.6f becomes 0.600000, which the script
        // rounds back to the same float.
        args.push_back(std::to_string(c.progress));
        // The width has to equal the 10.0f passed to DrawMapArrow below.
        args.push_back("10");
        std::string printed;
        ASSERT_TRUE(RunPython(kArrowReference, args, &printed));
        std::istringstream lines(printed);
        std::vector<MapArrowPoint> want;
        for (float x, y; lines >> x >> y;)
            want.push_back({x, y});
        // Four points make the body, and a finished arrow has four more for the head. The check
        // also catches output that could not be parsed.
        ASSERT_EQ(want.size(), c.progress == 1.0f ? 8u : 4u);

        // Drops the quads of the previous case, so that the count and the indices below belong to
        // this arrow only.
        g_renderer->ResetLists();
        DrawMapArrow(c.start, c.aim, c.source, c.destination, c.progress, 10.0f, body, 0xFFFFFFFFu);
        const std::vector<const RenderPoly*> quads = Quads();
        ASSERT_EQ(quads.size(), want.size() / 4);
        EXPECT_EQ(quads[0]->texture, body);
        if (quads.size() > 1) {
            EXPECT_EQ(quads[1]->texture, head);
        }
        // Texture corners in vertex order, body first. The head's order differs: its base point
        // has (0, 0), the two sides (1, 0) and (0, 1), and the tip (1, 1), so the texture's
        // diagonal points along the arrow.
        const float us[8] = {0, 1, 0, 1, 1, 1, 0, 0}, vs[8] = {0, 0, 1, 1, 0, 1, 0, 1};
        for (size_t k = 0; k < want.size(); ++k) {
            // Four points to a quad: k = 6 is vertex 2 of quad 1, the head.
            const TLVertex& v = quads[k / 4]->vertices[k % 4];
            // A small tolerance is allowed because the reference rounds results of
            // double-precision trigonometry.
            EXPECT_NEAR(v.x, want[k].x, 1e-3f) << k;
            EXPECT_NEAR(v.y, want[k].y, 1e-3f) << k;
            EXPECT_EQ(v.u, us[k]) << k;
            EXPECT_EQ(v.v, vs[k]) << k;
            EXPECT_EQ(v.z, 0.8f);
            EXPECT_EQ(v.rhw, 1.0f);
            EXPECT_EQ(v.diffuse, 0xFFFFFFFFu);
        }
        // Ends on the borders reached by unit steps, never inside either rectangle.
        auto inside = [](const MapRect& r, const TLVertex& v) {
            // The comparisons are strict, so a point exactly on the border counts as outside, just
            // as in the reference script.
            return r.left < v.x && v.x < r.right && r.top < v.y && v.y < r.bottom;
        };
        EXPECT_FALSE(inside(c.source, quads[0]->vertices[0]));
        EXPECT_FALSE(inside(c.source, quads[0]->vertices[1]));
        // A growing arrow stops short of its full length, so its leading edge is tied to the
        // destination only at progress 1.
        if (c.progress == 1.0f) {
            EXPECT_FALSE(inside(c.destination, quads[0]->vertices[2]));
            EXPECT_FALSE(inside(c.destination, quads[0]->vertices[3]));
        }
    }
    // Without a direction nothing is queued.
    g_renderer->ResetLists();
    // Start and aim coincide, so the length is 0 and there is nothing to divide by for a unit
    // direction.
    DrawMapArrow({10, 10}, {10, 10}, {0, 0, 20, 20, 1}, {0, 0, 20, 20, 1}, 1.0f, 10.0f, body,
                 0xFFFFFFFFu);
    EXPECT_TRUE(Quads().empty());
}

// Follows one map window through a series of hovers on a fake clock. Progress is the hovered time
// over 1000 ms, held at 1, and it moves on only when RenderServiceArrows runs, so each step
// advances the clock and then draws a pass.
TEST_F(MapArrows, GrowthRestartsOnANewMapAndTheHeadsComeAfterOneSecond) {
    FakeClock clock(5000);
    // Five names give three arrows: izlude is listed twice and nowhere.rsw has no section. The
    // names are out of order because the arrows are expected sorted by name.
    g_mapMoveServices["prontera.rsw"] = {"izlude.rsw", "zuzazi.rsw", "izlude.rsw", "nowhere.rsw",
                                         "alberta.rsw"};
    g_mapMoveServices["geffen.rsw"] = {"izlude.rsw"};
    UIVoMapWnd* map = OpenMap();
    ASSERT_NE(map, nullptr);
    CTexture* body = Texture("mapArrow_body.bmp", true);
    CTexture* head = Texture("mapArrow_head.bmp", false);
    struct Counted {
        size_t bodies = 0, heads = 0, darkened = 0;
    };
    // Draws one frame into empty lists and counts its quads. The three counts are independent, so
    // one quad may be counted under more than one of them.
    auto pass = [&] {
        g_renderer->ResetLists();
        map->RenderServiceArrows();
        Counted n;
        for (const RenderPoly* q : Quads()) {
            n.bodies += q->texture == body;
            n.heads += q->texture == head;
            n.darkened += q->vertices[0].diffuse == 0x66000000u;
        }
        return n;
    };

    map->OnMouseMove(101, 101); // prontera
    Counted n = pass();
    // Alberta, izlude and zuzazi once each; the map of no section is left out.
    EXPECT_EQ(n.bodies, 3u);
    EXPECT_EQ(n.heads, 0u);
    EXPECT_EQ(n.darkened, 3u);
    EXPECT_EQ(map->m_arrowProgress, 0.0f);
    clock.Advance(500);
    n = pass();
    EXPECT_EQ(map->m_arrowProgress, 0.5f);
    EXPECT_EQ(n.heads, 0u);
    // 500 + 499 = 999 ms is still short of the full second; the next millisecond brings progress
    // to exactly 1 and the heads with it.
    clock.Advance(499);
    EXPECT_EQ(pass().heads, 0u);
    clock.Advance(1);
    n = pass();
    EXPECT_EQ(map->m_arrowProgress, 1.0f);
    EXPECT_EQ(n.heads, 3u);
    // The arrow to zuzazi, the last by name, leaves from the right edge and ends at 80 % of
    // its top edge.
    std::vector<const RenderPoly*> bodies;
    // The lists still hold the last pass, since only the next call of pass resets them.
    for (const RenderPoly* q : Quads())
        if (q->texture == body)
            bodies.push_back(q);
    ASSERT_EQ(bodies.size(), 3u);
    // The start is already on the border, which is not inside, so no unit step moves it and the
    // values can be compared exactly. The end is at 400 + 0.8 * 80 = 464.
    EXPECT_EQ(bodies[2]->vertices[0].x, 160.0f);
    EXPECT_EQ(bodies[2]->vertices[0].y, 125.0f);
    EXPECT_EQ(bodies[2]->vertices[2].x, 400.0f + 0.8f * 80.0f);
    EXPECT_EQ(bodies[2]->vertices[2].y, 60.0f);
    // It stays grown while the map stays hovered.
    clock.Advance(3000);
    // Heads need a progress of exactly 1, so the 4000 ms hovered by now must not carry it beyond
    // that.
    EXPECT_EQ(pass().heads, 3u);

    // Another service map starts again from nothing.
    map->OnMouseMove(200, 170); // geffen
    n = pass();
    EXPECT_EQ(map->m_arrowProgress, 0.0f);
    EXPECT_EQ(n.bodies, 1u);
    EXPECT_EQ(n.heads, 0u);
    clock.Advance(1000);
    EXPECT_EQ(pass().heads, 1u);

    // A map without a service draws nothing and starts the next one again, even the same map.
    map->OnMouseMove(320, 320); // izlude
    n = pass();
    EXPECT_EQ(n.bodies + n.heads + n.darkened, 0u);
    // The flag is what makes the next hover start over. Geffen was fully grown before and 5000 ms
    // go by, yet its first pass below is at 0 again.
    EXPECT_EQ(map->m_arrowReset, 1);
    clock.Advance(5000);
    map->OnMouseMove(200, 170);
    pass();
    EXPECT_EQ(map->m_arrowProgress, 0.0f);
    map->OnMouseMove(10, 10); // nothing hovered
    EXPECT_EQ(pass().bodies, 0u);
    EXPECT_EQ(map->m_arrowReset, 1);
}

} // namespace
