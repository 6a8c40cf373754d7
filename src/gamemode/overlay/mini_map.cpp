// The mini-map over the world with the player and the marks.

#include <algorithm>
#include <cstdio>

#include "actors/player.h"
#include "files/altitude.h"
#include "gamemode/game_mode.h"
#include "platform/clock.h"
#include "platform/code_page_convert.h"
#include "render/device/texture_manager.h"
#include "session/game_session.h"
#include "session/town_info_mgr.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "world/world.h"

namespace {

// Picture names are in the archives' code page.
constexpr int kResCodePage = 949;
const char* Res(const char* utf8) {
    return CodePageLiteral(utf8, kResCodePage);
}

// Marks get a depth apart from the picture's, so the two never compete for one depth value.
constexpr float kPictureDepth = 0.0998f;
constexpr float kMarkDepth = 0.0999f;
// The side of the map square in pixels. The picture's rectangle in DrawMiniMap, w - 144 to w - 16
// across and 16 to 144 down, must match it, since the marks are placed by it.
constexpr int kSquare = 128;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
// Compass marks of type 0 last 15 s and blink 500 ms of each second.
constexpr uint32_t kCompassLifeMs = 15000;

// The map size in cells, 0 x 0 without an altitude grid.
void MapCells(const CWorld* world, int& w, int& h) {
    // Zero sizes make MiniMapWindow return false, so DrawMiniMap draws nothing for a world without
    // a grid.
    w = h = 0;
    if (world && world->m_attr) {
        w = world->m_attr->m_width;
        h = world->m_attr->m_height;
    }
}

// The corners are cut to whole pixels, and a null texture becomes the blank one, which gives a
// plain rectangle in the given colour.
void DrawRect(float l, float t, float r, float b, int angle, uint32_t colour, CTexture* texture) {
    CMode::DrawTexture(float(int(l)), float(int(t)), float(int(r)), float(int(b)), angle,
                       kMarkDepth, colour, texture ? texture : &g_blankTexture, 0, 0, 1, 1);
}

} // namespace

// Finds the part of the map picture to show, in texture coordinates from 0 to 1, centred on the
// cell and 1 / zoom wide. With zoom 2 on a map 200 cells wide, cx 100 gives 0.25 to 0.75. The
// caller has to fill in view.screenW itself, and the view is left untouched when this returns
// false.
bool CGameMode::MiniMapWindow(int cx, int cy, int mapW, int mapH, float zoom, MiniMapView& view) {
    if (mapW <= 0 || mapH <= 0 || !(zoom > 0.0f))
        return false;
    const float u = float(cx) / float(mapW);
    // Cells count y upward while the picture counts it downward, hence the flip: cy 0 gives v = 1,
    // the bottom edge.
    const float v = float(mapH - cy) / float(mapH);
    const float half = 1.0f / (2.0f * zoom);
    float lo[2] = {u - half, v - half}, hi[2] = {u + half, v + half};
    for (int axis = 0; axis < 2; ++axis) {
        // Past a border the window is shifted, not cut, so the scale stays the same: at zoom 2 and
        // u = 0.1, the range -0.15 to 0.35 becomes 0 to 0.5. The min and max hold it within the
        // picture when the zoom is below 1.
        if (lo[axis] < 0.0f) {
            lo[axis] = 0.0f;
            hi[axis] = std::min(2.0f * half, 1.0f);
        } else if (hi[axis] > 1.0f) {
            hi[axis] = 1.0f;
            lo[axis] = std::max(1.0f - 2.0f * half, 0.0f);
        }
    }
    view.left = lo[0];
    view.top = lo[1];
    view.right = hi[0];
    view.bottom = hi[1];
    view.zoom = zoom;
    view.mapW = mapW;
    view.mapH = mapH;
    return true;
}

void CGameMode::DrawMiniMap() {
    if (!g_windowMgr.GetWindow(kMinimapZoomWnd) || !m_world)
        return;
    MiniMapView view;
    int mapW = 0, mapH = 0;
    MapCells(m_world.get(), mapW, mapH);
    int32_t cx = 0, cy = 0;
    GetPlayerCell(cx, cy);
    if (!MiniMapWindow(cx, cy, mapW, mapH, g_windowMgr.m_minimapZoom, view))
        return;
    int w = 0, h = 0;
    GetScreenSize(w, h);
    view.screenW = w;
    // The picture is loaded at its full size whatever the program's divisor; the divisor is
    // the program's again once the map is drawn.
    const int programScale = g_textureScale;
    // The marks load their pictures in this span too. Do not return between here and the restore,
    // or the divisor would stay 1 for the rest of the program.
    g_textureScale = 1;
    CTexture* picture = g_textureCache.GetTexture(m_minimapBmpName, false);
    DrawTexture(float(w - 144), 16.0f, float(w - 16), 144.0f, 0, kPictureDepth,
                g_windowMgr.m_minimapArgb, picture, view.left, view.top, view.right, view.bottom);
    DrawMiniMapMark(view, cx, cy, 5, Res("유저인터페이스\\map\\map_arrow.bmp"), 4, kWhite, false);
    if (m_isBossTracking)
        DrawMiniMapMark(view, m_bossMarkX, m_bossMarkY, 6,
                        Res("유저인터페이스\\map\\bossmonster.bmp"), 5, 0, true);
    if (g_windowMgr.m_showTownInfo && g_townInfoMgr) {
        // The list ends at the first entry with no name and both coordinates negative.
        for (int i = 0; i < 1000; ++i) {
            const TownInfo entry = g_townInfoMgr->GetTownInfo(m_rswName, i);
            if (entry.name.empty() && entry.x < 0 && entry.y < 0)
                break;
            // The index travels in the colour argument; kind 6 hands it on to the zoom window and
            // draws in white.
            DrawMiniMapMark(view, entry.x, entry.y, 6, "", 6, uint32_t(i), true);
        }
    }
    DrawMemberMarks(view);
    DrawCompassMarks(view);
    g_textureScale = programScale;
}

// Turns a cell into a screen point, holds the mark inside the map's edges and draws it by kind.
// The size is half the mark's side in pixels. A mark that reaches over an edge is dropped, unless
// pinToEdge keeps it at the edge.
void CGameMode::DrawMiniMapMark(const MiniMapView& view, int x, int y, int size,
                                const char* picture, int kind, uint32_t colour, bool pinToEdge) {
    // Besides skipping negative cells, this keeps the divisions below from dividing by zero.
    if (x < 0 || y < 0 || view.mapW <= 0 || view.mapH <= 0 || view.right <= view.left ||
        view.bottom <= view.top)
        return;
    const float mapW = float(view.mapW), mapH = float(view.mapH);
    float e = kSquare, f = kSquare;
    // At zoom 1 the longer side fills the square and the shorter one is centred: a 200 x 100 map
    // gives e = 128 and f = 64, with 32 pixels free above and below.
    if (view.zoom == 1.0f) {
        const float longest = std::max(mapW, mapH);
        e = mapW * kSquare / longest;
        f = mapH * kSquare / longest;
    }
    const float W = float(view.screenW), B = float(size), C = W - 80.0f;
    // That map on a screen 1024 wide puts cell (100, 25) at x = 880 + 64 = 944 and y = 16 + (32 +
    // 64 - 16) = 96.
    float sx = (W - 144.0f) + ((kSquare - e) / 2 + e * float(x) / mapW - view.left * kSquare) /
                                  (view.right - view.left);
    float sy = 16.0f + ((kSquare - f) / 2 + f - f * float(y) / mapH - view.top * kSquare) /
                           (view.bottom - view.top);
    // The edge number picks the arrow picture: 1 left, 2 right, 3 top, 4 bottom. In a corner the
    // left or right edge wins.
    int edge = 0;
    if (C - e / 2 > sx - B) {
        sx = C - e / 2 + B;
        edge = 1;
    } else if (C + e / 2 < sx + B) {
        sx = C + e / 2 - B;
        edge = 2;
    }
    if (sy - B < 80.0f - f / 2) {
        sy = 80.0f - f / 2 + B;
        edge = edge ? edge : 3;
    } else if (sy + B > 80.0f + f / 2) {
        sy = 80.0f + f / 2 - B;
        edge = edge ? edge : 4;
    }
    // Declared outside the block that fills it, because picture may point into it until the switch
    // has drawn.
    char arrow[64];
    if (edge && !pinToEdge)
        return;
    if (edge && kind != 5) {
        std::snprintf(arrow, sizeof arrow, "%squest_arrow%d.bmp",
                      Res("유저인터페이스\\basic_interface\\"), edge);
        picture = arrow;
    }
    const float l = sx - B, t = sy - B, r = sx + B, b = sy + B;
    auto texture = [&] { return g_textureCache.GetTexture(picture ? picture : "", false); };
    switch (kind) {
    case 1:
        DrawTriangle(sx, sy, B + 1, 0xAAFFFFFFu);
        DrawTriangle(sx, sy, B, colour);
        break;
    case 2:
        DrawRect(l - 1, t - 1, r + 1, b + 1, 0, 0x99FFFFFFu, nullptr);
        DrawRect(l, t, r, b, 0, colour, nullptr);
        break;
    case 3:
        // Two bars form a cross, each 8 x 2 pixels when the size is 1.
        DrawRect(sx - 4 * B, sy - B, sx + 4 * B, sy + B, 0, colour, nullptr);
        DrawRect(sx - B, sy - 4 * B, sx + B, sy + 4 * B, 0, colour, nullptr);
        break;
    case 4: {
        const CPlayer* player = m_world ? m_world->m_player : nullptr;
        const int angle = 180 - (player ? int(player->m_roty) : 0);
        // The dark copy goes first, larger and reaching further down, so it shows as a shadow
        // under the arrow.
        DrawRect(l - 2, t - 2, r + 2, b + 4, angle, 0x77333333u, texture());
        DrawRect(l, t, r, b, angle, colour, texture());
        break;
    }
    case 6:
        // The zoom window learns the mark's top left corner: 406 for a mark inside the map, 408
        // when the edge arrow has become its picture.
        if (UIWindow* wnd = g_windowMgr.GetWindow(kMinimapZoomWnd))
            wnd->SendMsg(nullptr, picture && *picture ? 408 : 406, intptr_t(colour), int(l), int(t),
                         0);
        DrawRect(l, t, r, b, 0, kWhite, texture());
        break;
    default: // 0 and 5
        DrawRect(l, t, r, b, 0, kWhite, texture());
        break;
    }
}

void CGameMode::DrawCompassMarks(const MiniMapView& view) {
    const uint32_t now = platform::timeGetTime();
    for (auto it = m_compassMarks.begin(); it != m_compassMarks.end();) {
        if (it->second.type == 0 && now - it->second.setTime > kCompassLifeMs)
            it = m_compassMarks.erase(it);
        else
            ++it;
    }
    for (const auto& [id, mark] : m_compassMarks)
        if ((now - mark.setTime) % 1000 < 500)
            DrawMiniMapMark(view, mark.x, mark.y, 1, "", 3, mark.colour, false);
}

void CGameMode::DrawMemberMarks(const MiniMapView& view) {
    for (const auto& [id, mark] : m_partyMemberMarks)
        DrawMiniMapMark(view, mark.x, mark.y, 2, "", 2, mark.colour, false);
    // A member of both party and guild is drawn once, in the party's shape.
    for (const auto& [id, mark] : m_guildMemberMarks)
        if (!m_partyMemberMarks.count(id))
            DrawMiniMapMark(view, mark.x, mark.y, 2, "", 1, mark.colour, false);
    char picture[80];
    for (const auto& [id, mark] : m_questMarks) {
        std::snprintf(picture, sizeof picture, "%squest_%d.bmp",
                      Res("유저인터페이스\\basic_interface\\"), mark.icon);
        DrawMiniMapMark(view, mark.cellX, mark.cellY, 4, picture, 0, 0, true);
    }
    // The store the store search found, as the zone server marked it.
    if (g_session.m_storeSearchMarkX >= 0 && g_session.m_storeSearchMarkY >= 0)
        DrawMiniMapMark(view, g_session.m_storeSearchMarkX, g_session.m_storeSearchMarkY, 4,
                        Res("유저인터페이스\\basic_interface\\search_store.bmp"), 0, 0, true);
}

void CGameMode::EraseCompassMark(int id) {
    m_compassMarks.erase(id);
}

void CGameMode::ResolvePendingNameNotice(int charId, const char* name) {
    auto it = m_pendingNameNotices.find(charId);
    if (it == m_pendingNameNotices.end())
        return;
    const int kind = it->second;
    // The kind is copied and the entry erased before the message goes out, so each notice is sent
    // once and the iterator is not used after the send.
    m_pendingNameNotices.erase(it);
    SendMsg(MM_SHOW_ONOFF_NOTICE, intptr_t(name ? name : ""), kind, 0, 0);
}

bool CGameMode::IsPickupRequested(int id) const {
    return m_pickupItemIds.count(uint32_t(id)) != 0;
}

void CGameMode::ForgetPickupRequest(int id) {
    m_pickupItemIds.erase(uint32_t(id));
}

bool CGameMode::IsMarkedActor(int id) const {
    return std::find(m_markedActorIds.begin(), m_markedActorIds.end(), id) !=
           m_markedActorIds.end();
}
