#pragma once
// What every drawing part files into the renderer: pre-transformed vertices and the entries of
// the render lists.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "platform/gpu/gpu_defs.h"

class CTexture;

// Screen position with 1/w, diffuse, specular (its alpha is the fog factor) and one texture
// coordinate pair: the vertex format FVF_TLVERTEX.
struct TLVertex {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float rhw = 0.0f;
    uint32_t diffuse = 0;
    uint32_t specular = 0xFF000000u;
    float u = 0.0f;
    float v = 0.0f;
};
static_assert(sizeof(TLVertex) == 32);

// The same with a second pair (the lightmap coordinates of the ground): FVF_TL2VERTEX.
struct TL2Vertex {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float rhw = 0.0f;
    uint32_t diffuse = 0;
    uint32_t specular = 0xFF000000u;
    float u = 0.0f;
    float v = 0.0f;
    float u2 = 0.0f;
    float v2 = 0.0f;
};
static_assert(sizeof(TL2Vertex) == 40);

struct RenderPoly {
    TLVertex* vertices = nullptr;
    int vertexCount = 0;
    CTexture* texture = nullptr;
    uint16_t* indices = nullptr;
    int indexCount = 0;
    int srcBlend = 0;
    int destBlend = 0;
    int stageKind = 0;
    int primitiveType = gpu::PT_TRIANGLELIST;

    RenderPoly() = default;
    RenderPoly(const RenderPoly&) = delete;
    RenderPoly& operator=(const RenderPoly&) = delete;

    // An owned array of 3 n vertices; vertices is null when it cannot be had.
    void AllocTriangles(int n);
    // Every vertex's specular becomes the fog factor of its 1/w.
    void ApplyFog();

private:
    std::unique_ptr<TLVertex[]> m_owned;
};

struct RenderQuad : RenderPoly {
    TLVertex quad[4];
    RenderQuad() {
        vertices = quad;
        vertexCount = 4;
        primitiveType = gpu::PT_TRIANGLESTRIP;
    }
};

struct RenderDualPoly {
    TL2Vertex* vertices = nullptr;
    int vertexCount = 0;
    uint16_t* indices = nullptr;
    int indexCount = 0;
    CTexture* texture = nullptr;
    CTexture* texture2 = nullptr;
    int primitiveType = gpu::PT_TRIANGLELIST;

    RenderDualPoly() = default;
    RenderDualPoly(const RenderDualPoly&) = delete;
    RenderDualPoly& operator=(const RenderDualPoly&) = delete;
    void ApplyFog();
};

struct RenderDualQuad : RenderDualPoly {
    TL2Vertex quad[4];
    RenderDualQuad() {
        vertices = quad;
        vertexCount = 4;
        primitiveType = gpu::PT_TRIANGLESTRIP;
    }
};

// The argument of CRenderer::AddTriangle; it must live until the frame is drawn.
struct RenderTriangle {
    TLVertex vertices[3];
    CTexture* texture = nullptr;
    int srcBlend = 0;
    int destBlend = 0;

    // Both factors in one store, for a record filed right after it is written: the filing
    // reads the pair as one, and a read of two stores still in flight waits until both land.
    void SetBlends(int src, int dest) {
        const int both[2] = {src, dest};
        std::memcpy(reinterpret_cast<char*>(this) + offsetof(RenderTriangle, srcBlend), both,
                    sizeof both);
    }
};
static_assert(offsetof(RenderTriangle, destBlend) == offsetof(RenderTriangle, srcBlend) + 4);

struct DepthEntry {
    float key = 0.0f; // a 1/w: smaller is farther
    // Entries of one key draw in the order they were filed: the pools hand out entries in
    // separate blocks, so their addresses do not follow that order.
    uint32_t order = 0;
    RenderPoly* poly = nullptr;
};

// Render flags of CRenderer::AddPoly.
inline constexpr uint32_t PF_BLENDED = 0x1;
inline constexpr uint32_t PF_ADDITIVE = 0x2;
inline constexpr uint32_t PF_CUSTOM_BLEND = 0x4;
inline constexpr uint32_t PF_WRITE_DEPTH = 0x100;
inline constexpr uint32_t PF_NO_DEPTH_TEST = 0x200;
inline constexpr uint32_t PF_TERRAIN = 0x800;
inline constexpr uint32_t PF_TERRAIN_LIGHTMAP = 0x1000;
