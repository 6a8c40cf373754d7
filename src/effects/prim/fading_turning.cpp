// Element kinds that stay in place and animate their look: alpha on a schedule, a turning angle,
// a growing or breathing size, a stepping texture frame.
#include <algorithm>

#include "effects/byid/vel_effect.h"
#include "effects/prim/effect_prim.h"
#include "effects/prim/element_steps.h"

namespace {

// An angle moved either way, taken back into 0-359 once.
int16_t WrapBoth(int value) {
    return WrapDown(WrapUp(value));
}

int16_t ClampAlpha(int a) {
    return int16_t(std::clamp(a, 0, 255));
}

// The element sits on the primitive at the height it keeps in vel.y.
void SitOnPrimitive(PrimElement& e, const Vector3d& pos) {
    e.pos.y = e.vel.y;
    e.pos.x = pos.x;
    e.pos.z = pos.z;
}

} // namespace

bool CEffectPrim::UpdateModedRect() {
    CameraFacingStep();
    m_pos = m_owner->m_pos;
    PrimElement& e = m_elements[0];
    if (e.state != 1)
        return true;
    const int f = ++e.frame;
    int a = e.alpha;
    const int mode = int8_t(e.modes[4]);
    const auto raise = [&a](int n, int cap) { a = std::min(a + n, cap); };
    const auto lower = [&a](int n) { a = std::max(a - n, 0); };
    if (f < 300) {
        if (mode == 0)
            a += 1;
        else if (mode == 1 || mode == 3)
            f >= 200 ? lower(5) : raise(10, 220);
        else if (mode == 22)
            raise(10, 220);
        else if (mode >= 10 && mode <= 12)
            a = 150;
        else if (mode >= 16 && mode <= 18)
            a = 100;
        else if (mode == 20)
            raise(5, 200);
        else if (mode == 14)
            a = 50;
        else if (mode == 13 || mode == 15 || mode == 19 || mode == 21 || mode >= 23)
            a = 250;
    }
    if (mode == 2 && f > 40) {
        a += f <= 61 ? 8 : -8;
        // The element swells while it shows.
        if (a > 0)
            e.radius += 0.7f;
    }
    const bool even = f % 2 == 0;
    if (mode <= 9) {
        if (f > 300 && a > 0)
            a -= 1;
    } else if (mode == 10 || mode == 13 || mode == 14 || mode == 15 || mode == 19) {
        if (even)
            e.angle = WrapUp(e.angle + 1);
    } else if (mode == 11 || mode == 12 || mode == 16 || mode == 17) {
        if (even)
            e.angle = WrapDown(e.angle - 1);
    } else if (mode == 18) {
        e.angle = WrapDown(e.angle);
    }
    e.alpha = ClampAlpha(a);
    if (mode < 30)
        e.values[8] += 2.0f;
    e.values[8] = WrapUpF(e.values[8]);
    SitOnPrimitive(e, m_pos);
    return true;
}

bool CEffectPrim::UpdateTiltedRingBand() {
    m_pos = m_owner->m_pos;
    for (PrimElement& e : m_elements) {
        if (e.state != 1)
            continue;
        ++e.frame;
        // A steady turn at a float rate.
        e.heading = WrapBoth(int(float(e.heading) + e.values[1]));
    }
    return true;
}

bool CEffectPrim::UpdateGrowingRingBand() {
    m_pos = m_owner->m_pos;
    for (PrimElement& e : m_elements) {
        if (e.state != 1)
            continue;
        if (e.frame++ < 0)
            continue;
        const int f = e.frame;
        if (f <= 25)
            e.alpha = int16_t(e.alpha + 2);
        else if (f > 70)
            LowerAlpha(e.alpha, 2);
        e.angle2 = int16_t(e.angle2 + 1);
        e.radius *= 1.01f;
        if (Rand() % 2 != 1)
            e.angle2 = int16_t(e.angle2 + 1);
        e.angle2 = WrapUp(e.angle2);
        e.heading = WrapBoth(int(float(e.heading) + e.values[1]));
    }
    return true;
}

bool CEffectPrim::UpdateStoredRingWall() {
    for (PrimElement& e : m_elements) {
        if (e.state != 1)
            continue;
        const int f = ++e.frame;
        if (f <= 0)
            continue;
        const int type = e.faceAngle;
        e.heading = WrapUp(e.heading + 5);
        e.angle = int16_t(std::min(e.angle + 3, type == 2 ? 180 : 120));
        if (type == 1 && f >= 21) {
            LowerAlpha(e.alpha, 2);
            e.radius += 0.1f;
        } else if (type == 2) {
            if (f >= 51)
                LowerAlpha(e.alpha, 1);
            if (f >= 13)
                e.radius += 0.1f;
        }
        if (f >= 1401 && type != 3)
            LowerAlpha(e.alpha, 3);
        if (f < 12)
            RaiseAlpha(e.alpha, type == 2 ? 1 : 10, 250);
    }
    return true;
}

bool CEffectPrim::UpdateTurningGlow() {
    CameraFacingStep();
    m_pos = m_owner->m_pos;
    PrimElement& e = m_elements[0];
    if (e.state != 1)
        return true;
    const int f = ++e.frame;
    e.values[8] = WrapUpF(e.values[8] + 3.0f);
    if (f <= 20)
        e.alpha = int16_t(e.alpha + 4);
    if (f > 100)
        LowerAlpha(e.alpha, 1);
    return true;
}

bool CEffectPrim::UpdateAnimatedRect() {
    CameraFacingStep();
    m_pos = m_owner->m_pos;
    PrimElement& e = m_elements[0];
    if (e.state != 1)
        return true;
    const int f = ++e.frame;
    const int period = e.modes[4] == 0 ? 8 : 6;
    if (f % period == 0) {
        e.modes[0] = uint8_t(e.modes[0] + 1);
        if (e.modes[0] >= std::max(m_frameCount, 1))
            e.modes[0] = 0;
    }
    e.alpha = ClampAlpha(e.alpha);
    SitOnPrimitive(e, m_pos);
    return true;
}

bool CEffectPrim::UpdateFadingRect() {
    CameraFacingStep();
    PrimElement& e = m_elements[0];
    if (e.state != 1)
        return true;
    const int f = ++e.frame;
    e.values[8] = WrapUpF(e.values[8]);
    if (f > 30)
        LowerAlpha(e.alpha, 3);
    else
        RaiseAlpha(e.alpha, 10, 255);
    e.pos.y = e.vel.y;
    return true;
}

bool CEffectPrim::UpdateRisingPuffs() {
    CameraFacingStep();
    m_pos = m_owner->m_pos;
    for (PrimElement& e : m_elements) {
        if (e.state != 1)
            continue;
        const int f = ++e.frame;
        if (f > 10) {
            e.alpha = int16_t(e.alpha - 5);
            if (e.alpha < 1) {
                // The puff starts again at the primitive.
                e.alpha = 0;
                e.frame = 0;
                e.pos.y = e.modes[1] != 0 ? m_pos.y - 5.0f : m_pos.y;
            }
            e.pos.y -= 0.2f;
        } else {
            e.alpha = int16_t(e.alpha + 25);
        }
        e.values[8] = WrapUpF(e.values[8] + 5.0f);
        if (e.modes[1] == 1)
            e.angle = WrapUp(e.angle + 5);
    }
    return true;
}
