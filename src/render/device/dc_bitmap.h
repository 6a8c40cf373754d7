#pragma once
// Drawing contexts: 2D pixel areas that windows and text draw into and that are then shown on
// the screen. CDCBitmap is the 32-bit drawing surface of every window, shown through 256 x 256
// texture tiles; CDCSurface (dc_surface.h) draws onto a surface of the screen's format.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/text/text_font.h"
#include "platform/uninitialised_allocator.h"
#include "platform/win32_defs.h"
#include "render/device/texture.h"

class CBitmapRes;
class CSprRes;
struct ActMotion;
namespace gpu {
class Texture;
}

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
    // The windows copy their pictures through CDCBitmap::CopyBitmap, which can record them.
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
    // True while the context records its drawing (CSurfaceRecording): text is then handed to
    // RecordText instead of being drawn into the handle's pixels.
    virtual bool RecordsDrawing() const { return false; }
    // The bytes of a charset, converted and drawn with font in pixel when the record is carried
    // out.
    virtual void RecordText(int, int, text::TextFont*, const char*, size_t, int, uint32_t) {}
};

// While one lives, window surfaces record their drawing instead of carrying it out. A surface
// carries its record out when it is shown, read or copied from, and skips it when it equals
// the record that made its pixels: every recorded call sets pixels to values of its own
// arguments and sources alone, so the same calls again leave the same pixels. The last one to
// end carries out every record still kept.
class CSurfaceRecording {
public:
    CSurfaceRecording();
    ~CSurfaceRecording();
    CSurfaceRecording(const CSurfaceRecording&) = delete;
    CSurfaceRecording& operator=(const CSurfaceRecording&) = delete;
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
    // Makes the surface anew at w x h filled with the colour key, as CreateDCBitmap makes one,
    // in place; false, with nothing changed, while its drawing context is out.
    bool Renew(int w, int h);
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
    bool RecordsDrawing() const override;
    void RecordText(int x, int y, text::TextFont* font, const char* bytes, size_t length,
                    int charset, uint32_t pixel) override;
    // The texture's w x h at (sx, sy) stretched to dw x dh by nearest pixel.
    void DrawTextureStretched(int x, int y, CTexture* texture, int sx, int sy, int w, int h,
                              bool mirror, int dw, int dh);
    // The picture's pixels (or its tinted copy) as CopyPixels copies them.
    void CopyBitmap(int x, int y, const CBitmapRes& bitmap, bool tinted, bool skipKey);
    // Carries out every surface's record (a source they read is about to change).
    static void FlushAllPending();

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // Null when the pixels could not be made; every pixel operation then does nothing. The
    // pixels as drawn so far: write through them only until the next drawing call.
    uint32_t* Pixels();
    // The uploaded tiles, for the tests to read back.
    const std::vector<std::unique_ptr<CTexture>>& Tiles() const { return m_tiles; }
    // Changes whenever the pixels do (and differs between surfaces); a record carried out
    // changes it, a record skipped as the same does not.
    uint64_t ContentStamp() const { return m_stamp; }

    int m_width = 0;
    int m_height = 0;
    DCHandle m_hdc;
    uint32_t* m_pixels = nullptr;
    uint8_t m_changed = 0;

private:
    enum CommandKind : uint32_t {
        kFillCall = 1,
        kCopyCall,
        kBitmapCall,
        kBlitCall,
        kTextureCall,
        kTextCall
    };
    // One recorded call; no padding, so that records compare as bytes.
    struct Command {
        uint32_t kind = 0;
        int32_t arg[11] = {};
        const void* source = nullptr; // a texture, picture, surface or font
        uint64_t stamp = 0;           // the source's content stamp when the call was made
        uint32_t dataAt = 0;          // words into the record's data
        uint32_t dataSize = 0;        // bytes
    };
    static_assert(sizeof(Command) == 72);

    bool Recording() const;
    // Recreate's work; without zeroPixels, storage kept from before keeps its old values, for a
    // caller that marks every row cleared at once.
    void Remake(int w, int h, bool zeroPixels);
    void Record(const Command& command);
    uint32_t RecordData(const void* bytes, size_t size);
    // The record carried out, or dropped when it equals the one that made the pixels.
    void Flush();
    bool SameAsDone() const;
    // The rows [top, bottom) outside which the record drawn last and the one pending make the
    // same pixels: the calls differ only there, one for one. False when that cannot be told
    // (the records differ in length or kind, a call's rows are not known).
    bool ChangedRows(int& top, int& bottom) const;
    bool CallRows(const Command& c, const std::vector<uint32_t>& data, int& top, int& bottom) const;
    void MarkRowsChanged(int top, int bottom);
    void Execute(const Command& c, const std::vector<uint32_t>& data);
    void AddReader(const Command& c) const;
    void DropReaders(const std::vector<Command>& commands) const;
    void LinkPending();
    void UnlinkPending();
    // Before a call changes the pixels at once: what was recorded goes first, records of others
    // that read this surface are carried out, and the pixels no longer match any record.
    void BeforeDirectChange();

    // The drawing itself, as every path does it.
    void FillNow(const RECT* rect, uint32_t colour);
    void CopyNow(int x, int y, int w, int h, const uint32_t* pixels, bool skipKey);
    void BlitNow(int x, int y, int w, int h, CDCBitmap& from);
    void TextureNow(int x, int y, const gpu::Texture& texture, int format, int sx, int sy, int w,
                    int h, bool mirror, int dw, int dh);
    void TextNow(int x, int y, text::TextFont* font, const char* bytes, size_t length, int charset,
                 uint32_t pixel);

    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }
    // The rows the drawing calls may write: all but while a record is carried out over the
    // rows it changed.
    int m_rowLow = 0;
    int m_rowHigh = kMaxRows;
    static constexpr int kMaxRows = 1 << 30;
    // The rows changed since the tiles took their pixels: only they are compared again.
    int m_changedTop = 0;
    int m_changedBottom = kMaxRows;
    // count pixels into row y from column x, all inside; with skipKey the colour key is skipped.
    void CopyRow(int y, int x, const uint32_t* from, int count, bool skipKey);
    // A whole-surface fill waits in each row until something else is drawn there, and is then
    // written in the same pass: a window's clear and its body fill touch each pixel once.
    bool RowCleared(int y) const { return m_clearedRows != 0 && m_rowCleared[size_t(y)]; }
    void WriteClearedRows(int top, int bottom);
    void WriteClearedRow(int y, int left, int right);
    // A tile of w x h: a spare one made anew when one fits, else a new one.
    std::unique_ptr<CTexture> MakeTile(int w, int h);

    // Grown without a fill of its own: a surface made anew has every row marked to be written
    // with its fill before anything reads it, and the fill is the only pass over its pixels.
    std::vector<uint32_t, UninitialisedAllocator<uint32_t>> m_store;
    std::vector<uint8_t>
        m_rowCleared; // per row: the rows' pixels are m_clearValue, not yet written
    int m_clearedRows = 0;
    uint32_t m_clearValue = 0;
    int m_dcHeld = 0; // text may draw while the context is out, so the clear is written at once
    std::vector<uint32_t> m_uploaded;               // the opaque pixels the tiles are sent
    std::vector<std::unique_ptr<CTexture>> m_tiles; // row by row
    // The tiles of the surface before it was made anew, taken by the next tiles of their size
    // (a balloon given a new line): the rest go when the tiles are made.
    std::vector<std::unique_ptr<CTexture>> m_spareTiles;

    std::vector<Command> m_pending; // recorded, not carried out
    std::vector<uint32_t> m_pendingData;
    std::vector<Command> m_done; // the record that made the pixels, when m_doneValid
    std::vector<uint32_t> m_doneData;
    bool m_doneValid = false;
    uint64_t m_stamp = 0;                  // changes with the pixels
    mutable uint32_t m_pendingReaders = 0; // commands of kept records that copy from this surface
    CDCBitmap* m_prevPending = nullptr;    // the surfaces with a kept record
    CDCBitmap* m_nextPending = nullptr;
    bool m_linked = false;
};

// A new drawing surface of w x h filled with the colour key (C3dDevice::CreateDCBitmap).
std::unique_ptr<CDCBitmap> CreateDCBitmap(int w, int h);
