/*
 * Makes the game's textures, turns 32-bit pictures, run-length palette frames and height maps into
 * their texels, and queues them as screen quads. A format number selects a row of the shared
 * format table, which is filled from the device's list on first use under a lock. m_w and m_h hold
 * the texture's size, while the used size is the part that stretched drawing maps onto the quad. A
 * failed creation leaves m_texture null, and the methods that write or draw check for that. After
 * picture, palette or copy writes, the smaller mipmap levels are marked stale rather than rebuilt
 * here.
 */
#include "render/device/texture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/clock.h"
#include "platform/code_page_convert.h"
#include "render/device/device.h"
#include "render/device/device_messages.h"
#include "render/device/renderer.h"
#include "render/device/screen_draw.h"
#include "text/language_env.h"

// Indexed by format number. MakeSurface fills a row the first time it needs one, and later
// textures of that format share the choice.
TexturePixelFormat g_texturePixelFormats[kTextureFormatCount];

namespace {

// The rows are 0 for one alpha bit, 1 for four alpha bits, 2 for 16 bits without alpha, 4 for 32
// bits with eight alpha bits and 5 for a bump map's pair of offsets. Number 3 matches nothing.
bool MatchesRow(const gpu::PixelFormat& f, int wanted) {
    bool alpha = (f.flags & gpu::PF_ALPHAPIXELS) != 0;
    switch (wanted) {
    case 0:
        return alpha && f.bitCount == 16 && f.aMask == 0x8000;
    case 1:
        return alpha && f.bitCount == 16 && f.aMask == 0xF000;
    case 2:
        return !alpha && f.bitCount == 16 && f.rMask == 0xF800;
    case 4:
        return alpha && f.bitCount == 32 && f.aMask == 0xFF000000;
    case 5:
        return (f.flags & gpu::PF_BUMPDUDV) && f.bitCount == 16 && f.rMask == 0xFF &&
               f.gMask == 0xFF00;
    default:
        return false;
    }
}

// Counts levels until the shorter side is down to 2. For 256 x 64, c rises from 1 to 6, where 1 <<
// 6 is no longer below 64, so the last level is 8 x 2.
uint32_t MipmapCount(uint32_t w, uint32_t h) {
    if (w <= 2)
        return 1;
    uint32_t c = 1;
    while ((1u << c) < w && (1u << c) < h)
        ++c;
    return c;
}

// A row of pictures' pixels as A4R4G4B4 texels, eight at a time with the per-texel rule's
// steps: the colour key's texels and, when asked, black ones become 0. Returns how many it
// made; the rest of the row takes the per-texel loop.
int Argb4444Run(const uint32_t* row, int count, bool blackTransparent, uint8_t* texels) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i nibble = _mm_set1_epi32(0xF);
    // Compared with the colour bits alone, so magenta is cleared whatever its alpha.
    const __m128i key = _mm_set1_epi32(0xF0F);
    // All ones or all zeros, so that the black test is switched by a mask instead of a branch for
    // each texel.
    const __m128i black = blackTransparent ? _mm_set1_epi32(-1) : _mm_setzero_si128();
    auto four = [&](const uint32_t* at) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        const __m128i r = _mm_and_si128(_mm_srli_epi32(v, 20), nibble);
        const __m128i g = _mm_and_si128(_mm_srli_epi32(v, 12), nibble);
        const __m128i b = _mm_and_si128(_mm_srli_epi32(v, 4), nibble);
        const __m128i c = _mm_or_si128(_mm_or_si128(_mm_slli_epi32(r, 8), _mm_slli_epi32(g, 4)), b);
        const __m128i t = _mm_or_si128(c, _mm_slli_epi32(_mm_srli_epi32(v, 28), 12));
        const __m128i none = _mm_cmpeq_epi32(c, _mm_setzero_si128());
        const __m128i cleared = _mm_or_si128(_mm_cmpeq_epi32(c, key), _mm_and_si128(black, none));
        // Sign-extended from 16 bits, so that the saturating pack keeps every bit.
        return _mm_srai_epi32(_mm_slli_epi32(_mm_andnot_si128(cleared, t), 16), 16);
    };
    // Eight texels are 16 bytes, one whole store. A group starts only if all eight pixels are
    // left, so neither the read nor the write passes the row's end.
    for (; i + 8 <= count; i += 8)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(texels + size_t(i) * 2),
                         _mm_packs_epi32(four(row + i), four(row + i + 4)));
#else
    (void)row;
    (void)blackTransparent;
    (void)texels;
#endif
    (void)count;
    // A multiple of 8, or 0 in a build without SSE2, where the caller's loop makes the whole row.
    return i;
}

// A row of pictures' pixels as A1R5G5B5 texels, eight at a time with the per-texel rule's
// steps: opaque magenta and, when asked, black of either alpha become 0. Returns how many it
// made; the rest of the row takes the per-texel loop.
int Argb1555Run(const uint32_t* row, int count, bool blackTransparent, uint8_t* texels) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i five = _mm_set1_epi32(0x1F);
    // Includes the alpha bit, unlike the A4R4G4B4 key: 0xFFFF00FF becomes 0xFC1F and is cleared,
    // while 0x00FF00FF becomes 0x7C1F and is kept.
    const __m128i key = _mm_set1_epi32(0xFC1F);
    // Leaves out the alpha bit, so that both 0x8000 and 0 count as black.
    const __m128i colour = _mm_set1_epi32(0x7FFF);
    const __m128i black = blackTransparent ? _mm_set1_epi32(-1) : _mm_setzero_si128();
    auto four = [&](const uint32_t* at) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        const __m128i r = _mm_and_si128(_mm_srli_epi32(v, 19), five);
        const __m128i g = _mm_and_si128(_mm_srli_epi32(v, 11), five);
        const __m128i b = _mm_and_si128(_mm_srli_epi32(v, 3), five);
        const __m128i t = _mm_or_si128(
            _mm_or_si128(_mm_slli_epi32(_mm_srli_epi32(v, 31), 15), _mm_slli_epi32(r, 10)),
            _mm_or_si128(_mm_slli_epi32(g, 5), b));
        const __m128i none = _mm_cmpeq_epi32(_mm_and_si128(t, colour), _mm_setzero_si128());
        const __m128i cleared = _mm_or_si128(_mm_cmpeq_epi32(t, key), _mm_and_si128(black, none));
        // Sign-extended from 16 bits, so that the saturating pack keeps every bit.
        return _mm_srai_epi32(_mm_slli_epi32(_mm_andnot_si128(cleared, t), 16), 16);
    };
    for (; i + 8 <= count; i += 8)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(texels + size_t(i) * 2),
                         _mm_packs_epi32(four(row + i), four(row + i + 4)));
#else
    (void)row;
    (void)blackTransparent;
    (void)texels;
#endif
    (void)count;
    return i;
}

// "This video system cannot run XQR"
constexpr const char* kNoTextureFormat = "XQR 를 구동할 수 없는 비디오시스템입니다";

} // namespace

// Returns true to go on with the enumeration and false to stop it, so the first match in the
// device's order is the one kept.
bool EnumTextureFormatCallback(const gpu::PixelFormat& format, int wanted) {
    if (wanted < 0 || wanted >= kTextureFormatCount || !MatchesRow(format, wanted))
        return true;
    g_texturePixelFormats[wanted].chosen = true;
    g_texturePixelFormats[wanted].format = format;
    return false;
}

CTexture::CTexture(uint32_t w, uint32_t h, int format) {
    if (format == 5) {
        CreateBumpMap(w, h);
        return;
    }
    // Create has to come first: it fits m_w and m_h to the device, and the used size is halved
    // against them. A 1024 wide picture in a 256 wide texture goes 1024, 512, 256. A failure shows
    // only as a null m_texture.
    Create(w, h, format);
    m_usedWidth = w;
    while (m_usedWidth > m_w)
        m_usedWidth /= 2;
    m_usedHeight = h;
    while (m_usedHeight > m_h)
        m_usedHeight /= 2;
}

CTexture::CTexture(uint32_t w, uint32_t h, int format, std::unique_ptr<gpu::Texture> texture) {
    m_format = format;
    m_w = w;
    m_h = h;
    m_usedWidth = w;
    m_usedHeight = h;
    // For a bump map the given texture is only a height source: it is read here and freed when the
    // constructor returns. For other formats it is adopted as it is, with no fitting of its size.
    if (format == 5) {
        CreateBumpMapFrom(w, h, texture.get());
        return;
    }
    m_texture = std::move(texture);
}

CTexture::~CTexture() = default;

// Needs m_w and m_h to be set already. m_texture is replaced only on success.
bool CTexture::MakeSurface(int format, bool bump) {
    // Textures are also made on the model loader's thread.
    static std::mutex choosing;
    std::unique_lock<std::mutex> hold(choosing);
    // A reference, so the second test of chosen below sees what the enumeration has just stored.
    const TexturePixelFormat& chosen = g_texturePixelFormats[format];
    if (!chosen.chosen) {
        if (gpu::Device* d = g_device.Gpu()) {
            for (const gpu::PixelFormat& f : d->GetCaps().textureFormats) {
                if (!EnumTextureFormatCallback(f, format))
                    break;
            }
        }
    }
    if (!chosen.chosen) {
        // The message is raised without the lock, so that it does not hold up another thread that
        // is choosing a format.
        hold.unlock();
        DeviceErrorMsg(CodePageLiteral(kNoTextureFormat, LangCodePage()));
        return false;
    }
    // Copied while the lock is held, so the texture itself can be made outside it.
    const gpu::PixelFormat layout = chosen.format;
    hold.unlock();
    // Bump maps get one level only; the others get a chain when the device can do mipmaps.
    uint32_t levels = (!bump && g_mipmapCaps) ? MipmapCount(m_w, m_h) : 1;
    auto t = std::make_unique<gpu::Texture>(m_w, m_h, layout, levels);
    if (t->Empty())
        return false;
    // This format has no alpha, so full red and blue without green marks the transparent texels:
    // with masks 0xF800 and 0x1F that is 0xF81F.
    if (format == 2)
        t->SetColorKey(layout.rMask | layout.bMask);
    m_texture = std::move(t);
    return true;
}

// The old texture is dropped before the new one is made, so a failure leaves none. Bump maps are
// refused here, as they have their own creation.
bool CTexture::Create(uint32_t w, uint32_t h, int format) {
    m_w = w;
    m_h = h;
    m_format = format;
    g_device.FitTextureSize(m_w, m_h);
    m_texture.reset();
    if (format == 0 || format == 1 || format == 2 || format == 4)
        return MakeSurface(format, false);
    DeviceErrorMsg("Create Texture::Unsupported pixelformat");
    return false;
}

void CTexture::CreateBumpMap(uint32_t w, uint32_t h) {
    uint32_t caps = g_device.m_caps.textureOpCaps;
    // A missing capability is reported, but the map is still made.
    if (!(caps & gpu::TEXOPCAPS_BUMPENVMAP))
        DeviceMessageBox("D3DTEXOPCAPS_BUMPENVMAP", "notsuppot");
    if (!(caps & gpu::TEXOPCAPS_BUMPENVMAPLUMINANCE))
        DeviceMessageBox("D3DTEXOPCAPS_BUMPENVMAPLUMINANCE", "notsuppot");
    m_format = 5;
    m_w = w;
    m_h = h;
    g_device.FitTextureSize(m_w, m_h);
    m_texture.reset();
    if (!MakeSurface(5, true))
        return;
    gpu::Surface& s = m_texture->Lock(nullptr);
    for (uint32_t i = 0; i < m_h; ++i) {
        // e runs from -0.5 to just under 0.5 down the texture and x is not used, so each row holds
        // a single texel value. In the middle row e is 0, which gives du = 32 + 16 + 7 = 55 and dv
        // = 0. No offset can pass 55 either way, so both fit a signed byte.
        double e = double(i) / double(m_h) - 0.5, r = std::fabs(e);
        int du = int(32 * std::exp(-5 * r) * std::cos(300 * r)) + int(16 * std::cos(150 * e)) +
                 int(7 * std::cos(-140 * e));
        int dv = int(32 * std::exp(-5 * r) * std::sin(300 * r)) + int(16 * std::sin(150 * e)) +
                 int(7 * std::sin(-140 * e));
        // Going through uint8_t keeps a negative offset in its own byte: a dv of -3 is stored as
        // 0xFD and its sign bits do not spill upwards.
        uint32_t texel = uint32_t(uint8_t(int8_t(du))) | uint32_t(uint8_t(int8_t(dv))) << 8;
        for (uint32_t x = 0; x < m_w; ++x)
            s.SetPixel(x, i, texel);
    }
    SetName("WATERBUMPMAP");
}

// The size is used as given, without fitting it to the device. With no source, or one that is not
// 32-bit, the map is made but no texels are written.
void CTexture::CreateBumpMapFrom(uint32_t w, uint32_t h, const gpu::Texture* source) {
    m_format = 5;
    m_w = w;
    m_h = h;
    m_texture.reset();
    if (!MakeSurface(5, true))
        return;
    if (source && source->Format().bitCount == 32) {
        const gpu::Surface& src = source->Read();
        gpu::Surface& s = m_texture->Lock(nullptr);
        uint32_t sw = std::min(src.Width(), m_w), sh = std::min(src.Height(), m_h);
        auto blue = [&](uint32_t x, uint32_t y) { return int(src.GetPixel(x, y) & 0xFF); };
        for (uint32_t y = 0; y < sh; ++y) {
            // At the edges the missing neighbour is replaced by the pixel itself, so the slope
            // there is taken from one side only.
            uint32_t up = y == 0 ? y : y - 1, down = y + 1 >= sh ? y : y + 1;
            for (uint32_t x = 0; x < sw; ++x) {
                int c = blue(x, y);
                int l = blue(x == 0 ? x : x - 1, y), r = blue(x + 1 >= sw ? x : x + 1, y);
                // Blue serves as the height and the slope is left minus right. With l = 90, c = 80
                // and r = 84 that would be 6, but c is a local minimum and the right step of 4 is
                // smaller than the left one of 10, so du becomes c - r = -4.
                int du = l - r;
                // At a local minimum the two sides disagree; the smaller step is kept.
                if (c < l && c < r)
                    du = std::abs(l - c) < std::abs(r - c) ? l - c : c - r;
                int dv = blue(x, up) - blue(x, down);
                s.SetPixel(x, y,
                           uint32_t(uint8_t(int8_t(du))) | uint32_t(uint8_t(int8_t(dv))) << 8);
            }
        }
    }
    SetName("WATERBUMPMAP");
}

// w and h must not be negative: the casts would turn them into huge sizes. Each side is halved on
// its own until it fits, so the proportions may change.
void CTexture::SetUsedSize(int w, int h, bool blackTransparent) {
    m_usedWidth = uint32_t(w);
    while (m_usedWidth > m_w)
        m_usedWidth /= 2;
    m_usedHeight = uint32_t(h);
    while (m_usedHeight > m_h)
        m_usedHeight /= 2;
    m_blackTransparent = blackTransparent ? 1 : 0;
}

void CTexture::Update(int x, int y, int w, int h, const uint32_t* pixels, bool blackTransparent,
                      int pitch) {
    if (w < 0 || h < 0)
        return;
    // Set before the remaining checks, so the used size changes even when there are no pixels to
    // write.
    SetUsedSize(w, h, blackTransparent);
    if (!m_texture || !pixels || x < 0 || y < 0)
        return;
    const int sw = int(m_texture->Width()), sh = int(m_texture->Height());
    // The smallest whole divisors that make the picture fit: 600 pixels for a 256 wide texture try
    // 600 / 2 = 300, then 600 / 3 = 200, so m is 3 and every third pixel is taken.
    int m = 1, n = 1;
    if (w > sw)
        for (m = 2; w / m > sw; ++m) {
        }
    if (h > sh)
        for (n = 2; h / n > sh; ++n) {
        }
    // x and y are positions in the picture's scale, so they shrink by the same divisors. A side
    // that shrinks to nothing ends the update.
    const int bw = w / m, bh = h / n, bx = x / m, by = y / n;
    if (bw == 0 || bh == 0)
        return;
    // The pitch counts pixels, not bytes, and 0 means that the rows follow each other without a
    // gap.
    WriteBlock(gpu::Rect{bx, by, bx + bw, by + bh}, pixels, size_t(pitch ? pitch : w), m, n,
               blackTransparent);
    UpdateMipmaps(nullptr);
}

// pixels is the start of the whole picture, not of the first changed row. Rows top up to but not
// including bottom are written.
void CTexture::UpdateRows(int w, int h, int top, int bottom, const uint32_t* pixels, int pitch) {
    // A picture the texture has to shrink takes its rows from all over: all of it goes again.
    if (!m_texture || w < 0 || h < 0 || w > int(m_texture->Width()) ||
        h > int(m_texture->Height())) {
        Update(0, 0, w, h, pixels, false, pitch);
        return;
    }
    SetUsedSize(w, h, false);
    top = std::max(top, 0);
    bottom = std::min(bottom, h);
    if (!pixels || w == 0 || top >= bottom)
        return;
    const size_t stride = size_t(pitch ? pitch : w);
    // The rows sit at the same height in picture and texture. With a stride of 128 and top = 10,
    // reading starts 1280 pixels in.
    WriteBlock(gpu::Rect{0, top, w, bottom}, pixels + size_t(top) * stride, stride, 1, 1, false);
    UpdateMipmaps(nullptr);
}

// Refuses without changing anything unless the texture is what a new one of w x h would be: same
// fitted size and same number of levels. The format is kept and not compared, so that is for the
// caller to match.
bool CTexture::Recycle(uint32_t w, uint32_t h) {
    if (!m_texture || m_format == 5)
        return false;
    uint32_t fw = w, fh = h;
    g_device.FitTextureSize(fw, fh);
    const uint32_t levels = g_mipmapCaps ? MipmapCount(fw, fh) : 1;
    if (fw != m_w || fh != m_h || m_texture->Width() != fw || m_texture->Height() != fh ||
        m_texture->MipLevels() != levels)
        return false;
    // The new picture may cover less than the old one, whose texels would otherwise stay around
    // it.
    m_texture->Lock(nullptr).Fill(nullptr, 0);
    SetUsedSize(int(w), int(h), false);
    m_name[0] = '\0';
    m_useCount = 0;
    m_lastUse = 0;
    return true;
}

// block is in texels, while stride, m and n step through the picture. For formats 0 and 1, flag
// makes black transparent; for format 2 it makes magenta pixels leave the old texel in place.
// m_texture must not be null.
void CTexture::WriteBlock(const gpu::Rect& block, const uint32_t* pixels, size_t stride, int m,
                          int n, bool flag) {
    const int bx = block.left, by = block.top;
    const int bw = block.right - block.left, bh = block.bottom - block.top;
    gpu::Surface& s = m_texture->Lock(&block);
    // 16-bit texels inside the surface are written straight into their rows.
    const bool direct = s.Format().BytesPerPixel() == 2 && uint32_t(bx + bw) <= s.Width() &&
                        uint32_t(by + bh) <= s.Height();
    for (int j = 0; j < bh; ++j) {
        // Takes every n-th row of the picture; with n = 1 they are consecutive.
        const uint32_t* row = pixels + size_t(j) * size_t(n) * stride;
        uint8_t* texels =
            direct ? s.Pixels() + size_t(by + j) * s.Pitch() + size_t(bx) * 2 : nullptr;
        int run = 0;
        // The runs read neighbouring pixels, so they serve only when no column is skipped. Of a
        // row of 19 they can make 16, and the loop below makes the last 3.
        if (texels && m == 1 && m_format == 1)
            run = Argb4444Run(row, bw, flag, texels);
        else if (texels && m == 1 && m_format == 0)
            run = Argb1555Run(row, bw, flag, texels);
        for (int i = run; i < bw; ++i) {
            uint32_t v = row[size_t(i) * size_t(m)];
            uint32_t a = v >> 24, r = (v >> 16) & 0xFF, g = (v >> 8) & 0xFF, b = v & 0xFF;
            uint32_t t = 0;
            switch (m_format) {
            case 0:
                t = (v >> 31) << 15 | (r >> 3) << 10 | (g >> 3) << 5 | (b >> 3);
                // The key includes the alpha bit, while the black test masks it off. This must
                // stay in step with Argb1555Run, or texels would differ between a row's run and
                // its tail.
                if (t == 0xFC1F || (flag && (t & 0x7FFF) == 0))
                    t = 0;
                break;
            case 1: {
                uint32_t c = (r >> 4) << 8 | (g >> 4) << 4 | (b >> 4);
                // Alpha is added only after the key test. 0x80FF0000 has c = 0xF00 and becomes
                // 0x8F00, while magenta of any alpha becomes 0.
                t = (c == 0xF0F || (flag && c == 0)) ? 0 : (c | (a >> 4) << 12);
                break;
            }
            case 2:
                t = (r >> 3) << 11 | (g >> 2) << 5 | (b >> 3);
                if (flag && t == 0xF81F)
                    continue;
                break;
            case 4:
                t = v;
                break;
            // Other formats, the bump map among them, take no picture pixels.
            default:
                continue;
            }
            if (texels) {
                const uint16_t texel = static_cast<uint16_t>(t);
                std::memcpy(texels + size_t(i) * 2, &texel, 2);
            } else {
                s.SetPixel(uint32_t(bx + i), uint32_t(by + j), t);
            }
        }
    }
}

void CTexture::ClearSurface(const RECT* rect, uint32_t colour) {
    if (!m_texture)
        return;
    // Red is in the lowest byte, as in a COLORREF, so 0x0000FF is pure red.
    const uint32_t value =
        g_device.ColorToPixel(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
    if (rect) {
        gpu::Rect r{rect->left, rect->top, rect->right, rect->bottom};
        m_texture->Lock(&r).Fill(&r, value);
    } else {
        m_texture->Lock(nullptr).Fill(nullptr, value);
    }
}

// uFar and vFar are in texels and are divided by the texture's real size here. The corners run top
// left, top right, bottom left, bottom right, and the four arrays have to keep that order
// together.
void CTexture::QueueQuad(int x, int y, int w, int h, uint32_t colour, float uFar, float vFar) {
    if (!g_renderer || !m_texture)
        return;
    const float tw = float(m_texture->Width()), th = float(m_texture->Height());
    const float u0 = g_texelOffsetU / tw, v0 = g_texelOffsetV / th;
    const float u1 = uFar / tw, v1 = vFar / th;
    const float xs[4] = {float(x), float(x + w), float(x), float(x + w)};
    const float ys[4] = {float(y), float(y), float(y + h), float(y + h)};
    const float us[4] = {u0, u1, u0, u1}, vs[4] = {v0, v0, v1, v1};
    TLVertex corners[4];
    FillQuadCorners(corners, xs, ys, 0.00001f, 0.99999f, colour, 0xFFFFFFFF, us, vs);
    QueueScreenQuad(corners, this);
}

// One texel for each pixel: w and h set both the quad's size and how much of the texture it shows,
// whatever the used size is.
void CTexture::DrawSurface(int x, int y, int w, int h, uint32_t colour) {
    QueueQuad(x, y, w, h, colour, g_texelOffsetU + float(w), g_texelOffsetV + float(h));
}

void CTexture::DrawSurfaceStretch(int x, int y, int w, int h) {
    DrawStretchColored(x, y, w, h, 0xFFFFFFFF);
}

// Stretches the used part alone. With 100 of 128 texels used, the far edge lies at 100 / 128,
// offset aside, so the unused margin is not drawn.
void CTexture::DrawStretchColored(int x, int y, int w, int h, uint32_t colour) {
    QueueQuad(x, y, w, h, colour, g_texelOffsetU + float(m_usedWidth),
              g_texelOffsetV + float(m_usedHeight));
}

// A non-zero byte is a palette index, and a zero byte is followed by a count of transparent
// texels. The bytes 5, 0, 3, 7 give palette[5], three zeros and palette[7]. The palette must cover
// every index up to 255 that the stream can hold.
bool CTexture::UpdateFromPalette(int x, int y, int w, int h, const PaletteFrame& frame,
                                 const uint32_t* palette) {
    if (!m_texture || !palette || x < 0 || y < 0 || w <= 0 || h <= 0 || frame.width < 0 ||
        frame.height < 0)
        return false;
    gpu::Rect block{x, y, x + w, y + h};
    gpu::Surface& s = m_texture->Lock(&block);
    size_t pos = 0;
    int run = 0; // transparent texels still to give from a zero run
    // The stream runs on across rows; a damaged one gives transparent texels, never a read
    // past its end.
    auto next = [&]() -> uint32_t {
        while (run == 0) {
            if (!frame.data || pos >= frame.size)
                return 0;
            uint8_t index = frame.data[pos++];
            if (index != 0)
                return palette[index] & 0xFFFF;
            run = pos < frame.size ? frame.data[pos++] : 0;
            // A count of 0 gives no texel, so the loop goes on to the next byte unless the stream
            // has ended.
            if (run == 0 && pos >= frame.size)
                return 0;
        }
        --run;
        return 0;
    };
    for (int j = 0; j < h; ++j) {
        for (int i = 0; i < w; ++i) {
            // Texels outside the frame are cleared without taking anything from the stream. Rows
            // stay aligned as long as w is at least frame.width.
            uint32_t texel = j < frame.height && i < frame.width ? next() : 0;
            s.SetPixel(uint32_t(x + i), uint32_t(y + j), texel);
        }
    }
    RECT r{x, y, x + w, y + h};
    UpdateMipmaps(&r);
    return true;
}

bool CTexture::CopyRect(CTexture* source, int sx, int sy, int sw, int sh, int dx, int dy, int dw,
                        int dh) {
    if (!m_texture || !source || !source->m_texture)
        return false;
    gpu::Rect dst{dx, dy, dx + dw, dy + dh};
    gpu::Surface& s = m_texture->Lock(&dst);
    // A failed copy returns before the mipmaps are marked.
    if (!s.Blt(dst, source->m_texture->Read(), gpu::Rect{sx, sy, sx + sw, sy + sh}, false))
        return false;
    UpdateMipmaps(nullptr);
    return true;
}

// The rectangle is ignored: the levels are marked as a whole, and a texture with a single level
// needs nothing.
void CTexture::UpdateMipmaps(const RECT*) {
    // The card rebuilds the smaller levels from the top level before the next draw.
    if (m_texture && m_texture->MipLevels() > 1)
        m_texture->MarkMipmapsDirty();
}

// Also stamps the time of use, which Release leaves alone.
int CTexture::AddRef() {
    m_lastUse = platform::timeGetTime();
    return ++m_useCount;
}

// Only counts down; reaching 0 frees nothing here.
int CTexture::Release() {
    return --m_useCount;
}

// A null name is stored as an empty one. A name that does not fit with its terminator is cut and
// still stored, and false reports the cut.
bool CTexture::SetName(const char* name) {
    size_t n = name ? std::strlen(name) : 0;
    size_t copy = std::min(n, sizeof m_name - 1);
    if (copy)
        std::memcpy(m_name, name, copy);
    m_name[copy] = '\0';
    return n < sizeof m_name;
}
