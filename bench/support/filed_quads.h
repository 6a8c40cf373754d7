#pragma once
// The quads a frame filed with the renderer, kept so that a benchmark can file the same quads
// directly and measure what the objects cost over the renderer's own work.

#include <vector>

#include "render/device/device.h"
#include "render/device/renderer.h"

struct FiledQuad {
    TLVertex v[4];
    CTexture* texture;
    int srcBlend, destBlend;
    uint32_t flags;
};

// Takes the quads of the renderer's sprite lists and empties the lists.
inline void TakeFiledQuads(std::vector<FiledQuad>& filed) {
    auto take = [&](const std::vector<DepthEntry>& list, uint32_t flags) {
        for (const DepthEntry& e : list) {
            FiledQuad q;
            for (int k = 0; k < 4; ++k)
                q.v[k] = e.poly->vertices[k];
            q.texture = e.poly->texture;
            q.srcBlend = e.poly->srcBlend;
            q.destBlend = e.poly->destBlend;
            q.flags = flags;
            filed.push_back(q);
        }
    };
    take(g_renderer->m_alphaDepthWriteList, 0x101);
    take(g_renderer->m_alphaList, 1);
    g_renderer->ResetLists();
}

// One frame that files the kept quads with AllocQuad and AddPoly and draws them.
inline void DrawFiledQuads(const std::vector<FiledQuad>& filed) {
    g_renderer->BeginFrame();
    for (const FiledQuad& f : filed) {
        RenderQuad* q = g_renderer->AllocQuad();
        for (int k = 0; k < 4; ++k)
            q->quad[k] = f.v[k];
        q->vertices = q->quad;
        q->vertexCount = 4;
        q->primitiveType = gpu::PT_TRIANGLESTRIP;
        q->texture = f.texture;
        q->srcBlend = f.srcBlend;
        q->destBlend = f.destBlend;
        g_renderer->AddPoly(q, f.flags);
    }
    g_renderer->DrawScene();
    g_device.Gpu()->WaitIdle();
}
