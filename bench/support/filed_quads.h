#pragma once
// The sprite quads a frame filed with the renderer, kept to be filed again directly: the
// benchmarks' measure of what a drawing routine adds over the quads it produces.

#include <benchmark/benchmark.h>

#include <vector>

#include "support/allocation_counter.h"

#include "render/device/device.h"
#include "render/device/renderer.h"

struct FiledQuad {
    TLVertex v[4];
    CTexture* texture;
    int srcBlend, destBlend;
    uint32_t flags;
};

// What the two sprite lists of the renderer hold now.
inline void TakeFiledQuads(std::vector<FiledQuad>& out) {
    auto take = [&](const std::vector<DepthEntry>& list, uint32_t flags) {
        for (const DepthEntry& e : list) {
            FiledQuad q;
            for (int k = 0; k < 4; ++k)
                q.v[k] = e.poly->vertices[k];
            q.texture = e.poly->texture;
            q.srcBlend = e.poly->srcBlend;
            q.destBlend = e.poly->destBlend;
            q.flags = flags;
            out.push_back(q);
        }
    };
    take(g_renderer->m_alphaDepthWriteList, 0x101);
    take(g_renderer->m_alphaList, 1);
}

// One frame of the kept quads filed through AllocQuad and AddPoly, drawn and waited for.
inline void DrawFiledQuads(const std::vector<FiledQuad>& quads) {
    g_renderer->BeginFrame();
    for (const FiledQuad& f : quads) {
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

// The timed loop of a scene's frame kind: the scene started and its quads captured once, three
// warm frames, then frames with their allocations counted.
template <class Scene, void (*Frame)(Scene&)>
void RunWarmFrames(benchmark::State& state, Scene& scene, void (*capture)(Scene&)) {
    if (!scene.Start()) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    if (scene.filed.empty())
        capture(scene);
    for (int warm = 0; warm < 3; ++warm)
        Frame(scene);
    {
        CAllocationCounter allocations(state);
        for (auto _ : state)
            Frame(scene);
    }
    state.counters["quads"] = double(scene.filed.size());
}
