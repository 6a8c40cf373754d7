/*
 * Decodes a Targa file held in memory into 0xAARRGGBB pixels. The header is checked first, then
 * the data size is weighed against the picture size, and only then is memory taken. One loop fills
 * the picture through two helpers that share the read position: readPixel advances it, and store
 * places the pixel.
 */
#include "files/tga_decode.h"

namespace {

constexpr size_t kHeader = 18;

} // namespace

bool DecodeTga(const uint8_t* data, size_t size, Picture& out) {
    if (!data || size < kHeader)
        return false;
    const uint8_t idLength = data[0];
    if (data[1] != 0 || (data[2] != 2 && data[2] != 10))
        return false;
    const bool rle = data[2] == 10;
    const int32_t width = int32_t(data[12] | data[13] << 8);
    const int32_t height = int32_t(data[14] | data[15] << 8);
    const size_t bpp = data[16] == 32 ? 4 : 3;
    // Both sides are 16-bit values, so the product is at most 65535 * 65535, which fits even a
    // 32-bit size_t.
    if (width <= 0 || height <= 0 || size_t(width) * size_t(height) > kMaxPicturePixels)
        return false;
    size_t pos = kHeader + idLength;
    if (pos > size)
        return false;
    // Refuse before allocating: the data cannot hold more pixels than this.
    const size_t left = size - pos;
    const size_t need = size_t(width) * size_t(height);
    // The densest run packet spends 1 + bpp bytes on 128 pixels. With bpp 3 and 10 bytes left, 10
    // / 4 * 128 + 128 allows 384 pixels; the added 128 makes up for the division rounding down.
    if (rle ? need > left / (1 + bpp) * 128 + 128 : need > left / bpp)
        return false;

    Picture pic;
    pic.width = width;
    pic.height = height;
    pic.pixels.resize(size_t(width) * size_t(height));
    const size_t total = pic.pixels.size();
    auto readPixel = [&](uint32_t& v) -> bool {
        if (size - pos < bpp)
            return false;
        const uint8_t* p = data + pos;
        uint32_t a = bpp == 4 ? p[3] : 0xFF;
        // The file stores blue, green, red and then alpha.
        v = a << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
        pos += bpp;
        return true;
    };
    auto store = [&](size_t index, uint32_t v) {
        size_t x = index % size_t(width), row = index / size_t(width);
        // The game's pictures are laid out for rows stored bottom first, so the origin bit
        // of the descriptor is not looked at.
        size_t y = size_t(height) - 1 - row;
        // Rows are flipped: in a picture 4 rows high, stored row 0 lands in row 3.
        pic.pixels[y * size_t(width) + x] = v;
    };
    size_t index = 0;
    while (index < total) {
        if (!rle) {
            uint32_t v;
            if (!readPixel(v))
                return false;
            store(index++, v);
            continue;
        }
        if (pos >= size)
            return false;
        const uint8_t packet = data[pos++];
        // The low seven bits hold the count less one, so 0x00 means 1 pixel and 0xFF a run of 128.
        size_t count = (packet & 0x7F) + 1u;
        // A packet that runs past the picture is cut at its end.
        if (count > total - index)
            count = total - index;
        if (packet & 0x80) {
            uint32_t v;
            if (!readPixel(v))
                return false;
            for (size_t i = 0; i < count; ++i)
                store(index++, v);
        } else {
            for (size_t i = 0; i < count; ++i) {
                uint32_t v;
                if (!readPixel(v))
                    return false;
                store(index++, v);
            }
        }
    }
    out = std::move(pic);
    return true;
}
