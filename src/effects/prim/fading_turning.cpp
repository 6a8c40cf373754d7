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

// Schedules add and subtract on a plain int and pass the result through here last, so 260 is
// stored as 255 and -3 as 0.
int16_t ClampAlpha(int a) {
    return int16_t(std::clamp(a, 0, 255));
}

// The element sits on the primitive at the height it keeps in vel.y.
void SitOnPrimitive(PrimElement& e, const Vector3d& pos) {
    // vel is no speed here: its y is a fixed height, while x and z follow the primitive.
    e.pos.y = e.vel.y;
    e.pos.x = pos.x;
    e.pos.z = pos.z;
}

// Texture frames of an element's own animation; fewer than one count as one.
void StepElementFrame(PrimElement& e, int frameCount) {
    // With four frames the counter runs 0, 1, 2, 3 and back to 0. A count of zero is treated as
    // one, so the counter stays at 0.
    e.modes[0] = uint8_t(e.modes[0] + 1);
    if (e.modes[0] >= std::max(frameCount, 1))
        e.modes[0] = 0;
}

} // namespace

// modes[4] selects both the alpha schedule and the turning. Alpha is worked out in the local a and
// stored once at the end, after the clamp.
bool CEffectPrim::UpdateModedRect() {
    CameraFacingStep();
    m_pos = m_owner->m_pos;
    PrimElement& e = m_elements[0];
    if (e.state != 1)
        return true;
    const int f = ++e.frame;
    int a = e.alpha;
    // Read as signed, a byte above 127 becomes negative: it matches no schedule and falls in with
    // the modes up to 9 further down.
    const int mode = int8_t(e.modes[4]);
    // The cap also pulls down: an alpha of 230 raised with a cap of 220 becomes 220.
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
    // Starting from 0, alpha gains 8 on steps 41 to 61, which makes 168, and is back at 0 on step
    // 82. The radius grows on the 41 steps between, 28.7 units in all.
    if (mode == 2 && f > 40) {
        a += f <= 61 ? 8 : -8;
        // The element swells while it shows.
        if (a > 0)
            e.radius += 0.7f;
    }
    // Turning modes move one degree on even steps, so a full turn takes 720 steps.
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
    // Two degrees a step make a pulse of 180 steps. From mode 30 up the phase stands still, and so
    // does the size drawn from it.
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

// A ring brightens by 2 for 25 steps, holds until step 70 and then fades at the same rate, while
// it widens by one percent a step, which about doubles it in 70 steps.
bool CEffectPrim::UpdateGrowingRingBand() {
    m_pos = m_owner->m_pos;
    for (PrimElement& e : m_elements) {
        if (e.state != 1)
            continue;
        // A negative frame is a start delay. The old value is tested, so a frame of -3 waits three
        // steps and the first active one sees f = 1.
        if (e.frame++ < 0)
            continue;
        const int f = e.frame;
        if (f <= 25)
            e.alpha = int16_t(e.alpha + 2);
        else if (f > 70)
            LowerAlpha(e.alpha, 2);
        e.angle2 = int16_t(e.angle2 + 1);
        e.radius *= 1.01f;
        // angle2 moves by one or two degrees at random; the wrap follows both additions.
        if (Rand() % 2 != 1)
            e.angle2 = int16_t(e.angle2 + 1);
        e.angle2 = WrapUp(e.angle2);
        // The sum is cut to whole degrees when stored, so a rate of 2.5 takes heading 10 to 12 and
        // then to 14.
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
        // faceAngle holds the wall's type here, not an angle, and selects the opening limit and
        // the fading below.
        const int type = e.faceAngle;
        e.heading = WrapUp(e.heading + 5);
        // The opening grows by 3 degrees a step and then stays at its limit: from 0 that is 60
        // steps to 180 for type 2, 40 steps to 120 for the others.
        e.angle = int16_t(std::min(e.angle + 3, type == 2 ? 180 : 120));
        // Type 1 fades and widens together from step 21. Type 2 widens from step 13 but begins to
        // fade at 51, and more slowly.
        if (type == 1 && f >= 21) {
            LowerAlpha(e.alpha, 2);
            e.radius += 0.1f;
        } else if (type == 2) {
            if (f >= 51)
                LowerAlpha(e.alpha, 1);
            if (f >= 13)
                e.radius += 0.1f;
        }
        // This late fade comes on top of the ones above. Type 3 is left out of it and keeps its
        // alpha.
        if (f >= 1401 && type != 3)
            LowerAlpha(e.alpha, 3);
        // Steps 1 to 11 raise alpha, by 110 in all, or by 11 for type 2.
        if (f < 12)
            RaiseAlpha(e.alpha, type == 2 ? 1 : 10, 250);
    }
    return true;
}

// The glow gains 80 in its first 20 steps, holds until step 100 and then loses one a step. Its
// phase of 3 degrees a step gives a pulse of 120 steps.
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
    // With four frames the animation repeats after 32 steps when modes[4] is 0, otherwise after
    // 24.
    const int period = e.modes[4] == 0 ? 8 : 6;
    if (f % period == 0)
        StepElementFrame(e, m_frameCount);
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
    // The phase is kept in range but not advanced here, so this step causes no pulse.
    e.values[8] = WrapUpF(e.values[8]);
    if (f > 30)
        LowerAlpha(e.alpha, 3);
    else
        RaiseAlpha(e.alpha, 10, 255);
    e.pos.y = e.vel.y;
    return true;
}

// Each puff runs in a loop: from 0, ten steps of 25 bring alpha to 250, then it loses 5 a step
// while y decreases, and at step 60 it is spent and restarts.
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
                // With frame back at 0 the brightening branch runs again for the next ten steps.
                // Only y is reset; x and z stay.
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

bool CEffectPrim::UpdateSquareStack() {
    EachActive(m_elements, [](PrimElement& e) {
        const int f = ++e.frame;
        if (f <= 0)
            return;
        e.heading = WrapUp(e.heading + 3 + Rand() % 3);
        const int schedule = e.modes[5];
        // Schedule 1 starts to fade at step 121, schedule 10 does not fade, and the others start
        // at 61. From 0 the rise gives 40, so these others are dark again at step 100.
        if ((schedule == 1 && f >= 121) || (schedule != 1 && schedule != 10 && f >= 61))
            e.alpha = int16_t(e.alpha - 1);
        if (f <= 40)
            e.alpha = int16_t(e.alpha + 1);
        if (e.alpha < 0)
            e.alpha = 0;
    });
    return true;
}

bool CEffectPrim::UpdateRainbow() {
    EachLit(m_elements, [](PrimElement& e) {
        const int f = ++e.frame;
        // The heading is left unwrapped here: the draw reduces it.
        if (f <= 180) {
            e.alpha = int16_t(e.alpha + 1);
            e.heading = int16_t(e.heading + 1);
        } else if (f <= 360) {
            e.alpha = int16_t(e.alpha - 1);
            e.heading = int16_t(e.heading + 1);
        }
        // The upper limit matters for elements that start lit: from 100 the alpha reaches 250 at
        // step 150 and holds there until the fall begins after step 180.
        e.alpha = int16_t(std::clamp(int(e.alpha), 0, 250));
        e.angle2 = WrapBoth(e.angle2);
    });
    return true;
}

bool CEffectPrim::UpdatePentaPrisms() {
    for (int i = 0; i < kElementCount; ++i) {
        PrimElement& e = m_elements[i];
        // Any state other than 0 is stepped here, not just state 1.
        if (e.state == 0)
            continue;
        const int f = ++e.frame;
        e.heading = WrapBoth(e.heading);
        const int type = e.modes[0];
        // Type 13 rises like the other types above 10 but has no fade; types up to 10 keep the
        // alpha they were given.
        if (type == 13) {
            if (f <= 40)
                e.alpha = int16_t(e.alpha + 1);
        } else if (type > 10) {
            if (f <= 40)
                e.alpha = int16_t(e.alpha + 1);
            if (f > 140)
                e.alpha = int16_t(e.alpha - 1);
        }
        if (type > 10 && e.alpha < 1)
            e.alpha = 0;
        // Odd elements swing half a unit around the size kept in values[0], one cycle in 720
        // steps. Working from that stored size keeps the swing from drifting.
        if (i % 2 == 1)
            e.limit = e.values[0] + 0.5f * ElemSin((f % 720) / 2);
    }
    return true;
}

bool CEffectPrim::UpdateFunnel() {
    EachLit(m_elements, [](PrimElement& e) {
        const int f = ++e.frame;
        e.heading = WrapBoth(e.heading);
        if (e.modes[0] == 11) {
            if (f <= 40)
                e.alpha = int16_t(e.alpha + 1);
            if (f > 140)
                e.alpha = int16_t(e.alpha - 1);
            if (e.alpha <= 0)
                e.alpha = 0;
        }
        // As with the prisms, values[0] is the resting size; the swing is 0.1 and one cycle takes
        // 360 steps.
        e.limit = e.values[0] + 0.1f * ElemSin(f % 360);
    });
    return true;
}

bool CEffectPrim::UpdateScrollRibbon() {
    // The draw scrolls by the frame.
    EachLit(m_elements, [](PrimElement& e) { ++e.frame; });
    return true;
}

bool CEffectPrim::UpdateCrossedSpikes() {
    m_pos = m_owner->m_pos;
    EachLit(m_elements, [](PrimElement& e) {
        const int f = ++e.frame;
        // The test precedes the growth, so the radius ends slightly above 10: 9.9 becomes 10.098
        // and then stays.
        if (e.radius < 10.0f)
            e.radius *= 1.02f;
        if (f >= 501 && e.alpha > 0)
            e.alpha = int16_t(e.alpha - 1);
        // limit is the turning rate.
        e.angle = WrapBoth(int(float(e.angle) + e.limit));
    });
    return true;
}

// Both elements are turned whatever their state, three degrees a step or 120 steps a turn.
bool CEffectPrim::UpdateTwinSquares() {
    m_pos = m_owner->m_pos;
    for (int i = 0; i < 2; ++i)
        m_elements[i].angle2 = WrapUp(m_elements[i].angle2 + 3);
    return true;
}

bool CEffectPrim::UpdateTurningSquare() {
    m_pos = m_owner->m_pos;
    PrimElement& e = m_elements[0];
    // values[4] selects the direction: 14 turns backwards, any other value forwards, one degree a
    // step.
    e.heading = e.values[4] == 14.0f ? WrapDown(e.heading - 1) : WrapUp(e.heading + 1);
    return true;
}

bool CEffectPrim::UpdateSwellingSquares() {
    m_pos = m_owner->m_pos;
    // Ten steps of 6 give a peak of 60 and ten steps of 2 a peak of 20. The fade takes one a step
    // for both, so the brighter squares last longer.
    const int rise = m_scale == 113.0f ? 6 : 2;
    EachLit(m_elements, [rise](PrimElement& e) {
        if (!Started(e))
            return;
        if (e.frame <= 10)
            e.alpha = int16_t(e.alpha + rise);
        else
            LowerAlpha(e.alpha, 1);
        e.radius *= 1.07f;
    });
    return true;
}

// values[4] selects the motion: 4 adds a heading turn of 6 degrees a step, and 2 slows angle2 from
// three degrees to one.
bool CEffectPrim::UpdateSquarePair() {
    m_pos = m_owner->m_pos;
    for (int i = 0; i < 2; ++i) {
        PrimElement& e = m_elements[i];
        if (e.state != 1)
            continue;
        if (e.values[4] == 4.0f)
            e.heading = WrapUp(e.heading + 6);
        e.angle2 = WrapUp(e.angle2 + (e.values[4] == 2.0f ? 1 : 3));
    }
    return true;
}

bool CEffectPrim::UpdatePulseBox() {
    m_pos = m_owner->m_pos;
    PrimElement& e = m_elements[0];
    // Alpha climbs by 2 and stops once it has reached 140; an odd start value ends at 141.
    if (e.alpha < 140)
        e.alpha = int16_t(e.alpha + 2);
    e.angle2 = WrapUp(e.angle2 + 1);
    e.heading = WrapUp(e.heading + 1);
    return true;
}

bool CEffectPrim::UpdateFadingSquare() {
    m_pos = m_owner->m_pos;
    PrimElement& e = m_elements[0];
    // Fading on odd steps alone, an alpha of 100 reaches 0 at step 199.
    const int f = ++e.frame;
    // One unit every second step.
    if (f > 0 && f % 2 == 1)
        LowerAlpha(e.alpha, 1);
    return true;
}

bool CEffectPrim::UpdateOpenBoxes() {
    EachActive(m_elements, [](PrimElement& e) {
        const int f = ++e.frame;
        // From 0, nine steps of 9 give 81, and the loss of one a step brings alpha to 0 at step
        // 90. There the sine below is 1, so values[2] reaches the full limit just as the box goes
        // out.
        e.alpha = int16_t(e.alpha + (f < 10 ? 9 : -1));
        if (e.alpha < 1) {
            e.alpha = 0;
            // Without the step test a box that is still dark in its first steps would be retired
            // at once.
            if (f > 30)
                e.state = 0;
        }
        e.values[1] += 0.005f;
        e.values[0] += 0.005f;
        e.values[2] = ElemSin(f) * e.limit;
    });
    return true;
}

bool CEffectPrim::UpdateFins() {
    m_pos = m_owner->m_pos;
    EachActive(m_elements, [](PrimElement& e) {
        const int f = ++e.frame;
        e.values[0] += 1.0f;
        // values[0] counts steps here. Starting at 0, the fade begins on step 11; a small fin that
        // has reached 25 is retired on step 23.
        if (e.values[0] > 10.0f) {
            e.alpha = int16_t(e.alpha - 2);
            if (e.alpha < 0) {
                e.alpha = 0;
                e.state = 0;
            }
        }
        const bool small = e.modes[0] == 1;
        e.radius += small ? 1.0f : 2.0f;
        if (e.limit < (small ? 2.0f : 4.0f))
            e.limit += small ? 0.2f : 0.4f;
        if (f <= (small ? 5 : 7))
            e.alpha = int16_t(e.alpha + 5);
    });
    return true;
}

bool CEffectPrim::UpdateBoxWalls() {
    EachActive(m_elements, [](PrimElement& e) {
        if (!Started(e))
            return;
        const int f = e.frame;
        e.angle = WrapUp(e.angle + 1);
        // faceAngle holds the last step before the fade, not an angle.
        if (e.faceAngle < f)
            LowerAlpha(e.alpha, 2);
        // The height swings between 0.3 and 1.0 of the limit, so a limit of 10 gives 3 to 10.
        const float g = e.limit * (0.35f * ElemSin(e.angle) + 0.65f);
        // The sine of the step lets the wall grow out of the ground. It reaches 1 at step 90, so
        // the change to plain g makes no jump.
        e.values[2] = f <= 89 ? g * ElemSin(f) : g;
    });
    return true;
}

bool CEffectPrim::UpdateColorPanels() {
    m_pos = m_owner->m_pos;
    EachActive(m_elements, [](PrimElement& e) {
        if (!Started(e))
            return;
        e.angle = WrapUp(e.angle + 1);
        e.limit *= 1.02f;
        // From 10, growth of two percent a step passes 20 on the 36th step. An alpha of 200 then
        // lasts 67 fading steps, during which the panel goes on growing.
        if (e.limit > 20.0f) {
            e.alpha = int16_t(e.alpha - 3);
            if (e.alpha <= 0) {
                // A spent panel starts again with a new heading, for ever or until step 300.
                if (e.values[5] < 2.0f) {
                    e.limit = 10.0f;
                    e.heading = int16_t(Rand() % 360);
                    e.alpha = 200;
                } else if (e.frame > 300) {
                    e.alpha = 0;
                    e.state = 0;
                } else {
                    e.limit = 10.0f;
                    e.heading = int16_t(Rand() % 360);
                    e.alpha = 100;
                }
            }
        }
        // The height swings between 0.8 and 1.0 of the limit, and the lower bound keeps it from
        // going negative.
        e.values[2] = std::max(e.limit * (0.1f * ElemSin(e.angle) + 0.9f), 0.0f);
    });
    return true;
}

bool CEffectPrim::UpdatePointerBoards() {
    EachActive(m_elements, [](PrimElement& e) {
        if (!Started(e))
            return;
        e.radius += e.values[0];
        // Ten steps of 15 add 150. The first ten steps also take the other branch, so a board
        // stays back until step 11.
        if (e.frame >= 11 && e.frame <= 20)
            e.alpha = int16_t(e.alpha + 15);
        else
            FadeOut(e.alpha, 5);
    });
    return true;
}

bool CEffectPrim::UpdateOrbitQuads() {
    CameraFacingStep();
    EachActive(m_elements, [](PrimElement& e) {
        // Only the radius depends on Started; the heading and values[2] turn for a waiting element
        // as well.
        if (Started(e))
            e.radius += e.values[0];
        const int f = e.frame;
        const int type = e.modes[0];
        if (f >= 1 && f <= 10)
            e.alpha = int16_t(e.alpha + (type != 0 ? 25 : 15));
        if (f > 25)
            FadeOut(e.alpha, 7);
        if (type == 2)
            e.heading = int16_t(e.heading + 3);
        e.heading = WrapUp(e.heading);
        e.values[2] = WrapUpF(e.values[2] + (type == 2 ? 3.0f : 5.0f));
    });
    return true;
}

bool CEffectPrim::UpdateDoubleTubes() {
    EachLit(m_elements, [](PrimElement& e) {
        if (!Started(e))
            return;
        // Five steps give 40 for a quick tube and 10 for a slow one. Falling by 4 or by 1, both
        // are dark at step 15.
        const bool quick = e.values[4] != 2.0f;
        if (e.frame > 5)
            LowerAlpha(e.alpha, quick ? 4 : 1);
        else
            e.alpha = int16_t(e.alpha + (quick ? 8 : 2));
        // pos2 is set from pos again each step, so it follows changes of heading and radius; its
        // height is not touched.
        e.pos2.x = e.pos.x + ElemCos(e.heading) * e.radius;
        e.pos2.z = e.pos.z + ElemSin(e.heading) * e.radius;
    });
    return true;
}

bool CEffectPrim::UpdateDoubleRays() {
    m_pos = m_owner->m_pos;
    EachActive(m_elements, [](PrimElement& e) {
        if (!Started(e))
            return;
        const int f = e.frame;
        const float mode = e.values[4];
        if (mode == 2.0f || mode == 6.0f) {
            if (f <= 10)
                e.alpha = int16_t(e.alpha + 10);
            if (f >= 12)
                LowerAlpha(e.alpha, 3);
            e.radius += 3.0f;
        } else if (mode == 3.0f) {
            e.alpha = int16_t(e.alpha + 6);
            if (f >= 12)
                LowerAlpha(e.alpha, 1);
            e.radius += 3.0f;
        } else {
            // This kind reaches 200 in ten steps, holds for two and fades by 15. Its radius grows
            // by a factor, doubling in about five steps, where the other modes add a fixed 3.
            if (f <= 10)
                e.alpha = int16_t(e.alpha + 20);
            if (f >= 13)
                LowerAlpha(e.alpha, 15);
            e.radius *= 1.15f;
        }
    });
    return true;
}

bool CEffectPrim::UpdateGrowingDiamond() {
    PrimElement& e = m_elements[0];
    if (e.state != 1)
        return true;
    const int f = ++e.frame;
    // The radius gains 4.9 in 49 steps. Alpha peaks at 250 on step 5 and, losing 3 a step, lasts
    // until step 89.
    if (f <= 49)
        e.radius += 0.1f;
    if (f > 5)
        LowerAlpha(e.alpha, 3);
    else
        e.alpha = int16_t(e.alpha + 50);
    return true;
}

bool CEffectPrim::UpdateNeedles() {
    CameraFacingStep();
    EachActive(m_elements, [](PrimElement& e) {
        const int f = ++e.frame;
        // From 0 the needles reach 180, hold until step 20 and are dark 12 steps later.
        if (f <= 10)
            e.alpha = int16_t(e.alpha + 18);
        if (f > 20)
            LowerAlpha(e.alpha, 15);
    });
    return true;
}

bool CEffectPrim::UpdateGroundStrips() {
    CameraFacingStep();
    m_pos = m_owner->m_pos;
    EachActive(m_elements, [](PrimElement& e) {
        const int f = ++e.frame;
        // From 0 the strips reach 80, hold until step 50 and are dark at step 90.
        if (f <= 20)
            e.alpha = int16_t(e.alpha + 4);
        if (f > 50)
            LowerAlpha(e.alpha, 2);
    });
    return true;
}

bool CEffectPrim::UpdateSlidingStrips() {
    CameraFacingStep();
    EachActive(m_elements, [](PrimElement& e) {
        const int f = ++e.frame;
        const bool wide = e.modes[0] >= 10;
        if (f <= 10)
            e.alpha = int16_t(e.alpha + (wide ? 20 : 12));
        // Wide strips speed up, as their scroll rate itself grows each step.
        if (wide)
            e.values[3] += 0.05f;
        e.values[1] += e.values[3];
        // Subtracting the length rather than resetting keeps the remainder, so 201.5 goes on from
        // 1.5 without a jerk.
        if (e.values[1] >= 200.0f)
            e.values[1] -= 200.0f;
        if (f > 20)
            LowerAlpha(e.alpha, wide ? 2 : 4);
    });
    return true;
}

bool CEffectPrim::UpdateCrownRings() {
    m_pos = m_owner->m_pos;
    EachActive(m_elements, [](PrimElement& e) {
        // A negative start frame lengthens the rise: from -40 an element gets 50 brightening
        // steps, as long as it is below 100.
        if (++e.frame <= 10 && e.alpha < 100)
            e.alpha = int16_t(e.alpha + 1);
    });
    return true;
}

bool CEffectPrim::UpdateFramedSquares() {
    CameraFacingStep();
    m_pos = m_owner->m_pos;
    EachActive(m_elements, [](PrimElement& e) {
        ++e.frame;
        if (e.alpha < 255)
            e.alpha = int16_t(e.alpha + 1);
    });
    return true;
}

bool CEffectPrim::UpdateGridMosaic() {
    CameraFacingStep();
    m_pos = m_owner->m_pos;
    EachActive(m_elements, [](PrimElement& e) {
        const int f = ++e.frame;
        // The limit is not advanced here, only brought down by 30, which keeps its remainder.
        if (e.limit >= 30.0f)
            e.limit -= 30.0f;
        if (e.modes[10] != 1) {
            if (e.alpha <= 45)
                e.alpha = int16_t(e.alpha + 5);
        } else {
            if (f < 10 && e.alpha <= 45)
                e.alpha = int16_t(e.alpha + 10);
            // From 50 the alpha falls on steps 66 to 70 and stops at 0; the test above 9 keeps it
            // from going negative.
            if (f > 65 && e.alpha > 9)
                e.alpha = int16_t(e.alpha - 10);
        }
    });
    return true;
}

bool CEffectPrim::UpdateRectCone() {
    CameraFacingStep();
    PrimElement& e = m_elements[0];
    if (e.state != 1)
        return true;
    const int f = ++e.frame;
    if (f % 4 == 0)
        StepElementFrame(e, m_frameCount);
    int a = e.alpha;
    // From 0 the clamp holds alpha at 255 from step 26. The fade starts at step 81 and takes 85
    // steps.
    if (f < 30)
        a += 10;
    if (f > 80)
        a -= 3;
    e.alpha = ClampAlpha(a);
    return true;
}

bool CEffectPrim::UpdateRectTrail() {
    CameraFacingStep();
    EachActive(m_elements, [](PrimElement& e) {
        e.angle = WrapUp(e.angle + 1);
        const int f = ++e.frame;
        int a = e.alpha;
        // Nine steps of 25 give 225, held until step 40 and gone at step 85.
        if (f <= 9)
            a += 25;
        if (f > 40)
            a -= 5;
        e.alpha = ClampAlpha(a);
    });
    return true;
}

bool CEffectPrim::UpdateWaveWalls() {
    m_pos = m_owner->m_pos;
    EachActive(m_elements, [](PrimElement& e) {
        ++e.frame;
        e.angle = WrapUp(e.angle + (e.values[0] == 1.0f ? 4 : 2));
        // The limit swings between 10 and 30, one wave in 90 steps when values[0] is 1 and in 180
        // otherwise.
        e.limit = 20.0f + 10.0f * ElemSin(e.angle);
    });
    return true;
}
