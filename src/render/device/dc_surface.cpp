/*
 * Draws onto either a surface of its own or the renderer's back buffer, as the constructor chose.
 * Pixel access is bracketed by Open, which describes the target as a canvas, and Close, which
 * unlocks the back buffer. GetDC keeps that bracket open until ReleaseDC. On an owned surface,
 * copies and fills go to CSurface instead.
 */
#include "render/device/dc_surface.h"

#include <algorithm>
#include <cstring>

#include "render/device/device.h"
#include "render/device/renderer.h"

namespace {

uint32_t ScreenPixel(COLORREF colour) {
    return g_device.ColorToPixel(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

// Clips each pixel, so callers may pass areas that reach outside the canvas. The pitch counts
// bytes, and any pixel size other than 4 is written as 16 bits.
void PutPixel(const text::Canvas& canvas, int x, int y, uint32_t value) {
    if (x < 0 || y < 0 || x >= canvas.width || y >= canvas.height)
        return;
    uint8_t* at = static_cast<uint8_t*>(canvas.pixels) + size_t(y) * size_t(canvas.pitch) +
                  size_t(x) * size_t(canvas.bytesPerPixel);
    if (canvas.bytesPerPixel == 4) {
        std::memcpy(at, &value, 4);
    } else {
        const uint16_t v = uint16_t(value);
        std::memcpy(at, &v, 2);
    }
}

} // namespace

// A negative size would become a huge unsigned one, so the surface gets 0 instead.
CDCSurface::CDCSurface(int w, int h)
    : m_width(w), m_height(h),
      m_surface(std::make_unique<CSurface>(uint32_t(std::max(w, 0)), uint32_t(std::max(h, 0)))) {
    m_hdc.toPixel = ScreenPixel;
}

CDCSurface::CDCSurface(int w, int h, CRenderer* backBuffer)
    : m_width(w), m_height(h), m_backBuffer(backBuffer) {
    m_hdc.toPixel = ScreenPixel;
}

CDCSurface::~CDCSurface() {
    // A context still out would otherwise leave the back buffer locked.
    if (m_dcOut)
        Close();
}

// On false the canvas is left as it was. A 16-bit lock gives 2 bytes per pixel.
bool CDCSurface::Open(text::Canvas& canvas) {
    if (m_backBuffer) {
        const bool locked = m_backBuffer->LockBackBuffer();
        if (!m_backBuffer->m_device || !locked || !m_backBuffer->m_lockedPixels)
            return false;
        // The locked copy has the size of the device's target.
        canvas =
            text::Canvas{m_backBuffer->m_lockedPixels, int(m_backBuffer->m_device->TargetWidth()),
                         int(m_backBuffer->m_device->TargetHeight()), m_backBuffer->m_lockedPitch,
                         m_backBuffer->m_lockedBitsPerPixel / 8};
        return true;
    }
    gpu::Surface* s = m_surface ? m_surface->Gpu() : nullptr;
    if (!s || s->Empty())
        return false;
    canvas = text::Canvas{s->Pixels(), int(s->Width()), int(s->Height()), int(s->Pitch()),
                          int(s->Format().BytesPerPixel())};
    return true;
}

void CDCSurface::Close() {
    if (m_backBuffer)
        m_backBuffer->UnlockBackBuffer(true);
}

void CDCSurface::Resize(int w, int h) {
    if (m_backBuffer || !m_surface)
        return;
    // The surface is remade when either side is too small: from 100 x 50, a request for 80 x 60
    // gives 80 x 60, while 90 x 40 changes nothing.
    if (int(m_surface->m_w) < w || int(m_surface->m_h) < h) {
        m_surface->Create(uint32_t(w), uint32_t(h));
        m_width = w;
        m_height = h;
    }
}

bool CDCSurface::GetDC(DCHandle*& hdc) {
    // One context at a time: the flag is tested first, so a second request does not lock again.
    if (m_dcOut || !Open(m_hdc.canvas))
        return false;
    m_dcOut = true;
    hdc = &m_hdc;
    return true;
}

void CDCSurface::ReleaseDC(DCHandle* hdc) {
    // A foreign handle or a second release is ignored, which keeps each Close paired with one
    // Open.
    if (!m_dcOut || hdc != &m_hdc)
        return;
    m_dcOut = false;
    Close();
}

void CDCSurface::CopyPixels(int x, int y, int w, int h, const uint32_t* pixels, bool skipKey) {
    if (!m_backBuffer) {
        if (m_surface)
            m_surface->Update(x, y, w, h, pixels, skipKey, 0);
        return;
    }
    text::Canvas canvas;
    if (!pixels || w <= 0 || h <= 0 || !Open(canvas))
        return;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            const uint32_t v = pixels[size_t(j) * size_t(w) + size_t(i)];
            // The key is compared with all 32 bits before conversion, so 0x00FF00FF is still
            // drawn.
            if (skipKey && v == kDCTransparent)
                continue;
            PutPixel(canvas, x + i, y + j,
                     g_device.ColorToPixel(v >> 16 & 0xFF, v >> 8 & 0xFF, v & 0xFF));
        }
    Close();
}

void CDCSurface::BlitFrom(int x, int y, int w, int h, CDC* source) {
    auto* from = dynamic_cast<CDCSurface*>(source);
    // The cast yields null for a null source or another kind of context. A back buffer context
    // owns no surface, so it cannot be a source either.
    if (!from || !from->m_surface || !from->m_surface->Gpu() || w <= 0 || h <= 0)
        return;
    const gpu::Surface& src = *from->m_surface->Gpu();
    const gpu::Rect srcRect{0, 0, w, h};
    const gpu::Rect dstRect{x, y, x + w, y + h};
    if (m_backBuffer) {
        if (gpu::Device* gpu = g_device.Gpu())
            gpu->BltToTarget(src, srcRect, dstRect, true);
    } else if (m_surface && m_surface->Gpu()) {
        m_surface->Gpu()->Blt(dstRect, src, srcRect, true);
    }
}

void CDCSurface::DrawSprite(int, int, const CSprRes*, const ActMotion*, const uint32_t*) {}

void CDCSurface::DrawTexture(int x, int y, CTexture* texture, int sx, int sy, int w, int h,
                             bool mirror, int scaleX, int scaleY) {
    // Only format 0 is read, its texels taken as 1-5-5-5 pixels.
    if (!texture || !texture->Gpu() || texture->m_format != 0)
        return;
    text::Canvas canvas;
    if (!Open(canvas))
        return;
    const gpu::Surface& texels = texture->Gpu()->Read();
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            // Mirroring reverses the columns within the source area: with sx 8 and w 4, the first
            // column drawn reads texel 11.
            const int tx = sx + (mirror ? w - 1 - i : i), ty = sy + j;
            if (tx < 0 || ty < 0 || tx >= int(texels.Width()) || ty >= int(texels.Height()))
                continue;
            const uint32_t t = texels.GetPixel(uint32_t(tx), uint32_t(ty));
            // The top bit marks an opaque texel; others leave the target unchanged.
            if (!(t & 0x8000))
                continue;
            // Five bits widen to eight by a shift, so 31 becomes 248.
            const uint32_t value =
                g_device.ColorToPixel(((t >> 10) & 31) << 3, ((t >> 5) & 31) << 3, (t & 31) << 3);
            // Each texel fills a block of scaleX x scaleY: at scaleX 2, column 3 covers x + 6 and
            // x + 7. A scale of 0 or less draws nothing.
            for (int b = 0; b < scaleY; ++b)
                for (int a = 0; a < scaleX; ++a)
                    PutPixel(canvas, x + i * scaleX + a, y + j * scaleY + b, value);
        }
    Close();
}

void CDCSurface::Fill(const RECT* rect, uint32_t colour) {
    if (!m_backBuffer) {
        if (m_surface)
            m_surface->ClearSurface(rect, colour);
        return;
    }
    text::Canvas canvas;
    if (!Open(canvas))
        return;
    // The alpha byte of the colour is ignored here.
    const uint32_t value = ScreenPixel(colour);
    const RECT all{0, 0, canvas.width, canvas.height};
    // Right and bottom are exclusive, and whatever lies outside the canvas is dropped by PutPixel.
    const RECT& r = rect ? *rect : all;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            PutPixel(canvas, x, y, value);
    Close();
}

void CDCSurface::Draw(int x, int y, int w, int h, uint32_t colour) {
    // The back buffer is where the picture already is.
    if (!m_backBuffer && m_surface)
        m_surface->DrawSurface(x, y, w, h, colour);
}
