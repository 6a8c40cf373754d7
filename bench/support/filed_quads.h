#pragma once
// The quads a frame filed with the renderer, kept so that a benchmark can file the same quads
// directly and measure what the objects cost over the renderer's own work.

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

// The frames a scene's benchmarks run, from the one function that files its objects: the capture
// of their quads, the objects' own frame, and the kept quads filed directly.
template <class Scene, void (*File)(Scene&)> void CaptureFrame(Scene& s) {
    g_renderer->BeginFrame();
    File(s);
    TakeFiledQuads(s.filed);
}
template <class Scene, void (*File)(Scene&)> void ObjectFrame(Scene& s) {
    g_renderer->BeginFrame();
    File(s);
    g_renderer->DrawScene();
    g_device.Gpu()->WaitIdle();
}
template <class Scene> void DirectFrame(Scene& s) {
    DrawFiledQuads(s.filed);
}
