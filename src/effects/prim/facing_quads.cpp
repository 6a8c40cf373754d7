// Small camera-facing squares at the points the updates keep in the elements (vel, pos, vel2,
// pos2), their alpha often taken from the point's height. One also starts an effect on a target
// actor while its square is shown.
#include <algorithm>

#include "actors/able_to_make_effect.h"
#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_blend.h"
#include "effects/prim/prim_spawns.h"
#include "effects/prim/prim_world.h"
#include "effects/prim/quad_run.h"

namespace {

constexpr int kSpawnedEffect = 506;
// RenderFacingQuadSpawn queues an effect on each draw of a shown square while its frame is below
// this.
constexpr int kSpawnFrames = 180;

// The array holds addresses of the element's own members, so the returned reference stays good
// after the array is gone. j must be 0 to 3.
const Vector3d& Point(const PrimElement& e, int j) {
    const Vector3d* points[4] = {&e.vel, &e.pos, &e.vel2, &e.pos2};
    return *points[j];
}

// The height ramps below run past their zero point, and this turns their negative results into a
// fully faded square.
int Clamped(float alpha) {
    const int a = int(alpha);
    return a < 0 ? 0 : a;
}

PrimRgb ByteTint(uint8_t tint) {
    return tint == 7   ? PrimRgb{250, 70, 100}
           : tint == 8 ? PrimRgb{250, 250, 10}
                       : PrimRgb{70, 120, 100};
}

// The unit square scaled by s about p, as FacingSquareAt makes it, each coordinate's four
// corners side by side as the quad run reads them: stored whole, so that the run's loads do
// not wait on four stores each.
QuadCorners SquareAt(const Vector3d& p, float s, const QuadCorners& unit) {
    QuadCorners c;
#if defined(__SSE2__)
    // The load and store forms used here need 16-byte alignment, so the x, y and z arrays of
    // QuadCorners must keep it. Both branches compute p + s * unit and have to stay in step.
    const __m128 k = _mm_set1_ps(s);
    _mm_store_ps(c.x, _mm_add_ps(_mm_set1_ps(p.x), _mm_mul_ps(k, _mm_load_ps(unit.x))));
    _mm_store_ps(c.y, _mm_add_ps(_mm_set1_ps(p.y), _mm_mul_ps(k, _mm_load_ps(unit.y))));
    _mm_store_ps(c.z, _mm_add_ps(_mm_set1_ps(p.z), _mm_mul_ps(k, _mm_load_ps(unit.z))));
#else
    for (int n = 0; n < 4; ++n) {
        c.x[n] = p.x + s * unit.x[n];
        c.y[n] = p.y + s * unit.y[n];
        c.z[n] = p.z + s * unit.z[n];
    }
#endif
    return c;
}

// A facing square over the whole texture, filed through the draw's run: the run reads the
// projection and the owner's overrides once for all the draw's squares.
void FileSquare(PrimQuadRun& run, int* count, int alpha, const QuadCorners& c, int16_t blend,
                PrimRgb k) {
    run.Add(count, int16_t(alpha), c, blend, 0, k.red, k.green, k.blue);
}

} // namespace

void CEffectPrim::FacingUnit(Vector3d (&unit)[4]) const {
    for (int k = 0; k < 4; ++k) {
        // The corners lie on a circle of radius 1 at 45, 135, 225 and 315 degrees. A size s is
        // therefore the distance from centre to corner, and the side is about 1.41 * s. The square
        // starts flat on the ground plane and FaceCamera then turns it.
        const int a = 45 + 90 * k;
        unit[k] = {ElemCos(a), 0.0f, ElemSin(a)};
    }
    FaceCamera(unit);
}

// The same four corners, regrouped by coordinate for SquareAt. Each draw asks for them once,
// before its loop, since the camera turn is the same for all its squares.
QuadCorners CEffectPrim::FacingUnitCorners() const {
    Vector3d unit[4];
    FacingUnit(unit);
    return QuadCorners::Of(unit[0], unit[1], unit[2], unit[3]);
}

void CEffectPrim::FacingSquareAt(const Vector3d& p, float s, const Vector3d (&unit)[4],
                                 Vector3d (&c)[4]) {
    // The camera turn is linear: the unit square turned once serves every size.
    for (int k = 0; k < 4; ++k)
        c[k] = {p.x + s * unit[k].x, p.y + s * unit[k].y, p.z + s * unit[k].z};
}

void CEffectPrim::RenderFacingQuad(const Matrix& viewMatrix) {
    int count = 0;
    PrimQuadRun run(*this, viewMatrix);
    const QuadCorners unit = FacingUnitCorners();
    for (const PrimElement& e : m_elements) {
        if (e.state != 1)
            continue;
        // The centre is vel, used as a position here. This draw blends by alpha and has no height
        // test, where the other square draws in these routines blend additively.
        const QuadCorners c = SquareAt(e.vel, e.radius, unit);
        FileSquare(run, &count, e.alpha, c, kBlendAlpha, {255, 255, 255});
    }
}

void CEffectPrim::RenderFacingQuadAbove(const Matrix& viewMatrix) {
    int count = 0;
    PrimQuadRun run(*this, viewMatrix);
    const QuadCorners unit = FacingUnitCorners();
    for (const PrimElement& e : m_elements) {
        if (e.state != 1)
            continue;
        const QuadCorners c = SquareAt(e.vel, e.radius, unit);
        // The first corner stands for the whole square: once its y is positive, below the zero
        // level, the square is dropped.
        if (c.y[0] > 0.0f)
            continue;
        const PrimRgb k = e.modes[0] == 2   ? PrimRgb{105, 105, 225}
                          : e.modes[0] == 3 ? PrimRgb{55, 55, 55}
                                            : PrimRgb{255, 255, 255};
        FileSquare(run, &count, e.alpha, c, kBlendAdditive, k);
    }
}

void CEffectPrim::RenderFacingQuadSpawn(const Matrix& viewMatrix) {
    int count = 0;
    PrimQuadRun run(*this, viewMatrix);
    const QuadCorners unit = FacingUnitCorners();
    const int phi = m_elements[0].faceAngle;
    for (const PrimElement& e : m_elements) {
        if (e.state != 1)
            continue;
        // vel.x is a distance along the angle CameraFacingStep keeps in element 0, so the point
        // swings round the origin with the camera. vel.z plays no part.
        const Vector3d p = {e.vel.x * ElemCos(phi), e.vel.y, e.vel.x * ElemSin(phi)};
        const QuadCorners c = SquareAt(p, e.radius, unit);
        if (c.y[0] > 0.0f)
            continue;
        // Comes after the height test, so a square that is not shown starts nothing.
        if (e.frame < kSpawnFrames) {
            // Made right after the draw pass: the pass walks the list the start appends to.
            auto* target = dynamic_cast<CAbleToMakeEffect*>(TargetStep(e.values[10]));
            QueueEffectStart(target, kSpawnedEffect, p);
        }
        // Only the low eight bits of values[13] count, so 300 would draw as 44.
        FileSquare(run, &count, int16_t(int(e.values[13]) & 0xFF), c, kBlendAdditive,
                   {125, 125, 255});
    }
}

void CEffectPrim::RenderFacingQuadsByHeight(const Matrix& viewMatrix) {
    int count = 0;
    PrimQuadRun run(*this, viewMatrix);
    const QuadCorners unit = FacingUnitCorners();
    for (const PrimElement& e : m_elements) {
        if (e.state != 1)
            continue;
        const int t = int8_t(e.modes[0]);
        for (int j = 0; j < 4; ++j) {
            // Kind 11 uses the first point alone; the other kinds draw all four.
            if (t == 11 && j > 0)
                break;
            const QuadCorners c = SquareAt(Point(e, j), e.radius, unit);
            const float y = c.y[0];
            float alpha;
            if (t <= 1) {
                // Full strength up to a height of 20, then gone within 10 units: y = -25 gives
                // 125, y = -30 gives 0.
                alpha = y < -20.0f ? (y + 20.0f) * 25.0f + 250.0f : 250.0f;
            } else if (t == 14 || t == 16) {
                // Near the ground the alpha falls from just under 150 at y = -10 to 0 at y = 0.
                // Between 10 and 40 units up it is a flat 100, and higher still the square is
                // invisible.
                alpha = y > -10.0f ? (y + 10.0f) * -15.0f + 150.0f : y < -40.0f ? 0.0f : 100.0f;
            } else if (t == 11) {
                alpha = y < -40.0f ? (y + 40.0f) * 25.0f + 250.0f : 250.0f;
            } else if (t == 15) {
                // The byte counts the fade of this one point: 0 gives 255 and 100 gives 55.
                alpha = float(255 - 2 * int8_t(e.modes[1 + j]));
            } else {
                // Fades out at both ends: 50 between y = -4 and y = -0.5, down to 0 at the ground,
                // and down to 0 again a little above 7 units.
                alpha = y < -4.0f ? (y + 4.0f) * 15.0f + 50.0f : 50.0f;
                if (y > -0.5f)
                    alpha = y * -100.0f;
            }
            // Kind 15 takes its strength from its bytes, not from the height, so it is also drawn
            // below the zero level.
            if (t != 15 && y > 0.0f)
                continue;
            const int16_t a = int16_t(Clamped(alpha));
            PrimRgb k = {70, 120, 100};
            int quads = 1;
            if (t == 0)
                k = {255, 255, 255}, quads = 2;
            else if (t == 1)
                k = {80, 80, 255}, quads = 2;
            else if (t == 3)
                k = {255, 255, 55};
            else if (t == 10 || t == 14)
                k = {255, 255, 255};
            else if (t == 11)
                k = {155, 155, 155};
            else if (t == 15)
                k = ByteTint(e.modes[5]);
            // The blend is additive, so filing the same square twice doubles the light it adds.
            // That lets kinds 0 and 1 shine brighter than one square's alpha allows.
            for (int q = 0; q < quads; ++q)
                FileSquare(run, &count, a, c, kBlendAdditive, k);
        }
    }
}

void CEffectPrim::RenderFacingQuadsByBytes(const Matrix& viewMatrix) {
    int count = 0;
    PrimQuadRun run(*this, viewMatrix);
    const QuadCorners unit = FacingUnitCorners();
    for (const PrimElement& e : m_elements) {
        if (e.state != 1)
            continue;
        // Tint 10 has to be caught first, because ByteTint would give it the default colour.
        const PrimRgb k = e.modes[5] == 10 ? PrimRgb{250, 250, 250} : ByteTint(e.modes[5]);
        for (int j = 0; j < 4; ++j) {
            const QuadCorners c = SquareAt(Point(e, j), e.radius, unit);
            // Bytes 11 to 14 hold half the alpha of each point: 100 draws at 200. They are read as
            // signed, and a negative byte gives 0 instead of a negative alpha.
            const int a = std::max(0, 2 * int(int8_t(e.modes[11 + j])));
            FileSquare(run, &count, int16_t(a), c, kBlendAdditive, k);
        }
    }
}

void CEffectPrim::RenderFacingQuadsFading(const Matrix& viewMatrix) {
    int count = 0;
    PrimQuadRun run(*this, viewMatrix);
    const QuadCorners unit = FacingUnitCorners();
    for (const PrimElement& e : m_elements) {
        if (e.state != 1)
            continue;
        const bool green = e.modes[1] == 2;
        for (int j = 0; j < 4; ++j) {
            const QuadCorners c = SquareAt(Point(e, j), e.radius, unit);
            const float y = c.y[0];
            if (y > 0.0f)
                continue;
            // Above one unit the alpha loses 4 per unit of height, from 130 down to 0 at y =
            // -33.5. The green variant is stronger only in the last unit above the ground, where
            // it jumps from 130 to 150.
            const float alpha = y < -1.0f ? (y + 1.0f) * 4.0f + 130.0f : green ? 150.0f : 130.0f;
            FileSquare(run, &count, Clamped(alpha), c, kBlendAdditive,
                       {uint8_t(green ? 155 : 255), 255, uint8_t(green ? 155 : 255)});
        }
    }
}

void CEffectPrim::RenderFacingQuadsTinted(const Matrix& viewMatrix) {
    int count = 0;
    PrimQuadRun run(*this, viewMatrix);
    const QuadCorners unit = FacingUnitCorners();
    for (const PrimElement& e : m_elements) {
        if (e.state != 1)
            continue;
        // A whole-number code kept in a float, hence the exact comparisons. Codes 0 to 3 give all
        // three points one colour, code 4 gives each its own, and an element with any other value
        // is not drawn.
        const float tint = e.values[15];
        PrimRgb k[3];
        if (tint == 0.0f)
            k[0] = k[1] = k[2] = {80, 80, 255};
        else if (tint == 1.0f)
            k[0] = k[1] = k[2] = {255, 200, 200};
        else if (tint == 2.0f)
            k[0] = k[1] = k[2] = {255, 160, 160};
        else if (tint == 3.0f)
            k[0] = k[1] = k[2] = {255, 120, 120};
        else if (tint == 4.0f)
            k[0] = {40, 40, 255}, k[1] = {10, 10, 255}, k[2] = {70, 70, 255};
        else
            continue;
        for (int j = 0; j < 3; ++j) {
            const QuadCorners c = SquareAt(Point(e, j), e.radius, unit);
            if (c.y[0] > 0.0f)
                continue;
            // values[12..14] are the alphas of the first three points, matched by index with the
            // colours; pos2 is not drawn here.
            FileSquare(run, &count, Clamped(e.values[12 + j]), c, kBlendAdditive, k[j]);
        }
    }
}
