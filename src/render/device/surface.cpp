/*
 * Holds pictures in the screen's pixel format and blits them to the render target. Create
 * allocates the surface, Update and ClearSurface write into it, and the draw methods clip or
 * stretch it onto the screen. Creation can fail and leave no surface, so these methods test for
 * one first. The wallpaper variant stretches each new picture over its whole surface by way of a
 * temporary CSurface.
 */
#include "render/device/surface.h"

#include <algorithm>

#include "render/device/device.h"

CSurface::CSurface(uint32_t w, uint32_t h) {
    // A constructor cannot return the result, so failure shows only as a null Gpu().
    Create(w, h);
}

CSurface::CSurface(uint32_t w, uint32_t h, std::unique_ptr<gpu::Surface> surface)
    : m_w(w), m_h(h), m_surface(std::move(surface)) {}

CSurface::~CSurface() = default;

bool CSurface::Create(uint32_t w, uint32_t h) {
    // Both sides are rounded up to a multiple of 4: 801 becomes 804. On failure the new sizes
    // remain although the old surface is gone.
    m_w = (w + 3) & ~3u;
    m_h = (h + 3) & ~3u;
    m_surface.reset();
    auto s = std::make_unique<gpu::Surface>(m_w, m_h, g_device.m_screenFormat);
    if (s->Empty())
        return false;
    // Full red plus full blue is magenta, the colour Update skips.
    s->SetColorKey(g_device.m_redMask | g_device.m_blueMask);
    m_surface = std::move(s);
    return true;
}

void CSurface::Update(int x, int y, int w, int h, const uint32_t* pixels, bool, int pitch) {
    if (!m_surface || w <= 0 || h <= 0 || !pixels)
        return;
    const int stride = pitch ? pitch : w;
    gpu::Surface& s = *m_surface;
    const bool sixteen = g_device.m_bitCount == 16;
    const uint32_t key = g_device.ColorToPixel(255, 0, 255);
    const C3dDevice& d = g_device;
    for (int j = 0; j < h; ++j) {
        const uint32_t* row = pixels + size_t(j) * size_t(stride);
        for (int i = 0; i < w; ++i) {
            uint32_t v = row[i];
            if (sixteen) {
                // Each channel loses its low bits and moves into place: with loss 3 and shift 11,
                // red 200 becomes 25, then 51200.
                uint32_t p = (((v >> 16) & 0xFF) >> d.m_red.loss << d.m_red.shift) +
                             (((v >> 8) & 0xFF) >> d.m_green.loss << d.m_green.shift) +
                             ((v & 0xFF) >> d.m_blue.loss << d.m_blue.shift);
                // Skipped pixels keep what the surface already held.
                if (p != key)
                    s.SetPixel(uint32_t(x + i), uint32_t(y + j), p);
            } else if ((v & 0xFFFFFF) != 0xFF00FF) {
                s.SetPixel(uint32_t(x + i), uint32_t(y + j), v);
            }
        }
    }
}

void CSurface::ClearSurface(const RECT* rect, uint32_t colour) {
    if (!m_surface)
        return;
    const uint32_t value =
        g_device.ColorToPixel(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
    if (rect) {
        gpu::Rect r{rect->left, rect->top, rect->right, rect->bottom};
        m_surface->Fill(&r, value);
    } else {
        m_surface->Fill(nullptr, value);
    }
}

void CSurface::DrawSurface(int x, int y, int w, int h, uint32_t) {
    gpu::Device* gpu = g_device.Gpu();
    if (!m_surface || !gpu)
        return;
    // sw and sh are the source's right and bottom edges, not sizes. With x = -10 and w = 100 the
    // source runs from 10 to 100 and lands on 0 to 90. With x = 750 on an 800-wide screen, sw
    // becomes 50.
    int sx = std::max(0, -x), sy = std::max(0, -y);
    int sw = w, sh = h;
    int screenW = int(g_device.m_width), screenH = int(g_device.m_height);
    if (x + sw > screenW)
        sw = screenW - x;
    if (y + sh > screenH)
        sh = screenH - y;
    sw = std::min(sw, int(m_surface->Width()));
    sh = std::min(sh, int(m_surface->Height()));
    // Nothing is left once the picture lies wholly off the screen.
    if (sw <= sx || sh <= sy)
        return;
    int dx = std::max(0, x), dy = std::max(0, y);
    gpu::Rect src{sx, sy, sw, sh};
    gpu::Rect dst{dx, dy, dx + (sw - sx), dy + (sh - sy)};
    gpu->BltToTarget(*m_surface, src, dst, true);
}

void CSurface::DrawSurfaceStretch(int, int, int w, int h) {
    gpu::Device* gpu = g_device.Gpu();
    if (!m_surface || !gpu || w <= 0 || h <= 0)
        return;
    // The whole surface, rounding included, is stretched to w x h at the target's origin; the
    // position arguments are ignored.
    gpu::Rect src{0, 0, int32_t(m_surface->Width()), int32_t(m_surface->Height())};
    gpu->BltToTarget(*m_surface, src, gpu::Rect{0, 0, w, h}, false);
}

void CSurfaceWallpaper::Update(int, int, int w, int h, const uint32_t* pixels, bool, int) {
    if (!m_surface || w <= 0 || h <= 0 || !pixels)
        return;
    // The pixels are first converted to the screen format here, because Blt copies from a surface,
    // not from raw pixels.
    CSurface picture{uint32_t(w), uint32_t(h)};
    if (!picture.Gpu())
        return;
    picture.Update(0, 0, w, h, pixels, false, 0);
    // Only the picture itself, not the padding of the rounded-up surface, is stretched.
    gpu::Rect src{0, 0, w, h};
    gpu::Rect dst{0, 0, int32_t(m_surface->Width()), int32_t(m_surface->Height())};
    m_surface->Blt(dst, *picture.Gpu(), src, false);
}
