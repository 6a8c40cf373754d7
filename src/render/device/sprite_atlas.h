#pragma once
// The renderer's cache of sprite atlases: palette sprite frames are decoded into cells of
// shared textures, one cell per (frame, palette) pair, grouped in 25 buckets by the size class
// of the frames. Cells idle for a quarter of the purge time are reused; atlases idle for the
// purge time are dropped. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

class CTexture;
struct SprFrame;
struct SprPalette;

// The texture-coordinate rectangle of a cell's picture.
struct AtlasRect {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
};

struct AtlasCell {
    const SprFrame* image = nullptr;
    const SprPalette* palette = nullptr;
    // The pair is matched by address and serial: a frame freed and another made at its address
    // has a new serial, so a stale picture is never handed out.
    uint64_t imageSerial = 0;
    uint64_t paletteSerial = 0;
    bool used = false; // a cell never used (or forgotten) is free whatever the clock says
    uint32_t lastUse = 0;
    float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
    int x = 0, y = 0;
};

struct SpriteAtlas {
    CTexture* texture = nullptr;
    int width = 0, height = 0;
    int columns = 0, rows = 0;
    int cellWidth = 0, cellHeight = 0;
    std::vector<AtlasCell> cells; // row by row
    uint32_t lastUse = 0;
};

class CSpriteAtlasCache {
public:
    static constexpr int kBucketCount = 25;
    static constexpr int kSpareCount = 50;
    static constexpr int kSpareSize = 256;

    using Clock = uint32_t (*)();
    // A new texture of w x h in pixel kind 0, or null when none can be made.
    using TextureMaker = CTexture* (*)(int w, int h);

    // Null clock and maker take the program's own.
    explicit CSpriteAtlasCache(int spareCount = kSpareCount, TextureMaker maker = nullptr,
                               Clock clock = nullptr);
    ~CSpriteAtlasCache();
    CSpriteAtlasCache(const CSpriteAtlasCache&) = delete;
    CSpriteAtlasCache& operator=(const CSpriteAtlasCache&) = delete;

    // The atlas texture that holds the pair, with its rectangle in out; null on a miss.
    CTexture* FindSpriteTexture(const SprFrame* image, const SprPalette* palette, AtlasRect& out);
    // Uploads the pair into a free cell (a new atlas when none is free); null when no texture
    // can be made for a new atlas (the bucket stays usable).
    CTexture* AddSpriteTexture(const SprFrame* image, const SprPalette* palette, AtlasRect& out);
    // A frame's look-ups stamp their cells with the frame's start, read from the clock once
    // here, instead of a reading of the clock each; its uploads measure the cells' idle time
    // from it too, so a cell used in a frame is not taken for another picture in that frame.
    // Outside frames, and for purges, the clock is read as the cache needs it.
    void BeginFrame();
    void EndFrame() { m_inFrame = false; }
    // Drops atlases idle for the purge time; returns now - the purge time.
    uint32_t PurgeSpriteCache();
    void ClearSpriteCache();
    // Frees the cells cut from pictures whose serials lie in [first, last].
    void ForgetSerials(uint64_t first, uint64_t last);

    static int BucketOf(int width, int height);
    static int AtlasSide(int size); // 256, or a multiple of 256 above the size

    std::vector<std::unique_ptr<SpriteAtlas>> m_atlasBuckets[kBucketCount];
    std::vector<CTexture*> m_spareAtlases;

private:
    uint32_t Now() const;
    uint32_t UseTime() const { return m_inFrame ? m_frameStart : Now(); }
    bool NewAtlas(int bucket, int width, int height);
    void DropAtlas(SpriteAtlas& atlas);

    TextureMaker m_maker;
    Clock m_clock;
    bool m_inFrame = false;    // between BeginFrame and EndFrame
    uint32_t m_frameStart = 0; // the clock at BeginFrame
};
