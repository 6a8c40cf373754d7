// Thin three-sided tubes along a trail of points: hops that shrink by a constant factor, a single
// arc, an arc with random jitter and a jittered wave line. The updates keep a phase per point; the
// draws turn the phases into positions and wrap a tube around each segment.
#include <algorithm>

#include "common/random.h"
#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_blend.h"
#include "effects/prim/prim_world.h"
#include "render/math/vector_angle.h"

namespace {

// Sizes the local point and jitter arrays too, so loops that include index TrailCount stay inside
// them.
constexpr int kTrailPoints = 21;

// At most 20 segments: the phases hold 21 points.
int TrailCount(const PrimElement& e) {
    // There is no lower bound: a negative pos2.y stays negative, and callers either test for it or
    // run a loop that then has no passes.
    return std::min(int(e.pos2.y), kTrailPoints - 1);
}

// A phase of 90 covers one l and a full arc of 180 covers two: with l = 10, 45 gives 5 and 180
// gives 20. Negative phases stay at the start.
float Distance(float f, float l) {
    return f > 0.0f ? f / 90.0f * l : 0.0f;
}

// A jitter value (rand() mod m) x 0.1 - offset; a negative remainder counts as 0.
float Jitter(int m, float offset) {
    // With m = 7 and offset 0.3 the result runs from -0.3 to 0.3; with 11 and 0.5 it runs from
    // -0.5 to 0.5.
    const int r = Rand() % m;
    return float(r < 0 ? 0 : r) * 0.1f - offset;
}

struct TrailJitter {
    Vector3d at[kTrailPoints] = {};
};

void DrawJitter(const PrimElement& e, int m, float offset, TrailJitter& j) {
    // Clears the old offsets first. Only points 0 to n - 1 get new ones, so the end point n keeps
    // a zero offset.
    j = TrailJitter{};
    const int n = TrailCount(e);
    for (int i = 0; i < n; ++i) {
        // Separate statements fix the order in which random numbers are taken: y, x, z. Reordering
        // them changes the sequence for everything drawn afterwards.
        j.at[i].y = Jitter(m, offset);
        j.at[i].x = Jitter(m, offset);
        j.at[i].z = Jitter(m, offset);
    }
}

} // namespace

// Wraps one segment in three quads. Both ends get the same triangular ring, in the vertical plane
// through the horizontal direction u, so the rings are parallel and neighbouring segments of
// different direction are not joined corner to corner. The count is shared by all segments of a
// render through the pointer.
void CEffectPrim::TubeSegment(int* count, const Vector3d& n, const Vector3d& f, float r, float lift,
                              bool farFirst, int16_t alpha, PrimRgb colour,
                              const Matrix& viewMatrix, TubeColour random) {
    const int u = WrapDegree(VectorAngle(n.x - f.x, n.z - f.z) + 90);
    const float cu = ElemCos(u), su = ElemSin(u);
    Vector3d prevN, prevF;
    // Corners fall at 0, 120, 240 and 360 degrees. The first only seeds the previous pair, and the
    // fourth repeats it to close the ring.
    for (int j = 0; j <= 3; ++j) {
        const int th = 120 * j;
        const float ct = ElemCos(th);
        const Vector3d d = {r * ct * cu, r * ElemSin(th) - lift, r * ct * su};
        Vector3d nj = n, fj = f;
        nj.Add(d);
        fj.Add(d);
        if (j > 0) {
            // A random colour is drawn anew for each side and replaces red and green only; blue
            // stays as passed. The colour is a copy, so the caller's value does not change.
            if (random == kSparkColour) {
                colour.green = uint8_t(Rand() % 100);
                colour.red = uint8_t(200 + Rand() % 50);
            } else if (random == kWaveColour) {
                colour.green = uint8_t(Rand() % 121);
                colour.red = uint8_t(Rand() % 121);
            }
            // Both arrays go round the quad in the same direction and differ only in the starting
            // corner, which decides the corner that meets each texture corner.
            const Vector3d near[4] = {prevN, nj, fj, prevF};
            const Vector3d far[4] = {nj, fj, prevF, prevN};
            FileLook(count, alpha, farFirst ? far : near, viewMatrix, kBlendAdditive, 0, 1,
                     colour.red, colour.green, colour.blue, 0);
        }
        prevN = nj;
        prevF = fj;
    }
}

namespace {

bool TrailDrawn(const PrimElement& e) {
    return e.state == 1 && e.alpha > 0 && e.frame > 0;
}

} // namespace

void CEffectPrim::RenderBounceTube(const Matrix& viewMatrix) {
    int count = 0;
    for (const PrimElement& e : m_elements) {
        if (!TrailDrawn(e))
            continue;
        const float l = e.radius, cd = ElemCos(e.angle2), sd = ElemSin(e.angle2);
        Vector3d points[kTrailPoints];
        for (int i = 0; i < kTrailPoints; ++i) {
            // The byte is read as signed, so a count of 128 or more turns negative and the loop
            // below adds no hops.
            const int m = int8_t(e.modes[i]);
            const float f = e.values[i];
            // Each hop 0.7 times the one before, summed term by term.
            float sum = 0.0f, hop = 1.0f;
            // After two hops the sum is 1 + 0.7 = 1.7 and hop is 0.49, the scale of the hop in
            // progress.
            for (int k = 0; k < m; ++k) {
                sum += hop;
                hop *= 0.7f;
            }
            // A finished hop covers twice l times its scale. With l = 10, m = 2 and f = 90, that
            // is 34 plus 4.9 for half of the third hop, or 38.9.
            float s = 2.0f * l * sum;
            if (f > 0.0f)
                s += l * hop * f / 90.0f;
            // The sine is 0 at both ends of a hop, so hops of different height meet at the
            // element's own height. The peak is 1.5 l times the scale, upwards being negative y.
            const float y = -1.5f * l * hop * ElemSinF(f);
            points[i] = {e.pos.x + s * cd, e.pos.y + y, e.pos.z + s * sd};
        }
        for (int i = 0; i < kTrailPoints - 1; ++i) {
            // All 20 segments are tried, whatever pos2.y says; the fade sets the visible length.
            // An alpha of 60 shows segments 0 to 11.
            const int alpha = e.alpha - 5 * i;
            if (alpha <= 0)
                continue;
            const uint8_t ramp = uint8_t(10 + 7 * i), warm = uint8_t(60 + 7 * i);
            const PrimRgb colour = e.faceAngle == 2   ? PrimRgb{255, warm, warm}
                                   : e.faceAngle == 8 ? PrimRgb{ramp, ramp, 255}
                                                      : PrimRgb{255, 200, ramp};
            TubeSegment(&count, points[i], points[i + 1], e.limit, 0.0f, false, int16_t(alpha),
                        colour, viewMatrix);
        }
    }
}

void CEffectPrim::RenderArcTube(const Matrix& viewMatrix) {
    int count = 0;
    for (const PrimElement& e : m_elements) {
        const int n = TrailCount(e);
        if (!TrailDrawn(e) || n <= 0 || e.faceAngle < 0)
            continue;
        const float l = e.radius, h = e.pos2.x, cd = ElemCos(e.angle2), sd = ElemSin(e.angle2);
        Vector3d points[kTrailPoints];
        // Runs to n inclusive, since n segments need n + 1 points.
        for (int i = 0; i <= n; ++i) {
            const float f = e.values[i], dist = Distance(f, l);
            points[i] = {e.pos.x + dist * cd, e.pos.y - l * h * ElemSinF(f), e.pos.z + dist * sd};
        }
        const int t = e.faceAngle;
        for (int i = 0; i < n; ++i) {
            const int alpha = e.alpha - 10 * i;
            // The casts keep the low byte, so on long trails the colours start over: grey is 255
            // at segment 5 and 29 at segment 6.
            const uint8_t b30 = uint8_t(30 * i), b50 = uint8_t(50 * i), ramp = uint8_t(10 + 22 * i),
                          grey = uint8_t(105 + 30 * i);
            const PrimRgb colour = t == 0   ? PrimRgb{255, 200, b30}
                                   : t == 1 ? PrimRgb{ramp, ramp, 255}
                                   : t == 2 ? PrimRgb{255, 200, b50}
                                            : PrimRgb{grey, grey, grey};
            if (alpha > 0)
                TubeSegment(&count, points[i], points[i + 1], e.limit, 5.0f, true, int16_t(alpha),
                            colour, viewMatrix);
            // Type 3 gets a blue sleeve of four times the radius at half the alpha. At alpha 1 the
            // half truncates to 0 and the sleeve is left out.
            const int outer = int(float(alpha) * 0.5f);
            if (t == 3 && outer > 0)
                TubeSegment(&count, points[i], points[i + 1], 4.0f * e.limit, 5.0f, true,
                            int16_t(outer), {0, 0, 255}, viewMatrix);
        }
    }
}

void CEffectPrim::RenderJitterArcTube(const Matrix& viewMatrix) {
    // Every element with points draws its jitter first, drawn or not.
    TrailJitter jitter[kElementCount];
    // The offsets are new in each render, so the tube flickers while its phases stand still.
    // Taking them before any tube is filed matters because random side colours draw from the same
    // generator.
    for (int k = 0; k < kElementCount; ++k)
        DrawJitter(m_elements[k], 7, 0.3f, jitter[k]);
    int count = 0;
    for (int k = 0; k < kElementCount; ++k) {
        const PrimElement& e = m_elements[k];
        const int n = TrailCount(e);
        if (!TrailDrawn(e) || n <= 0)
            continue;
        const float l = e.radius, h = e.pos2.x, cd = ElemCos(e.angle2), sd = ElemSin(e.angle2);
        Vector3d points[kTrailPoints];
        for (int i = 0; i <= n; ++i) {
            const float f = e.values[i], dist = Distance(f, l);
            const Vector3d& j = jitter[k].at[i];
            points[i] = {e.pos.x + dist * cd + j.x, e.pos.y - l * h * ElemSinF(f) + j.y - 2.0f,
                         e.pos.z + dist * sd + j.z};
        }
        // Segment 0 is left out and 18 is the last, so the highest point used is 19.
        for (int i = 1; i < n && i <= 18; ++i) {
            const int alpha = e.alpha - 5 * i;
            if (alpha <= 0)
                continue;
            const uint8_t ramp = uint8_t(6 * i);
            // The ramp's red and green show only with the fixed colour. Here e.angle selects the
            // colouring and is not a direction.
            TubeSegment(&count, points[i], points[i + 1], e.limit, 0.0f, true, int16_t(alpha),
                        {ramp, ramp, 255}, viewMatrix, e.angle == 3 ? kSparkColour : kFixedColour);
        }
    }
}

void CEffectPrim::RenderJitterWaveTube(const Matrix& viewMatrix) {
    TrailJitter jitter[kElementCount];
    for (int k = 0; k < kElementCount; ++k)
        DrawJitter(m_elements[k], 11, 0.5f, jitter[k]);
    int count = 0;
    for (int k = 0; k < kElementCount; ++k) {
        const PrimElement& e = m_elements[k];
        const int n = TrailCount(e);
        if (!TrailDrawn(e) || n <= 0)
            continue;
        const float l = e.radius, h = e.pos2.x, cd = ElemCos(e.angle2), sd = ElemSin(e.angle2);
        Vector3d points[kTrailPoints];
        for (int i = 0; i <= n; ++i) {
            // The points march out evenly and wave up and down with the phases.
            const float along = float(i) / 5.0f * l;
            const Vector3d& j = jitter[k].at[i];
            // The radius is the distance covered by five points, so point 20 lies four radii out.
            // The wave height does not depend on it: h = 1 at a phase of 90 lifts a point by 15.
            points[i] = {e.pos.x + along * cd + j.x,
                         e.pos.y + h * ElemSinF(e.values[i]) * -15.0f + j.y - 8.0f,
                         e.pos.z + along * sd + j.z};
        }
        for (int i = 1; i < n && i <= 18; ++i) {
            // The middle segments are the brightest.
            const int alpha = e.alpha + (i <= 9 ? 15 * i - 135 : 150 - 15 * i);
            // Segments 9 and 10 keep the full alpha, and segments 1 and 18 lose 120. With an alpha
            // of 100, only segments 3 to 16 are drawn.
            if (alpha <= 0)
                continue;
            TubeSegment(&count, points[i], points[i + 1], e.limit, 0.0f, true, int16_t(alpha),
                        {0, 0, 255}, viewMatrix, kWaveColour);
        }
    }
}
