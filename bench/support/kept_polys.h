#pragma once
// The polygons one frame filed, every list of the renderer, kept with their own vertices and
// indices, and filed again directly: what a whole game frame is measured against.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "render/device/device.h"
#include "render/device/renderer.h"

// One polygon a frame filed, kept with its own vertices and indices and the flags that file it
// into the same list again.
struct KeptPoly {
    std::vector<TLVertex> vertices;
    std::vector<uint16_t> indices;
    CTexture* texture = nullptr;
    int srcBlend = 0, destBlend = 0, stageKind = 0, primitiveType = 0;
    uint32_t flags = 0;
};

inline void Keep(const RenderPoly* p, uint32_t flags, std::vector<KeptPoly>& out) {
    if (!p || !p->vertices)
        return;
    KeptPoly k;
    k.vertices.assign(p->vertices, p->vertices + p->vertexCount);
    if (p->indices)
        k.indices.assign(p->indices, p->indices + p->indexCount);
    k.texture = p->texture;
    k.srcBlend = p->srcBlend;
    k.destBlend = p->destBlend;
    k.stageKind = p->stageKind;
    k.primitiveType = p->primitiveType;
    k.flags = flags;
    out.push_back(std::move(k));
}

// Every list a frame files into, with the flags that lead there.
inline std::vector<KeptPoly> KeepFiledPolys() {
    std::vector<KeptPoly> kept;
    const CRenderer& r = *g_renderer;
    auto keepAll = [&](const std::vector<RenderPoly*>& list, uint32_t flags) {
        for (const RenderPoly* p : list)
            Keep(p, flags, kept);
    };
    auto keepSorted = [&](const std::vector<DepthEntry>& list, uint32_t flags) {
        for (const DepthEntry& e : list)
            Keep(e.poly, flags, kept);
    };
    keepAll(r.m_opaqueList, 0);
    keepAll(r.m_groundList, PF_TERRAIN);
    keepAll(r.m_groundLightmapList, PF_TERRAIN_LIGHTMAP);
    keepSorted(r.m_alphaDepthWriteList, PF_BLENDED | PF_WRITE_DEPTH);
    keepSorted(r.m_alphaList, PF_BLENDED);
    keepSorted(r.m_overlayList, PF_BLENDED | PF_NO_DEPTH_TEST);
    keepSorted(r.m_additiveDepthWriteList, PF_BLENDED | PF_ADDITIVE | PF_WRITE_DEPTH);
    keepSorted(r.m_additiveList, PF_BLENDED | PF_ADDITIVE);
    keepSorted(r.m_additiveOverlayList, PF_BLENDED | PF_ADDITIVE | PF_NO_DEPTH_TEST);
    keepAll(r.m_customBlendList, PF_BLENDED | PF_CUSTOM_BLEND);
    return kept;
}

// The two-texture quads (the lit ground), kept the same way.
struct KeptDualQuad {
    TL2Vertex quad[4];
    CTexture* texture = nullptr;
    CTexture* texture2 = nullptr;
    int primitiveType = 0;
};

// Keeps every list of the frame filed so far; returns how many two-texture polygons were of a
// shape not kept.
inline size_t KeepFiledFrame(std::vector<KeptPoly>& kept, std::vector<KeptDualQuad>& keptDual) {
    size_t unkept = 0;
    kept = KeepFiledPolys();
    for (const RenderDualPoly* d : g_renderer->m_dualTextureList) {
        if (!d->vertices || d->vertexCount != 4 || d->indices) {
            ++unkept;
            continue;
        }
        KeptDualQuad k;
        std::copy(d->vertices, d->vertices + 4, k.quad);
        k.texture = d->texture;
        k.texture2 = d->texture2;
        k.primitiveType = d->primitiveType;
        keptDual.push_back(k);
    }
    return unkept;
}

// Files the kept polygons again and draws them; with `present`, the frame is then shown as a
// game frame shows it.
inline void FileKept(const std::vector<KeptPoly>& kept, const std::vector<KeptDualQuad>& dual,
                     bool present = false) {
    g_renderer->BeginFrame();
    for (const KeptDualQuad& k : dual) {
        RenderDualQuad* q = g_renderer->AllocDualQuad();
        if (!q)
            continue;
        std::copy(k.quad, k.quad + 4, q->quad);
        q->vertices = q->quad;
        q->vertexCount = 4;
        q->indices = nullptr;
        q->indexCount = 0;
        q->texture = k.texture;
        q->texture2 = k.texture2;
        q->primitiveType = k.primitiveType;
        g_renderer->AddDualPoly(q);
    }
    for (const KeptPoly& k : kept) {
        RenderPoly* p = g_renderer->AllocPoly();
        if (!p)
            continue;
        p->vertices = const_cast<TLVertex*>(k.vertices.data());
        p->vertexCount = int(k.vertices.size());
        p->indices = k.indices.empty() ? nullptr : const_cast<uint16_t*>(k.indices.data());
        p->indexCount = int(k.indices.size());
        p->texture = k.texture;
        p->srcBlend = k.srcBlend;
        p->destBlend = k.destBlend;
        p->stageKind = k.stageKind;
        p->primitiveType = k.primitiveType;
        g_renderer->AddPoly(p, k.flags);
    }
    g_renderer->DrawScene();
    if (present)
        g_renderer->Flip(true);
    g_device.Gpu()->WaitIdle();
}
