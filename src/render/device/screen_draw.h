#pragma once
// Filled rectangles and thick lines drawn as screen-space quads through the renderer.

#include <cstdint>

#include "render/device/render_types.h"

class CTexture;

// Sets the four corners of a screen quad, in the order they are drawn, at one depth and colour;
// without us and vs the texture coordinates stay as they are.
void FillQuadCorners(TLVertex (&corners)[4], const float xs[4], const float ys[4], float z,
                     float rhw, uint32_t diffuse, uint32_t specular, const float us[4] = nullptr,
                     const float vs[4] = nullptr);

// Queues a screen-space quad (corners top-left, top-right, bottom-left, bottom-right) into the
// renderer's lists with the 2D flags; the corners are copied into the frame's quad pool.
void QueueScreenQuad(const TLVertex (&corners)[4], CTexture* texture,
                     uint32_t flags = PF_BLENDED | PF_NO_DEPTH_TEST);

// Nothing when the colour's alpha byte is 0.
void FillScreenRect(int x, int y, int w, int h, uint32_t colour);
void DrawLine2D(float x0, float y0, float x1, float y1, float width, CTexture* texture,
                uint32_t colour);
