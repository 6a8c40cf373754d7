#include "render/math/vector.h"

#include "render/math/four_wide.h"
#include "render/math/matrix.h"

void Vector2d::Normalize() {
    float inv = 1.0f / FSqrt(x * x + y * y);
    x *= inv;
    y *= inv;
}

void Vector3d::Transform(const Vector3d& v, const Matrix& m) {
#if defined(__SSE2__)
    // The three sums side by side, each lane the scalar form's steps in its order.
    __m128 row[4];
    LoadFourRowsOfThree(&m.m[0][0], row);
    const __m128 r = _mm_add_ps(SumOfRows(v.x, v.y, v.z, row), row[3]);
    // x and y with one store and z with another, straight from the register: the callers' next
    // step often reads x and y back as one pair, which a store of each alone would hold up.
    _mm_storel_pi(reinterpret_cast<__m64*>(&x), r);
    _mm_store_ss(&z, _mm_movehl_ps(r, r));
#else
    float nx = v.x * m.m[0][0] + v.y * m.m[1][0] + v.z * m.m[2][0] + m.m[3][0];
    float ny = v.x * m.m[0][1] + v.y * m.m[1][1] + v.z * m.m[2][1] + m.m[3][1];
    float nz = v.x * m.m[0][2] + v.y * m.m[1][2] + v.z * m.m[2][2] + m.m[3][2];
    Set(nx, ny, nz);
#endif
}
