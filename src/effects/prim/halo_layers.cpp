// Halos of ten camera-facing squares of growing size stacked on one centre, each layer with its
// own alpha, and a square that orbits on a circle and spins in a vertical plane.
#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_blend.h"
#include "effects/prim/prim_world.h"

namespace {

// Takes off one turn at most, so the input must be below 720; a heading under 360 plus 270 meets
// that.
int Reduced(int a) {
    return a >= 360 ? a - 360 : a;
}

} // namespace

void CEffectPrim::HaloLayer(int* count, const PrimElement& e, float size, const int (&angles)[4],
                            float scale, float lift, int16_t alpha, int blend, PrimRgb colour,
                            const Matrix& viewMatrix) {
    Vector3d c[4];
    // The square is built flat at y = 0 and then turned by FaceCamera. values[0] is added before
    // the turn and outside the scale, so the sideways shift turns with the view and a larger scale
    // does not move the centre.
    for (int k = 0; k < 4; ++k)
        c[k] = {size * ElemCos(angles[k]) * scale + e.values[0], 0.0f,
                size * ElemSin(angles[k]) * scale};
    FaceCamera(c);
    // Lift is applied after the turn, so it shifts the square along y by the same amount whatever
    // the view.
    for (Vector3d& p : c)
        p.y -= lift;
    AddPrimQuad(count, alpha, c[1], c[0], c[3], c[2], viewMatrix, int16_t(blend),
                int8_t(e.modes[0]), 0, colour.red, colour.green, colour.blue, 0.0f, 1.0f, 0.0f,
                1.0f, 0);
}

void CEffectPrim::RenderHaloLayers(const Matrix& viewMatrix) {
    static constexpr int kSquare[4] = {45, 135, 225, 315};
    static constexpr int kNarrow[4] = {35, 145, 215, 325};
    int count = 0;
    for (const PrimElement& e : m_elements) {
        if (e.state != 1)
            continue;
        const int t = e.modes[4];
        const bool fine = t == 2 || t == 4 || t == 5;
        const bool narrow = t == 6 || t == 7;
        const float lift = t == 2 || t == 4 || narrow ? 40.0f : 30.0f;
        const int(&angles)[4] = narrow ? kNarrow : kSquare;
        // Layers go from the smallest to the largest: without radius, sizes run 0, 3, ..., 27, or
        // 0, 1, ..., 9 for the fine kinds. Alpha comes from values[n], with n from 1 to 10 because
        // values[0] is the shift.
        for (int n = 10; n >= 1; --n) {
            const float size = float(fine ? 10 - n : 30 - 3 * n) + e.radius;
            const int w = int(e.values[n]);
            if (w > 0) {
                // Kind 3 gets its innermost layer twice, first at half alpha, which makes the
                // centre denser: 100 is drawn as 50 and then 100.
                if (t == 3 && n == 10)
                    HaloLayer(&count, e, size, angles, 1.0f, lift, int16_t(w / 2), kBlendAlpha,
                              {10, 10, 10}, viewMatrix);
                PrimRgb colour = {255, 255, 255};
                int blend = kBlendAlpha;
                if (t == 0)
                    colour = {0, 0, 0};
                else if (t == 3)
                    colour = {10, 10, 10};
                else if (narrow)
                    blend = kBlendAdditive;
                HaloLayer(&count, e, size, angles, 1.0f, lift, int16_t(w), blend, colour,
                          viewMatrix);
            }
            // Kinds 5 to 7 add a coloured square 10 percent larger over each visible layer. Its
            // lift matches the layer's own, 30 for kind 5 and 40 for the other two, so both share
            // one centre.
            if (t >= 5 && t <= 7 && w >= 1) {
                const PrimRgb glow = t == 7 ? PrimRgb{255, 5, 5} : PrimRgb{5, 5, 255};
                HaloLayer(&count, e, size, angles, 1.1f, t == 5 ? 30.0f : 40.0f, int16_t(w),
                          kBlendAdditive, glow, viewMatrix);
            }
        }
    }
}

void CEffectPrim::RenderHaloLayersBlue(const Matrix& viewMatrix) {
    static constexpr int kSquare[4] = {45, 135, 225, 315};
    int count = 0;
    for (const PrimElement& e : m_elements) {
        if (e.state != 1)
            continue;
        const bool fine = e.modes[4] == 2;
        for (int n = 10; n >= 1; --n) {
            const int w = int(e.values[n]);
            if (w <= 0)
                continue;
            const float size = float(fine ? 10 - n : 30 - 3 * n) + e.radius;
            // The innermost layer has more red and green, which gives a paler core; all layers add
            // light instead of covering what lies behind.
            const PrimRgb colour = n == 10 ? PrimRgb{55, 55, 255} : PrimRgb{5, 5, 255};
            HaloLayer(&count, e, size, kSquare, 1.0f, fine ? 40.0f : 30.0f, int16_t(w),
                      kBlendAdditive, colour, viewMatrix);
        }
    }
}

void CEffectPrim::RenderOrbitQuad(const Matrix& viewMatrix) {
    constexpr PrimRgb kColours[8] = {{100, 150, 255}, {250, 250, 155}, {250, 100, 100},
                                     {50, 50, 255},   {255, 50, 50},   {50, 255, 50},
                                     {250, 100, 100}, {5, 5, 255}};
    int count = 0;
    for (const PrimElement& e : m_elements) {
        // modes[0] indexes the eight colours below, so anything above 7 has to be dropped here.
        if (e.state != 1 || e.alpha <= 0 || e.modes[0] > 7)
            continue;
        const float r = e.radius, ca = ElemCos(e.angle);
        // A point on a sphere of radius r: angle is the elevation and angle2 the direction around
        // y. Elevation 0 with angle2 at 90 gives (0, 0, r); elevation 90 gives (0, r, 0).
        const Vector3d orbit = {r * ca * ElemCos(e.angle2), r * ElemSin(e.angle),
                                r * ca * ElemSin(e.angle2)};
        const float q = e.values[1];
        const int spin = int(e.values[2]);
        const bool facing = e.modes[0] == 2;
        Vector3d c[4];
        for (int k = 0; k < 4; ++k) {
            const int t = Reduced(e.heading + 90 * k);
            const float ct = ElemCos(t), st = ElemSin(t);
            // heading turns the square within its own plane, while spin turns that upright plane
            // about y; at spin 0 it is the xy plane. Kind 2 is built flat instead, as FaceCamera
            // gets it next.
            c[k] = facing ? Vector3d{q * ct, 0.0f, q * st}
                          : Vector3d{q * ct * ElemCos(spin), q * st, q * ct * ElemSin(spin)};
        }
        if (facing)
            FaceCamera(c);
        // The offsets come after the camera turn, so the square turns about its own centre and its
        // place on the orbit does not depend on the view.
        for (Vector3d& p : c) {
            p.Add(orbit);
            p.Add(e.pos);
        }
        const PrimRgb& k = kColours[e.modes[0]];
        FileLook(&count, e.alpha, c, viewMatrix, kBlendAdditive, 0, 1, k.red, k.green, k.blue, 0);
    }
}
