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

int TextOutBackBufferPasses(int x, int y, const char* text, const TextPass* passes, size_t count) {
    if (!g_renderer || !text || !passes || count == 0)
        return 0;
    int left = 0, top = 0, right = 0, bottom = 0;
    for (size_t i = 0; i < count; ++i) {
        left = std::min(left, passes[i].dx);
        right = std::max(right, passes[i].dx);
        top = std::min(top, passes[i].dy);
        bottom = std::max(bottom, passes[i].dy);
    }
    CDCSurface backBuffer(int(g_device.m_width), int(g_device.m_height), g_renderer);
    // Only what the text covers is read back from the device and written again: a whole screen
    // each time made every stamp cost a frame. The margin takes in glyphs that overhang.
    const SIZE size = MeasureTextBackBuffer(text, 0, 0, 12, false);
    constexpr int kMargin = 8;
    backBuffer.LimitToArea(RECT{x + left - kMargin, y + top - kMargin,
                                x + right + int(size.cx) + kMargin,
                                y + bottom + std::max(int(size.cy), 12) + kMargin});
    CTextDC dc(&backBuffer);
    dc.SetFont(0, 12, false);
    const size_t length = std::strlen(text);
    for (size_t i = 0; i < count; ++i) {
        dc.SetTextColor(passes[i].colour);
        dc.TextOutBytes(x + passes[i].dx, y + passes[i].dy, text, length);
    }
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
