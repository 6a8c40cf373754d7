/*
 * Decodes a JPEG to blue-green-red bytes, then packs each pixel as opaque alpha, red, green, blue,
 * or as the transparent key.
 */
#include "files/jpeg_decode.h"

#include "platform/jpeg/jpeg_decoder.h"

uint32_t JpegPixel(uint8_t blue, uint8_t green, uint8_t red) {
    // JPEG is lossy, so magenta may come back slightly off: red 254, green 3, blue 255 still
    // matches.
    if (red >= 254 && green <= 3 && blue >= 254)
        return kJpegTransparentKey;
    return 0xFF000000u | uint32_t(red) << 16 | uint32_t(green) << 8 | blue;
}

bool DecodeJpg(const uint8_t* data, size_t size, Picture& out) {
    int w = 0, h = 0;
    std::vector<uint8_t> bgr;
    if (!platform::DecodeJpegBgr(data, size, w, h, bgr) || w <= 0 || h <= 0)
        return false;
    Picture pic;
    pic.width = w;
    pic.height = h;
    pic.pixels.resize(size_t(w) * size_t(h));
    for (size_t i = 0; i < pic.pixels.size(); ++i)
        pic.pixels[i] = JpegPixel(bgr[i * 3], bgr[i * 3 + 1], bgr[i * 3 + 2]);
    out = std::move(pic);
    return true;
}
