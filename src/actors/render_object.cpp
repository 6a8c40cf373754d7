#include "actors/render_object.h"

#include "files/action.h"
#include "files/res_mgr.h"
#include "files/sprite.h"
#include "render/device/renderer.h"
#include "render/device/texture.h"
#include "render/math/trig_tables.h"

CRenderObject::~CRenderObject() {
    SetSpriteRes(nullptr);
    SetActRes(nullptr);
}

void CRenderObject::SetSpriteRes(CSprRes* res) {
    if (res)
        res->AddRef();
    if (m_sprRes)
        m_sprRes->Release();
    m_sprRes = res;
}

void CRenderObject::SetActRes(CActRes* res) {
    if (res)
        res->AddRef();
    if (m_actRes)
        m_actRes->Release();
    m_actRes = res;
}

void CRenderObject::AssignSpriteRes(const char* name) {
    SetSpriteRes(name ? dynamic_cast<CSprRes*>(GetResMgr().GetRes(name)) : nullptr);
}

void CRenderObject::AssignActRes(const char* name) {
    SetActRes(name ? dynamic_cast<CActRes*>(GetResMgr().GetRes(name)) : nullptr);
}

float CRenderObject::GetDistance(float x, float z) const {
    const float dx = x - m_pos.x;
    const float dz = z - m_pos.z;
    return FSqrt(dx * dx + dz * dz);
}

void CRenderObject::RenderSpriteQuad(const SpriteQuad& quad, const SprPalette* palette,
                                     uint32_t flags) {
    if (!g_renderer || !quad.image)
        return;
    CTexture* texture = quad.image->texture;
    AtlasRect rect;
    if (texture) {
        const gpu::Texture* gpuTexture = texture->Gpu();
        if (gpuTexture && gpuTexture->Width() && gpuTexture->Height()) {
            rect.right = float(quad.image->width) / float(gpuTexture->Width());
            rect.bottom = float(quad.image->height) / float(gpuTexture->Height());
        }
    } else {
        if (!palette)
            return;
        texture = g_renderer->FindSpriteTexture(quad.image, palette, rect);
        if (!texture)
            texture = g_renderer->AddSpriteTexture(quad.image, palette, rect);
        if (!texture)
            return;
    }
    RenderQuad* entry = g_renderer->AllocQuad();
    if (!entry)
        return;
    const float xs[4] = {quad.left, quad.right, quad.left, quad.right};
    const float ys[4] = {quad.top, quad.top, quad.bottom, quad.bottom};
    const float us[4] = {rect.left, rect.right, rect.left, rect.right};
    const float vs[4] = {rect.top, rect.top, rect.bottom, rect.bottom};
    const bool rotated = quad.angle != 0.0f;
    const float c = rotated ? GetCos(int32_t(quad.angle)) : 1.0f;
    const float s = rotated ? GetSin(int32_t(quad.angle)) : 0.0f;
    const float cx = (quad.left + quad.right) * 0.5f;
    const float cy = (quad.top + quad.bottom) * 0.5f;
    for (int k = 0; k < 4; ++k) {
        float x = xs[k], y = ys[k];
        if (rotated) {
            const float dx = x - cx, dy = y - cy;
            x = cx + c * dx - s * dy;
            y = cy + s * dx + c * dy;
        }
        TLVertex& v = entry->quad[k];
        const float rhw = k < 2 ? quad.topRhw : quad.bottomRhw;
        v.x = x + 0.5f;
        v.y = y + 0.5f;
        v.z = RhwToDepth(rhw);
        v.rhw = rhw;
        v.diffuse = quad.color;
        v.specular = 0xFF000000u;
        v.u = us[k];
        v.v = vs[k];
    }
    entry->texture = texture;
    entry->srcBlend = gpu::BLEND_SRCALPHA;
    entry->destBlend = flags == 5 ? gpu::BLEND_ONE : gpu::BLEND_INVSRCALPHA;
    g_renderer->AddPoly(entry, flags);
}
