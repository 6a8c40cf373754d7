/*
 * Holds the drawing shared by particles that are a single textured quad. Render takes the local
 * corners from m_corners, gives them the current colour and texture rectangle, builds one
 * transform and files the projected result in m_quad. The corners have to be set first, for
 * instance with SetUnitCorners, since a particle whose corners are all zero is skipped.
 */
#include "effects/particles/particle.h"

#include "effects/particles/effect_scene.h"
#include "render/device/renderer.h"
#include "render/device/texture_manager.h"

namespace {
// Clamps to a byte, so that a channel stepped out of range cannot spill into its neighbour in the
// packed colour: 300 gives 255 and -5 gives 0.
uint32_t Channel(int value) {
    return uint32_t(value < 0 ? 0 : value > 255 ? 255 : value);
}
} // namespace

CParticle::CParticle(float x, float y, float z, int renderFlags) : m_renderFlags(renderFlags) {
    m_pos.Set(x, y, z);
}

void CParticle::SetTexture(const char* name) {
    m_texture = g_textureCache.GetTexture(name, false);
}

void CParticle::SetColor(int16_t red, int16_t green, int16_t blue) {
    if (red != -1)
        m_red = red;
    if (green != -1)
        m_green = green;
    if (blue != -1)
        m_blue = blue;
}

// Strip order, the y = 1 pair first and x from left to right; SetCornerColorUV hands out its
// texture coordinates in the same order.
void CParticle::SetUnitCorners(TLVertex corners[4]) {
    static constexpr float kCorners[4][2] = {
        {-1.0f, 1.0f}, {1.0f, 1.0f}, {-1.0f, -1.0f}, {1.0f, -1.0f}};
    for (int i = 0; i < 4; ++i) {
        corners[i].x = kCorners[i][0];
        corners[i].y = kCorners[i][1];
        corners[i].z = 1.0f;
    }
}

uint32_t CParticle::PackedColor() const {
    return Channel(m_alpha) << 24 | Channel(m_red) << 16 | Channel(m_green) << 8 | Channel(m_blue);
}

void CParticle::SetCornerColorUV(TLVertex corners[4], float vTop, float vBottom, float uLeft,
                                 float uRight) const {
    const uint32_t color = PackedColor();
    for (int i = 0; i < 4; ++i)
        corners[i].diffuse = color;
    corners[0].u = uLeft;
    corners[0].v = vTop;
    corners[1].u = uRight;
    corners[1].v = vTop;
    corners[2].u = uLeft;
    corners[2].v = vBottom;
    corners[3].u = uRight;
    corners[3].v = vBottom;
}

void CParticle::Render(bool placed, float vTop, float vBottom, float uLeft, float uRight) {
    if (!g_renderer)
        return;
    bool empty = true;
    for (const TLVertex& c : m_corners)
        if (c.x != 0.0f || c.y != 0.0f || c.z != 0.0f)
            empty = false;
    if (empty)
        return;
    SetCornerColorUV(m_corners, vTop, vBottom, uLeft, uRight);

    Matrix transform;
    if (placed) {
        transform.Multiply(m_matrix, effect_scene::ViewMatrix());
    } else {
        // m_matrix x heading turn x translation to m_pos x view, the last three as one.
        Matrix place = effect_scene::HeadingView();
        // The position goes through the full view by itself and then replaces the translation row,
        // so the heading turns the quad about its own centre without moving it.
        Vector3d at;
        at.Transform(m_pos, effect_scene::ViewMatrix());
        place.m[3][0] = at.x;
        place.m[3][1] = at.y;
        place.m[3][2] = at.z;
        transform.Multiply(m_matrix, place);
    }
    for (int i = 0; i < 4; ++i) {
        const TLVertex& c = m_corners[i];
        TLVertex& v = m_quad.quad[i];
        v.diffuse = c.diffuse;
        v.specular = c.specular;
        v.u = c.u;
        v.v = c.v;
        g_renderer->ProjectVertex(Vector3d{c.x, c.y, c.z}, transform, v);
    }
    m_quad.texture = m_texture;
    m_quad.srcBlend = m_srcBlend;
    m_quad.destBlend = m_destBlend;
    // The renderer is handed the particle's own quad, so a second Render before the lists are
    // emptied would overwrite the first one's corners.
    g_renderer->AddPoly(&m_quad, uint32_t(m_renderFlags));
}
