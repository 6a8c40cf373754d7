// The general textured quads: a quad turned by its draw orientation (kind 15), two crossed
// quads (kind 16) and a quad flat on the screen at the projected point (kind 22).
#include <algorithm>

#include "effects/byid/vel_effect.h"
#include "effects/prim/degree_turns.h"
#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_draw.h"
#include "effects/prim/prim_world.h"
#include "render/math/trig_tables.h"

namespace {

// kPrimUnset marks a value with no pending change, so a pending 0 is a real change and does stop a
// speed.
void Replace(float& value, float pending) {
    if (pending != kPrimUnset)
        value = pending;
}

#if defined(__SSE2__)
using QuadProjector = FourCornerProjector;
#else
using QuadProjector = CornerProjector;
#endif

// A quad's corners c0 to c3, local to the primitive, filed as the records (c0, c1, c2) and
// (c3, c2, c1), each corner turned by the orientation, moved to the centre and projected once
// for both records that share it.
void FileQuad(PrimPoly& first, PrimPoly& second, const Vector3d (&local)[4],
              const Matrix& orientation, const Vector3d& centre, const QuadProjector& projector,
              uint32_t colour, const float (&u)[4], const float (&v)[4]) {
#if defined(__SSE2__)
    // One register per coordinate, with corners 0 to 3 in its four lanes.
    __m128 x = _mm_setr_ps(local[0].x, local[1].x, local[2].x, local[3].x);
    __m128 y = _mm_setr_ps(local[0].y, local[1].y, local[2].y, local[3].y);
    __m128 z = _mm_setr_ps(local[0].z, local[1].z, local[2].z, local[3].z);
    PlaceFour(x, y, z, orientation, centre);
    __m128 sx, sy, sz, sw;
    projector.Project(x, y, z, sx, sy, sz, sw);
    // Before this each register holds one coordinate of four corners; afterwards sx, sy, sz and sw
    // hold corners 0, 1, 2 and 3 whole, whatever their names say.
    _MM_TRANSPOSE4_PS(sx, sy, sz, sw);
    const __m128i t1 = CornerTail(colour, u[1], v[1]), t2 = CornerTail(colour, u[2], v[2]);
    StoreCorner(first.vertices[0], sx, CornerTail(colour, u[0], v[0]));
    StoreCorner(first.vertices[1], sy, t1);
    StoreCorner(second.vertices[2], sy, t1);
    StoreCorner(first.vertices[2], sz, t2);
    StoreCorner(second.vertices[1], sz, t2);
    StoreCorner(second.vertices[0], sw, CornerTail(colour, u[3], v[3]));
#else
    // Fills the same six vertices as the vector path, corners 1 and 2 going to both records; a
    // change to one path has to be made in the other.
    const auto place = [&](int n) { return Place(local[n], orientation, centre); };
    projector.Corner(first.vertices[0], place(0), colour, u[0], v[0]);
    projector.Corner(first.vertices[1], second.vertices[2], place(1), colour, u[1], v[1]);
    projector.Corner(first.vertices[2], second.vertices[1], place(2), colour, u[2], v[2]);
    projector.Corner(second.vertices[0], place(3), colour, u[3], v[3]);
#endif
}

} // namespace

// Covers the scalar speeds only and does not clear the pending values; velocity and acceleration
// vectors are left to the caller.
void CEffectPrim::ApplyPendingSpeeds() {
    Replace(m_widthSpeed, m_nextWidthSpeed);
    Replace(m_heightSpeed, m_nextHeightSpeed);
    Replace(m_speed, m_nextSpeed);
    Replace(m_widthAccel, m_nextWidthAccel);
    Replace(m_heightAccel, m_nextHeightAccel);
    Replace(m_speedAccel, m_nextSpeedAccel);
}

// One step of both billboard kinds. When fixed is false the origin is taken from the owner on
// every step, so the quad follows it; when true m_origin stays as it is. The result is false when
// the target is reached, and otherwise whatever StepTextureAnim returns.
bool CEffectPrim::Billboard(bool fixed) {
    if (!fixed) {
        m_origin = m_owner->m_pos;
        m_origin.Add(m_ownerOffset);
    }
    // The scheduled change comes before the integration below, so new speeds already act in this
    // frame.
    if (m_frame == m_changeFrame) {
        if (!fixed)
            m_changeApplied = 1;
        ApplyPendingSpeeds();
        Replace(m_velocity.x, m_nextVelocity.x);
        Replace(m_velocity.y, m_nextVelocity.y);
        Replace(m_velocity.z, m_nextVelocity.z);
        // The fixed kind also takes over the pending acceleration and keeps the pending values;
        // the following kind resets them all.
        if (fixed) {
            Replace(m_accel.x, m_nextAccel.x);
            Replace(m_accel.y, m_nextAccel.y);
            Replace(m_accel.z, m_nextAccel.z);
        } else {
            m_nextSpeed = m_nextSpeedAccel = kPrimUnset;
            m_nextVelocity = {kPrimUnset, kPrimUnset, kPrimUnset};
            m_nextAccel = {kPrimUnset, kPrimUnset, kPrimUnset};
            m_nextWidthAccel = m_nextWidthSpeed = kPrimUnset;
            m_nextHeightSpeed = m_nextHeightAccel = kPrimUnset;
        }
    }
    m_velocity.Add(m_accel);
    m_widthSpeed += m_widthAccel;
    m_heightSpeed += m_heightAccel;
    m_angleYSpeed += m_angleYAccel;
    m_angleXSpeed += m_angleXAccel;
    m_speed += m_speedAccel;
    // The velocity vector is rebuilt from m_speed along the orientation, which discards what
    // m_accel added. The vector lasts from step to step only with 0x100 set and 0x400 clear.
    if ((m_flags & 0x400) || !(m_flags & 0x100))
        m_velocity.Transform(Vector3d{0.0f, 0.0f, m_speed}, m_orientation);
    m_offset.Add(m_velocity);
    if (m_flags & 0x400) {
        // Arrival ends the step at once, before position, size and colour are brought up to date.
        if (GetDistance(m_owner->m_targetPos.x, m_owner->m_targetPos.z) <= 3.0f) {
            m_reachedTarget = 1;
            return false;
        }
        m_angleY = m_roty;
    }
    m_pos = m_origin;
    // The following kind already has the owner offset in m_origin; adding it here for the fixed
    // kind alone keeps it from counting twice.
    if (fixed)
        m_pos.Add(m_ownerOffset);
    m_pos.Add(m_offset);
    m_width += m_widthSpeed;
    m_height += m_heightSpeed;
    m_angleY += m_angleYSpeed;
    m_angleX += m_angleXSpeed;
    // Growth stops, but the height is not cut back: with a limit of 10, a step from 9.5 to 10.5
    // leaves 10.5.
    if (m_height > m_heightMax)
        m_heightAccel = m_heightSpeed = 0.0f;
    // Flag 0x200 wins over 0x40, and both take angles from the camera; 0x40 also overwrites
    // m_angleY and m_angleZ, so their own values are lost. Angles are cut to whole degrees.
    if (m_flags & 0x200) {
        MakeTurnZ(m_drawOrientation, int32_t(PrimCameraPitch()));
        TurnY(m_drawOrientation, int32_t(m_roty));
    } else if (m_flags & 0x40) {
        m_angleY = PrimCameraYaw() + 90.0f;
        m_angleZ = PrimCameraPitch();
        MakeTurnX(m_drawOrientation, int32_t(m_angleX));
        TurnZ(m_drawOrientation, int32_t(m_angleZ));
        TurnY(m_drawOrientation, int32_t(m_angleY));
    } else {
        m_drawOrientation = m_drawZXTurn.Get(int32_t(m_angleZ), int32_t(m_angleX));
        TurnY(m_drawOrientation, int32_t(m_angleY));
    }
    if (m_flags & 0x2) {
        // m_eventPeriod serves as a counter from 0 to 9 that scrolls the texture by a tenth a
        // step: 3 gives v from 0.3 to 1.3, and 9 is followed by 0.
        const int h = m_eventPeriod;
        m_texV0 = float(h) / 10.0f;
        m_texV1 = float(h) / 10.0f + 1.0f;
        m_eventPeriod = h + 1 > 9 ? 0 : h + 1;
    }
    if (m_flags & 0x10) {
        // The owner receives the distance from its own position, not a world position.
        m_owner->m_targetPos = m_ownerOffset;
        m_owner->m_targetPos.Add(m_offset);
    }
    // y grows downwards, so this holds once the quad is below the ground. Clearing the flag makes
    // it happen once, and the frame jumps to 25 before the lifetime.
    if ((m_flags & 0x4) && PrimGroundHeight(m_pos.x, m_pos.z) < m_pos.y) {
        m_flags &= ~0x4u;
        m_speed = 0.0f;
        m_frame = m_lifetime - 25;
        m_owner->m_phaseFlag = 1;
    }
    // A zero period means the height never turns.
    if ((m_flags & 0x20) && m_pulsePeriod != 0 && m_frame % m_pulsePeriod == 0)
        m_heightSpeed = -m_heightSpeed;
    const bool cycling = (m_flags & 0x800) != 0;
    // A channel at exactly 254 pauses the colour cycle. With 3 hold frames and a count of 0, two
    // steps pass unchanged and the third moves on; with 0 the counts are equal at once and nothing
    // is held.
    const bool held = cycling && (m_red == 254 || m_green == 254 || m_blue == 254);
    bool step = !held;
    if (held) {
        if (m_colorHoldFrames != 0)
            ++m_colorHoldCount;
        if (m_colorHoldCount == m_colorHoldFrames) {
            step = true;
            m_colorHoldCount = 0;
        }
    }
    if (step) {
        m_red += m_redSpeed;
        m_green += m_greenSpeed;
        m_blue += m_blueSpeed;
    }
    if (cycling) {
        // A channel that leaves the range restarts at the other end without carrying the excess:
        // 260 becomes 0, not 5.
        for (int* channel : {&m_red, &m_green, &m_blue}) {
            if (*channel > 254)
                *channel = 0;
            else if (*channel < 0)
                *channel = 254;
        }
    } else {
        KeepColourInRange();
    }
    StepPrimAlpha();
    return StepTextureAnim();
}

bool CEffectPrim::UpdateBillboard() {
    return Billboard(false);
}

bool CEffectPrim::UpdateBillboardFixed() {
    return Billboard(true);
}

void CEffectPrim::RenderBillboard(const Matrix& viewMatrix) {
    if (!g_renderer)
        return;
    const float w = m_width, h = m_height;
    // m_height and m_width are half extents, and up is negative y. For a height of 10 the quad
    // spans -10 to 10; with 0x80 it stands on m_pos from -20 to 0, and with 0x8 alone from -10 to
    // 0.
    const float top = (m_flags & 0x80) ? -2.0f * h : -h;
    const float bottom = (m_flags & 0x88) ? 0.0f : h;
    // The top pair, then the bottom pair.
    const Vector3d corners[4] = {{0, top, w}, {0, top, -w}, {0, bottom, w}, {0, bottom, -w}};
    const float us[4] = {0.0f, 1.0f, 0.0f, 1.0f};
    const float vs[4] = {m_texV0, m_texV0, m_texV1, m_texV1};
    CTexture* texture = TextureAt(m_curMotion);
    PrimPoly& first = m_polys[0];
    PrimPoly& second = m_polys[1];
    FileQuad(first, second, corners, m_drawOrientation, m_pos,
             QuadProjector(*g_renderer, viewMatrix), m_argb, us, vs);
    for (PrimPoly* record : {&first, &second}) {
        record->texture = texture;
        g_renderer->AddTriangle(record, uint32_t(m_renderFlags));
    }
}

void CEffectPrim::RenderCrossQuads(const Matrix& viewMatrix) {
    if (!g_renderer)
        return;
    const float w = m_width, h = m_height;
    // One quad lies in the local xz plane and the other in the yz plane, so they cross at right
    // angles along z.
    const Vector3d quads[2][4] = {
        {{-h, 0, w}, {-h, 0, -w}, {h, 0, w}, {h, 0, -w}},
        {{0, -h, w}, {0, -h, -w}, {0, h, w}, {0, h, -w}},
    };
    const float us[4] = {0.0f, 1.0f, 0.0f, 1.0f};
    const float vs[4] = {1.0f, 1.0f, 0.0f, 0.0f};
    CTexture* texture = TextureAt(m_curMotion);
    const QuadProjector projector(*g_renderer, viewMatrix);
    for (int q = 0; q < 2; ++q) {
        PrimPoly& first = m_polys[2 * q];
        PrimPoly& second = m_polys[2 * q + 1];
        // Turned by m_orientation, not m_drawOrientation, so the camera flags of the billboard
        // step do not affect this kind.
        FileQuad(first, second, quads[q], m_orientation, m_pos, projector, m_argb, us, vs);
        for (PrimPoly* record : {&first, &second}) {
            record->texture = texture;
            g_renderer->AddTriangle(record, PF_BLENDED);
        }
    }
}

void CEffectPrim::RenderScreenSprite(const Matrix& viewMatrix) {
    if (!g_renderer)
        return;
    // m_pos projects to the lower left corner; the sprite reaches w to the right and h upwards, so
    // width and height are full extents here.
    float sx, sy, rhw;
    g_renderer->ProjectPoint(m_pos, viewMatrix, sx, sy, rhw);
    const float k = g_renderer->GetScreenScale(rhw);
    const float w = m_width * k, h = m_height * k;
    struct Corner {
        float x, y, u, v;
    };
    const Corner corners[2][3] = {
        {{sx, sy, 0, 0}, {sx + w, sy, 1, 0}, {sx, sy - h, 0, 1}},
        {{sx + w, sy, 1, 0}, {sx, sy - h, 0, 1}, {sx + w, sy - h, 1, 1}},
    };
    CTexture* texture = TextureAt(m_curMotion);
    for (int r = 0; r < 2; ++r) {
        PrimPoly& record = m_polys[r];
        for (int k2 = 0; k2 < 3; ++k2) {
            TLVertex& v = record.vertices[k2];
            v = TLVertex{};
            v.x = corners[r][k2].x;
            v.y = corners[r][k2].y;
            // Depth and rhw are constants, so distance affects only the size, through k, and not
            // the depth the sprite is drawn at.
            v.z = 0.8f;
            v.rhw = 1.0f;
            v.diffuse = m_argb;
            v.u = corners[r][k2].u;
            v.v = corners[r][k2].v;
        }
        record.texture = texture;
        g_renderer->AddTriangle(&record, uint32_t(m_renderFlags));
    }
}
