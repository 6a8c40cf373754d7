#pragma once
// Least body of the drawn game object until the actor subsystem lands: the position and the
// facing that effects read and write.

#include "actors/game_object.h"
#include "render/math/vector.h"

class CRenderObject : public CGameObject {
public:
    Vector3d m_pos;
    float m_roty = 0.0f; // facing in degrees, 0 to 360
};
