// Walls of light standing on a circle around the primitive whose heights breathe: a half sine
// wave runs along each ring and through time. Some rings grow, flatten and restart over and
// over, one drifts in bursts and shrinks, one spins with a coloured glow, and the blade rings
// rise one after another as wide turning blades.
#include <algorithm>

#include "effects/prim/effect_prim.h"
#include "effects/prim/element_steps.h"
#include "effects/prim/prim_blend.h"
#include "effects/prim/ring_sweep.h"

namespace {

// Compared with faceAngle in Regrow, where that field carries a variant number rather than an
// angle. This variant brightens by 5 instead of 10 a step and restarts at a tilt of 64 instead of
// 74; its growth and flattening rates stay the same.
constexpr int kHalfSpeedVariant = 22;

// The corner callbacks read values[k] with the k the sweep hands them, and Breathe and
// UpdateDriftWall fill entries 0 to 20. Change these counts and those loops together.
constexpr RingSweep kWallSweep = {20, false, false, 20, 20};
constexpr RingSweep kBladeSweep = {4, false, false, 4, 4};

struct Regrowth {
    float threshold;
    float restartRadius;
    float amplitude;
    bool stopsNearEnd; // no restart in the last 30 steps of life
};

constexpr Regrowth kRegrowth = {4.0f, 3.37f, 0.3f, true};
constexpr Regrowth kSunkenRegrowth = {3.5f, 2.87f, 0.15f, false};

// Elements 0 and 1 breathe once per turn of their frame, 2 and 3 twice as fast; each element a
// quarter turn behind the one before.
void Breathe(PrimElement& e, int index, float amplitude) {
    // Element 1 at frame 30 has phase 120, element 3 at the same frame has 60 + 270 = 330. Frames
    // keep counting past a full turn, hence the wrap.
    const int phase = WrapDegree((index < 2 ? e.frame : 2 * e.frame) + 90 * index);
    const float pulse = ElemSin(phase);
    // The angle 9 * k runs from 0 to 180, so k = 0 and k = 20 stay at exactly limit while the
    // middle, k = 10, moves the most. With limit 10, amplitude 0.3 and a full pulse the middle
    // stands at 13.
    for (int k = 0; k <= 20; ++k)
        e.values[k] = e.limit + e.limit * amplitude * ElemSin(9 * k) * pulse;
}

// The ring grows and flattens while it brightens, then fades and starts again small.
void Regrow(PrimElement& e, int index, const Regrowth& r, int lifetime) {
    const bool halfSpeed = e.faceAngle == kHalfSpeedVariant;
    // The tilt falls by one a step. The draws use its sine for the rise and its cosine for the
    // outward reach, so a smaller angle2 lays the wall flatter.
    e.angle2 = int16_t(e.angle2 - 1);
    e.radius += 0.07f;
    // Reaching the lowest tilt blanks the ring. If the radius is already past the threshold, the
    // fade below then takes alpha under zero and the restart can happen in this same step.
    if (e.angle2 < 10) {
        e.angle2 = 10;
        e.alpha = 0;
    }
    if (e.radius < r.threshold) {
        e.alpha = int16_t(e.alpha + (halfSpeed ? 5 : 10));
    } else {
        e.alpha = int16_t(e.alpha - 3);
        if (e.alpha <= 0) {
            e.alpha = 0;
            // With a lifetime of 200 the last restart can come at frame 169; after that a faded
            // ring stays at alpha 0. The sunken preset skips this test and restarts at any age.
            if (!r.stopsNearEnd || e.frame < lifetime - 30) {
                e.radius = r.restartRadius;
                e.angle2 = int16_t(halfSpeed ? 64 : 74);
            }
        }
    }
    Breathe(e, index, r.amplitude);
}

void RegrowAll(PrimElement (&elements)[CEffectPrim::kElementCount], const Regrowth& r,
               int lifetime) {
    for (int i = 0; i < CEffectPrim::kElementCount; ++i) {
        PrimElement& e = elements[i];
        // The frame advances only while the element is active, and nothing else changes until it
        // is positive. A negative starting frame is therefore a delay: from -10 the first Regrow
        // comes on the eleventh step.
        if (e.state == 1 && ++e.frame > 0)
            Regrow(e, i, r, lifetime);
    }
}

// The height share of each segment of a drift wall: lower at both ends.
float DriftShare(int k) {
    // Distance to the nearer end, so the shares are symmetric: k = 0 and 20 give 0.4, k = 3 and 17
    // give 0.7. At 6 the slope would reach 1.0, so it joins the flat middle without a step.
    const int fromEnd = std::min(k, 20 - k);
    return fromEnd >= 6 ? 1.0f : 0.4f + 0.1f * float(fromEnd);
}

// The preset goes into m_scale just before the glow quad is added, and alphaFactor multiplies the
// element's alpha for that quad.
struct GlowVariant {
    int variant;
    float preset;
    int alphaFactor;
};

// The glow over a spinning wall by its variant; variants below 3 take the first row.
constexpr GlowVariant kGlowVariants[] = {{2, 17.0f, 3}, {3, 18.0f, 3}, {4, 19.0f, 2},
                                         {5, 20.0f, 2}, {6, 5.0f, 2},  {7, 21.0f, 2},
                                         {8, 22.0f, 2}, {10, 6.0f, 3}};

// Variants 9 and above 10 have no row and give null, which callers must check. The early return
// depends on the row for variant 2 staying first in the table.
const GlowVariant* FindGlow(int variant) {
    if (variant < 3)
        return &kGlowVariants[0];
    for (const GlowVariant& g : kGlowVariants) {
        if (g.variant == variant)
            return &g;
    }
    return nullptr;
}

} // namespace

int CEffectPrim::FrameTexture(int frame) const {
    // The lower bound of 1 keeps the remainder defined when there are no frames; the result is
    // then 0. With 5 frames, step 12 shows texture 2.
    return frame % std::max(1, m_frameCount);
}

bool CEffectPrim::UpdateCyclingWall() {
    for (int i = 0; i < kElementCount; ++i) {
        PrimElement& e = m_elements[i];
        if (e.state != 1)
            continue;
        // Counted even while the frame is still negative, so the colour switch below also runs
        // during the delay; only the regrowth waits for a positive frame.
        ++e.frame;
        // The colour of the whole primitive changes every 25 steps.
        switch (e.frame % 100) {
        // The other steps write nothing, so a value holds until the next case: 6 from step 25 to
        // 49, and back to 4 at step 100. Several active elements share m_scale, and the last one
        // to hit a case decides it.
        case 0:
            m_scale = 4.0f;
            break;
        case 25:
            m_scale = 6.0f;
            break;
        case 50:
            m_scale = 7.0f;
            break;
        case 75:
            m_scale = 8.0f;
            break;
        default:
            break;
        }
        if (e.frame > 0)
            Regrow(e, i, kRegrowth, m_lifetime);
    }
    return true;
}

bool CEffectPrim::UpdateBreathingWall() {
    RegrowAll(m_elements, kRegrowth, m_lifetime);
    return true;
}

bool CEffectPrim::UpdateSunkenWall() {
    RegrowAll(m_elements, kSunkenRegrowth, m_lifetime);
    return true;
}

bool CEffectPrim::UpdateSpinningWall() {
    for (int i = 0; i < kElementCount; ++i) {
        PrimElement& e = m_elements[i];
        if (e.state != 1 || ++e.frame <= 0)
            continue;
        e.heading = WrapUp(e.heading + 3);
        if (e.frame < 30)
            RaiseAlpha(e.alpha, 3, 100);
        // The fade covers the final 45 steps, up to and including m_lifetime. With a lifetime of
        // 74 or less it overlaps the fade-in above, and both apply on the shared steps.
        if (e.frame > m_lifetime - 46)
            LowerAlpha(e.alpha, 2);
        Breathe(e, i, 0.3f);
    }
    return true;
}

bool CEffectPrim::UpdateDriftWall() {
    for (PrimElement& e : m_elements) {
        if (e.state != 1 || ++e.frame <= 0)
            continue;
        // Wrapped because the heading can be below 15 here and is itself reduced only further
        // down. The drift adds one unit a step and is not cleared when a burst restarts, so it
        // carries on from burst to burst.
        const int d = WrapDegree(e.heading - 15);
        e.pos2.x += ElemCos(d);
        e.pos2.z += ElemSin(d);
        if (e.heading >= 360)
            e.heading = int16_t(e.heading - 360);
        if (e.frame < 10) {
            RaiseAlpha(e.alpha, 25, 250);
        } else {
            // A fall that begins at alpha 225 passes through 5 on its 22nd step and drops below
            // zero on the 23rd, which ends the burst.
            e.alpha = int16_t(e.alpha - 10);
            if (e.alpha < 0) {
                // The burst starts again, smaller and flatter, until it is too flat to show.
                e.angle2 = int16_t(e.angle2 - 20);
                e.radius -= 0.4f;
                e.alpha = 0;
                // The next step counts to 1 and passes the test at the top again; meanwhile
                // RenderDriftWall skips the element because its frame is 0.
                e.frame = 0;
                // Each burst costs 20 of tilt. A wall that starts at 80 restarts once at 60, and
                // the end of that burst brings it to 40 and switches it off.
                if (e.angle2 < 41) {
                    e.angle2 = 40;
                    e.state = 0;
                }
            }
        }
        // Frame 15 gives the sine of 90, so the switch to a constant 1.0 at frame 16 leaves no
        // jump in height.
        const float rise = e.frame < 16 ? ElemSin(6 * e.frame) : 1.0f;
        for (int k = 0; k <= 20; ++k)
            e.values[k] = std::max(0.0f, DriftShare(k) * e.limit * rise);
    }
    return true;
}

bool CEffectPrim::UpdateBladeRing() {
    for (PrimElement& e : m_elements) {
        if (e.state != 1)
            continue;
        const int f = ++e.frame;
        e.heading = WrapUp(e.heading + 1);
        // From here the limit itself is used up, and the height follows it because it equals the
        // limit from frame 116 on. A limit of 40 is gone after eight steps, at frame 132.
        if (f >= 125) {
            LowerAlpha(e.alpha, 15);
            e.limit = std::max(0.0f, e.limit - 5.0f);
        }
        float h = 0.0f;
        // Before frame 100 the height is 0, at frame 100 the sine starts from 0, and at 115 it
        // reaches the full limit.
        if (f >= 116)
            h = e.limit;
        else if (f >= 100)
            h = e.limit * ElemSin(6 * (f - 100));
        h = std::max(0.0f, h);
        // Every entry gets the same height, so the blades do not depend on which k the sweep
        // passes.
        for (float& v : e.values)
            v = h;
    }
    return true;
}

void CEffectPrim::RenderTiltedWall(const Matrix& viewMatrix) {
    BaseRingWall(viewMatrix, true);
}

void CEffectPrim::RenderSunkenWall(const Matrix& viewMatrix) {
    int count = 0;
    for (const PrimElement& e : m_elements) {
        if (e.state != 1 || e.frame <= 0 || e.angle < 0)
            continue;
        const float r = e.radius, ct = ElemCos(e.angle2), st = ElemSin(e.angle2);
        const int8_t texture = int8_t(FrameTexture(e.frame));
        SweepRing(
            kWallSweep, e.angle, e.heading,
            [&](int theta, int k, Vector3d& inner, Vector3d& outer) {
                const float c = ElemCos(theta), s = ElemSin(theta), h = e.values[k];
                inner = {r * c, 5.0f, r * s};
                // The top leans outward by h times the cosine and rises by h times the sine; y
                // grows downwards, so the foot at 5 lies below the origin's level. With r = 3, h =
                // 10 and a tilt of 60 the top is at radius 8 and y about -3.66.
                outer = {c * (r + h * ct), 5.0f - h * st, s * (r + h * ct)};
            },
            [&](const Vector3d& c0, const Vector3d& c1, const Vector3d& c2, const Vector3d& c3,
                int k) {
                AddPresetQuad(&count, k - 1, e.alpha, e.alpha, c0, c1, c2, c3, viewMatrix, texture);
            });
    }
}

void CEffectPrim::RenderDriftWall(const Matrix& viewMatrix) {
    int count = 0;
    // Every wall leans with the first element's drift: the top by all of it, the foot by three
    // quarters.
    const float dx = m_elements[0].pos2.x, dz = m_elements[0].pos2.z;
    for (const PrimElement& e : m_elements) {
        if (e.state != 1 || e.frame <= 0 || e.angle < 0)
            continue;
        const float r = e.radius, ct = ElemCos(e.angle2), st = ElemSin(e.angle2);
        const int8_t texture = int8_t(FrameTexture(e.frame));
        SweepRing(
            kWallSweep, e.angle, e.heading,
            [&](int theta, int k, Vector3d& inner, Vector3d& outer) {
                const float c = ElemCos(theta), s = ElemSin(theta), h = e.values[k];
                // With a drift of 8 along x the foot shifts by -6 and the top by -8, so the wall
                // moves against pos2 and also leans by 2.
                inner = {r * c - 0.75f * dx, 0.0f, r * s - 0.75f * dz};
                outer = {c * (r + h * ct) - dx, -h * st, s * (r + h * ct) - dz};
            },
            [&](const Vector3d& c0, const Vector3d& c1, const Vector3d& c2, const Vector3d& c3,
                int k) {
                // AddPresetQuad takes no colour argument, so the element's preset, kept in vel2.x
                // for this wall, has to be in m_scale before the call.
                m_scale = e.vel2.x;
                AddPresetQuad(&count, k - 1, e.alpha, e.alpha, c0, c1, c2, c3, viewMatrix, texture);
            });
    }
}

void CEffectPrim::RenderDoubleWall(const Matrix& viewMatrix) {
    int count = 0;
    for (const PrimElement& e : m_elements) {
        if (e.state != 1 || e.angle < 0)
            continue;
        const int v = e.faceAngle;
        const GlowVariant* glow = FindGlow(v);
        // Variant 10 shows only its glow, and its texture advances once in three steps instead of
        // on each one.
        const bool baseQuad = v != 10;
        const int8_t texture = int8_t(FrameTexture(baseQuad ? e.frame : e.frame / 3));
        // Multiplied as int and capped before narrowing: alpha 100 with factor 3 gives 300, stored
        // as 255.
        const int16_t glowAlpha = glow ? int16_t(std::min(255, e.alpha * glow->alphaFactor)) : 0;
        // The ring wobbles by one unit as it turns.
        const float r = e.radius + ElemSin(e.heading);
        const float ct = ElemCos(e.angle2), st = ElemSin(e.angle2);
        SweepRing(
            kWallSweep, e.angle, e.heading,
            [&](int theta, int k, Vector3d& inner, Vector3d& outer) {
                const float c = ElemCos(theta), s = ElemSin(theta), h = e.values[k];
                inner = {r * c, 0.0f, r * s};
                outer = {c * (r + h * ct), -h * st, s * (r + h * ct)};
            },
            [&](const Vector3d& c0, const Vector3d& c1, const Vector3d& c2, const Vector3d& c3,
                int k) {
                if (baseQuad) {
                    // Set again for each segment, because the glow of the segment before left its
                    // own preset in m_scale.
                    m_scale = 0.0f;
                    AddPresetQuad(&count, k - 1, e.alpha, e.alpha, c0, c1, c2, c3, viewMatrix,
                                  texture);
                }
                // Variants without a glow of their own show only the white wall.
                if (!glow)
                    return;
                m_scale = glow->preset;
                AddPresetQuad(&count, k - 1, glowAlpha, glowAlpha, c0, c1, c2, c3, viewMatrix,
                              texture);
            });
    }
}

void CEffectPrim::RenderBladeRings(const Matrix& viewMatrix) {
    int count = 0;
    for (const PrimElement& e : m_elements) {
        if (e.state != 1 || e.angle < 0)
            continue;
        const Vector3d centre = {e.pos.x + e.vel2.x, e.pos.y + e.vel2.y, e.pos.z + e.vel2.z};
        const float ct = ElemCos(e.angle2), st = ElemSin(e.angle2);
        const auto blades = [&](float r, int start, auto emit) {
            SweepRing(
                kBladeSweep, e.angle, start,
                [&](int theta, int k, Vector3d& foot, Vector3d& tip) {
                    const float c = ElemCos(theta), s = ElemSin(theta), h = e.values[k];
                    foot = {centre.x + r * c, centre.y, centre.z + r * s};
                    // Measured from the foot, so at height 0 foot and tip coincide and the blade
                    // has no area until it starts to rise.
                    tip = {foot.x + h * ct * c, foot.y - h * st, foot.z + h * ct * s};
                },
                emit);
        };
        // Four dim red blades, and between them four wider ones in the preset colour.
        blades(e.radius, e.heading,
               [&](const Vector3d& c0, const Vector3d& c1, const Vector3d& c2, const Vector3d& c3,
                   int) {
                   AddPrimQuad(&count, int16_t(e.alpha / 5), c0, c1, c2, c3, viewMatrix,
                               kBlendAlpha, 0, 0, 255, 10, 10, 0.0f, 1.0f, 0.0f, 1.0f, 0);
               });
        blades(1.5f * e.radius, e.heading + 45,
               [&](const Vector3d& c0, const Vector3d& c1, const Vector3d& c2, const Vector3d& c3,
                   int k) {
                   AddPresetQuad(&count, k - 1, e.alpha, e.alpha, c0, c1, c2, c3, viewMatrix, 0);
               });
    }
}
