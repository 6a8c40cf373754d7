// A camera-facing band of light that shoots across its owner, drawn over everything like a slash
// across the screen, and two small updates for draws of other families: a texture sequence on
// facing rectangles that fades at its end, and the rising and falling layers of a halo stack.
#include <algorithm>

#include "effects/byid/vel_effect.h"
#include "effects/prim/effect_prim.h"
#include "effects/prim/element_steps.h"
#include "effects/prim/prim_blend.h"

namespace {

constexpr int kFastFadeVariant = 6;
constexpr int kFastFadeVariant2 = 7;

void ClampAlpha(PrimElement& e) {
    e.alpha = int16_t(std::clamp<int>(e.alpha, 0, 255));
}

Vector3d Dir(int a, float length) {
    return {length * ElemCos(a), 0.0f, length * ElemSin(a)};
}

} // namespace

bool CEffectPrim::UpdateTextureStep() {
    CameraFacingStep();
    for (PrimElement& e : m_elements) {
        if (e.state != 1)
            continue;
        ++e.frame;
        // The texture advances every third step and holds on the last, fading from then on.
        if (e.frame % 3 == 0) {
            ++e.modes[0];
            if (int8_t(e.modes[0]) >= m_frameCount) {
                e.alpha = int16_t(e.alpha - 15);
                e.modes[0] = uint8_t(m_frameCount - 1);
            }
        }
        ClampAlpha(e);
    }
    return true;
}

bool CEffectPrim::UpdateScreenStreak() {
    CameraFacingStep();
    m_pos = m_owner->m_pos;
    for (PrimElement& e : m_elements) {
        if (e.state != 1 || ++e.frame <= 0)
            continue;
        e.heading = int16_t(e.heading + 5);
        if (e.heading > 100) {
            e.alpha = int16_t(e.alpha - 2);
            e.heading = 100;
        }
        ClampAlpha(e);
        e.pos = {m_pos.x, e.vel.y, m_pos.z};
    }
    return true;
}

void CEffectPrim::RenderScreenStreak(const Matrix& viewMatrix) {
    int count = 0;
    for (const PrimElement& e : m_elements) {
        if (e.state != 1 || e.alpha <= 0)
            continue;
        const float r = e.radius, h = r / 2.0f;
        const int a = WrapDegree(e.angle);
        // The head starts at the tail, passes the anchor half-way and ends on the far side.
        const float d = r - float(e.heading) * r / 50.0f;
        const int left = WrapDegree(a - 90), right = WrapDegree(a + 90);
        Vector3d c[4] = {Dir(a, d), Dir(a, d), Dir(a, r), Dir(a, r)};
        c[0].Add(Dir(left, h));
        c[1].Add(Dir(right, h));
        c[2].Add(Dir(right, h));
        c[3].Add(Dir(left, h));
        FaceCamera(c);
        for (Vector3d& p : c)
            p.Add(e.pos);
        AddPrimQuad(&count, e.alpha, c[0], c[1], c[2], c[3], viewMatrix, kBlendAdditive,
                    int8_t(e.modes[0]), 1, 100, 100, 255, 0.0f, 1.0f, 0.0f, 1.0f, 1);
    }
}

bool CEffectPrim::UpdateHaloSteps() {
    CameraFacingStep();
    if (m_elements[0].modes[4] == 1)
        m_pos = m_owner->m_pos;
    for (PrimElement& e : m_elements) {
        if (e.state != 1)
            continue;
        const int f = ++e.frame;
        if (f <= 0)
            continue;
        if (f < 20) {
            // A staircase of alphas, the outer layers brighter.
            for (int k = 1; k <= 10; ++k)
                e.values[k] = std::min(e.values[k] + 10.0f, float(50 + 20 * k));
        } else {
            for (int k = 1; k <= 9; ++k)
                e.values[k] = std::max(e.values[k] - 4.0f, 0.0f);
            const int variant = e.modes[4];
            if ((variant == kFastFadeVariant || variant == kFastFadeVariant2) && f > 90) {
                e.values[10] -= 5.0f;
                if (e.values[10] > 0.0f)
                    e.radius *= 1.01f;
                else if (e.values[10] < 0.0f)
                    e.values[10] = 0.0f;
            }
        }
        if (f < 50)
            e.radius -= 0.2f;
    }
    return true;
}
