// Elements whose values are a history or a stack: the tube kinds keep a moving head value and its
// values of the previous steps, shifted one place a step; the halo kinds keep the alphas of ten
// stacked layers that rise to a staircase and die away from the inside out.
#include <algorithm>

#include "effects/byid/vel_effect.h"
#include "effects/prim/effect_prim.h"
#include "effects/prim/element_steps.h"

namespace {

// Highest index a shift may write in values and modes, so both arrays need 21 places.
constexpr int kMaxTrail = 20;

// At most 20 points move: the trail has 21 places.
int TrailPoints(const PrimElement& e) {
    // The cast cuts towards zero, so a pos2.y of 7.9 moves 7 points. A result of 0 makes
    // ShiftTrail do nothing.
    return std::clamp(int(e.pos2.y), 0, kMaxTrail);
}

// values[k] = values[k - 1] for k = n down to 1, with the bytes when asked.
void ShiftTrail(PrimElement& e, int n, bool bytes) {
    // Runs from the tail to the head so that each value is read before it is overwritten; running
    // upwards would copy the head into every place.
    for (int k = n; k >= 1; --k) {
        e.values[k] = e.values[k - 1];
        if (bytes)
            e.modes[k] = e.modes[k - 1];
    }
}

// Alpha is signed, so a fade may take it below zero; flooring it after the fade in every step
// keeps it from sinking further.
void FloorAlpha(int16_t& alpha) {
    if (alpha < 0)
        alpha = 0;
}

void LowerLayer(float& v, float n) {
    v = std::max(v - n, 0.0f);
}

} // namespace

bool CEffectPrim::UpdateBounceTube() {
    EachActive(m_elements, [](PrimElement& e) {
        if (!Started(e))
            return;
        if (e.frame > 35)
            e.alpha = int16_t(e.alpha - 5);
        FloorAlpha(e.alpha);
        // The head gains 8 degrees a step and a hop spans 180. From 176 it goes to 184, which
        // counts a hop and leaves 4; exactly 180 still belongs to the old hop.
        e.values[0] += 8.0f;
        // A new hop begins.
        if (e.values[0] > 180.0f) {
            e.modes[0] = uint8_t(e.modes[0] + 1);
            e.values[0] -= 180.0f;
        }
        // The hop count has to travel with its phase, because RenderBounceTube needs both to place
        // a point. Shifting after the head has moved leaves places 0 and 1 equal at the end of a
        // step.
        ShiftTrail(e, kMaxTrail, true);
    });
    return true;
}

bool CEffectPrim::UpdateArcTube() {
    const Vector3d owner = m_owner ? m_owner->m_pos : m_pos;
    EachActive(m_elements, [&](PrimElement& e) {
        if (!Started(e))
            return;
        if (e.frame > 35)
            e.alpha = int16_t(e.alpha - 5);
        FloorAlpha(e.alpha);
        // The head stops at the end of the arc while the shift goes on, so the points behind catch
        // up and the tube shrinks into the landing point.
        e.values[0] = std::min(e.values[0] + 6.0f, 180.0f);
        ShiftTrail(e, TrailPoints(e), true);
        e.pos = owner;
    });
    return true;
}

bool CEffectPrim::UpdateJitterArcTube() {
    EachActive(m_elements, [](PrimElement& e) {
        if (!Started(e))
            return;
        e.radius += 0.4f;
        // This fade depends on the size reached, not on the frame, so it can overlap the fade-in
        // below and take 2 off its gain.
        if (e.radius > 15.0f)
            e.alpha = int16_t(e.alpha - 2);
        if (e.frame <= 25)
            e.alpha = int16_t(e.alpha + 5 + Rand() % 4);
        FloorAlpha(e.alpha);
        // Later steps leave the phases alone: the arc grows with the radius and keeps its shape.
        if (e.frame != 1)
            return;
        // The whole trail is laid out at once, 9 degrees apart.
        for (int i = 0; i < 21; ++i) {
            // From a head of 0 with 20 points, the 20th pass stores 180 and the 21st is clamped
            // without a shift, leaving 180 in places 0 and 1 and 9 in place 20.
            e.values[0] += 9.0f;
            if (e.values[0] > 180.0f)
                e.values[0] = 180.0f;
            else
                ShiftTrail(e, TrailPoints(e), true);
        }
    });
    return true;
}

bool CEffectPrim::UpdateJitterWaveTube() {
    EachActive(m_elements, [](PrimElement& e) {
        if (!Started(e))
            return;
        e.radius += 0.6f;
        if (e.frame <= 10)
            e.alpha = int16_t(e.alpha + 15 + Rand() % 6);
        if (e.frame > 20)
            e.alpha = int16_t(e.alpha - 5);
        FloorAlpha(e.alpha);
        if (e.frame == 1) {
            // From 0 the 20th pass reaches 360, wraps to 0 and is not shifted in; the 21st stores
            // 18 next to 342. The bytes stay put because the wave's drawing reads phases only.
            for (int i = 0; i < 21; ++i) {
                e.values[0] += 18.0f;
                if (e.values[0] < 360.0f)
                    ShiftTrail(e, TrailPoints(e), false);
                else
                    e.values[0] -= 360.0f;
            }
            return;
        }
        // A negative count leaves the wave standing; TrailPoints would turn it into 0 and the head
        // would still move.
        if (e.pos2.y < 0.0f)
            return;
        // The whole wave travels.
        const int last = TrailPoints(e);
        // All points gain the same 8 degrees, so their spacing survives; 356 becomes 4.
        for (int k = 0; k <= last; ++k) {
            float v = e.values[k] + 8.0f;
            if (v >= 360.0f)
                v -= 360.0f;
            else if (v < 0.0f)
                v += 360.0f;
            e.values[k] = v;
        }
    });
    return true;
}

// Runs one element through rise, inner fade and outer fade by its frame. The alphas sit in
// values[1] to values[10]; values[0] is not touched here.
void CEffectPrim::HaloStep(PrimElement& e, int scheme, bool blue) {
    if (!Started(e))
        return;
    const int f = e.frame;
    const bool fine = !blue && scheme == 2;
    // The caps form the staircase: layer 1 stops at 70 and layer 10 at 250, or at 33 and 240 in
    // the fine scheme.
    if (f < 20) {
        for (int k = 1; k <= 10; ++k)
            e.values[k] = std::min(e.values[k] + 13.0f, float(fine ? 10 + 23 * k : 50 + 20 * k));
    }
    if (fine) {
        if (f >= 20) {
            for (int k = 1; k <= 8; ++k)
                LowerLayer(e.values[k], 2.0f);
            if (f > 100) {
                for (int k = 9; k <= 10; ++k) {
                    LowerLayer(e.values[k], 5.0f);
                    // Each of the two layers still visible multiplies the radius, so it grows by
                    // about 1 percent a step while both last and stops once both are 0.
                    if (e.values[k] > 0.0f)
                        e.radius *= 1.005f;
                }
            }
        }
        return;
    }
    if (f >= 20) {
        for (int k = 1; k <= 9; ++k)
            LowerLayer(e.values[k], 5.0f);
        // The outermost layer outlasts the others by waiting for its own frame, and the halo
        // swells only while that layer fades.
        const int outerFrom = blue ? 100 : scheme == 4 ? 25 : 140;
        if (f > outerFrom) {
            LowerLayer(e.values[10], 5.0f);
            if (e.values[10] > 0.0f)
                e.radius *= 1.01f;
        }
    }
    // This comes on top of the growth above, so a blue halo gains about 2 percent a step while its
    // outermost layer fades.
    if (blue)
        e.radius *= 1.01f;
    else if (scheme != 4 && f < 50)
        e.radius -= 0.1f;
}

bool CEffectPrim::UpdateHaloLayers() {
    CameraFacingStep();
    // The first element's modes[4] picks the fade scheme and, at 1, also ties the primitive to its
    // owner.
    if (m_elements[0].modes[4] == 1 && m_owner)
        m_pos = m_owner->m_pos;
    EachActive(m_elements, [](PrimElement& e) { HaloStep(e, e.modes[4], false); });
    return true;
}

bool CEffectPrim::UpdateHaloLayersBlue() {
    CameraFacingStep();
    // Here modes[4] decides only about following; the step is given a fixed scheme.
    if (m_elements[0].modes[4] == 1 && m_owner)
        m_pos = m_owner->m_pos;
    EachActive(m_elements, [](PrimElement& e) { HaloStep(e, 0, true); });
    return true;
}
