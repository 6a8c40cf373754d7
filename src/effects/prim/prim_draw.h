#pragma once
// Vertex helpers of the primitive draw routines.

#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "render/device/render_types.h"
#include "render/device/renderer.h"
#include "render/math/matrix.h"
#include "render/math/vector.h"

inline uint32_t PackColour(int alpha, uint8_t red, uint8_t green, uint8_t blue) {
    return uint32_t(alpha & 0xFF) << 24 | uint32_t(red) << 16 | uint32_t(green) << 8 | blue;
}

// An owner's tints in place of the channels they set (-1 keeps a channel).
inline void ApplyTints(const int (&tint)[3], uint8_t& red, uint8_t& green, uint8_t& blue) {
    red = tint[0] != -1 ? uint8_t(tint[0]) : red;
    green = tint[1] != -1 ? uint8_t(tint[1]) : green;
    blue = tint[2] != -1 ? uint8_t(tint[2]) : blue;
}

// The renderer's projection of world points worked out here, with the view matrix and the
// screen constants held in locals for a run of corners: no call per corner, and no reload of the
// matrix after every vertex write. Every operation and its order are the renderer's, so the
// vertices are the same to the bit.
class CornerProjector {
public:
    CornerProjector(const CRenderer& renderer, const Matrix& matrix)
        : m_focalX(renderer.m_focalX), m_focalY(renderer.m_focalY),
          m_halfWidth(float(renderer.m_halfWidth)), m_halfHeight(float(renderer.m_halfHeight)) {
        for (int r = 0; r < 4; ++r) {
            for (int c = 0; c < 3; ++c)
                m_a[r][c] = matrix.m[r][c];
        }
    }

    // A corner's projected fields, held in registers.
    struct Point {
        float x, y, z, rhw;
    };

    Point At(const Vector3d& p) const {
        const float w = p.x * m_a[0][2] + p.y * m_a[1][2] + p.z * m_a[2][2] + m_a[3][2];
        const float rhw = 1.0f / w;
        Point q;
        q.rhw = rhw;
        q.x = (p.x * m_a[0][0] + p.y * m_a[1][0] + p.z * m_a[2][0] + m_a[3][0]) * rhw * m_focalX +
              m_halfWidth;
        q.y = (p.x * m_a[0][1] + p.y * m_a[1][1] + p.z * m_a[2][1] + m_a[3][1]) * rhw * m_focalY +
              m_halfHeight;
        q.z = (1.0f / rhw - kNearPlane) * 1.0067114093959733f * rhw;
        return q;
    }

    void Project(const Vector3d& p, TLVertex& v) const {
        const Point q = At(p);
        v.x = q.x;
        v.y = q.y;
        v.z = q.z;
        v.rhw = q.rhw;
    }

    // A corner as the primitives file it: every field written, the specular as a cleared vertex
    // has it.
    static void Write(TLVertex& vertex, const Point& q, uint32_t colour, float u, float v) {
        vertex.x = q.x;
        vertex.y = q.y;
        vertex.z = q.z;
        vertex.rhw = q.rhw;
        vertex.diffuse = colour;
        vertex.specular = TLVertex{}.specular;
        vertex.u = u;
        vertex.v = v;
    }

    void Corner(TLVertex& vertex, const Vector3d& point, uint32_t colour, float u, float v) const {
        Write(vertex, At(point), colour, u, v);
    }

    // The corner made in registers, for a corner that two records share: it is stored to both.
    TLVertex Made(const Vector3d& point, uint32_t colour, float u, float v) const {
        TLVertex t;
        Write(t, At(point), colour, u, v);
        return t;
    }

    // A corner that two records share, written to both from registers. Copying it out of the
    // first record instead reads back a vertex just stored field by field, and that read waits
    // for the stores to retire.
    void Corner(TLVertex& vertex, TLVertex& copy, const Vector3d& point, uint32_t colour, float u,
                float v) const {
        const Point q = At(point);
        Write(vertex, q, colour, u, v);
        Write(copy, q, colour, u, v);
    }

private:
    static constexpr float kNearPlane = 10.0f;
    float m_a[4][3];
    float m_focalX, m_focalY, m_halfWidth, m_halfHeight;
};

#if defined(__SSE2__)
// The projection of four corners side by side, one corner a lane: each lane does the renderer's
// operations in its order (single-precision multiplies, adds and divides round alike in a lane
// and alone), so the vertices are the same bits as one at a time.
class FourCornerProjector {
public:
    // Unset until a projection is assigned: a quad run without a renderer files nothing.
    FourCornerProjector() = default;
    FourCornerProjector(const CRenderer& renderer, const Matrix& matrix)
        : m_focalX(_mm_set1_ps(renderer.m_focalX)), m_focalY(_mm_set1_ps(renderer.m_focalY)),
          m_halfWidth(_mm_set1_ps(float(renderer.m_halfWidth))),
          m_halfHeight(_mm_set1_ps(float(renderer.m_halfHeight))) {
        for (int r = 0; r < 4; ++r) {
            for (int c = 0; c < 3; ++c)
                m_m[r][c] = _mm_set1_ps(matrix.m[r][c]);
        }
    }

    // The screen x, y, depth and 1/w of the world points (x, y, z), lane by lane.
    void Project(__m128 x, __m128 y, __m128 z, __m128& sx, __m128& sy, __m128& sz,
                 __m128& rhw) const {
        const auto row = [&](int c) {
            return _mm_add_ps(
                _mm_add_ps(_mm_add_ps(_mm_mul_ps(x, m_m[0][c]), _mm_mul_ps(y, m_m[1][c])),
                           _mm_mul_ps(z, m_m[2][c])),
                m_m[3][c]);
        };
        const __m128 one = _mm_set1_ps(1.0f);
        rhw = _mm_div_ps(one, row(2));
        sx = _mm_add_ps(_mm_mul_ps(_mm_mul_ps(row(0), rhw), m_focalX), m_halfWidth);
        sy = _mm_add_ps(_mm_mul_ps(_mm_mul_ps(row(1), rhw), m_focalY), m_halfHeight);
        sz = _mm_mul_ps(_mm_mul_ps(_mm_sub_ps(_mm_div_ps(one, rhw), _mm_set1_ps(10.0f)),
                                   _mm_set1_ps(1.0067114093959733f)),
                        rhw);
    }

private:
    __m128 m_m[4][3];
    __m128 m_focalX, m_focalY, m_halfWidth, m_halfHeight;
};

static_assert(offsetof(TLVertex, y) == 4 && offsetof(TLVertex, z) == 8 &&
              offsetof(TLVertex, rhw) == 12 && offsetof(TLVertex, diffuse) == 16 &&
              offsetof(TLVertex, specular) == 20 && offsetof(TLVertex, u) == 24 &&
              offsetof(TLVertex, v) == 28);

// A projected corner's other fields as one vector: its colour, the specular as a cleared vertex
// has it, u and v.
inline __m128i CornerTail(uint32_t colour, float u, float v) {
    int ui, vi;
    std::memcpy(&ui, &u, 4);
    std::memcpy(&vi, &v, 4);
    return _mm_setr_epi32(int(colour), int(TLVertex{}.specular), ui, vi);
}

// A corner stored whole in two stores: its screen x, y, depth and 1/w, then its tail.
inline void StoreCorner(TLVertex& vertex, __m128 position, __m128i tail) {
    _mm_storeu_ps(&vertex.x, position);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(&vertex.diffuse), tail);
}

// Four local points, coordinate by coordinate, turned by an orientation and moved to a centre
// as Place does it, lane by lane.
inline void PlaceFour(__m128& x, __m128& y, __m128& z, const Matrix& orientation,
                      const Vector3d& centre) {
    const auto& m = orientation.m;
    const auto column = [&](int c, float at) {
        const __m128 v = _mm_add_ps(
            _mm_add_ps(_mm_add_ps(_mm_mul_ps(x, _mm_set1_ps(m[0][c])),
                                  _mm_mul_ps(y, _mm_set1_ps(m[1][c]))),
                       _mm_mul_ps(z, _mm_set1_ps(m[2][c]))),
            _mm_set1_ps(m[3][c]));
        return _mm_add_ps(v, _mm_set1_ps(at));
    };
    const __m128 px = column(0, centre.x), py = column(1, centre.y), pz = column(2, centre.z);
    x = px;
    y = py;
    z = pz;
}
#endif

// A vertex projected from a world point; every field is written, the specular as a cleared
// vertex has it.
inline void ProjectCorner(TLVertex& vertex, const Vector3d& point, const Matrix& viewMatrix,
                          uint32_t colour, float u, float v) {
    CornerProjector(*g_renderer, viewMatrix).Project(point, vertex);
    vertex.diffuse = colour;
    vertex.specular = TLVertex{}.specular;
    vertex.u = u;
    vertex.v = v;
}

// A local point turned by an orientation and moved to a centre.
// Vector3d::Transform's arithmetic written out here, so that a shape's corners are turned without
// a call each; the same operations in the same order give the same bits.
inline Vector3d Place(const Vector3d& local, const Matrix& orientation, const Vector3d& centre) {
    const auto& m = orientation.m;
    Vector3d v;
    v.x = local.x * m[0][0] + local.y * m[1][0] + local.z * m[2][0] + m[3][0];
    v.y = local.x * m[0][1] + local.y * m[1][1] + local.z * m[2][1] + m[3][1];
    v.z = local.x * m[0][2] + local.y * m[1][2] + local.z * m[2][2] + m[3][2];
    v.Add(centre);
    return v;
}
