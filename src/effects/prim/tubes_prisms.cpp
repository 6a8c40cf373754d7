// Closed bands of quads between two points of an element: a beam tube that shoots from one point
// to another, a double tube, a prism between two circles and a funnel from a wide circle to a
// narrow one. World geometry, not turned towards the camera.
#include <algorithm>

#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_blend.h"
#include "effects/prim/prim_world.h"
#include "render/math/vector_angle.h"

namespace {

// The look of one pass of the beam, which is drawn as two tubes, one inside the other.
struct BandLook {
    int alphaFactor; // 2 doubles, -2 halves, else 1
    uint8_t red, green, blue;
    int blend;
};

// The point at angle a of a cross-section circle of radius q in the vertical plane of dir(f).
Vector3d Offset(float q, int a, int f, float drop) {
    const float c = ElemCos(a);
    // Angle 0 lies q along dir(f) and angle 90 lies straight above or below the centre. The drop
    // shifts the whole circle towards smaller y.
    return {q * c * ElemCos(f), q * ElemSin(a) - drop, q * c * ElemSin(f)};
}

// Takes a by value because Add works in place; the caller's point stays as it was.
Vector3d Plus(Vector3d a, const Vector3d& b) {
    a.Add(b);
    return a;
}

// One subtraction is enough for angles below 720, which holds for a heading under 360 plus at most
// one full turn. Negative angles pass through unchanged.
int Reduced(int a) {
    return a >= 360 ? a - 360 : a;
}

} // namespace

// Adds the same offset to both ends, so the tube has one radius throughout and its ends stay open.
// The plane f must lie across the tube, or the tube flattens.
void CEffectPrim::TubeBand(int* count, const Vector3d& from, const Vector3d& to, float q, int f,
                           float drop, int sides, int16_t alpha, int blend, uint8_t red,
                           uint8_t green, uint8_t blue, uint8_t onTop, const Matrix& viewMatrix) {
    // The sides must divide 360, or the band does not close: 10 gives steps of 36, whereas 7 would
    // give 51 and stop at 357.
    const int step = 360 / sides;
    Vector3d prevFrom, prevTo;
    for (int a = 0; a <= 360; a += step) {
        const Vector3d o = Offset(q, a, f, drop);
        const Vector3d curFrom = Plus(from, o), curTo = Plus(to, o);
        if (a > 0) {
            const Vector3d c[4] = {prevFrom, curFrom, curTo, prevTo};
            FileLook(count, alpha, c, viewMatrix, blend, 0, 1, red, green, blue, onTop);
        }
        prevFrom = curFrom;
        prevTo = curTo;
    }
}

void CEffectPrim::RenderBeamTube(const Matrix& viewMatrix) {
    // Only the first element is drawn. Its pos2 holds the start of the beam and its vel2 the end.
    const PrimElement& e = m_elements[0];
    if (e.state != 1 || e.alpha < 1)
        return;
    const Vector3d& a = e.pos2;
    const Vector3d& b = e.vel2;
    // Taken from the full distance, not from the moving end, so the direction is defined even at
    // frame 0, when both ends of the tube coincide.
    const int f = WrapDegree(VectorAngle(a.x - b.x, a.z - b.z) + 90);
    // The beam reaches its end in 15 steps, slowing as it arrives.
    Vector3d end = b;
    if (e.frame < 15) {
        // Six degrees a frame: frame 5 gives sin 30, half the way, and frame 15 would give sin 90,
        // so the switch to the fixed end makes no jump.
        const float s = ElemSin(6 * e.frame);
        end = {a.x + (b.x - a.x) * s, a.y + (b.y - a.y) * s, a.z + (b.z - a.z) * s};
    }
    // The type is a small whole number kept in a float, so comparing it for equality is exact.
    const float type = e.values[4];
    BandLook looks[2];
    if (type == 2.0f) {
        looks[0] = {1, 0, 100, 150, kBlendAdditive};
        looks[1] = {2, 255, 50, 0, kBlendAdditive};
    } else if (type == 3.0f) {
        looks[0] = {1, 255, 89, 182, kBlendAdditive};
        looks[1] = {2, 255, 89, 182, kBlendAdditive};
    } else if (type == 4.0f) {
        looks[0] = looks[1] = {-2, 50, 50, 50, kBlendAlpha};
    } else {
        looks[0] = {1, 255, 255, 0, kBlendAdditive};
        looks[1] = {2, 0, 0, 255, kBlendAdditive};
    }
    int count = 0;
    for (int pass = 0; pass < 2; ++pass) {
        const BandLook& k = looks[pass];
        // The doubled alpha is held at 255 rather than wrapping in the quad's byte.
        const int16_t alpha = k.alphaFactor == 2    ? int16_t(std::min(2 * e.alpha, 255))
                              : k.alphaFactor == -2 ? int16_t(e.alpha / 2)
                                                    : e.alpha;
        // The second pass has twice the radius and so encloses the first.
        TubeBand(&count, a, end, e.limit * float(pass + 1), f, 0.0f, 10, alpha, k.blend, k.red,
                 k.green, k.blue, 0, viewMatrix);
    }
}

void CEffectPrim::RenderDoubleTube(const Matrix& viewMatrix) {
    int count = 0;
    for (const PrimElement& e : m_elements) {
        if (e.state != 1 || e.alpha <= 0)
            continue;
        const int f = WrapDegree(e.heading + 90);
        const float type = e.values[4], r = e.limit;
        // Keeps the outer surface clear of the inner one: a radius of 1 gives 1.25, or 2 for type
        // 3.
        const float outer = type == 3.0f ? 2.0f * r : r + 0.25f;
        uint8_t rgb[2][3] = {{255, 255, 55}, {255, 255, 200}};
        uint8_t onTop = 0;
        if (type == 2.0f) {
            rgb[0][0] = rgb[0][1] = rgb[0][2] = 255;
            // These types use one colour for both tubes; the default is the only look with two.
            std::copy(rgb[0], rgb[0] + 3, rgb[1]);
        } else if (type == 3.0f) {
            rgb[0][0] = 255, rgb[0][1] = 89, rgb[0][2] = 182;
            std::copy(rgb[0], rgb[0] + 3, rgb[1]);
        } else if (type == 4.0f) {
            rgb[0][0] = 55, rgb[0][1] = 55, rgb[0][2] = 255;
            std::copy(rgb[0], rgb[0] + 3, rgb[1]);
            onTop = 1;
        }
        // The inner tube is alpha blended and the outer one additive, and both run from pos to
        // pos2 with the same drop and alpha.
        TubeBand(&count, e.pos, e.pos2, r, f, e.values[0], 5, e.alpha, kBlendAlpha, rgb[0][0],
                 rgb[0][1], rgb[0][2], onTop, viewMatrix);
        TubeBand(&count, e.pos, e.pos2, outer, f, e.values[0], 5, e.alpha, kBlendAdditive,
                 rgb[1][0], rgb[1][1], rgb[1][2], onTop, viewMatrix);
    }
}

// Joins two horizontal circles by a band of quads. Both circles use the same angles, so the sides
// run straight without a twist, and the heading turns the whole band.
void CEffectPrim::CircleBand(int* count, const PrimElement& e, const Vector3d& first,
                             float firstRadius, const Vector3d& second, float secondRadius,
                             int sides, uint8_t red, uint8_t green, uint8_t blue,
                             const Matrix& viewMatrix) {
    const int step = 360 / sides;
    Vector3d prevFirst, prevSecond;
    // Counts corners instead of degrees. The extra pass at i = sides comes back to the heading
    // through Reduced and closes the band.
    for (int i = 0; i <= sides; ++i) {
        const int a = Reduced(e.heading + step * i);
        const float c = ElemCos(a), s = ElemSin(a);
        const Vector3d p = {first.x + firstRadius * c, first.y, first.z + firstRadius * s};
        const Vector3d q = {second.x + secondRadius * c, second.y, second.z + secondRadius * s};
        if (i > 0) {
            const Vector3d quad[4] = {prevFirst, p, q, prevSecond};
            FileLook(count, e.alpha, quad, viewMatrix, kBlendAdditive, 0, 1, red, green, blue, 0);
        }
        prevFirst = p;
        prevSecond = q;
    }
}

void CEffectPrim::RenderPentaPrism(const Matrix& viewMatrix) {
    int count = 0;
    for (const PrimElement& e : m_elements) {
        if (e.state != 1 || e.alpha <= 0)
            continue;
        const bool blue = e.modes[0] == 13;
        // Equal radii at both ends make the prism; five sides give its pentagon.
        CircleBand(&count, e, e.pos2, e.limit, e.vel2, e.limit, 5, blue ? 80 : 230, blue ? 80 : 255,
                   blue ? 255 : 230, viewMatrix);
    }
}

void CEffectPrim::RenderFunnel(const Matrix& viewMatrix) {
    int count = 0;
    for (const PrimElement& e : m_elements) {
        if (e.state != 1 || e.alpha <= 0)
            continue;
        // The wide end is at pos2: a limit of 2 gives a circle of radius 8 there and one of radius
        // 2 at vel2.
        CircleBand(&count, e, e.pos2, 4.0f * e.limit, e.vel2, e.limit, 10, 230, 255, 230,
                   viewMatrix);
    }
}
