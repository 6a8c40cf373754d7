// Camera-facing squares and rectangles at the elements: glowing plates, sparks and flashes in
// one of a set of fixed colour schemes. These also fix the drawing conventions that the other
// element draws follow: corners built flat around the origin, turned to the camera by the angles
// in elements 0 and 1, element angles wrapped before they index the tables.
#include <cstring>
#include <iterator>
#include <utility>

#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_blend.h"
#include "effects/prim/prim_world.h"

namespace {

// The pulse moves a size by this share of the radius either way, so a radius of 10 runs between
// 9.5 and 10.5.
constexpr float kPulseShare = 0.05f;

struct Colour {
    uint8_t red, green, blue;
};

struct SquareScheme {
    int scheme;
    int subScheme; // scheme 9 only; -1 otherwise
    Colour colour;
    int blend;
    bool orderA; // corners in order (P0, P1, P2, P3), else (P1, P0, P3, P2)
    bool halfAlpha;
};

// The schemes of the facing squares; an unlisted one draws nothing.
constexpr SquareScheme kSquareSchemes[] = {
    {0, -1, {255, 255, 255}, 1, true, false},   {1, -1, {150, 150, 250}, 0, true, false},
    {2, -1, {130, 130, 250}, 0, false, false},  {3, -1, {200, 200, 100}, 0, false, false},
    {4, -1, {255, 255, 255}, 1, false, false},  {7, -1, {255, 255, 255}, 0, false, false},
    {8, -1, {135, 255, 135}, 1, false, false},  {9, 1, {255, 135, 135}, 1, false, false},
    {9, 2, {255, 205, 135}, 1, false, false},   {9, 3, {255, 255, 135}, 1, false, false},
    {9, 4, {255, 255, 255}, 1, false, false},   {9, 5, {135, 135, 255}, 1, false, false},
    {9, 6, {255, 255, 255}, 0, false, false},   {10, -1, {250, 250, 150}, 0, false, false},
    {11, -1, {220, 250, 220}, 0, false, false}, {12, -1, {252, 171, 143}, 1, false, false},
    {13, -1, {250, 100, 100}, 0, false, false}, {14, -1, {94, 0, 0}, 1, false, false},
    {15, -1, {255, 200, 255}, 1, true, false},  {16, -1, {0, 0, 0}, 1, false, false},
    {17, -1, {255, 180, 180}, 1, false, false}, {18, -1, {255, 255, 255}, 0, false, true},
    {23, -1, {255, 255, 255}, 0, false, false},
};

// A row with subScheme -1 takes any sub-scheme. Scheme 9 has rows for 1 to 6 alone, so scheme 9
// with sub-scheme 7 gives null, which the caller must test.
const SquareScheme* FindSquareScheme(int scheme, int subScheme) {
    for (const SquareScheme& s : kSquareSchemes) {
        if (s.scheme == scheme && (s.subScheme == -1 || s.subScheme == subScheme))
            return &s;
    }
    return nullptr;
}

struct RectScheme {
    int scheme;
    bool straightOrder; // corners in order (C1, C2, C3, C4), else (C2, C1, C4, C3)
    Colour first;
    int blend;
    bool twice; // a second quad on the same corners
    Colour second;
};

// The schemes of the facing rectangles; an unlisted one draws nothing.
constexpr RectScheme kRectSchemes[] = {
    {0, true, {255, 255, 255}, 1, false, {}},
    {3, true, {255, 255, 255}, 1, false, {}},
    {2, false, {130, 130, 250}, 0, false, {}},
    {4, false, {255, 255, 255}, 0, false, {}},
    {5, false, {125, 255, 125}, 0, false, {}},
    {10, false, {150, 150, 150}, 0, false, {}},
    {12, false, {50, 50, 50}, 0, false, {}},
    {15, false, {51, 153, 153}, 0, false, {}},
    {16, false, {255, 255, 255}, 1, false, {}},
    {17, false, {255, 255, 255}, 0, false, {}},
    {18, false, {5, 5, 255}, 0, true, {155, 155, 255}},
    {19, false, {5, 255, 5}, 0, true, {155, 255, 155}},
    {20, false, {255, 5, 5}, 0, true, {255, 155, 155}},
};

const RectScheme* FindRectScheme(int scheme) {
    for (const RectScheme& s : kRectSchemes) {
        if (s.scheme == scheme)
            return &s;
    }
    return nullptr;
}

struct GlowType {
    int type;
    Colour main;
    bool mainFollowsVariant; // additive when the variant is 1, opaque otherwise
    Colour inner;
};

// Colour types of the orbiting glow; the last row serves every other type.
constexpr GlowType kGlowTypes[] = {
    {1, {68, 42, 30}, false, {255, 255, 255}},    {10, {255, 50, 50}, true, {255, 50, 50}},
    {11, {200, 200, 50}, true, {200, 200, 50}},   {12, {50, 50, 255}, true, {50, 50, 255}},
    {13, {255, 255, 255}, true, {100, 150, 100}}, {20, {40, 40, 255}, false, {150, 150, 255}},
    {21, {40, 40, 255}, false, {250, 250, 255}},  {-1, {0, 0, 255}, false, {255, 255, 0}},
};

const GlowType& FindGlowType(int type) {
    for (const GlowType& g : kGlowTypes) {
        if (g.type == type)
            return g;
    }
    // The fallback is taken by its position, not by its type of -1, so a new row has to go in
    // before it.
    return kGlowTypes[std::size(kGlowTypes) - 1];
}

// Colours of the square pairs by the element's colour type; the last row serves every other.
constexpr Colour kPairColours[] = {
    {70, 70, 255}, {255, 70, 70}, {70, 255, 70}, {255, 255, 90}, {255, 70, 255}};

// Four corners at distance r in the horizontal plane at a, a + 90, a + 180 and a + 270.
void SquareCorners(Vector3d (&corners)[4], int a, float r) {
    for (int i = 0; i < 4; ++i) {
        // The sum can pass 359, as 180 + 270 = 450 does, so it is wrapped before the lookup. With
        // a = 0 and r = 2 the corners are (2, 0, 0), (0, 0, 2), (-2, 0, 0) and (0, 0, -2).
        const int angle = WrapDegree(a + 90 * i);
        corners[i] = {r * ElemCos(angle), 0.0f, r * ElemSin(angle)};
    }
}

} // namespace

// The scheme comes from element 0 and serves all elements, while the texture is each element's own
// modes[0]. The draw also writes to the elements, correcting their alpha and phase.
void CEffectPrim::RenderFacingSquare(const Matrix& viewMatrix) {
    int count = 0;
    const bool dimWorld = std::strcmp(PrimWorldName(), "ecl_fild01.rsw") == 0;
    const SquareScheme* scheme = FindSquareScheme(m_elements[0].modes[2], m_elements[0].modes[3]);
    for (PrimElement& e : m_elements) {
        if (e.state != 1 || e.alpha <= 0)
            continue;
        // The cap is stored in the element, not just used for this quad, so later steps carry on
        // from the lowered alpha.
        if (dimWorld && e.alpha > 100)
            e.alpha = 100;
        // A phase out of range restarts at 0 instead of keeping its remainder: 365 becomes 0, not
        // 5. PulseSize looks up its sine, so this has to come first.
        if (e.values[8] >= 360.0f || e.values[8] < 0.0f)
            e.values[8] = 0.0f;
        if (!scheme)
            continue;
        Vector3d p[4];
        SquareCorners(p, e.angle, PulseSize(e));
        // The shift is made while the corners are still flat, so it turns with the square instead
        // of running along the world's x axis.
        if (e.values[9] == 10.0f) {
            for (Vector3d& c : p)
                c.x += 4.0f;
        }
        // The turn is about the origin, so the position is added only afterwards; in the other
        // order the square would swing away from its place.
        FaceCamera(p);
        for (Vector3d& c : p)
            c.Add(e.pos);
        const int16_t alpha = scheme->halfAlpha ? int16_t(e.alpha / 2) : e.alpha;
        const Colour& k = scheme->colour;
        if (scheme->orderA)
            AddPrimQuad(&count, alpha, p[0], p[1], p[2], p[3], viewMatrix, int16_t(scheme->blend),
                        int8_t(e.modes[0]), 1, k.red, k.green, k.blue, 0.0f, 1.0f, 0.0f, 1.0f, 0);
        else
            AddPrimQuad(&count, alpha, p[1], p[0], p[3], p[2], viewMatrix, int16_t(scheme->blend),
                        int8_t(e.modes[0]), 1, k.red, k.green, k.blue, 0.0f, 1.0f, 0.0f, 1.0f, 0);
    }
}

float CEffectPrim::PulseSize(const PrimElement& e) {
    return e.radius + ElemSinF(e.values[8]) * e.radius * kPulseShare;
}

void CEffectPrim::RectShape(const PrimElement& e, float w, Vector3d (&c)[4]) {
    // For any other values[10] the steps stay zero and the four corners fall on one point, a quad
    // without area.
    int steps[3] = {0, 0, 0};
    if (e.values[10] == 0.0f)
        steps[0] = steps[1] = steps[2] = 90;
    else if (e.values[10] == 1.0f)
        steps[0] = 60, steps[1] = 120, steps[2] = 60;
    else if (e.values[10] == 2.0f)
        steps[0] = 130, steps[1] = 50, steps[2] = 130;
    int a = WrapDegree(e.angle);
    for (int i = 0; i < 4; ++i) {
        if (i > 0)
            a = WrapDegree(a - steps[i - 1]);
        c[i] = {w * ElemCos(a), 0.0f, w * ElemSin(a)};
    }
}

// Unlike in RenderFacingSquare, each element picks its own scheme. The elements are const here, so
// the phase in values[8] is used as it stands and the update steps have to keep it in range.
void CEffectPrim::RenderFacingRect(const Matrix& viewMatrix) {
    int count = 0;
    for (const PrimElement& e : m_elements) {
        if (e.state != 1 || e.alpha <= 0)
            continue;
        Vector3d c[4];
        RectShape(e, PulseSize(e), c);
        const int scheme = int8_t(e.modes[2]);
        for (Vector3d& p : c) {
            // These offsets are applied before the camera turn, so they follow the rectangle's own
            // plane.
            if (scheme == 3) {
                p.x += 3.1f;
                p.z += 6.0f;
            } else if (scheme >= 17) {
                p.z += 6.0f;
            }
        }
        FaceCamera(c);
        for (Vector3d& p : c)
            p.Add(e.pos);
        const RectScheme* s = FindRectScheme(scheme);
        if (!s)
            continue;
        const Vector3d* q[4] = {&c[0], &c[1], &c[2], &c[3]};
        if (!s->straightOrder) {
            std::swap(q[0], q[1]);
            std::swap(q[2], q[3]);
        }
        for (int pass = 0; pass < (s->twice ? 2 : 1); ++pass) {
            const Colour& k = pass == 0 ? s->first : s->second;
            AddPrimQuad(&count, e.alpha, *q[0], *q[1], *q[2], *q[3], viewMatrix, int16_t(s->blend),
                        int8_t(e.modes[0]), 1, k.red, k.green, k.blue, 0.0f, 1.0f, 0.0f, 1.0f, 0);
        }
    }
}

// Only element 0 is drawn, in layers from the largest to the smallest. Type 21 has four, at 3.0,
// 1.7, 1.0 and 0.5 times the radius, type 20 has three and the other types two. modes[0] is the
// colour type here, not a texture.
void CEffectPrim::RenderGlowSquares(const Matrix& viewMatrix) {
    const PrimElement& e = m_elements[0];
    if (e.state != 1 || e.alpha <= 0)
        return;
    const int type = e.modes[0];
    const float r = e.radius, s = ElemSinF(e.values[8]);
    int count = 0;
    const auto square = [&](float size, int16_t alpha, const Colour& k, int blend) {
        // The pulse is a share of the full radius, not of the layer: with r = 10 and a sine of 1
        // the inner layer goes from 5 to 5.5 and the main one from 10 to 10.5.
        const float q = r * size + s * r * kPulseShare;
        Vector3d c[4] = {{q, 0, 0}, {0, 0, q}, {-q, 0, 0}, {0, 0, -q}};
        FaceCamera(c);
        for (Vector3d& p : c)
            p.Add(e.pos);
        AddPrimQuad(&count, alpha, c[0], c[1], c[2], c[3], viewMatrix, int16_t(blend), 0, 0, k.red,
                    k.green, k.blue, 0.0f, 1.0f, 0.0f, 1.0f, 0);
    };
    constexpr Colour kBlue = {0, 0, 255};
    if (type == 21) {
        square(3.0f, int16_t(e.alpha / 2), kBlue, kBlendAdditive);
        square(1.7f, e.alpha, kBlue, kBlendAdditive);
    } else if (type == 20) {
        square(1.3f, e.alpha, kBlue, kBlendAdditive);
    }
    const GlowType& glow = FindGlowType(type);
    const int mainBlend =
        glow.mainFollowsVariant ? (m_variant == 1 ? kBlendAdditive : kBlendOpaque) : kBlendAdditive;
    square(1.0f, e.alpha, glow.main, mainBlend);
    square(0.5f, e.alpha, glow.inner, kBlendAdditive);
}

// The second square of each pair stands at vel, which holds a position here, with its corners half
// a unit nearer the centre and half the alpha.
void CEffectPrim::RenderSquarePair(const Matrix& viewMatrix) {
    int count = 0;
    for (const PrimElement& e : m_elements) {
        // The colour is fetched anew for each element because the textured case below overwrites
        // it with white.
        Colour colour = kPairColours[e.modes[0] < 4 ? e.modes[0] : 4];
        const int8_t texture = int8_t(e.modes[3]);
        if (e.state != 1 || e.alpha <= 0)
            continue;
        for (int i = 0; i < 2; ++i) {
            Vector3d c[4];
            SquareCorners(c, e.heading, i == 0 ? e.limit : e.limit - 0.5f);
            FaceCamera(c);
            for (Vector3d& p : c)
                p.Add(i == 0 ? e.pos : e.vel);
            int alpha = i == 0 ? e.alpha : e.alpha / 2;
            if (e.modes[3] != 0) {
                colour = {255, 255, 255};
                // This comes on top of the halving: an alpha of 200 gives 50 for the first square
                // and 25 for the second.
                alpha /= 4;
            }
            AddPrimQuad(&count, int16_t(alpha), c[0], c[1], c[2], c[3], viewMatrix, kBlendAdditive,
                        texture, 1, colour.red, colour.green, colour.blue, 0.0f, 1.0f, 0.0f, 1.0f,
                        0);
        }
    }
}
