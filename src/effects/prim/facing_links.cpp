// Element kinds oriented by another object: shapes that turn with the way the effect's caster
// faces, a ray fan by the local player's facing, and a beam from the caster to a target actor.
#include "effects/byid/vel_effect.h"
#include "effects/prim/effect_prim.h"
#include "effects/prim/element_steps.h"

namespace {

// Mode 2 of the beam brightens and fades, mode 3 breathes, any other blinks.
constexpr float kBeamFlash = 2.0f;
constexpr float kBeamBreath = 3.0f;
// Taken off y at both ends of the beam, which raises them, since y grows downwards.
constexpr float kBeamLift = 8.0f;

// trunc(angle), 360 off once when above 359.
int16_t BackAngle(float angle) {
    // One turn is enough for a facing plus 180: a facing of 200 gives 380 and then 20.
    const int a = int(angle);
    return int16_t(a > 359 ? a - 360 : a);
}

} // namespace

// Looks two levels up: the owner of the primitive's owner. The result is null when either is
// absent or when that object is no CRenderObject, and the updates then keep the last heading.
const CRenderObject* CEffectPrim::Caster() const {
    return m_owner ? dynamic_cast<const CRenderObject*>(m_owner->m_owner) : nullptr;
}

bool CEffectPrim::UpdateBeamLink() {
    m_pos = m_owner->m_pos;
    PrimElement& e = m_elements[0];
    const int f = ++e.frame;
    // The beam runs from pos2, above the effect, to vel2, above the target. Both are refreshed on
    // each step so that it follows two moving ends.
    e.pos2 = m_pos;
    e.pos2.y -= kBeamLift;
    if (e.values[4] == kBeamFlash) {
        // From 0, frames 1 to 19 bring the alpha to 114, it holds through frame 40, and at 3 per
        // step it is gone by frame 78.
        if (f > 40)
            LowerAlpha(e.alpha, 3);
        if (f < 20)
            e.alpha = int16_t(e.alpha + 6);
    } else if (e.values[4] == kBeamBreath) {
        if (f <= 80)
            e.alpha = int16_t(e.alpha + 1);
        // The sine adds up to nothing over 360 frames, so the limit swells for half a turn and
        // shrinks back in the other half.
        e.limit += 0.005f * ElemSin(f % 360);
    } else {
        // Five steps up and five down, so each ten frames end at the alpha they began with.
        e.alpha = int16_t(e.alpha + (f % 10 >= 5 ? -2 : 2));
    }
    const float id = e.values[0];
    if (id > 0.0f) {
        if (const CRenderObject* target = TargetStep(id)) {
            e.vel2 = target->m_pos;
            e.vel2.y -= kBeamLift;
            return true;
        }
    }
    // The target has gone: the beam is off for good, never aimed at a stale point.
    e.alpha = 0;
    e.state = 0;
    return true;
}

bool CEffectPrim::UpdateSphere() {
    m_pos = m_owner->m_pos;
    const CRenderObject* caster = Caster();
    for (PrimElement& e : m_elements) {
        if (e.state != 1)
            continue;
        const int f = ++e.frame;
        // Without its caster the shape keeps its last heading.
        if (caster) {
            e.heading = BackAngle(caster->m_roty + 180.0f);
            // A point 5 units from the centre, at right angles to the heading.
            e.pos2.x = 5.0f * ElemCos(e.heading + 90);
            e.pos2.z = 5.0f * ElemSin(e.heading + 90);
        }
        if (f <= 50 && e.alpha < 120)
            e.alpha = int16_t(e.alpha + 5);
    }
    return true;
}

bool CEffectPrim::UpdateStandingRing() {
    m_pos = m_owner->m_pos;
    const CRenderObject* caster = Caster();
    for (int i = 0; i < kElementCount; ++i) {
        PrimElement& e = m_elements[i];
        if (e.state != 1)
            continue;
        // A negative starting frame is a delay: the element neither turns nor brightens until its
        // count passes 0.
        if (++e.frame <= 0)
            continue;
        // Only the first two elements spin; the others just follow the caster's heading.
        if (i < 2)
            e.angle2 = WrapUp(e.angle2 + 1);
        if (caster) {
            e.heading = BackAngle(caster->m_roty + 180.0f);
            e.pos2.x = 5.0f * ElemCos(e.heading + 90);
            e.pos2.z = 5.0f * ElemSin(e.heading + 90);
        }
        if (e.alpha < 40)
            e.alpha = int16_t(e.alpha + 5);
    }
    return true;
}

bool CEffectPrim::UpdateConeBand() {
    m_pos = m_owner->m_pos;
    const CRenderObject* caster = Caster();
    for (PrimElement& e : m_elements) {
        if (e.state != 1)
            continue;
        const int f = ++e.frame;
        if (f <= 0)
            continue;
        // A pulse every 91 steps, dying away by step 45.
        if (e.values[1] < 90.0f) {
            // values[1] counts 90 rising steps, and the next step resets it and drops the alpha to
            // 10.
            RaiseAlpha(e.alpha, 10, 60);
            e.values[1] += 1.0f;
        } else {
            e.values[1] = 0.0f;
            e.alpha = 10;
        }
        // The ceiling takes over from the pulse after frame 30: 56 at frame 31, 4 less per frame,
        // 0 at frame 45. Later pulses still raise the alpha, but it is pressed back to 0 in the
        // same step.
        const int ceiling = (45 - f) * 4;
        if (f > 30 && e.alpha >= ceiling)
            e.alpha = int16_t(ceiling < 0 ? 0 : ceiling);
        e.angle2 = WrapUp(e.angle2 + 1);
        if (caster) {
            e.heading = BackAngle(caster->m_roty + 180.0f);
            e.pos2.x = ElemCos(e.heading + 90);
            e.pos2.z = ElemSin(e.heading + 90);
        }
    }
    return true;
}

bool CEffectPrim::UpdateTangentShell() {
    m_pos = m_owner->m_pos;
    const CRenderObject* caster = Caster();
    for (PrimElement& e : m_elements) {
        if (e.state != 1)
            continue;
        const int f = ++e.frame;
        int heading = e.heading;
        // In mode 1 the caster's facing is taken on the first frame only, and the shell then turns
        // by 10 degrees per step, a full turn in 36. Other modes follow the caster throughout.
        if (f == 1 || e.modes[0] != 1) {
            if (caster)
                heading = int(caster->m_roty + 270.0f);
        } else {
            heading += 10;
        }
        e.heading = int16_t(heading >= 360 ? heading - 360 : heading);
        if (f <= 9 && e.alpha < 100)
            e.alpha = int16_t(e.alpha + 20);
        // From frame 27 an alpha of 100 runs out in 17 steps, while values[0] goes on growing.
        if (f > 26) {
            e.values[0] += 0.1f;
            if (e.alpha > 0)
                LowerAlpha(e.alpha, 6);
        }
    }
    return true;
}

bool CEffectPrim::UpdateRayFan() {
    m_pos = m_owner->m_pos;
    const CRenderObject* player = PrimPlayer();
    for (int i = 0; i < kElementCount; ++i) {
        PrimElement& e = m_elements[i];
        if (e.state != 1)
            continue;
        e.angle2 = WrapUp(e.angle2 + 1);
        ++e.frame;
        // The offset follows the camera tilt that CameraFacingStep stores in element 1: -9 at a
        // tilt of 115, -26 at 215.
        e.values[0] = -9.0f - float(m_elements[1].faceAngle - 115) * 0.17f;
        // Swings between 0 and 40 as angle2 goes round.
        e.angle = int16_t(int(20.0f * ElemSin(e.angle2) + 20.0f));
        // Left unwrapped: the draw reduces it.
        if (player)
            e.heading = int16_t(int(player->m_roty + (i % 2 == 0 ? 135.0f : 45.0f)));
    }
    return true;
}
