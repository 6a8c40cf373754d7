#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "files/res.h"

// 256 colours in the display's pixel format, as the palette sprite frames index them.
struct SprPalette {
    static constexpr size_t kEntries = 256;
    static constexpr size_t kFileBytes = 1024; // 256 x (red, green, blue, unused)
    uint32_t colors[kEntries] = {};
    uint64_t serial = 0; // new at every conversion: caches key on it with the address
};

// Converts the 1024 bytes of a palette through the device link; false without the link.
bool ConvertSprPalette(const uint8_t* entries, SprPalette& palette);

// A palette file ("pal"): 256 colours alone, to recolour a sprite.
class CPaletteRes : public CRes {
public:
    ~CPaletteRes() override;
    std::unique_ptr<CRes> Clone() const override;
    bool Load(const char* path) override;
    // A file shorter than the 1024 bytes of a palette gives the colours it holds and zero for
    // the rest.
    bool LoadFromBuffer(const uint8_t* data, size_t size);

    SprPalette m_palette;
};

// Installs the sprite and palette loaders in the resource manager.
void RegisterSpriteResources();
