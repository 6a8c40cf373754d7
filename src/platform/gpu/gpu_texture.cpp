/*
 * Tracks writes to a texture so that the device uploads only the changed area and recorded drawing
 * gets the texels it was recorded against. A write goes through Lock, which carries out pending
 * readers first, then takes a new stamp, tells the owner and grows the dirty rectangle.
 */
#include "platform/gpu/gpu_texture.h"

#include <algorithm>
#include <atomic>

namespace gpu {

namespace {

// The model loader makes textures too; recorded drawing and its flush are the main thread's.
std::atomic<uint64_t> g_lastStamp{0};
void (*g_pendingReadFlush)() = nullptr;

uint64_t NextStamp() {
    // The counter's old value plus one makes 1 the first stamp; only uniqueness matters, so
    // relaxed order is enough.
    return g_lastStamp.fetch_add(1, std::memory_order_relaxed) + 1;
}

} // namespace

void Texture::SetPendingReadFlush(void (*flush)()) {
    g_pendingReadFlush = flush;
}

Texture::Texture(uint32_t w, uint32_t h, const PixelFormat& format, uint32_t mipLevels)
    : m_level(w, h, format), m_mipLevels(std::max(1u, mipLevels)), m_stamp(NextStamp()) {
    MarkAllDirty();
}

Texture::~Texture() {
    // Recorded drawing must run while the texels still exist.
    if (m_pendingReaders && g_pendingReadFlush)
        g_pendingReadFlush();
    if (m_owner)
        m_owner->OnTextureDestroyed(this);
}

void Texture::MarkAllDirty() {
    m_dirty = true;
    m_mipmapsDirty = true;
    m_dirtyRect = Rect{0, 0, int32_t(Width()), int32_t(Height())};
}

Surface& Texture::Lock(const Rect* rect) {
    if (m_pendingReaders && g_pendingReadFlush)
        g_pendingReadFlush();
    m_stamp = NextStamp();
    if (m_owner)
        m_owner->OnTextureWrite(this);
    Rect r = rect ? *rect : Rect{0, 0, int32_t(Width()), int32_t(Height())};
    r.left = std::max(r.left, 0);
    r.top = std::max(r.top, 0);
    r.right = std::min(r.right, int32_t(Width()));
    r.bottom = std::min(r.bottom, int32_t(Height()));
    // An area wholly outside the texture adds nothing to upload, though the stamp has already
    // changed.
    if (r.left < r.right && r.top < r.bottom) {
        if (!m_dirty) {
            m_dirtyRect = r;
        } else {
            // {0,0,8,8} joined with {16,16,32,32} gives {0,0,32,32}, one rectangle covering both.
            m_dirtyRect.left = std::min(m_dirtyRect.left, r.left);
            m_dirtyRect.top = std::min(m_dirtyRect.top, r.top);
            m_dirtyRect.right = std::max(m_dirtyRect.right, r.right);
            m_dirtyRect.bottom = std::max(m_dirtyRect.bottom, r.bottom);
        }
        m_dirty = true;
        m_mipmapsDirty = true;
    }
    return m_level;
}

} // namespace gpu
