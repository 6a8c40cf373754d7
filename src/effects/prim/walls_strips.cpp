// One or two fixed quads per element, placed in the world and not turned towards the camera:
// a wall between two ground points, strips on the ground beside a heading, a double ray from a
// point and two crossed triangles rising to a tip.
#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_blend.h"
#include "effects/prim/prim_world.h"

namespace {

struct Look {
    uint8_t red, green, blue;
    int blend;
    uint8_t onTop;
};

// Points on the ground: n s + a u, with u the heading and n its perpendicular.
struct GroundAxes {
    // At heading 0, u is (1, 0) and n is (0, -1), so At(2, 5, y) is the point (5, y, -2).
    float ux, uz, nx, nz;
    // For headings below 90 the angle b - 90 is negative, so the degree functions must accept
    // negative angles.
    explicit GroundAxes(int b)
        : ux(ElemCos(b)), uz(ElemSin(b)), nx(ElemCos(b - 90)), nz(ElemSin(b - 90)) {}
    Vector3d At(float side, float along, float y) const {
        return {nx * side + ux * along, y, nz * side + uz * along};
    }
};

// A row is found by the element's modes[0]; a number without a row draws nothing.
struct StripScheme {
    int scheme;
    Look look;
};
// The tens choose the tint and the units its strength, with a higher unit lowering the weaker
// channels by 20, or by 40 in the last group. That last group is also additive and drawn on top.
constexpr StripScheme kStripSchemes[] = {
    {0, {225, 225, 255, kBlendAlpha, 0}},   {1, {205, 205, 255, kBlendAlpha, 0}},
    {2, {185, 185, 255, kBlendAlpha, 0}},   {10, {255, 255, 225, kBlendAlpha, 0}},
    {11, {255, 255, 205, kBlendAlpha, 0}},  {12, {255, 255, 185, kBlendAlpha, 0}},
    {20, {225, 255, 225, kBlendAlpha, 0}},  {21, {205, 255, 205, kBlendAlpha, 0}},
    {22, {185, 255, 185, kBlendAlpha, 0}},  {30, {105, 105, 255, kBlendAdditive, 1}},
    {31, {65, 65, 255, kBlendAdditive, 1}}, {32, {25, 25, 255, kBlendAdditive, 1}},
};

// The two rays of a type: the narrow one is filed first, then the wide one around the same
// direction.
struct RayLooks {
    float type;
    Look narrow, wide;
};
constexpr RayLooks kRayLooks[] = {
    {2.0f, {0, 0, 250, kBlendAdditive, 0}, {250, 250, 0, kBlendAdditive, 0}},
    {3.0f, {250, 250, 250, kBlendAdditive, 0}, {250, 250, 250, kBlendAlpha, 0}},
    {4.0f, {0, 0, 250, kBlendAdditive, 0}, {250, 250, 0, kBlendAlpha, 0}},
    {5.0f, {50, 50, 50, kBlendAdditive, 0}, {250, 250, 250, kBlendAlpha, 0}},
    {6.0f, {0, 0, 255, kBlendAdditive, 1}, {50, 50, 255, kBlendAdditive, 1}},
};
// Used when no row matches. Its own type number is never compared.
constexpr RayLooks kOtherRays = {
    0.0f, {0, 250, 250, kBlendAdditive, 0}, {250, 0, 0, kBlendAdditive, 0}};

bool Drawn(const PrimElement& e) {
    return e.state == 1 && e.alpha > 0;
}

} // namespace

// Adds the element's alpha and the arguments that are the same for all shapes here. The array
// reference makes the compiler insist on exactly four corners.
void CEffectPrim::FileLooked(int* count, const PrimElement& e, const Vector3d (&c)[4], uint8_t red,
                             uint8_t green, uint8_t blue, int blend, uint8_t onTop,
                             const Matrix& viewMatrix) {
    FileLook(count, e.alpha, c, viewMatrix, blend, 0, 0, red, green, blue, onTop);
}

void CEffectPrim::RenderWall(const Matrix& viewMatrix) {
    int count = 0;
    for (const PrimElement& e : m_elements) {
        if (!Drawn(e))
            continue;
        const float g = e.limit, type = e.values[0];
        const Look look = type == 1.0f   ? Look{255, 155, 155, kBlendAlpha, 0}
                          : type == 2.0f ? Look{155, 255, 155, kBlendAlpha, 0}
                          : type == 3.0f ? Look{255, 255, 100, kBlendAdditive, 0}
                          : type == 4.0f ? Look{255, 150, 150, kBlendAdditive, 0}
                                         : Look{255, 255, 255, kBlendAdditive, 0};
        // The vel field holds the wall's second foot point, not a speed. The heights of both
        // points are ignored: the wall stands on y = 0 and rises to -g. The corners go round the
        // outline, since another order would cross the quad over itself.
        const Vector3d c[4] = {{e.pos.x, 0.0f, e.pos.z},
                               {e.vel.x, 0.0f, e.vel.z},
                               {e.vel.x, -g, e.vel.z},
                               {e.pos.x, -g, e.pos.z}};
        FileLooked(&count, e, c, look.red, look.green, look.blue, look.blend, 0, viewMatrix);
    }
}

void CEffectPrim::RenderGroundStrip(const Matrix& viewMatrix) {
    int count = 0;
    for (const PrimElement& e : m_elements) {
        if (!Drawn(e))
            continue;
        const GroundAxes g(e.angle2);
        // s is the sideways distance of the strip's centre line, w half its width and l half its
        // length: s = 10 and w = 2 cover 8 to 12.
        const float s = e.values[0], w = e.limit, l = e.radius;
        const Vector3d c[4] = {g.At(s - w, l, 0.0f), g.At(s - w, -l, 0.0f), g.At(s + w, -l, 0.0f),
                               g.At(s + w, l, 0.0f)};
        FileLooked(&count, e, c, 255, 255, 255, kBlendAlpha, 0, viewMatrix);
    }
}

void CEffectPrim::RenderSlidingStrip(const Matrix& viewMatrix) {
    int count = 0;
    for (const PrimElement& e : m_elements) {
        if (!Drawn(e))
            continue;
        const StripScheme* scheme = nullptr;
        // The scan does not stop at a match, which is harmless because each number occurs once.
        for (const StripScheme& s : kStripSchemes) {
            if (s.scheme == e.modes[0])
                scheme = &s;
        }
        if (!scheme)
            continue;
        const GroundAxes g(e.angle2);
        const float s = e.values[0], w = e.limit, pivot = e.radius;
        // The segment spans B to B + Q of a scale on which the primitive sits at the pivot.
        const float a0 = e.values[1] - pivot, a1 = e.values[1] + e.values[2] - pivot;
        // With a pivot of 50, a start of 30 and a length of 40, the strip runs from -20 to 20
        // along the heading. All corners lie 6 above the primitive's level.
        const Vector3d c[4] = {g.At(s - w, a1, -6.0f), g.At(s - w, a0, -6.0f),
                               g.At(s + w, a0, -6.0f), g.At(s + w, a1, -6.0f)};
        const Look& k = scheme->look;
        FileLooked(&count, e, c, k.red, k.green, k.blue, k.blend, k.onTop, viewMatrix);
    }
}

void CEffectPrim::RenderDoubleRay(const Matrix& viewMatrix) {
    int count = 0;
    for (const PrimElement& e : m_elements) {
        if (!Drawn(e))
            continue;
        const float type = e.values[4], a = e.radius, d = e.values[0];
        const float ce = ElemCos(e.heading), se = ElemSin(e.heading);
        // A point on a circle of radius a about (0, d, 0). Heading 0 keeps the circle level; at 90
        // it stands upright, with the cosine part going into y.
        const auto point = [&](int x) {
            const float cx = ElemCos(x);
            return Vector3d{ce * a * cx, d + se * a * cx, a * ElemSin(x)};
        };
        const RayLooks* looks = &kOtherRays;
        for (const RayLooks& r : kRayLooks) {
            if (r.type == type)
                looks = &r;
        }
        const bool thin = type == 2.0f;
        const Vector3d root = {0.0f, d, 0.0f};
        // Half widths in degrees, so a ray widens with the radius: the usual pair spans 4 and 10
        // degrees, the thin pair 2 and 4.
        const int widths[2] = {thin ? 1 : 2, thin ? 2 : 5};
        const Look* rays[2] = {&looks->narrow, &looks->wide};
        for (int r = 0; r < 2; ++r) {
            // The root fills two corners, which folds the quad into a triangle.
            const Vector3d c[4] = {point(e.angle2 - widths[r]), point(e.angle2 + widths[r]), root,
                                   root};
            const Look& k = *rays[r];
            FileLooked(&count, e, c, k.red, k.green, k.blue, k.blend, k.onTop, viewMatrix);
        }
    }
}

void CEffectPrim::RenderCrossedSpike(const Matrix& viewMatrix) {
    int count = 0;
    // Each channel truncated, its low byte used.
    const auto channel = [](float v) { return uint8_t(int(v) & 0xFF); };
    for (const PrimElement& e : m_elements) {
        if (!Drawn(e))
            continue;
        // The length swings with the sine of e.angle between 0 and twice the radius: a radius of
        // 10 gives 15 at 30 degrees and 0 at 270. m is taken off the height of base and tip alike,
        // so it raises the whole spike.
        const float c = e.radius, h = c + ElemSin(e.angle) * c, m = e.values[3];
        const float cp = ElemCos(e.angle2);
        const Vector3d tip = {h * cp * ElemCos(e.heading), h * ElemSin(e.angle2) - m,
                              h * cp * ElemSin(e.heading)};
        // The tip appears twice to make triangles. Their bases, each one unit long, lie along x
        // and along z and do not turn with the heading; only the tip does.
        const Vector3d across[4] = {{0.5f, -m, 0.0f}, tip, tip, {-0.5f, -m, 0.0f}};
        const Vector3d along[4] = {{0.0f, -m, 0.5f}, tip, tip, {0.0f, -m, -0.5f}};
        // A value of 300.7 becomes 300 and then 44, so channels outside 0 to 255 wrap instead of
        // saturating.
        const uint8_t red = channel(e.values[0]), green = channel(e.values[1]),
                      blue = channel(e.values[2]);
        FileLooked(&count, e, across, red, green, blue, kBlendAdditive, 0, viewMatrix);
        FileLooked(&count, e, along, red, green, blue, kBlendAdditive, 0, viewMatrix);
    }
}
