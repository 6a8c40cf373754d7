#pragma once
// Least body of the footprint effects until the effects by id land: it counts the prints each
// kind has left and keeps where the last one was left.

#include "render/math/vector.h"

struct FootprintLog {
    int count[3] = {0, 0, 0}; // by kind 1 and 2
    Vector3d last;
};

// Kind 1 or 2 at an actor's position; other kinds leave nothing.
void LeaveFootprint(int kind, const Vector3d& pos);
FootprintLog& GetFootprintLog();
