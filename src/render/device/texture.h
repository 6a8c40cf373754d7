#pragma once
// A texture in one of the program's pixel formats, with the conversions from 32-bit pictures,
// the textured screen quads it draws itself with, and the sprite-frame upload.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/gpu/gpu_texture.h"
#include "render/device/surface.h"

// Pixel formats: 0 A1R5G5B5, 1 A4R4G4B4, 2 R5G6B5 (magenta colour key), 3 none, 4 A8R8G8B8,
// 5 V8U8 bump map.
inline constexpr int kTextureFormatCount = 6;

// The layout chosen for each format from the device's list (filled on first use).
struct TexturePixelFormat {
    bool chosen = false;
    gpu::PixelFormat format;
};
extern TexturePixelFormat g_texturePixelFormats[kTextureFormatCount];

// Accepts the first format of the device's list that matches the wanted row: true to go on.
bool EnumTextureFormatCallback(const gpu::PixelFormat& format, int wanted);

// A palette sprite frame: width x height indexes, zero-run encoded (0, n = n transparent).
struct PaletteFrame {
    int width = 0;
    int height = 0;
    const uint8_t* data = nullptr;
    size_t size = 0;
};

class CTexture : public CSurface {
public:
    CTexture(uint32_t w, uint32_t h, int format);
    // Takes over an existing texture.
    CTexture(uint32_t w, uint32_t h, int format, std::unique_ptr<gpu::Texture> texture);
    ~CTexture() override;

    bool Create(uint32_t w, uint32_t h, int format);
    void CreateBumpMap(uint32_t w, uint32_t h);
    void CreateBumpMapFrom(uint32_t w, uint32_t h, const gpu::Texture* source);

    void Update(int x, int y, int w, int h, const uint32_t* pixels, bool blackTransparent,
                int pitch) override;
    // Update(0, 0, w, h, pixels, false, pitch) for a picture whose rows outside [top, bottom)
    // the texture holds already as that would make them: only the rows between are written.
    void UpdateRows(int w, int h, int top, int bottom, const uint32_t* pixels, int pitch);
    // Makes this texture what CTexture(w, h, m_format) would be, every texel cleared, when that
    // would have the same surface; false, with nothing changed, when it would not.
    bool Recycle(uint32_t w, uint32_t h);
    void ClearSurface(const RECT* rect, uint32_t colour) override;
    void DrawSurface(int x, int y, int w, int h, uint32_t colour) override;
    void DrawSurfaceStretch(int x, int y, int w, int h) override;
    void DrawStretchColored(int x, int y, int w, int h, uint32_t colour);
    // Decodes a sprite frame into the block (x, y, w, h) with 1-5-5-5 palette slots.
    bool UpdateFromPalette(int x, int y, int w, int h, const PaletteFrame& frame,
                           const uint32_t* palette);
    // Nothing copies between textures; kept with the texture's other operations.
    bool CopyRect(CTexture* source, int sx, int sy, int sw, int sh, int dx, int dy, int dw, int dh);
    void UpdateMipmaps(const RECT* rect);

    int AddRef();
    int Release();
    // Copies at most 255 bytes; false when the name was too long for the field.
    bool SetName(const char* name);

    gpu::Texture* Gpu() const { return m_texture.get(); }

    int m_format = 0;
    int m_blackTransparent = 0;
    uint32_t m_usedWidth = 0;
    uint32_t m_usedHeight = 0;
    char m_name[256] = {};
    int m_useCount = 0;
    uint32_t m_lastUse = 0;

private:
    void SetUsedSize(int w, int h, bool blackTransparent);
    // The conversion of Update into a block of the texture, from every m-th pixel of every
    // n-th row.
    void WriteBlock(const gpu::Rect& block, const uint32_t* pixels, size_t stride, int m, int n,
                    bool flag);
    void QueueQuad(int x, int y, int w, int h, uint32_t colour, float uFar, float vFar);
    bool MakeSurface(int format, bool bump);

    std::unique_ptr<gpu::Texture> m_texture;
};
