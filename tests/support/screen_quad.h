#pragma once
// A rectangle of the screen as a renderer entry: a strip of four pre-transformed vertices of one
// colour at depth 0.5, the texture (if any) across it once. Filed by the caller.

#include <cstdint>

#include "render/device/renderer.h"
#include "render/device/texture.h"

inline RenderQuad* ScreenQuad(float x, float y, float w, float h, uint32_t colour,
                              CTexture* texture) {
    RenderQuad* q = g_renderer->AllocQuad();
    const float xs[4] = {x, x + w, x, x + w}, ys[4] = {y, y, y + h, y + h};
    for (int k = 0; k < 4; ++k) {
        q->quad[k] = TLVertex{};
        q->quad[k].x = xs[k];
        q->quad[k].y = ys[k];
        q->quad[k].z = 0.5f;
        q->quad[k].rhw = 1.0f;
        q->quad[k].diffuse = colour;
        q->quad[k].specular = 0xFF000000;
        q->quad[k].u = k & 1 ? 1.0f : 0.0f;
        q->quad[k].v = k & 2 ? 1.0f : 0.0f;
    }
    q->vertices = q->quad;
    q->vertexCount = 4;
    q->primitiveType = 5;
    q->texture = texture;
    return q;
}
