#pragma once
// A texture of the drawing layer: the top level is kept in memory in its own pixel format (the
// program writes and reads texels directly, as it would through a lock), and the device copies
// the changed part to the graphics card before it next draws with it.

#include <cstdint>
#include <vector>

#include "platform/gpu/gpu_defs.h"
#include "platform/gpu/gpu_surface.h"

namespace gpu {

class TextureOwner;

class Texture {
public:
    // mipLevels 1 means no mipmaps. A key makes texels equal to it transparent.
    Texture(uint32_t w, uint32_t h, const PixelFormat& format, uint32_t mipLevels);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    uint32_t Width() const { return m_level.Width(); }
    uint32_t Height() const { return m_level.Height(); }
    const PixelFormat& Format() const { return m_level.Format(); }
    uint32_t MipLevels() const { return m_mipLevels; }
    bool Empty() const { return m_level.Empty(); }

    void SetColorKey(uint32_t key) { m_level.SetColorKey(key); }
    bool HasColorKey() const { return m_level.HasColorKey(); }
    uint32_t ColorKey() const { return m_level.ColorKey(); }

    // Direct access to the texels; Lock marks the rectangle (null: all) as changed, so that the
    // device uploads it before the next draw that uses the texture.
    Surface& Lock(const Rect* rect);
    // Read-only view; does not mark anything.
    const Surface& Read() const { return m_level; }
    // Mipmap levels are rebuilt from the top level at the next upload.
    void MarkMipmapsDirty() { m_mipmapsDirty = true; }

    // For the device: the changed rectangle and its own handle.
    bool IsDirty() const { return m_dirty; }
    const Rect& DirtyRect() const { return m_dirtyRect; }
    bool MipmapsDirty() const { return m_mipmapsDirty; }
    // Changed texels or levels to rebuild: the next draw with it uploads first.
    bool NeedsUpload() const { return m_dirty || m_mipmapsDirty; }
    void ClearDirty() {
        m_dirty = false;
        m_mipmapsDirty = false;
    }
    void Attach(TextureOwner* owner, uint32_t handle) {
        m_owner = owner;
        m_handle = handle;
    }
    void Detach() {
        m_owner = nullptr;
        m_handle = 0;
        MarkAllDirty();
    }
    TextureOwner* Owner() const { return m_owner; }
    uint32_t Handle() const { return m_handle; }
    // The device's submission that last drew with it.
    void SetUseMark(uint64_t mark) { m_useMark = mark; }
    uint64_t UseMark() const { return m_useMark; }

    // The card copy was lost: everything goes up again.
    void MarkAllDirty();

    // Set by the device from what it uploaded: every texel of the card copy has an alpha of
    // 255, so a draw that multiplies by it cannot take its alpha below one. Meaningful only
    // while the texture is not dirty.
    bool Opaque() const { return m_opaque; }
    void SetOpaque(bool opaque) { m_opaque = opaque; }

    // Changes with every write (and differs between textures): what a recorded drawing that
    // read the texels compares to know they are the same.
    uint64_t ContentStamp() const { return m_stamp; }
    // Drawing recorded for later that will read the texels: a write or the texture's end
    // first has it carried out, through the flush its recorder installed.
    void AddPendingReader() { ++m_pendingReaders; }
    void DropPendingReader() { --m_pendingReaders; }
    static void SetPendingReadFlush(void (*flush)());

private:
    Surface m_level;
    uint32_t m_mipLevels = 1;
    bool m_dirty = true;
    bool m_mipmapsDirty = true;
    bool m_opaque = false;
    Rect m_dirtyRect;
    TextureOwner* m_owner = nullptr;
    uint32_t m_handle = 0;
    uint64_t m_useMark = 0;
    uint64_t m_stamp = 0;
    uint32_t m_pendingReaders = 0;
};

// The device that holds a card-side copy of textures.
class TextureOwner {
public:
    virtual ~TextureOwner() = default;
    // A texture is about to change: pending drawing that uses it must go out first.
    virtual void OnTextureWrite(Texture* texture) = 0;
    virtual void OnTextureDestroyed(Texture* texture) = 0;
};

} // namespace gpu
