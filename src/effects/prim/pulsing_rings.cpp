// Ring kinds whose profile breathes: every step the pulse step rebuilds the arch of each element,
// swollen or shrunk by a fraction of itself. Some rings creep a value up to a threshold, fade out
// there and rekindle, so that they flicker on and off for the primitive's whole life.
#include "effects/byid/vel_effect.h"
#include "effects/prim/effect_prim.h"
#include "effects/prim/element_steps.h"

namespace {

constexpr float kPulse = 0.3f;
constexpr int kRekindleVariant = 22;

// Elements 0 and 1 pulse once per turn of F, elements 2 and 3 `fast` times as quickly; each
// element a quarter turn behind the one before.
int PulsePhase(int i, int f, int fast) {
    // At frame 10 with fast 2, elements 0 to 3 get 10, 100, 200 and 290 degrees.
    return (i < 2 ? f : fast * f) + 90 * i;
}

// The countdown for the draw: at 10 it holds and blanks the element.
void CountDown(PrimElement& e) {
    e.angle2 = int16_t(e.angle2 - 1);
    // From 74 the value reaches 10 after 64 steps, and each step after that blanks alpha again
    // until a caller resets angle2. Callers run this before their own alpha changes, which then
    // start from 0.
    if (e.angle2 < 10) {
        e.angle2 = 10;
        e.alpha = 0;
    }
}

} // namespace

bool CEffectPrim::UpdatePulsingRings() {
    // The rings follow the owner, which must not be null.
    m_pos = m_owner->m_pos;
    for (int i = 0; i < kElementCount; ++i) {
        PrimElement& e = m_elements[i];
        if (e.state != 1)
            continue;
        const int f = ++e.frame;
        e.heading = WrapUp(e.heading + (i % 2 == 0 ? 1 : 2));
        // The fade is tested first, so it wins over the rise in a short life: with a lifetime of
        // 110 it begins at frame 90.
        if (f >= m_lifetime - 20)
            LowerAlpha(e.alpha, 5);
        else if (f <= 99)
            RaiseAlpha(e.alpha, 1, 80);
        PulseStep(e, kPulse, PulsePhase(i, f, 2));
    }
    return true;
}

bool CEffectPrim::UpdateRekindlingRings() {
    m_pos = m_owner->m_pos;
    for (int i = 0; i < kElementCount; ++i) {
        PrimElement& e = m_elements[i];
        if (e.state != 1)
            continue;
        const int f = ++e.frame;
        // An element whose frame starts below zero waits here, which staggers the rings.
        if (f <= 0)
            continue;
        e.radius += 0.07f;
        CountDown(e);
        // faceAngle is a variant number here, not an angle.
        const bool variant = e.faceAngle == kRekindleVariant;
        // The radius is the clock of the flicker: below 4 the ring brightens, from 4 on it dims by
        // 3 a step until it is dark and the radius drops back to 3.37.
        if (e.radius >= 4.0f) {
            e.alpha = int16_t(e.alpha - 3);
            if (e.alpha < 1) {
                e.alpha = 0;
                // The last 30 steps of life stay dark.
                if (f < m_lifetime - 30) {
                    e.radius = 3.37f;
                    e.angle2 = variant ? 64 : 74;
                }
            }
        }
        // Tested again because the radius may just have been reset, so a ring that went dark
        // starts to brighten in the same step.
        if (e.radius < 4.0f)
            e.alpha = int16_t(e.alpha + (variant ? 5 : 10));
        PulseStep(e, kPulse, PulsePhase(i, f, 2));
    }
    return true;
}

bool CEffectPrim::UpdateQuickRekindleRings() {
    m_pos = m_owner->m_pos;
    for (int i = 0; i < kElementCount; ++i) {
        PrimElement& e = m_elements[i];
        if (e.state != 1)
            continue;
        const int f = ++e.frame;
        e.radius += 0.04f;
        CountDown(e);
        // The same cycle between 2.14 and 2.5, but with no dark spell at the end of life: the
        // rings rekindle until the primitive goes.
        if (e.radius >= 2.5f) {
            e.alpha = int16_t(e.alpha - 2);
            if (e.alpha < 1) {
                e.alpha = 0;
                e.radius = 2.14f;
                e.angle2 = 74;
            }
        }
        if (e.radius < 2.5f)
            e.alpha = int16_t(e.alpha + 20);
        PulseStep(e, kPulse, PulsePhase(i, f, 2));
    }
    return true;
}

bool CEffectPrim::UpdateBoundedRekindleRings() {
    m_pos = m_owner->m_pos;
    for (int i = 0; i < kElementCount; ++i) {
        PrimElement& e = m_elements[i];
        if (e.state != 1)
            continue;
        const int f = ++e.frame;
        e.radius += 0.04f;
        CountDown(e);
        // Each element carries its own lower bound in pos2.x and turns one unit above it: with 2
        // it creeps to 3 and falls back to 2. Brightening waits for the next step, as it is in the
        // other branch.
        if (e.radius >= e.pos2.x + 1.0f) {
            e.alpha = int16_t(e.alpha - 2);
            if (e.alpha < 1) {
                e.alpha = 0;
                e.radius = e.pos2.x;
                e.angle2 = 74;
            }
        } else {
            RaiseAlpha(e.alpha, 10, 200);
        }
        PulseStep(e, kPulse, PulsePhase(i, f, 2));
    }
    return true;
}

bool CEffectPrim::UpdateBobbingRings() {
    m_pos = m_owner->m_pos;
    for (int i = 0; i < kElementCount; ++i) {
        PrimElement& e = m_elements[i];
        if (e.state != 1)
            continue;
        const int f = ++e.frame;
        e.faceAngle = WrapUp(e.faceAngle + 1);
        // faceAngle is the phase of the bob, one degree a step, so the radius swings between 2 and
        // 4 once in 360 steps.
        e.radius = 3.0f + ElemSin(e.faceAngle);
        e.heading = WrapUp(e.heading + 3);
        PulseStep(e, kPulse, PulsePhase(i, f, 2));
    }
    return true;
}

// Leaves m_pos alone, so these rings stay where they were placed.
bool CEffectPrim::UpdateSwellingRings() {
    for (int i = 0; i < kElementCount; ++i) {
        PrimElement& e = m_elements[i];
        if (e.state != 1)
            continue;
        const int f = ++e.frame;
        // Later elements turn more slowly: 5, 4, 3 and 2 degrees a step for elements 0 to 3.
        e.heading = WrapUp(e.heading + 5 - i);
        if (f <= 0)
            continue;
        if (e.modes[0]) {
            LowerAlpha(e.alpha, 10);
        } else {
            // The height follows half a sine wave: full at frame 45, dimming from frame 68, back
            // to zero at frame 90. There modes[0] latches and the faster fade takes over on the
            // next step.
            const int d = 2 * f;
            if (d >= 180)
                e.modes[0] = 1;
            else if (d >= 135)
                LowerAlpha(e.alpha, 1);
            // The signed maximum height: a negative one swells downwards.
            e.limit = ElemSin(d) * float(int8_t(e.modes[1]));
        }
        PulseStep(e, kPulse, PulsePhase(i, f, 3));
    }
    return true;
}

bool CEffectPrim::UpdateSettlingRings() {
    // m_speedAccel acts as a switch here: exactly 99 picks the slow form.
    const bool slow = m_speedAccel == 99.0f;
    m_pos = m_owner->m_pos;
    for (int i = 0; i < kElementCount; ++i) {
        PrimElement& e = m_elements[i];
        if (e.state != 1)
            continue;
        const int f = ++e.frame;
        e.heading = WrapUp(e.heading + (slow ? 3 : 5));
        e.radius += slow ? 0.1f : 0.3f;
        const int hold = slow ? 30 : 40;
        // Counts down by one and stops at the floor, without blanking the element as CountDown
        // does.
        e.angle2 = int16_t(e.angle2 - 1 < hold ? hold : e.angle2 - 1);
        if (f > 10) {
            // faceAngle picks the fade rate. From alpha 200, kind 2 is gone after 25 steps, kinds
            // 3 and 4 after 40, the others after 100.
            const int fade = e.faceAngle == 2 ? 8 : e.faceAngle == 3 || e.faceAngle == 4 ? 5 : 2;
            e.alpha = int16_t(e.alpha - fade);
            if (e.alpha < 1)
                e.alpha = 0;
        } else {
            e.alpha = int16_t(e.alpha + (e.faceAngle == 1 ? 10 : 20));
        }
        // Half the usual swell, and every element pulses at the same rate, a quarter turn apart.
        PulseStep(e, 0.15f, f + 90 * i);
    }
    return true;
}
