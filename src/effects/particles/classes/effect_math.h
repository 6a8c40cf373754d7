#pragma once
// Small matrix builders shared by the effect classes, so that their transforms read as the
// products they are (row vectors: in a * b, a applies first).

#include "effects/particles/effect_scene.h"
#include "effects/particles/particle.h"
#include "render/math/matrix.h"
#include "render/math/trig_tables.h"

namespace effect_math {

inline constexpr float kPi = 3.141592f;
inline constexpr float kQuarterTurn = 1.570796f;

inline Matrix operator*(const Matrix& a, const Matrix& b) {
    Matrix m;
    m.Multiply(a, b);
    return m;
}
inline Matrix Scaling(float x, float y, float z) {
    Matrix m;
    m.MakeScale(x, y, z);
    return m;
}
inline Matrix RotationX(float radians) {
    Matrix m;
    m.MakeRotationX(radians);
    return m;
}
inline Matrix RotationY(float radians) {
    Matrix m;
    m.MakeRotationY(radians);
    return m;
}
inline Matrix RotationZ(float radians) {
    Matrix m;
    m.MakeRotationZ(radians);
    return m;
}
inline Matrix Translation(float x, float y, float z) {
    Matrix m;
    m.MakeTranslation(x, y, z);
    return m;
}
inline Matrix Translation(const Vector3d& v) {
    return Translation(v.x, v.y, v.z);
}
// scale(sx, sy, sz) x turn, for a turn without translation.
inline Matrix ScaledTurn(float sx, float sy, float sz, const Matrix& turn) {
    Matrix m;
    const float k[3] = {sx, sy, sz};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            m.m[r][c] = k[r] * turn.m[r][c];
    m.m[3][0] = m.m[3][1] = m.m[3][2] = 0.0f;
    return m;
}
// The camera's pitch as a turn about x.
inline const Matrix& LatitudeTurn() {
    return effect_scene::LatitudeTurn();
}

// Makes a particle's quad one segment of a ribbon: its corners 1 and 3 take the segment's outer
// and inner points, and unless it is the first, corners 0 and 2 take the previous segment's,
// so that the two join. The previous points then become this segment's.
inline void JoinSegment(CParticle* p, bool first, const Vector3d& outer, const Vector3d& inner,
                        Vector3d& prevOuter, Vector3d& prevInner) {
    auto set = [](TLVertex& corner, const Vector3d& v) {
        corner.x = v.x;
        corner.y = v.y;
        corner.z = v.z;
    };
    set(p->m_corners[1], outer);
    set(p->m_corners[3], inner);
    if (!first) {
        set(p->m_corners[0], prevOuter);
        set(p->m_corners[2], prevInner);
    }
    prevInner = inner;
    prevOuter = outer;
}

} // namespace effect_math
