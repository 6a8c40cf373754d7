#pragma once
// A picture in memory in the screen's pixel format, copied onto the back buffer with blits; and
// the screen-sized wallpaper for backdrops larger than the largest texture.

#include <cstdint>
#include <memory>

#include "platform/gpu/gpu_surface.h"
#include "platform/win32_defs.h"

class CSurface {
public:
    CSurface() = default;
    CSurface(uint32_t w, uint32_t h);
    // Takes over an existing surface.
    CSurface(uint32_t w, uint32_t h, std::unique_ptr<gpu::Surface> surface);
    virtual ~CSurface();
    CSurface(const CSurface&) = delete;
    CSurface& operator=(const CSurface&) = delete;

    // pixels are 0xAARRGGBB, rows of pitch pixels (0: w).
    virtual void Update(int x, int y, int w, int h, const uint32_t* pixels, bool flag, int pitch);
    // colour is a COLORREF (red in the low byte); null rect: the whole surface.
    virtual void ClearSurface(const RECT* rect, uint32_t colour);
    virtual void DrawSurface(int x, int y, int w, int h, uint32_t colour);
    virtual void DrawSurfaceStretch(int x, int y, int w, int h);

    bool Create(uint32_t w, uint32_t h);
    gpu::Surface* Gpu() const { return m_surface.get(); }

    uint32_t m_w = 0;
    uint32_t m_h = 0;

protected:
    std::unique_ptr<gpu::Surface> m_surface;
};

class CSurfaceWallpaper : public CSurface {
public:
    CSurfaceWallpaper(uint32_t w, uint32_t h) : CSurface(w, h) {}
    void Update(int x, int y, int w, int h, const uint32_t* pixels, bool flag, int pitch) override;
};
