#pragma once
// A picture in memory in one pixel format: the layer's off-screen surfaces and the copies of the
// render target. Pixels are rows top-down, pitch in bytes.

#include <cstdint>
#include <vector>

#include "platform/gpu/gpu_defs.h"

namespace gpu {

class Surface {
public:
    // Null pixels when w or h is 0 or the format has no whole bytes per pixel.
    Surface(uint32_t w, uint32_t h, const PixelFormat& format);

    uint32_t Width() const { return m_width; }
    uint32_t Height() const { return m_height; }
    const PixelFormat& Format() const { return m_format; }
    uint32_t Pitch() const { return m_pitch; }
    uint8_t* Pixels() { return m_pixels.data(); }
    const uint8_t* Pixels() const { return m_pixels.data(); }
    bool Empty() const { return m_pixels.empty(); }

    void SetColorKey(uint32_t key) {
        m_hasKey = true;
        m_key = key;
    }
    bool HasColorKey() const { return m_hasKey; }
    uint32_t ColorKey() const { return m_key; }

    uint32_t GetPixel(uint32_t x, uint32_t y) const;
    void SetPixel(uint32_t x, uint32_t y, uint32_t value);

    // Fills the rectangle (null: the whole surface), clipped to the surface.
    void Fill(const Rect* rect, uint32_t value);
    // Copies src's rectangle into dst's rectangle of this surface, stretching by nearest pixel,
    // clipped to this surface. With useKey, source pixels equal to the source's colour key are
    // skipped. The formats must match; false when they do not or a rectangle is empty.
    bool Blt(const Rect& dst, const Surface& src, const Rect& srcRect, bool useKey);

private:
    uint32_t m_width = 0;
    uint32_t m_height = 0;
    PixelFormat m_format;
    uint32_t m_pitch = 0;
    std::vector<uint8_t> m_pixels;
    bool m_hasKey = false;
    uint32_t m_key = 0;
};

// 0xAARRGGBB to a format, dropping the low bits of each channel.
uint32_t ArgbToPixel(uint32_t argb, const PixelFormat& format);

// A pixel of a format to 0xAARRGGBB with channels widened by repeating their top bits (a format
// without alpha gives alpha 255), for many pixels of one format: each channel's shift and
// widening are worked out once, so that converting a whole texture costs a few table reads a
// pixel.
class PixelToArgbConverter {
public:
    explicit PixelToArgbConverter(const PixelFormat& format);
    uint32_t operator()(uint32_t pixel) const {
        return Channel(m_a, pixel, 0xFF) << 24 | Channel(m_r, pixel, 0) << 16 |
               Channel(m_g, pixel, 0) << 8 | Channel(m_b, pixel, 0);
    }

private:
    struct Part {
        uint32_t mask = 0;
        int shift = 0;
        int bits = 0;
        uint8_t widened[128] = {}; // channels below 8 bits, by value
    };
    static uint32_t Channel(const Part& c, uint32_t pixel, uint32_t none) {
        if (c.mask == 0)
            return none;
        const uint32_t v = (pixel & c.mask) >> c.shift;
        return c.bits >= 8 ? (v >> (c.bits - 8)) & 0xFF : c.widened[v];
    }
    static Part Make(uint32_t mask);

    Part m_a, m_r, m_g, m_b;
};

} // namespace gpu
