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

// The triangles one frame of the families files, copied out of every list the primitives file
// into, with the flags that file them there again.
struct FiledTriangles {
    std::vector<RenderTriangle> triangles;
    std::vector<uint32_t> flags;
};

inline void CollectTriangles(const RenderPoly* p, uint32_t flags, FiledTriangles& out) {
    if (!p || !p->vertices)
        return;
    const int corners[2][3] = {{0, 1, 2}, {1, 3, 2}};
    const int count = p->vertexCount == 4 ? 2 : 1;
    for (int t = 0; t < count; ++t) {
        RenderTriangle tri;
        for (int k = 0; k < 3; ++k)
            tri.vertices[k] = p->vertices[p->vertexCount == 4 ? corners[t][k] : k];
        tri.texture = p->texture;
        tri.srcBlend = p->srcBlend;
        tri.destBlend = p->destBlend;
        out.triangles.push_back(tri);
        out.flags.push_back(flags);
    }
}

inline FiledTriangles TakeFiledTriangles() {
    FiledTriangles filed;
    const CRenderer& r = *g_renderer;
    for (const RenderPoly* p : r.m_opaqueList)
        CollectTriangles(p, 0, filed);
    for (const DepthEntry& e : r.m_alphaList)
        CollectTriangles(e.poly, PF_BLENDED, filed);
    for (const DepthEntry& e : r.m_alphaDepthWriteList)
        CollectTriangles(e.poly, PF_BLENDED | PF_WRITE_DEPTH, filed);
    for (const DepthEntry& e : r.m_additiveList)
        CollectTriangles(e.poly, PF_BLENDED | PF_ADDITIVE, filed);
    for (const DepthEntry& e : r.m_overlayList)
        CollectTriangles(e.poly, PF_BLENDED | PF_NO_DEPTH_TEST, filed);
    for (const DepthEntry& e : r.m_additiveOverlayList)
        CollectTriangles(e.poly, PF_BLENDED | PF_ADDITIVE | PF_NO_DEPTH_TEST, filed);
    for (const RenderPoly* p : r.m_customBlendList)
        CollectTriangles(p, PF_BLENDED | PF_CUSTOM_BLEND, filed);
    g_renderer->ResetLists();
    return filed;
}

// One frame that files the kept triangles with AddTriangle and draws them.
inline void DrawFiledTriangles(FiledTriangles& filed) {
    g_renderer->BeginFrame();
    for (size_t i = 0; i < filed.triangles.size(); ++i)
        g_renderer->AddTriangle(&filed.triangles[i], filed.flags[i]);
    g_renderer->DrawScene();
    g_device.Gpu()->WaitIdle();
}
