// Five small behaviours: streaks that fly in to the centre, spin and then circle slowly; a
// hovering flicker whose corners jump at random on every draw; a glow hanging from a point that
// follows the owner at a fixed height; a flat chevron of two blades that fades in, holds and fades
// out; and turning, fading pulse squares.
#include <algorithm>
#include <cmath>

#include "effects/byid/vel_effect.h"
#include "effects/prim/effect_prim.h"
#include "effects/prim/element_steps.h"
#include "effects/prim/prim_blend.h"
#include "effects/prim/tilted_point.h"

namespace {

// Kept in modes[0]. A streak moves only forward through these states, and modes[1] counts the
// steps of the spin.
enum StreakState { kFlyingIn = 0, kSpinning = 1, kCircling = 2 };

constexpr float kSpinDistance = 12.0f;
// A value of modes[4] that selects the quick fade in UpdateAnchoredGlow, not a number of steps.
constexpr int kFastFadeIn = 31;

struct StreakColours {
    PrimRgb needle, glow;
};

// By the element's colour scheme; a scheme past the table draws nothing.
constexpr StreakColours kStreakColours[] = {
    {{0, 250, 250}, {250, 0, 0}},
    {{250, 250, 250}, {250, 250, 0}},
    {{250, 100, 100}, {255, 166, 210}},
    {{200, 200, 255}, {5, 5, 255}},
};

bool Drawn(const PrimElement& e) {
    return e.state == 1 && e.alpha > 0;
}

struct GlowPass {
    PrimRgb colour;
    int blend;
    bool orderA; // corners (C1, C2, C3, C4), else (C2, C1, C4, C3)
};

// Two shapes are drawn per element: a fixed one of size radius, then a pulsing one. The first
// takes its passes from index 0, the second from index 0 or, when secondSameAsFirst is false, from
// index 1. Start plus count must stay within the two passes. Scheme 19 gives each shape one pass
// of its own, 20 gives both shapes both passes, and 21 draws no second shape.
struct GlowScheme {
    int scheme;
    GlowPass passes[2];
    int firstShapePasses, secondShapePasses;
    bool secondSameAsFirst;
};

constexpr GlowScheme kGlowSchemes[] = {
    {0, {{{255, 255, 255}, kBlendAlpha, true}, {}}, 1, 1, true},
    {3, {{{255, 255, 255}, kBlendAlpha, true}, {}}, 1, 1, true},
    {19,
     {{{205, 255, 205}, kBlendAdditive, false}, {{105, 255, 105}, kBlendAdditive, false}},
     1,
     1,
     false},
    {20,
     {{{255, 5, 5}, kBlendAdditive, false}, {{255, 155, 155}, kBlendAdditive, false}},
     2,
     2,
     true},
    {21, {{{225, 255, 225}, kBlendAlpha, false}, {}}, 1, 0, true},
};

// Null for a scheme without a row; RenderAnchoredFacingRect then skips the element.
const GlowScheme* FindGlowScheme(uint8_t scheme) {
    for (const GlowScheme& s : kGlowSchemes) {
        if (s.scheme == scheme)
            return &s;
    }
    return nullptr;
}

} // namespace

bool CEffectPrim::UpdateSwirlingStreaks() {
    m_pos = m_owner->m_pos;
    for (PrimElement& e : m_elements) {
        if (e.state != 1 || ++e.frame <= 0)
            continue;
        if (e.frame < 20)
            RaiseAlpha(e.alpha, 5, 255);
        // Measured before this step's move, so a streak that crosses the spin distance now changes
        // state on the next step.
        const float d = std::sqrt(e.pos.x * e.pos.x + e.pos.y * e.pos.y + e.pos.z * e.pos.z);
        if (e.modes[0] == kFlyingIn && d < kSpinDistance) {
            e.modes[0] = kSpinning;
            e.modes[1] = 0;
        }
        if (e.modes[0] == kSpinning) {
            e.angle2 = WrapUp(e.angle2 + 9);
            e.heading = WrapUp(e.heading);
            // The spin lasts ten steps and turns angle2 by 90. The tenth also runs the circling
            // branch, which takes 3 back, for a net turn of 87.
            if (++e.modes[1] >= 10)
                e.modes[0] = kCircling;
            LowerAlpha(e.alpha, 2);
            e.radius *= 0.99f;
        }
        // Also on the step that left the spin.
        if (e.modes[0] == kCircling) {
            e.angle2 = WrapDown(e.angle2 - 3);
            e.heading = WrapUp(e.heading + 1);
            // Until frame 300 a circling streak keeps its size and brightness; afterwards it loses
            // one percent of its radius a step while fading.
            if (e.frame > 300) {
                LowerAlpha(e.alpha, 1);
                e.radius *= 0.99f;
            }
        }
        // The two angles give a unit direction and the streak moves against it by values[1] a
        // step: with both at 0, x falls by that amount. The move runs in all three states, so it
        // is the change of the angles that bends a straight flight into a circle.
        const float ca = ElemCos(e.angle2), v = e.values[1];
        e.pos.x -= ca * ElemCos(e.heading) * v;
        e.pos.y -= ca * ElemSin(e.heading) * v;
        e.pos.z -= ElemSin(e.angle2) * v;
    }
    return true;
}

void CEffectPrim::RenderStreakNeedles(const Matrix& viewMatrix) {
    int count = 0;
    for (const PrimElement& e : m_elements) {
        // The size test must come before the lookup below, since modes[2] is used directly as the
        // table index.
        if (!Drawn(e) || e.modes[2] >= std::size(kStreakColours))
            continue;
        const StreakColours& k = kStreakColours[e.modes[2]];
        const int a = e.angle2;
        // Thin strips across the tilted circle's whole diameter, along the flight.
        const auto strip = [&](int spread, const PrimRgb& colour) {
            Vector3d c[4];
            // For a = 0 and spread 2 the corners lie at 358, 2, 178 and 182: a short edge at each
            // end of the diameter. The width is twice the radius times the sine of the spread, so
            // at radius 10 the needle is about 0.7 wide and the glow about 2.8.
            const int turns[4] = {-spread, spread, -180 - spread, 180 + spread};
            for (int n = 0; n < 4; ++n) {
                c[n] = TiltedPoint(e, WrapDegree(a + turns[n]), e.radius);
                c[n].Add(e.pos);
            }
            AddPrimQuad(&count, e.alpha, c[0], c[1], c[2], c[3], viewMatrix, kBlendAdditive, 0, 0,
                        colour.red, colour.green, colour.blue, 0.0f, 1.0f, 0.0f, 1.0f, 0);
        };
        strip(2, k.needle);
        strip(8, k.glow);
    }
}

bool CEffectPrim::UpdateHoveringFlicker() {
    CameraFacingStep();
    m_pos = m_owner->m_pos;
    PrimElement& e = m_elements[0];
    if (e.state != 1)
        return true;
    ++e.frame;
    e.values[8] = WrapUpF(e.values[8] + 5.0f);
    e.heading = WrapUp(e.heading + 1);
    e.pos.x = m_pos.x;
    e.pos.z = m_pos.z;
    // For this behaviour vel.y is a base height, not a speed. It lies 6 above the owner because y
    // grows downwards, and the bob of 3 either way keeps the element between 3 and 9 above. It
    // must be set before pos.y, which reads it.
    e.vel.y = m_pos.y - 6.0f;
    e.pos.y = ElemSin(e.heading) * 3.0f + e.vel.y;
    return true;
}

void CEffectPrim::RenderJaggedFacingSquare(const Matrix& viewMatrix) {
    int count = 0;
    // Read from the first element and applied to the glow of every element drawn.
    const bool blueGlow = m_elements[0].modes[1] == 1;
    for (PrimElement& e : m_elements) {
        if (!Drawn(e))
            continue;
        // The update advances this phase for element 0 only, so the range is checked here for
        // whichever element is drawn, before PulseSize is called.
        if (e.values[8] >= 360.0f || e.values[8] < 0.0f)
            e.values[8] = 0.0f;
        const float f = PulseSize(e);
        // The corners jump at random on every draw, from the one shared generator.
        int t[4] = {WrapDegree(e.angle), 0, 0, 0};
        // Each corner lies 85 plus a random part after the one before. From a first corner at 0,
        // remainders of 0, 15 and 7 give 85, 185 and 277, and the last side closes whatever is
        // left of the turn.
        for (int n = 1; n < 4; ++n)
            t[n] = WrapDegree(t[n - 1] + Rand() % 16 + 85);
        Vector3d c[4];
        for (int n = 0; n < 4; ++n)
            c[n] = GroundDir(t[n], f);
        // Turn first, then move: adding the position before this would make the turn act on the
        // offset from the origin as well as on the shape.
        FaceCamera(c);
        for (Vector3d& p : c)
            p.Add(e.pos);
        const int8_t texture = int8_t(e.modes[0]);
        AddPrimQuad(&count, e.alpha, c[1], c[0], c[3], c[2], viewMatrix, kBlendAlpha, texture, 1,
                    255, 255, 255, 0.0f, 1.0f, 0.0f, 1.0f, 0);
        // Four half-bright additive copies, pushed 0.2 either way along x and z, form a rim around
        // the square. They reuse the same random corners, so the rim jumps with it.
        const Vector3d shifts[4] = {{0.2f, 0, 0}, {-0.2f, 0, 0}, {0, 0, 0.2f}, {0, 0, -0.2f}};
        for (const Vector3d& shift : shifts) {
            Vector3d g[4];
            for (int n = 0; n < 4; ++n) {
                g[n] = c[n];
                g[n].Add(shift);
            }
            AddPrimQuad(&count, int16_t(e.alpha / 2), g[1], g[0], g[3], g[2], viewMatrix,
                        kBlendAdditive, texture, 1, blueGlow ? 5 : 255, blueGlow ? 5 : 255, 255,
                        0.0f, 1.0f, 0.0f, 1.0f, 0);
        }
    }
}

bool CEffectPrim::UpdateAnchoredGlow() {
    CameraFacingStep();
    m_pos = m_owner->m_pos;
    PrimElement& e = m_elements[0];
    if (e.state != 1)
        return true;
    ++e.frame;
    // From alpha 0 the quick fade gains 8 on steps 1 to 29 and ends at 232. The slow one gains 3
    // and stops at 60 after 20 steps; its cap also pulls a brighter start down to 60.
    if (e.modes[4] == kFastFadeIn) {
        if (e.frame < 30)
            e.alpha = int16_t(e.alpha + 8);
    } else if (e.frame < 30) {
        e.alpha = int16_t(std::min(e.alpha + 3, 60));
    }
    e.alpha = int16_t(std::clamp<int>(e.alpha, 0, 255));
    e.values[8] = WrapUpF(e.values[8] + 1.0f);
    // The point follows the owner across the ground at its own fixed height.
    e.pos = {m_pos.x, e.vel.y, m_pos.z};
    return true;
}

void CEffectPrim::RenderAnchoredFacingRect(const Matrix& viewMatrix) {
    int count = 0;
    for (const PrimElement& e : m_elements) {
        if (!Drawn(e))
            continue;
        const GlowScheme* scheme = FindGlowScheme(e.modes[2]);
        if (!scheme)
            continue;
        const auto shape = [&](float w, int passes, int firstPass) {
            Vector3d c[4];
            RectShape(e, w, c);
            // The corner or edge farthest along z hangs at the origin.
            const float top = std::max({c[0].z, c[1].z, c[2].z, c[3].z});
            for (Vector3d& p : c)
                p.z -= top;
            FaceCamera(c);
            for (Vector3d& p : c)
                p.Add(e.pos);
            for (int pass = firstPass; pass < firstPass + passes; ++pass) {
                const GlowPass& g = scheme->passes[pass];
                // The second order walks round the same corners in the opposite direction.
                const int o[4] = {g.orderA ? 0 : 1, g.orderA ? 1 : 0, g.orderA ? 2 : 3,
                                  g.orderA ? 3 : 2};
                AddPrimQuad(&count, e.alpha, c[o[0]], c[o[1]], c[o[2]], c[o[3]], viewMatrix,
                            int16_t(g.blend), int8_t(e.modes[0]), 1, g.colour.red, g.colour.green,
                            g.colour.blue, 0.0f, 1.0f, 0.0f, 1.0f, 0);
            }
        };
        shape(e.radius, scheme->firstShapePasses, 0);
        shape(PulseSize(e), scheme->secondShapePasses, scheme->secondSameAsFirst ? 0 : 1);
    }
}

bool CEffectPrim::UpdateFlatChevron() {
    CameraFacingStep();
    for (PrimElement& e : m_elements) {
        if (e.state != 1)
            continue;
        ++e.frame;
        // Steps 1 to 15 raise alpha, 16 to 20 leave it alone, and the fade begins at 21. At 13 a
        // step a start from 0 reaches 195, short of the cap.
        if (e.frame < 16) {
            RaiseAlpha(e.alpha, 13, 255);
        } else if (e.frame > 20) {
            LowerOrEnd(e, 3);
        }
    }
    return true;
}

void CEffectPrim::RenderFlatChevron(const Matrix& viewMatrix) {
    int count = 0;
    for (const PrimElement& e : m_elements) {
        if (!Drawn(e))
            continue;
        const float reach = e.values[0], width = e.limit;
        const Vector3d centre = {0.0f, -6.0f, 0.0f};
        const PrimRgb faint = e.modes[0] == 1 ? PrimRgb{255, 89, 182} : PrimRgb{255, 255, 255};
        const PrimRgb strong = e.modes[0] == 1   ? PrimRgb{255, 25, 25}
                               : e.modes[0] == 2 ? PrimRgb{255, 255, 255}
                                                 : PrimRgb{25, 25, 255};
        // The blades point 25 to either side of angle2, so for angle2 = 90 they lie at 65 and 115,
        // with 50 between them.
        for (int side : {-25, 25}) {
            const int b = WrapDegree(e.angle2 + side);
            const Vector3d tip = {reach * ElemCos(b), -6.0f, reach * ElemSin(b)};
            Vector3d edge = tip;
            // The tip is shifted sideways, a quarter turn from the blade's direction, so limit
            // sets how wide the blade is at its outer end. The quads below use the centre for both
            // first and last corner, which collapses them to triangles.
            edge.Add(GroundDir(WrapDegree(b - 90), width));
            AddPrimQuad(&count, int16_t(e.alpha / 4), centre, edge, tip, centre, viewMatrix,
                        kBlendAlpha, 0, 0, faint.red, faint.green, faint.blue, 0.0f, 1.0f, 0.0f,
                        1.0f, 1);
            AddPrimQuad(&count, e.alpha, centre, edge, tip, centre, viewMatrix, kBlendAdditive, 0,
                        0, strong.red, strong.green, strong.blue, 0.0f, 1.0f, 0.0f, 1.0f, 1);
        }
    }
}

bool CEffectPrim::UpdateTurningPulseSquares() {
    m_pos = m_owner->m_pos;
    // Elements 0 and 1 only, whatever their state.
    for (int i = 0; i < 2; ++i) {
        PrimElement& e = m_elements[i];
        ++e.frame;
        e.angle2 = WrapUp(e.angle2 + 3);
        // Runs for 25 steps, counting the one at m_lifetime. At 8 a step that removes 200.
        if (e.frame > m_lifetime - 25)
            LowerAlpha(e.alpha, 8);
    }
    return true;
}
