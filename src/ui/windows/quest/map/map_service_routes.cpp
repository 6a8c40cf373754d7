/*
 * Data scripts fill two global tables here, and the world map draws growing arrows from a hovered
 * map to the destinations listed for it. RegisterWorldMapLuaFunctions has to run on the Lua state
 * before ReadWorldMapServiceTables, because the reader scripts fill the tables through the
 * registered functions. While drawing, RenderServiceArrows looks up the hovered map, advances the
 * growth by elapsed time and hands one arrow per destination to DrawMapArrow, which queues
 * textured quads.
 */
#include "ui/windows/quest/map/map_service_routes.h"

#include <lua.hpp>

#include <algorithm>
#include <cmath>

#include "app/lua_host.h"
#include "platform/clock.h"
#include "render/device/render_types.h"
#include "render/device/screen_draw.h"
#include "render/device/texture_manager.h"
#include "session/game_session.h"
#include "ui/windows/quest/map/vo_map_wnd.h"

std::map<std::string, std::vector<std::string>> g_mapMoveServices;
std::map<std::string, std::pair<float, float>> g_miniMapPosExceptions;

namespace {

constexpr float kArrowDepth = 0.8f;
constexpr float kArrowRhw = 1.0f;
constexpr float kArrowWidth = 10.0f;
constexpr uint32_t kArrowColour = 0xFFFFFFFFu;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kShownName = 0x00D2FF;

// Takes the length from Lua, so a text with an embedded zero byte stays whole. A value that has no
// text form gives an empty string.
std::string ArgText(lua_State* L, int index) {
    size_t len = 0;
    const char* text = lua_tolstring(L, index, &len);
    return std::string(text ? text : "", text ? len : 0);
}

// Every check raises its error before anything that needs destroying exists.
int AddItmeTokafraServiceMapList(lua_State* L) {
    // The results are dropped on purpose: a failed check may leave by longjmp, which would skip
    // the destructors of strings already built. ArgText fetches the texts again once both checks
    // have passed.
    luaL_checkstring(L, 1);
    luaL_checkstring(L, 2);
    // The first mention of a map creates its list. Repeated destinations are kept here and removed
    // when the arrows are drawn.
    g_mapMoveServices[ArgText(L, 1)].push_back(ArgText(L, 2));
    return 0;
}

int AddItmeToExceptionMiniMapPosList(lua_State* L) {
    luaL_checkstring(L, 1);
    const float dx = float(luaL_checknumber(L, 2));
    const float dy = float(luaL_checknumber(L, 3));
    // A later call for the same map replaces its offset.
    g_miniMapPosExceptions[ArgText(L, 1)] = {dx, dy};
    return 0;
}

// The comparisons are strict, so a point on the border counts as outside and StepOut stops there.
bool Inside(const MapRect& r, MapArrowPoint p) {
    return float(r.left) < p.x && p.x < float(r.right) && float(r.top) < p.y &&
           p.y < float(r.bottom);
}

// Moves p by step while it lies strictly inside r.
MapArrowPoint StepOut(MapArrowPoint p, MapArrowPoint step, const MapRect& r) {
    // The step must not be zero, or a point inside would never leave. With x from 0 to 40, a start
    // at 20 and a step of 1, the walk ends at 40. A point that starts outside comes back
    // unchanged.
    while (Inside(r, p)) {
        p.x += step.x;
        p.y += step.y;
    }
    return p;
}

void QueueArrowQuad(const MapArrowPoint (&points)[4], const float (&us)[4], const float (&vs)[4],
                    CTexture* texture, uint32_t colour) {
    TLVertex corners[4];
    const float xs[4] = {points[0].x, points[1].x, points[2].x, points[3].x};
    const float ys[4] = {points[0].y, points[1].y, points[2].y, points[3].y};
    FillQuadCorners(corners, xs, ys, kArrowDepth, kArrowRhw, colour, 0xFF000000u, us, vs);
    QueueScreenQuad(corners, texture ? texture : &g_blankTexture, PF_BLENDED | PF_NO_DEPTH_TEST);
}

} // namespace

void RegisterWorldMapLuaFunctions(lua_State* L) {
    if (!L)
        return;
    lua_register(L, "AddItmeTokafraServiceMapList", AddItmeTokafraServiceMapList);
    lua_register(L, "AddItmeToExceptionMiniMapPosList", AddItmeToExceptionMiniMapPosList);
}

void ReadWorldMapServiceTables(CLuaHost* host) {
    if (!host || !host->GetState())
        return;
    // Cleared first because the scripts append: a second read would otherwise list the
    // destinations twice.
    g_mapMoveServices.clear();
    g_miniMapPosExceptions.clear();
    for (DataScript reader :
         {DataScript::ReadRarivMoveMapServiceInfo, DataScript::ReadRarivMiniMapPosInfo})
        if (DefinesDataScript(host, reader))
            LuaCall(host, reader, "");
}

void DrawMapArrow(MapArrowPoint start, MapArrowPoint aim, const MapRect& source,
                  const MapRect& destination, float progress, float width, CTexture* texture,
                  uint32_t colour) {
    const float dx = aim.x - start.x, dy = aim.y - start.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // Without a direction there is no arrow, and no step would ever leave a rectangle.
    if (!(length > 0.0f))
        return;
    const MapArrowPoint u{dx / length, dy / length};
    const MapArrowPoint back{-u.x, -u.y};
    // acos covers only 0 to pi, so a direction with negative y is mirrored to the other half of
    // the circle. Adding a quarter turn makes n the sideways offset of one arrow width. For u =
    // (0, -1), a goes from 1.57 to 4.71, f is about 6.28 and n is (width, 0).
    float a = std::acos(u.x);
    if (u.y < 0.0f)
        a = 6.283184f - a;
    const float f = a + 1.570796f;
    const MapArrowPoint n{width * std::cos(f), width * std::sin(f)};

    const MapArrowPoint s = StepOut(start, u, source);
    const MapArrowPoint e = StepOut(aim, back, destination);
    // The second long edge finds the borders by itself, since a point shifted sideways can leave a
    // rectangle after a different number of steps.
    const MapArrowPoint s2 = StepOut({start.x + n.x, start.y + n.y}, u, source);
    const MapArrowPoint e2 = StepOut({aim.x + n.x, aim.y + n.y}, back, destination);
    const MapArrowPoint p{s.x + progress * (e.x - s.x), s.y + progress * (e.y - s.y)};
    // While the arrow grows, its front is cut square at p. At full length it ends at e2, on the
    // destination's border. The exact comparison holds because RenderServiceArrows caps progress
    // at 1.0f.
    const MapArrowPoint side = progress == 1.0f ? e2 : MapArrowPoint{p.x + n.x, p.y + n.y};
    QueueArrowQuad({s, s2, p, side}, {0, 1, 0, 1}, {0, 0, 1, 1}, texture, colour);
    if (progress != 1.0f)
        return;

    const float hx = e2.x - s2.x, hy = e2.y - s2.y;
    const float headLength = std::sqrt(hx * hx + hy * hy);
    const float sideLength = std::sqrt(n.x * n.x + n.y * n.y);
    if (!(headLength > 0.0f) || !(sideLength > 0.0f))
        return;
    const MapArrowPoint d{hx / headLength, hy / headLength};
    const MapArrowPoint m{n.x / sideLength, n.y / sideLength};
    // The body lies between e and e + width * m, so half a width along m is its middle line, and
    // the head starts one width back from there. With width 10, e = (100, 50), d = (1, 0) and m =
    // (0, 1), base is (90, 55), the tip is (110, 55) and the wings are (90, 45) and (90, 65).
    const MapArrowPoint base{e.x + 0.5f * width * m.x - width * d.x,
                             e.y + 0.5f * width * m.y - width * d.y};
    const MapArrowPoint head[4] = {
        {base.x - width * m.x, base.y - width * m.y},
        {base.x + 2.0f * width * d.x, base.y + 2.0f * width * d.y},
        base,
        {base.x + width * m.x, base.y + width * m.y},
    };
    QueueArrowQuad(head, {1, 1, 0, 0}, {0, 1, 0, 1},
                   g_textureCache.GetTexture("mapArrow_head.bmp", false), colour);
}

void UIVoMapWnd::RenderServiceArrows() {
    const auto service =
        m_hoveredMap ? g_mapMoveServices.find(m_hoveredMap->name) : g_mapMoveServices.end();
    // No hovered map and a map without services both end here. The reset makes the next arrows
    // grow from zero. Past this point m_hoveredMap is not null.
    if (service == g_mapMoveServices.end()) {
        m_arrowReset = 1;
        return;
    }
    const uint32_t now = platform::timeGetTime();
    if (m_arrowReset || m_arrowMap != m_hoveredMap->name) {
        m_arrowProgress = 0.0f;
        m_arrowTick = now;
        m_arrowReset = 0;
    }
    m_arrowMap = m_hoveredMap->name;
    // Unsigned subtraction keeps the elapsed time right when the millisecond counter wraps.
    const uint32_t dt = now - m_arrowTick;
    m_arrowTick = now;
    // Full growth takes one second: a frame of 250 ms adds 0.25. The frame after a reset adds
    // nothing, because its tick was just set to now.
    m_arrowProgress = std::min(m_arrowProgress + float(dt) / 1000.0f, 1.0f);

    // Each destination once, in name order, at its place in the first section that has it.
    m_arrowDestinations.clear();
    for (const std::string& name : service->second)
        for (const auto& section : g_session.m_mapPosGroups)
            if (const auto it = section.find(name); it != section.end()) {
                // The name is kept as a pointer to the section's own key, not as a copy. A
                // destination found in no section gets no arrow.
                m_arrowDestinations.push_back({&it->first, it->second});
                break;
            }
    const auto byName = [](const ArrowDestination& x, const ArrowDestination& y) {
        return *x.name < *y.name;
    };
    // Entries of one name are one section's entry, so their order among them does not matter.
    std::sort(m_arrowDestinations.begin(), m_arrowDestinations.end(), byName);
    // std::unique removes only equal neighbours, so the sort has to come first.
    m_arrowDestinations.erase(std::unique(m_arrowDestinations.begin(), m_arrowDestinations.end(),
                                          [](const ArrowDestination& x, const ArrowDestination& y) {
                                              return *x.name == *y.name;
                                          }),
                              m_arrowDestinations.end());

    const MapRect& from = m_hoveredMap->rect;
    const float hw = float(from.right - from.left) * 0.5f;
    const float hh = float(from.bottom - from.top) * 0.5f;
    const MapArrowPoint start{float(from.left) + hw, float(from.top) + hh};
    CTexture* body = g_textureCache.GetTexture("mapArrow_body.bmp", true);
    for (const ArrowDestination& to : m_arrowDestinations) {
        const MapRect& r = to.rect;
        MapArrowPoint begin = start;
        MapArrowPoint aim{float(r.left) + hw, float(r.top) + hh};
        if (*to.name == "zuzazi.rsw") {
            // Both points lie exactly on a border, so StepOut leaves them where they are. The
            // arrow leaves from the middle of the right side and aims at 80% of the destination's
            // top edge: with left 100 and right 150, x is 140.
            begin.x = float(from.right);
            aim = {float(r.left) + 0.8f * float(r.right - r.left), float(r.top)};
        }
        DrawMapArrow(begin, aim, from, r, m_arrowProgress, kArrowWidth, body, kArrowColour);
    }
    for (const ArrowDestination& to : m_arrowDestinations) {
        const MapRect& r = to.rect;
        FillScreenRect(r.left, r.top, r.right - r.left, r.bottom - r.top, 0x66000000u);
        // The surface keeps them until it is drawn again.
        if (m_arrowLabelsDrawn)
            continue;
        DrawRoundFrame(r.left, r.top, r.right - r.left, r.bottom - r.top, kWhite);
        const std::string shown = g_session.GetMapDisplayName(to.name->c_str());
        TextOutWithOutline(r.left + 2, r.top + 5, shown.c_str(), 0, kShownName, 0, 0, 12, false);
    }
    // Set after the loop, so that all destinations of this pass get their frame and name.
    m_arrowLabelsDrawn = true;
}
