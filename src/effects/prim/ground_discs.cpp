// Flat textured panels in the world, animated by stepping through the texture table: a spinning
// ground disc whose size pulses, a still disc cross-fading between two textures, and a small
// waterfall of four panels each playing its own sequence. All quads are white: the look is the
// textures'.
#include "effects/byid/vel_effect.h"
#include "effects/prim/effect_prim.h"
#include "effects/prim/element_steps.h"
#include "effects/prim/prim_blend.h"
#include "effects/prim/quad_run.h"

namespace {

// The disc's square, its half-diagonal swinging between 0.8 R and R with its pulse phase; the
// corners are kept in the element.
void DiscSquare(PrimElement& e) {
    const float r = e.radius;
    const float f = 0.8f * r + 0.1f * r * (ElemSin(e.angle2) + 1.0f);
    Vector3d* corners[4] = {&e.vel, &e.pos, &e.pos2, &e.vel2};
    for (int n = 0; n < 4; ++n) {
        const int a = WrapDegree(e.heading + 90 * n);
        *corners[n] = {f * ElemCos(a), e.values[0], f * ElemSin(a)};
    }
}

struct WaterfallPanel {
    float x, y0, y1, z0, z1;
    bool depthInUnits; // z in world units, not in sizes
    int firstTexture, frames;
};

// Panels in a frame whose x runs across the waterfall and z through it, in units of its size.
constexpr WaterfallPanel kPanels[] = {
    {0.5f, -2.0f, -2.0f, 0.0f, 1.0f, false, 87, 30},  // the level top where the water runs over
    {0.5f, 0.0f, -1.0f, 0.0f, 0.0f, false, 0, 30},    // lower falling water
    {0.5f, -1.0f, -2.0f, 0.0f, 0.0f, false, 30, 30},  // upper falling water
    {0.47f, 0.0f, -0.6f, -1.0f, -1.0f, true, 60, 27}, // bubbles, one unit before the uprights
};

} // namespace

bool CEffectPrim::UpdateSpinningDisc() {
    m_pos = m_owner->m_pos;
    for (PrimElement& e : m_elements) {
        if (e.state != 1)
            continue;
        ++e.frame;
        if (e.values[2] == 0.0f) {
            e.heading = WrapUp(e.heading + 6);
            e.angle2 = WrapUp(e.angle2 + 3);
        }
        if (e.frame % 4 == 0) {
            e.values[1] += 1.0f;
            if (e.values[1] >= float(m_frameCount))
                e.values[1] -= float(m_frameCount);
        }
    }
    return true;
}

bool CEffectPrim::UpdateCrossfadeDisc() {
    m_pos = m_owner->m_pos;
    for (PrimElement& e : m_elements) {
        if (e.state == 1)
            ++e.frame;
    }
    return true;
}

bool CEffectPrim::UpdateWaterfall() {
    for (PrimElement& e : m_elements) {
        if (int8_t(e.state) > 0)
            ++e.frame;
    }
    return true;
}

void CEffectPrim::RenderGroundDisc(const Matrix& viewMatrix) {
    PrimQuadRun run(*this, viewMatrix);
    int count = 0;
    for (PrimElement& e : m_elements) {
        if (e.state != 1)
            continue;
        DiscSquare(e);
        const int blend = e.values[2] == 1.0f ? kBlendAlpha : kBlendAdditive;
        run.Add(&count, e.alpha, e.vel, e.pos, e.pos2, e.vel2, int16_t(blend), int8_t(e.values[1]),
                255, 255, 255);
    }
}

void CEffectPrim::RenderCrossfadeDisc(const Matrix& viewMatrix) {
    PrimQuadRun run(*this, viewMatrix);
    int count = 0;
    for (PrimElement& e : m_elements) {
        if (e.state != 1)
            continue;
        DiscSquare(e);
        // A triangle wave: 0, 2, ..., 254, then 255, 253, ..., 1.
        const int m = (e.frame % 256 + 256) % 256;
        const int w = 2 * m > 255 ? 511 - 2 * m : 2 * m;
        run.Add(&count, int16_t(w), e.vel, e.pos, e.pos2, e.vel2, kBlendAlpha, 0, 255, 255, 255);
        run.Add(&count, int16_t(255 - w), e.vel, e.pos, e.pos2, e.vel2, kBlendAlpha, 1, 255, 255,
                255);
    }
}

void CEffectPrim::RenderWaterfall(const Matrix& viewMatrix) {
    PrimQuadRun run(*this, viewMatrix);
    int count = 0;
    for (const PrimElement& e : m_elements) {
        if (e.state != 1 || e.alpha <= 0)
            continue;
        const float s = e.radius, ca = ElemCos(e.heading), sa = ElemSin(e.heading);
        QuadCorners q;
        const auto turn = [&](int n, float x, float y, float z) {
            q.x[n] = x * ca - z * sa;
            q.y[n] = y;
            q.z[n] = x * sa + z * ca;
        };
        for (const WaterfallPanel& p : kPanels) {
            const float depth = p.depthInUnits ? 1.0f : s;
            const float z0 = p.z0 * depth, z1 = p.z1 * depth;
            const float x = p.x * s, y0 = p.y0 * s, y1 = p.y1 * s;
            const int texture = p.firstTexture + e.frame % p.frames;
            turn(0, x, y0, z0);
            turn(1, -x, y0, z0);
            turn(2, -x, y1, z1);
            turn(3, x, y1, z1);
            run.Add(&count, e.alpha, q, kBlendAlpha, int8_t(texture), 255, 255, 255);
        }
    }
}
