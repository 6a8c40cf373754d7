// Elements full of small points (motes, sparks, fireflies, crawling critters) that drift about
// the primitive: wandering angles nudge them sideways so that they meander, a type byte makes
// them rise, fall or hover, and they respawn at random places when they leave their zone.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "effects/byid/vel_effect.h"
#include "effects/prim/effect_prim.h"
#include "effects/prim/element_steps.h"

namespace {

// The sideways signs of the four points, so that they spread to different sides.
constexpr float kSignX[4] = {1, -1, 1, -1};
// Read together with kSignX, the pairs are (1, 1), (-1, -1), (1, -1) and (-1, 1), one for each
// quadrant.
constexpr float kSignZ[4] = {1, -1, -1, 1};

// The four vectors of an element serve as four positions, whatever their names say. The order is
// fixed by use: index k also selects the point's angles, signs and bytes.
Vector3d& Point(PrimElement& e, int k) {
    Vector3d* points[4] = {&e.vel, &e.pos, &e.vel2, &e.pos2};
    return *points[k];
}

// The wander step on the first pairs (values[2k], values[2k + 1]).
void WanderPairs(PrimElement& e, int pairs, float up, float down) {
    // Eight pairs take up values[0] to values[15]. Kinds that keep other data in the later values
    // must pass fewer pairs, or the wandering overwrites it.
    for (int k = 0; k < pairs; ++k)
        WanderStep(e.values[2 * k], e.values[2 * k + 1], up, down);
}

// Point k's sideways nudge by its x and z angles.
void Nudge(PrimElement& e, int k, float factor, float signX, float signZ) {
    // Point k uses the first angle of pairs 2k and 2k + 1, so point 3 needs all eight pairs
    // stepped. The sine bounds the nudge to the factor on each axis.
    Vector3d& p = Point(e, k);
    p.x += signX * factor * ElemSinF(e.values[4 * k]);
    p.z += signZ * factor * ElemSinF(e.values[4 * k + 2]);
}

// |x| truncated to 16 bits, or |z| when that is below the limit.
int OffCentre(const Vector3d& p, int limit) {
    // For x = 5 and z = -40 with a limit of 30, the result is 40; once |x| reaches the limit, z is
    // not looked at.
    const int n = int16_t(int(std::fabs(p.x)));
    return n < limit ? int16_t(int(std::fabs(p.z))) : n;
}

// A firefly's leaving and blinking with its alpha and blink bytes.
void FireflyStep(PrimElement& e, Vector3d& p, uint8_t& alpha, uint8_t& blink, int outFrom,
                 int chance, bool single) {
    // A single firefly also leaves after 3000 frames, even if it is still inside its zone.
    const bool out = OffCentre(p, 30) >= outFrom || (single && e.frame > 3000);
    if (out) {
        // Worked out as an int, since 1 - 2 would wrap to 255 in the byte. The update has already
        // added 1 to an alpha below 120, so the net loss is about 1 a step.
        const int a = std::max(alpha - 2, 0);
        alpha = uint8_t(a);
        if (a <= 1) {
            // A single firefly resets its whole point and its frame count; the others get a new x
            // and z within 15 of the centre and keep their height.
            if (single) {
                p = {};
                e.frame = 0;
            } else {
                p.x = float(Rand() % 31 - 15);
                p.z = float(Rand() % 31 - 15);
            }
        }
    } else if (Rand() % chance == 0 && alpha > 100 && blink == 0) {
        // A blink starts only inside the zone, when none is running and alpha is above 100, so a
        // point still fading in does not blink.
        blink = 1;
    }
    // The blink counts before it is tested: 89 steps falling, 29 rising, one ending it.
    if (blink > 0) {
        // With the 1 a step that the update adds, the fall and the rise both come to a net 5, so
        // about 24 steps take alpha from 120 to 0 or back, well within each phase.
        blink = uint8_t(blink + 1);
        if (blink < 91)
            alpha = uint8_t(std::max(alpha - 6, 0));
        else if (blink < 120)
            alpha = uint8_t(std::min(alpha + 4, 120));
        else
            blink = 0;
    }
}

} // namespace

bool CEffectPrim::UpdateDriftingQuads() {
    CameraFacingStep();
    FollowOwner();
    for (PrimElement& e : m_elements) {
        if (e.state != 1)
            continue;
        // The angles turn once per element before its four points use them; s is the vertical
        // speed for all four.
        WanderPairs(e, 8, 3.0f, 2.0f);
        const float s = e.limit;
        const int t = e.modes[0];
        for (int k = 0; k < 4; ++k) {
            Vector3d& p = Point(e, k);
            if (t == 14) {
                // Falling drift: all but the last point lean the same way.
                if (p.y > -40.0f)
                    Nudge(e, k, 0.1f, k == 3 ? -1.0f : 1.0f, k == 3 ? 1.0f : -1.0f);
                // Back to the top, 40 above the primitive. The speed is still added in this step,
                // so the point actually starts at -40 + s.
                if (p.y > 0.0f)
                    p = {0.0f, -40.0f, 0.0f};
                p.y += s;
            } else if (t == 16) {
                // This type falls straight, without a nudge; only its x is drawn anew for each
                // fall.
                if (p.y > 0.0f)
                    p = {float(Rand() % 35 - 17), -40.0f, 0.0f};
                p.y += s;
            } else if (t == 15) {
                // Type 15 never changes its height. The counter adds 5 for each step spent more
                // than 10 off centre and is not cleared when the point comes back in, so 24 such
                // steps in all send it to the centre.
                Nudge(e, k, 0.1f, kSignX[k], kSignZ[k]);
                int n = int16_t(int(std::fabs(p.x)));
                if (n < 10)
                    n = int16_t(int(std::fabs(p.z)));
                if (n > 10) {
                    uint8_t& counter = e.modes[1 + k];
                    counter = uint8_t(counter + 5);
                    if (counter >= 120) {
                        p.x = p.z = 0.0f;
                        counter = 0;
                    }
                }
            } else {
                // Rising points respawn at heights from 0 to 99 below the primitive and climb
                // straight until they pass 0, which staggers their return. Type 11 climbs to 50
                // and respawns scattered; the others climb to 30 and respawn in the centre.
                if (p.y < 0.0f)
                    Nudge(e, k, 0.15f, kSignX[k], kSignZ[k]);
                if (t == 11 && p.y < -50.0f) {
                    p.x = float(Rand() % 15 - 8);
                    p.z = float(Rand() % 15 - 8);
                    p.y = float(Rand() % 100);
                } else if (t != 11 && p.y < -30.0f) {
                    p = {0.0f, float(Rand() % 100), 0.0f};
                }
                p.y -= s;
            }
        }
    }
    return true;
}

bool CEffectPrim::UpdateRisingSparkQuads() {
    CameraFacingStep();
    for (PrimElement& e : m_elements) {
        if (e.state != 1)
            continue;
        WanderPairs(e, 8, 1.0f, 1.0f);
        for (int k = 0; k < 4; ++k) {
            Vector3d& p = Point(e, k);
            if (p.y < 0.0f)
                Nudge(e, k, 0.01f, kSignX[k], kSignZ[k]);
            // The climb ends only 8 above the primitive, and a new start lies up to 29 below it.
            if (p.y < -8.0f) {
                // A nonzero modes[12] narrows the long side from 22 to 12 either way. All three
                // numbers are drawn before the axes are chosen, so modes[11] changes the placement
                // and not the random sequence.
                const int x = e.modes[12] != 0 ? Rand() % 25 - 12 : Rand() % 45 - 22;
                const int y = Rand() % 30;
                const int z = Rand() % 11 - 5;
                // Spread along z instead of x.
                const bool across = e.modes[11] == 1;
                p = {float(across ? z : x), float(y), float(across ? x : z)};
            }
            p.y -= e.limit;
        }
    }
    return true;
}

bool CEffectPrim::UpdateFireflyQuads() {
    CameraFacingStep();
    FollowOwner();
    for (PrimElement& e : m_elements) {
        // The frame is counted before the state test, so it runs on in inactive elements too.
        ++e.frame;
        if (e.state != 1)
            continue;
        const bool single = e.modes[0] == 1;
        // modes[11] to modes[14] are the alphas of the four points, each rising by 1 a step to
        // 120; modes[7] to modes[10] are their blink counters.
        if (e.modes[11] < 120)
            ++e.modes[11];
        const float k = single ? 0.03f : 0.05f;
        if (!single) {
            for (int j = 12; j <= 14; ++j) {
                if (e.modes[j] < 120)
                    ++e.modes[j];
            }
        }
        WanderPairs(e, 8, 3.0f, 2.0f);
        // A single firefly only bobs up and down, while the points of a full element move sideways
        // and keep their height.
        if (single)
            e.vel.y += k * ElemSinF(e.values[0]);
        else
            Nudge(e, 0, k, 1.0f, 1.0f);
        FireflyStep(e, e.vel, e.modes[11], e.modes[7], 30, single ? 20 : 125, single);
        // A single firefly ends the whole update: the elements after it wait.
        if (single)
            return true;
        // Point 0 was handled above, so j starts at 1 and picks its alpha and blink bytes by the
        // same offset.
        for (int j = 1; j < 4; ++j) {
            Nudge(e, j, k, kSignX[j], kSignZ[j]);
            FireflyStep(e, Point(e, j), e.modes[11 + j], e.modes[7 + j], j == 1 ? 30 : 31, 125,
                        false);
        }
    }
    return true;
}

bool CEffectPrim::UpdateCirclingQuads() {
    CameraFacingStep();
    FollowOwner();
    for (PrimElement& e : m_elements) {
        if (e.state != 1)
            continue;
        // Only two pairs may be stepped here, because values[4] to values[7] hold the orbit
        // angles.
        WanderPairs(e, 2, 1.0f, 1.0f);
        const float u = e.values[0], w = e.values[2];
        for (int k = 0; k < 4; ++k) {
            float& orbit = e.values[4 + k];
            // One degree a step gives a full turn in 360 steps; -1 becomes 359.
            orbit -= 1.0f;
            if (orbit < 0.0f)
                orbit += 360.0f;
            Vector3d& p = Point(e, k);
            // x and z are set afresh from the angle in each step, so the sway added below does not
            // build up. The height is left as it was.
            p.x = 20.0f * ElemSinF(orbit);
            p.z = 20.0f * ElemCosF(orbit);
        }
        for (int k = 0; k < 4; ++k) {
            Vector3d& p = Point(e, k);
            // Points at or below the primitive's level stay exactly on the circle; above it they
            // sway by up to 2.5 on each axis.
            if (p.y < 0.0f) {
                p.x += kSignX[k] * 2.5f * ElemSinF(u);
                p.z += kSignZ[k] * 2.5f * ElemSinF(w);
            }
        }
    }
    return true;
}

bool CEffectPrim::UpdateSparkTrio() {
    CameraFacingStep();
    FollowOwner();
    for (PrimElement& e : m_elements) {
        if (e.state != 1)
            continue;
        const int f = ++e.frame;
        // Six pairs end at values[11]; the next three values are the brightness of the three
        // points and must not be turned as angles.
        WanderPairs(e, 6, 3.0f, 2.0f);
        // From frame 0 the first nine steps add 180, the value holds until frame 30, and then 3 a
        // step take 60 steps to bring it back to 0.
        for (int j = 12; j <= 14; ++j) {
            if (f < 10)
                e.values[j] += 20.0f;
            if (f >= 31)
                e.values[j] = std::max(e.values[j] - 3.0f, 0.0f);
        }
        // One number sets both the vertical speed and the sideways sway.
        const float s = e.limit;
        if (e.vel.y < 0.0f) {
            e.vel.x += s * ElemSinF(e.values[0]);
            e.vel.z += s * ElemSinF(e.values[2]);
        }
        e.vel.y -= s;
        // This point sinks while the first one climbs, and it stops swaying when it reaches 0.
        if (e.pos.y < 0.0f) {
            e.pos.x -= s * ElemSinF(e.values[4]);
            e.pos.z -= s * ElemSinF(e.values[6]);
        }
        e.pos.y += s;
        // The third point has no vertical motion, so it sways only if it was placed above 0.
        if (e.vel2.y < 0.0f) {
            e.vel2.x += 1.2f * s * ElemSinF(e.values[8]);
            e.vel2.z -= 1.2f * s * ElemSinF(e.values[10]);
        }
    }
    return true;
}

bool CEffectPrim::UpdateRisingQuad() {
    CameraFacingStep();
    for (PrimElement& e : m_elements) {
        if (e.state != 1 || !Started(e))
            continue;
        // Alpha gains 5 a step before frame 30 and then falls by 2, so the fade takes longer than
        // the rise.
        if (e.frame < 30)
            e.alpha = int16_t(e.alpha + 5);
        else
            LowerAlpha(e.alpha, 2);
        WanderPairs(e, 2, 3.0f, 2.0f);
        // A point that has sunk to 0 or below stays there.
        if (e.vel.y < 0.0f) {
            // The climb happens only under this test, so a point has to start above 0 to move at
            // all.
            e.vel.x += 0.03f * ElemSinF(e.values[0]);
            e.vel.z += 0.03f * ElemSinF(e.values[2]);
            e.vel.y -= e.limit;
        }
    }
    return true;
}

bool CEffectPrim::UpdateGroundCritters() {
    CameraFacingStep();
    FollowOwner();
    for (PrimElement& e : m_elements) {
        if (e.state != 1)
            continue;
        const float mode = e.values[7];
        // A mode of 99 or more parks the element. Written as a negation, the test also skips a
        // value that is not a number.
        if (!(mode < 99.0f))
            continue;
        const int m = int(mode);
        // One count drives the walk cycle, the fade-in and the end of life below. The walk
        // advances every 14 steps, so six frames take 84. A respawn changes e.frame but not f, so
        // it takes effect in the next step.
        const int f = ++e.frame;
        // A six-frame walk cycle.
        if (e.modes[2] == 23 && f % 14 == 0 && ++e.modes[0] > 5)
            e.modes[0] = 0;
        // Smaller y is higher. In mode 0 an element for which this holds gains no alpha, since the
        // fade-in below needs the opposite.
        const bool belowPrim = e.values[6] < m_pos.y;
        // Starting from 0, 79 steps of 2 give an alpha of 158, mode 3 reaches 169 in 169 steps,
        // and the remaining modes reach 237 with 3 a step.
        if (m == 0) {
            if (f < 80 && e.values[6] > m_pos.y)
                e.alpha = int16_t(e.alpha + 2);
        } else if (m == 2 || m == 5) {
            if (f < 80)
                e.alpha = int16_t(e.alpha + 2);
        } else if (m == 3) {
            if (f < 170)
                e.alpha = int16_t(e.alpha + 1);
        } else if (f < 80) {
            e.alpha = int16_t(e.alpha + 3);
        }
        // Heading is a lifetime in frames here, not a direction. Past it alpha loses 1 a step, and
        // the element moves to a new place only when it has vanished, so the jump is not seen.
        if (e.heading < f) {
            e.alpha = int16_t(e.alpha - 1);
            if (e.alpha < 1) {
                e.frame = 0;
                e.alpha = 0;
                float x, z;
                if (m == 0 || m == 2 || m == 3 || m == 5) {
                    // A square reaching 150 to either side of the primitive, its centre included.
                    x = float(Rand() % 300 - 150);
                    z = float(Rand() % 300 - 150);
                    // Respawns again at once, unseen, while that holds.
                    if (m == 0 && belowPrim)
                        e.frame = 300;
                    // The ground is looked up at the new place, which needs world coordinates, and
                    // the element is set 20 to 24 above it. The other modes keep their height.
                    if (m == 3)
                        e.pos.y =
                            PrimGroundHeight(m_pos.x + x, m_pos.z + z) - 20.0f - float(Rand() % 5);
                } else {
                    // The world name kept at map entry, not a copy per respawn.
                    const bool wide = std::strcmp(PrimWorldName(), "ecl_fild01.rsw") == 0;
                    // The offset of 25 keeps new places away from the centre: 25 to 224 on each
                    // axis, or up to 424 on the wide map, with the sign drawn separately.
                    const int range = wide ? 400 : 200;
                    x = float(Rand() % range + 25);
                    z = float(Rand() % range + 25);
                    if (Rand() % 2 == 0)
                        x = -x;
                    if (Rand() % 2 == 0)
                        z = -z;
                }
                // These elements hold world positions, so the primitive's position is added now; a
                // later move of the primitive does not carry them along.
                e.pos.x = m_pos.x + x;
                e.pos.z = m_pos.z + z;
            }
        }
        // Two pairs only: values[6] to values[8] hold a height, the mode and a running angle.
        WanderPairs(e, 2, 1.0f, 1.0f);
        if (m == 3) {
            e.pos.x += 0.015f * ElemSinF(e.values[0]);
            e.pos.z += 0.015f * ElemSinF(e.values[2]);
        } else if (m == 4) {
            // Always forward.
            e.pos.x += 0.2f * std::fabs(ElemSinF(e.values[0]));
            // The sideways share is a quarter of the forward one, so the path meanders but keeps
            // its direction along x.
            e.pos.z += 0.05f * ElemSinF(e.values[2]);
        } else {
            const float k = m == 5 ? 0.035f : 0.05f;
            e.pos.x += k * ElemSinF(e.values[0]);
            e.pos.z += k * ElemSinF(e.values[2]);
        }
        e.values[8] = WrapUpF(e.values[8] + 1.0f);
    }
    return true;
}

bool CEffectPrim::UpdateWanderingSquares() {
    CameraFacingStep();
    FollowOwner();
    for (PrimElement& e : m_elements) {
        if (e.state != 1)
            continue;
        const int f = ++e.frame;
        // From 0, 49 steps of 5 give an alpha of 245, which still fits in a byte.
        if (f < 50)
            e.alpha = int16_t(e.alpha + 5);
        // Heading is again the frame after which the square fades; unlike the critters, it is not
        // placed anew.
        if (e.heading < f)
            e.alpha = int16_t(e.alpha - 5);
        WanderPairs(e, 2, 1.0f, 1.0f);
        e.pos.x += 0.1f * ElemSinF(e.values[0]);
        e.pos.z += 0.1f * ElemSinF(e.values[2]);
        e.values[8] = WrapUpF(e.values[8] + 1.0f);
        e.angle = WrapUp(e.angle + 1);
    }
    return true;
}

bool CEffectPrim::UpdateOrbitingGlow() {
    CameraFacingStep();
    FollowOwner();
    // Only the first element takes part in this kind.
    PrimElement& e = m_elements[0];
    if (e.state != 1)
        return true;
    const int f = ++e.frame;
    if (f <= 200)
        e.alpha = int16_t(e.alpha + 1);
    // Three pairs feed the wobble on x, z and y; the orbit angle and the height follow them in
    // values[6] and values[7].
    WanderPairs(e, 3, 1.0f, 1.0f);
    float& a = e.values[6];
    float& h = e.values[7];
    // Read as signed, so bytes from 128 up count as negative and fall into the half-speed branch
    // below.
    const int c = int8_t(e.modes[0]);
    const bool paced = c >= 10 && c <= 19;
    if (paced) {
        // Modes 10 to 19 give periods of 1 to 10 steps, so the divisor is never 0.
        if (f % (c - 9) == 0) {
            if (m_variant == 0) {
                a += 1.0f;
                e.radius = 6.0f;
                h = -15.0f;
            } else if (m_variant == 1) {
                // This variant turns 15 degrees at a time while it climbs to 30 above the
                // primitive and swells to a radius of 10. Variants other than 0 and 1 do not turn
                // at all in a paced mode.
                a += 15.0f;
                h = std::max(h - 0.1f, -30.0f);
                e.radius = std::min(e.radius + 0.02f, 10.0f);
            }
        }
    } else if ((c >= 1 && c <= 9) || c < 0) {
        // The orbit advances on every second frame only, so a turn takes 720 steps instead of 360.
        if (f % 2 == 0)
            a += 1.0f;
    } else {
        a += 1.0f;
    }
    a = WrapUpF(a);
    // k is the radius of the orbit and wobble the strength of the wandering on top; e.radius plays
    // no part in the path.
    float k = 7.0f, wobble = 1.0f;
    if (e.values[10] == 1.0f)
        k = 5.5f, wobble = 0.7f;
    else if (c < 20 && c != 0)
        wobble = 0.5f;
    // The position is built from the angles alone in each step, so nothing accumulates and the
    // glow stays within wobble of its circle on each axis.
    e.pos.x = wobble * ElemSinF(e.values[0]) + k * ElemSinF(a);
    e.pos.z = wobble * ElemSinF(e.values[2]) + k * ElemCosF(a);
    e.pos.y = wobble * ElemSinF(e.values[4]) + h;
    // The gain is 5 to 9 degrees a step, so a single subtraction is enough to bring the angle
    // back.
    e.values[8] += float(5 + Rand() % 5);
    if (e.values[8] > 360.0f)
        e.values[8] -= 360.0f;
    return true;
}
