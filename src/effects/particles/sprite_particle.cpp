/*
 * Draws one frame of an action as a stack of sprite layers, each a camera-facing quad sized from
 * its image's pixels. SetSprite and SetAct take references that the destructor gives back, and
 * Render needs both resources. Render reads the corner positions in m_corners but does not set
 * them, so unit corners have to be in place before it. Drawing also moves the animation on:
 * m_frame changes in Render, not in a step.
 */
#include "effects/particles/sprite_particle.h"

#include "effects/particles/effect_scene.h"
#include "effects/particles/held_res.h"
#include "files/action.h"
#include "files/sprite.h"
#include "render/device/renderer.h"
#include "render/device/texture.h"
#include "render/math/trig_tables.h"

CSpriteParticle::CSpriteParticle(float x, float y, float z, int renderFlags)
    : CParticle(x, y, z, renderFlags) {}

CSpriteParticle::~CSpriteParticle() {
    if (m_sprite)
        m_sprite->Release();
    if (m_act)
        m_act->Release();
}

void CSpriteParticle::SetSprite(const char* name) {
    ReplaceHeldRes(m_sprite, name);
}

void CSpriteParticle::SetAct(const char* name) {
    ReplaceHeldRes(m_act, name);
}

// Hides the base class's Render and is not virtual, so a call through a CParticle draws the base's
// single textured quad instead.
void CSpriteParticle::Render() {
    if (!m_sprite || !m_act || !g_renderer)
        return;
    // The delay is cut to whole steps, so 0.5 counts as 0. With a delay of 4 the frame moves on in
    // draws at ages 0, 4, 8 and so on; an action without motions stays at frame 0 instead of
    // dividing by zero.
    const int delay = int(m_frameDelay);
    if (delay == 0 || m_age % delay == 0) {
        const int count = m_act->GetMotionCount(m_action);
        m_frame = count > 0 ? (m_frame + 1) % count : 0;
    }
    const Matrix& view = effect_scene::ViewMatrix();
    float sx = 0.0f, sy = 0.0f, rhw = 0.0f;
    g_renderer->ProjectPoint(m_pos, view, sx, sy, rhw);
    const float s = g_renderer->GetScreenScale(rhw);
    const float perX = g_renderer->m_focalX * rhw;
    const float perY = g_renderer->m_focalY * rhw;
    // Both are divisors for the layer sizes below.
    if (perX == 0.0f || perY == 0.0f)
        return;

    Matrix camera;
    camera.Multiply(effect_scene::LatitudeTurn(), effect_scene::HeadingTurn());

    const ActMotion& motion = m_act->GetMotion(m_action, m_frame);
    bool first = true;
    for (const ActLayer& layer : motion.layers) {
        const SprFrame* image = m_sprite->GetFrame(layer.spriteType, layer.spriteIndex);
        if (!image)
            continue;
        CTexture* texture = image->texture;
        float u0 = 0.0f, v0 = 0.0f, u1 = 1.0f, v1 = 1.0f;
        if (texture) {
            if (texture->m_w && texture->m_h) {
                u1 = float(texture->m_usedWidth) / float(texture->m_w);
                v1 = float(texture->m_usedHeight) / float(texture->m_h);
            }
        } else {
            AtlasRect rect;
            texture = g_renderer->FindOrAddSpriteTexture(image, &m_sprite->m_palette, rect);
            if (!texture)
                continue;
            u0 = rect.left;
            v0 = rect.top;
            u1 = rect.right;
            v1 = rect.bottom;
        }
        // The layer's colour is written into the particle itself and stays there after the draw.
        // It has to come before SetCornerColorUV, which packs these fields.
        if (m_flags & 0x200) {
            SetColor(layer.color[0], layer.color[1], layer.color[2]);
            m_alpha = layer.color[3];
        }
        SetCornerColorUV(m_corners, v0, v1, u0, u1);

        // World units per image pixel. With size and scale 1, s = 2 and perX = 4, a pixel is 0.5
        // units; a 64 pixel wide image has halfW 32, so the unit corners move out to 16 on either
        // side.
        const float kx = m_size * layer.xScale * s / perX;
        const float ky = m_size * layer.yScale * s / perY;
        const int halfW = image->width / 2;
        const int halfH = image->height / 2;
        Matrix transform;
        transform.MakeScale(kx * float(halfW), ky * float(halfH), 1.0f);
        // Transforms apply from left to right: the image turns about its own centre, then faces
        // the camera, and only then moves to its place, so the layer's offset is not turned with
        // it.
        transform.RotateZ(DegreeToRadian(float(layer.angle) + m_rotation));
        transform.Multiply(transform, camera);
        Matrix place;
        place.MakeTranslation(m_pos.x + kx * float(halfW + layer.x),
                              m_pos.y + ky * float(halfH + layer.y), m_pos.z);
        transform.Multiply(transform, place);
        transform.Multiply(transform, m_matrix);
        transform.Multiply(transform, view);
        // Every layer stands in the lists until they are drawn: the second and later ones take
        // quads of the renderer's frame pool.
        RenderQuad* quad = first ? &m_quad : g_renderer->AllocQuad();
        // Without a quad the remaining layers are dropped. The particle's own quad goes to the
        // first layer that has an image and a texture, which need not be layer 0.
        if (!quad)
            break;
        first = false;
        for (int i = 0; i < 4; ++i) {
            const TLVertex& c = m_corners[i];
            TLVertex& v = quad->quad[i];
            v.diffuse = c.diffuse;
            v.specular = c.specular;
            v.u = c.u;
            v.v = c.v;
            g_renderer->ProjectVertex(Vector3d{c.x, c.y, c.z}, transform, v);
        }
        quad->texture = texture;
        quad->srcBlend = 5;
        // The blend modes follow m_renderFlags here; m_srcBlend and m_destBlend have no effect on
        // sprite layers.
        quad->destBlend = m_renderFlags == 5 ? 2 : 6;
        g_renderer->AddPoly(quad, uint32_t(m_renderFlags));
    }
}
