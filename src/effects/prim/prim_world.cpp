/*
 * Looks up the game mode afresh at each call and reads the camera, world, ground or player through
 * it, so nothing is cached between calls. A null link on the way gives zero, a null pointer or an
 * empty string, and the camera shake does nothing. Callers need no check for the mode itself, but
 * must test the pointers they get back.
 */
#include "effects/prim/prim_world.h"

#include "actors/player.h"
#include "app/mode_messages.h"
#include "files/altitude.h"
#include "world/game_services.h"
#include "world/view.h"
#include "world/world.h"

namespace {

const CView* Camera() {
    CGameServices* mode = GameServices();
    return mode ? mode->View() : nullptr;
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
    CGameServices* mode = GameServices();
    return mode ? mode->World() : nullptr;
}

float PrimGroundHeight(float x, float z) {
    CWorld* world = PrimWorld();
    // A world without altitude data counts as flat at height 0.
    return world && world->m_attr ? world->m_attr->GetHeight(x, z) : 0.0f;
}

CRenderObject* PrimPlayer() {
    CWorld* world = PrimWorld();
    return world ? world->m_player : nullptr;
}

void PrimShakeCamera() {
    if (CGameServices* mode = GameServices())
        mode->SendMsg(MM_SHAKE_VIEW, 0, 0, 0, 0);
}

const char* PrimWorldName() {
    CGameServices* mode = GameServices();
    return mode ? mode->RswName() : "";
}
