// Pictures from arbitrary bytes through the picture resource (Windows bitmap, Targa, JPEG) and
// the emblem path (inflate, then the bitmap): a picture that loads holds exactly its pixels.
#include <cstddef>
#include <cstdint>

#include "files/bitmap_res.h"
#include "files/emblem_res.h"

namespace {

void Check(const CBitmapRes& bitmap) {
    if (bitmap.m_width <= 0 || bitmap.m_height <= 0 ||
        bitmap.m_pixels.size() != size_t(bitmap.m_width) * size_t(bitmap.m_height))
        __builtin_trap();
    (void)bitmap.GetPixel(bitmap.m_width - 1, bitmap.m_height - 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (const char* name : {"fuzz.bmp", "fuzz.tga", "fuzz.jpg"}) {
        CBitmapRes bitmap;
        if (bitmap.LoadFromBuffer(name, data, size, false))
            Check(bitmap);
    }
    CEmblemRes emblem;
    if (emblem.LoadFromData(data, size)) {
        if (emblem.m_bitmap.m_width > 24 || emblem.m_bitmap.m_height > 24)
            __builtin_trap();
        if (emblem.m_bitmap.m_pixels.size() <
            size_t(emblem.m_bitmap.m_width) * size_t(emblem.m_bitmap.m_height))
            __builtin_trap();
    }
    return 0;
}
