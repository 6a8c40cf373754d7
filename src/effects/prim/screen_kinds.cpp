// Kinds drawn flat on the screen in front of the world (icons, a kite pointer, wedges, a ring),
// hung on the owner effect's animation anchor; the falling rain streak; the element flashes.
#include <algorithm>

#include "app/replay_status.h"
#include "common/random.h"
#include "effects/byid/vel_effect.h"
#include "effects/prim/effect_prim.h"
#include "platform/clock.h"
#include "render/device/renderer.h"
#include "render/math/trig_tables.h"
#include "session/status_timers.h"

namespace {

// State value that turns a primitive's first element into a status icon: its heading then holds
// the status id and its frame the seconds shown.
constexpr uint8_t kStatusIconState = 98;
constexpr uint32_t kStatusNoEnd = 999999;
constexpr int kNoEndSeconds = 999;

// The table is read by whole degrees, the fraction cut towards zero: 45.9 reads as 45, so a slow
// turn shows in one-degree jumps.
float Sin(float degrees) {
    return GetSin(int32_t(degrees));
}
float Cos(float degrees) {
    return GetCos(int32_t(degrees));
}

// Whole seconds left of a status timer, for the icon's counter.
int SecondsLeft(uint32_t end) {
    // An end of 0 counts as endless too, so both values give 999 before any clock is read.
    if (end == kStatusNoEnd || end == 0)
        return kNoEndSeconds;
    if (g_isReplayPlayback) {
        // The replay clock may have passed the end: nothing is left then.
        const uint32_t clock = ReplayStatus().GetReplayTime();
        return end > clock ? int((end - clock) / 1000) : 0;
    }
    // Both times are cut to whole seconds before subtracting, so an end of 5000 read at 4999 still
    // shows 1. The caller checks that the end lies ahead, which keeps the unsigned difference from
    // wrapping.
    return int(end / 1000 - platform::timeGetTime() / 1000);
}

} // namespace

bool CEffectPrim::UpdateScreenMover() {
    PrimElement& icon = m_elements[0];
    // The counter is rebuilt on every step: it starts at 999 and is replaced when a timer with the
    // icon's status id is still running. The first matching timer ends the search, even if it has
    // run out.
    if (icon.state == kStatusIconState) {
        icon.frame = kNoEndSeconds;
        for (const StatusTimer& timer : g_statusTimers) {
            if (timer.statusId != icon.heading)
                continue;
            // In a replay the platform clock says nothing about the timer, so the test lets it
            // through and SecondsLeft compares the end with the replay clock.
            if (platform::timeGetTime() < timer.endTime || g_isReplayPlayback)
                icon.frame = SecondsLeft(timer.endTime);
            break;
        }
    }
    if (m_frame == m_changeFrame)
        ApplyPendingSpeeds();
    float baseX = m_ownerOffset.x, baseY = m_ownerOffset.y;
    // With 0x4 set, m_ownerOffset is itself the screen position; otherwise it is added to the
    // owner's, so the picture follows the owner.
    if (!(m_flags & 0x4)) {
        baseX += m_owner->m_strScreenPos.x;
        baseY += m_owner->m_strScreenPos.y;
    }
    m_speed += m_speedAccel;
    m_angleZSpeed += m_angleZAccel;
    m_widthSpeed += m_widthAccel;
    m_heightSpeed += m_heightAccel;
    // Growth is stopped after the accelerations were added and before the size is changed, so the
    // size stays fixed from frame m_eventPeriod on.
    if ((m_flags & 0x2) && m_frame >= m_eventPeriod) {
        m_widthSpeed = m_heightSpeed = 0.0f;
        m_widthAccel = m_heightAccel = 0.0f;
    }
    // Alpha swings between its limits: the speed changes sign once the limit it was heading for is
    // reached. This comes before StepPrimAlpha so that the next alpha step already goes back.
    if (m_flags & 0x80) {
        if ((m_alphaSpeed >= 0.0f && m_alpha >= m_alphaMax) ||
            (m_alphaSpeed < 0.0f && m_alpha <= m_alphaMin))
            m_alphaSpeed = -m_alphaSpeed;
    }
    m_angleZ += m_angleZSpeed;
    m_width += m_widthSpeed;
    m_height += m_heightSpeed;
    // Heading 0 points up the screen and 90 to the right, as y grows downwards. The path is summed
    // in m_offset, apart from the base, so a moving owner carries it along.
    m_offset.x += Sin(m_angleY) * m_speed;
    m_offset.y -= Cos(m_angleY) * m_speed;
    m_red += m_redSpeed;
    m_green += m_greenSpeed;
    m_blue += m_blueSpeed;
    KeepColourInRange();
    m_pos.x = baseX + m_offset.x;
    m_pos.y = baseY + m_offset.y;
    // A zero period means the turns never come.
    if ((m_flags & 0x8) && m_eventPeriod != 0 && m_frame % m_eventPeriod == 0) {
        // The heading changes by -8 to +7 degrees, and the next period is drawn from 10 to 19
        // frames. The period is tested against the running frame number, not against the frame of
        // the last turn.
        m_angleY += float((Rand() & 15) - 8);
        m_eventPeriod = 10 + Rand() % 10;
    }
    StepPrimAlpha();
    return StepTextureAnim();
}

bool CEffectPrim::UpdateScreenOrbit() {
    const float centreX = m_owner->m_strScreenPos.x + m_ownerOffset.x;
    const float centreY = m_owner->m_strScreenPos.y + m_ownerOffset.y;
    m_radiusSpeed += m_radiusAccel;
    m_angleYSpeed += m_angleYAccel;
    m_widthSpeed += m_widthAccel;
    m_heightSpeed += m_heightAccel;
    m_angleZSpeed += m_angleZAccel;
    m_radius += m_radiusSpeed;
    m_angleY += m_angleYSpeed;
    m_angleZ += m_angleZSpeed;
    m_width += m_widthSpeed;
    m_height += m_heightSpeed;
    // The position is worked out afresh from the centre, not summed, so radius and angle alone
    // place it. Angle 0 lies straight above the owner.
    m_pos.x = centreX + Sin(m_angleY) * m_radius;
    m_pos.y = centreY - Cos(m_angleY) * m_radius;
    StepPrimAlpha();
    return StepTextureAnim();
}

bool CEffectPrim::UpdateScreenWedge() {
    m_pos.x = m_owner->m_strScreenPos.x + m_ownerOffset.x;
    m_pos.y = m_owner->m_strScreenPos.y + m_ownerOffset.y;
    // With 0x1 the wedge stays closed once its height is used up. The change frame is handled
    // afterwards, so it can still set a new height speed.
    if ((m_flags & 0x1) && m_height <= 0.0f)
        m_heightSpeed = m_heightAccel = 0.0f;
    if (m_frame == m_changeFrame) {
        m_heightSpeed = m_nextHeightSpeed;
        m_angleYSpeed = m_nextSpeed;
        m_angleYAccel = m_nextSpeedAccel;
    }
    // Without that flag the height bounces at zero: 3 with a speed of -5 becomes -2, and the next
    // step starts from 0 with +5. The negative height stands for one step before it is corrected.
    if (m_height < 0.0f) {
        m_height = 0.0f;
        m_heightSpeed = -m_heightSpeed;
    }
    m_angleYSpeed += m_angleYAccel;
    m_heightSpeed += m_heightAccel;
    // The wedge borrows m_widthSpeed as the rate at which its half-angle opens.
    m_segmentAngle += m_widthSpeed;
    m_angleY += m_angleYSpeed;
    m_height += m_heightSpeed;
    StepPrimAlpha();
    return true;
}

bool CEffectPrim::UpdateScreenWedge2() {
    return UpdateScreenWedge();
}

bool CEffectPrim::UpdateScreenRing() {
    m_pos.x = m_owner->m_strScreenPos.x + m_ownerOffset.x;
    m_pos.y = m_owner->m_strScreenPos.y + m_ownerOffset.y;
    m_radiusSpeed += m_radiusAccel;
    m_radius += m_radiusSpeed;
    // m_scale is the thickness of the band. Without 0x1 it is capped at m_bottomRadius: with a cap
    // of 10, a radius of 8 gives a full disc and a radius of 25 a ring from 15 to 25.
    m_scale = m_radius;
    if (!(m_flags & 0x1) && m_scale > m_bottomRadius)
        m_scale = m_bottomRadius;
    StepPrimAlpha();
    return true;
}

bool CEffectPrim::UpdateRainStreak() {
    m_pos.y += 5.0f;
    return true;
}

bool CEffectPrim::UpdateElementFlashes() {
    m_pos = m_owner->m_pos;
    for (PrimElement& e : m_elements) {
        if (e.state != 1)
            continue;
        // The count before this step picks the phase: 0 to 7 brighten, later ones fade. An element
        // that starts at alpha 0 with faceAngle 0 climbs to 80, then goes 50, 20 and is retired on
        // the third fading step.
        const int f = e.frame;
        ++e.frame;
        if (e.angle2 < 0)
            e.angle2 = 0;
        if (e.heading >= 360)
            e.heading = int16_t(e.heading - 360);
        if (f >= 8) {
            e.alpha = int16_t(e.alpha - 30);
            if (e.alpha < 0) {
                e.state = 0;
                e.alpha = 0;
            }
        } else if (e.faceAngle != 0) {
            e.alpha = int16_t(std::min(e.alpha + 5, 40));
        } else {
            e.alpha = int16_t(std::min(e.alpha + 10, 80));
        }
    }
    return true;
}

void CEffectPrim::RenderScreenKite(const Matrix&) {
    const float s = Sin(m_angleZ), c = Cos(m_angleZ);
    const float w = m_width, h = m_height;
    struct Corner {
        float x, y, u, v;
        bool white;
    };
    const Corner corners[2][3] = {
        {{-w / 2, h / 2.4f - h / 2, 0.0f, 0.5f, false},
         {0, h / 2, 0.5f, 1.0f, true},
         {0, -h / 2, 0.5f, 0.0f, false}},
        {{w / 2, h / 2 - h / 2.4f, 1.0f, 0.5f, false},
         {0, h / 2, 0.5f, 1.0f, true},
         {0, -h / 2, 0.5f, 0.0f, false}},
    };
    CTexture* texture = TextureAt(m_curMotion);
    for (int r = 0; r < 2; ++r) {
        PrimPoly& record = m_polys[r];
        for (int k = 0; k < 3; ++k) {
            const Corner& p = corners[r][k];
            TLVertex& v = record.vertices[k];
            v.x = m_pos.x + p.x * c - p.y * s;
            v.y = m_pos.y + p.x * s + p.y * c;
            // The corner at +h/2 stays opaque white whatever m_argb holds, so tint and alpha run
            // out towards it across both triangles.
            v.diffuse = p.white ? 0xFFFFFFFFu : m_argb;
            v.u = p.u;
            v.v = p.v;
        }
        record.texture = texture;
        FileScreenRecord(record, PF_BLENDED);
    }
}

void CEffectPrim::RenderScreenWedge(const Matrix&) {
    // The half-angle is laid off on both sides, so the wedge opens by twice m_segmentAngle. Here
    // angle 0 points right and 90 up, unlike the headings in the movers. m_height is the length of
    // the two sides, not the distance to the far edge.
    const float a1 = m_angleY - m_segmentAngle;
    const float a2 = m_angleY + m_segmentAngle;
    PrimPoly& record = m_polys[0];
    const float xs[3] = {m_pos.x, m_pos.x + m_height * Cos(a1), m_pos.x + m_height * Cos(a2)};
    const float ys[3] = {m_pos.y, m_pos.y - m_height * Sin(a1), m_pos.y - m_height * Sin(a2)};
    const float us[3] = {0.5f, 1.0f, 0.0f};
    const float vs[3] = {0.0f, 1.0f, 1.0f};
    for (int k = 0; k < 3; ++k) {
        TLVertex& v = record.vertices[k];
        v.x = xs[k];
        v.y = ys[k];
        v.diffuse = m_argb;
        v.u = us[k];
        v.v = vs[k];
    }
    record.texture = TextureAt(0);
    FileScreenRecord(record, PF_BLENDED);
}

void CEffectPrim::RenderScreenWedge2(const Matrix& viewMatrix) {
    RenderScreenWedge(viewMatrix);
}

void CEffectPrim::RenderScreenRing(const Matrix&) {
    // A step of 0 or less would never end the sweep.
    if (m_segmentAngle <= 0.0f || 360.0f - m_segmentAngle < 0.0f)
        return;
    const float inner = m_radius - m_scale, outer = m_radius;
    CTexture* texture = TextureAt(0);
    int count = 0;
    float u = 0.0f;
    // Only whole steps are drawn: a step of 50 gives seven bands, from 0 to 350, and leaves the
    // last 10 degrees open. The count test stops the sweep before a band would overrun m_polys.
    for (float a = 0.0f; a <= 360.0f - m_segmentAngle && count + 2 <= kPolyCount;
         a += m_segmentAngle) {
        const float b = a + m_segmentAngle;
        struct Corner {
            float r, angle, u, v;
        };
        const Corner corners[2][3] = {
            {{inner, a, u, 1.0f}, {outer, b, u + 0.25f, 0.0f}, {outer, a, u, 0.0f}},
            {{inner, a, u, 1.0f}, {inner, b, u + 0.25f, 1.0f}, {outer, b, u + 0.25f, 0.0f}},
        };
        for (const auto& corner : corners) {
            PrimPoly& record = m_polys[count++];
            for (int k = 0; k < 3; ++k) {
                TLVertex& v = record.vertices[k];
                v.x = m_pos.x + corner[k].r * Cos(corner[k].angle);
                v.y = m_pos.y - corner[k].r * Sin(corner[k].angle);
                v.diffuse = m_argb;
                v.u = corner[k].u;
                v.v = corner[k].v;
            }
            record.texture = texture;
            FileScreenRecord(record, PF_BLENDED);
        }
        // The texture repeats every four bands. Quarters are exact in a float, so the sum hits 1.0
        // exactly.
        u += 0.25f;
        if (u >= 1.0f)
            u = 0.0f;
    }
}

void CEffectPrim::RenderStreak(const Matrix& viewMatrix) {
    if (!g_renderer)
        return;
    PrimPoly& record = m_polys[0];
    TLVertex low, high;
    g_renderer->ProjectVertex(m_pos, viewMatrix, low);
    g_renderer->ProjectVertex(Vector3d{m_pos.x, m_pos.y - 10.0f, m_pos.z}, viewMatrix, high);
    record.vertices[0] = low;
    record.vertices[0].diffuse = 0x9CFFFFFFu;
    // The streak is a sliver: one pixel wide at its lower end, running to a point 10 world units
    // higher. The pixel is added after projection, so the width does not change with distance.
    record.vertices[1] = low;
    record.vertices[1].x += 1.0f;
    record.vertices[1].diffuse = 0x9BFFFFFFu;
    record.vertices[2] = high;
    record.vertices[2].diffuse = 0x9BFFFFFFu;
    for (TLVertex& v : record.vertices) {
        v.rhw = 0.999999f;
        v.specular = 0xFF000000u;
        v.u = v.v = 0.0f;
    }
    record.texture = nullptr;
    g_renderer->AddTriangle(&record, PF_BLENDED | PF_CUSTOM_BLEND);
}

void CEffectPrim::KeepColourInRange() {
    // Red wraps to the opposite end, so a steady speed makes it cycle: 260 becomes 0 and -3
    // becomes 255. Green and blue stop at their limits.
    if (m_red > 255)
        m_red = 0;
    else if (m_red < 0)
        m_red = 255;
    m_green = std::clamp(m_green, 0, 255);
    m_blue = std::clamp(m_blue, 0, 255);
}
