// Solid-looking shapes in the world: flying spikes, a wall that winds up around its owner, flat
// rings with a trail, cylinder bands and globes.
#include <algorithm>
#include <utility>

#include "common/random.h"
#include "effects/byid/vel_effect.h"
#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_blend.h"
#include "effects/prim/prim_draw.h"
#include "render/math/trig_tables.h"

namespace {

float Sin(float degrees) {
    return GetSin(int32_t(degrees));
}
float Cos(float degrees) {
    return GetCos(int32_t(degrees));
}

// Turns a vector given in the primitive's own axes into world axes, so that a plain speed along
// one axis becomes a velocity.
Vector3d Along(const Matrix& orientation, float x, float y, float z) {
    Vector3d v;
    v.Transform(Vector3d{x, y, z}, orientation);
    return v;
}

} // namespace

bool CEffectPrim::UpdateSpike() {
    // The origin is read from the owner on every step while the distance flown gathers in
    // m_offset, so a spike in flight still moves with its owner.
    m_origin = m_owner->m_pos;
    m_origin.Add(m_ownerOffset);
    if (m_frame == m_changeFrame) {
        m_speed = m_nextSpeed;
        m_speedAccel = m_nextSpeedAccel;
    }
    m_speed += m_speedAccel;
    m_velocity = Along(m_orientation, 0.0f, 0.0f, m_speed);
    m_offset.Add(m_velocity);
    m_pos = m_origin;
    m_pos.Add(m_offset);
    // This comes after the move, so the step at m_eventPeriod still travels and the spike stands
    // still from the next one.
    if ((m_flags & 0x1) && m_frame == m_eventPeriod)
        m_speed = m_speedAccel = 0.0f;
    if (!(m_flags & 0x2)) {
        StepPrimAlpha();
    } else if (m_lifetime == m_frame + 30) {
        // In this mode the step leaves alpha alone, and 30 frames before the end of its life the
        // spike gets a new speed: with a lifetime of 100, at frame 70. The y parts of
        // m_nextVelocity and m_nextAccel serve as plain numbers here, applied along the spike's
        // own axis and not vertically.
        m_speed = m_nextVelocity.y;
        m_speedAccel = m_nextAccel.y;
    }
    return true;
}

bool CEffectPrim::UpdateSpikePulse() {
    m_origin = m_owner->m_pos;
    m_origin.Add(m_ownerOffset);
    // Two speeds take turns, three frames each: frames 2 to 4 run on m_nextSpeed, frames 5 to 7 on
    // 1.18. The acceleration is added before the move, so that second group travels 1.19, 1.20 and
    // 1.21.
    if (m_frame < 550) {
        if (m_frame % 6 == 2) {
            m_speed = m_nextSpeed;
            m_speedAccel = m_nextSpeedAccel;
        } else if (m_frame % 6 == 5) {
            m_speed = 1.18f;
            m_speedAccel = 0.01f;
        }
    } else if (m_frame == 550) {
        // The speed is set one last time here. After this frame neither branch applies, and the
        // acceleration builds up without a reset.
        m_speed = m_nextSpeed;
        m_speedAccel = m_nextSpeedAccel;
    }
    m_speed += m_speedAccel;
    m_velocity = Along(m_orientation, 0.0f, 0.0f, m_speed);
    m_offset.Add(m_velocity);
    m_pos = m_origin;
    m_pos.Add(m_offset);
    StepPrimAlpha();
    return true;
}

void CEffectPrim::RenderSpike(const Matrix& viewMatrix) {
    if (!g_renderer)
        return;
    // The spike is a pyramid with a square base of side 2s around m_pos and its tip h along the
    // local z axis. Its base has no face. It is turned by m_drawOrientation, while the flight
    // follows m_orientation, so the two can differ.
    const float s = m_scale, h = m_height;
    const Vector3d a = Place({-s, -s, 0}, m_drawOrientation, m_pos);
    const Vector3d b = Place({s, -s, 0}, m_drawOrientation, m_pos);
    const Vector3d c = Place({s, s, 0}, m_drawOrientation, m_pos);
    const Vector3d d = Place({-s, s, 0}, m_drawOrientation, m_pos);
    const Vector3d t = Place({0, 0, h}, m_drawOrientation, m_pos);
    const bool flicker = m_elements[0].modes[0] == 3;
    uint32_t flags = PF_BLENDED;
    if (flicker) {
        // Red and green are drawn anew from 40 to 50 on every render call, not on every step, and
        // m_argb is overwritten with full alpha. The fading done by StepPrimAlpha therefore does
        // not show in this mode.
        const uint32_t red = uint32_t(40 + Rand() % 11);
        const uint32_t green = uint32_t(40 + Rand() % 11);
        m_argb = 0xFF0000FFu | red << 16 | green << 8;
        flags = PF_BLENDED | PF_CUSTOM_BLEND;
    }
    struct Corner {
        const Vector3d* p;
        float u, v;
    };
    const Corner faces[4][3] = {
        {{&a, 0.0f, 1}, {&t, 0.0f, 0}, {&b, 0.2f, 1}},
        {{&a, 0.2f, 1}, {&t, 0.2f, 0}, {&d, 0.4f, 1}},
        {{&d, 0.4f, 1}, {&t, 0.4f, 0}, {&c, 0.6f, 1}},
        {{&c, 0.6f, 1}, {&t, 0.6f, 0}, {&b, 0.8f, 1}},
    };
    CTexture* texture = TextureAt(0);
    for (int r = 0; r < 4; ++r) {
        PrimPoly& record = m_polys[r];
        for (int k = 0; k < 3; ++k)
            ProjectCorner(record.vertices[k], *faces[r][k].p, viewMatrix, m_argb, faces[r][k].u,
                          faces[r][k].v);
        if (flicker) {
            const PrimBlend blend = BlendOfMode(kBlendAdditive);
            record.SetBlends(blend.src, blend.dest);
        }
        record.texture = texture;
        g_renderer->AddTriangle(&record, flags);
    }
}

bool CEffectPrim::UpdateHelixWall() {
    m_origin = m_owner->m_pos;
    m_origin.Add(m_ownerOffset);
    // One step lays one panel of the wall, from angle a to b, rising by m_heightSpeed along its
    // length; negative y is up. Corners 0 and 1 form the lower edge, 2 and 3 the edge m_scale
    // above it.
    const float a = m_angleY, b = a + m_angleYSpeed, r = m_radius;
    const Vector3d& o = m_origin;
    m_corners[0] = {o.x + r * Sin(a), o.y, o.z - r * Cos(a)};
    m_corners[1] = {o.x + r * Sin(b), o.y + m_heightSpeed, o.z - r * Cos(b)};
    m_corners[2] = {m_corners[0].x, m_corners[0].y - m_scale, m_corners[0].z};
    m_corners[3] = {m_corners[1].x, m_corners[1].y - m_scale, m_corners[1].z};
    StepPrimAlpha();
    // RenderCornerQuads reads m_copies, not m_corners, so corners and alpha are brought up to date
    // before this call.
    ShiftSpriteCopies();
    // Angle and height advance last, to where this panel ended, so the next panel joins on without
    // a gap while the owner stands still.
    m_angleY += m_angleYSpeed;
    m_ownerOffset.y += m_heightSpeed;
    return true;
}

void CEffectPrim::RenderCornerQuads(const Matrix& viewMatrix) {
    if (!g_renderer)
        return;
    CTexture* texture = TextureAt(0);
    const int copies = std::min(m_copyCount, kCopyCount);
    // The two triangles share the diagonal from corner 1 to corner 2. The us and vs below are
    // indexed by corner number, not by place in the triangle.
    const int order[2][3] = {{0, 1, 2}, {3, 2, 1}};
    const float us[4] = {0.0f, 1.0f, 0.0f, 1.0f};
    const float vs[4] = {1.0f, 1.0f, 0.0f, 0.0f};
    for (int i = 0; i < copies; ++i) {
        const PrimCopy& copy = m_copies[i];
        for (int r = 0; r < 2; ++r) {
            // Copy i owns records 2i and 2i + 1, which is why the copy count is capped at
            // kCopyCount first.
            PrimPoly& record = m_polys[2 * i + r];
            for (int k = 0; k < 3; ++k) {
                const int c = order[r][k];
                ProjectCorner(record.vertices[k], copy.corners[c], viewMatrix, copy.argb, us[c],
                              vs[c]);
            }
            record.texture = texture;
            g_renderer->AddTriangle(&record, PF_BLENDED);
        }
    }
}

bool CEffectPrim::UpdateRingTrail() {
    m_origin = m_owner->m_pos;
    m_origin.Add(m_ownerOffset);
    if (m_frame == m_changeFrame) {
        // The pending speed goes to the radius here, not to the movement along the axis.
        m_radiusAccel = m_nextSpeedAccel;
        m_radiusSpeed = m_nextSpeed;
    }
    m_speed += m_speedAccel;
    m_angleYSpeed += m_angleYAccel;
    m_radiusSpeed += m_radiusAccel;
    m_bottomRadiusSpeed += m_bottomRadiusAccel;
    m_angleY += m_angleYSpeed;
    m_radius += m_radiusSpeed;
    m_bottomRadius += m_bottomRadiusSpeed;
    // The orientation is rebuilt from the angles instead of being turned a little further, so
    // rounding does not pile up. It must be ready before the velocity, which is taken along its z
    // axis.
    m_orientation.MakeRotationX(GetRadian(int32_t(m_angleX)));
    m_orientation.RotateY(GetRadian(int32_t(m_angleY)));
    m_velocity = Along(m_orientation, 0.0f, 0.0f, m_speed);
    m_offset.Add(m_velocity);
    m_pos = m_origin;
    m_pos.Add(m_offset);
    // The thickness used by RenderFlatRings: the whole radius, giving a disc, with 0x1; otherwise
    // no more than m_bottomRadius.
    m_scale = (m_flags & 0x1) ? m_radius : std::min(m_bottomRadius, m_radius);
    StepPrimAlpha();
    ShiftSpriteCopies();
    return true;
}

void CEffectPrim::RenderFlatRings(const Matrix& viewMatrix) {
    // A step of 0 or less would never end the sweep.
    if (!g_renderer || m_segmentAngle <= 0.0f)
        return;
    CTexture* texture = TextureAt(0);
    const int copies = std::min(m_copyCount, kCopyCount);
    int count = 0;
    float u = 0.0f;
    for (int i = 0; i < copies; ++i) {
        const PrimCopy& copy = m_copies[i];
        // A copy brings its own radius, position and colour, but thickness and orientation are the
        // current ones, so the whole trail tilts together.
        const float outer = copy.radius, inner = copy.radius - m_scale;
        const auto q = [&](float r, float a) {
            return Place({r * Cos(a), r * Sin(a), 0.0f}, m_orientation, copy.pos);
        };
        for (float a = 0.0f; a <= 360.0f - m_segmentAngle; a += m_segmentAngle) {
            // The record count runs on over all copies, so a fine step can use up the records on
            // the first rings. With a step of 20 degrees a ring takes 18 bands, or 36 records.
            if (count + 2 > kPolyCount)
                return;
            const float b = a + m_segmentAngle;
            const Vector3d ia = q(inner, a), ib = q(inner, b), oa = q(outer, a), ob = q(outer, b);
            PrimPoly& first = m_polys[count++];
            ProjectCorner(first.vertices[0], ia, viewMatrix, copy.argb, u, 1.0f);
            ProjectCorner(first.vertices[1], ib, viewMatrix, copy.argb, u + 0.25f, 1.0f);
            ProjectCorner(first.vertices[2], oa, viewMatrix, copy.argb, u, 0.0f);
            PrimPoly& second = m_polys[count++];
            ProjectCorner(second.vertices[0], ob, viewMatrix, copy.argb, u + 0.25f, 0.0f);
            ProjectCorner(second.vertices[1], oa, viewMatrix, copy.argb, u, 0.0f);
            ProjectCorner(second.vertices[2], ib, viewMatrix, copy.argb, u + 0.25f, 1.0f);
            for (PrimPoly* record : {&first, &second}) {
                record->texture = texture;
                g_renderer->AddTriangle(record, uint32_t(m_renderFlags));
            }
            u += 0.25f;
            if (u >= 1.0f)
                u = 0.0f;
        }
    }
}

bool CEffectPrim::Cylinder(bool hidden) {
    m_origin = m_owner->m_pos;
    m_origin.Add(m_ownerOffset);
    m_speed += m_speedAccel;
    m_heightSpeed += m_heightAccel;
    m_topRadiusSpeed += m_topRadiusAccel;
    m_bottomRadiusSpeed += m_bottomRadiusAccel;
    // A hidden cylinder keeps its tilt about X and gets no angular acceleration; it still turns
    // about Y further down.
    if (!hidden) {
        m_angleYSpeed += m_angleYAccel;
        m_angleXSpeed += m_angleXAccel;
        m_angleY += m_angleYSpeed;
        m_angleX += m_angleXSpeed;
    }
    m_orientation.MakeRotationX(GetRadian(int32_t(m_angleX)));
    m_orientation.RotateY(GetRadian(int32_t(m_angleY)));
    // The cylinder moves along its own axis, and a positive speed carries it towards its top end,
    // which lies at negative y.
    m_velocity = Along(m_orientation, 0.0f, -m_speed, 0.0f);
    m_offset.Add(m_velocity);
    m_pos = m_origin;
    m_pos.Add(m_offset);
    // The visible band turns twice per step, the hidden one once.
    m_angleY += m_angleYSpeed;
    m_topRadius += m_topRadiusSpeed;
    m_bottomRadius += m_bottomRadiusSpeed;
    m_height += m_heightSpeed;
    if (m_height > m_heightMax)
        m_height = m_heightMax;
    // Closes the top into a point over the rest of the life. With a radius of 20, a lifetime of
    // 100 and frame 61 the speed becomes -20 / 40 = -0.5, first applied on the next step. The + 1
    // keeps the divisor at 1 when the fade starts on the last frame.
    if ((m_flags & 0x1) && m_frame == m_fadeStartFrame)
        m_topRadiusSpeed = -(m_topRadius / float(m_lifetime - m_frame + 1));
    StepPrimAlpha();
    // The result is dropped, so the texture sequence has no say in what this update returns,
    // unlike in UpdateScreenMover.
    StepTextureAnim();
    return true;
}

bool CEffectPrim::UpdateCylinder() {
    return Cylinder(false);
}

bool CEffectPrim::UpdateCylinderHidden() {
    return Cylinder(true);
}

void CEffectPrim::RenderCylinder(const Matrix& viewMatrix) {
    // A step of 0 or less would never end the sweep.
    if (!g_renderer || m_segmentAngle <= 0.0f || 360.0f - m_segmentAngle < 0.0f)
        return;
    CTexture* texture = TextureAt(m_curMotion);
    // The bottom circle lies at the primitive's position and the top one m_height above it on the
    // local axis. Unequal radii make a cone or a funnel.
    const auto bottomAt = [&](float a) {
        return Place({m_bottomRadius * Cos(a), 0.0f, m_bottomRadius * Sin(a)}, m_orientation,
                     m_pos);
    };
    const auto topAt = [&](float a) {
        return Place({m_topRadius * Cos(a), -m_height, m_topRadius * Sin(a)}, m_orientation, m_pos);
    };
    int count = 0;
    float u = 0.0f;
    // The two records share two corners, and a band its first edge with the last one's second
    // (the sweep's next angle is the one the band ended on): each corner is projected once.
    TLVertex ba, ta;
    for (float a = 0.0f; a <= 360.0f - m_segmentAngle && count + 2 <= kPolyCount;
         a += m_segmentAngle) {
        const float b = a + m_segmentAngle;
        TLVertex bb, tb;
        if (count > 0) {
            // Only the texture's u starts again where the last band's wrapped.
            ba.u = ta.u = u;
        } else {
            ProjectCorner(ba, bottomAt(a), viewMatrix, m_argb, u, 1.0f);
            ProjectCorner(ta, topAt(a), viewMatrix, m_argb, u, 0.0f);
        }
        ProjectCorner(bb, bottomAt(b), viewMatrix, m_argb, u + 0.25f, 1.0f);
        ProjectCorner(tb, topAt(b), viewMatrix, m_argb, u + 0.25f, 0.0f);
        // The triangles share the edge from ta to bb, so four projected corners fill six vertices.
        PrimPoly& first = m_polys[count++];
        first.vertices[0] = ba;
        first.vertices[1] = ta;
        first.vertices[2] = bb;
        PrimPoly& second = m_polys[count++];
        second.vertices[0] = bb;
        second.vertices[1] = ta;
        second.vertices[2] = tb;
        for (PrimPoly* record : {&first, &second}) {
            record->texture = texture;
            g_renderer->AddTriangle(record, PF_BLENDED);
        }
        // The far edge becomes the near edge of the next band. It still carries the old u, which
        // may be 1.0 where the next band starts at 0, hence the reset at the top of the loop.
        ba = bb;
        ta = tb;
        u += 0.25f;
        if (u >= 1.0f)
            u = 0.0f;
    }
}

bool CEffectPrim::UpdateGlobe() {
    m_origin = m_owner->m_pos;
    m_origin.Add(m_ownerOffset);
    m_pos = m_origin;
    m_radiusSpeed += m_radiusAccel;
    m_radius += m_radiusSpeed;
    // Spinning changes the angle alone; RenderGlobe adds it to the longitude of each corner, so
    // the texture turns with the surface.
    m_angleY += m_angleYSpeed;
    StepPrimAlpha();
    return true;
}

void CEffectPrim::RenderGlobe(const Matrix& viewMatrix) {
    // A step of 0 or less would never end the sweep.
    if (!g_renderer || m_segmentAngle <= 0.0f)
        return;
    CTexture* texture = TextureAt(0);
    const float s = m_segmentAngle, r = m_radius;
    const auto point = [&](float lon, float lat) {
        // The spin is added to the position but not to the texture coordinates. Latitude 90 is the
        // top, at y - r.
        const float along = lon + m_angleY;
        return Vector3d{m_pos.x + r * Cos(lat) * Sin(along), m_pos.y - r * Sin(lat),
                        m_pos.z + r * Cos(lat) * Cos(along)};
    };
    // Each corner is projected once: the two records of a quad share two, a quad shares its
    // first edge with the second of the quad before it, and a band of latitude its lower
    // corners with the upper ones of the band below. The next longitude and latitude are the
    // sums the quad before made, so the carried corners are the ones it would project.
    // Kept from call to call (every corner read is written first): a fresh pair of rows would be
    // filled on every call, for all the corners the records could ever hold.
    constexpr int kCorners = kPolyCount / 2 + 1;
    // A quad takes two records, so one band holds at most kPolyCount / 2 quads, and n quads in a
    // row have n + 1 corners. A smaller row would be overrun by a fine step.
    thread_local TLVertex rows[2][kCorners];
    TLVertex* lows = rows[0];
    TLVertex* highs = rows[1];
    bool lowsKnown = false;
    int count = 0;
    // Bands are built from the bottom pole upwards. A step of 30 gives 6 bands of 12 quads, or 144
    // records. If the records run out, the upper part is left undrawn.
    for (float lat = -90.0f; lat <= 90.0f - s; lat += s) {
        int at = 0;
        for (float lon = 0.0f; lon <= 360.0f - s; lon += s, ++at) {
            if (count + 2 > kPolyCount)
                return;
            // u follows the longitude and does not wrap inside a band, so a carried corner already
            // has the right u and needs no correction, unlike in RenderCylinder.
            const float u0 = lon / 360.0f, u1 = (lon + s) / 360.0f;
            const float v0 = (lat + 90.0f) / 180.0f, v1 = (lat + s + 90.0f) / 180.0f;
            if (at == 0) {
                // The lower row is projected for the first band only; later bands find it filled
                // by the band below.
                if (!lowsKnown)
                    ProjectCorner(lows[0], point(lon, lat), viewMatrix, m_argb, u0, v0);
                ProjectCorner(highs[0], point(lon, lat + s), viewMatrix, m_argb, u0, v1);
            }
            if (!lowsKnown)
                ProjectCorner(lows[at + 1], point(lon + s, lat), viewMatrix, m_argb, u1, v0);
            ProjectCorner(highs[at + 1], point(lon + s, lat + s), viewMatrix, m_argb, u1, v1);
            const TLVertex& low = lows[at];
            const TLVertex& high = highs[at];
            const TLVertex& nextLow = lows[at + 1];
            const TLVertex& nextHigh = highs[at + 1];
            PrimPoly& first = m_polys[count++];
            first.vertices[0] = low;
            first.vertices[1] = high;
            first.vertices[2] = nextLow;
            PrimPoly& second = m_polys[count++];
            second.vertices[0] = nextHigh;
            second.vertices[1] = nextLow;
            second.vertices[2] = high;
            for (PrimPoly* record : {&first, &second}) {
                record->texture = texture;
                g_renderer->AddTriangle(record, PF_BLENDED);
            }
        }
        // Swapping the pointers hands the upper row on as the next lower row without copying, and
        // the old lower row is free to be overwritten. The flag may be set only after a full band,
        // when the whole row has been written.
        std::swap(lows, highs);
        lowsKnown = true;
    }
}
