#pragma once
// A map's lightmaps packed 1024 to a 256 x 256 texture, each 8 x 8 tile sampled without its
// border texels.

#include <cstdint>
#include <vector>

class CGndRes;
class CTexture;

struct LightmapSlot {
    uint8_t colour[3] = {0, 0, 0}; // texel (4, 4)
    CTexture* texture = nullptr;
    float uv[4][2] = {}; // (u0, v0), (u1, v0), (u0, v1), (u1, v1)
    // intensity << 24 | c1 << 16 | c2 << 8 | c3 at texels (1, 1), (1, 5), (5, 1), (5, 5)
    uint32_t sample[4] = {0, 0, 0, 0};
};

class LightmapAtlas {
public:
    static constexpr int kTilesPerTexture = 1024;
    static constexpr int kTexturePixels = 256;

    LightmapAtlas() = default;
    ~LightmapAtlas();
    LightmapAtlas(const LightmapAtlas&) = delete;
    LightmapAtlas& operator=(const LightmapAtlas&) = delete;

    void Pack(const CGndRes& gnd);
    // Deletes the atlas textures and forgets the slots.
    void Clear();

    std::vector<LightmapSlot> m_slots;
    std::vector<CTexture*> m_textures; // owned
    int32_t m_slotCount = 0;
    int32_t m_textureCount = 0;
};
