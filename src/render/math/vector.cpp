#include "render/math/vector.h"

#include "render/math/matrix.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

void Vector2d::Normalize() {
    float inv = 1.0f / FSqrt(x * x + y * y);
    x *= inv;
    y *= inv;
}

void Vector3d::Transform(const Vector3d& v, const Matrix& m) {
#if defined(__SSE2__)
    // The three sums side by side, each lane the scalar form's steps in its order.
    const float* f = &m.m[0][0];
    const __m128 tail = _mm_loadu_ps(f + 8); // m22 and the fourth row
    const __m128 r = _mm_add_ps(
        _mm_add_ps(_mm_add_ps(_mm_mul_ps(_mm_set1_ps(v.x), _mm_loadu_ps(f)),
                              _mm_mul_ps(_mm_set1_ps(v.y), _mm_loadu_ps(f + 3))),
                   _mm_mul_ps(_mm_set1_ps(v.z), _mm_loadu_ps(f + 6))),
        _mm_shuffle_ps(tail, tail, _MM_SHUFFLE(3, 3, 2, 1)));
    alignas(16) float out[4];
    _mm_store_ps(out, r);
    Set(out[0], out[1], out[2]);
#else
    float nx = v.x * m.m[0][0] + v.y * m.m[1][0] + v.z * m.m[2][0] + m.m[3][0];
    float ny = v.x * m.m[0][1] + v.y * m.m[1][1] + v.z * m.m[2][1] + m.m[3][1];
    float nz = v.x * m.m[0][2] + v.y * m.m[1][2] + v.z * m.m[2][2] + m.m[3][2];
    Set(nx, ny, nz);
#endif
}
