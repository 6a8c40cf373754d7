#pragma once
// A device that draws nothing and hashes every draw and clear made to it together with the
// states it is made under (a state set and drawn with by no call changes no pixel): the renderer
// files a frame's lists into it first, and a frame whose hash equals the last one's leaves the
// target as it is. Copies to or from the target have sources or readers the hash does not see,
// so a frame with one is never taken for a repeat. It can also keep a mark of each draw and
// clear, so that a frame that differs from the last one in a few of them is drawn again only
// where those lie.

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "platform/gpu/gpu_device.h"

// One draw or clear of a frame: a hash of the call together with every state it was made
// under, and the part of the target its pixels can lie in.
struct DrawMark {
    uint64_t hash = 0;
    gpu::Rect area{};
};

// The part of the target in which two frames' marks differ, the calls taken pair by pair (an
// empty area when none differs); false when the frames do not have the same number of calls.
bool ChangedArea(const std::vector<DrawMark>& before, const std::vector<DrawMark>& now,
                 gpu::Rect& area);

// A hash of a few values, never 0.
uint64_t HashOfValues(std::initializer_list<uint64_t> values);

class FrameDigest final : public gpu::Device {
public:
    // Takes the caps and sizes of the device the frame is really drawn on, as the lists'
    // drawing reads them.
    explicit FrameDigest(const gpu::Device& real);
    // Starts again as if made for real, keeping the room it has (no allocation).
    void Restart(const gpu::Device& real);
    // Where the marks of the calls go (appended), if anywhere.
    void KeepMarks(std::vector<DrawMark>* marks) { m_marks = marks; }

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
    // Never 0 for a frame that can be repeated; 0 for one that cannot.
    uint64_t Value() const;

private:
    // The draw or clear whose own hash is call (its arguments and data), over the whole target
    // or only area.
    void Mark(uint64_t call, const gpu::Rect& area);
    gpu::Rect AreaOf(uint32_t type, uint32_t fvf, const void* vertices, uint32_t count) const;
    gpu::Rect Whole() const;

    // Set by Restart, as the rest below.
    uint64_t m_hash = 0;
    bool m_repeatable = true;
    // Every state as it stands, hashed one entry at a time: changing one takes its old entry
    // out and puts the new one in.
    uint64_t m_states = 0;
    uint64_t m_stamps[gpu::kMaxStages] = {};
    std::vector<DrawMark>* m_marks = nullptr;
};
