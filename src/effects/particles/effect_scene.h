#pragma once
// What particle effects read of the running game mode: its world, the camera and the local
// player. Each answers a neutral value while no game mode or no world runs.

#include "render/math/matrix.h"
#include "render/math/vector.h"

class CRenderObject;
class CWorld;

namespace effect_scene {

CWorld* World();
float CameraLatitude();
float CameraHeading();
const Matrix& ViewMatrix();
// Ground height at a world point; 0 without an altitude grid.
float GroundHeight(float x, float z);
// Where the player stands: the player object, else the centre of the player's cell on the
// ground. False without a world.
bool PlayerPosition(Vector3d& out);

} // namespace effect_scene
