/*
 * Hands out blocks of one vertex array and draws the newest. Each Draw goes with the Lock just
 * before it, as it counts back from used.
 */
#include "render/device/dynamic_vertex_buffer.h"

#include <new>

#include "render/device/device.h"

bool DynamicVertexBuffer::Create(uint32_t format, uint32_t count) {
    Release();
    uint32_t size = format == gpu::FVF_TLVERTEX ? 32 : format == gpu::FVF_TL2VERTEX ? 40 : 0;
    if (size == 0 || count == 0)
        return false;
    buffer.resize(size_t(size) * count);
    fvf = format;
    vertexSize = size;
    capacity = count;
    used = 0;
    return true;
}

// With capacity 100 and 90 used, a request for 20 restarts at the front and sets used to 20. This
// overwrites older blocks, so draw them first.
void* DynamicVertexBuffer::Lock(uint32_t n) {
    if (buffer.empty() || n > capacity)
        return nullptr;
    if (used + n > capacity) {
        used = n;
        return buffer.data();
    }
    void* p = buffer.data() + size_t(vertexSize) * used;
    used += n;
    return p;
}

bool DynamicVertexBuffer::Draw(uint32_t n) {
    gpu::Device* d = g_device.Gpu();
    if (!d || buffer.empty() || n == 0 || n > used)
        return false;
    return d->DrawPrimitive(gpu::PT_TRIANGLELIST, fvf,
                            buffer.data() + size_t(vertexSize) * (used - n), n);
}

void DynamicVertexBuffer::Release() {
    buffer.clear();
    buffer.shrink_to_fit();
    capacity = vertexSize = used = fvf = 0;
}
