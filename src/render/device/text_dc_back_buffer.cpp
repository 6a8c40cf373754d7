#include "render/device/text_dc_back_buffer.h"

#include <cstring>

#include "render/device/dc_surface.h"
#include "render/device/device.h"
#include "render/device/renderer.h"
#include "render/device/text_dc.h"

int TextOutBackBuffer(int x, int y, const char* text, COLORREF colour) {
    if (!g_renderer || !text)
        return 0;
    CDCSurface backBuffer(int(g_device.m_width), int(g_device.m_height), g_renderer);
    CTextDC dc(&backBuffer);
    dc.SetFont(0, 12, false);
    dc.SetTextColor(colour);
    dc.TextOutBytes(x, y, text, std::strlen(text));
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
