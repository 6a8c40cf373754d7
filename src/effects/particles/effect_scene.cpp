/*
 * Gathers the camera values, world and player position that effects read from the running game
 * mode. Without a Snapshot each query computes fresh values; while one lives, the queries share
 * one stored record.
 */
#include "effects/particles/effect_scene.h"

#include "actors/player.h"
#include "files/altitude.h"
#include "render/math/trig_tables.h"
#include "session/game_session.h"
#include "world/game_services.h"
#include "world/view.h"
#include "world/world.h"

namespace effect_scene {

namespace detail {

bool g_held = false;
Values g_snapshot;

namespace {
void Fill(Values& v) {
    v.mode = GameServices();
    const CView* view = v.mode ? v.mode->View() : nullptr;
    v.latitude = view ? view->m_latitude : 0.0f;
    v.heading = view ? view->m_longitude : 0.0f;
    v.view = view ? view->m_viewMatrix : g_identityMatrix;
    // The angles are in degrees in the view and become radians for the turns.
    v.latitudeTurn.MakeRotationX(DegreeToRadian(v.latitude));
    v.headingTurn.MakeRotationY(DegreeToRadian(v.heading));
    v.headingView.Multiply(v.headingTurn, v.view);
}
} // namespace

// The one scratch record is overwritten by every call, so a reference obtained without a Snapshot
// holds only until the next query.
const Values& Take() {
    static Values scratch;
    Fill(scratch);
    return scratch;
}

} // namespace detail

using detail::Current;

// Only the outermost Snapshot fills and later releases the record; a nested one changes nothing,
// so its end does not cut the outer one short.
Snapshot::Snapshot() : m_outer(!detail::g_held) {
    if (m_outer) {
        detail::g_snapshot = detail::Take();
        detail::g_held = true;
    }
}

Snapshot::~Snapshot() {
    if (m_outer)
        detail::g_held = false;
}

// Only the mode pointer comes from the record; the world is asked for anew each time.
CWorld* World() {
    const CGameServices* mode = Current().mode;
    return mode ? mode->World() : nullptr;
}

float GroundHeight(float x, float z) {
    const CWorld* world = World();
    return world && world->m_attr ? world->m_attr->GetHeight(x, z) : 0.0f;
}

bool PlayerPosition(Vector3d& out) {
    const CGameServices* mode = Current().mode;
    const CWorld* world = mode ? mode->World() : nullptr;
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
