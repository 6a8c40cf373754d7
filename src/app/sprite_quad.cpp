/*
 * Computes the four screen corners of a quad, either for a sprite layer placed around a point or
 * for a textured rectangle given by its edges. Both functions set out the unrotated corners in
 * parallel arrays and then turn each one if asked. They keep no state and take cosine and sine
 * ready-made, so the caller must pass a pair for the same angle.
 */
#include "app/sprite_quad.h"

#include <utility>

std::array<SpriteCorner, 4> SpriteLayerQuad(float x, float y, const SpriteLayerPlacement& layer,
                                            const SpriteImageSize& image, float scale, bool rotated,
                                            float c, float s, uint32_t color) {
    const float sx = scale * layer.scaleX;
    const float sy = scale * layer.scaleY;
    // A frame halved at load is drawn at its original size.
    const float left = static_cast<float>(layer.offsetX) * sx;
    // The -1 makes right the last pixel column, not the one after it: width 32, halvedX 0, offsetX
    // -16 and sx 1 give left -16 and right 15. Stored as width 16 with halvedX 1, the result is
    // the same.
    const float right =
        static_cast<float>(image.width * (image.halvedX + 1) + layer.offsetX - 1) * sx;
    const float top = static_cast<float>(layer.offsetY) * sy;
    const float bottom =
        static_cast<float>(image.height * (image.halvedY + 1) + layer.offsetY - 1) * sy;

    const float dx[4] = {left, right, left, right};
    const float dy[4] = {top, top, bottom, bottom};
    std::array<SpriteCorner, 4> quad;
    for (int i = 0; i < 4; ++i) {
        float px, py;
        if (rotated) {
            // y grows downwards, so a positive angle turns clockwise: c 0 and s 1 take the offset
            // (10, 0) to (0, 10).
            px = x + c * dx[i] - s * dy[i];
            py = y + c * dy[i] + s * dx[i];
        } else {
            // i ^ 1 is the corner on the other side of the same row.
            px = x + (layer.mirror ? dx[i ^ 1] : dx[i]);
            py = y + dy[i];
        }
        quad[i] = SpriteCorner{px + 0.5f, py + 0.5f, 0.000001f, 0.999999f, color};
    }
    return quad;
}

std::array<TexturedCorner, 4> TextureRectQuad(float left, float top, float right, float bottom,
                                              bool rotated, float c, float s, float rhw,
                                              float depth, uint32_t color, float u0, float v0,
                                              float u1, float v1, float usedU, float usedV) {
    const float px[4] = {left, right, left, right};
    const float py[4] = {top, top, bottom, bottom};
    const float pu[4] = {u0, u1, u0, u1};
    const float pv[4] = {v0, v0, v1, v1};
    const float cx = (left + right) * 0.5f;
    const float cy = (top + bottom) * 0.5f;
    std::array<TexturedCorner, 4> quad;
    for (int i = 0; i < 4; ++i) {
        float x = px[i], y = py[i];
        if (rotated) {
            const float dx = x - cx, dy = y - cy;
            x = cx + c * dx - s * dy;
            y = cy + c * dy + s * dx;
        }
        // The struct takes depth before rhw, the reverse of the parameter order. With u1 1 and
        // usedU 0.75 the right edge gets u 0.75, where the used part of the texture ends.
        quad[i] = TexturedCorner{x, y, depth, rhw, color, pu[i] * usedU, pv[i] * usedV};
    }
    return quad;
}
