// Points that circle above the primitive at a slowly growing distance; while an element is strong
// its draw starts an effect on a target actor in every drawn frame and hands it the point, so
// that the target looks tied to a moving anchor above the caster. Nothing of its own is drawn.
#include <algorithm>

#include "actors/able_to_make_effect.h"
#include "effects/byid/vel_effect.h"
#include "effects/prim/effect_prim.h"
#include "effects/prim/element_steps.h"
#include "effects/prim/prim_spawns.h"

namespace {

constexpr int kAnchorEffect = 850;
constexpr int kAnchorEffect2 = 932;
// No effect is started from this element frame on.
constexpr int kLastStartFrame = 300;

} // namespace

bool CEffectPrim::UpdateBeamAnchor() {
    CameraFacingStep();
    m_pos = m_owner->m_pos;
    for (PrimElement& e : m_elements) {
        if (e.state != 1)
            continue;
        const int f = ++e.frame;
        if (f <= 0)
            continue;
        const int variant = int8_t(e.modes[0]);
        if (f <= 10)
            e.values[13] += 20.0f;
        else if (f > (variant >= 1 ? 90 : 270))
            e.values[13] = std::max(e.values[13] - 5.0f, 0.0f);
        // The distance grows by one unit every 20 frames; one turn per 60 frames.
        e.pos2.x += 0.05f;
        const float d = float(int(e.pos2.x));
        int q = f % 60;
        if (e.modes[0] == 1)
            q = 60 - q;
        const int phi = 6 * q;
        e.vel = {d * ElemSin(phi), -25.0f, d * ElemCos(phi)};
    }
    return true;
}

void CEffectPrim::RenderBeamAnchor(const Matrix&) {
    Vector3d unit[4];
    FacingUnit(unit);
    for (const PrimElement& e : m_elements) {
        if (e.state != 1)
            continue;
        Vector3d square[4];
        FacingSquareAt(Vector3d{}, e.radius, unit, square);
        if (square[0].y + e.vel.y > 0.0f || e.frame >= kLastStartFrame || int(e.values[13]) <= 0)
            continue;
        // Made right after the draw pass: the pass walks the list the start appends to.
        auto* target = dynamic_cast<CAbleToMakeEffect*>(TargetStep(e.values[10]));
        QueueEffectStart(target, e.modes[0] == 0 ? kAnchorEffect : kAnchorEffect2, e.vel);
    }
}
