/*
 * Packs a map's 8 by 8 lightmaps into 256 by 256 textures and records for each one a slot with its
 * texture, coordinates and a few sampled colours. Pack first clears the old contents, then fills a
 * shared pixel buffer block by block and makes one texture from each. The atlas owns the textures,
 * and both they and the slots last until the next Pack or Clear, so pointers to either must be
 * dropped by then.
 */
#include "render/world/lightmap_atlas.h"

#include <algorithm>

#include "files/ground.h"
#include "render/device/texture.h"
#include "render/device/texture_manager.h"

namespace {

constexpr int kTile = 8;
constexpr int kTilesPerRow = 32;
// Alpha-carrying texture kind: the intensity lives in the alpha byte.
constexpr int kLightmapTextureKind = 1;
static_assert(kTile * kTilesPerRow == LightmapAtlas::kTexturePixels &&
              kTilesPerRow * kTilesPerRow == LightmapAtlas::kTilesPerTexture);

// A lightmap holds 64 intensity bytes followed by 64 colour triples. Row 1, column 2 is texel 10:
// intensity at byte 10, colour at bytes 94 to 96. The result has intensity on top, then the triple
// in order.
uint32_t Texel(const GndLightmap& map, int row, int column) {
    const int i = row * kTile + column;
    const size_t c = 64 + static_cast<size_t>(i) * 3;
    return uint32_t(map[size_t(i)]) << 24 | uint32_t(map[c]) << 16 | uint32_t(map[c + 1]) << 8 |
           uint32_t(map[c + 2]);
}

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

} // namespace

LightmapAtlas::~LightmapAtlas() {
    Clear();
}

void LightmapAtlas::Clear() {
    for (CTexture* t : m_textures)
        delete t;
    m_textures.clear();
    m_slots.clear();
    m_slotCount = 0;
    m_textureCount = 0;
}

void LightmapAtlas::Pack(const CGndRes& gnd) {
    Clear();
    // A negative count is treated as none, which leaves no slots and no textures.
    const int32_t n = std::max(0, gnd.m_lightmapCount);
    m_slotCount = n;
    m_slots.assign(size_t(n), LightmapSlot{});
    // Rounds up: 1024 lightmaps fit one texture, 1025 need two. Each block therefore has at least
    // one tile.
    m_textureCount = (n + kTilesPerTexture - 1) / kTilesPerTexture;
    m_textures.reserve(size_t(m_textureCount));
    // Kept between maps: fresh memory of a texture's size faults in page by page.
    thread_local std::vector<uint32_t> buffer;
    buffer.resize(size_t(kTexturePixels) * kTexturePixels);
    GndLightmap map{};
    for (int32_t block = 0; block < m_textureCount; ++block) {
        const int32_t first = block * kTilesPerTexture;
        const int32_t last = std::min(n, first + kTilesPerTexture);
        // The tiles write their own texels; only the places of tiles the block lacks are
        // cleared: the rest of the last tile's row of tiles, then the rows below it.
        if (const int used = last - first; used < kTilesPerTexture) {
            // The buffer still holds the previous block or map. With 70 tiles used, tileRow is 2
            // and tileColumn 6: texel rows 16 to 23 are cleared from x = 48, then everything from
            // row 24 down.
            const int tileRow = used / kTilesPerRow, tileColumn = used % kTilesPerRow;
            for (int ty = 0; ty < kTile; ++ty) {
                uint32_t* row = buffer.data() + size_t(tileRow * kTile + ty) * kTexturePixels;
                std::fill(row + tileColumn * kTile, row + kTexturePixels, 0u);
            }
            const size_t below = size_t(tileRow + 1) * kTile * kTexturePixels;
            std::fill(buffer.begin() + std::ptrdiff_t(below), buffer.end(), 0u);
        }
        for (int32_t i = first; i < last; ++i) {
            // Position within its own texture: lightmap 1030 is tile 6 of the second one, at
            // column 6, row 0.
            const int k = i % kTilesPerTexture;
            const int col = k % kTilesPerRow;
            const int row = k / kTilesPerRow;
            gnd.GetLightmap(i, map);
            for (int ty = 0; ty < kTile; ++ty)
                for (int tx = 0; tx < kTile; ++tx)
                    buffer[size_t(row * kTile + ty) * kTexturePixels + size_t(col * kTile + tx)] =
                        Texel(map, ty, tx);
            LightmapSlot& slot = m_slots[size_t(i)];
            // The coordinates leave out the tile's outer ring of texels, so that filtering at a
            // face's edge does not draw in the neighbouring tile. Column 1 runs from 9/256 to
            // 15/256.
            const float u0 = Clamp01(float(col * kTile + 1) / 256.0f);
            const float u1 = Clamp01(float(col * kTile + 7) / 256.0f);
            const float v0 = Clamp01(float(row * kTile + 1) / 256.0f);
            const float v1 = Clamp01(float(row * kTile + 7) / 256.0f);
            const float uv[4][2] = {{u0, v0}, {u1, v0}, {u0, v1}, {u1, v1}};
            std::copy(&uv[0][0], &uv[0][0] + 8, &slot.uv[0][0]);
            const uint32_t centre = Texel(map, 4, 4);
            slot.colour[0] = uint8_t(centre >> 16);
            slot.colour[1] = uint8_t(centre >> 8);
            slot.colour[2] = uint8_t(centre);
            // Four samples in the same corner order as uv: low and high column of row 1, then of
            // row 5. Each keeps its intensity in the top byte.
            slot.sample[0] = Texel(map, 1, 1);
            slot.sample[1] = Texel(map, 1, 5);
            slot.sample[2] = Texel(map, 5, 1);
            slot.sample[3] = Texel(map, 5, 5);
        }
        m_textures.push_back(CTexMgr::CreateTextureFromPixels(
            kTexturePixels, kTexturePixels, buffer.data(), kLightmapTextureKind, false));
    }
    // Slots are filed by lightmap number, so dividing by the tiles per texture finds the texture:
    // slot 1030 gets the second.
    for (int32_t i = 0; i < n; ++i)
        m_slots[size_t(i)].texture = m_textures[size_t(i / kTilesPerTexture)];
}
