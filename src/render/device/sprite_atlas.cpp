/*
 * Keeps decoded sprite pictures in cells of shared textures. FindSpriteTexture looks a pair up;
 * AddSpriteTexture does not check for an existing cell, so it belongs after a miss, or the pair
 * takes up two cells. It reuses an idle cell or has NewAtlas supply an atlas from the spares or
 * the maker. Purging and clearing give textures back through DropAtlas, while one release hook
 * tells every live cache which serials to forget. Idle times are unsigned differences, so they
 * stay right when the clock wraps.
 */
#include "render/device/sprite_atlas.h"

#include <algorithm>
#include <new>

#include "common/client_locale.h"
#include "files/sprite.h"
#include "files/sprite_seams.h"
#include "platform/clock.h"
#include "render/device/texture.h"
#include "render/device/texture_manager.h"

namespace {

// Size class of one side: 0 up to 32, 1 up to 64, 2 up to 128, 3 up to 256, 4 above.
int SizeClass(int size) {
    // The limits are inclusive and match the cell sides NewAtlas derives as 32 << class: a side of
    // 64 is class 1 and fits a 64-texel cell exactly.
    if (size <= 32)
        return 0;
    if (size <= 64)
        return 1;
    if (size <= 128)
        return 2;
    if (size <= 256)
        return 3;
    return 4;
}

CTexture* MakeTexture(int w, int h) {
    // A failed allocation and a texture without a device object both come back as null, so callers
    // have one case to test.
    auto* texture = new (std::nothrow) CTexture(uint32_t(w), uint32_t(h), 0);
    if (texture && !texture->Gpu()) {
        delete texture;
        return nullptr;
    }
    return texture;
}

// Every live cache hears of freed pictures. Never destroyed: an exit() mid-run frees sprites
// from static destructors that may run after this list's would.
std::vector<CSpriteAtlasCache*>& LiveCaches() {
    static auto* caches = new std::vector<CSpriteAtlasCache*>;
    return *caches;
}

void ForgetInAll(uint64_t first, uint64_t last) {
    for (CSpriteAtlasCache* cache : LiveCaches())
        cache->ForgetSerials(first, last);
}

} // namespace

int CSpriteAtlasCache::BucketOf(int width, int height) {
    // A 40 x 200 picture has classes 1 and 3 and lands in bucket 1 * 5 + 3 = 8. NewAtlas undoes
    // this with / 5 and % 5, so the two must change together.
    return SizeClass(width) * 5 + SizeClass(height);
}

int CSpriteAtlasCache::AtlasSide(int size) {
    // Above 256 the result is strictly larger than the size: 300 gives 512, and 512 gives 768.
    return size <= kSpareSize ? kSpareSize : (size / kSpareSize + 1) * kSpareSize;
}

CSpriteAtlasCache::CSpriteAtlasCache(int spareCount, TextureMaker maker, Clock clock)
    : m_maker(maker ? maker : &MakeTexture), m_clock(clock) {
    // Stops at the first texture that cannot be made; the cache then works with fewer spares.
    for (int i = 0; i < spareCount; ++i) {
        CTexture* texture = m_maker(kSpareSize, kSpareSize);
        if (!texture)
            break;
        // The reference marks a spare: DropAtlas returns textures with a use count to the pool and
        // deletes the others.
        texture->AddRef();
        m_spareAtlases.push_back(texture);
    }
    LiveCaches().push_back(this);
    SetSpriteReleaseHook(&ForgetInAll);
}

CSpriteAtlasCache::~CSpriteAtlasCache() {
    auto& caches = LiveCaches();
    caches.erase(std::remove(caches.begin(), caches.end(), this), caches.end());
    // The hook is shared, so it is removed only with the last cache; the others still need it.
    if (caches.empty())
        SetSpriteReleaseHook(nullptr);
    // Clearing comes before the loop because it moves spares still used by atlases back into
    // m_spareAtlases, where the loop deletes them.
    ClearSpriteCache();
    for (CTexture* texture : m_spareAtlases)
        delete texture;
    m_spareAtlases.clear();
}

uint32_t CSpriteAtlasCache::Now() const {
    return m_clock ? m_clock() : platform::timeGetTime();
}

void CSpriteAtlasCache::BeginFrame() {
    m_frameStart = Now();
    m_inFrame = true;
}

CTexture* CSpriteAtlasCache::FindSpriteTexture(const SprFrame* image, const SprPalette* palette,
                                               AtlasRect& out) {
    if (!image)
        return nullptr;
    const uint64_t paletteSerial = palette ? palette->serial : 0;
    for (auto& atlas : m_atlasBuckets[BucketOf(image->width, image->height)]) {
        for (AtlasCell& cell : atlas->cells) {
            // A forgotten cell has a null image and so cannot match here, since image is not null.
            if (cell.image != image || cell.palette != palette ||
                cell.imageSerial != image->serial || cell.paletteSerial != paletteSerial)
                continue;
            const uint32_t now = UseTime();
            // Both stamps are needed: the cell's guards it against reuse, the atlas's keeps the
            // whole texture from being purged.
            cell.lastUse = now;
            cell.used = true;
            atlas->lastUse = now;
            out = {cell.left, cell.top, cell.right, cell.bottom};
            return atlas->texture;
        }
    }
    return nullptr;
}

CTexture* CSpriteAtlasCache::AddSpriteTexture(const SprFrame* image, const SprPalette* palette,
                                              AtlasRect& out) {
    if (!image || image->width < 0 || image->height < 0)
        return nullptr;
    const int w = image->width;
    const int h = image->height;
    const int bucket = BucketOf(w, h);
    const uint32_t quarter = g_purgeTime / 4;
    // The first pass searches the existing atlases. If no cell is free, one atlas is added and the
    // second pass finds its unused cells.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const uint32_t now = UseTime();
        for (auto& atlas : m_atlasBuckets[bucket]) {
            // Cells of the largest class span their atlas; a bigger picture needs its own.
            if (w > atlas->cellWidth || h > atlas->cellHeight)
                continue;
            for (AtlasCell& cell : atlas->cells) {
                // With a purge time of 8000, a cell used 2000 ago is kept and one used 2001 ago is
                // taken. Within one frame the difference is 0, so cells already used in it are
                // kept.
                if (cell.used && now - cell.lastUse <= quarter)
                    continue;
                cell.image = image;
                cell.palette = palette;
                cell.imageSerial = image->serial;
                cell.paletteSerial = palette ? palette->serial : 0;
                // Right and bottom follow the picture, not the cell: 40 texels from x = 64 in a
                // 256-wide atlas end at 104 / 256 = 0.40625. Left and top were fixed by NewAtlas.
                cell.right = float(cell.x + w) / float(atlas->width);
                cell.bottom = float(cell.y + h) / float(atlas->height);
                if (g_serviceType == kServiceGermany) {
                    // In a 256-wide atlas 0.005 is 1.28 texels, so the far edge samples slightly
                    // inside the picture.
                    if (w > 64)
                        cell.right -= 0.005f;
                    if (h > 64)
                        cell.bottom -= 0.005f;
                }
                // The whole cell is written, the picture padded with transparent texels, so
                // nothing of an earlier picture (or of the atlas' earlier life) shows.
                if (palette) {
                    // The frame borrows the sprite's pixels for the duration of the upload.
                    PaletteFrame frame;
                    frame.width = w;
                    frame.height = h;
                    frame.data = image->pixels.data();
                    frame.size = image->pixels.size();
                    atlas->texture->UpdateFromPalette(cell.x, cell.y, atlas->cellWidth,
                                                      atlas->cellHeight, frame, palette->colors);
                } else {
                    // Without a palette the cell is only cleared, but it is still recorded, so
                    // later look-ups for the pair hit.
                    const RECT block{cell.x, cell.y, cell.x + atlas->cellWidth,
                                     cell.y + atlas->cellHeight};
                    atlas->texture->ClearSurface(&block, 0);
                }
                cell.lastUse = now;
                cell.used = true;
                atlas->lastUse = now;
                out = {cell.left, cell.top, cell.right, cell.bottom};
                return atlas->texture;
            }
        }
        if (attempt == 0 && !NewAtlas(bucket, w, h))
            return nullptr;
    }
    return nullptr;
}

bool CSpriteAtlasCache::NewAtlas(int bucket, int width, int height) {
    auto atlas = std::make_unique<SpriteAtlas>();
    atlas->width = AtlasSide(width);
    atlas->height = AtlasSide(height);
    // Spares are 256 x 256, so one side above 256 is enough to need a texture of its own size.
    const bool large = width > kSpareSize || height > kSpareSize;
    if (!large && !m_spareAtlases.empty()) {
        atlas->texture = m_spareAtlases.back();
        m_spareAtlases.pop_back();
    } else {
        atlas->texture = m_maker(atlas->width, atlas->height);
    }
    if (!atlas->texture)
        return false;
    // A device whose textures are smaller than the atlas cannot hold its cells.
    if (atlas->texture->m_w < uint32_t(atlas->width) ||
        atlas->texture->m_h < uint32_t(atlas->height)) {
        // SpriteAtlas does not free its texture, so it is given up here; a rejected spare goes
        // back to the pool.
        DropAtlas(*atlas);
        return false;
    }
    const int widthClass = bucket / 5;
    const int heightClass = bucket % 5;
    // Class 4 makes the cell span the whole side. Bucket 8 gives 64 x 256 cells, hence 4 columns
    // and 1 row in a 256 x 256 atlas.
    atlas->cellWidth = widthClass == 4 ? atlas->width : 32 << widthClass;
    atlas->cellHeight = heightClass == 4 ? atlas->height : 32 << heightClass;
    // The cells tile the atlas and each is written whole when it is taken, so the texture is
    // not cleared here: that would write every texel a second time.
    atlas->columns = atlas->width / atlas->cellWidth;
    atlas->rows = atlas->height / atlas->cellHeight;
    atlas->cells.resize(size_t(atlas->columns) * size_t(atlas->rows));
    for (int r = 0; r < atlas->rows; ++r)
        for (int c = 0; c < atlas->columns; ++c) {
            AtlasCell& cell = atlas->cells[size_t(r) * size_t(atlas->columns) + size_t(c)];
            cell.x = c * atlas->cellWidth;
            cell.y = r * atlas->cellHeight;
            cell.left = float(cell.x) / float(atlas->width);
            cell.top = float(cell.y) / float(atlas->height);
        }
    m_atlasBuckets[bucket].push_back(std::move(atlas));
    return true;
}

void CSpriteAtlasCache::DropAtlas(SpriteAtlas& atlas) {
    if (!atlas.texture)
        return;
    if (atlas.texture->m_useCount > 0)
        m_spareAtlases.push_back(atlas.texture);
    else
        delete atlas.texture;
    // Cleared so that a second call for the same atlas does nothing.
    atlas.texture = nullptr;
}

uint32_t CSpriteAtlasCache::PurgeSpriteCache() {
    const uint32_t now = Now();
    for (auto& bucket : m_atlasBuckets) {
        // The predicate also releases the texture, because erasing the unique_ptr frees only the
        // SpriteAtlas. An atlas stays while any of its cells was used within the purge time.
        auto idle = [&](std::unique_ptr<SpriteAtlas>& atlas) {
            if (now - atlas->lastUse <= g_purgeTime)
                return false;
            DropAtlas(*atlas);
            return true;
        };
        bucket.erase(std::remove_if(bucket.begin(), bucket.end(), idle), bucket.end());
    }
    return now - g_purgeTime;
}

void CSpriteAtlasCache::ClearSpriteCache() {
    for (auto& bucket : m_atlasBuckets) {
        for (auto& atlas : bucket)
            DropAtlas(*atlas);
        bucket.clear();
    }
}

void CSpriteAtlasCache::ForgetSerials(uint64_t first, uint64_t last) {
    for (auto& bucket : m_atlasBuckets)
        for (auto& atlas : bucket)
            for (AtlasCell& cell : atlas->cells) {
                const bool imageGone = cell.imageSerial >= first && cell.imageSerial <= last;
                // Serial 0 stands for no palette and must not match, even for a range that starts
                // at 0.
                const bool paletteGone =
                    cell.paletteSerial && cell.paletteSerial >= first && cell.paletteSerial <= last;
                if (!imageGone && !paletteGone)
                    continue;
                cell.image = nullptr;
                cell.palette = nullptr;
                cell.imageSerial = 0;
                cell.paletteSerial = 0;
                // The cell is free at once, without waiting out the idle time. Its position is
                // kept, and its texels stay until the next picture overwrites them.
                cell.used = false;
            }
}
