#pragma once
// The single 3D device: the display mode, the back buffer everything is drawn into, the depth
// buffer, the initial states, presenting, and the analysis of the screen's pixel format that
// every pixel conversion of the program uses.

#include <array>
#include <cstdint>
#include <memory>

#include "platform/gpu/gpu_device.h"
#include "platform/win32_defs.h"

class CRenderer;
class CSurface;

struct DeviceGuid {
    std::array<uint8_t, 16> bytes{};
};

// The display-mode request of start-up: size, bits per pixel, refresh rate.
struct DisplayMode {
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t bitCount = 0;
    uint32_t refreshRate = 0;
};

// Init flags.
inline constexpr uint32_t kDeviceFullScreen = 0x1;
inline constexpr uint32_t kDeviceBackBuffer = 0x2;
inline constexpr uint32_t kDeviceStencil = 0x8;
inline constexpr uint32_t kDeviceNoFpuSetup = 0x10;

// Result codes.
inline constexpr HRESULT kDevErrCreateFailed = MakeHResult(0x82000000u);
inline constexpr HRESULT kDevErrNoDirectDraw = MakeHResult(0x82000001u);
inline constexpr HRESULT kDevErrCooperativeLevel = MakeHResult(0x82000002u);
inline constexpr HRESULT kDevErrNoDirect3D = MakeHResult(0x82000003u);
inline constexpr HRESULT kDevErrCreateDevice = MakeHResult(0x82000004u);
inline constexpr HRESULT kDevErrZBuffer = MakeHResult(0x82000005u);
inline constexpr HRESULT kDevErrViewport = MakeHResult(0x82000006u);
inline constexpr HRESULT kDevErrPrimary = MakeHResult(0x82000007u);
inline constexpr HRESULT kDevErrClipper = MakeHResult(0x82000008u);
inline constexpr HRESULT kDevErrDisplayMode = MakeHResult(0x82000009u);
inline constexpr HRESULT kDevErrBackBuffer = MakeHResult(0x8200000Au);
inline constexpr HRESULT kDevErrStillReferenced = MakeHResult(0x8200000Bu);
inline constexpr HRESULT kDevErrNoPrimary = MakeHResult(0x8200000Eu);

// Channel position and precision: shift of the lowest mask bit, loss = 8 - width.
struct ChannelLayout {
    uint32_t shift = 0;
    uint32_t loss = 8;
};

// Keeps the matching z-buffer format: true to go on enumerating. A 16-bit format stops the
// enumeration, so it wins when there is one; otherwise the last match stays.
bool EnumZBufferCallback(const gpu::PixelFormat* format, gpu::PixelFormat* wanted);

class C3dDevice {
public:
    C3dDevice() = default;
    ~C3dDevice();
    C3dDevice(const C3dDevice&) = delete;
    C3dDevice& operator=(const C3dDevice&) = delete;

    HRESULT Init(HWND window, const DeviceGuid* driverGuid, const DeviceGuid* deviceGuid,
                 const DisplayMode* mode, uint32_t flags);
    CRenderer* CreateRenderer();
    void DeleteRenderer(CRenderer* renderer);

    HRESULT Present(bool wait);
    // The program presents through Present with its wait flag.
    HRESULT PresentNoWait() { return Present(false); }
    HRESULT Clear(uint32_t colour);
    // Nothing clears the depth alone; Clear takes both.
    HRESULT ClearDepth();
    bool SaveRenderTarget();
    bool RestoreRenderTarget();
    HRESULT RestoreSurfaces();
    // The layer's surfaces are never lost, so nothing asks for this.
    HRESULT RestoreLostSurfaces();
    HRESULT ReleaseObjects();

    // A backdrop of w x h: a texture when it fits the texture limits, else a screen-sized
    // wallpaper surface. The caller owns it.
    CSurface* CreateWallpaper(uint32_t w, uint32_t h);

    // n palette entries (r, g, b, unused) into 32-bit slots of 1-5-5-5 pixels; magenta
    // becomes g_transparentPixel16.
    static void ConvertPalette(uint32_t* out, const uint8_t* entries, int n);
    uint32_t ColorToPixel(uint32_t r, uint32_t g, uint32_t b) const;
    // One channel of a pixel of the screen format, widened to 8 bits.
    uint32_t PixelToRed(uint32_t pixel) const;
    uint32_t PixelToGreen(uint32_t pixel) const;
    uint32_t PixelToBlue(uint32_t pixel) const;
    void FitTextureSize(uint32_t& w, uint32_t& h) const;
    bool MeasureTexelOffset();

    // The trilinear option of the device settings; UpdateMipmapFlags applies it.
    void SetTrilinearFilter(bool on) { m_trilinearFilter = on; }
    void UpdateMipmapFlags();

    // Layer choices of the tests (a 16-bit screen format, texture limits); used by Init.
    void SetGpuOptions(const gpu::DeviceOptions& options) { m_gpuOptions = options; }
    gpu::Device* Gpu() const { return m_gpu.get(); }

    HWND m_window = nullptr;
    uint32_t m_width = 0;
    uint32_t m_height = 0;
    RECT m_screenRect;
    RECT m_sourceRect;
    bool m_hasPrimary = false;
    bool m_hasBackBuffer = false;
    bool m_hasZBuffer = false;
    gpu::Caps m_caps;
    gpu::PixelFormat m_zBufferFormat;
    gpu::PixelFormat m_screenFormat;
    uint32_t m_isFullScreen = 0;
    uint32_t m_desktopBitCount = 0;
    std::unique_ptr<gpu::Surface> m_systemCopy;
    ChannelLayout m_red, m_green, m_blue, m_alpha;
    uint32_t m_bitCount = 0;
    uint32_t m_redMask = 0, m_greenMask = 0, m_blueMask = 0, m_alphaMask = 0;
    uint32_t m_minTextureWidth = 0, m_minTextureHeight = 0;
    uint32_t m_maxTextureWidth = 0, m_maxTextureHeight = 0;
    uint32_t m_maxTextureAspectRatio = 0;
    bool m_canStretchBlt = false;
    bool m_hasLargeTextures = false;
    int m_pixelFormatKind = 0;

private:
    HRESULT CreateObjects(const DisplayMode* mode, uint32_t flags);
    HRESULT CreateSurfaces(const DisplayMode* mode, uint32_t flags);
    HRESULT CreateD3dDevice(uint32_t flags);
    HRESULT CreateZBuffer();
    void SetInitialStates();

    std::unique_ptr<gpu::Device> m_gpu;
    gpu::DeviceOptions m_gpuOptions;
    bool m_trilinearFilter = false;
};

extern C3dDevice g_device;

// Called by every error box before it shows. The layer's boxes are windows of their own that
// show over a full-screen picture, so there is nothing to hand back to the desktop.
void FlipToGdiSurface();

extern float g_texelOffsetU;
extern float g_texelOffsetV;
// Forgets the offsets last measured: the next device made measures them again, as a fresh start
// of the program does (the start-up benchmark times that).
void ForgetMeasuredTexelOffsets();
extern uint8_t g_hasTwoStageBlend;
extern uint32_t g_mipmapSurfaceFlags;
extern uint32_t g_mipmapCaps;
inline constexpr uint32_t g_transparentPixel16 = 0x0421;
