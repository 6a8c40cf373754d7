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
