// The trail on the ground from the player to the cell guided to, and its dots on the minimap.

#include <cstdio>
#include <cstdlib>

#include "platform/clock.h"
#include "platform/code_page_convert.h"
#include "render/device/texture_manager.h"
#include "render/world/ground.h"
#include "session/game_session.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/quest/navigation/navi_mgr.h"
#include "world/game_services.h"

// When no game services exist, x and y are left as the caller set them.
bool CNaviMgr::GetPlayerCell(int32_t& x, int32_t& y) const {
    CGameServices* mode = GameServices();
    if (!mode)
        return false;
    mode->GetPlayerCell(x, y);
    return true;
}

// Fits the longer side of the map to size and centres the shorter one. For a 200 by 100 map and
// size 128 the scale is 0.64 and offsetY is 100 * 0.5 * 0.64 = 32. An empty map gives scale 0.
float CNaviMgr::GetMinimapScale(int32_t w, int32_t h, int32_t size, int32_t& offsetX,
                                int32_t& offsetY) {
    offsetX = offsetY = 0;
    if (w <= 0 || h <= 0)
        return 0.0f;
    if (h < w) {
        const float scale = float(size) / float(w);
        offsetY = int32_t(float(w - h) * 0.5f * scale);
        return scale;
    }
    if (w < h) {
        const float scale = float(size) / float(h);
        offsetX = int32_t(float(h - w) * 0.5f * scale);
        return scale;
    }
    return float(size) / float(w);
}

// Cell y grows upwards while picture y grows downwards, hence the subtraction: on that 200 by 100
// map, cell (50, 25) lands at (32, 128 - 48 = 80). An unknown map gives (-1, -1).
std::pair<int32_t, int32_t> CNaviMgr::MapCellToMinimap(const std::string& mapName, int32_t x,
                                                       int32_t y, int32_t size) const {
    const NaviMapInfo* map = FindMap(mapName);
    if (!map)
        return {-1, -1};
    int32_t ox = 0, oy = 0;
    const float scale = GetMinimapScale(map->width, map->height, size, ox, oy);
    return {int32_t(float(x) * scale + float(ox)),
            int32_t(float(size) - (float(y) * scale + float(oy)))};
}

// Replaces the stored path. Without withDots the old minimap dots stay; with it they are cleared
// even when no path is found.
bool CNaviMgr::BuildCellPath(int32_t sx, int32_t sy, int32_t gx, int32_t gy, bool withDots) {
    m_cellPath.m_cells.clear();
    PathRequest request;
    request.startTime = 0;
    request.startX = sx;
    request.startY = sy;
    request.offsetX = 8;
    request.offsetY = 8;
    request.goalX = gx;
    request.goalY = gy;
    request.speed = 1;
    request.path = &m_cellPath;
    const bool found = m_pathFinder.FindPath(request);
    m_pathFinder.Reset();
    if (!withDots)
        return found;
    m_minimapDots.clear();
    if (!found)
        return false;
    if (const NaviMapInfo* map = CurrentMap()) {
        int32_t ox = 0, oy = 0;
        const float scale = GetMinimapScale(map->width, map->height, kMinimapSize, ox, oy);
        for (const PathCell& cell : m_cellPath.m_cells) {
            const std::pair<int32_t, int32_t> dot{
                int32_t(scale * float(cell.x) + float(ox)),
                int32_t(float(kMinimapSize) - (scale * float(cell.y) + float(oy)))};
            bool seen = false;
            // Truncation puts neighbouring cells on the same pixel when the scale is below 1, so
            // each dot is kept once.
            for (const auto& d : m_minimapDots)
                seen = seen || d == dot;
            if (!seen)
                m_minimapDots.push_back(dot);
        }
    } else {
        // The path stands although no map is known to scale dots for.
        return true;
    }
    if (UIWindow* window = g_windowMgr.GetWindow(kNavigationWnd))
        window->Invalidate();
    return true;
}

// Loads one picture per walking direction, indexed 0 to 7 as DrawGuide reads them.
void CNaviMgr::LoadGridTextures() {
    for (int i = 0; i < 8; ++i) {
        char name[96];
        std::snprintf(name, sizeof name, "%sNavi_grid_%d.tga",
                      CodePageLiteral("유저인터페이스\\navigation_interface\\", 949), i);
        m_gridTextures[i] = g_textureCache.GetTexture(name, false);
    }
}

void CNaviMgr::DrawGuide(const Matrix& view) {
    // The first and last cells are not drawn, so fewer than three leave nothing to show.
    const size_t n = m_cellPath.m_cells.size();
    if (!m_drawFlag || !m_ground || n < 3)
        return;
    for (CTexture* texture : m_gridTextures)
        if (!texture)
            return;
    int32_t px = 0, py = 0;
    GetPlayerCell(px, py);
    // Steps from 0 to 9 once a second. At 2350 ms it is 3, so cells 3, 13 and 23 are bright, and
    // the highlight runs towards the goal.
    const uint32_t phase = (platform::timeGetTime() % 1000) / 100;
    static constexpr float kUv[8] = {0, 0, 1, 0, 0, 1, 1, 1};
    int drawn = 0;
    for (size_t i = 1; i + 1 < n; ++i) {
        const PathCell& cell = m_cellPath.m_cells[i];
        if (std::abs(cell.x - px) > 10 || std::abs(cell.y - py) > 10)
            continue;
        const uint32_t colour = i % 10 == phase ? 0xAAFF0000u : 0x77990000u;
        m_ground->DrawCellTextureBiased(view, cell.x, cell.y, colour,
                                        m_gridTextures[cell.direction & 7], kUv);
        ++drawn;
    }
    // No inner cell is within 10 cells of the player, so the path is searched again from here.
    if (drawn == 0) {
        // Copied, not referenced, because BuildCellPath clears the vector it comes from.
        const PathCell last = m_cellPath.m_cells.back();
        BuildCellPath(px, py, last.x, last.y, true);
    }
}
