/*
 * Hashes a frame's draws and clears instead of drawing them. State setters keep one running hash
 * of the states, m_states, by XOR, and each draw or clear folds its own arguments and data
 * together with that hash into m_hash and, if asked, into a list of marks. Restart must come
 * before a frame's calls and KeepMarks after Restart, which drops the list. Value then sums up the
 * frame, and ChangedArea compares two frames' marks to find the part of the target to redraw.
 */
#include "render/device/frame_digest.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

namespace {

constexpr uint64_t kMul = 0xFF51AFD7ED558CCDull;
constexpr uint64_t kSeed = 0x9E3779B97F4A7C15ull;

// The tag goes in the top byte of a key, so that a render state, a stage state, a texture and each
// kind of call with the same numbers still hash apart.
enum Call : uint64_t { kState = 1, kStage, kTexture, kDraw, kDrawIndexed, kClear };

// Each step can be undone (the multiplier is odd), so for one value two different hashes never
// become equal here. The shift brings high bits down, since a multiply carries changes only
// upwards.
uint64_t MixInto(uint64_t hash, uint64_t value) {
    hash = (hash ^ value) * kMul;
    return hash ^ (hash >> 29);
}

// The length goes in first, so that data ending in zero bytes differs from shorter data whose tail
// is padded with zeros. For three 40-byte vertices, 120 bytes, the lanes take 96 and the word loop
// the other 24. Words are read with memcpy because the data need not be aligned to 8 bytes.
uint64_t MixBytesInto(uint64_t hash, const void* data, size_t size) {
    hash = MixInto(hash, size);
    const auto* p = static_cast<const uint8_t*>(data);
    // Four independent lanes keep the multiplies from waiting on each other.
    uint64_t lane[4] = {hash, hash + 1, hash + 2, hash + 3};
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
        hash = MixInto(hash, h);
    uint64_t tail = 0;
    while (size >= 8) {
        std::memcpy(&tail, p, 8);
        hash = MixInto(hash, tail);
        p += 8;
        size -= 8;
    }
    if (size) {
        tail = 0;
        std::memcpy(&tail, p, size);
        hash = MixInto(hash, tail);
    }
    return hash;
}

// One state entry's share of the states' hash.
uint64_t Entry(uint64_t key, uint64_t value) {
    return MixInto(MixInto(kSeed, key), value);
}

size_t VertexBytes(uint32_t fvf) {
    return fvf == gpu::FVF_TL2VERTEX ? 40 : 32;
}

// An empty rectangle must not count as a point: joining {0,0,0,0} with {100,50,120,60} has to give
// the second one, not a box stretched to the origin.
gpu::Rect Union(const gpu::Rect& a, const gpu::Rect& b) {
    if (a.right <= a.left || a.bottom <= a.top)
        return b;
    if (b.right <= b.left || b.bottom <= b.top)
        return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

} // namespace

uint64_t HashOfValues(std::initializer_list<uint64_t> values) {
    uint64_t hash = kSeed;
    for (uint64_t v : values)
        hash = MixInto(hash, v);
    return hash ? hash : 1;
}

bool ChangedArea(const std::vector<DrawMark>& before, const std::vector<DrawMark>& now,
                 gpu::Rect& area) {
    if (before.size() != now.size())
        return false;
    area = gpu::Rect{};
    // Both areas are joined because the old place has to be redrawn as well as the new one: a quad
    // that moved from x 10..20 to x 30..40 yields 10..40.
    for (size_t i = 0; i < now.size(); ++i)
        if (before[i].hash != now[i].hash)
            area = Union(area, Union(before[i].area, now[i].area));
    return true;
}

FrameDigest::FrameDigest(const gpu::Device& real) {
    Restart(real);
}

void FrameDigest::Restart(const gpu::Device& real) {
    ResetStates();
    std::fill(std::begin(m_stamps), std::end(m_stamps), 0);
    m_inScene = false;
    m_caps = real.GetCaps();
    m_screenFormat = real.ScreenFormat();
    m_targetWidth = real.TargetWidth();
    m_targetHeight = real.TargetHeight();
    m_hash = kSeed;
    m_repeatable = true;
    // Zero stands for the states as ResetStates leaves them. Entries are XORed in and out, so a
    // state put back to its first value brings the hash back to 0, whatever order the changes came
    // in.
    m_states = 0;
    m_marks = nullptr;
}

void FrameDigest::Mix(uint64_t value) {
    m_hash = MixInto(m_hash, value);
}

gpu::Rect FrameDigest::Whole() const {
    return {0, 0, int32_t(m_targetWidth), int32_t(m_targetHeight)};
}

// The box of the vertices' positions, a pixel wider on each side than the pixels whose centres
// it holds; the whole target for points and lines (their size is a state) and for positions
// that are not numbers.
gpu::Rect FrameDigest::AreaOf(uint32_t type, uint32_t fvf, const void* vertices,
                              uint32_t count) const {
    if (!vertices || count == 0)
        return {};
    if (type != gpu::PT_TRIANGLELIST && type != gpu::PT_TRIANGLESTRIP &&
        type != gpu::PT_TRIANGLEFAN)
        return Whole();
    // A position is the first two floats of a vertex in either format, so only the stride depends
    // on the format.
    const size_t stride = VertexBytes(fvf);
    const auto* p = static_cast<const uint8_t*>(vertices);
    float xy[2];
    std::memcpy(xy, p, sizeof xy);
    float left = xy[0], right = xy[0], top = xy[1], bottom = xy[1];
    for (uint32_t i = 1; i < count; ++i) {
        std::memcpy(xy, p + i * stride, sizeof xy);
        left = std::min(left, xy[0]);
        right = std::max(right, xy[0]);
        top = std::min(top, xy[1]);
        bottom = std::max(bottom, xy[1]);
    }
    if (!std::isfinite(left) || !std::isfinite(right) || !std::isfinite(top) ||
        !std::isfinite(bottom))
        return Whole();
    const float w = float(m_targetWidth), h = float(m_targetHeight);
    // Clamping comes before the cast because a float beyond the range of int32_t has no defined
    // conversion.
    const auto edge = [](float v, float limit) { return int32_t(std::clamp(v, 0.0f, limit)); };
    // With x from 10.5 to 20.0 the box runs from 9 to 22, the right edge being exclusive.
    gpu::Rect area{edge(std::floor(left) - 1.0f, w), edge(std::floor(top) - 1.0f, h),
                   edge(std::ceil(right) + 2.0f, w), edge(std::ceil(bottom) + 2.0f, h)};
    // A shape wholly off the target has both edges clamped to the same side, as 640 and 640 on a
    // target 640 wide, and comes out empty.
    if (area.right <= area.left || area.bottom <= area.top)
        return {};
    return area;
}

// The mark is pushed even when its area is empty, as ChangedArea pairs the calls of two frames by
// their position in the list.
void FrameDigest::Mark(uint64_t call, const gpu::Rect& area) {
    const uint64_t hash = MixInto(call, m_states);
    Mix(hash);
    if (m_marks)
        m_marks->push_back({hash, area});
}

uint64_t FrameDigest::Value() const {
    if (!m_repeatable)
        return 0;
    return m_hash ? m_hash : 1;
}

void FrameDigest::SetRenderState(uint32_t state, uint32_t value) {
    const uint64_t key = kState << 56 | uint64_t(state) << 32;
    m_states ^= Entry(key, GetRenderState(state));
    Device::SetRenderState(state, value);
    // The value is read back from the base class, not taken from the argument, so the entry put in
    // is the very one the next change will take out. Setting the same value again cancels to
    // nothing.
    m_states ^= Entry(key, GetRenderState(state));
}

void FrameDigest::SetTextureStageState(uint32_t stage, uint32_t state, uint32_t value) {
    // The address state sets both directions as well.
    const uint32_t touched[] = {state, gpu::TSS_ADDRESSU, gpu::TSS_ADDRESSV};
    const size_t count = state == gpu::TSS_ADDRESS ? 3 : 1;
    // Run once before the change to take the old entries out and once after it to put the new ones
    // in; both runs must cover the same states.
    const auto entries = [&] {
        for (size_t i = 0; i < count; ++i)
            m_states ^= Entry(kStage << 56 | uint64_t(stage) << 48 | uint64_t(touched[i]) << 32,
                              GetTextureStageState(stage, touched[i]));
    };
    entries();
    Device::SetTextureStageState(stage, state, value);
    entries();
}

void FrameDigest::SetTexture(uint32_t stage, gpu::Texture* texture) {
    const uint64_t stamp = texture ? texture->ContentStamp() : 0;
    if (stage < uint32_t(gpu::kMaxStages)) {
        const uint64_t key = kTexture << 56 | stage;
        // The old entry is rebuilt from the stamp remembered at binding, not from the old
        // texture's present stamp: its content may have changed since, and the XOR would then no
        // longer cancel. GetTexture must still return the old texture, so the base class is called
        // last.
        m_states ^=
            Entry(key, MixInto(reinterpret_cast<uintptr_t>(GetTexture(stage)), m_stamps[stage]));
        m_stamps[stage] = stamp;
        m_states ^= Entry(key, MixInto(reinterpret_cast<uintptr_t>(texture), stamp));
    }
    Device::SetTexture(stage, texture);
}

bool FrameDigest::DrawPrimitive(uint32_t type, uint32_t fvf, const void* vertices, uint32_t count) {
    uint64_t call = MixInto(kSeed, kDraw << 56 | uint64_t(type) << 32 | fvf);
    if (vertices)
        call = MixBytesInto(call, vertices, size_t(count) * VertexBytes(fvf));
    Mark(call, AreaOf(type, fvf, vertices, count));
    return true;
}

bool FrameDigest::DrawIndexedPrimitive(uint32_t type, uint32_t fvf, const void* vertices,
                                       uint32_t vertexCount, const uint16_t* indices,
                                       uint32_t indexCount) {
    uint64_t call = MixInto(kSeed, kDrawIndexed << 56 | uint64_t(type) << 32 | fvf);
    if (vertices)
        call = MixBytesInto(call, vertices, size_t(vertexCount) * VertexBytes(fvf));
    if (indices)
        call = MixBytesInto(call, indices, size_t(indexCount) * sizeof(uint16_t));
    // Every vertex given, whether an index names it or not: the box can only be wider.
    Mark(call, indexCount ? AreaOf(type, fvf, vertices, vertexCount) : gpu::Rect{});
    return true;
}

bool FrameDigest::Clear(uint32_t flags, uint32_t colour, float z) {
    uint32_t zBits;
    std::memcpy(&zBits, &z, 4);
    Mark(MixInto(MixInto(kSeed, kClear << 56 | flags), uint64_t(colour) << 32 | zBits), Whole());
    return true;
}

bool FrameDigest::BltToTarget(const gpu::Surface&, const gpu::Rect&, const gpu::Rect&, bool) {
    // This holds until the next Restart, and Value gives 0 meanwhile.
    m_repeatable = false;
    return true;
}

bool FrameDigest::ReadTarget(gpu::Surface&) {
    m_repeatable = false;
    // There are no pixels to hand out, so reading fails and the surface is left as it was, while
    // the writing calls report success.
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
