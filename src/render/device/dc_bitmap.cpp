#include "render/device/dc_bitmap.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "files/bitmap_res.h"
#include "platform/gpu/gpu_texture.h"
#include "render/device/pixel_rows.h"
#include "render/device/text_dc.h"
#include "render/device/texture_manager.h"

namespace {

constexpr int kTileSize = 256;
// Larger than any screen: a bigger request is a fault of its caller, not a surface.
constexpr int kMaxSide = 16384;

// What GDI writes into a 32-bit DIB: 0x00RRGGBB.
uint32_t DibPixel(COLORREF colour) {
    return uint32_t(GetRValue(colour)) << 16 | uint32_t(GetGValue(colour)) << 8 | GetBValue(colour);
}

// The alpha of every shown pixel; the drawing leaves it as the drawing gave it.
constexpr uint32_t kOpaque = 0xFF000000u;

uint32_t WidenPalettePixel(uint32_t p) {
    const uint32_t r = (p >> 10) & 31, g = (p >> 5) & 31, b = p & 31;
    return 0xFF000000u | r << 19 | g << 11 | b << 3;
}

// Recording and the surfaces' stamps belong to the main thread, as window drawing does.
int g_recordingDepth = 0;
uint64_t g_lastSurfaceStamp = 0;
CDCBitmap* g_firstPending = nullptr;

uint64_t NextSurfaceStamp() {
    ++g_lastSurfaceStamp;
    return g_lastSurfaceStamp;
}

void FlushPendingSurfaces() {
    CDCBitmap::FlushAllPending();
}

} // namespace

CSurfaceRecording::CSurfaceRecording() {
    gpu::Texture::SetPendingReadFlush(FlushPendingSurfaces);
    CBitmapRes::SetPendingReadFlush(FlushPendingSurfaces);
    ++g_recordingDepth;
}

CSurfaceRecording::~CSurfaceRecording() {
    if (--g_recordingDepth == 0)
        CDCBitmap::FlushAllPending();
}

CDCBitmap::CDCBitmap(int w, int h) {
    m_hdc.toPixel = DibPixel;
    Recreate(w, h);
}

CDCBitmap::~CDCBitmap() {
    if (m_pendingReaders)
        FlushAllPending();
    if (m_linked)
        UnlinkPending();
    DropReaders(m_pending);
}

// ---- recording ----

bool CDCBitmap::Recording() const {
    return g_recordingDepth > 0 && m_pixels;
}

bool CDCBitmap::RecordsDrawing() const {
    return Recording();
}

void CDCBitmap::LinkPending() {
    m_prevPending = nullptr;
    m_nextPending = g_firstPending;
    if (g_firstPending)
        g_firstPending->m_prevPending = this;
    g_firstPending = this;
    m_linked = true;
}

void CDCBitmap::UnlinkPending() {
    if (m_prevPending)
        m_prevPending->m_nextPending = m_nextPending;
    else
        g_firstPending = m_nextPending;
    if (m_nextPending)
        m_nextPending->m_prevPending = m_prevPending;
    m_prevPending = m_nextPending = nullptr;
    m_linked = false;
}

void CDCBitmap::FlushAllPending() {
    while (g_firstPending)
        g_firstPending->Flush();
}

void CDCBitmap::AddReader(const Command& c) const {
    switch (c.kind) {
    case kBitmapCall:
        const_cast<CBitmapRes*>(static_cast<const CBitmapRes*>(c.source))->AddPendingReader();
        break;
    case kBlitCall:
        ++static_cast<const CDCBitmap*>(c.source)->m_pendingReaders;
        break;
    case kTextureCall:
        const_cast<gpu::Texture*>(static_cast<const gpu::Texture*>(c.source))->AddPendingReader();
        break;
    default:
        break;
    }
}

void CDCBitmap::DropReaders(const std::vector<Command>& commands) const {
    for (const Command& c : commands)
        switch (c.kind) {
        case kBitmapCall:
            const_cast<CBitmapRes*>(static_cast<const CBitmapRes*>(c.source))->DropPendingReader();
            break;
        case kBlitCall:
            --static_cast<const CDCBitmap*>(c.source)->m_pendingReaders;
            break;
        case kTextureCall:
            const_cast<gpu::Texture*>(static_cast<const gpu::Texture*>(c.source))
                ->DropPendingReader();
            break;
        default:
            break;
        }
}

void CDCBitmap::Record(const Command& command) {
    if (!m_linked)
        LinkPending();
    m_pending.push_back(command);
    AddReader(command);
}

uint32_t CDCBitmap::RecordData(const void* bytes, size_t size) {
    const size_t at = m_pendingData.size();
    const size_t words = (size + 3) / 4;
    m_pendingData.resize(at + words);
    if (words) {
        m_pendingData.back() = 0; // the padding compares equal
        std::memcpy(m_pendingData.data() + at, bytes, size);
    }
    return uint32_t(at);
}

namespace {

// An empty list may hold no storage at all, which memcmp must not be given.
template <class List> bool SameBytes(const List& a, const List& b) {
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(a[0])) == 0);
}

} // namespace

bool CDCBitmap::SameAsDone() const {
    return m_doneValid && SameBytes(m_pending, m_done) && SameBytes(m_pendingData, m_doneData);
}

void CDCBitmap::MarkRowsChanged(int top, int bottom) {
    if (top >= bottom)
        return;
    if (m_changedTop >= m_changedBottom) {
        m_changedTop = top;
        m_changedBottom = bottom;
    } else {
        m_changedTop = std::min(m_changedTop, top);
        m_changedBottom = std::max(m_changedBottom, bottom);
    }
}

void CDCBitmap::Flush() {
    if (!m_linked)
        return;
    UnlinkPending();
    if (SameAsDone()) {
        DropReaders(m_pending);
    } else {
        // Records that copy this surface's present pixels go first.
        if (m_pendingReaders)
            FlushAllPending();
        // A record that differs from the one that made the pixels in a few calls (a title, a
        // line) is carried out over the rows those calls reach alone: every other row comes
        // out as it is.
        int top = 0, bottom = m_height;
        if (ChangedRows(top, bottom)) {
            m_rowLow = top;
            m_rowHigh = bottom;
        }
        if (m_rowLow < m_rowHigh)
            for (const Command& c : m_pending)
                Execute(c, m_pendingData);
        MarkRowsChanged(m_rowLow, std::min(m_rowHigh, m_height));
        m_rowLow = 0;
        m_rowHigh = kMaxRows;
        DropReaders(m_pending);
        m_done.swap(m_pending);
        m_doneData.swap(m_pendingData);
        m_doneValid = true;
        m_stamp = NextSurfaceStamp();
        m_changed = 1;
    }
    m_pending.clear();
    m_pendingData.clear();
}

void CDCBitmap::BeforeDirectChange() {
    Flush();
    if (m_pendingReaders)
        FlushAllPending();
    MarkRowsChanged(0, m_height);
    m_doneValid = false;
    m_stamp = NextSurfaceStamp();
    m_changed = 1;
}

void CDCBitmap::Execute(const Command& c, const std::vector<uint32_t>& data) {
    const int32_t* a = c.arg;
    switch (c.kind) {
    case kFillCall: {
        const RECT rect{a[1], a[2], a[3], a[4]};
        FillNow(a[0] ? &rect : nullptr, uint32_t(a[5]));
        break;
    }
    case kCopyCall:
        CopyNow(a[0], a[1], a[2], a[3], data.data() + c.dataAt, a[4] != 0);
        break;
    case kBitmapCall: {
        const auto* bitmap = static_cast<const CBitmapRes*>(c.source);
        const std::vector<uint32_t>& pixels = a[5] ? bitmap->m_tinted : bitmap->m_pixels;
        if (pixels.size() >= size_t(a[2]) * size_t(a[3]))
            CopyNow(a[0], a[1], a[2], a[3], pixels.data(), a[4] != 0);
        break;
    }
    case kBlitCall:
        BlitNow(a[0], a[1], a[2], a[3],
                *const_cast<CDCBitmap*>(static_cast<const CDCBitmap*>(c.source)));
        break;
    case kTextureCall:
        TextureNow(a[0], a[1], *static_cast<const gpu::Texture*>(c.source), a[10], a[2], a[3], a[4],
                   a[5], a[6] != 0, a[7], a[8]);
        break;
    case kTextCall:
        TextNow(a[0], a[1], static_cast<text::TextFont*>(const_cast<void*>(c.source)),
                reinterpret_cast<const char*>(data.data() + c.dataAt), c.dataSize, a[2],
                uint32_t(a[3]));
        break;
    default:
        break;
    }
}

// ---- the surface ----

void CDCBitmap::Recreate(int w, int h) {
    Remake(w, h, true);
}

void CDCBitmap::Remake(int w, int h, bool zeroPixels) {
    // What others recorded from the old pixels is carried out; this surface's own record is
    // moot, every pixel is made anew.
    if (m_pendingReaders)
        FlushAllPending();
    if (m_linked)
        UnlinkPending();
    DropReaders(m_pending);
    m_pending.clear();
    m_pendingData.clear();
    m_doneValid = false;
    m_stamp = NextSurfaceStamp();
    m_changedTop = 0;
    m_changedBottom = kMaxRows;
    // At the same size the tiles stay with what they took: the new pixels are compared with it
    // and only the rows that differ are sent (a balloon given a line of the same width).
    const bool sameTiles = w == m_width && h == m_height && !m_tiles.empty();
    if (!sameTiles) {
        for (std::unique_ptr<CTexture>& tile : m_tiles)
            if (tile)
                m_spareTiles.push_back(std::move(tile));
        m_tiles.clear();
        m_uploaded.clear();
    }
    m_width = w;
    m_height = h;
    m_changed = 1;
    const bool made = w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide;
    const size_t count = made ? size_t(w) * size_t(h) : 0;
    // Storage that holds the new pixels and is not much larger is kept (a window made anew at
    // about its size, a balloon given a new line); otherwise it goes back at once.
    if (count == 0 || m_store.capacity() < count || m_store.capacity() / 2 > count) {
        m_store.clear();
        m_store.shrink_to_fit();
    }
    m_pixels = nullptr;
    if (made) {
        if (zeroPixels)
            m_store.assign(count, 0);
        else
            m_store.resize(count);
        m_pixels = m_store.data();
    }
    m_rowCleared.assign(m_pixels ? size_t(h) : 0, 0);
    m_clearedRows = 0;
    m_hdc.canvas = text::Canvas{m_pixels, m_pixels ? w : 0, m_pixels ? h : 0, w * 4, 4};
}

bool CDCBitmap::Renew(int w, int h) {
    // A context handed out points at this surface's pixels; a new surface would leave it behind.
    if (m_dcHeld != 0)
        return false;
    // Outside a recording the whole-surface fill below is taken at once: every row is marked to
    // be written with the key before anything reads or draws it, so the old pixels are never
    // seen and need no zeroing first.
    const bool fillsAtOnce = g_recordingDepth == 0;
    Remake(w, h, !fillsAtOnce);
    Fill(nullptr, kDCTransparent);
    return true;
}

void CDCBitmap::Resize(int w, int h) {
    if (m_width < w || m_height < h)
        Recreate(w, h);
}

bool CDCBitmap::GetDC(DCHandle*& hdc) {
    // Text drawn while recording is handed back through RecordText, not written here.
    if (!Recording()) {
        BeforeDirectChange();
        WriteClearedRows(0, m_height);
    }
    ++m_dcHeld;
    hdc = &m_hdc;
    return true;
}

void CDCBitmap::ReleaseDC(DCHandle*) {
    if (m_dcHeld > 0)
        --m_dcHeld;
}

uint32_t* CDCBitmap::Pixels() {
    if (!m_pixels)
        return nullptr;
    BeforeDirectChange();
    WriteClearedRows(0, m_height);
    return m_pixels;
}

void CDCBitmap::WriteClearedRow(int y, int left, int right) {
    uint32_t* row = m_pixels + size_t(y) * size_t(m_width);
    pixel_rows::Fill(row, size_t(left), m_clearValue);
    pixel_rows::Fill(row + right, size_t(m_width - right), m_clearValue);
    m_rowCleared[size_t(y)] = 0;
    --m_clearedRows;
}

void CDCBitmap::WriteClearedRows(int top, int bottom) {
    bottom = std::min(bottom, m_height);
    for (int y = std::max(0, top); m_clearedRows != 0 && y < bottom; ++y)
        if (m_rowCleared[size_t(y)])
            WriteClearedRow(y, 0, 0);
}

void CDCBitmap::CopyPixels(int x, int y, int w, int h, const uint32_t* pixels, bool skipKey) {
    if (!m_pixels || !pixels || w <= 0 || h <= 0)
        return;
    if (Recording()) {
        // The caller's pixels may not outlive the call: the record keeps a copy.
        Command c;
        c.kind = kCopyCall;
        c.arg[0] = x, c.arg[1] = y, c.arg[2] = w, c.arg[3] = h, c.arg[4] = skipKey;
        c.dataSize = uint32_t(size_t(w) * size_t(h) * 4);
        c.dataAt = RecordData(pixels, c.dataSize);
        Record(c);
        return;
    }
    BeforeDirectChange();
    CopyNow(x, y, w, h, pixels, skipKey);
}

void CDCBitmap::CopyBitmap(int x, int y, const CBitmapRes& bitmap, bool tinted, bool skipKey) {
    const std::vector<uint32_t>& pixels = tinted ? bitmap.m_tinted : bitmap.m_pixels;
    const int w = bitmap.m_width, h = bitmap.m_height;
    if (!m_pixels || pixels.empty() || w <= 0 || h <= 0 || pixels.size() < size_t(w) * size_t(h))
        return;
    if (!Recording()) {
        BeforeDirectChange();
        CopyNow(x, y, w, h, pixels.data(), skipKey);
        return;
    }
    Command c;
    c.kind = kBitmapCall;
    c.arg[0] = x, c.arg[1] = y, c.arg[2] = w, c.arg[3] = h, c.arg[4] = skipKey, c.arg[5] = tinted;
    c.source = &bitmap;
    c.stamp = bitmap.ContentStamp();
    Record(c);
}

void CDCBitmap::CopyNow(int x, int y, int w, int h, const uint32_t* pixels, bool skipKey) {
    // Every row is copied, whatever the pixels under the block were; the block is clipped to
    // the surface once, not pixel by pixel.
    const int left = std::max(0, x), right = int(std::min<int64_t>(m_width, int64_t(x) + w));
    const int top = std::max({0, y, m_rowLow});
    const int bottom = int(std::min<int64_t>({m_height, int64_t(y) + h, m_rowHigh}));
    if (left < right)
        for (int dy = top; dy < bottom; ++dy)
            CopyRow(dy, left, pixels + size_t(dy - y) * size_t(w) + size_t(left - x), right - left,
                    skipKey);
    m_changed = 1;
}

void CDCBitmap::CopyRow(int y, int x, const uint32_t* from, int count, bool skipKey) {
    uint32_t* to = m_pixels + size_t(y) * size_t(m_width) + size_t(x);
    // Keyed pixels leave the cleared ones under them, so such a row is cleared whole first.
    if (RowCleared(y))
        WriteClearedRow(y, skipKey ? 0 : x, skipKey ? 0 : x + count);
    if (!skipKey) {
        std::copy_n(from, count, to);
        return;
    }
    pixel_rows::CopySkippingKey(to, from, size_t(count), kDCTransparent);
}

void CDCBitmap::BlitFrom(int x, int y, int w, int h, CDC* source) {
    auto* from = dynamic_cast<CDCBitmap*>(source);
    if (!from || !from->m_pixels || !m_pixels || x >= m_width || y >= m_height)
        return;
    // The source's own record is carried out first, so that its stamp names what is copied.
    from->Flush();
    if (Recording() && from != this) {
        Command c;
        c.kind = kBlitCall;
        c.arg[0] = x, c.arg[1] = y, c.arg[2] = w, c.arg[3] = h;
        c.source = from;
        c.stamp = from->m_stamp;
        Record(c);
        return;
    }
    BeforeDirectChange();
    BlitNow(x, y, w, h, *from);
}

void CDCBitmap::BlitNow(int x, int y, int w, int h, CDCBitmap& source) {
    CDCBitmap* from = &source;
    from->WriteClearedRows(0, from->m_height);
    const int cols = std::min({w, m_width - x, from->m_width});
    const int rows = std::min({h, m_height - y, from->m_height});
    // The source's columns and rows that land left of or above the surface are skipped.
    const int firstCol = std::max(0, -x), firstRow = std::max({0, -y, m_rowLow - y});
    const int lastRow = int(std::min<int64_t>(rows, int64_t(m_rowHigh) - y));
    if (firstCol < cols)
        for (int j = firstRow; j < lastRow; ++j)
            CopyRow(y + j, x + firstCol,
                    from->m_pixels + size_t(j) * size_t(from->m_width) + size_t(firstCol),
                    cols - firstCol, true);
    m_changed = 1;
}

void CDCBitmap::DrawSprite(int x, int y, const CSprRes* sprite, const ActMotion* motion,
                           const uint32_t* palette) {
    if (!sprite || !motion)
        return;
    std::unique_ptr<SpriteLayerSource> source = MakeSpriteLayerSource(sprite, motion);
    if (source)
        DrawSpriteLayers(x, y, *source, palette);
}

void CDCBitmap::DrawSpriteLayers(int x, int y, const SpriteLayerSource& source,
                                 const uint32_t* palette) {
    if (!m_pixels || !palette)
        return;
    BeforeDirectChange();
    for (int n = 0; n < source.LayerCount(); ++n) {
        const SpriteLayerRef layer = source.Layer(n);
        PaletteFrame frame;
        if (layer.spriteIndex == -1 || !source.Frame(layer.spriteType, layer.spriteIndex, frame))
            continue;
        if (!frame.data || frame.width <= 0 || frame.height <= 0)
            continue;
        const int left = x - frame.width / 2, top = y - frame.height / 2;
        WriteClearedRows(top, top + frame.height);
        const size_t total = size_t(frame.width) * size_t(frame.height);
        size_t pixel = 0, at = 0;
        // Clipped pixels are still decoded, so that the runs stay in step with the frame.
        while (pixel < total && at < frame.size) {
            const uint8_t index = frame.data[at++];
            size_t run = 1;
            if (index == 0) {
                run = at < frame.size ? frame.data[at++] : 1;
                if (run == 0)
                    run = 1;
                pixel += run;
                continue;
            }
            const int j = int(pixel / size_t(frame.width)), i = int(pixel % size_t(frame.width));
            const int dx = left + (layer.mirror ? frame.width - 1 - i : i), dy = top + j;
            if (Inside(dx, dy))
                m_pixels[size_t(dy) * size_t(m_width) + size_t(dx)] =
                    WidenPalettePixel(palette[index]);
            ++pixel;
        }
    }
    m_changed = 1;
}

void CDCBitmap::DrawTexture(int x, int y, CTexture* texture, int sx, int sy, int w, int h,
                            bool mirror, int scaleX, int scaleY) {
    DrawTextureStretched(x, y, texture, sx, sy, w, h, mirror, w * scaleX, h * scaleY);
}

void CDCBitmap::DrawTextureStretched(int x, int y, CTexture* texture, int sx, int sy, int w, int h,
                                     bool mirror, int dw, int dh) {
    if (!m_pixels || !texture || !texture->Gpu() || w <= 0 || h <= 0 || dw <= 0 || dh <= 0 ||
        (texture->m_format != 0 && texture->m_format != 1))
        return;
    if (!Recording()) {
        BeforeDirectChange();
        TextureNow(x, y, *texture->Gpu(), texture->m_format, sx, sy, w, h, mirror, dw, dh);
        return;
    }
    Command c;
    c.kind = kTextureCall;
    const int32_t args[11] = {x, y, sx, sy, w, h, mirror, dw, dh, 0, texture->m_format};
    std::copy(args, args + 11, c.arg);
    c.source = texture->Gpu();
    c.stamp = texture->Gpu()->ContentStamp();
    Record(c);
}

void CDCBitmap::TextureNow(int x, int y, const gpu::Texture& texture, int format, int sx, int sy,
                           int w, int h, bool mirror, int dw, int dh) {
    const gpu::Surface& texels = texture.Read();
    const bool is1555 = format == 0;
    const bool direct = texels.Format().BytesPerPixel() == 2;
    const int texW = int(texels.Width());
    // Only the destination pixels inside the surface are visited, a row at a time: the source
    // column steps by w / dw without a division per pixel.
    const int left = std::max(0, x), right = std::min(m_width, x + dw);
    const int top = std::max({0, y, m_rowLow}), bottom = std::min({m_height, y + dh, m_rowHigh});
    if (left >= right)
        return;
    WriteClearedRows(top, bottom);
    const int64_t firstNum = int64_t(left - x) * w;
    const int firstI = int(firstNum / dw);
    const int64_t firstRem = firstNum % dw;
    for (int dy = top; dy < bottom; ++dy) {
        const int ty = sy + int(int64_t(dy - y) * h / dh);
        if (ty < 0 || ty >= int(texels.Height()))
            continue;
        const uint8_t* row = texels.Pixels() + size_t(ty) * texels.Pitch();
        uint32_t* out = m_pixels + size_t(dy) * size_t(m_width);
        int i = firstI;
        int64_t rem = firstRem;
        for (int dx = left; dx < right; ++dx) {
            const int tx = sx + (mirror ? w - 1 - i : i);
            rem += w;
            while (rem >= dw) {
                rem -= dw;
                ++i;
            }
            if (tx < 0 || tx >= texW)
                continue;
            uint32_t t;
            if (direct) {
                uint16_t texel;
                std::memcpy(&texel, row + size_t(tx) * 2, 2);
                t = texel;
            } else {
                t = texels.GetPixel(uint32_t(tx), uint32_t(ty));
            }
            if (is1555) {
                if (!(t & 0x8000))
                    continue;
                out[dx] =
                    0xFF000000u | ((t >> 10) & 31) << 19 | ((t >> 5) & 31) << 11 | (t & 31) << 3;
            } else {
                if (!(t & 0xF000))
                    continue;
                out[dx] = ((t >> 8) & 15) << 20 | ((t >> 4) & 15) << 12 | (t & 15) << 4;
            }
        }
    }
    m_changed = 1;
}

void CDCBitmap::Fill(const RECT* rect, uint32_t colour) {
    if (!m_pixels)
        return;
    if (Recording()) {
        Command c;
        c.kind = kFillCall;
        if (rect) {
            c.arg[0] = 1;
            c.arg[1] = int32_t(rect->left), c.arg[2] = int32_t(rect->top);
            c.arg[3] = int32_t(rect->right), c.arg[4] = int32_t(rect->bottom);
        }
        c.arg[5] = int32_t(colour);
        Record(c);
        return;
    }
    BeforeDirectChange();
    FillNow(rect, colour);
}

void CDCBitmap::RecordText(int x, int y, text::TextFont* font, const char* bytes, size_t length,
                           int charset, uint32_t pixel) {
    if (!font || !bytes || length == 0)
        return;
    if (!Recording()) {
        BeforeDirectChange();
        TextNow(x, y, font, bytes, length, charset, pixel);
        return;
    }
    Command c;
    c.kind = kTextCall;
    c.arg[0] = x, c.arg[1] = y, c.arg[2] = charset, c.arg[3] = int32_t(pixel);
    c.source = font; // fonts stay until exit
    c.dataSize = uint32_t(length);
    c.dataAt = RecordData(bytes, length);
    Record(c);
}

void CDCBitmap::TextNow(int x, int y, text::TextFont* font, const char* bytes, size_t length,
                        int charset, uint32_t pixel) {
    if (m_rowLow <= 0 && m_rowHigh >= m_height) {
        WriteClearedRows(0, m_height);
        DrawTextBytes(m_hdc.canvas, font, x, y, bytes, length, charset, pixel);
        return;
    }
    // Over some rows only: the text is drawn into a canvas of those rows.
    const int low = std::max(m_rowLow, 0), high = std::min(m_rowHigh, m_height);
    if (low >= high)
        return;
    WriteClearedRows(low, high);
    text::Canvas rows = m_hdc.canvas;
    rows.pixels = static_cast<uint8_t*>(rows.pixels) + size_t(low) * size_t(rows.pitch);
    rows.height = high - low;
    DrawTextBytes(rows, font, x, y - low, bytes, length, charset, pixel);
}

void CDCBitmap::FillNow(const RECT* rect, uint32_t colour) {
    const uint32_t value = (colour & 0xFF00FF00u) | (colour & 0xFF) << 16 | (colour >> 16 & 0xFF);
    const int low = std::max(m_rowLow, 0), high = std::min(m_rowHigh, m_height);
    if (!rect && m_dcHeld > 0) {
        for (int y = low; y < high; ++y) {
            pixel_rows::Fill(m_pixels + size_t(y) * size_t(m_width), size_t(m_width), value);
            if (m_rowCleared[size_t(y)]) {
                m_rowCleared[size_t(y)] = 0;
                --m_clearedRows;
            }
        }
    } else if (!rect && low == 0 && high == m_height) {
        m_clearValue = value;
        std::fill(m_rowCleared.begin(), m_rowCleared.end(), uint8_t(1));
        m_clearedRows = m_height;
    } else if (!rect) {
        // Over some rows only: the clear value is the one the others were cleared with.
        m_clearValue = value;
        for (int y = low; y < high; ++y)
            if (!m_rowCleared[size_t(y)]) {
                m_rowCleared[size_t(y)] = 1;
                ++m_clearedRows;
            }
    } else {
        const int left = std::max(0, int(rect->left)), right = std::min(m_width, int(rect->right));
        const int top = std::max({0, int(rect->top), low});
        const int bottom = std::min({m_height, int(rect->bottom), high});
        if (left < right)
            for (int y = top; y < bottom; ++y) {
                if (RowCleared(y))
                    WriteClearedRow(y, left, right);
                pixel_rows::Fill(m_pixels + size_t(y) * size_t(m_width) + size_t(left),
                                 size_t(right - left), value);
            }
    }
    m_changed = 1;
}

std::unique_ptr<CTexture> CDCBitmap::MakeTile(int w, int h) {
    for (size_t i = 0; i < m_spareTiles.size(); ++i)
        if (m_spareTiles[i]->Recycle(uint32_t(w), uint32_t(h))) {
            std::unique_ptr<CTexture> tile = std::move(m_spareTiles[i]);
            m_spareTiles[i] = std::move(m_spareTiles.back());
            m_spareTiles.pop_back();
            return tile;
        }
    return std::unique_ptr<CTexture>(CTexMgr::CreateTexture(uint32_t(w), uint32_t(h), 0, nullptr));
}

void CDCBitmap::UploadTiles() {
    Flush();
    if (!m_changed || !m_pixels)
        return;
    WriteClearedRows(0, m_height);
    if (m_tiles.empty()) {
        for (int y = 0; y < m_height; y += kTileSize)
            for (int x = 0; x < m_width; x += kTileSize) {
                const int w = std::min(kTileSize, m_width - x),
                          h = std::min(kTileSize, m_height - y);
                m_tiles.push_back(MakeTile(w, h));
            }
        m_spareTiles.clear();
        m_uploaded.clear();
    }
    // Windows redraw whole surfaces that mostly come out as before (a title, a line of text
    // changed): only the band of a tile's rows from the first that differs from what it last
    // took to the last is converted and sent again. The shown copy is made opaque as it is
    // compared and copied, in one pass over each row; the tiles take their pixels from it.
    const bool known = m_uploaded.size() == m_store.size();
    if (!known)
        m_uploaded.assign(m_store.size(), 0);
    // Rows no drawing reached since the tiles took them are as they took them.
    const bool some = known && m_changedTop < m_changedBottom;
    const int firstChanged = some ? std::max(m_changedTop, 0) : 0;
    const int lastChanged = some ? std::min(m_changedBottom, m_height) : m_height;
    size_t n = 0;
    for (int y = 0; y < m_height; y += kTileSize)
        for (int x = 0; x < m_width; x += kTileSize, ++n) {
            const int w = std::min(kTileSize, m_width - x), h = std::min(kTileSize, m_height - y);
            const size_t first = size_t(y) * size_t(m_width) + size_t(x);
            int top = known ? h : 0, bottom = known ? 0 : h;
            const int from = std::max(0, firstChanged - y), to = std::min(h, lastChanged - y);
            for (int row = from; row < to; ++row) {
                const size_t at = first + size_t(row) * size_t(m_width);
                if (!pixel_rows::SetBitsInto(m_uploaded.data() + at, m_pixels + at, size_t(w),
                                             kOpaque)) {
                    top = std::min(top, row);
                    bottom = row + 1;
                }
            }
            if (n < m_tiles.size() && m_tiles[n] && top < bottom)
                m_tiles[n]->UpdateRows(w, h, top, bottom, m_uploaded.data() + first, m_width);
        }
    m_changed = 0;
    m_changedTop = m_changedBottom = 0;
}

void CDCBitmap::Draw(int x, int y, int w, int h, uint32_t colour) {
    if (!m_pixels)
        return;
    UploadTiles();
    if (m_tiles.empty())
        return;
    size_t n = 0;
    for (int oy = 0; oy < h; oy += kTileSize)
        for (int ox = 0; ox < w; ox += kTileSize) {
            if (n >= m_tiles.size())
                return;
            CTexture* tile = m_tiles[n++].get();
            if (tile)
                tile->DrawSurface(x + ox, y + oy, std::min(kTileSize, w - ox),
                                  std::min(kTileSize, h - oy), colour);
        }
}

std::unique_ptr<CDCBitmap> CreateDCBitmap(int w, int h) {
    std::unique_ptr<CDCBitmap> bitmap(new (std::nothrow) CDCBitmap(w, h));
    if (bitmap)
        bitmap->Fill(nullptr, kDCTransparent);
    return bitmap;
}
