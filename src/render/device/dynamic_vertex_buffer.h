#pragma once
// A write-only vertex buffer that is filled a block at a time and drawn as triangle lists; a
// block that no longer fits starts again at the front.

#include <cstdint>
#include <vector>

struct DynamicVertexBuffer {
    uint32_t capacity = 0;   // vertices
    uint32_t vertexSize = 0; // bytes
    uint32_t used = 0;       // vertices handed out since the last restart
    uint32_t fvf = 0;
    std::vector<uint8_t> buffer; // empty: no buffer

    // A buffer of count vertices of the format fvf (FVF_TLVERTEX or FVF_TL2VERTEX).
    bool Create(uint32_t fvf, uint32_t count);
    // Room for n vertices, or null when n exceeds the capacity or there is no buffer.
    void* Lock(uint32_t n);
    // Draws the last n vertices handed out as a triangle list through the device.
    bool Draw(uint32_t n);
    void Release();
};
