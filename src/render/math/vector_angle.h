#pragma once
// The direction of a ground vector in whole degrees, read off the start-up cosine table. The
// effect primitives and the particle effects both take their headings from it.

#include <cstdint>

// 0 .. 359: the first whole degree i in 0 .. 180 whose table cosine is at most x / length (180
// when none is), mirrored to 360 - i for a negative z. A zero vector gives 180.
int16_t VectorAngle(float x, float z);
inline void VectorAngle(float x, float z, int16_t* angle) {
    *angle = VectorAngle(x, z);
}
