// Pairs of sparks that fly off from where they were put, each steering by a heading and a pitch
// that chase randomly drawn targets, so that the pair weaves while it fades in and out; and glows
// that fall onto a circle around the primitive and fade once they lie on the ground.
#include <cmath>

#include "effects/prim/effect_prim.h"
#include "effects/prim/element_steps.h"
#include "effects/prim/prim_blend.h"

namespace {

struct SparkTiming {
    int fadeInBelow, fadeOutAbove;
    bool wideTurns; // heading targets anywhere round the base, else within 45 degrees of it
};

constexpr SparkTiming kWandering = {10, 20, false};
constexpr SparkTiming kRoaming = {50, 60, true};

// Steers value towards target the short way round by step; true when a new target is due.
bool Steer(float& value, float target, float step) {
    const float d = value - target;
    if (d >= 0.0f && d < 180.0f) {
        value -= step;
        return value <= target;
    }
    if (d < -180.0f) {
        value -= step;
        return value <= target - 360.0f;
    }
    value += step;
    return value >= target;
}

void StepSparks(PrimElement& e, const SparkTiming& timing) {
    ++e.frame;
    for (int spark = 0; spark < 2; ++spark) {
        float* v = &e.values[5 * spark];
        if (Steer(v[2], v[1], 2.0f))
            v[1] =
                timing.wideTurns ? v[0] + float(Rand() % 360) : v[0] - 45.0f + float(Rand() % 91);
        if (Steer(v[4], v[3], 1.0f))
            v[3] = float(Rand() % 11 + 175);
    }
    for (int k = 0; k < 10; ++k) {
        float& v = e.values[k];
        if (v < 0.0f)
            v += 360.0f;
        if (v >= 360.0f)
            v -= 360.0f;
    }
    for (int spark = 0; spark < 2; ++spark) {
        float& alpha = e.values[12 + spark];
        if (e.frame < timing.fadeInBelow) {
            alpha = std::fmin(alpha + 25.0f, 255.0f);
        } else if (e.frame > timing.fadeOutAbove) {
            alpha -= 3.0f;
            if (alpha < 0.0f) {
                alpha = 0.0f;
                e.state = 0;
            }
        }
    }
    // For the same pitch, spark 0 climbs where spark 1 sinks.
    const float l = e.limit;
    e.vel.x += ElemCosF(e.values[2]) * l;
    e.vel.z += ElemSinF(e.values[2]) * l;
    e.vel.y -= ElemSinF(e.values[4]) * l;
    e.pos.x += ElemCosF(e.values[7]) * l;
    e.pos.z += ElemSinF(e.values[7]) * l;
    e.pos.y += ElemSinF(e.values[9]) * l;
}

} // namespace

bool CEffectPrim::UpdateWanderingSparkPair() {
    CameraFacingStep();
    for (PrimElement& e : m_elements) {
        if (e.state == 1)
            StepSparks(e, kWandering);
    }
    return true;
}

bool CEffectPrim::UpdateRoamingSparkPair() {
    CameraFacingStep();
    for (PrimElement& e : m_elements) {
        if (e.state == 1)
            StepSparks(e, kRoaming);
    }
    return true;
}

void CEffectPrim::RenderSparkPairSquares(const Matrix& viewMatrix) {
    int count = 0;
    Vector3d unit[4];
    FacingUnit(unit);
    for (const PrimElement& e : m_elements) {
        if (e.state != 1)
            continue;
        const bool red = e.modes[0] == 1;
        for (int spark = 0; spark < 2; ++spark) {
            const float value = e.values[12 + spark];
            const int alpha = value < 0.0f ? 0 : int(value);
            Vector3d c[4];
            FacingSquareAt(spark == 0 ? e.vel : e.pos, e.radius, unit, c);
            AddPrimQuad(&count, int16_t(alpha / 3), c[0], c[1], c[2], c[3], viewMatrix, kBlendAlpha,
                        0, 0, 255, 255, 255, 0.0f, 1.0f, 0.0f, 1.0f, 1);
            AddPrimQuad(&count, int16_t(alpha), c[0], c[1], c[2], c[3], viewMatrix, kBlendAdditive,
                        0, 0, red ? 255 : 50, 50, red ? 50 : 255, 0.0f, 1.0f, 0.0f, 1.0f, 1);
        }
    }
}

bool CEffectPrim::UpdateFallingGlows() {
    CameraFacingStep();
    for (PrimElement& e : m_elements) {
        if (e.state != 1)
            continue;
        ++e.frame;
        if (e.frame < 10)
            e.alpha = int16_t(e.alpha + 25);
        if (e.alpha > 254)
            e.alpha = 255;
        // Falling while above the ground level, fading once on it.
        if (e.pos.y < 0.0f)
            e.pos.y += e.limit;
        else
            e.alpha = int16_t(e.alpha - 15);
        e.pos.x = ElemCos(e.angle) * e.values[0];
        e.pos.z = ElemSin(e.angle) * e.values[0];
        if (e.alpha < 0) {
            e.alpha = 0;
            e.state = 0;
        }
        if (e.angle > 359)
            e.angle = int16_t(e.angle - 360);
    }
    return true;
}

void CEffectPrim::RenderGlowSquareWithHalo(const Matrix& viewMatrix) {
    constexpr PrimRgb kTints[3] = {{255, 255, 255}, {255, 160, 160}, {255, 90, 90}};
    int count = 0;
    Vector3d unit[4];
    FacingUnit(unit);
    for (const PrimElement& e : m_elements) {
        if (e.state != 1)
            continue;
        const int16_t alpha = e.alpha < 0 ? int16_t(0) : e.alpha;
        Vector3d c[4];
        if (e.modes[0] < 3) {
            const PrimRgb& k = kTints[e.modes[0]];
            FacingSquareAt(e.pos, e.radius, unit, c);
            AddPrimQuad(&count, alpha, c[0], c[1], c[2], c[3], viewMatrix, kBlendAdditive, 0, 0,
                        k.red, k.green, k.blue, 0.0f, 1.0f, 0.0f, 1.0f, 1);
        }
        FacingSquareAt(e.pos, 1.1f * e.radius, unit, c);
        AddPrimQuad(&count, alpha, c[0], c[1], c[2], c[3], viewMatrix, kBlendAdditive, 0, 0, 255, 1,
                    1, 0.0f, 1.0f, 0.0f, 1.0f, 1);
    }
}
