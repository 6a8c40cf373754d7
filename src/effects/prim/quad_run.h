#pragma once
// The quads of one primitive's draw filed as a run: what AddPrimQuad reads again for every quad
// (the owner's colour and blend overrides, the renderer's projection constants and the view
// matrix, the primitive's flags) is read once for the draw. Each quad's records are those
// AddPrimQuad files for a quad placed relative to the primitive, not flat, textured u 0 to 1
// across and v 1 to 0 down: the same operations in the same order, so the same bits, filed in
// the same order.

#include <cstdint>
#include <optional>

#include "effects/byid/vel_effect.h"
#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_blend.h"
#include "effects/prim/prim_draw.h"
#include "render/device/renderer.h"

class PrimQuadRun {
public:
    PrimQuadRun(CEffectPrim& prim, const Matrix& viewMatrix)
        : m_prim(prim), m_origin(prim.m_pos), m_flags(uint32_t(prim.m_renderFlags)) {
        if (!g_renderer)
            return;
        m_projector.emplace(*g_renderer, viewMatrix);
        if (const CVelEffect* owner = prim.m_owner) {
            for (int i = 0; i < 3; ++i)
                m_tint[i] = owner->m_colorOverride[i];
            m_blendOverride = owner->m_blendOverride;
        }
    }

    void Add(int* count, int16_t alpha, const Vector3d& p0, const Vector3d& p1, const Vector3d& p2,
             const Vector3d& p3, int16_t blendMode, int8_t textureIndex, uint8_t red,
             uint8_t green, uint8_t blue) {
        if (*count >= CEffectPrim::kPolyLimit || !m_projector)
            return;
        PrimBlend blend = BlendOfMode(blendMode);
        red = m_tint[0] != -1 ? uint8_t(m_tint[0]) : red;
        green = m_tint[1] != -1 ? uint8_t(m_tint[1]) : green;
        blue = m_tint[2] != -1 ? uint8_t(m_tint[2]) : blue;
        if (blendMode != kBlendOpaque && m_blendOverride != -1)
            blend.dest = m_blendOverride;
        const uint32_t colour = PackColour(alpha, red, green, blue);
        CTexture* texture = m_prim.TextureAt(textureIndex);
        // The records (c0, c1, c2) and (c3, c2, c0), as the quad filer makes them.
        PrimPoly& first = m_prim.m_polys[*count];
        PrimPoly& second = m_prim.m_polys[*count + 1];
        const TLVertex c0 = Corner(p0, colour, 0.0f, 1.0f);
        const TLVertex c2 = Corner(p2, colour, 1.0f, 0.0f);
        first.vertices[0] = c0;
        second.vertices[2] = c0;
        first.vertices[1] = Corner(p1, colour, 1.0f, 1.0f);
        first.vertices[2] = c2;
        second.vertices[1] = c2;
        second.vertices[0] = Corner(p3, colour, 0.0f, 0.0f);
        for (PrimPoly* record : {&first, &second}) {
            record->srcBlend = blend.src;
            record->destBlend = blend.dest;
            record->texture = texture;
            g_renderer->AddTriangle(record, m_flags);
            ++*count;
        }
    }

private:
    TLVertex Corner(const Vector3d& p, uint32_t colour, float u, float v) const {
        Vector3d at = p;
        at.Add(m_origin);
        return m_projector->Made(at, colour, u, v);
    }

    CEffectPrim& m_prim;
    Vector3d m_origin;
    uint32_t m_flags;
    std::optional<CornerProjector> m_projector;
    int m_tint[3] = {-1, -1, -1};
    int m_blendOverride = -1;
};
