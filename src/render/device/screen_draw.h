#pragma once
// Filled rectangles and thick lines drawn as screen-space quads through the renderer.

#include <cstdint>

class CTexture;

// Nothing when the colour's alpha byte is 0.
void FillScreenRect(int x, int y, int w, int h, uint32_t colour);
void DrawLine2D(float x0, float y0, float x1, float y1, float width, CTexture* texture,
                uint32_t colour);
