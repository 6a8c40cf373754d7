// One camera-facing rectangle repeated along a ground heading from the primitive: a widening cone
// of fourteen, or a trail of five whose alpha falls off behind a moving head.
#include <cmath>

#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_blend.h"
#include "effects/prim/prim_world.h"

namespace {

// Smaller y is higher here, so subtracting this places the centres 12 units above the primitive.
constexpr float kLift = 12.0f;

} // namespace

// Height is left out: an element 3 away in x and 4 in z is at distance 5, whatever its y.
float CEffectPrim::GroundDistance(const PrimElement& e) const {
    const float dx = e.pos.x - m_pos.x, dz = e.pos.z - m_pos.z;
    return std::sqrt(dx * dx + dz * dz);
}

void CEffectPrim::RenderRectCone(const Matrix& viewMatrix) {
    int count = 0;
    // Element 0 picks the scheme for the whole draw, even when it is not active itself.
    const int scheme = m_elements[0].modes[2];
    if (scheme != 0 && scheme != 3 && scheme != 4)
        return;
    for (const PrimElement& e : m_elements) {
        if (e.state != 1 || e.alpha <= 0)
            continue;
        const float d = GroundDistance(e), ch = ElemCos(e.angle2), sh = ElemSin(e.angle2);
        for (int i = 4; i <= 17; ++i) {
            const float fi = float(i);
            // The size grows faster than i: leaving out the sine term, i = 4 gives about 0.29 of
            // the radius and i = 17 about 1.53. The sine term sways it by at most a twentieth of
            // the radius.
            const float w = ((fi * e.radius) / 14.0f * float(i + 46)) / 50.0f +
                            ElemSinF(e.values[8]) * e.radius * 0.05f;
            Vector3d c[4];
            RectShape(e, w, c);
            FaceCamera(c);
            // The first rectangle stands at a third of d, i = 12 at d itself, and the last at
            // about 1.42 d, beyond the element's distance.
            const float n = d / 12.0f * fi;
            const Vector3d centre = {m_pos.x + ch * n, m_pos.y - kLift, m_pos.z + sh * n};
            for (Vector3d& p : c)
                p.Add(centre);
            if (scheme == 4) {
                // A non-negative remainder over at least one texture.
                const int frames = m_frameCount > 0 ? m_frameCount : 1;
                // With 4 frames, modes[0] = -6 and i = 4, the inner remainder is -2; adding 4 and
                // taking the remainder again gives texture 2.
                const int texture = ((int8_t(e.modes[0]) + i) % frames + frames) % frames;
                AddPrimQuad(&count, e.alpha, c[1], c[0], c[3], c[2], viewMatrix, kBlendAdditive,
                            int8_t(texture), 1, 255, 150, 150, 0.0f, 1.0f, 0.0f, 1.0f, 0);
            } else {
                AddPrimQuad(&count, e.alpha, c[0], c[1], c[2], c[3], viewMatrix, kBlendAlpha,
                            int8_t(e.modes[0]), 1, 255, 255, 255, 0.0f, 1.0f, 0.0f, 1.0f, 0);
            }
        }
    }
}

void CEffectPrim::RenderRectTrail(const Matrix& viewMatrix) {
    constexpr uint8_t kReds[4] = {55, 105, 75, 85};
    const int scheme = m_elements[0].modes[2];
    // Read as signed: a negative divisor makes x zero or less, and the clamp below then holds all
    // five copies at the primitive.
    const int divisor = int8_t(m_elements[0].modes[5]);
    // Nothing is drawn while the distance divisor is 0.
    if (scheme > 3 || divisor == 0)
        return;
    int count = 0;
    // Used for green as well, with blue fixed at 255, so a higher entry gives a paler blue.
    const uint8_t red = kReds[scheme];
    for (const PrimElement& e : m_elements) {
        if (e.state != 1 || e.alpha <= 0)
            continue;
        Vector3d shape[4];
        // Sized and turned once per element; the five copies differ only in centre and alpha.
        RectShape(e, PulseSize(e), shape);
        FaceCamera(shape);
        const float d = GroundDistance(e), ch = ElemCos(e.angle2), sh = ElemSin(e.angle2);
        for (int i = 0; i < 5; ++i) {
            // With d = 60, divisor 20 and frame 5 the head is at 15 and the copies follow at 13,
            // 11, 9 and 7. At frame 1 they are at 3, 1, 0, 0 and 0, since none may fall behind the
            // primitive.
            float x = d / float(divisor) * float(e.frame) - float(2 * i);
            if (x < 0.0f)
                x = 0.0f;
            const Vector3d centre = {m_pos.x + ch * x, m_pos.y - kLift, m_pos.z + sh * x};
            Vector3d c[4] = {shape[0], shape[1], shape[2], shape[3]};
            for (Vector3d& p : c)
                p.Add(centre);
            // An alpha of 200 gives 200, 80, 60, 40 and 20 from head to tail; at 120 or less only
            // the head has any alpha left.
            int alpha = i == 0 ? e.alpha : e.alpha - 100 - 20 * i;
            if (alpha < 0)
                alpha = 0;
            AddPrimQuad(&count, int16_t(alpha), c[1], c[0], c[3], c[2], viewMatrix, kBlendAdditive,
                        int8_t(e.modes[0]), 1, red, red, 255, 0.0f, 1.0f, 0.0f, 1.0f, 0);
        }
    }
}
