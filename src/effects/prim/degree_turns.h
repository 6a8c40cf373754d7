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

// MakeTurnZ(m, z) then TurnX(m, x), kept for the next call with the same degrees of the same
// radians: a primitive turning about one axis only makes the product of the other two again
// when they change.
class ZXTurn {
public:
    const Matrix& Get(int32_t zDegrees, int32_t xDegrees);

private:
    Matrix m_turn;
    uint32_t m_key[4] = {};
    bool m_made = false;
};
