#pragma once
// Drawing contexts: 2D pixel areas that windows and text draw into and that are then shown on
// the screen. CDCBitmap is the 32-bit drawing surface of every window, shown through 256 x 256
// texture tiles; CDCSurface (dc_surface.h) draws onto a surface of the screen's format.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/text/text_font.h"
#include "platform/win32_defs.h"
#include "render/device/texture.h"

class CSprRes;
struct ActMotion;

// What a context hands to the text drawing in the place of a device context: the pixels, the
// selected font, the text colour and the background mode, kept from one GetDC to the next.
struct DCHandle {
    text::Canvas canvas;
    text::TextFont* font = nullptr;
    COLORREF textColor = 0;
    bool transparent = false;
    // A COLORREF as a pixel of the canvas.
    uint32_t (*toPixel)(COLORREF colour) = nullptr;
};

// The layers of one action frame that a context draws, with the palette frames they show.
struct SpriteLayerRef {
    int spriteIndex = -1; // -1 draws nothing
    int spriteType = 0;   // 0 palette frames, 1 32-bit frames
    bool mirror = false;
};

class SpriteLayerSource {
public:
    virtual ~SpriteLayerSource() = default;
    virtual int LayerCount() const = 0;
    virtual SpriteLayerRef Layer(int index) const = 0;
    // The zero-run coded index frame of a layer; false when the sprite has no such frame or it
    // is not a palette frame.
    virtual bool Frame(int spriteType, int spriteIndex, PaletteFrame& out) const = 0;
};

// The sprite and action resources as a layer source. Lives in dc_bitmap_sprite.cpp, the one
// place that reads those resources.
std::unique_ptr<SpriteLayerSource> MakeSpriteLayerSource(const CSprRes* sprite,
                                                         const ActMotion* motion);

class CDC {
public:
    virtual ~CDC() = default;
    virtual void Resize(int w, int h) = 0;
    // True when hdc was handed out; give it back with ReleaseDC.
    virtual bool GetDC(DCHandle*& hdc) = 0;
    virtual void ReleaseDC(DCHandle* hdc) = 0;
    // w x h pixels 0xAARRGGBB in rows of w; with skipKey, 0xFFFF00FF source pixels are skipped.
    virtual void CopyPixels(int x, int y, int w, int h, const uint32_t* pixels, bool skipKey) = 0;
    // The source's top-left w x h, its transparent pixels leaving this context unchanged.
    virtual void BlitFrom(int x, int y, int w, int h, CDC* source) = 0;
    // palette: 256 slots of 1-5-5-5 pixels (C3dDevice::ConvertPalette).
    virtual void DrawSprite(int x, int y, const CSprRes* sprite, const ActMotion* motion,
                            const uint32_t* palette) = 0;
    virtual void DrawTexture(int x, int y, CTexture* texture, int sx, int sy, int w, int h,
                             bool mirror, int scaleX, int scaleY) = 0;
    // colour: COLORREF with alpha in the top byte; null rect: the whole area.
    virtual void Fill(const RECT* rect, uint32_t colour) = 0;
    // Shows the context at (x, y); colour is the ARGB diffuse colour of the quads.
    virtual void Draw(int x, int y, int w, int h, uint32_t colour) = 0;
};

// The colour key of window surfaces.
inline constexpr uint32_t kDCTransparent = 0xFFFF00FF;

class CDCBitmap : public CDC {
public:
    CDCBitmap(int w, int h);
    ~CDCBitmap() override;
    CDCBitmap(const CDCBitmap&) = delete;
    CDCBitmap& operator=(const CDCBitmap&) = delete;

    void Recreate(int w, int h);
    void UploadTiles();
    // DrawSprite with the layers and frames of any source.
    void DrawSpriteLayers(int x, int y, const SpriteLayerSource& source, const uint32_t* palette);

    void Resize(int w, int h) override;
    bool GetDC(DCHandle*& hdc) override;
    void ReleaseDC(DCHandle* hdc) override;
    void CopyPixels(int x, int y, int w, int h, const uint32_t* pixels, bool skipKey) override;
    void BlitFrom(int x, int y, int w, int h, CDC* source) override;
    void DrawSprite(int x, int y, const CSprRes* sprite, const ActMotion* motion,
                    const uint32_t* palette) override;
    void DrawTexture(int x, int y, CTexture* texture, int sx, int sy, int w, int h, bool mirror,
                     int scaleX, int scaleY) override;
    void Fill(const RECT* rect, uint32_t colour) override;
    void Draw(int x, int y, int w, int h, uint32_t colour) override;
    // The texture's w x h at (sx, sy) stretched to dw x dh by nearest pixel.
    void DrawTextureStretched(int x, int y, CTexture* texture, int sx, int sy, int w, int h,
                              bool mirror, int dw, int dh);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // Null when the pixels could not be made; every pixel operation then does nothing. The
    // pixels as drawn so far: write through them only until the next drawing call.
    uint32_t* Pixels();
    const std::vector<std::unique_ptr<CTexture>>& Tiles() const { return m_tiles; }

    int m_width = 0;
    int m_height = 0;
    DCHandle m_hdc;
    uint32_t* m_pixels = nullptr;
    uint8_t m_changed = 0;

private:
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }
    // count pixels into row y from column x, all inside; with skipKey the colour key is skipped.
    void CopyRow(int y, int x, const uint32_t* from, int count, bool skipKey);
    // A whole-surface fill waits in each row until something else is drawn there, and is then
    // written in the same pass: a window's clear and its body fill touch each pixel once.
    bool RowCleared(int y) const { return m_clearedRows != 0 && m_rowCleared[size_t(y)]; }
    void WriteClearedRows(int top, int bottom);
    void WriteClearedRow(int y, int left, int right);

    std::vector<uint32_t> m_store;
    std::vector<uint8_t> m_rowCleared; // per row: the rows' pixels are m_clearValue, not yet written
    int m_clearedRows = 0;
    uint32_t m_clearValue = 0;
    int m_dcHeld = 0; // text may draw while the context is out, so the clear is written at once
    std::vector<uint32_t> m_uploaded;               // the opaque pixels the tiles are sent
    std::vector<std::unique_ptr<CTexture>> m_tiles; // row by row
};

// A new drawing surface of w x h filled with the colour key (C3dDevice::CreateDCBitmap).
std::unique_ptr<CDCBitmap> CreateDCBitmap(int w, int h);
