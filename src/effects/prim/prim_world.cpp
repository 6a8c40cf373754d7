#include "effects/prim/prim_world.h"

#include "actors/player.h"
#include "app/mode_messages.h"
#include "app/mode_mgr.h"
#include "files/altitude.h"
#include "gamemode/game_mode.h"
#include "world/view.h"
#include "world/world.h"

namespace {

const CView* Camera() {
    CGameMode* mode = g_modeMgr.GetGameMode();
    return mode ? mode->m_view.get() : nullptr;
}

} // namespace

float PrimCameraYaw() {
    const CView* view = Camera();
    return view ? view->m_longitude : 0.0f;
}

float PrimCameraPitch() {
    const CView* view = Camera();
    return view ? view->m_latitude : 0.0f;
}

void PrimCameraAngles(float& yaw, float& pitch) {
    const CView* view = Camera();
    yaw = view ? view->m_longitude : 0.0f;
    pitch = view ? view->m_latitude : 0.0f;
}

CWorld* PrimWorld() {
    CGameMode* mode = g_modeMgr.GetGameMode();
    return mode ? mode->m_world.get() : nullptr;
}

float PrimGroundHeight(float x, float z) {
    CWorld* world = PrimWorld();
    return world && world->m_attr ? world->m_attr->GetHeight(x, z) : 0.0f;
}

CRenderObject* PrimPlayer() {
    CWorld* world = PrimWorld();
    return world ? world->m_player : nullptr;
}

void PrimShakeCamera() {
    if (CGameMode* mode = g_modeMgr.GetGameMode())
        mode->SendMsg(MM_SHAKE_VIEW, 0, 0, 0, 0);
}

const char* PrimWorldName() {
    CGameMode* mode = g_modeMgr.GetGameMode();
    return mode ? mode->m_rswName : "";
}
