// Arcs swept one band quad per step: a rainbow of seven bands standing in a vertical plane, and
// crown rings on the ground whose outer edge leans out by a tilt.
#include "effects/prim/effect_prim.h"
#include "effects/prim/ring_sweep.h"

namespace {

struct BandColour {
    uint8_t red, green, blue;
};
constexpr BandColour kRainbow[7] = {{255, 0, 0}, {255, 126, 0},  {255, 255, 0}, {0, 255, 0},
                                    {0, 0, 255}, {115, 50, 200}, {255, 0, 255}};

// Kind 73 stops starting elements once this many triangles are filed.
constexpr int kCrownTriangleLimit = 256;

constexpr RingSweep kCrownSweep = {20, false, false, 20, 20};

} // namespace

void CEffectPrim::RenderRainbow(const Matrix& viewMatrix) {
    int count = 0;
    for (const PrimElement& e : m_elements) {
        if (e.state != 1 || e.alpha <= 0)
            continue;
        const int span = e.angle, step = span / 20, start = e.heading;
        if (step <= 0)
            continue;
        const float cp = ElemCos(e.angle2), sp = ElemSin(e.angle2), r = e.radius;
        // The arc lies in the vertical plane of the direction, stretched vertically by 2.
        const auto point = [&](int theta, float rho) {
            const float c = ElemCos(theta);
            return Vector3d{cp * rho * c, 2.0f * rho * ElemSin(theta), sp * rho * c};
        };
        for (int d = 0; d < 7; ++d) {
            const float go = 1.0f - 0.05f * float(d), gi = 1.0f - 0.05f * float(d + 1);
            int k = 0;
            for (int a = 0; a <= span; a += step) {
                const int cur = start + a, next = start + a + step;
                AddBandQuad(&count, k, e.alpha, e.alpha, point(next, go * r), point(next, gi * r),
                            point(cur, gi * r), point(cur, go * r), viewMatrix, 0, kRainbow[d].red,
                            kRainbow[d].green, kRainbow[d].blue);
                if (k < 20)
                    ++k;
            }
        }
    }
}

void CEffectPrim::RenderCrownRing(const Matrix& viewMatrix) {
    int count = 0;
    for (PrimElement& e : m_elements) {
        if (e.state != 1 || count >= kCrownTriangleLimit || e.angle < 0)
            continue;
        const float r = e.radius, l = e.limit, ct = ElemCos(e.angle2), st = ElemSin(e.angle2);
        bool swept = false;
        SweepRing(
            kCrownSweep, e.angle, e.heading,
            [&](int theta, int, Vector3d& inner, Vector3d& outer) {
                const float c = ElemCos(theta), s = ElemSin(theta);
                inner = {r * c, -3.0f, r * s};
                outer = {(r + l * ct) * c, -(l * st + 3.0f), (r + l * ct) * s};
                e.pos = inner;
                e.pos2 = outer;
                swept = true;
            },
            [&](const Vector3d& c0, const Vector3d& c1, const Vector3d& c2, const Vector3d& c3,
                int k) {
                if (e.alpha > 0)
                    AddPresetQuad(&count, k - 1, e.alpha, e.alpha, c0, c1, c2, c3, viewMatrix, 0);
            });
        // The last point is also the previous one, as the sweep left it.
        if (swept) {
            e.vel = e.pos;
            e.vel2 = e.pos2;
        }
    }
}

void CEffectPrim::RenderCrownRings(const Matrix& viewMatrix) {
    int count = 0;
    for (PrimElement& e : m_elements) {
        if (e.state != 1)
            continue;
        const int span = e.angle, step = span / 10, start = e.heading;
        if (step <= 0)
            continue;
        const float r = e.radius, ct = ElemCos(e.angle2), st = ElemSin(e.angle2);
        // The segment index and the previous points carry over from one pass to the next.
        int k = 0;
        for (int pass = 0; pass < 10; ++pass) {
            for (int a = 0; a <= span; a += step) {
                const int theta = WrapDegree(start + a);
                const float c = ElemCos(theta), s = ElemSin(theta), h = e.values[k];
                e.pos = {r * c, 0.0f, r * s};
                e.pos2 = {c * (r + h * ct), -(h * st), s * (r + h * ct)};
                if (k > 0)
                    AddPresetQuad(&count, k - 1, e.alpha, e.alpha, e.vel, e.pos, e.pos2, e.vel2,
                                  viewMatrix, 0);
                e.vel = e.pos;
                e.vel2 = e.pos2;
                if (k < 20)
                    ++k;
            }
        }
    }
}
