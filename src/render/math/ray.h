#pragma once

#include "render/math/vector.h"

// The tests that honour a length stop there; the scene picking ray uses 999999.
struct Ray {
    Vector3d origin;
    Vector3d direction; // unit length
    float length = 0.0f;
};
