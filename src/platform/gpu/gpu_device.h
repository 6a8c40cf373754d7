#pragma once
// The drawing device of the program: render and texture-stage states, pre-transformed vertices,
// clears, copies between memory surfaces and the render target, and presenting to the window.
// The base class keeps the state values; a backend draws with them. Tests can derive their own
// backend (recording the calls) from it.

#include <cstdint>
#include <memory>

#include "platform/gpu/gpu_defs.h"
#include "platform/gpu/gpu_surface.h"
#include "platform/gpu/gpu_texture.h"
#include "platform/win32_defs.h"

namespace gpu {

struct DeviceOptions {
    // The format the device reports for the screen and its memory surfaces. Tests pick a 16-bit
    // layout here so that the program's 16-bit paths run.
    PixelFormat screenFormat = kFormatX8R8G8B8;
    // 0: what the card offers, at most 2048.
    uint32_t maxTextureSize = 0;
    bool vertexFog = true;
};

class Device : public TextureOwner {
public:
    Device();
    ~Device() override = default;

    virtual const Caps& GetCaps() const { return m_caps; }
    virtual PixelFormat ScreenFormat() const { return m_screenFormat; }
    virtual uint32_t DesktopBitCount() const { return 32; }

    // Full-screen display mode of the window.
    virtual bool SetDisplayMode(uint32_t w, uint32_t h, uint32_t bits);
    // The back buffer everything draws into, and its depth buffer.
    virtual bool CreateRenderTarget(uint32_t w, uint32_t h);
    virtual bool CreateDepthBuffer(const PixelFormat& format);
    uint32_t TargetWidth() const { return m_targetWidth; }
    uint32_t TargetHeight() const { return m_targetHeight; }

    virtual void SetRenderState(uint32_t state, uint32_t value);
    uint32_t GetRenderState(uint32_t state) const;
    virtual void SetTextureStageState(uint32_t stage, uint32_t state, uint32_t value);
    uint32_t GetTextureStageState(uint32_t stage, uint32_t state) const;
    virtual void SetTexture(uint32_t stage, Texture* texture);
    Texture* GetTexture(uint32_t stage) const;

    virtual bool BeginScene();
    virtual bool EndScene();
    // fvf is FVF_TLVERTEX (32-byte vertices) or FVF_TL2VERTEX (40-byte vertices).
    virtual bool DrawPrimitive(uint32_t type, uint32_t fvf, const void* vertices, uint32_t count);
    virtual bool DrawIndexedPrimitive(uint32_t type, uint32_t fvf, const void* vertices,
                                      uint32_t vertexCount, const uint16_t* indices,
                                      uint32_t indexCount);
    // colour is 0xAARRGGBB.
    virtual bool Clear(uint32_t flags, uint32_t colour, float z);

    // Copies a memory surface (in the screen format) onto the render target, stretching the
    // source rectangle over the destination; with useKey the source's colour key is skipped.
    virtual bool BltToTarget(const Surface& src, const Rect& srcRect, const Rect& dstRect,
                             bool useKey);
    // The render target into a surface of the screen format and the target's size, and back.
    virtual bool ReadTarget(Surface& dst);
    virtual bool WriteTarget(const Surface& src);
    // Only the area of the target (clipped to it) into the same place of dst; the rest of dst is
    // left as it was. A device without its own reads the whole target.
    virtual bool ReadTargetArea(Surface& dst, const Rect& area);
    // Returns once every drawing call so far has finished.
    virtual void WaitIdle() {}
    // Drops the card copies of every texture; each goes up again from its texels when it is
    // next drawn. Drawing thread only.
    virtual void EvictManagedTextures() {}
    virtual bool Present(bool wait);

    // Whether the target keeps its pixels through Present (the device draws into a buffer of
    // its own and copies it to the window), so that a frame equal to the last one need not be
    // drawn or presented again.
    virtual bool KeepsTarget() const { return false; }
    // Takes back the clear not carried out yet; false when clears are carried out at once.
    virtual bool DropPendingClear() { return false; }
    // Clears, draws and copies onto the target change only pixels inside the area until it is
    // set back (null); what was asked before is carried out first. Presenting shows the whole
    // target. A device without it ignores the area, which only a device that keeps its target
    // is asked for.
    virtual void SetDrawArea(const Rect*) {}
    // Whether a draw whose every fragment comes out with an alpha of one may be drawn without
    // less work); on for the program, which never turns it off; tests do, to compare the pixels.
    // less work); on unless turned off to compare with the plain states.
    virtual void SetOpaqueDrawsUnblended(bool) {}
    // Calls so far that changed a state or the target: a frame in which nothing but its own
    // clear reached the device can be told from one that drew outside the lists.
    uint64_t WorkCount() const { return m_workCount; }
    // Changes whenever the target is made again.
    uint32_t TargetSerial() const { return m_targetSerial; }

    void OnTextureWrite(Texture*) override {}
    void OnTextureDestroyed(Texture*) override {}

protected:
    // Every render and stage state back to the device's defaults, and no texture set.
    void ResetStates();

    Caps m_caps;
    PixelFormat m_screenFormat = kFormatX8R8G8B8;
    uint32_t m_targetWidth = 0;
    uint32_t m_targetHeight = 0;
    uint32_t m_renderStates[RS_COUNT] = {};
    uint32_t m_stageStates[kMaxStages][TSS_COUNT] = {};
    Texture* m_textures[kMaxStages] = {};
    bool m_inScene = false;
    uint64_t m_workCount = 0;
    uint32_t m_targetSerial = 0;
};

// The OpenGL 3.3 backend on the SDL window behind the handle. Null when the window has no
// OpenGL context to give.
std::unique_ptr<Device> CreateGlDevice(HWND window, const DeviceOptions& options);

} // namespace gpu
