#pragma once
// The frame benchmarks of world objects: the quads a frame filed with the renderer, kept so that
// the same quads can be filed directly to measure what the objects cost over the renderer's own
// work, and the timed frames of both.

#include <benchmark/benchmark.h>

#include <vector>

#include "render/device/device.h"
#include "render/device/renderer.h"
#include "render/world/actor_pick_node.h"
#include "support/bench_frames.h"
#include "world/world.h"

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

// Takes the quads of the renderer's custom-blend list (where effects file theirs), each to be
// filed again with `flags`; the list stays as it is.
inline void TakeCustomBlendQuads(std::vector<FiledQuad>& filed, uint32_t flags) {
    for (const RenderPoly* p : g_renderer->m_customBlendList) {
        FiledQuad f{};
        for (int k = 0; k < 4; ++k)
            f.v[k] = p->vertices[k];
        f.texture = p->texture;
        f.srcBlend = p->srcBlend;
        f.destBlend = p->destBlend;
        f.flags = flags;
        filed.push_back(f);
    }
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

// Steps the world once and files every object's quads.
inline void FileWorldObjects(CWorld& world, const Matrix& view) {
    world.OnProcess();
    g_actorPicker.Clear();
    for (CGameObject* o : world.m_objects)
        o->Render(view);
}

inline void DrawWorldFrame(CWorld& world, const Matrix& view) {
    g_renderer->BeginFrame();
    FileWorldObjects(world, view);
    g_renderer->DrawScene();
    g_device.Gpu()->WaitIdle();
}

// A scene with Start(), a game mode with its world, a view and the quads of its first frame:
// started once, its quads kept once, three frames to warm up, then the timed frames with their
// allocations counted.
template <class Scene> bool RunFrames(benchmark::State& state, Scene& scene, bool direct) {
    if (!SceneStarted(state, scene.Start()))
        return false;
    CWorld& world = *scene.mode->m_world;
    if (scene.filed.empty()) {
        g_renderer->BeginFrame();
        FileWorldObjects(world, scene.view);
        TakeFiledQuads(scene.filed);
    }
    TimeWarmFrames(state, 3, [&] {
        if (direct)
            DrawFiledQuads(scene.filed);
        else
            DrawWorldFrame(world, scene.view);
    });
    state.counters["quads"] = double(scene.filed.size());
    return true;
}
