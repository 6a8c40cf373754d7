#include "effects/particles/effect_scene.h"

#include "actors/player.h"
#include "app/mode_mgr.h"
#include "files/altitude.h"
#include "gamemode/game_mode.h"
#include "render/world/view.h"
#include "render/world/world.h"
#include "session/game_session.h"

namespace effect_scene {

namespace {
const CView* View() {
    const CGameMode* mode = g_modeMgr.GetGameMode();
    return mode ? mode->m_view.get() : nullptr;
}
} // namespace

CWorld* World() {
    const CGameMode* mode = g_modeMgr.GetGameMode();
    return mode ? mode->m_world.get() : nullptr;
}

float CameraLatitude() {
    const CView* view = View();
    return view ? view->m_latitude : 0.0f;
}

float CameraHeading() {
    const CView* view = View();
    return view ? view->m_longitude : 0.0f;
}

const Matrix& ViewMatrix() {
    const CView* view = View();
    return view ? view->m_viewMatrix : g_identityMatrix;
}

float GroundHeight(float x, float z) {
    const CWorld* world = World();
    return world && world->m_attr ? world->m_attr->GetHeight(x, z) : 0.0f;
}

bool PlayerPosition(Vector3d& out) {
    const CGameMode* mode = g_modeMgr.GetGameMode();
    const CWorld* world = mode ? mode->m_world.get() : nullptr;
    if (!world)
        return false;
    if (world->m_player) {
        out = world->m_player->m_pos;
        return true;
    }
    float x = 0.0f, z = 0.0f;
    mode->CellToWorld(g_session.m_playerCellX, g_session.m_playerCellY, x, z);
    out.Set(x, GroundHeight(x, z), z);
    return true;
}

} // namespace effect_scene
