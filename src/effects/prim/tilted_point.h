#pragma once
// The tilted point of the sliver, tile and streak kinds: on a circle of radius r around the
// centre line, in the horizontal plane at the element's height values[0] when its heading is 0,
// tilted about the z axis by the heading otherwise.

#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_world.h"

inline Vector3d TiltedPoint(const PrimElement& e, int phi, float r) {
    const float c = ElemCos(phi);
    return {r * c * ElemCos(e.heading), r * c * ElemSin(e.heading) + e.values[0], r * ElemSin(phi)};
}

// A point along the whole-degree direction t in the horizontal plane.
inline Vector3d GroundDir(int t, float length) {
    return {length * ElemCos(t), 0.0f, length * ElemSin(t)};
}
