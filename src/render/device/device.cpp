/*
 * Brings up the GPU layer, then serves the screen it made: presenting, clearing, saving and
 * restoring the picture, and converting colours to and from its pixel format. Init runs the
 * creation steps in order and leaves the size, masks and channel layouts in members.
 * CreateRenderer has to come after it, since it picks the pixel format kind from those masks and
 * reads the texture limits from the layer. It also has the texel offset measured, which ends up in
 * two globals. ReleaseObjects drops the layer, and presenting, clearing and saving fail from then
 * on.
 */
#include "render/device/device.h"

#include <bit>
#include <cstring>
#include <typeindex>
#include <typeinfo>

#include "platform/window/window.h"
#include "render/device/device_messages.h"
#include "render/device/renderer.h"
#include "render/device/screen_draw.h"
#include "render/device/surface.h"
#include "render/device/texture.h"
#include "render/device/texture_manager.h"

C3dDevice g_device;

// Half a texel holds until MeasureTexelOffset finds better, and is also what it settles on when no
// candidate passes.
float g_texelOffsetU = 0.5f;
float g_texelOffsetV = 0.5f;
uint8_t g_hasTwoStageBlend = 0;
uint32_t g_mipmapSurfaceFlags = 0;
uint32_t g_mipmapCaps = 0;

namespace {

constexpr uint32_t kMipmapCountFlag = 0x20000;  // DDSD_MIPMAPCOUNT
constexpr uint32_t kMipmapCapsValue = 0x400008; // DDSCAPS_MIPMAP | DDSCAPS_COMPLEX

// For 0x07E0 the lowest set bit gives shift 5, the six bits above it give width 6, and loss is 8 -
// 6 = 2. An empty mask keeps the defaults: a loss of 8 shifts every 8-bit value down to 0, so a
// channel the format lacks adds nothing to a pixel.
ChannelLayout AnalyseMask(uint32_t mask) {
    ChannelLayout c;
    if (mask == 0)
        return c;
    c.shift = uint32_t(std::countr_zero(mask));
    uint32_t width = 32 - uint32_t(std::countl_zero(mask >> c.shift));
    c.loss = 8 - width;
    return c;
}

} // namespace

void FlipToGdiSurface() {}

// The flags in wanted are the filter and must be set before the first call; a match overwrites the
// whole struct but leaves those flags equal, so later formats are tested against the same request.
// Depths offered as 24, 16, 32 end at 16, and 24, 32 end at 32. A null argument also ends the
// enumeration.
bool EnumZBufferCallback(const gpu::PixelFormat* format, gpu::PixelFormat* wanted) {
    if (!format || !wanted)
        return false;
    if (format->flags != wanted->flags)
        return true;
    *wanted = *format;
    return format->bitCount != 16;
}

C3dDevice::~C3dDevice() {
    // The layer's objects must go before the window system shuts down at exit.
    m_systemCopy.reset();
    m_gpu.reset();
}

HRESULT C3dDevice::Init(HWND window, const DeviceGuid* driverGuid, const DeviceGuid* deviceGuid,
                        const DisplayMode* mode, uint32_t flags) {
    (void)driverGuid;
    m_window = window;
    // The device GUID has to be present, though its bytes are not read here. A mode is required
    // only for full screen, because a window takes its size from the client area.
    if (!window || !deviceGuid || ((flags & kDeviceFullScreen) && !mode))
        return E_INVALIDARG;
    m_isFullScreen = flags & kDeviceFullScreen;
    if (m_isFullScreen)
        platform::ShowWindow(window, SW_SHOWMAXIMIZED);
    HRESULT hr = CreateObjects(mode, flags);
    // A step that fails leaves the earlier ones in place, so everything is released here. That
    // also empties m_gpu, which is why the states below are set only after a success. A bare
    // E_FAIL becomes the general creation error, while the more specific codes pass through to the
    // caller.
    if (hr < 0) {
        ReleaseObjects();
        if (hr == E_FAIL)
            hr = kDevErrCreateFailed;
    }
    if (m_gpu)
        SetInitialStates();
    return hr;
}

void C3dDevice::SetInitialStates() {
    gpu::Device& d = *m_gpu;
    d.SetRenderState(gpu::RS_CULLMODE, gpu::CULL_NONE);
    d.SetRenderState(gpu::RS_ZFUNC, gpu::CMP_LESSEQUAL);
    d.SetRenderState(gpu::RS_TEXTUREPERSPECTIVE, 1);
    d.SetRenderState(gpu::RS_ALPHAFUNC, gpu::CMP_GREATEREQUAL);
    // With the greater-or-equal comparison, only pixels with alpha 240 to 255 survive whenever the
    // alpha test is switched on.
    d.SetRenderState(gpu::RS_ALPHAREF, 240);
    d.SetRenderState(gpu::RS_COLORKEYENABLE, 1);
    d.SetRenderState(gpu::RS_ZENABLE, 1);
    d.SetRenderState(gpu::RS_ZWRITEENABLE, 1);
    d.SetRenderState(gpu::RS_SRCBLEND, gpu::BLEND_SRCALPHA);
    d.SetRenderState(gpu::RS_DESTBLEND, gpu::BLEND_INVSRCALPHA);
    struct StageValue {
        uint32_t stage, state, value;
    };
    // Stage 0 multiplies the texture by the vertex colour. Stage 1 adds its texture's colour to
    // the current colour scaled by its texture's alpha. Its border is opaque black, so outside the
    // second texture the result is 0 + 1 * current, and the first stage's colour comes through
    // unchanged.
    static constexpr StageValue kStages[] = {
        {0, gpu::TSS_TEXCOORDINDEX, 0},
        {0, gpu::TSS_COLOROP, gpu::TOP_MODULATE},
        {0, gpu::TSS_COLORARG1, gpu::TA_TEXTURE},
        {0, gpu::TSS_COLORARG2, gpu::TA_DIFFUSE},
        {0, gpu::TSS_ALPHAOP, gpu::TOP_MODULATE},
        {0, gpu::TSS_ALPHAARG1, gpu::TA_TEXTURE},
        {0, gpu::TSS_ALPHAARG2, gpu::TA_DIFFUSE},
        {1, gpu::TSS_TEXCOORDINDEX, 1},
        {1, gpu::TSS_COLORARG1, gpu::TA_TEXTURE},
        {1, gpu::TSS_COLOROP, gpu::TOP_MODULATEALPHA_ADDCOLOR},
        {1, gpu::TSS_COLORARG2, gpu::TA_CURRENT},
        {1, gpu::TSS_ALPHAOP, gpu::TOP_DISABLE},
        {2, gpu::TSS_COLOROP, gpu::TOP_DISABLE},
        {2, gpu::TSS_ALPHAOP, gpu::TOP_DISABLE},
        {0, gpu::TSS_ADDRESSV, gpu::TADDRESS_WRAP},
        {0, gpu::TSS_MINFILTER, gpu::TFG_LINEAR},
        {0, gpu::TSS_MAGFILTER, gpu::TFG_LINEAR},
        {1, gpu::TSS_MINFILTER, gpu::TFG_LINEAR},
        {1, gpu::TSS_MAGFILTER, gpu::TFG_LINEAR},
        {0, gpu::TSS_ADDRESS, gpu::TADDRESS_CLAMP},
        {1, gpu::TSS_ADDRESS, gpu::TADDRESS_BORDER},
        {1, gpu::TSS_BORDERCOLOR, 0xFF000000},
    };
    for (const StageValue& s : kStages)
        d.SetTextureStageState(s.stage, s.state, s.value);
}

// The order matters: the surfaces and depth formats are asked of m_gpu, and CreateZBuffer needs
// both the caps and the format that CreateD3dDevice stores. The first failure is returned as it
// is, and Init does the cleaning up.
HRESULT C3dDevice::CreateObjects(const DisplayMode* mode, uint32_t flags) {
    // The layer keeps every surface where the drawing can reach it; there is no choice of
    // memory to make here.
    m_gpu = gpu::CreateGlDevice(m_window, m_gpuOptions);
    if (!m_gpu)
        return kDevErrNoDirectDraw;
    m_desktopBitCount = m_gpu->DesktopBitCount();
    HRESULT hr = CreateSurfaces(mode, flags);
    if (hr < 0)
        return hr;
    hr = CreateD3dDevice(flags);
    if (hr < 0)
        return hr;
    return CreateZBuffer();
}

HRESULT C3dDevice::CreateSurfaces(const DisplayMode* mode, uint32_t flags) {
    if (m_isFullScreen) {
        m_width = mode->width;
        m_height = mode->height;
        m_sourceRect = RECT{0, 0, LONG(m_width), LONG(m_height)};
        m_screenRect = m_sourceRect;
        if (!m_gpu->SetDisplayMode(m_width, m_height, mode->bitCount))
            return kDevErrDisplayMode;
    } else {
        int w = 0, h = 0;
        // A minimised or empty window has no area to make a target from, so start-up fails here
        // instead of creating a target of size zero.
        if (!platform::GetClientSize(m_window, w, h) || w <= 0 || h <= 0)
            return kDevErrPrimary;
        m_width = uint32_t(w);
        m_height = uint32_t(h);
        m_sourceRect = RECT{0, 0, w, h};
        m_screenRect = m_sourceRect;
    }
    m_hasBackBuffer = (flags & kDeviceBackBuffer) != 0;
    // The same call makes the target in both modes; the back buffer flag only chooses the error
    // code here and, later, the path Present takes.
    if (!m_gpu->CreateRenderTarget(m_width, m_height))
        return m_hasBackBuffer ? kDevErrBackBuffer : kDevErrPrimary;
    m_hasPrimary = true;

    m_screenFormat = m_gpu->ScreenFormat();
    m_bitCount = m_screenFormat.bitCount;
    m_redMask = m_screenFormat.rMask;
    m_greenMask = m_screenFormat.gMask;
    m_blueMask = m_screenFormat.bMask;
    m_alphaMask = m_screenFormat.aMask;
    // ColorToPixel, the PixelTo methods and the brightness sums of the offset probe all rely on
    // these layouts, so they must be refreshed whenever the screen format changes.
    m_red = AnalyseMask(m_redMask);
    m_green = AnalyseMask(m_greenMask);
    m_blue = AnalyseMask(m_blueMask);
    m_alpha = AnalyseMask(m_alphaMask);

    // It has the target's size and format, and SaveRenderTarget and RestoreRenderTarget use it as
    // their one slot: a second save overwrites the first.
    m_systemCopy = std::make_unique<gpu::Surface>(m_width, m_height, m_screenFormat);
    if (m_systemCopy->Empty()) {
        m_systemCopy.reset();
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

HRESULT C3dDevice::CreateD3dDevice(uint32_t flags) {
    m_caps = m_gpu->GetCaps();
    // The format is cleared first, so a bit count still at 0 after the loop means that nothing
    // matched the requested flags.
    m_zBufferFormat = gpu::PixelFormat{};
    m_zBufferFormat.flags =
        (flags & kDeviceStencil) ? (gpu::PF_ZBUFFER | gpu::PF_STENCILBUFFER) : gpu::PF_ZBUFFER;
    for (const gpu::PixelFormat& f : m_caps.zBufferFormats) {
        if (!EnumZBufferCallback(&f, &m_zBufferFormat))
            break;
    }
    return m_zBufferFormat.bitCount != 0 ? S_OK : kDevErrZBuffer;
}

HRESULT C3dDevice::CreateZBuffer() {
    // A driver that removes hidden surfaces without a depth buffer gets none, and m_hasZBuffer
    // stays false although the call succeeds.
    if (m_caps.rasterCaps & gpu::RASTERCAPS_ZBUFFERLESSHSR)
        return S_OK;
    if (!m_gpu->CreateDepthBuffer(m_zBufferFormat))
        return kDevErrZBuffer;
    m_hasZBuffer = true;
    return S_OK;
}

CRenderer* C3dDevice::CreateRenderer() {
    // 0xF800 is red in the top five bits of 5-6-5, and 0x7C00 is red in 5-5-5. Other formats are
    // told apart by depth, so a 32-bit screen is accepted whatever its masks. An unsupported
    // format is reported in a box, but a renderer is still made.
    if (m_redMask == 0xF800) {
        m_pixelFormatKind = 2;
    } else if (m_redMask == 0x7C00) {
        m_pixelFormatKind = 3;
    } else if (m_redMask == 0x1F) {
        DeviceErrorMsg("BGR 565 MODE. NOT SUPPORTED");
        m_pixelFormatKind = 2;
    } else if (m_bitCount == 32) {
        m_pixelFormatKind = 4;
    } else {
        DeviceErrorMsg("NOT SUPPORTED MODE");
        m_pixelFormatKind = -1;
    }
    if (m_gpu) {
        m_caps = m_gpu->GetCaps();
        m_canStretchBlt = m_caps.stretchBlt;
        m_minTextureWidth = m_caps.minTextureWidth;
        m_minTextureHeight = m_caps.minTextureHeight;
        m_maxTextureWidth = m_caps.maxTextureWidth;
        m_maxTextureHeight = m_caps.maxTextureHeight;
        m_maxTextureAspectRatio = m_caps.maxTextureAspectRatio;
        // Both conditions are needed: a second stage to hold the second texture, and the operation
        // that SetInitialStates gives to that stage.
        g_hasTwoStageBlend = m_caps.maxTextureBlendStages >= 2 &&
                             (m_caps.textureOpCaps & gpu::TEXOPCAPS_MODULATEALPHA_ADDCOLOR);
        UpdateMipmapFlags();
    }
    m_hasLargeTextures = m_maxTextureWidth >= 1024 && m_maxTextureHeight >= 1024;
    auto* renderer =
        new (std::nothrow) CRenderer(m_pixelFormatKind, m_gpu.get(), m_width, m_height);
    if (!renderer)
        return nullptr;
    // The band reaches 640 pixels beyond the left and right edges and 480 beyond the top and
    // bottom. On an 800 x 600 screen it runs from -640 to 1440 across and from -480 to 1080 down.
    renderer->m_guardBand.left = -640.0f;
    renderer->m_guardBand.top = -480.0f;
    renderer->m_guardBand.right = float(m_width) + 640.0f;
    renderer->m_guardBand.bottom = float(m_height) + 480.0f;
    MeasureTexelOffset();
    return renderer;
}

void C3dDevice::DeleteRenderer(CRenderer* renderer) {
    delete renderer;
}

// SetTrilinearFilter only stores the wish; it takes effect when this runs, and only if the driver
// can filter linearly between mipmap levels. It reads m_caps, so CreateRenderer calls it after
// fetching them.
void C3dDevice::UpdateMipmapFlags() {
    bool on = m_trilinearFilter && (m_caps.textureFilterCaps & gpu::FILTERCAPS_LINEARMIPLINEAR);
    g_mipmapSurfaceFlags = on ? kMipmapCountFlag : 0;
    g_mipmapCaps = on ? kMipmapCapsValue : 0;
}

namespace {

// The offsets last measured, with what they were measured on: a device made again on the same
// kind of driver, screen format and size (a restart of the renderer, every test) measures the
// same, and the probe is half of the start-up.
struct MeasuredOffsets {
    bool valid = false;
    std::type_index driver = typeid(void);
    uint32_t bitCount = 0, redMask = 0, greenMask = 0, blueMask = 0, width = 0, height = 0;
    float u = 0.0f, v = 0.0f;

    // Both sides must be valid, so a default-made record, such as the one
    // ForgetMeasuredTexelOffsets leaves, matches nothing and forces a new probe.
    bool Matches(const MeasuredOffsets& other) const {
        return valid && other.valid && driver == other.driver && bitCount == other.bitCount &&
               redMask == other.redMask && greenMask == other.greenMask &&
               blueMask == other.blueMask && width == other.width && height == other.height;
    }
};

MeasuredOffsets g_measured;

} // namespace

void ForgetMeasuredTexelOffsets() {
    g_measured = MeasuredOffsets{};
}

// Finds by trial the texture offset at which a 4 x 4 texture drawn on 4 x 4 pixels comes out texel
// for pixel. All 65536 pairs of u and v offsets, in steps of 1/256 texel, are drawn in a grid of
// cells, read back and scored. False means that the probe could not run, and the offsets then keep
// their previous values.
bool C3dDevice::MeasureTexelOffset() {
    // At least one cell must fit: with no columns or rows perPass would be 0 and the loop over the
    // candidates would never advance.
    if (!m_gpu || m_width < 4 || m_height < 4)
        return false;
    MeasuredOffsets here;
    here.valid = true;
    const gpu::Device& driver = *m_gpu;
    here.driver = std::type_index(typeid(driver));
    here.bitCount = m_bitCount;
    here.redMask = m_redMask;
    here.greenMask = m_greenMask;
    here.blueMask = m_blueMask;
    here.width = m_width;
    here.height = m_height;
    if (g_measured.Matches(here)) {
        g_texelOffsetU = g_measured.u;
        g_texelOffsetV = g_measured.v;
        return true;
    }
    CSurface capture(m_width, m_height);
    CTexture pattern(4, 4, 0);
    static constexpr uint32_t W = 0xFFFFFFFF, B = 0;
    // A checkerboard of 2 x 2 squares: under linear filtering, an offset that samples between
    // texels bleeds white into black across the edges, in both directions, and lowers the score.
    static constexpr uint32_t kPattern[16] = {B, B, W, W, B, B, W, W, W, W, B, B, W, W, B, B};
    pattern.Update(0, 0, 4, 4, kPattern, false, 0);
    if (!capture.Gpu() || !pattern.Gpu())
        return false;

    gpu::Device& d = *m_gpu;
    d.SetRenderState(gpu::RS_ALPHATESTENABLE, 0);
    d.SetRenderState(gpu::RS_ALPHABLENDENABLE, 0);
    d.SetRenderState(gpu::RS_ZENABLE, 0);
    d.SetTextureStageState(0, gpu::TSS_MINFILTER, gpu::TFG_LINEAR);
    d.SetTextureStageState(0, gpu::TSS_MAGFILTER, gpu::TFG_LINEAR);
    d.SetTexture(0, pattern.Gpu());

    const uint32_t columns = m_width / 4, rows = m_height / 4, perPass = columns * rows;
    const float tw = float(pattern.m_w), th = float(pattern.m_h);
    const uint32_t bpp = (m_bitCount + 7) / 8;
    int bestScore = -1024;
    uint32_t best = 0x8080;
    TLVertex quad[4];
    // A 640 x 480 screen holds 160 x 120 = 19200 cells, so the candidates take four passes, the
    // last with the remaining 7936.
    for (uint32_t first = 0; first < 65536; first += perPass) {
        uint32_t count = std::min<uint32_t>(perPass, 65536 - first);
        d.Clear(gpu::CLEAR_TARGET | gpu::CLEAR_ZBUFFER, 0, 1.0f);
        if (!d.BeginScene())
            return false;
        for (uint32_t i = 0; i < count; ++i) {
            uint32_t c = first + i;
            // The low byte of the candidate is the u offset and the high byte the v offset: 0x8040
            // gives du = 64/256 = 0.25 and dv = 128/256 = 0.5.
            float du = float(c % 256) / 256.0f, dv = float(c / 256) / 256.0f;
            float x = float(i % columns * 4), y = float(i / columns * 4);
            const float xs[4] = {x, x, x + 4, x + 4}, ys[4] = {y, y + 4, y, y + 4};
            const float us[4] = {du / tw, du / tw, (du + 4) / tw, (du + 4) / tw};
            const float vs[4] = {dv / th, (dv + 4) / th, dv / th, (dv + 4) / th};
            FillQuadCorners(quad, xs, ys, 0.00001f, 0.99999f, 0xFFFFFFFF, 0xFFFFFFFF, us, vs);
            d.DrawPrimitive(gpu::PT_TRIANGLESTRIP, gpu::FVF_TLVERTEX, quad, 4);
        }
        d.EndScene();
        // Only the rows of cells this pass drew are read back.
        gpu::Surface& s = *capture.Gpu();
        // Rounded up to include a partly filled row: 7936 cells at 160 a row need 50 rows, which
        // is 200 lines of pixels.
        const uint32_t rowsDrawn = (count + columns - 1) / columns;
        const gpu::Rect drawn{0, 0, int32_t(columns * 4), int32_t(rowsDrawn * 4)};
        if (!d.ReadTargetArea(s, drawn))
            return false;
        for (uint32_t i = 0; i < count; ++i) {
            uint32_t cx = i % columns * 4, cy = i / columns * 4;
            int white = 0, black = 0;
            for (uint32_t py = 0; py < 4; ++py) {
                const uint8_t* row = s.Pixels() + size_t(cy + py) * s.Pitch() + cx * bpp;
                for (uint32_t px = 0; px < 4; ++px) {
                    uint32_t p = 0;
                    std::memcpy(&p, row + px * bpp, bpp);
                    // Each channel is widened to 8 bits before adding, so one pair of thresholds
                    // serves both 16-bit and 32-bit screens. White in 5-6-5 gives 248 + 252 + 248
                    // = 748.
                    int bright = int(((p & m_redMask) >> m_red.shift << m_red.loss) +
                                     ((p & m_greenMask) >> m_green.shift << m_green.loss) +
                                     ((p & m_blueMask) >> m_blue.shift << m_blue.loss));
                    if (kPattern[py * 4 + px])
                        white += bright;
                    else
                        black += bright;
                }
            }
            // Eight pixels of each kind are summed. The limits allow an average of at least 240
            // per channel for white (8 * 3 * 240 = 5760) and at most 16 for black (8 * 3 * 16 =
            // 384). Among equal scores the first candidate stays.
            if (white >= 5760 && black <= 384 && white - black > bestScore) {
                bestScore = white - black;
                best = first + i;
            }
        }
    }
    g_texelOffsetU = float(best % 256) / 256.0f;
    g_texelOffsetV = float(best / 256) / 256.0f;
    here.u = g_texelOffsetU;
    here.v = g_texelOffsetV;
    g_measured = here;
    d.SetTextureStageState(0, gpu::TSS_MINFILTER, gpu::TFG_LINEAR);
    d.SetTextureStageState(0, gpu::TSS_MAGFILTER, gpu::TFG_LINEAR);
    d.SetTexture(0, nullptr);
    return true;
}

HRESULT C3dDevice::Present(bool wait) {
    if (!m_hasPrimary || !m_gpu)
        return kDevErrNoPrimary;
    if (!m_hasBackBuffer) {
        // Drawing went straight to the window's picture: nothing to copy, nothing lost.
        m_gpu->Present(false);
        return S_OK;
    }
    int w = 0, h = 0;
    // A window may have been resized since the last frame, so its rectangle is read again; if that
    // fails, the previous one stays.
    if (!m_isFullScreen && platform::GetClientSize(m_window, w, h))
        m_screenRect = RECT{0, 0, w, h};
    return m_gpu->Present(wait) ? S_OK : E_FAIL;
}

HRESULT C3dDevice::Clear(uint32_t colour) {
    if (!m_gpu)
        return E_FAIL;
    // Depth 1.0 is the far end, so with the less-or-equal test the first thing drawn at any pixel
    // passes.
    return m_gpu->Clear(gpu::CLEAR_TARGET | gpu::CLEAR_ZBUFFER, colour, 1.0f) ? S_OK : E_FAIL;
}

HRESULT C3dDevice::ClearDepth() {
    if (!m_gpu)
        return E_FAIL;
    return m_gpu->Clear(gpu::CLEAR_ZBUFFER, 0, 1.0f) ? S_OK : E_FAIL;
}

bool C3dDevice::SaveRenderTarget() {
    return m_gpu && m_systemCopy && m_gpu->ReadTarget(*m_systemCopy);
}

bool C3dDevice::RestoreRenderTarget() {
    return m_gpu && m_systemCopy && m_gpu->WriteTarget(*m_systemCopy);
}

HRESULT C3dDevice::RestoreSurfaces() {
    // The layer's surfaces live in memory and in GL objects that are never lost.
    return m_gpu ? S_OK : E_FAIL;
}

HRESULT C3dDevice::RestoreLostSurfaces() {
    return S_OK;
}

HRESULT C3dDevice::ReleaseObjects() {
    // Textures and surfaces owned elsewhere drop their card copies when the layer goes; nothing
    // can stay referenced.
    m_systemCopy.reset();
    m_gpu.reset();
    m_hasPrimary = false;
    m_hasBackBuffer = false;
    m_hasZBuffer = false;
    return S_OK;
}

// The texture limits are filled in by CreateRenderer; before that they are 0, and any real size
// gets the wallpaper surface.
CSurface* C3dDevice::CreateWallpaper(uint32_t w, uint32_t h) {
    if (w <= m_maxTextureWidth && h <= m_maxTextureHeight)
        return CTexMgr::CreateTexture(w, h, 0, nullptr);
    return new (std::nothrow) CSurfaceWallpaper(m_width, m_height);
}

void C3dDevice::ConvertPalette(uint32_t* out, const uint8_t* entries, int n) {
    for (int i = 0; i < n; ++i) {
        uint32_t r = entries[i * 4], g = entries[i * 4 + 1], b = entries[i * 4 + 2];
        // Near-magenta counts as magenta too. Ordinary entries have bit 15 set and
        // g_transparentPixel16 has not, so no real colour can turn into the transparent value:
        // (200, 100, 50) becomes 0xE586 and black 0x8000.
        if (r >= 254 && g <= 3 && b >= 254)
            out[i] = g_transparentPixel16;
        else
            out[i] = 0x8000 | (r >> 3) << 10 | (g >> 3) << 5 | (b >> 3);
    }
}

// Inputs must be 0 to 255, or they spill into the neighbouring channel. In 5-6-5, (200, 100, 50)
// gives 25 << 11, 25 << 5 and 6, together 0xCB26. The alpha bits stay 0.
uint32_t C3dDevice::ColorToPixel(uint32_t r, uint32_t g, uint32_t b) const {
    return (b >> m_blue.loss << m_blue.shift) + (g >> m_green.loss << m_green.shift) +
           (r >> m_red.loss << m_red.shift);
}

// The lost low bits come back as zeros, so a full 5-bit channel reads as 248 and not 255.
uint32_t C3dDevice::PixelToRed(uint32_t pixel) const {
    return (pixel & m_redMask) >> m_red.shift << m_red.loss;
}

uint32_t C3dDevice::PixelToGreen(uint32_t pixel) const {
    return (pixel & m_greenMask) >> m_green.shift << m_green.loss;
}

uint32_t C3dDevice::PixelToBlue(uint32_t pixel) const {
    return (pixel & m_blueMask) >> m_blue.shift << m_blue.loss;
}

// Rounds each side up to a power of two and then into the limits, where a maximum of 0 means no
// upper limit: 300 becomes 512, and 0 becomes 1.
void C3dDevice::FitTextureSize(uint32_t& w, uint32_t& h) const {
    auto fit = [](uint32_t v, uint32_t lo, uint32_t hi) {
        uint32_t p = v < 2 ? 1 : std::bit_ceil(v);
        if (p < lo)
            p = lo;
        if (hi && p > hi)
            p = hi;
        return p;
    };
    w = fit(w, m_minTextureWidth, m_maxTextureWidth);
    h = fit(h, m_minTextureHeight, m_maxTextureHeight);
    // The shorter side is raised, so the image still fits: with a limit of 8, 1024 x 64 has a
    // ratio of 16 and becomes 1024 x 128.
    if (m_maxTextureAspectRatio) {
        if (h && w / h > m_maxTextureAspectRatio)
            h = w / m_maxTextureAspectRatio;
        if (w && h / w > m_maxTextureAspectRatio)
            w = h / m_maxTextureAspectRatio;
    }
}
