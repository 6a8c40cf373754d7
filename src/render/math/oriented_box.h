#pragma once

#include "render/math/vector.h"

struct OrientedBox {
    float extent[3] = {0.0f, 0.0f, 0.0f}; // half extents along the three axes
    Vector3d centre;
    Vector3d axis[3] = {{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}}; // unit
};
