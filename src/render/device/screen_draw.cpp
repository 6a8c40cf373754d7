/*
 * Turns pixel rectangles and thick lines into four-corner triangle strips and queues them in the
 * renderer. FillScreenRect and DrawLine2D compute corner positions, have FillQuadCorners write the
 * vertices and pass them to QueueScreenQuad, which copies them into a quad taken from the
 * renderer. Without a renderer nothing is queued.
 */
#include "render/device/screen_draw.h"

#include <cmath>

#include "render/device/renderer.h"
#include "render/device/texture_manager.h"

void QueueScreenQuad(const TLVertex (&corners)[4], CTexture* texture, uint32_t flags) {
    if (!g_renderer)
        return;
    RenderQuad* q = g_renderer->AllocQuad();
    for (int k = 0; k < 4; ++k)
        q->quad[k] = corners[k];
    // The quad points at its own copy, so the caller's local corner array may go out of scope.
    q->vertices = q->quad;
    q->vertexCount = 4;
    q->primitiveType = gpu::PT_TRIANGLESTRIP;
    q->indexCount = 0;
    q->texture = texture;
    g_renderer->AddPoly(q, flags);
}

void FillQuadCorners(TLVertex (&corners)[4], const float xs[4], const float ys[4], float z,
                     float rhw, uint32_t diffuse, uint32_t specular, const float us[4],
                     const float vs[4]) {
    for (int k = 0; k < 4; ++k) {
        TLVertex& v = corners[k];
        v.x = xs[k];
        v.y = ys[k];
        v.z = z;
        v.rhw = rhw;
        v.diffuse = diffuse;
        v.specular = specular;
        if (us && vs) {
            v.u = us[k];
            v.v = vs[k];
        }
    }
}

void FillScreenRect(int x, int y, int w, int h, uint32_t colour) {
    if ((colour >> 24) == 0 || !g_renderer)
        return;
    const float xs[4] = {float(x), float(x + w), float(x), float(x + w)};
    const float ys[4] = {float(y), float(y), float(y + h), float(y + h)};
    TLVertex corners[4];
    FillQuadCorners(corners, xs, ys, 0.000001f, 0.999999f, colour, 0xFFFFFFFF);
    QueueScreenQuad(corners, &g_blankTexture);
}

void DrawLine2D(float x0, float y0, float x1, float y1, float width, CTexture* texture,
                uint32_t colour) {
    // A zero-length line has no direction and would divide by zero below.
    if ((x0 == x1 && y0 == y1) || !g_renderer)
        return;
    float dx = x1 - x0, dy = y1 - y0;
    float length = std::sqrt(dx * dx + dy * dy);
    // acos covers only half a turn, so a line with negative dy is mirrored: (0,0) to (0,-10) gives
    // 1.5708, then 4.7124.
    float a = std::acos(dx / length);
    if (dy < 0)
        a = 6.283184f - a;
    a += 1.570796f;
    float px = std::cos(a) * width, py = std::sin(a) * width;
    // The width lies wholly on one side: (0,0) to (10,0) with width 2 has its second edge at y =
    // 2.
    const float xs[4] = {x0, x0 + px, x1, x1 + px};
    const float ys[4] = {y0, y0 + py, y1, y1 + py};
    const float us[4] = {0, 1, 0, 1}, vs[4] = {0, 0, 1, 1};
    TLVertex corners[4];
    FillQuadCorners(corners, xs, ys, 0.8f, 1.0f, colour, 0xFF000000, us, vs);
    QueueScreenQuad(corners, texture);
}
