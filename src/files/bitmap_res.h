#pragma once
// Pictures as resources: Windows bitmaps, Targa and JPEG pictures, decoded to 32-bit pixels
// 0xAARRGGBB, rows top first.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "files/res.h"

class CBitmapRes : public CRes {
public:
    std::unique_ptr<CRes> Clone() const override;
    bool Load(const char* path) override;
    void Reset() override;
    // Picks the decoder by the extension of name.
    virtual bool LoadFromBuffer(const char* name, const uint8_t* data, size_t size, bool emblem);

    // Width w, height h, every pixel 0xFFFFFFFF.
    void Create(int w, int h);
    // 0xFF0000 outside the picture.
    uint32_t GetPixel(int x, int y) const;
    void MakeTinted(int kind);
    void FreeTinted();

    int32_t m_alpha = 0; // 1 after a Targa picture: its pixels carry alpha
    int32_t m_width = 0;
    int32_t m_height = 0;
    std::vector<uint32_t> m_pixels;
    std::vector<uint32_t> m_tinted;
};

// Installs the picture and emblem loaders in the resource manager.
void RegisterPictureResources();
