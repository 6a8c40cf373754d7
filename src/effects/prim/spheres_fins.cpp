// Curved or radiating solids from the active elements: a latitude-longitude sphere, a half shell
// of plates tangent to a sphere, two fans of rays spreading from a base, fins on the ground.
#include <cstdlib>

#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_blend.h"
#include "effects/prim/prim_world.h"

namespace {

// Takes off at most one turn, so it suits sums below 720: 360 gives 0 and 386 gives 26. A negative
// angle passes through unchanged.
int Reduced(int a) {
    return a >= 360 ? a - 360 : a;
}

} // namespace

// Draws the swept part of a sphere around pos2, its centre raised by limit, as ten bands of
// latitude crossed by strips of longitude that start at the heading. The elements share one
// counter.
void CEffectPrim::RenderSphere(const Matrix& viewMatrix) {
    int count = 0;
    for (const PrimElement& e : m_elements) {
        if (e.state != 1 || e.angle < 0)
            continue;
        // Whole-number division sets the strips: a span of 360 steps by 36 and makes ten, while 95
        // steps by 9 and stops at 90, leaving the last 5 degrees open.
        const int span = e.angle, step = span / 10;
        // A span below 10 gives no step: its sweep would never end.
        if (step <= 0)
            continue;
        const float r = e.radius, h0 = e.limit, cx = e.pos2.x, cz = e.pos2.z;
        const auto point = [&](int lat, int lon) {
            const float sl = ElemSin(lat);
            return Vector3d{cx + ElemCos(lon) * r * sl, r * ElemCos(lat) - h0,
                            cz + ElemSin(lon) * r * sl};
        };
        for (int lat = 0; lat < 180; lat += 18) {
            int prev = 0;
            // The first pass, at a = 0, stores the starting longitude and draws nothing, as a
            // strip needs two edges.
            for (int a = 0; a <= span; a += step) {
                const int lon = span == 360 && a == 360 ? e.heading : Reduced(e.heading + a);
                if (a > 0) {
                    const Vector3d c[4] = {point(lat, prev), point(lat, lon), point(lat + 18, lon),
                                           point(lat + 18, prev)};
                    FileLook(&count, e.alpha, c, viewMatrix, kBlendAlpha, 0, 0, 250, 250, 255, 0);
                }
                prev = lon;
            }
        }
    }
}

// Sets 45 plates per active element: three rows of elevation, five azimuths across the half turn
// centred on the heading, and three layers in each place.
void CEffectPrim::RenderTangentShell(const Matrix& viewMatrix) {
    // lift is taken off y and so raises the plate, as y grows downwards; extra widens the sphere
    // the plate touches.
    struct Layer {
        float lift, extra;
        int blend;
        int8_t texture;
        uint8_t red, green, blue;
    };
    int count = 0;
    for (const PrimElement& e : m_elements) {
        if (e.state != 1)
            continue;
        const float r = e.limit;
        const bool orange = e.modes[0] == 2;
        // The inner layer sits 2.0 higher than the two outer ones.
        const Layer layers[3] = {{r + 2.0f, 0.0f, kBlendAdditive, 0, 205, 255, 205},
                                 {r, 0.2f, kBlendAdditive, 0, 155, 255, 155},
                                 {r, 0.4f + e.values[0], kBlendAlpha, 1, 225, 255, 225}};
        for (int j = 0; j < 3; ++j) {
            const int el = WrapDegree(-45 + 45 * j);
            // The middle row gets a half size of 3 and the rows on either side get 2, so plates
            // measure 6 or 4 across.
            const int32_t s = 3 - std::abs(j - 1);
            for (int d = -90; d <= 90; d += 45) {
                const int az = WrapDegree(e.heading + d);
                const float se = ElemSin(el), ce = ElemCos(el), sa = ElemSin(az), ca = ElemCos(az);
                for (const Layer& l : layers) {
                    const float rl = r + l.extra;
                    const Vector3d m = {rl * ce * ca, rl * se - l.lift, rl * ce * sa};
                    const float centre[3] = {m.x, m.y, m.z};
                    const int32_t pq[4][2] = {{s, s}, {-s, s}, {-s, -s}, {s, -s}};
                    // Tangent to the sphere: across by the azimuth, up by the elevation.
                    Vector3d c[4];
                    for (int k = 0; k < 4; ++k) {
                        float out[3];
                        PlaceQuadCorner(pq[k][0], pq[k][1], ce, -se, -ca, sa, out, centre);
                        c[k] = {out[0], out[1], out[2]};
                    }
                    FileLook(&count, e.alpha, c, viewMatrix, l.blend, l.texture, 0,
                             orange ? 255 : l.red, orange ? 155 : l.green, orange ? 0 : l.blue, 0);
                }
            }
        }
    }
}

// Reads the first two elements and draws ten rays for an active one: five from the element's angle
// upwards in steps of 3 degrees, then five at fixed elevations of 45 to 57.
void CEffectPrim::RenderRayFan(const Matrix& viewMatrix) {
    int count = 0;
    for (int i = 0; i < 2; ++i) {
        const PrimElement& e = m_elements[i];
        if (e.state != 1)
            continue;
        const float g = e.radius, y0 = e.values[0];
        const int h = e.heading, h1 = WrapDegree(h - 65), h2 = WrapDegree(h + 65);
        const Vector3d b1 = {g * ElemCos(h1), y0, g * ElemSin(h1)};
        const Vector3d b2 = {g * ElemCos(h2), y0, g * ElemSin(h2)};
        for (int j = 0; j < 10; ++j) {
            const int f = j % 5;
            const bool second = j >= 5;
            // The second five pulse with angle2, reaching between 0 and 1.0 beyond limit.
            const float d = second ? e.limit + 0.5f + 0.5f * ElemSin(e.angle2) : e.limit;
            const int el = second ? 3 * j + 30 : e.angle + 3 * j;
            const float ce = ElemCos(el);
            const Vector3d far = {d * ce * ElemCos(h), y0 - d * ElemSin(el), d * ce * ElemSin(h)};
            // The far edge takes the same sideways offsets as the base edge, so the two stay
            // parallel and equally wide.
            const Vector3d f1 = {far.x + g * ElemCos(h1), far.y, far.z + g * ElemSin(h1)};
            const Vector3d f2 = {far.x + g * ElemCos(h2), far.y, far.z + g * ElemSin(h2)};
            // The fifth ray is the bright one; those before it fade by 0.7 a step away: the
            // single-precision 0.7, multiplied without rounding the product back to single.
            int alpha = e.alpha;
            // From an alpha of 255 the five rays get 60, 86, 124, 178 and 255, as each product is
            // cut to a whole number before the next.
            for (int k = f; k < 4; ++k)
                alpha = int(double(alpha) * double(0.7f));
            const bool bright = f == 4;
            const uint8_t rb = bright ? 205 : 105;
            const Vector3d forward[4] = {b1, f1, f2, b2}, backward[4] = {b2, f2, f1, b1};
            FileLook(&count, int16_t(alpha), i == 1 ? forward : backward, viewMatrix,
                     bright ? kBlendAlpha : kBlendAdditive, 0, 0, rb, rb, 255, 0);
        }
    }
}

// Builds a fin from three upright blades one degree apart that share their inner and outer
// distances; the side ones are lower and a third as opaque.
void CEffectPrim::RenderFin(const Matrix& viewMatrix) {
    int count = 0;
    for (const PrimElement& e : m_elements) {
        if (e.state != 1 || e.alpha <= 0)
            continue;
        const float r1 = e.values[0], r2 = e.values[0] + e.radius, h = e.limit;
        for (int i = 0; i < 3; ++i) {
            const int a = WrapDegree(e.heading + i - 1);
            const bool middle = i == 1;
            // With a limit of 10 the middle blade rises from 2 at the inner edge to 10 at the
            // outer, the side blades from 1 to 4.
            const float ho = middle ? h : 0.4f * h, hi = middle ? 0.2f * h : 0.1f * h;
            const float c = ElemCos(a), s = ElemSin(a);
            const Vector3d q[4] = {{r1 * c, 0.0f, r1 * s},
                                   {r2 * c, 0.0f, r2 * s},
                                   {r2 * c, -ho, r2 * s},
                                   {r1 * c, -hi, r1 * s}};
            FileLook(&count, middle ? e.alpha : int16_t(e.alpha / 3), q, viewMatrix, kBlendAdditive,
                     0, 0, 255, 255, 255, 0);
        }
    }
}
