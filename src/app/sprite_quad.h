#pragma once
// Where the corners of one sprite layer land on the screen, as the modes draw cursors and
// other sprites.

#include <array>
#include <cstdint>

struct SpriteLayerPlacement {
    int offsetX = 0; // ox
    int offsetY = 0; // oy
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    bool mirror = false;
};

struct SpriteImageSize {
    int width = 0;  // W as stored (after halving at load)
    int height = 0; // H as stored
    int halvedX = 0;
    int halvedY = 0;
};

struct SpriteCorner {
    float x = 0;
    float y = 0;
    float z = 0;
    float rhw = 0;
    uint32_t color = 0;
};

// Corners in the order top-left, top-right, bottom-left, bottom-right. angleCos and angleSin
// are the whole-degree table values of the angle; rotated is false for angle 0.
std::array<SpriteCorner, 4> SpriteLayerQuad(float x, float y, const SpriteLayerPlacement& layer,
                                            const SpriteImageSize& image, float scale, bool rotated,
                                            float angleCos, float angleSin, uint32_t color);

// A textured rectangle, rotated about its centre when rotated is set. depth is the renderer's
// depth for rhw; usedU and usedV are the texture's used size over its allocated size.
struct TexturedCorner {
    float x = 0;
    float y = 0;
    float z = 0;
    float rhw = 0;
    uint32_t color = 0;
    float u = 0;
    float v = 0;
};

std::array<TexturedCorner, 4> TextureRectQuad(float left, float top, float right, float bottom,
                                              bool rotated, float angleCos, float angleSin,
                                              float rhw, float depth, uint32_t color, float u0,
                                              float v0, float u1, float v1, float usedU,
                                              float usedV);
