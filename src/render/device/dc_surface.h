#pragma once
// A drawing context over a surface of the screen's format: its own off-screen surface, or the
// back buffer of the renderer, which the text drawn straight onto a finished frame goes into.

#include <memory>

#include "render/device/dc_bitmap.h"
#include "render/device/surface.h"

class CRenderer;

class CDCSurface : public CDC {
public:
    // Its own off-screen surface of w x h.
    CDCSurface(int w, int h);
    // The renderer's back buffer, w x h; pixel access locks it and writes it back.
    CDCSurface(int w, int h, CRenderer* backBuffer);
    ~CDCSurface() override;
    CDCSurface(const CDCSurface&) = delete;
    CDCSurface& operator=(const CDCSurface&) = delete;

    void Resize(int w, int h) override;
    bool GetDC(DCHandle*& hdc) override;
    void ReleaseDC(DCHandle* hdc) override;
    void CopyPixels(int x, int y, int w, int h, const uint32_t* pixels, bool skipKey) override;
    void BlitFrom(int x, int y, int w, int h, CDC* source) override;
    void DrawSprite(int x, int y, const CSprRes* sprite, const ActMotion* motion,
                    const uint32_t* palette) override;
    void DrawTexture(int x, int y, CTexture* texture, int sx, int sy, int w, int h, bool mirror,
                     int scaleX, int scaleY) override;
    void Fill(const RECT* rect, uint32_t colour) override;
    void Draw(int x, int y, int w, int h, uint32_t colour) override;

    CSurface* Surface() const { return m_surface.get(); }

    int m_width = 0;
    int m_height = 0;

private:
    // The pixels to write, locking the back buffer; false when there are none.
    bool Open(text::Canvas& canvas);
    void Close();

    std::unique_ptr<CSurface> m_surface;
    CRenderer* m_backBuffer = nullptr;
    DCHandle m_hdc;
    bool m_dcOut = false;
};
