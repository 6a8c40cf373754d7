/*
 * Keeps pixels in memory as rows without padding, and fills, copies and converts them. Fill and
 * Blt trim their destination with ClipRect; Blt then moves raw values through GetPixel and
 * SetPixel, so it needs equal formats on both sides. Colour conversion works channel by channel
 * from the masks: Widen expands a channel to 8 bits and feeds the converter's tables, and Narrow
 * cuts it back for ArgbToPixel.
 */
#include "platform/gpu/gpu_surface.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace gpu {

Surface::Surface(uint32_t w, uint32_t h, const PixelFormat& format) : m_format(format) {
    uint32_t bpp = format.BytesPerPixel();
    // Leaving here allocates nothing; other pixel sizes, such as 3 bytes, have no case in GetPixel
    // and SetPixel.
    if (w == 0 || h == 0 || (bpp != 1 && bpp != 2 && bpp != 4))
        return;
    m_width = w;
    m_height = h;
    m_pitch = w * bpp;
    m_pixels.assign(size_t(m_pitch) * h, 0);
}

uint32_t Surface::GetPixel(uint32_t x, uint32_t y) const {
    // A negative coordinate passed in wraps to a huge unsigned value and is caught here too. The 0
    // returned looks the same as a stored 0.
    if (x >= m_width || y >= m_height)
        return 0;
    const uint8_t* p = m_pixels.data() + size_t(y) * m_pitch;
    switch (m_format.BytesPerPixel()) {
    case 1:
        return p[x];
    case 2: {
        uint16_t v;
        // Copying the bytes avoids an unaligned or wrongly typed read; the value is in the
        // machine's byte order.
        std::memcpy(&v, p + x * 2, 2);
        return v;
    }
    default: {
        uint32_t v;
        std::memcpy(&v, p + x * 4, 4);
        return v;
    }
    }
}

void Surface::SetPixel(uint32_t x, uint32_t y, uint32_t value) {
    if (x >= m_width || y >= m_height)
        return;
    uint8_t* p = m_pixels.data() + size_t(y) * m_pitch;
    switch (m_format.BytesPerPixel()) {
    case 1:
        // Bits above the pixel's size are dropped, here and in the 16-bit case.
        p[x] = static_cast<uint8_t>(value);
        break;
    case 2: {
        uint16_t v = static_cast<uint16_t>(value);
        std::memcpy(p + x * 2, &v, 2);
        break;
    }
    default:
        std::memcpy(p + x * 4, &value, 4);
        break;
    }
}

// Trims r in place and returns false if nothing is left. {-3, 0, 5, 4} on a 4 by 4 surface becomes
// {0, 0, 4, 4}.
static bool ClipRect(Rect& r, uint32_t w, uint32_t h) {
    r.left = std::max(r.left, 0);
    r.top = std::max(r.top, 0);
    r.right = std::min<int32_t>(r.right, static_cast<int32_t>(w));
    r.bottom = std::min<int32_t>(r.bottom, static_cast<int32_t>(h));
    return r.left < r.right && r.top < r.bottom;
}

void Surface::Fill(const Rect* rect, uint32_t value) {
    Rect r = rect ? *rect : Rect{0, 0, int32_t(m_width), int32_t(m_height)};
    if (Empty() || !ClipRect(r, m_width, m_height))
        return;
    // A row at a time, each pixel's bytes as SetPixel writes them.
    const uint32_t bpp = m_format.BytesPerPixel();
    uint8_t pixel[4];
    if (bpp == 1) {
        pixel[0] = static_cast<uint8_t>(value);
    } else if (bpp == 2) {
        const uint16_t v = static_cast<uint16_t>(value);
        std::memcpy(pixel, &v, 2);
    } else {
        std::memcpy(pixel, &value, 4);
    }
    // If all bytes of the pixel match, as in 0xFFFF or 0, memset can write the row; 0x1234 must go
    // pixel by pixel. One-byte pixels skip the loop and always use memset.
    bool oneByte = true;
    for (uint32_t k = 1; k < bpp; ++k)
        oneByte = oneByte && pixel[k] == pixel[0];
    const size_t count = size_t(r.right - r.left);
    for (int32_t y = r.top; y < r.bottom; ++y) {
        uint8_t* row = m_pixels.data() + size_t(y) * m_pitch + size_t(r.left) * bpp;
        if (oneByte) {
            std::memset(row, pixel[0], count * bpp);
            continue;
        }
        for (size_t x = 0; x < count; ++x)
            std::memcpy(row + x * bpp, pixel, bpp);
    }
}

bool Surface::Blt(const Rect& dst, const Surface& src, const Rect& srcRect, bool useKey) {
    if (Empty() || src.Empty() || !(src.m_format == m_format))
        return false;
    int32_t dw = dst.right - dst.left, dh = dst.bottom - dst.top;
    int32_t sw = srcRect.right - srcRect.left, sh = srcRect.bottom - srcRect.top;
    if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0)
        return false;
    // The source is refused rather than clipped, so the sampling below stays inside it.
    if (srcRect.left < 0 || srcRect.top < 0 || srcRect.right > int32_t(src.m_width) ||
        srcRect.bottom > int32_t(src.m_height))
        return false;
    Rect clipped = dst;
    // A destination wholly outside the surface counts as success with nothing to copy. dst itself
    // stays unclipped because the scaling needs its full size.
    if (!ClipRect(clipped, m_width, m_height))
        return true;
    bool key = useKey && src.m_hasKey;
    for (int32_t y = clipped.top; y < clipped.bottom; ++y) {
        // Picks the nearest source row at or before the scaled position: 2 rows stretched over 4
        // give 0, 0, 1, 1. Measuring from dst.top keeps the picture in place when its top is
        // clipped, and 64 bits keep the product from overflowing.
        uint32_t sy = srcRect.top + uint32_t(int64_t(y - dst.top) * sh / dh);
        for (int32_t x = clipped.left; x < clipped.right; ++x) {
            uint32_t sx = srcRect.left + uint32_t(int64_t(x - dst.left) * sw / dw);
            uint32_t v = src.GetPixel(sx, sy);
            if (key && v == src.m_key)
                continue;
            SetPixel(x, y, v);
        }
    }
    return true;
}

static uint32_t Widen(uint32_t pixel, uint32_t mask) {
    if (mask == 0)
        return 0;
    int shift = std::countr_zero(mask);
    int bits = std::popcount(mask);
    uint32_t v = (pixel & mask) >> shift;
    // Wide channels keep their top eight bits; ten bits lose the lowest two.
    if (bits >= 8)
        return (v >> (bits - 8)) & 0xFF;
    // Repeat the top bits into the low ones so that full intensity stays 255.
    uint32_t out = 0;
    int filled = 0;
    // For the 5-bit value 16 the first pass gives 16 and the second 16 * 32 + 16 = 528 with 10
    // bits filled; dropping the extra 2 bits returns 132.
    while (filled < 8) {
        out = (out << bits) | v;
        filled += bits;
    }
    return (out >> (filled - 8)) & 0xFF;
}

PixelToArgbConverter::Part PixelToArgbConverter::Make(uint32_t mask) {
    Part c;
    c.mask = mask;
    if (mask == 0)
        return c;
    c.shift = std::countr_zero(mask);
    c.bits = std::popcount(mask);
    // Works out every value of a narrow channel ahead, 64 entries for 6 bits. Channels of 8 bits
    // or more get no table.
    if (c.bits < 8)
        for (uint32_t v = 0; v < (1u << c.bits); ++v)
            c.widened[v] = static_cast<uint8_t>(Widen(v << c.shift, mask));
    return c;
}

PixelToArgbConverter::PixelToArgbConverter(const PixelFormat& f)
    : m_a(Make(f.aMask)), m_r(Make(f.rMask)), m_g(Make(f.gMask)), m_b(Make(f.bMask)) {}

// Truncates instead of rounding, which undoes Widen: 132 in 5 bits is 132 >> 3 = 16 again.
static uint32_t Narrow(uint32_t channel, uint32_t mask) {
    if (mask == 0)
        return 0;
    int shift = std::countr_zero(mask);
    int bits = std::popcount(mask);
    uint32_t v = bits >= 8 ? channel << (bits - 8) : channel >> (8 - bits);
    return (v << shift) & mask;
}

// 0xFF8040FF in kFormatR5G6B5 gives 0x8000 for red, 0x200 for green and 0x1F for blue, together
// 0x821F; the alpha has no mask and vanishes.
uint32_t ArgbToPixel(uint32_t argb, const PixelFormat& f) {
    return Narrow(argb >> 24, f.aMask) | Narrow((argb >> 16) & 0xFF, f.rMask) |
           Narrow((argb >> 8) & 0xFF, f.gMask) | Narrow(argb & 0xFF, f.bMask);
}

} // namespace gpu
