#pragma once
// Turns of an orientation by whole degrees, as Matrix's rotations of the degree's radian give
// them, bit for bit, with the sine and cosine of each degree worked out once instead of at
// every step of every primitive.

#include <cstdint>

#include "render/math/matrix.h"

// m.MakeRotationX(GetRadian(degrees)) and the others.
void MakeTurnX(Matrix& m, int32_t degrees);
void MakeTurnY(Matrix& m, int32_t degrees);
void MakeTurnZ(Matrix& m, int32_t degrees);
// m.RotateX(GetRadian(degrees)) and the others.
void TurnX(Matrix& m, int32_t degrees);
void TurnY(Matrix& m, int32_t degrees);
void TurnZ(Matrix& m, int32_t degrees);
