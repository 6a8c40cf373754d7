// Ring walls and bands: the active elements swept around a circle, a band between an inner and
// an outer point per segment. Walls of light rising from a ring, flat and standing rings, cone
// slices.
#include <algorithm>

#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_blend.h"
#include "effects/prim/ring_sweep.h"

namespace {

// Base heights chosen by an element's limit, compared exactly in single precision.
constexpr float kLowRing = 6.001f;
constexpr float kHalfLowRing = 24.001f;
// An element whose pos.y equals this exactly carries a ground offset in pos.x and pos.z.
constexpr float kShiftMarker = 1234.5f;

// A full circle takes 18-degree steps: 21 points, 20 segments, the last point put back on the
// start angle. The cap keeps k usable as an index into values: a span of 30 steps by 1 and makes
// 31 points, and those after the 21st go on using values[20].
constexpr RingSweep kWallSweep = {20, false, false, 20, 20};
// Half as many segments: a full circle steps by 36 degrees and closes at index 10, so only
// values[0] to values[10] are read.
constexpr RingSweep kShiftedSweep = {10, false, false, 10, 10};
// A full circle steps by 17 degrees, so index 20 falls at a = 340 and is moved to the start angle.
// The point at 357 keeps index 20 and lands there too.
constexpr RingSweep kLoweredSweep = {21, true, false, 20, 20};
// The end of the span is left out: a full circle steps by 40 degrees, stops at 320 and stays open,
// never reaching the closing index.
constexpr RingSweep kSkewedSweep = {9, true, false, 20, 20};
// Closes by angle, so closeIndex is not read; 18-degree steps land on 360 exactly.
constexpr RingSweep kUprightSweep = {20, false, true, 0, 20};

} // namespace

void CEffectPrim::RenderRingWall(const Matrix& viewMatrix) {
    BaseRingWall(viewMatrix, false);
}

// Draws a wall for each active element, its foot on a circle of e.radius and its top edge set by
// values[k], so the height can vary around the ring. The texture is chosen once per element, not
// per segment. Spans from 0 to 19 pass the test below, but SweepRing skips them because their step
// is 0.
void CEffectPrim::BaseRingWall(const Matrix& viewMatrix, bool framedTextures) {
    int count = 0;
    for (const PrimElement& e : m_elements) {
        if (e.state != 1 || e.angle < 0)
            continue;
        // The match is exact: a limit of 6.001f lifts the foot by 2 and 24.001f by 1, while a
        // plain 6.0f leaves it at 0.
        const float base = e.limit == kLowRing ? -2.0f : e.limit == kHalfLowRing ? -1.0f : 0.0f;
        const float r = e.radius, ct = ElemCos(e.angle2), st = ElemSin(e.angle2);
        const int8_t texture = framedTextures ? int8_t(FrameTexture(e.frame)) : int8_t(0);
        SweepRing(
            kWallSweep, e.angle, e.heading,
            [&](int theta, int k, Vector3d& inner, Vector3d& outer) {
                const float c = ElemCos(theta), s = ElemSin(theta), h = e.values[k];
                inner = {r * c, base, r * s};
                // angle2 is the wall's slope: with r = 10 and h = 4, 90 degrees puts the top 4
                // straight above the foot, and 0 lays it flat, out to radius 14.
                outer = {c * (r + h * ct), base - h * st, s * (r + h * ct)};
            },
            [&](const Vector3d& c0, const Vector3d& c1, const Vector3d& c2, const Vector3d& c3,
                int k) {
                // k is the index of the segment's end point, so the first segment, k = 1, takes
                // column 0. count runs on across the elements, which share one pool of records.
                AddPresetQuad(&count, k - 1, e.alpha, e.alpha, c0, c1, c2, c3, viewMatrix, texture);
            });
    }
}

void CEffectPrim::RenderRingWallShifted(const Matrix& viewMatrix) {
    int count = 0;
    // Element 2's faceAngle turns the offsets of all elements, whether or not element 2 is active.
    const int phi = m_elements[2].faceAngle;
    for (const PrimElement& e : m_elements) {
        if (e.state != 1 || e.angle < 0)
            continue;
        float dx = 0.0f, dz = 0.0f;
        if (e.pos.y == kShiftMarker) {
            // Turns the offset about the vertical axis: x = 5, z = 0 with phi = 90 becomes dx = 0,
            // dz = 5. Without the marker the ring stays centred.
            dx = e.pos.x * ElemCos(phi) - e.pos.z * ElemSin(phi);
            dz = e.pos.x * ElemSin(phi) + e.pos.z * ElemCos(phi);
        }
        const float r = e.radius, ct = ElemCos(e.angle2), st = ElemSin(e.angle2);
        SweepRing(
            kShiftedSweep, e.angle, e.heading,
            [&](int theta, int k, Vector3d& inner, Vector3d& outer) {
                const float c = ElemCos(theta), s = ElemSin(theta), h = e.values[k];
                inner = {r * c + dx, 0.0f, r * s + dz};
                outer = {c * (r + h * ct) + dx, -h * st, s * (r + h * ct) + dz};
            },
            [&](const Vector3d& c0, const Vector3d& c1, const Vector3d& c2, const Vector3d& c3,
                int k) {
                AddPresetQuad(&count, k - 1, e.alpha, e.alpha, c0, c1, c2, c3, viewMatrix, 0);
            });
    }
}

void CEffectPrim::RenderRingWallLowered(const Matrix& viewMatrix) {
    int count = 0;
    for (const PrimElement& e : m_elements) {
        if (e.state != 1 || e.angle <= 0)
            continue;
        const float r = e.radius, ct = ElemCos(e.angle2), st = ElemSin(e.angle2);
        SweepRing(
            kLoweredSweep, e.angle, e.heading,
            [&](int theta, int k, Vector3d& inner, Vector3d& outer) {
                const float c = ElemCos(theta), s = ElemSin(theta), h = e.values[k];
                // Negative y is up, so a positive limit raises the foot, and the top edge with it.
                inner = {r * c, -e.limit, r * s};
                outer = {c * (r + h * ct), -(e.limit + h * st), s * (r + h * ct)};
            },
            [&](const Vector3d& c0, const Vector3d& c1, const Vector3d& c2, const Vector3d& c3,
                int k) {
                AddPresetQuad(&count, k - 1, e.alpha, e.alpha, c0, c1, c2, c3, viewMatrix, 0);
            });
    }
}

void CEffectPrim::RenderSkewedRingWall(const Matrix& viewMatrix) {
    int count = 0;
    // Walked by index because the parity of i chooses the side to which the wall leans.
    for (int i = 0; i < kElementCount; ++i) {
        const PrimElement& e = m_elements[i];
        if (e.state != 1 || e.angle <= 0)
            continue;
        const int g = i % 2 == 0 ? 90 : 270;
        // The mode bytes are read as signed, so the ring's centre can shift either way along x and
        // z.
        const float dx = float(int8_t(e.modes[0])), dz = float(int8_t(e.modes[1]));
        const float r = e.radius, ct = ElemCos(e.angle2), st = ElemSin(e.angle2);
        SweepRing(
            kSkewedSweep, e.angle, e.heading,
            [&](int theta, int k, Vector3d& inner, Vector3d& outer) {
                const float c = ElemCos(theta), s = ElemSin(theta), h = e.values[k];
                // The top leans along psi instead of straight outward. For an even element the
                // lean is along +z at theta 0, outward at 45, along +x at 90 and inward at 135; an
                // odd element leans the opposite way at each angle.
                const int psi = WrapDegree(g - theta);
                inner = {r * c + dx, 0.0f, r * s + dz};
                outer = {r * c + h * ct * ElemCos(psi) + dx, -h * st,
                         r * s + h * ct * ElemSin(psi) + dz};
            },
            [&](const Vector3d& c0, const Vector3d& c1, const Vector3d& c2, const Vector3d& c3,
                int k) {
                AddPresetQuad(&count, k - 1, e.alpha, e.alpha, c0, c1, c2, c3, viewMatrix, 0);
            });
    }
}

void CEffectPrim::RenderTiltedRingBand(const Matrix& viewMatrix) {
    int count = 0;
    for (const PrimElement& e : m_elements) {
        if (e.state != 1 || e.angle < 0)
            continue;
        const float r = e.radius, ct = ElemCos(e.angle2), st = ElemSin(e.angle2);
        const float y0 = e.values[0], w = e.limit;
        SweepRing(
            kWallSweep, e.angle, e.heading,
            [&](int theta, int, Vector3d& inner, Vector3d& outer) {
                const float c = ElemCos(theta), s = ElemSin(theta);
                // The circle is tilted about the z axis by angle2 and its centre set at height y0.
                const Vector3d p = {c * r * ct, y0 + c * r * st, s * r};
                // The edges lie w to either side along the normal of the tilted plane, giving a
                // band 2w wide. At angle2 = 0 they are w below and above the circle; at 90 they
                // are at x = -w and x = w.
                inner = {p.x - w * st, p.y + w * ct, p.z};
                outer = {p.x + w * st, p.y - w * ct, p.z};
            },
            [&](const Vector3d& c0, const Vector3d& c1, const Vector3d& c2, const Vector3d& c3,
                int k) {
                AddPresetQuad(&count, k - 1, e.alpha, e.alpha, c0, c1, c2, c3, viewMatrix, 0);
            });
    }
}

void CEffectPrim::RenderStandingRing(const Matrix& viewMatrix) {
    int count = 0;
    for (const PrimElement& e : m_elements) {
        if (e.state != 1 || e.alpha <= 0 || e.angle < 0)
            continue;
        const float r = e.radius, g = e.values[0], h0 = e.limit;
        const float cb = ElemCos(e.heading), sb = ElemSin(e.heading);
        // The outer radius grows by a tenth per unit of g: r = 10 and g = 2 give 12.
        const float cx = e.pos2.x, cz = e.pos2.z, r2 = r + r * g * 0.1f;
        SweepRing(
            kUprightSweep, e.angle, e.angle2,
            [&](int theta, int, Vector3d& inner, Vector3d& outer) {
                const float c = ElemCos(theta), s = ElemSin(theta);
                // The ring stands in the vertical plane of heading, its centre raised by h0. Theta
                // counts from the lowest point, where y is r - h0.
                inner = {cb * s * r + cx, c * r - h0, sb * s * r + cz};
                // The outer ring's centre is moved to the other side of the axis, to -g times
                // pos2, so the band also bridges the distance between the two centres.
                outer = {cb * s * r2 - cx * g, c * r2 - h0, sb * s * r2 - cz * g};
            },
            [&](const Vector3d& c0, const Vector3d& c1, const Vector3d& c2, const Vector3d& c3,
                int k) {
                AddPresetQuad(&count, k - 1, e.alpha, e.alpha, c0, c1, c2, c3, viewMatrix, 0);
            });
    }
}

void CEffectPrim::RenderConeBand(const Matrix& viewMatrix) {
    int count = 0;
    for (const PrimElement& e : m_elements) {
        if (e.state != 1 || e.alpha <= 0 || e.angle < 0)
            continue;
        const float r = e.radius, h0 = e.limit;
        const float cb = ElemCos(e.heading), sb = ElemSin(e.heading);
        const float cx = e.pos2.x, cz = e.pos2.z;
        const int a1 = int(e.values[1]);
        // The slice is 10 degrees wide but ends at 90 at the latest: a start of 30 gives 30 to 40,
        // a start of 85 gives 85 to 90.
        const int a2 = std::min(int(e.values[1] + 10.0f), 90);
        const auto q = [&](int cone, float c, float s) {
            // A larger cone angle widens the ring and shortens its reach along pos2: at 30 degrees
            // they are 0.5 r and 3 + 0.87 h0, at 90 they are r and 3. The limit thus sets both the
            // reach and the height.
            const float ring = r * ElemSin(cone), reach = 3.0f + h0 * ElemCos(cone);
            return Vector3d{ring * s * cb + reach * cx, ring * c - h0, ring * s * sb + reach * cz};
        };
        SweepRing(
            kUprightSweep, e.angle, e.angle2,
            [&](int theta, int, Vector3d& inner, Vector3d& outer) {
                const float c = ElemCos(theta), s = ElemSin(theta);
                inner = q(a1, c, s);
                outer = q(a2, c, s);
            },
            [&](const Vector3d& c0, const Vector3d& c1, const Vector3d& c2, const Vector3d& c3,
                int k) {
                // The same quad is filed twice on the same corners, so each segment uses up twice
                // the usual share of count.
                for (int twice = 0; twice < 2; ++twice)
                    AddPresetQuad(&count, k - 1, e.alpha, e.alpha, c0, c1, c2, c3, viewMatrix, 0);
            });
    }
}

void CEffectPrim::RenderWorldRingWall(const Matrix& viewMatrix) {
    int count = 0;
    // The circle is built around m_offset, so the centre is added to both edges here.
    const Vector3d centre = m_offset;
    for (const PrimElement& e : m_elements) {
        if (e.state != 1 || e.angle < 0)
            continue;
        const float r = e.radius, ct = ElemCos(e.angle2), st = ElemSin(e.angle2);
        SweepRing(
            kWallSweep, e.angle, e.heading,
            [&](int theta, int k, Vector3d& inner, Vector3d& outer) {
                const float c = ElemCos(theta), s = ElemSin(theta), h = e.values[k];
                inner = {centre.x + r * c, centre.y, centre.z + r * s};
                outer = {centre.x + c * (r + h * ct), centre.y - h * st,
                         centre.z + s * (r + h * ct)};
            },
            [&](const Vector3d& c0, const Vector3d& c1, const Vector3d& c2, const Vector3d& c3,
                int k) {
                // Each segment takes one 21st of the texture: k = 1 covers 0 to 1/21 and k = 20
                // covers 19/21 to 20/21. Points held at the cap repeat that last slice.
                AddPrimQuad(&count, e.alpha, c0, c1, c2, c3, viewMatrix, kBlendAdditive, 0, 1, 90,
                            90, 255, 0.0f, 1.0f, float(k - 1) / 21.0f, float(k) / 21.0f, 0);
            });
    }
}
