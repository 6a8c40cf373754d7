#pragma once
// The placement of a primitive's sprite layers on the screen, shared by the sprite kinds drawn
// per element: every used after-image is projected (at its position plus an offset), and every
// layer of the current motion gets its screen rectangle from its offsets, scales and full image
// size times the after-image's scale and the screen scale.

#include <algorithm>
#include <utility>

#include "effects/prim/effect_prim.h"
#include "files/action.h"
#include "files/sprite.h"
#include "render/device/renderer.h"

struct PlacedLayer {
    const ActLayer* layer;
    const SprFrame* image;
    const PrimCopy* copy;
    float top, bottom, left, right; // a mirrored layer has left and right exchanged
    float anchorY;                  // the projected point's screen height
    float depth;                    // its view depth
};

// Calls emit(placed) for each layer whose rectangle overlaps the screen.
template <typename Emit>
void ForEachPlacedLayer(const CEffectPrim& prim, const Matrix& viewMatrix, const Vector3d& offset,
                        Emit emit) {
    const CActRes* act = prim.GetActRes();
    const CSprRes* spr = prim.GetSpriteRes();
    if (prim.m_copyCount <= 0 || !act || !spr || !g_renderer)
        return;
    const auto& m = viewMatrix.m;
    const float screenW = float(g_renderer->m_screenWidth);
    const float screenH = float(g_renderer->m_screenHeight);
    const ActMotion& motion = act->GetMotion(prim.m_curAction, prim.m_curMotion);
    const int copies = std::min(prim.m_copyCount, CEffectPrim::kCopyCount);
    for (int i = 0; i < copies; ++i) {
        const PrimCopy& copy = prim.m_copies[i];
        Vector3d p = copy.pos;
        p.Add(offset);
        const float d = p.x * m[0][2] + p.y * m[1][2] + p.z * m[2][2] + m[3][2];
        float sx, sy, rhw;
        g_renderer->ProjectPoint(p, viewMatrix, sx, sy, rhw);
        const float k = g_renderer->GetScreenScale(rhw) * copy.scale;
        for (const ActLayer& layer : motion.layers) {
            if (layer.spriteIndex < 0)
                continue;
            const SprFrame* image = spr->GetFrame(layer.spriteType, layer.spriteIndex);
            if (!image)
                continue;
            const float w = float(image->width) * float(image->halvedX + 1);
            const float h = float(image->height) * float(image->halvedY + 1);
            PlacedLayer placed = {&layer,
                                  image,
                                  &copy,
                                  sy + float(layer.y) * layer.yScale * k,
                                  sy + (float(layer.y) + h) * layer.yScale * k,
                                  sx + float(layer.x) * layer.xScale * k,
                                  sx + (float(layer.x) + w) * layer.xScale * k,
                                  sy,
                                  d};
            if (placed.top >= screenH || placed.bottom <= 0.0f || placed.left >= screenW ||
                placed.right <= 0.0f)
                continue;
            if (layer.mirror & 0x1)
                std::swap(placed.left, placed.right);
            emit(placed);
        }
    }
}

// The layer rectangle grown by n pixels on every side (a mirrored one keeps its exchange) and
// moved by (dx, dy).
inline void GrowAndMove(const PlacedLayer& placed, float n, float dx, float dy, SpriteQuad& quad) {
    const float sideways = placed.left <= placed.right ? n : -n;
    quad.top = placed.top - n + dy;
    quad.bottom = placed.bottom + n + dy;
    quad.left = placed.left - sideways + dx;
    quad.right = placed.right + sideways + dx;
}

inline uint32_t SpriteArgb(int alpha, int red, int green, int blue) {
    return uint32_t(alpha & 0xFF) << 24 | uint32_t(red & 0xFF) << 16 | uint32_t(green & 0xFF) << 8 |
           uint32_t(blue & 0xFF);
}
