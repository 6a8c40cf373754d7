#include "render/device/text_dc_back_buffer.h"

#include <algorithm>
#include <cstring>

#include "render/device/dc_surface.h"
#include "render/device/device.h"
#include "render/device/renderer.h"
#include "render/device/text_dc.h"

int TextOutBackBuffer(int x, int y, const char* text, COLORREF colour) {
    const TextPass pass{0, 0, colour};
    return TextOutBackBufferPasses(x, y, text, &pass, 1);
}

namespace {

// A pixel of the screen format that no pass draws in, so that the stamp's untouched pixels can
// be told from its ink. The passes take at most `count` pixels, so one of the first count + 1
// distinct tries is free.
uint32_t FreeKey(const TextPass* passes, size_t count) {
    auto taken = [&](uint32_t key) {
        for (size_t i = 0; i < count; ++i) {
            const COLORREF c = passes[i].colour;
            if (g_device.ColorToPixel(GetRValue(c), GetGValue(c), GetBValue(c)) == key)
                return true;
        }
        return false;
    };
    uint32_t key = g_device.ColorToPixel(255, 0, 255);
    for (uint32_t n = 1; taken(key) && n < 256; ++n)
        key = g_device.ColorToPixel((n * 97) & 0xFF, (n * 57 + 128) & 0xFF, (n * 31 + 64) & 0xFF);
    return key;
}

} // namespace

int TextOutBackBufferPasses(int x, int y, const char* text, const TextPass* passes, size_t count) {
    if (!g_renderer || !g_renderer->m_device || !text || !passes || count == 0)
        return 0;
    gpu::Device& target = *g_renderer->m_device;
    int left = 0, top = 0, right = 0, bottom = 0;
    for (size_t i = 0; i < count; ++i) {
        left = std::min(left, passes[i].dx);
        right = std::max(right, passes[i].dx);
        top = std::min(top, passes[i].dy);
        bottom = std::max(bottom, passes[i].dy);
    }
    // The text's box on the screen, with a margin for glyphs that overhang.
    const SIZE size = MeasureTextBackBuffer(text, 0, 0, 12, false);
    constexpr int kMargin = 8;
    const int tw = int(target.TargetWidth()), th = int(target.TargetHeight());
    const gpu::Rect box{std::clamp(x + left - kMargin, 0, tw), std::clamp(y + top - kMargin, 0, th),
                        std::clamp(x + right + int(size.cx) + kMargin, 0, tw),
                        std::clamp(y + bottom + std::max(int(size.cy), 12) + kMargin, 0, th)};
    if (box.right <= box.left || box.bottom <= box.top)
        return 0;
    // The passes are stamped onto a surface of the box's size that holds a colour no pass
    // draws in, and only the stamped pixels go onto the finished frame: the frame is never read
    // back, and every pixel the text leaves alone stays as it was.
    const int bw = box.right - box.left, bh = box.bottom - box.top;
    CDCSurface stamp(bw, bh);
    gpu::Surface* pixels = stamp.Surface() ? stamp.Surface()->Gpu() : nullptr;
    if (!pixels)
        return 0;
    const uint32_t key = FreeKey(passes, count);
    pixels->SetColorKey(key);
    pixels->Fill(nullptr, key);
    {
        CTextDC dc(&stamp);
        dc.SetFont(0, 12, false);
        const size_t length = std::strlen(text);
        for (size_t i = 0; i < count; ++i) {
            dc.SetTextColor(passes[i].colour);
            dc.TextOutBytes(x - box.left + passes[i].dx, y - box.top + passes[i].dy, text, length);
        }
    }
    const gpu::Rect from{0, 0, bw, bh};
    target.BltToTarget(*pixels, from, box, true);
    return 0;
}

SIZE MeasureTextBackBuffer(const char* text, size_t length, int kind, int height, bool bold) {
    SIZE size;
    if (!text || !*text)
        return size;
    // Measuring needs the font only, not the pixels, so the back buffer is not read back.
    CTextDC dc(nullptr);
    dc.SetFont(kind, height, bold);
    dc.GetTextExtent(text, length ? length : std::strlen(text), size);
    return size;
}
