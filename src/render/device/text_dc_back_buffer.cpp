#include "render/device/text_dc_back_buffer.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "render/device/dc_surface.h"
#include "render/device/device.h"
#include "render/device/font_mgr.h"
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

// The last stamp with what it was made from. The login screen stamps the same build serial at
// every drawn frame: stamping it again (a surface, its fill, five passes of glyphs) would give
// the same pixels.
struct KeptStamp {
    std::string text;
    std::vector<TextPass> passes;
    int originX = 0, originY = 0, width = 0, height = 0;
    gpu::PixelFormat format;
    const text::TextFont* font = nullptr;
    std::unique_ptr<CDCSurface> surface;

    bool Holds(std::string_view t, const TextPass* p, size_t count, int ox, int oy, int w, int h,
               const gpu::PixelFormat& f, const text::TextFont* face) const {
        if (!surface || text != t || passes.size() != count || originX != ox || originY != oy ||
            width != w || height != h || !(format == f) || font != face)
            return false;
        for (size_t i = 0; i < count; ++i)
            if (passes[i].dx != p[i].dx || passes[i].dy != p[i].dy ||
                passes[i].colour != p[i].colour)
                return false;
        return true;
    }
};

KeptStamp& Kept() {
    static KeptStamp kept;
    return kept;
}

// The passes stamped onto a new surface of w x h, over a colour no pass draws in; null when no
// surface can be had.
std::unique_ptr<CDCSurface> Stamp(int ox, int oy, int w, int h, const char* text, size_t length,
                                  const TextPass* passes, size_t count) {
    auto stamp = std::make_unique<CDCSurface>(w, h);
    gpu::Surface* pixels = stamp->Surface() ? stamp->Surface()->Gpu() : nullptr;
    if (!pixels)
        return nullptr;
    const uint32_t key = FreeKey(passes, count);
    pixels->SetColorKey(key);
    pixels->Fill(nullptr, key);
    CTextDC dc(stamp.get());
    dc.SetFont(0, 12, false);
    for (size_t i = 0; i < count; ++i) {
        dc.SetTextColor(passes[i].colour);
        dc.TextOutBytes(ox + passes[i].dx, oy + passes[i].dy, text, length);
    }
    return stamp;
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
    const size_t length = std::strlen(text);
    CTextDC measure(nullptr);
    measure.SetFont(0, 12, false);
    SIZE size;
    measure.GetTextExtent(text, length, size);
    constexpr int kMargin = 8;
    const int tw = int(target.TargetWidth()), th = int(target.TargetHeight());
    const gpu::Rect box{std::clamp(x + left - kMargin, 0, tw), std::clamp(y + top - kMargin, 0, th),
                        std::clamp(x + right + int(size.cx) + kMargin, 0, tw),
                        std::clamp(y + bottom + std::max(int(size.cy), 12) + kMargin, 0, th)};
    if (box.right <= box.left || box.bottom <= box.top)
        return 0;
    // The passes are stamped onto a surface of the box's size that holds a colour no pass
    // draws in, and only the stamped pixels go onto the finished frame: the frame is never read
    // back, and every pixel the text leaves alone stays as it was. The glyphs come from the font
    // the passes draw in, so that font is part of what the kept stamp was made from.
    const int bw = box.right - box.left, bh = box.bottom - box.top;
    const int ox = x - box.left, oy = y - box.top;
    const gpu::PixelFormat format = g_device.m_screenFormat;
    const text::TextFont* font = g_fontMgr.GetFont(measure.m_kind, measure.m_height,
                                                   measure.m_charset, measure.m_bold != 0);
    KeptStamp& kept = Kept();
    const std::string_view view(text, length);
    if (!kept.Holds(view, passes, count, ox, oy, bw, bh, format, font)) {
        kept.surface = Stamp(ox, oy, bw, bh, text, length, passes, count);
        if (!kept.surface)
            return 0;
        kept.text.assign(view);
        kept.passes.assign(passes, passes + count);
        kept.originX = ox;
        kept.originY = oy;
        kept.width = bw;
        kept.height = bh;
        kept.format = format;
        kept.font = font;
    }
    const gpu::Rect from{0, 0, bw, bh};
    target.BltToTarget(*kept.surface->Surface()->Gpu(), from, box, true);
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
