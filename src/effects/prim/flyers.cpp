// Element 0 is one flying object (a missile, a boomerang, a lobbed shot, a falling rock, a
// spinning blade, a bobbing sprite) and elements 1-3 its fading copies, each taking over the one
// before it every few steps. The flight is steered towards a target point, a target actor or
// back to the primitive.
#include <algorithm>

#include "actors/able_to_make_effect.h"
#include "effects/byid/vel_effect.h"
#include "effects/prim/effect_prim.h"
#include "effects/prim/element_steps.h"
#include "render/math/vector_angle.h"

namespace {

constexpr int kDroppedEffect = 416;

// The order of the values counts: HomingTile tests for a mode below kFade, so that losing the
// target sends a seeking missile home but leaves one that is already fading alone.
enum Flight { kSeek = 0, kFade = 10, kReturn = 20 };

// The height is ignored, so a target straight above or below gives no useful direction.
int16_t Heading(const Vector3d& from, const Vector3d& to) {
    return VectorAngle(to.x - from.x, to.z - from.z);
}

// Whether the heading lies within spread of t.
bool Within(int heading, int t, int spread) {
    return heading >= t - spread && heading <= t + spread;
}

int16_t Wrapped(int a) {
    return int16_t(WrapDegree(a));
}

} // namespace

// The three flags open one after another as element 0 ages: at frame 2 the last one is set, at
// frame 3 the last two, and from frame 4 on all three.
void CEffectPrim::GhostCopies(int cut1, int cut2) {
    const int f = m_elements[0].frame;
    GhostCopyStep(cut1, cut2, f > 3, f > 2, f > 1);
}

bool CEffectPrim::UpdateSeekingTile() {
    return HomingTile(false);
}

bool CEffectPrim::UpdateVeeringTile() {
    return HomingTile(true);
}

// Flies element 0 in the mode held in modes[1]: seek, fade or return. Each step picks the mode,
// turns the heading, moves, and every third step calls for the copies. The veering kind fades as
// soon as it faces its target or loses it.
bool CEffectPrim::HomingTile(bool veering) {
    PrimElement& e = m_elements[0];
    if (e.state != 1)
        return true;
    // A negative starting frame is a delay: from -5 the element waits five steps and sets off on
    // the sixth.
    const int f = ++e.frame;
    if (f <= 0)
        return true;
    const CRenderObject* target = TargetStep(m_offset.y);
    if (!target) {
        if (veering)
            e.modes[1] = kFade;
        else if (e.modes[1] < kFade)
            e.modes[1] = kReturn;
        // The first-step code below reads target->m_pos, so without a target this step has to end
        // here. From step 2 on, a missing target is handled by the mode.
        if (f == 1)
            return true;
    }
    e.angle2 = WrapUp(e.angle2 + 30);
    const bool left = e.modes[2] != 0;
    if (f == 1) {
        // The missile leaves at an angle to its target.
        const int side = veering ? 25 + Rand() % 21 : 90;
        e.heading = Wrapped(Heading(m_pos, target->m_pos) + (left ? -side : side));
    } else if (f <= 20) {
        RaiseAlpha(e.alpha, veering ? 8 : 15, veering ? 120 : 250);
    }
    // This comes after the target test, so running out of time also overrides a return. A seeker
    // gets 140 steps, or 90 when modes[4] is 1.
    if (veering ? f > 20 : (f > 140 || (e.modes[4] == 1 && f > 90)))
        e.modes[1] = kFade;
    if (f > 5) {
        // Turns by 5 degrees a step to the side set by modes[2], even where the other way round is
        // shorter. Once within 3 degrees it leaves the heading alone and reports true.
        const auto turnTowards = [&](int t) {
            if (Within(e.heading, t, 3))
                return true;
            e.heading = Wrapped(e.heading + (left ? 5 : -5));
            return false;
        };
        if (e.modes[1] == kSeek && target) {
            // turnTowards has to stand first in the condition, because the && would otherwise skip
            // the turning for the kind that does not veer.
            if (turnTowards(Heading(e.pos, target->m_pos)) && veering)
                e.modes[1] = kFade;
        } else if (e.modes[1] == kFade) {
            // The copies fade together with the flyer. When element 0 reaches state 0, the test at
            // the top ends later updates early.
            for (PrimElement& x : m_elements) {
                x.alpha = int16_t(x.alpha - 5);
                if (x.alpha < 0) {
                    x.alpha = 0;
                    x.state = 0;
                }
            }
            // The missile spirals out.
            e.heading = Wrapped(e.heading + (left ? 1 : -1));
        } else if (e.modes[1] == kReturn && !veering) {
            turnTowards(Heading(e.pos, m_pos));
            if (f > 50)
                e.modes[1] = kFade;
        }
    }
    MoveStep(e.pos, e.heading, e.values[1]);
    if (f % 3 == 0)
        FadingCopyStep();
    return true;
}

// Aims once, at m_offset on step 1, and then flies straight. Steps 2 to 10 brighten it and speed
// it up by 2% each; after that it gains 4% a step and loses fade from its alpha until it ends.
bool CEffectPrim::HomingFlight(int fade, int raise, int cap) {
    PrimElement& e = m_elements[0];
    if (e.state != 1)
        return true;
    const int f = ++e.frame;
    if (f <= 0)
        return true;
    e.angle2 = WrapUp(e.angle2 + 30);
    if (f == 1) {
        e.heading = Heading(m_pos, m_offset);
    } else if (f > 10) {
        e.values[1] *= 1.04f;
        // The element ends when its alpha drops below 0, so one at exactly 0 lives for one more
        // step.
        e.alpha = int16_t(e.alpha - fade);
        if (e.alpha < 0) {
            e.alpha = 0;
            e.state = 0;
        }
    } else {
        RaiseAlpha(e.alpha, raise, cap);
        e.values[1] *= 1.02f;
    }
    MoveStep(e.pos, e.heading, e.values[1]);
    if (f % 3 == 0)
        FadingCopyStep();
    return true;
}

// Nine raises of 25 add up to 225, so the cap of 250 bites only if the alpha starts above 25.
bool CEffectPrim::UpdateHomingTiles() {
    return HomingFlight(5, 25, 250);
}

// Nine raises of 6 give 54 from a start at 0. At 3 a step that is gone after 18 more steps, and
// the element ends on the next.
bool CEffectPrim::UpdateHomingPanels() {
    return HomingFlight(3, 6, 60);
}

// The boomerang goes through modes[1]: 0 is the way out, 1 the turn back towards m_pos, and 2 the
// fade. With dropsEffects these phases are skipped and the flyer keeps its first heading. The
// camera and owner steps stand before the state test, so they go on after element 0 has ended.
bool CEffectPrim::ThrownFlight(bool dropsEffects) {
    CameraFacingStep();
    FollowOwner();
    PrimElement& e = m_elements[0];
    if (e.state != 1)
        return true;
    const int f = ++e.frame;
    if (f <= 0)
        return true;
    const bool fast = e.modes[2] == 1;
    if (fast && f <= 10)
        e.alpha = int16_t(e.alpha + 25);
    e.alpha = std::min<int16_t>(e.alpha, 255);
    if (fast || f % 3 == 0)
        GhostCopies(150, 25);
    e.angle = WrapDown(e.angle - 15);
    if (f == 1)
        e.heading = Heading(e.pos, m_offset);
    if (!dropsEffects) {
        if (e.modes[1] == 0) {
            // Frame times speed is the distance flown, which holds because the speed is constant
            // during this phase. At speed 2 with a limit of 50, step 25 gives exactly 50 and the
            // phase ends on step 26.
            if (float(f) * e.values[1] > e.limit) {
                if (fast) {
                    // The fast kind does not come back: it swerves by up to 44 degrees to either
                    // side at three times the speed and fades.
                    e.modes[1] = 2;
                    e.values[1] *= 3.0f;
                    const bool right = Rand() % 2 == 1;
                    const int swerve = Rand() % 45;
                    e.heading = Wrapped(e.heading + (right ? -swerve : swerve));
                } else {
                    e.modes[1] = 1;
                }
            }
            // The mode is tested again because the lines above may have just changed it, and the
            // climb or drop stops on that same step.
            if (e.modes[1] == 0)
                e.pos.y += e.values[2];
        } else if (e.modes[1] == 1) {
            // The window of nine whole degrees is wider than the 5 degree step, so the turn cannot
            // jump over it.
            const int t = Heading(e.pos, m_pos);
            if (!Within(e.heading, t, 4))
                e.heading = WrapUp(e.heading + 5);
            else
                e.modes[1] = 2;
        } else if (e.modes[1] == 2) {
            LowerAlpha(e.alpha, 12);
            e.pos.y -= e.values[2];
        }
    }
    MoveStep(e.pos, e.heading, e.values[1]);
    if (dropsEffects && f % 4 == 0) {
        // Made in the world step: the effect aims at the flyer's position.
        if (auto* player = dynamic_cast<CAbleToMakeEffect*>(PrimPlayer())) {
            if (CVelEffect* effect = player->StartEffectById(kDroppedEffect, 0, 0, 0, 0)) {
                const float point[3] = {e.pos.x, e.pos.y, e.pos.z};
                // The address of a local array travels as an integer, and the array is gone after
                // this block, so the receiver has to read the three floats during the call.
                effect->HandleMsg(nullptr, kEffectMsgSetTarget, reinterpret_cast<intptr_t>(point),
                                  0, 0);
            }
        }
    }
    return true;
}

bool CEffectPrim::UpdateBoomerang() {
    return ThrownFlight(false);
}

bool CEffectPrim::UpdateEffectDropper() {
    return ThrownFlight(true);
}

// Adds a sine arch to a base height kept in vel.y, which drifts by values[2] a step. The flight
// lasts modes[1] steps, after which the shot fades where it is.
bool CEffectPrim::UpdateLobbedShot() {
    CameraFacingStep();
    FollowOwner();
    PrimElement& e = m_elements[0];
    if (e.state != 1)
        return true;
    const int f = ++e.frame;
    if (f % 2 != 0)
        GhostCopies(150, 25);
    e.angle = WrapUp(e.angle + (e.modes[2] == 15 ? 45 : 10));
    if (f == 1)
        e.heading = Heading(e.pos, m_offset);
    // A flight of 0 steps or less has landed; the fraction is a float division.
    const int steps = int8_t(e.modes[1]);
    // With 10 steps, step 5 gives 0.5 and step 11 gives 1.1, which counts as landed. The value 2.0
    // stands for landed at once and also avoids dividing by 0.
    const float d = steps > 0 ? float(f) / float(steps) : 2.0f;
    if (d > 1.05f) {
        LowerAlpha(e.alpha, 20);
        return true;
    }
    e.vel.y += e.values[2];
    // Capping d at 1 stops the angle at 180 degrees, so the last steps before the fade stay at the
    // foot of the arch. Halfway the angle is 90 and the arch is at its full height.
    const float arc = ElemSin(int(std::min(d, 1.0f) * 180.0f));
    const float height = e.modes[2] == 0 ? 10.0f : e.modes[2] == 15 ? 1.0f : 30.0f;
    e.pos.y = e.vel.y - arc * height;
    MoveStep(e.pos, e.heading, e.values[1]);
    return true;
}

// The heading is not set here, so it has to be in place beforehand. Five raises of 45 bring the
// alpha from 0 to 225, which holds until step 14 and then drops by 10 a step.
bool CEffectPrim::UpdateSpinningFlyer() {
    CameraFacingStep();
    FollowOwner();
    PrimElement& e = m_elements[0];
    if (e.state != 1)
        return true;
    const int f = ++e.frame;
    if (f <= 0)
        return true;
    if (f % 3 == 0)
        GhostCopies(150, 25);
    e.angle = WrapDown(e.angle - 15);
    if (f <= 5)
        RaiseAlpha(e.alpha, 45, 255);
    if (f > 14)
        LowerAlpha(e.alpha, 10);
    MoveStep(e.pos, e.heading, e.values[1]);
    return true;
}

// In mode 4 the object falls until it lands and then switches to mode 0. The other modes run on
// the step count: fall until step 32, then fade.
bool CEffectPrim::UpdateFallingObject() {
    CameraFacingStep();
    FollowOwner();
    PrimElement& e = m_elements[0];
    if (e.state != 1)
        return true;
    const int f = ++e.frame;
    if (f <= 0)
        return true;
    GhostCopies(100, 25);
    if (f <= 10)
        e.alpha = int16_t(e.alpha + 20);
    const int m = e.modes[4];
    // The position is rebuilt from m_pos each step, so vel holds the offset fallen so far, not a
    // speed, and the object moves along with the primitive.
    const auto place = [&] {
        e.pos = m_pos;
        e.pos.Add(e.vel);
    };
    if (m == 4) {
        // Falls until it lands with its spin in range: one shake a landing.
        e.angle = WrapDown(e.angle - 15);
        e.vel.y += e.values[1];
        place();
        // The spin goes 15 degrees a step and the window is 31 wide, so each turn passes through
        // it and the landing waits for less than one turn. Setting m_landed here is what keeps
        // step 33 from shaking the camera again.
        if (e.vel.y >= -60.0f && e.angle >= 250 && e.angle <= 280) {
            e.modes[4] = 0;
            m_landed = true;
            PrimShakeCamera();
        }
    } else if (f > 32) {
        // Once a landing: one that shook already does not shake again at step 33.
        if (m == 0 && f == 33 && !m_landed)
            PrimShakeCamera();
        LowerAlpha(e.alpha, 5);
    } else {
        // Modes other than 0 stop spinning and falling after step 24, but they are still placed so
        // that they keep following m_pos.
        if (m == 0 || f <= 24) {
            e.angle = WrapDown(e.angle - 15);
            e.vel.y += e.values[1];
        }
        place();
    }
    return true;
}

// The offset fallen so far is kept in vel, and modes[4] is the step at which the fall ends. With
// 12 it falls on steps 1 to 11 and fades from step 12.
bool CEffectPrim::UpdateDroppingObject() {
    CameraFacingStep();
    FollowOwner();
    PrimElement& e = m_elements[0];
    if (e.state != 1)
        return true;
    const int f = ++e.frame;
    if (f <= 0)
        return true;
    GhostCopies(100, 25);
    if (f <= 10)
        e.alpha = int16_t(e.alpha + 20);
    if (f >= int8_t(e.modes[4])) {
        LowerAlpha(e.alpha, 10);
        // Returning before the placing leaves the object where it landed, even if m_pos moves on.
        return true;
    }
    e.angle = WrapDown(e.angle - 15);
    e.vel.y += e.values[1];
    e.pos = m_pos;
    e.pos.Add(e.vel);
    return true;
}

bool CEffectPrim::UpdateBobbingSprite() {
    CameraFacingStep();
    FollowOwner();
    PrimElement& e = m_elements[0];
    if (e.state != 1)
        return true;
    const int f = ++e.frame;
    if (f % 6 == 0) {
        // The loop runs from the last copy down, so each one reads its forerunner before that is
        // overwritten. Running upwards would give the copies element 0's position in a single
        // step.
        for (int k = 3; k >= 1; --k) {
            PrimElement& to = m_elements[k];
            const PrimElement& from = m_elements[k - 1];
            if (to.state == 0)
                continue;
            to.angle = from.angle;
            to.values[8] = from.values[8];
            to.pos = from.pos;
            to.modes[0] = from.modes[0];
            // Size and alpha build on the forerunner, so they add up along the chain: behind a
            // flyer at radius 4 and alpha 200, the first copy gets 4.5 and 150, and the second in
            // time 5 and 100.
            to.radius = from.radius + 0.5f;
            to.alpha = from.alpha;
            LowerAlpha(to.alpha, 50);
            to.values[7] = 0.0f;
            to.modes[2] = 2;
        }
    }
    e.values[8] = WrapUpF(e.values[8] + 5.0f);
    e.heading = WrapUp(e.heading + 1);
    // A bob of 3 about a point 6 above the primitive.
    e.pos.x = m_pos.x;
    e.pos.z = m_pos.z;
    // vel.y keeps the middle of the bob, and the heading serves as its phase. At 1 degree a step,
    // a full bob takes 360 steps.
    e.vel.y = m_pos.y - 6.0f;
    e.pos.y = e.vel.y + 3.0f * ElemSin(e.heading);
    if (e.modes[2] == 7)
        e.angle = WrapUp(e.angle + 10);
    return true;
}
