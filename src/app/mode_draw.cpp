// The modes' 2D drawing: sprite layers and textured rectangles queued as quads of the renderer's
// 2D list.

#include "app/mode.h"

#include <array>

#include "app/frame_res.h"
#include "app/sprite_quad.h"
#include "files/action.h"
#include "files/sprite.h"
#include "render/device/render_types.h"
#include "render/device/renderer.h"
#include "render/device/screen_draw.h"
#include "render/device/texture.h"
#include "render/math/trig_tables.h"

namespace {

// Without a depth test, what covers what depends on the order of drawing alone, so callers queue
// from back to front.
constexpr uint32_t k2dFlags = PF_BLENDED | PF_NO_DEPTH_TEST; // 513

// Corners top-left, top-right, bottom-left, bottom-right with their texture coordinates; the
// corners of a sprite or texture quad share one depth, 1/w and colour.
template <class Corner>
void QueueQuad(CTexture* texture, const std::array<Corner, 4>& corners, const float us[4],
               const float vs[4]) {
    // Positions come from the corners but texture coordinates come in separately, because
    // DrawSprite takes them from the atlas rectangle and DrawTexture from its corners.
    float xs[4], ys[4];
    for (int k = 0; k < 4; ++k) {
        xs[k] = corners[k].x;
        ys[k] = corners[k].y;
    }
    TLVertex quad[4];
    FillQuadCorners(quad, xs, ys, corners[0].z, corners[0].rhw, corners[0].color, 0xFFFFFFFF, us,
                    vs);
    QueueScreenQuad(quad, texture, k2dFlags);
}

} // namespace

// Queues the layers of one motion in their stored order and returns how many were queued. With
// three layers, one of them having spriteIndex -1, the result is 2. A result of 0 covers both
// refused arguments and a motion with nothing to draw.
int CMode::DrawSprite(float x, float y, const CActRes* act, const CSprRes* spr, int action,
                      int frame, float scale, int angle, uint32_t color) {
    if (!g_renderer || !act || !spr || action < 0 || action >= int(act->m_actions.size()))
        return 0;
    // Comes after the check of the action, since the motion count is asked for that action.
    if (frame < 0 || frame >= act->GetMotionCount(action))
        return 0;
    const ActMotion& motion = act->GetMotion(action, frame);
    const bool rotated = angle != 0;
    // Angle 0 needs no table lookup: cosine 1 and sine 0 are the identity rotation. All layers
    // share this one pair.
    const float c = rotated ? GetCos(angle) : 1.0f;
    const float s = rotated ? GetSin(angle) : 0.0f;
    int drawn = 0;
    for (const ActLayer& layer : motion.layers) {
        if (layer.spriteIndex < 0)
            continue;
        // Type 1 is true colour; any other stored value is treated as a palette image, type 0.
        const int type = layer.spriteType == 1 ? 1 : 0;
        const SprFrame* image = spr->GetFrame(type, layer.spriteIndex);
        if (!image)
            continue;
        AtlasRect rect;
        CTexture* texture = nullptr;
        if (type == 0) {
            // Palette images are drawn through a texture that the renderer finds or adds, and rect
            // receives their place in it. A failure drops this layer alone and leaves it out of
            // the count.
            texture = g_renderer->FindOrAddSpriteTexture(image, &spr->m_palette, rect);
            if (!texture)
                continue;
        } else {
            texture = image->texture;
        }
        SpriteLayerPlacement placement{layer.x, layer.y, layer.xScale, layer.yScale,
                                       layer.mirror != 0};
        SpriteImageSize size{image->width, image->height, image->halvedX, image->halvedY};
        auto corners = SpriteLayerQuad(x, y, placement, size, scale, rotated, c, s, color);
        // Top-left, top-right, bottom-left, bottom-right; true-colour layers keep 0.
        const float us[4] = {rect.left, rect.right, rect.left, rect.right};
        const float vs[4] = {rect.top, rect.top, rect.bottom, rect.bottom};
        QueueQuad(texture, corners, us, vs);
        ++drawn;
    }
    return drawn;
}

int CMode::DrawSprite(float x, float y, const char* act, const char* spr, int action, int frame,
                      float scale, int angle, uint32_t color) {
    // Missing or unreadable files draw nothing, and without an error box at each frame.
    const auto* actRes = dynamic_cast<const CActRes*>(GetFrameRes(act));
    // A resource of another type casts to null just as a missing one does, and the overload above
    // then returns 0.
    const auto* sprRes = dynamic_cast<const CSprRes*>(GetFrameRes(spr));
    return DrawSprite(x, y, actRes, sprRes, action, frame, scale, angle, color);
}

void CMode::DrawTexture(float left, float top, float right, float bottom, int angle, float rhw,
                        uint32_t color, CTexture* texture, float u0, float v0, float u1, float v1) {
    if (!g_renderer)
        return;
    // The share of the GPU texture that the image fills: 100 used columns in a width of 128 give
    // 0.78125. It stays 1 without a texture or with a zero size, which also avoids dividing by
    // zero.
    float usedU = 1.0f, usedV = 1.0f;
    if (texture && texture->Gpu() && texture->Gpu()->Width() && texture->Gpu()->Height()) {
        usedU = float(texture->m_usedWidth) / float(texture->Gpu()->Width());
        usedV = float(texture->m_usedHeight) / float(texture->Gpu()->Height());
    }
    const bool rotated = angle != 0;
    auto corners = TextureRectQuad(left, top, right, bottom, rotated,
                                   rotated ? GetCos(angle) : 1.0f, rotated ? GetSin(angle) : 0.0f,
                                   rhw, RhwToDepth(rhw), color, u0, v0, u1, v1, usedU, usedV);
    float us[4], vs[4];
    for (int k = 0; k < 4; ++k) {
        us[k] = corners[k].u;
        vs[k] = corners[k].v;
    }
    QueueQuad(texture, corners, us, vs);
}
