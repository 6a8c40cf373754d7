// Elements moved as projectiles: rockets that climb and burst, points that hop or ride an arc,
// sparks and tiles shot out or at a point, falling drops that respawn, a sprite that rises with
// its after-images, and a mover that leaves other effects in its wake.
#include <algorithm>

#include "actors/able_to_make_effect.h"
#include "effects/byid/vel_effect.h"
#include "effects/prim/effect_prim.h"
#include "effects/prim/element_steps.h"
#include "effects/prim/prim_spawns.h"
#include "render/math/vector_angle.h"

namespace {

constexpr int kTrailEffect = 552;
constexpr int kWakeEffect = 556;

int16_t Heading(const Vector3d& from, const Vector3d& to) {
    return VectorAngle(to.x - from.x, to.z - from.z);
}

// Lowered by n; below 0 the element goes dark and ends.
void FadeAway(PrimElement& e, int n) {
    // An alpha of exactly 0 does not end the element yet: from 10 with n = 5 it goes to 5, then 0,
    // and ends on the third call.
    e.alpha = int16_t(e.alpha - n);
    if (e.alpha < 0) {
        e.alpha = 0;
        e.state = 0;
    }
}

} // namespace

// Runs each element through a climb, a burst and a long dark wait, then starts it over. The mode
// in modes[1] is 0 while it climbs and 1 from the burst on.
bool CEffectPrim::UpdateRocketSpark() {
    CameraFacingStep();
    FollowOwner();
    for (PrimElement& e : m_elements) {
        if (e.state != 1)
            continue;
        const int f = ++e.frame;
        if (f <= 0)
            continue;
        // A short tail of three earlier positions.
        if (f % 3 == 0) {
            // Here vel, pos2 and vel2 hold past positions, newest to oldest. Copying from the
            // oldest end first keeps a position from being overwritten before it has moved on.
            e.vel2 = e.pos2;
            e.pos2 = e.vel;
            e.vel = e.pos;
        }
        const int w = int8_t(e.modes[2]);
        const int m = f % 20;
        // With w = 0 the window runs from frame 160 to 180, which gives the value 1 at frames 175
        // and 179, 2 at frame 177, and 0 in between. A larger w delays the flicker for that
        // element.
        e.modes[3] = f >= w + 160 && f <= w + 180 ? (m == 15 || m == 19 ? 1 : m == 17 ? 2 : 0) : 0;
        e.heading = WrapUp(e.heading + 5);
        if (e.modes[1] == 0) {
            e.pos.y -= 0.25f;
            // Counted from frame 0, the climb covers 155 steps of 0.25, or 38.75 units, before the
            // burst sets the alpha to 250.
            if (f > 154) {
                e.modes[1] = 1;
                e.alpha = 250;
            }
        } else {
            const float s = e.radius;
            // A constant downward pull.
            e.pos.y += ElemSin(e.angle) * s + 0.02f;
            // The speed s is split by angle into a vertical and a level part, and angle2 then
            // shares the level part between x and z. Losing 2% of its speed a step, the spark
            // slows while the steady pull takes over.
            const float g = s * ElemCos(e.angle);
            e.pos.x += g * ElemCos(e.angle2);
            e.pos.z += g * ElemSin(e.angle2);
            e.radius = s * 0.98f;
            // The random extra point makes the loss 1.5 a step on average, so sparks that burst
            // together go dark at different times, after roughly 167 steps.
            e.alpha = int16_t(e.alpha - 1);
            if (Rand() % 2 == 0)
                e.alpha = int16_t(e.alpha - 1);
            if (e.alpha < 0)
                e.alpha = 0;
        }
        // The state stays 1 after the spark goes dark, and this reset reuses the element. The new
        // speed lies between 0.4 and 0.796; angle is left as it was.
        if (f > 2000) {
            e.frame = 0;
            e.modes[1] = 0;
            e.angle2 = int16_t(Rand() % 360);
            e.pos = {m_pos.x - 15.0f, m_pos.y, m_pos.z};
            e.radius = 0.4f + 0.004f * float(Rand() % 100);
        }
    }
    return true;
}

// Moves a point along one full sine wave from left to right. The brightness in values[13] gains
// 200 over the first ten steps and loses 5 a step after frame 170.
bool CEffectPrim::UpdateArcingQuad() {
    CameraFacingStep();
    FollowOwner();
    for (PrimElement& e : m_elements) {
        if (e.state != 1 || !Started(e))
            continue;
        const int f = e.frame;
        if (f <= 10)
            e.values[13] += 20.0f;
        if (f > 170)
            e.values[13] = std::max(e.values[13] - 5.0f, 0.0f);
        // The point climbs a sine arch at a quickening pace.
        e.pos2.x = std::min(e.pos2.x + float(f) / 30.0f, 359.0f);
        // pos2.x is used as an angle here, not as a place. Its step grows with the frame, so from
        // 0 it reaches the cap of 359 at frame 147, before the fade begins.
        const int n = int(e.pos2.x);
        // At n = 90 the point is at x = -15, y = -60, at n = 180 at x = 0, y = -40, and at n = 270
        // at x = 15, y = -20.
        e.vel = {float(n) / 6.0f - 30.0f, -40.0f - 20.0f * ElemSin(n), 0.0f};
    }
    return true;
}

// Makes one hop of 90 steps. The height is worked out afresh from e.pos.y, while x and z add up in
// vel, so a skipped step would shorten the hop but not lower it.
bool CEffectPrim::UpdateHoppingQuad() {
    CameraFacingStep();
    for (PrimElement& e : m_elements) {
        if (e.state != 1 || !Started(e))
            continue;
        const int f = e.frame;
        if (f <= 90) {
            const float s = e.limit;
            e.vel.x += ElemCos(e.angle2) * s;
            e.vel.z += ElemSin(e.angle2) * s;
            // The angle runs twice as fast as the frame, so the top comes at frame 45 and the
            // point is back at e.pos.y at frame 90. A limit of 0.5 gives a hop 25 high and 45
            // long.
            e.vel.y = e.pos.y - 50.0f * s * ElemSin(2 * f);
        }
        if (f <= 25)
            e.alpha = int16_t(e.alpha + 2);
        if (f > 70)
            LowerAlpha(e.alpha, 1);
        if (e.alpha < 0)
            e.alpha = 0;
    }
    return true;
}

// Flies three points per element, each in its own direction but at the shared speed in e.limit.
// After frame 25 that speed drops by 10% a step, while values 12 to 14 sink to 0.
bool CEffectPrim::UpdateBurstTrio() {
    CameraFacingStep();
    FollowOwner();
    for (PrimElement& e : m_elements) {
        if (e.state != 1)
            continue;
        const int f = ++e.frame;
        const float s = e.limit;
        // The three vectors serve as separate positions. Point k takes its turn from values[4k]
        // and its climb from values[4k + 2], so point 1 uses values 4 and 6.
        Vector3d* points[3] = {&e.vel, &e.pos, &e.vel2};
        for (int k = 0; k < 3; ++k) {
            const float climb = e.values[4 * k + 2], turn = e.values[4 * k];
            Vector3d& p = *points[k];
            p.y -= ElemSinF(climb) * s;
            const float g = ElemCosF(climb) * s;
            // The sine goes to x and the cosine to z, so a turn of 0 points along z. The other
            // movers in this file that use angle2 point along x at 0.
            p.x += ElemSinF(turn) * g;
            p.z += ElemCosF(turn) * g;
        }
        if (f > 25) {
            e.limit *= 0.9f;
            for (int j = 12; j <= 14; ++j)
                e.values[j] = std::max(e.values[j] - 6.0f, 0.0f);
        }
    }
    return true;
}

// Slides each tile along the heading it already has. Nine raises of 10 bring the alpha from 0 to
// 90, which is used up at step 28, and the tile ends on step 29.
bool CEffectPrim::UpdateSlidingTiles() {
    for (PrimElement& e : m_elements) {
        if (e.state != 1)
            continue;
        const int f = ++e.frame;
        if (f <= 0)
            continue;
        if (f >= 2) {
            if (f > 10) {
                e.values[1] *= 1.04f;
                FadeAway(e, 5);
            } else {
                e.alpha = int16_t(e.alpha + 10);
                e.values[1] *= 1.02f;
            }
        }
        MoveStep(e.pos, e.heading, e.values[1]);
    }
    return true;
}

// Throws each spark in a random direction chosen at step 1, with values[2] as its climb and
// values[1] as its level speed.
bool CEffectPrim::UpdateFountainSparks() {
    CameraFacingStep();
    FollowOwner();
    // Indexed by element, so it needs an entry for each one. The flash is tested after step 10, so
    // an entry below 10 would not show.
    static constexpr int kFlash[4] = {35, 28, 21, 14};
    for (int i = 0; i < kElementCount; ++i) {
        PrimElement& e = m_elements[i];
        if (e.state != 1)
            continue;
        const int f = ++e.frame;
        e.angle = WrapDown(e.angle - 5);
        if (f == 1) {
            e.heading = int16_t(Rand() % 360);
        } else if (f > 10) {
            // Each flash lasts two steps: element 3 lights up at 14 and 15, element 0 last at 35
            // and 36. The kind is put back to 0 on the steps between.
            if (e.modes[1] == 1)
                e.modes[0] = f == kFlash[i] || f == kFlash[i] + 1 ? 1 : 0;
            FadeAway(e, 3);
        } else {
            e.alpha = int16_t(e.alpha + 15);
        }
        e.pos.y -= e.values[2];
        MoveStep(e.pos, e.heading, e.values[1]);
    }
    return true;
}

// Sends the tiles roughly towards m_offset. The heading is fixed at step 1, so a later change of
// m_offset does not bend their path.
bool CEffectPrim::UpdateAimedTiles() {
    for (PrimElement& e : m_elements) {
        if (e.state != 1)
            continue;
        const int f = ++e.frame;
        if (f <= 0)
            continue;
        if (f == 1) {
            // The spread is 5 degrees either way in mode 1 and 15 otherwise. It is added before
            // the wrap, as the sum may leave the range of a full turn.
            const int spread = e.modes[1] == 1 ? Rand() % 11 - 5 : Rand() % 31 - 15;
            e.heading = WrapDegree(Heading(m_pos, m_offset) + spread);
        } else if (f > 10) {
            e.values[1] *= 1.04f;
            FadeAway(e, 5);
        } else {
            e.alpha = int16_t(e.alpha + 10);
            e.values[1] *= 1.02f;
        }
        MoveStep(e.pos, e.heading, e.values[1]);
    }
    return true;
}

// Aims like UpdateAimedTiles but with a spread of -30 to 29 degrees and a steady speed. values[2]
// is added to y here, whereas UpdateFountainSparks subtracts it.
bool CEffectPrim::UpdateAimedSpray() {
    CameraFacingStep();
    FollowOwner();
    for (PrimElement& e : m_elements) {
        if (e.state != 1)
            continue;
        const int f = ++e.frame;
        if (f <= 0)
            continue;
        e.angle = WrapDown(e.angle - 5);
        if (f == 1)
            e.heading = int16_t(WrapDegree(Heading(m_pos, m_offset) + Rand() % 60 - 30));
        else if (f > 10)
            FadeAway(e, 3);
        else
            e.alpha = int16_t(e.alpha + 15);
        e.pos.y += e.values[2];
        MoveStep(e.pos, e.heading, e.values[1]);
    }
    return true;
}

// Two fields have unusual jobs here: radius is the fall per step, and angle counts how often the
// square has faded out.
bool CEffectPrim::UpdateFallingSquares() {
    for (PrimElement& e : m_elements) {
        if (e.state != 1)
            continue;
        ++e.frame;
        e.angle2 = WrapUp(e.angle2 + 2);
        e.pos.y += e.radius;
        if (e.pos.y > -10.0f) {
            // Near the ground: it fades, and respawns at most twice more.
            e.alpha = int16_t(e.alpha - 10);
            if (e.alpha < 0) {
                // Counting comes before the test, so from 0 the first two fade-outs give 1 and 2
                // and bring the square back, while the third gives 3 and does not.
                ++e.angle;
                e.alpha = 0;
                if (e.angle < 3) {
                    e.pos.x = float(Rand() % 101 - 50);
                    e.pos.z = float(Rand() % 101 - 50);
                    // Setting the frame back to 0 opens the 60-step window below again, and
                    // without that the square would fall unseen.
                    e.frame = 0;
                    e.pos.y = -110.0f - float(Rand() % 50);
                }
            }
        }
        // A square that nears the ground within its first 60 steps gets both changes, so it loses
        // 5 a step instead of 10.
        if (e.frame < 60)
            RaiseAlpha(e.alpha, 5, 250);
    }
    return true;
}

// Runs four sparks per element on separate clocks. The state is not changed here, so the pulses go
// on for as long as the element lives.
bool CEffectPrim::UpdatePulsingSparks() {
    CameraFacingStep();
    FollowOwner();
    for (PrimElement& e : m_elements) {
        if (e.state != 1)
            continue;
        ++e.frame;
        Vector3d* points[4] = {&e.vel, &e.pos, &e.vel2, &e.pos2};
        for (int k = 0; k < 4; ++k) {
            // Spark k owns the four values from 4k on: a step counter, its brightness, and two
            // random numbers drawn anew for each pulse.
            float* spark = &e.values[4 * k];
            spark[0] += 1.0f;
            if (spark[0] < 10.0f) {
                spark[1] += 25.0f;
                continue;
            }
            spark[1] -= 12.0f;
            // From 0 the brightness climbs to 225 in nine steps. Eighteen cuts of 12 leave 9,
            // which is below 12, so the spark restarts on step 27 at a new height.
            if (spark[1] < 12.0f) {
                spark[0] = 0.0f;
                spark[1] = 0.0f;
                spark[3] = float(Rand() % 360);
                spark[2] = float(Rand() % 5);
                points[k]->y = -3.0f - float(Rand() % 8);
            }
        }
    }
    return true;
}

// Raises element 0 by 0.1 a step and fades the sprite by a schedule picked by modes[0]. The new
// place reaches m_pos by way of m_offset, and ShiftSpriteCopies has to come after that.
bool CEffectPrim::UpdateRisingSprite() {
    FollowOwner();
    PrimElement& e = m_elements[0];
    if (e.state == 1) {
        const int f = ++e.frame;
        e.pos.y -= 0.1f;
        e.vel = e.pos;
        m_offset = e.vel;
        const int b = e.modes[1];
        const int t = int8_t(e.modes[0]);
        if (f < 50) {
            // A nonzero modes[1] takes over the brightening and holds it low: with 10, the alpha
            // stops at 30.
            if (b != 0) {
                if (m_alpha < float(40 - b))
                    m_alpha += 1.0f;
            } else if (t == 1) {
                if (m_alpha < 200.0f)
                    m_alpha += 5.0f;
            } else if (t == 10) {
                if (m_alpha < 255.0f)
                    m_alpha = std::min(m_alpha + 10.0f, 255.0f);
            } else if (t == 11) {
                m_alpha = 0.0f;
            } else if (t <= 0) {
                if (m_alpha < 245.0f)
                    m_alpha += 5.0f;
            } else if (f < 30 && m_alpha < 150.0f) {
                m_alpha += 5.0f;
            }
        }
        // Kinds 10 and 11 advance their motion every fourth frame up to 15, the others every third
        // up to 29. A negative kind stays on its first motion.
        if (f > 30) {
            if (t == 10 || t == 11) {
                if (f % 4 == 0)
                    m_curMotion = std::min(m_curMotion + 1, 15);
            } else if (t >= 0 && f % 3 == 0) {
                m_curMotion = std::min(m_curMotion + 1, 29);
            }
        }
        float fade = 0.0f;
        // Kinds 0, 2, 3, 4 and 10 have fixed fade times and ignore modes[1]. The rest start after
        // frame 75, at half the rate when modes[1] is set.
        if (t == 0)
            fade = f > 100 ? 4.0f : 0.0f;
        else if (t == 2)
            fade = f > 30 ? 3.0f : 0.0f;
        else if (t == 3)
            fade = f > 60 ? 3.0f : 0.0f;
        else if (t == 4)
            fade = f > 70 ? 3.0f : 0.0f;
        else if (t == 10)
            fade = f > 100 ? 6.0f : 0.0f;
        else if (f > 75)
            fade = b != 0 ? 3.0f : 6.0f;
        m_alpha = std::max(m_alpha - fade, 0.0f);
    }
    // This stands outside the state test, so m_pos is put back to the last offset even after the
    // element has ended, overriding any move made by FollowOwner.
    m_pos = m_offset;
    ShiftSpriteCopies();
    return true;
}

// Aims once, at step 1, and keeps going: neither the speed nor the alpha nor the state changes
// here.
bool CEffectPrim::UpdateStraightMover() {
    for (PrimElement& e : m_elements) {
        if (e.state != 1)
            continue;
        const int f = ++e.frame;
        if (f <= 0)
            continue;
        if (f == 1)
            e.heading = Heading(m_pos, m_offset);
        MoveStep(e.pos, e.heading, e.values[1]);
    }
    return true;
}

// Draws nothing itself but uses the draw pass to queue effects at element 0. The number of effects
// thus follows the draws, not the update steps.
void CEffectPrim::RenderEffectSpawner(const Matrix&) {
    const PrimElement& e = m_elements[0];
    if (e.state != 1)
        return;
    auto* player = dynamic_cast<CAbleToMakeEffect*>(PrimPlayer());
    // Made right after the draw pass, as many and as often as the frames ask.
    if (e.modes[0] == 0) {
        // If two draws fall on the same frame value, such as 8, both queue an effect, and a frame
        // held at 0 passes as well.
        if (e.frame % 8 != 0)
            return;
        // The end point carries numbers instead of a place: frame 8 sends (8, 0, 1) and frame 16
        // sends (16, 0, 0), so z switches from one trail effect to the next.
        const Vector3d end = {float(e.frame), 0.0f, e.frame % 16 == 0 ? 0.0f : 1.0f};
        QueueEffectStart(player, kTrailEffect, e.pos, &end);
    } else if (e.modes[0] == 1) {
        QueueEffectStart(player, kWakeEffect, e.pos);
    }
}
