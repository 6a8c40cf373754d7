#include "render/math/vector.h"

#include "render/math/matrix.h"

void Vector2d::Normalize() {
    float inv = 1.0f / FSqrt(x * x + y * y);
    x *= inv;
    y *= inv;
}

void Vector3d::Transform(const Vector3d& v, const Matrix& m) {
    float nx = v.x * m.m[0][0] + v.y * m.m[1][0] + v.z * m.m[2][0] + m.m[3][0];
    float ny = v.x * m.m[0][1] + v.y * m.m[1][1] + v.z * m.m[2][1] + m.m[3][1];
    float nz = v.x * m.m[0][2] + v.y * m.m[1][2] + v.z * m.m[2][2] + m.m[3][2];
    Set(nx, ny, nz);
}
