/*
 * Holds decoded pictures and keeps recorded drawing in step with them. Loading decodes into a
 * local picture chosen by extension, then calls Changed() before replacing the members: it flushes
 * pending drawing that still needs the old pixels and takes a new stamp. Create, Reset and the
 * tint methods keep the same order. The tinted copy is derived from the pixels, so replacing them
 * drops it.
 */
#include "files/bitmap_res.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "common/text_case.h"
#include "files/bitmap_decode.h"
#include "files/emblem_res.h"
#include "files/file.h"
#include "files/file_error.h"
#include "files/jpeg_decode.h"
#include "files/res_mgr.h"
#include "files/tga_decode.h"

namespace {

// The model loader loads pictures too; recorded drawing and its flush are the main thread's.
std::atomic<uint64_t> g_lastPictureStamp{0};
void (*g_pendingPictureFlush)() = nullptr;

// fetch_add returns the old value, so the first stamp is 1. Relaxed order is enough because only
// the uniqueness of the number matters, not the visibility of other data.
uint64_t NextPictureStamp() {
    return g_lastPictureStamp.fetch_add(1, std::memory_order_relaxed) + 1;
}

} // namespace

CBitmapRes::CBitmapRes() : m_stamp(NextPictureStamp()) {}

// The flush runs in the body, while the pixel vectors still exist; they are destroyed after it.
CBitmapRes::~CBitmapRes() {
    if (m_pendingReaders && g_pendingPictureFlush)
        g_pendingPictureFlush();
}

void CBitmapRes::SetPendingReadFlush(void (*flush)()) {
    g_pendingPictureFlush = flush;
}

void CBitmapRes::Changed() {
    if (m_pendingReaders && g_pendingPictureFlush)
        g_pendingPictureFlush();
    m_stamp = NextPictureStamp();
}

// Gives a blank picture, not a copy of the pixels, and null when the allocation fails.
std::unique_ptr<CRes> CBitmapRes::Clone() const {
    return std::unique_ptr<CRes>(new (std::nothrow) CBitmapRes);
}

bool CBitmapRes::Load(const char* path) {
    if (!path)
        return false;
    CFile file;
    if (!file.Open(path, CFile::kModeRead, true))
        return false;
    return LoadFromBuffer(path, file.GetData(), file.GetSize(), false);
}

bool CBitmapRes::LoadFromBuffer(const char* name, const uint8_t* data, size_t size, bool emblem) {
    if (!name)
        return false;
    const char* dot = std::strrchr(name, '.');
    if (!dot)
        return false;
    Picture pic;
    bool ok;
    int alpha = 0;
    if (EqualIgnoringAsciiCase(dot, ".bmp")) {
        // A bitmap that fails to decode therefore leaves the picture empty, while a failed Targa
        // or JPEG keeps the previous pixels.
        Reset();
        ok = DecodeBmp(data, size, emblem, pic);
    } else if (EqualIgnoringAsciiCase(dot, ".tga")) {
        ok = DecodeTga(data, size, pic);
        alpha = 1;
    } else if (EqualIgnoringAsciiCase(dot, ".jpg")) {
        ok = DecodeJpg(data, size, pic);
    } else {
        ReportFileError("Unsupport fileformat!");
        return false;
    }
    if (!ok)
        return false;
    Changed();
    m_alpha = alpha;
    m_width = pic.width;
    m_height = pic.height;
    m_pixels = std::move(pic.pixels);
    m_tinted.clear();
    return true;
}

void CBitmapRes::Reset() {
    Changed();
    m_pixels.clear();
    m_pixels.shrink_to_fit();
    m_tinted.clear();
    m_tinted.shrink_to_fit();
    m_width = 0;
    m_height = 0;
}

void CBitmapRes::Create(int w, int h) {
    w = std::max(w, 0);
    h = std::max(h, 0);
    Changed();
    m_width = w;
    m_height = h;
    m_alpha = 0;
    m_pixels.assign(size_t(w) * size_t(h), 0xFFFFFFFFu);
    m_tinted.clear();
}

uint32_t CBitmapRes::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return 0xFF0000;
    return m_pixels[size_t(y) * size_t(m_width) + size_t(x)];
}

// Brightness is the mean of the channels, raised to at least 100; kinds 1 to 3 set red, green or
// blue to 200, other kinds give grey. With kind 1, 0xFF102030 has mean 32, raised to 100, and
// becomes 0xFFC86464. An existing tint is kept whatever kind is asked for, so FreeTinted must come
// before a different one.
void CBitmapRes::MakeTinted(int kind) {
    if (m_pixels.empty() || !m_tinted.empty())
        return;
    Changed();
    m_tinted.resize(m_pixels.size());
    for (size_t i = 0; i < m_pixels.size(); ++i) {
        uint32_t p = m_pixels[i];
        uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        // Pure magenta is copied unchanged, whatever the kind.
        if (r == 255 && g == 0 && b == 255) {
            m_tinted[i] = p;
            continue;
        }
        uint32_t l = std::max((r + g + b) / 3, 100u);
        switch (kind) {
        case 1:
            r = 200, g = l, b = l;
            break;
        case 2:
            r = l, g = 200, b = l;
            break;
        case 3:
            r = l, g = l, b = 200;
            break;
        default:
            r = g = b = l;
            break;
        }
        m_tinted[i] = (p & 0xFF000000u) | r << 16 | g << 8 | b;
    }
}

void CBitmapRes::FreeTinted() {
    Changed();
    m_tinted.clear();
    m_tinted.shrink_to_fit();
}

void RegisterPictureResources() {
    CResMgr& mgr = GetResMgr();
    mgr.SetPrototype("bmp", std::make_unique<CBitmapRes>());
    mgr.SetPrototype("tga", std::make_unique<CBitmapRes>());
    mgr.SetPrototype("jpg", std::make_unique<CBitmapRes>());
    mgr.SetPrototype("ebm", std::make_unique<CEmblemRes>());
}
