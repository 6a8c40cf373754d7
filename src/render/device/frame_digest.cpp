#include "render/device/frame_digest.h"

#include <cstring>

namespace {

constexpr uint64_t kMul = 0xFF51AFD7ED558CCDull;

enum Call : uint64_t { kState = 1, kStage, kTexture, kDraw, kDrawIndexed, kClear };

} // namespace

FrameDigest::FrameDigest(const gpu::Device& real) {
    m_caps = real.GetCaps();
    m_screenFormat = real.ScreenFormat();
    m_targetWidth = real.TargetWidth();
    m_targetHeight = real.TargetHeight();
}

void FrameDigest::Mix(uint64_t value) {
    m_hash = (m_hash ^ value) * kMul;
    m_hash ^= m_hash >> 29;
}

void FrameDigest::MixBytes(const void* data, size_t size) {
    Mix(size);
    const auto* p = static_cast<const uint8_t*>(data);
    // Four independent lanes keep the multiplies from waiting on each other.
    uint64_t lane[4] = {m_hash, m_hash + 1, m_hash + 2, m_hash + 3};
    while (size >= 32) {
        for (uint64_t& h : lane) {
            uint64_t word;
            std::memcpy(&word, p, 8);
            h = (h ^ word) * kMul;
            p += 8;
        }
        size -= 32;
    }
    for (uint64_t h : lane)
        Mix(h);
    uint64_t tail = 0;
    while (size >= 8) {
        std::memcpy(&tail, p, 8);
        Mix(tail);
        p += 8;
        size -= 8;
    }
    if (size) {
        tail = 0;
        std::memcpy(&tail, p, size);
        Mix(tail);
    }
}

uint64_t FrameDigest::Value() const {
    if (!m_repeatable)
        return 0;
    return m_hash ? m_hash : 1;
}

void FrameDigest::SetRenderState(uint32_t state, uint32_t value) {
    Mix(kState << 56 | uint64_t(state) << 32 | value);
    Device::SetRenderState(state, value);
}

void FrameDigest::SetTextureStageState(uint32_t stage, uint32_t state, uint32_t value) {
    Mix(kStage << 56 | uint64_t(stage) << 48 | uint64_t(state) << 32 | value);
    Device::SetTextureStageState(stage, state, value);
}

void FrameDigest::SetTexture(uint32_t stage, gpu::Texture* texture) {
    Mix(kTexture << 56 | stage);
    Mix(reinterpret_cast<uintptr_t>(texture));
    Mix(texture ? texture->ContentStamp() : 0);
    Device::SetTexture(stage, texture);
}

bool FrameDigest::DrawPrimitive(uint32_t type, uint32_t fvf, const void* vertices,
                                uint32_t count) {
    Mix(kDraw << 56 | uint64_t(type) << 32 | fvf);
    if (vertices)
        MixBytes(vertices, size_t(count) * (fvf == gpu::FVF_TL2VERTEX ? 40 : 32));
    return true;
}

bool FrameDigest::DrawIndexedPrimitive(uint32_t type, uint32_t fvf, const void* vertices,
                                       uint32_t vertexCount, const uint16_t* indices,
                                       uint32_t indexCount) {
    Mix(kDrawIndexed << 56 | uint64_t(type) << 32 | fvf);
    if (vertices)
        MixBytes(vertices, size_t(vertexCount) * (fvf == gpu::FVF_TL2VERTEX ? 40 : 32));
    if (indices)
        MixBytes(indices, size_t(indexCount) * sizeof(uint16_t));
    return true;
}

bool FrameDigest::Clear(uint32_t flags, uint32_t colour, float z) {
    uint32_t zBits;
    std::memcpy(&zBits, &z, 4);
    Mix(kClear << 56 | flags);
    Mix(uint64_t(colour) << 32 | zBits);
    return true;
}

bool FrameDigest::BltToTarget(const gpu::Surface&, const gpu::Rect&, const gpu::Rect&, bool) {
    m_repeatable = false;
    return true;
}

bool FrameDigest::ReadTarget(gpu::Surface&) {
    m_repeatable = false;
    return false;
}

bool FrameDigest::WriteTarget(const gpu::Surface&) {
    m_repeatable = false;
    return true;
}

bool FrameDigest::ReadTargetArea(gpu::Surface&, const gpu::Rect&) {
    m_repeatable = false;
    return false;
}

bool FrameDigest::Present(bool) {
    m_repeatable = false;
    return true;
}
