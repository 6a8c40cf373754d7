#pragma once
// What particle effects read of the running game mode: its world, the camera and the local
// player. Each answers a neutral value while no game mode or no world runs.

#include "render/math/matrix.h"
#include "render/math/vector.h"

class CRenderObject;
class CView;
class CWorld;

class CGameServices;

namespace effect_scene {

namespace detail {
struct Values {
    CGameServices* mode = nullptr;
    float latitude = 0.0f;
    float heading = 0.0f;
    Matrix view;
    Matrix latitudeTurn;
    Matrix headingTurn;
    Matrix headingView;
};
extern bool g_held;
extern Values g_snapshot;
// Fresh values from the game mode, into a scratch record.
const Values& Take();
inline const Values& Current() {
    return g_held ? g_snapshot : Take();
}
} // namespace detail

CWorld* World();
inline float CameraHeading() {
    return detail::Current().heading;
}
inline const Matrix& ViewMatrix() {
    return detail::Current().view;
}
// The camera's pitch as a turn about x, and its heading as a turn about y.
inline const Matrix& LatitudeTurn() {
    return detail::Current().latitudeTurn;
}
inline const Matrix& HeadingTurn() {
    return detail::Current().headingTurn;
}
// The heading turn times the view matrix: with its translation row replaced by a point's view
// position, the transform of a billboard standing at that point.
inline const Matrix& HeadingView() {
    return detail::Current().headingView;
}
// Ground height at a world point; 0 without an altitude grid.
float GroundHeight(float x, float z);
// Where the player stands: the player object, else the centre of the player's cell on the
// ground. False without a world.
bool PlayerPosition(Vector3d& out);

// While one lives, the answers above are taken once from the game mode instead of at every
// particle: the manager holds one around its steps and its drawing, in which the camera does
// not move.
class Snapshot {
public:
    Snapshot();
    ~Snapshot();
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;

private:
    bool m_outer;
};

} // namespace effect_scene
