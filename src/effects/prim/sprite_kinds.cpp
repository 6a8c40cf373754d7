// Kinds drawn as a sprite animation at each of their after-images: bats that fly off, coins that
// bounce, spirits that circle, snow that falls, sparks that rise.
#include <algorithm>

#include "app/sound_play_wave.h"
#include "common/format.h"
#include "common/random.h"
#include "effects/byid/vel_effect.h"
#include "effects/prim/degree_turns.h"
#include "effects/prim/effect_prim.h"
#include "effects/prim/element_steps.h"
#include "effects/prim/prim_world.h"
#include "effects/prim/sprite_layers.h"
#include "files/action.h"
#include "files/sprite.h"
#include "render/device/renderer.h"

namespace {

constexpr float kSpriteDepthSlope = 0.16f;
constexpr float kRhwLift = 0.0001f;

Vector3d Along(const Matrix& orientation, float x, float y, float z) {
    Vector3d v;
    v.Transform(Vector3d{x, y, z}, orientation);
    return v;
}

} // namespace

// The last argument is a plain depth, and the result is a reciprocal one. Edges above the anchor
// come out nearer: at depth 200, 100 pixels up gives 1 / 184 and 100 down gives 1 / 216.
float CalcLayerRhw(float y, float baseY, float baseRhw) {
    return 1.0f / ((y - baseY) * kSpriteDepthSlope + baseRhw);
}

// The shared step of both flight kinds. Unless fixed, the origin follows the owner each frame;
// fixed keeps the stored origin and does not read m_owner here. The result is false once the
// target is reached, otherwise that of the sprite animation.
bool CEffectPrim::SpriteFlight(bool fixed) {
    if (!fixed) {
        m_origin = m_owner->m_pos;
        m_origin.Add(m_ownerOffset);
    }
    if (m_frame == m_changeFrame) {
        m_velocity = m_nextVelocity;
        m_accel = m_nextAccel;
    }
    // Speeds grow even while movement is held, so a held sprite sets off with the speed gathered
    // by then.
    m_speed += m_speedAccel;
    m_scaleSpeed += m_scaleAccel;
    if (m_flags & 0x400) {
        m_velocity.Add(m_accel);
        m_offset.Add(m_velocity);
        m_angleZ += m_angleZSpeed;
        m_scale += m_scaleSpeed;
    } else if ((m_flags & 0x1) || m_frame > m_holdUntilFrame) {
        m_velocity = Along(m_orientation, 0.0f, 0.0f, m_speed);
        m_offset.Add(m_velocity);
        m_angleZ += m_angleZSpeed;
        m_scale += m_scaleSpeed;
    }
    // A zero period means the events never come.
    const auto due = [this] { return m_eventPeriod != 0 && m_frame % m_eventPeriod == 0; };
    // An event falls on a frame divisible by the current period, not one period after the last
    // event: a new period of 14 drawn on frame 24 comes due on frame 28. Where several flags are
    // set, a period drawn in one block decides whether the next block fires in the same frame.
    if (m_flags & 0x2) {
        if (due()) {
            m_eventPeriod = 12 + (Rand() & 7);
            m_drift.x = float(5 + Rand() % 5) / 100.0f;
            if (Rand() % 2 == 0)
                m_drift.x = -m_drift.x;
        }
        m_offset.x += m_drift.x;
    }
    if ((m_flags & 0x4) && due()) {
        m_speed = float(15 + Rand() % 35) / 100.0f;
        m_angleY += float(Rand() % 80 - 40);
        m_angleX += float(Rand() % 80 - 40);
        MakeTurnY(m_orientation, int32_t(m_angleY));
        TurnX(m_orientation, int32_t(m_angleX));
        m_eventPeriod = 5 + Rand() % 10;
    }
    if ((m_flags & 0x8) && due()) {
        m_angleY += float(Rand() % 10 - 5);
        m_angleX += float(Rand() % 10 - 5);
        MakeTurnX(m_orientation, int32_t(m_angleX));
        TurnY(m_orientation, int32_t(m_angleY));
        m_eventPeriod = 5 + Rand() % 15;
    }
    m_pos = m_origin;
    // Without fixed, m_origin already holds the owner offset, and adding it again would count it
    // twice.
    if (fixed)
        m_pos.Add(m_ownerOffset);
    m_pos.Add(m_offset);
    if (!fixed && (m_flags & 0x100) &&
        GetDistance(m_owner->m_targetPos.x, m_owner->m_targetPos.z) <= 3.0f)
        return false;
    return CloseSpriteStep();
}

// Callers set m_pos first. Flag 0x20 replaces the roll gathered so far with one tied to the camera
// yaw, so the sprite turns on the screen with the view.
bool CEffectPrim::CloseSpriteStep() {
    if (m_flags & 0x20)
        m_angleZ = m_roty - PrimCameraYaw();
    StepPrimAlpha();
    ShiftSpriteCopies();
    return StepSpriteAnim();
}

bool CEffectPrim::UpdateSpriteFlight() {
    return SpriteFlight(false);
}

bool CEffectPrim::UpdateSpriteFlightFixed() {
    return SpriteFlight(true);
}

// Sideways movement comes from the orientation and m_speed, height from m_vertSpeed alone; the y
// part of m_velocity goes unused.
bool CEffectPrim::UpdateSpriteBounce() {
    m_origin = m_owner->m_pos;
    m_origin.Add(m_ownerOffset);
    m_speed += m_speedAccel;
    m_vertSpeed += m_vertAccel;
    if (m_speed < 0.0f)
        m_speed = 0.0f;
    m_velocity = Along(m_orientation, 0.0f, 0.0f, m_speed);
    m_offset.x += m_velocity.x;
    m_offset.y += m_vertSpeed;
    m_offset.z += m_velocity.z;
    m_pos = m_origin;
    m_pos.Add(m_offset);
    m_scale += m_scaleSpeed;
    // y grows downwards, so a positive m_vertSpeed is a fall. Testing for it keeps a sprite that
    // is still under the ground on its way up from being turned back. The bounce keeps two thirds
    // of the speed: 3.0 becomes -2.0.
    if (m_vertSpeed > 0.0f && PrimGroundHeight(m_pos.x, m_pos.z) < m_pos.y) {
        m_vertSpeed /= -1.5f;
        if (m_bounceSound == 1) {
            const std::string name = FormatString("effect\\EF_Coin%d.wav", 1 + Rand() % 3);
            const CRenderObject* player = PrimPlayer();
            const float px = player ? player->m_pos.x : 0.0f;
            const float pz = player ? player->m_pos.z : 0.0f;
            PlayWave(name.c_str(), m_pos.x - px, 0.0f, m_pos.z - pz, 250, 40, 1.0f);
        }
    }
    StepPrimAlpha();
    ShiftSpriteCopies();
    return StepSpriteAnim();
}

// Recomputes the offset from angle and radius rather than adding to it, while the height gathers
// in m_ownerOffset.y itself.
bool CEffectPrim::UpdateSpriteOrbit() {
    m_radiusSpeed += m_radiusAccel;
    m_vertSpeed += m_vertAccel;
    m_angleYSpeed += m_angleYAccel;
    m_radius += m_radiusSpeed;
    m_angleY += m_angleYSpeed;
    m_ownerOffset.y += m_vertSpeed;
    m_origin = m_owner->m_pos;
    m_origin.Add(m_ownerOffset);
    m_angleZ += m_angleZSpeed;
    if (m_frame == m_changeFrame) {
        m_vertSpeed = m_nextSpeed;
        m_vertAccel = m_nextSpeedAccel;
    }
    if (m_useRadiusKeys) {
        const size_t keys = std::min({m_keyFrames.size(), m_keyValues.size(), m_keyValues2.size()});
        // Keys are taken in order, each on its exact frame, so the frames must be whole, ascending
        // and still to come. Lists of unequal length count as long as the shortest.
        if (m_keyIndex >= 0 && size_t(m_keyIndex) < keys &&
            float(m_frame) == m_keyFrames[size_t(m_keyIndex)]) {
            m_radiusSpeed = m_keyValues[size_t(m_keyIndex)];
            m_radiusAccel = m_keyValues2[size_t(m_keyIndex)];
            ++m_keyIndex;
        }
    }
    MakeTurnY(m_orientation, int32_t(m_angleY));
    m_offset = Along(m_orientation, 0.0f, 0.0f, m_radius);
    m_pos = m_origin;
    m_pos.Add(m_offset);
    m_scale += m_scaleSpeed;
    StepPrimAlpha();
    ShiftSpriteCopies();
    return StepSpriteAnim();
}

// m_angleX is a distance here: it is the length of a vector turned about m_spinAxis by m_angleZ,
// which is added to a straight run along the orientation.
bool CEffectPrim::UpdateSpriteSpin() {
    m_origin = m_owner->m_pos;
    m_origin.Add(m_ownerOffset);
    m_speed += m_speedAccel;
    m_angleX += m_angleXSpeed;
    m_angleXSpeed += m_angleXAccel;
    m_vertSpeed += m_vertAccel;
    m_velocity = Along(m_orientation, 0.0f, 0.0f, m_speed - m_vertSpeed);
    m_drawOrientation.MakeRotationAxis(m_spinAxis, GetRadian(int32_t(m_angleZ)));
    m_drift = Along(m_drawOrientation, 0.0f, m_angleX, 0.0f);
    m_scale += m_scaleSpeed;
    m_offset.x -= m_velocity.x;
    m_offset.y -= m_velocity.y;
    m_offset.z -= m_velocity.z;
    m_pos = m_drift;
    m_pos.Add(m_origin);
    m_pos.Add(m_offset);
    StepPrimAlpha();
    ShiftSpriteCopies();
    return StepSpriteAnim();
}

void CEffectPrim::StepWanderPairs(PrimElement& e) {
    WanderStep(e.values[0], e.values[1], 3.0f, 2.0f);
    WanderStep(e.values[2], e.values[3], 3.0f, 2.0f);
}

// e.vel holds a position in the world, not a speed, and limit is the fall per frame. The result of
// CloseSpriteStep is dropped, so the end of the animation does not end the sprite.
bool CEffectPrim::UpdateSpriteFall() {
    m_pos = m_owner->m_pos;
    PrimElement& e = m_elements[0];
    if (e.state == 1) {
        StepWanderPairs(e);
        e.vel.y += e.limit;
        const bool slow = e.modes[0] != 0;
        e.vel.x += ElemSinF(e.values[0]) * (slow ? 0.12f : 0.24f);
        e.vel.z += ElemSinF(e.values[2]) * (slow ? 0.15f : 0.3f);
        if (e.vel.y > m_pos.y) {
            e.vel.x = m_pos.x + float(Rand() % 300 - 150);
            e.vel.y = m_pos.y - 200.0f;
            e.vel.z = m_pos.z + float(Rand() % 300 - 150);
        }
        m_offset = e.vel;
    }
    m_pos = m_offset;
    CloseSpriteStep();
    return true;
}

bool CEffectPrim::UpdateSpriteRise() {
    m_pos = m_owner->m_pos;
    PrimElement& e = m_elements[0];
    if (e.state == 1) {
        StepWanderPairs(e);
        e.vel.y -= e.limit;
        m_alpha -= 3.0f;
        if (m_alpha < 3.0f)
            m_alpha = 0.0f;
        e.vel.x += ElemSinF(e.values[0]) * 0.15f;
        e.vel.z += ElemSinF(e.values[2]) * 0.15f;
        m_offset = e.vel;
    }
    m_pos = m_offset;
    CloseSpriteStep();
    return true;
}

bool CEffectPrim::UpdateSpriteAtPoint() {
    if (m_elements[0].state == 1)
        m_offset = m_elements[0].vel;
    m_pos = m_offset;
    CloseSpriteStep();
    return true;
}

bool CEffectPrim::UpdateSpriteAtElement() {
    m_pos = m_owner->m_pos;
    PrimElement& e = m_elements[0];
    if (e.state == 1) {
        ++e.frame;
        m_pos = e.modes[4] == 1 ? m_owner->m_pos : e.vel;
    }
    CloseSpriteStep();
    return true;
}

// During the first 250 frames alpha climbs by 1 towards values[1]. From frame 2600 on it falls
// every 15 frames, and modes 0 and 1 also speed up and widen their circle.
bool CEffectPrim::UpdateSpriteCircler() {
    m_pos = m_owner->m_pos;
    PrimElement& e = m_elements[0];
    if (e.state == 1) {
        const int mode = e.modes[2];
        // The step keeps growing late in life; it is held within 1-127 so that 360 / step
        // stays a whole positive period.
        int step = std::clamp(int(int8_t(e.modes[0])), 1, 127);
        const int f = ++e.frame;
        if (f <= 250 && m_alpha < e.values[1])
            m_alpha += 1.0f;
        if (f >= 2600) {
            if (mode <= 1) {
                // The step rises about once a turn: at 3 degrees a frame after 120 frames, at 4
                // after 90.
                if (f % (360 / step) == 0)
                    step = std::min(step + 1, 127);
                e.radius *= 1.002f;
            }
            if (f % 15 == 0) {
                m_alpha -= mode == 2 ? 5.0f : 1.0f;
                if (m_alpha < 0.0f)
                    m_alpha = 0.0f;
            }
        }
        e.modes[0] = uint8_t(step);
        e.angle2 = int16_t(WrapDegree(e.angle2 + 3));
        e.heading = int16_t(WrapDegree(e.heading + step));
        e.vel.x = e.pos.x + ElemCos(e.heading) * e.radius;
        // Mode 2 runs z at twice the angle, which bends the circle into a figure of eight.
        e.vel.z = e.pos.z + (mode == 2 ? ElemSin(2 * e.heading) : ElemSin(e.heading)) * e.radius;
        e.vel.y = e.pos.y + ElemSin(e.angle2) * e.limit;
        m_offset = e.vel;
        if (mode == 0) {
            // Mode 0 picks its action by the half of the circle as seen from the camera: yaw 100
            // with heading 100 makes 200 and so action 6.
            m_curAction = WrapDegree(int(PrimCameraYaw()) + e.heading) < 180 ? 0 : 6;
        } else {
            if (Rand() % 999 == 1)
                m_curAction = 1;
            if (Rand() % 1001 == 0)
                m_curAction = 0;
        }
    }
    m_pos = m_offset;
    StepPrimAlpha();
    ShiftSpriteCopies();
    StepSpriteAnim();
    return true;
}

void CEffectPrim::RenderSprites(const Matrix& viewMatrix) {
    const CSprRes* spr = GetSpriteRes();
    if (!spr)
        return;
    ForEachPlacedLayer(*this, viewMatrix, Vector3d{}, [&](const PlacedLayer& placed) {
        const ActLayer& layer = *placed.layer;
        SpriteQuad quad;
        quad.top = placed.top;
        quad.left = placed.left;
        quad.bottom = placed.bottom;
        quad.right = placed.right;
        // Top and bottom get their own depth from their height over the anchor, so the quad leans
        // in depth instead of standing flat.
        quad.bottomRhw = CalcLayerRhw(placed.bottom, placed.anchorY, placed.depth) + kRhwLift;
        quad.topRhw = CalcLayerRhw(placed.top, placed.anchorY, placed.depth) + kRhwLift;
        // Flag 0x200 packs the layer's own colour, stored as red, green, blue, alpha, into ARGB;
        // otherwise the after-image's argb applies.
        quad.color = (m_flags & 0x200)
                         ? uint32_t(layer.color[3]) << 24 | uint32_t(layer.color[0]) << 16 |
                               uint32_t(layer.color[1]) << 8 | layer.color[2]
                         : placed.copy->argb;
        quad.angle = float(layer.angle) + m_angleZ;
        quad.image = placed.image;
        RenderSpriteQuad(quad, &spr->m_palette, uint32_t(m_renderFlags));
    });
}
