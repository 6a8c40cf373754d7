#pragma once
// A device that draws nothing and keeps one running hash of every call made to it: the
// renderer files a frame's lists into it first, and a frame whose hash equals the last one's
// leaves the target as it is. Copies to or from the target have sources or readers the hash
// does not see, so a frame with one is never taken for a repeat.

#include <cstdint>

#include "platform/gpu/gpu_device.h"

class FrameDigest final : public gpu::Device {
public:
    // Takes the caps and sizes of the device the frame is really drawn on, as the lists'
    // drawing reads them.
    explicit FrameDigest(const gpu::Device& real);

    void SetRenderState(uint32_t state, uint32_t value) override;
    void SetTextureStageState(uint32_t stage, uint32_t state, uint32_t value) override;
    void SetTexture(uint32_t stage, gpu::Texture* texture) override;
    bool DrawPrimitive(uint32_t type, uint32_t fvf, const void* vertices, uint32_t count) override;
    bool DrawIndexedPrimitive(uint32_t type, uint32_t fvf, const void* vertices,
                              uint32_t vertexCount, const uint16_t* indices,
                              uint32_t indexCount) override;
    bool Clear(uint32_t flags, uint32_t colour, float z) override;
    bool BltToTarget(const gpu::Surface& src, const gpu::Rect& srcRect, const gpu::Rect& dstRect,
                     bool useKey) override;
    bool ReadTarget(gpu::Surface& dst) override;
    bool WriteTarget(const gpu::Surface& src) override;
    bool ReadTargetArea(gpu::Surface& dst, const gpu::Rect& area) override;
    bool Present(bool wait) override;

    void Mix(uint64_t value);
    void MixBytes(const void* data, size_t size);
    // Never 0 for a frame that can be repeated; 0 for one that cannot.
    uint64_t Value() const;

private:
    uint64_t m_hash = 0x9E3779B97F4A7C15ull;
    bool m_repeatable = true;
};
