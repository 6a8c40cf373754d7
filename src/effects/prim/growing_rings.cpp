// Ring kinds drawn from a profile of 21 heights: the update raises each element's profile to its
// arch, keeps it, lets it breathe or restarts it, and fades the element in and out.
#include "effects/byid/vel_effect.h"
#include "effects/prim/effect_prim.h"
#include "effects/prim/element_steps.h"

namespace {

// The 21 entries stand 9 degrees apart over half a circle, so the arch is 0 at j = 0 and j = 20
// and peaks at limit for j = 10; with a limit of 8, entry 5 (45 degrees) comes to about 5.7.
float Arch(const PrimElement& e, int j) {
    return e.limit * ElemSin(9 * j);
}

// Gives the ring one height all round and ignores modes, unlike FillOpenEntries; a caller that
// must not go below 0 clamps the value first, as the delayed rings do.
void SetProfile(PrimElement& e, float value) {
    for (float& v : e.values)
        v = value;
}

// Entries not yet done take the value, never below 0.
void FillOpenEntries(PrimElement& e, float value) {
    for (int j = 0; j <= 20; ++j) {
        if (e.modes[j] == 0)
            e.values[j] = value < 0.0f ? 0.0f : value;
    }
}

} // namespace

bool CEffectPrim::UpdateDomeRings() {
    m_pos = m_owner->m_pos;
    // At a scale of exactly 3 the first three elements are skipped whole: they neither age, turn
    // nor change alpha here.
    for (int i = m_scale == 3.0f ? 3 : 0; i < kElementCount; ++i) {
        PrimElement& e = m_elements[i];
        if (e.state != 1)
            continue;
        const int f = ++e.frame;
        if (i < 3)
            e.heading = WrapUp(e.heading + i + 3);
        // The last 40 steps can take 200 from the first three rings, enough for their peak of 180,
        // and 80 from element 3, enough for its 60.
        if (f >= m_lifetime - 40)
            LowerAlpha(e.alpha, i < 3 ? 5 : 2);
        else if (f < 20 && e.faceAngle != 1)
            i == 3 ? RaiseAlpha(e.alpha, 8, 60) : RaiseAlpha(e.alpha, 10, 180);
        DomeStep(e);
    }
    return true;
}

bool CEffectPrim::UpdatePulsingDomeRings() {
    m_pos = m_owner->m_pos;
    for (int i = m_scale == 3.0f ? 3 : 0; i < kElementCount; ++i) {
        PrimElement& e = m_elements[i];
        if (e.state != 1)
            continue;
        const int f = ++e.frame;
        if (i < 3)
            e.heading = WrapUp(e.heading + i + 3);
        if (f >= m_lifetime - 40)
            LowerAlpha(e.alpha, i < 3 ? 5 : 3);
        else if (f < 20)
            i == 3 ? RaiseAlpha(e.alpha, 8, 100) : RaiseAlpha(e.alpha, 10, 180);
        if (i < 3) {
            DomeStep(e);
            continue;
        }
        // An open entry rises with the sine to its full arch at step 90, and step 91 only marks
        // it. Once marked it swings between 0.1 and 1.0 of the arch, joining on without a jump:
        // step 92 gives 0.55 + 0.45 * sin 92, just under 1.
        for (int j = 0; j <= 20; ++j) {
            const float arch = Arch(e, j);
            if (e.modes[j] != 0)
                e.values[j] = arch * 0.55f + arch * 0.45f * ElemSin(f % 360);
            else if (f > 90)
                e.modes[j] = 1;
            else
                e.values[j] = arch * ElemSin(f);
            CapArchEntry(e, j, arch);
        }
    }
    return true;
}

bool CEffectPrim::UpdateBreathingDomes() {
    m_pos = m_owner->m_pos;
    for (PrimElement& e : m_elements) {
        if (e.state != 1)
            continue;
        const int f = ++e.frame;
        e.heading = WrapUp(e.heading);
        e.angle2 = WrapDown(WrapUp(e.angle2));
        // pos2.y is the resting height, and limit is rebuilt from it at each step so the breath
        // does not accumulate. One breath takes 90 steps and moves the height by up to 2.5 either
        // way.
        e.limit = e.pos2.y + 2.5f * ElemSin(4 * (f % 90));
        if (f <= 19)
            RaiseAlpha(e.alpha, 5, 180);
        else if (f >= 111)
            LowerAlpha(e.alpha, 1);
        // The dome step, except that a grown entry follows the breathing arch.
        for (int j = 0; j <= 20; ++j) {
            if (e.modes[j] != 0)
                continue;
            const float arch = Arch(e, j);
            // Past step 90 the sine would fall again, so an open entry takes the arch itself.
            e.values[j] = f <= 90 ? arch * ElemSin(f) : arch;
            CapArchEntry(e, j, arch);
        }
    }
    return true;
}

bool CEffectPrim::UpdateSinkingDomes() {
    m_pos = m_owner->m_pos;
    for (PrimElement& e : m_elements) {
        if (e.state != 1)
            continue;
        const int f = ++e.frame;
        e.heading = WrapUp(e.heading + 4);
        if (f <= 30)
            RaiseAlpha(e.alpha, 8, 160);
        e.radius -= 0.2f;
        DomeStep(e);
    }
    return true;
}

bool CEffectPrim::UpdateSwirlDomes() {
    m_pos = m_owner->m_pos;
    for (int i = 0; i < kElementCount; ++i) {
        PrimElement& e = m_elements[i];
        if (e.state != 1)
            continue;
        const int f = ++e.frame;
        // Drawn once, before the choice of speed, so each active element uses up one random
        // number. With a non-negative draw, element 3 turns 2 or 3 degrees a step and the others 4
        // to 6.
        const int r = Rand();
        e.heading = WrapUp(e.heading + (i == 3 ? 2 + r % 2 : 4 + r % 3));
        if (f > 39)
            LowerAlpha(e.alpha, 15);
        else if (f < 20)
            RaiseAlpha(e.alpha, 5, 80);
        // The factor compounds: after 40 steps the limit of element 3 is about 2.7 times its
        // start, the others' about 1.2 times. It must come before the loop, because Arch reads
        // limit.
        e.limit *= i == 3 ? 1.025f : 1.005f;
        for (int j = 0; j <= 20; ++j) {
            // The step count ends the growth, not the mark: heights follow the widening arch up to
            // step 90, where the sine is 1, then hold although limit goes on growing.
            if (f > 90) {
                e.modes[j] = 1;
                continue;
            }
            const float arch = Arch(e, j);
            e.values[j] = arch * ElemSin(f);
            if (arch < e.values[j])
                e.modes[j] = 1;
            if (e.values[j] < 0.0f)
                e.values[j] = 0.0f;
        }
    }
    return true;
}

// Leaves m_pos untouched, so these rings do not take over the owner's position here as most of the
// other kinds do.
bool CEffectPrim::UpdateWorldDomes() {
    for (int i = 0; i < kElementCount; ++i) {
        PrimElement& e = m_elements[i];
        if (e.state != 1)
            continue;
        const int f = ++e.frame;
        e.heading = WrapUp(e.heading + 3 + i);
        if (f >= m_lifetime - 40)
            LowerAlpha(e.alpha, 5);
        else if (f <= 39)
            RaiseAlpha(e.alpha, 5, 180);
        // Far from its owner the ring fades with the distance.
        if (m_ownerOffset.x > 50.0f) {
            // The cap is 150 at a distance of 60 and 0 at 90, then turns negative, hence the clamp
            // below. It only lowers alpha, and after step 39 nothing here raises it again, so a
            // ring dimmed by distance stays dim.
            const int cap = int(200.0f - (m_ownerOffset.x - 50.0f) * 5.0f);
            if (e.alpha > cap)
                e.alpha = int16_t(cap);
            if (e.alpha < 0)
                e.alpha = 0;
        }
        DomeStep(e);
    }
    return true;
}

bool CEffectPrim::UpdateDelayedRings() {
    m_pos = m_owner->m_pos;
    for (PrimElement& e : m_elements) {
        if (e.state != 1)
            continue;
        const int f = ++e.frame;
        e.heading = WrapUp(e.heading + 1);
        if (e.faceAngle == 1 && f > 250)
            LowerAlpha(e.alpha, 1);
        // From step 800 the ring sinks by one unit a step, by lowering limit itself, and stays
        // flat once that reaches 0.
        if (f >= 800) {
            e.limit -= 1.0f;
            if (e.limit < 0.0f)
                e.limit = 0.0f;
        }
        float height = e.limit;
        // Flat up to step 199, then a quarter sine over steps 200 to 290: step 230 gives half the
        // limit (sin 30). After that the height is limit itself.
        if (f <= 199)
            height = 0.0f;
        else if (f <= 290)
            height = e.limit * ElemSin(f - 200);
        SetProfile(e, height < 0.0f ? 0.0f : height);
    }
    return true;
}

bool CEffectPrim::UpdateSkewedRingWall() {
    for (PrimElement& e : m_elements) {
        if (e.state != 1)
            continue;
        const int f = ++e.frame;
        e.radius -= 0.01f;
        if (f < 10)
            e.alpha = int16_t(e.alpha + 10);
        else
            e.alpha = int16_t(e.alpha - 1);
        // From alpha 0, nine steps of +10 give 90, and the steps of -1 bring it back to 0 at step
        // 99, where the element ends. If alpha runs out by step 30 the element stays active with
        // its radius and angle2 reset.
        if (e.alpha <= 0) {
            e.alpha = 0;
            if (f > 30)
                e.state = 0;
            e.radius = 20.0f;
            e.angle2 = 90;
        }
        SetProfile(e, e.limit * ElemSin(f));
    }
    return true;
}

bool CEffectPrim::UpdateRecurringRings() {
    m_pos = m_owner->m_pos;
    // Element 3 is the control record for the three rings: its faceAngle holds the mode and its
    // frame counts steps. That count moves only with ring 0, so the rings share one clock.
    PrimElement& shared = m_elements[3];
    const int mode = shared.faceAngle;
    for (int i = 0; i < 3; ++i) {
        PrimElement& e = m_elements[i];
        if (e.state != 1)
            continue;
        ++e.frame;
        if (i == 0)
            ++shared.frame;
        // A frame that starts at 0 or below is a delay: at -20 the ring first moves on the 21st
        // step. The shared clock runs on meanwhile.
        if (e.frame <= 0)
            continue;
        const int cycles = shared.frame;
        float v = e.radius;
        if (mode == 3) {
            // Mode 3 runs inward. From 14 the radius drops below 7 on the 29th step; alpha then
            // loses 7 a step, and the ring restarts at 14 once it falls below 0.
            v -= 0.25f;
            if (v < 7.0f) {
                if (v < 0.0f)
                    v = 0.0f;
                e.alpha = int16_t(e.alpha - 7);
                if (e.alpha < 0) {
                    e.alpha = 0;
                    if (cycles < 1401) {
                        e.frame = 0;
                        v = 14.0f;
                    } else {
                        e.state = 0;
                    }
                }
            }
        } else {
            v += 0.5f;
            if (v > 7.0f) {
                e.alpha = int16_t(e.alpha - (mode == 4 ? 5 : 15));
                if (e.alpha < 0) {
                    e.alpha = 0;
                    // The end is tested only when a ring has faded out, so no ring vanishes while
                    // visible. Modes 1 and 4 end at the first fade-out from count 121 on, the
                    // other outward modes from 1401.
                    if (cycles >= 121 && (mode == 1 || mode == 4)) {
                        e.state = 0;
                    } else if (cycles < 1401) {
                        e.frame = 0;
                        v = 0.0f;
                    } else {
                        e.state = 0;
                    }
                }
            }
        }
        e.radius = v;
        if (mode == 3) {
            if (e.frame < 20)
                RaiseAlpha(e.alpha, 12, 240);
        } else if (mode == 4) {
            if (e.frame < 10)
                RaiseAlpha(e.alpha, 4, 40);
        } else if (e.frame < 10) {
            RaiseAlpha(e.alpha, 24, 240);
        }
        // A restarted ring arrives here with frame 0 and so has height 0 in that step; it regains
        // its full limit at frame 10 (90 degrees).
        SetProfile(e, e.frame <= 10 ? e.limit * ElemSin(9 * e.frame) : e.limit);
    }
    return true;
}

bool CEffectPrim::UpdateShrinkingRings() {
    m_pos = m_owner->m_pos;
    for (PrimElement& e : m_elements) {
        if (e.state != 1)
            continue;
        const int f = ++e.frame;
        e.radius -= 0.05f;
        if (e.radius <= 0.0f) {
            e.radius = 10.0f;
            e.alpha = 0;
        }
        e.limit = e.radius;
        // Height and angle2 both follow the radius: 10 gives 0 degrees, 5 gives 45, and near 0 it
        // approaches 90. The radius must be reset first, or the angle would pass 90.
        e.angle2 = int16_t(int(90.0f - 9.0f * e.radius));
        if (f < m_lifetime - 40) {
            if (e.alpha < 70)
                e.alpha = int16_t(e.alpha + 1);
        } else {
            LowerAlpha(e.alpha, 3);
        }
        FillOpenEntries(e, e.limit);
    }
    return true;
}

bool CEffectPrim::UpdateRipples() {
    m_pos = m_owner->m_pos;
    for (PrimElement& e : m_elements) {
        if (e.state != 1)
            continue;
        e.radius += 0.1f;
        const int f = ++e.frame;
        // A ring starting at radius 3 needs about 100 steps to reach 13 and then ends. One
        // starting further out, at 9 say, arrives after about 40 steps and gets another lap from
        // 3.
        if (e.radius >= 13.0f) {
            e.radius = 3.0f;
            e.alpha = 0;
            if (f > 50)
                e.state = 0;
        }
        const float v = e.radius - 3.0f;
        // Height and alpha rise over the first 5 units and fall over the next 5; both formulas
        // give a limit of 10 at v = 5, so the turn is smooth.
        if (v <= 5.0f) {
            e.limit = 2.0f * v;
            e.alpha = int16_t(e.alpha + 2);
        } else {
            e.limit = 2.0f * (10.0f - v);
            if (e.alpha > 0)
                e.alpha = int16_t(e.alpha - 2);
        }
        e.angle2 = int16_t(int(90.0f - 5.0f * v));
        FillOpenEntries(e, e.limit);
    }
    return true;
}

bool CEffectPrim::UpdateShapedRings() {
    if (m_elements[0].modes[0] == 33)
        m_elements[2].faceAngle = int16_t(360 - int(PrimCameraYaw()));
    m_pos = m_owner->m_pos;
    for (int i = 0; i < kElementCount; ++i) {
        PrimElement& e = m_elements[i];
        if (e.state != 1)
            continue;
        const int f = ++e.frame;
        const int t = e.modes[0];
        int spin = 0;
        if (t == 1)
            spin = i + 8;
        else if (t == 2)
            spin = i < 2 ? i + 4 : i + 2;
        else if (t == 3)
            spin = i + 6;
        e.heading = WrapUp(e.heading + spin);
        // Here faceAngle is the step at which the fade-out starts; a negative value means no
        // fade-out.
        const int fadeStart = e.faceAngle;
        if (f >= fadeStart && fadeStart >= 0)
            LowerAlpha(e.alpha, 2);
        else if (f < 16)
            RaiseAlpha(e.alpha, t == 2 ? 3 : t == 3 ? 2 : 5, 180);
        const int rate = i == 0 ? 4 : i == 1 ? 3 : 2;
        const float rise = f <= 90 ? ElemSin(f) : 1.0f;
        for (int j = 0; j <= 20; ++j) {
            const int shape = e.modes[j];
            float& v = e.values[j];
            if (shape == 0 || shape == 33) {
                // A wave between 0.5 and 1.0 of limit, 34 degrees on from entry to entry. It
                // travels by rate degrees a step, so elements 0, 1 and 2 repeat after 90, 120 and
                // 180 steps.
                v = e.limit * 0.75f + e.limit * 0.25f * ElemSin((34 * j + f * rate) % 360);
                if (f <= 90)
                    v *= rise;
                if (v < 0.0f)
                    v = 0.0f;
            } else if (shape == 1 || shape == 3) {
                v = f <= 90 ? e.limit * rise : e.limit;
            } else if (shape == 2) {
                // One single hump: the angle goes from 4 to 180 degrees by step 45, and the entry
                // stays at 0 afterwards.
                v = f <= 45 ? e.limit * ElemSin(4 * f) : 0.0f;
            }
        }
    }
    return true;
}

bool CEffectPrim::UpdateFenceRunners() {
    constexpr int kFrameHold = 29000;
    for (int i = 0; i < kElementCount; ++i) {
        PrimElement& e = m_elements[i];
        if (e.state != 1)
            continue;
        // Holding the count at 29000 keeps it within the int16_t that faceAngle takes it into
        // below.
        if (++e.frame > kFrameHold)
            e.frame = kFrameHold;
        if (e.frame <= 0)
            continue;
        const float mode = e.values[4];
        // m_pos still holds the owner's position of the previous step.
        if (mode >= 20.0f && e.frame > 200 && e.faceAngle > 2000 &&
            (m_owner->m_pos.x != m_pos.x || m_owner->m_pos.z != m_pos.z))
            e.faceAngle = int16_t(e.frame);
        // faceAngle is the step after which the fence may sink. Modes from 20 up fall 5 degrees a
        // step, so in 18 steps; modes from 10 up take 90. The lower modes sink towards a fixed
        // step: mode 0 keeps full height to step 2415 and reaches 0 at 2505.
        if (e.faceAngle < e.frame) {
            int f;
            if (mode >= 20.0f)
                f = (e.faceAngle - e.frame) * 5 + 90;
            else if (mode >= 10.0f)
                f = e.faceAngle - e.frame + 90;
            else if (mode == 0.0f)
                f = 2505 - e.frame;
            else
                f = 2475 - e.frame;
            f = f < 0 ? 0 : f > 90 ? 90 : f;
            e.values[2] = e.limit * ElemSin(f);
        } else {
            e.values[2] = e.frame >= 90 ? e.limit : e.limit * ElemSin(e.frame);
        }
        if (i >= 2) {
            e.radius += 0.5f;
            const float lap = 8.0f * e.values[0];
            // Subtracting the lap instead of setting 0 keeps the overshoot, so the runner's
            // spacing holds: with a lap of 80, 80.5 becomes 0.5.
            if (e.radius > lap)
                e.radius -= lap;
        }
    }
    // Must stay after the loop; copied earlier, the position would equal the owner's and the
    // movement test could not succeed.
    m_pos = m_owner->m_pos;
    return true;
}
