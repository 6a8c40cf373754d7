/*
 * Turns the bytes of a sprite file into frames that GetFrame hands out, and packs index pixels
 * into a zero-run coding and back. CResMgr clones the registered prototype and calls Load, which
 * opens the file and passes its bytes to LoadFromBuffer; that reads the header, the palette at the
 * end, then the palette frames and the 32-bit frames in file order. Palette frames stay coded in
 * memory, while 32-bit frames become textures made through the seams. Serials link frames to
 * caches elsewhere, so Reset announces them before it frees anything. A load that fails part way
 * leaves the sprite empty.
 */
#include "files/sprite.h"

#include <cstring>
#include <new>

#include "files/file.h"
#include "files/file_error.h"
#include "files/file_reader.h"
#include "files/res_mgr.h"
#include "files/sprite_seams.h"

// Read once at the start of the frame loop in LoadFromBuffer, where any nonzero value counts as
// on. A change affects later loads; sprites already loaded keep their size.
int g_spriteReduce1 = 0;
int g_spriteReduce2 = 0;

namespace {

constexpr int16_t kMaxSide = 32767; // a frame's side is a signed 16-bit value in memory

// Walks a zero-run coding for pixels pixels; out (when given) receives them. zeroCount (when
// given) is set when a run has the count 0, which stands for one zero.
bool WalkRuns(const uint8_t* coded, size_t codedLength, size_t pixels, uint8_t* out,
              bool* zeroCount = nullptr) {
    size_t pos = 0;
    size_t done = 0;
    // Stops at the pixel count, so bytes left over in the coding are ignored and zero pixels
    // succeed without reading. For five pixels, 5 0 3 7 gives 5 0 0 0 7.
    while (done < pixels) {
        if (pos >= codedLength || !coded)
            return false;
        const uint8_t b = coded[pos++];
        if (b != 0) {
            if (out)
                out[done] = b;
            ++done;
            continue;
        }
        // A 0 as the last byte has no count after it, so the coding is cut short.
        if (pos >= codedLength)
            return false;
        size_t run = coded[pos++];
        if (run == 0) {
            run = 1;
            if (zeroCount)
                *zeroCount = true;
        }
        // A run may reach past the last pixel and is cut there: with 2 pixels left, 0 9 writes two
        // zeros. Without the cut the memset would write beyond out.
        if (run > pixels - done)
            run = pixels - done;
        if (out)
            std::memset(out + done, 0, run);
        done += run;
    }
    return true;
}

bool ReportedFailure(const char* text) {
    ReportFileError(text);
    return false;
}

} // namespace

bool DecodeSprRuns(const uint8_t* coded, size_t codedLength, int width, int height,
                   std::vector<uint8_t>& out) {
    if (width < 0 || height < 0)
        return false;
    // Widened before multiplying, since the product of two large ints can overflow int.
    const size_t pixels = size_t(width) * size_t(height);
    out.assign(pixels, 0);
    return WalkRuns(coded, codedLength, pixels, out.data());
}

std::vector<uint8_t> EncodeSprRuns(const uint8_t* pixels, int width, int height) {
    std::vector<uint8_t> coded;
    if (!pixels || width <= 0 || height <= 0)
        return coded;
    const size_t count = size_t(width) * size_t(height);
    coded.reserve(count / 2 + 16);
    size_t i = 0;
    while (i < count) {
        if (pixels[i] != 0) {
            coded.push_back(pixels[i++]);
            continue;
        }
        size_t run = 1;
        // The count must fit one byte, so longer runs are split: 300 zeros become 0 255 0 45. A
        // single zero takes two bytes, so the coding can be longer than the pixels.
        while (i + run < count && pixels[i + run] == 0 && run < 255)
            ++run;
        coded.push_back(0);
        coded.push_back(static_cast<uint8_t>(run));
        i += run;
    }
    return coded;
}

std::vector<uint8_t> HalveSprPixels(const uint8_t* pixels, int width, int height, bool halveX,
                                    bool halveY) {
    if (!pixels || width <= 0 || height <= 0)
        return {};
    // Rounds down, so an odd last column is dropped: width 5 keeps columns 0 and 2. A width of 1
    // becomes 0 and gives no pixels.
    const int w = halveX ? width / 2 : width;
    const int h = halveY ? height / 2 : height;
    const int stepX = halveX ? 2 : 1;
    const int stepY = halveY ? 2 : 1;
    std::vector<uint8_t> out(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            out[size_t(y) * size_t(w) + size_t(x)] =
                pixels[size_t(y * stepY) * size_t(width) + size_t(x * stepX)];
    return out;
}

CSprRes::~CSprRes() {
    // SprFrame does not free its texture, so this must run before the frame lists are destroyed.
    // After an earlier Reset it finds no frames and announces nothing.
    Reset();
}

std::unique_ptr<CRes> CSprRes::Clone() const {
    // Makes an empty sprite, not a copy of this one's frames. When memory runs out the result is
    // null, which GetRes passes on as a failed load.
    return std::unique_ptr<CRes>(new (std::nothrow) CSprRes);
}

bool CSprRes::Load(const char* path) {
    if (!path)
        return false;
    CFile file;
    if (!file.Open(path, CFile::kModeRead, true)) {
        ReportFileError((std::string("Spr :: Cannot find File : ") + path).c_str());
        return false;
    }
    // The file's bytes last until this call returns, so frames must copy what they keep. GetRes
    // may call Load a second time on the same object with the alias path, which works because
    // LoadFromBuffer resets first.
    return LoadFromBuffer(path, file.GetData(), file.GetSize());
}

namespace {

// Versions of the sprite format: the palette at the end of the file, the count of 32-bit frames,
// palette frames stored zero-run coded.
constexpr uint16_t kVersionWithPalette = 0x101;
constexpr uint16_t kVersionWithColourFrames = 0x200;
constexpr uint16_t kVersionWithCodedFrames = CSprRes::kHighestVersion;

// One palette frame, kept zero-run coded (halved when the sprite reduction asks); null when its
// bytes do not hold one. raw: scratch.
std::unique_ptr<SprFrame> ReadPaletteFrame(CFileReader& reader, uint16_t version, bool halveX,
                                           bool halveY, std::vector<uint8_t>& raw) {
    const uint16_t w = reader.U16();
    const uint16_t h = reader.U16();
    if (reader.Failed() || w > kMaxSide || h > kMaxSide)
        return nullptr;
    // Frames of any size are kept coded whole; the checks below make sure the file holds
    // every pixel before a buffer of the frame's size is taken.
    const size_t count = size_t(w) * size_t(h);
    auto frame = std::make_unique<SprFrame>();
    frame->width = static_cast<int16_t>(w);
    frame->height = static_cast<int16_t>(h);
    const uint8_t* coded = nullptr;
    size_t codedLength = 0;
    const uint8_t* plain = nullptr;
    // Versions up to 0x200 store one byte per pixel; 0x201 puts a 16-bit coded length before each
    // frame's runs.
    if (version < kVersionWithCodedFrames) {
        if (reader.Remaining() < count)
            return nullptr;
        plain = reader.Here();
        reader.Skip(count);
    } else {
        codedLength = reader.U16();
        if (reader.Failed() || reader.Remaining() < codedLength)
            return nullptr;
        coded = reader.Here();
        reader.Skip(codedLength);
        bool zeroCount = false;
        // A dry run without output: it proves that the runs cover the frame before raw grows to
        // its size.
        if (!WalkRuns(coded, codedLength, count, nullptr, &zeroCount))
            return nullptr;
        // Kept codings hold no count 0, so every decoder of the frame reads the same pixels.
        if (zeroCount) {
            if (!DecodeSprRuns(coded, codedLength, w, h, raw))
                return nullptr;
            plain = raw.data();
            // From here either plain or coded is set, and that choice decides below whether the
            // frame is encoded afresh or its bytes are copied as they are.
            coded = nullptr;
        }
    }
    if (!halveX && !halveY) {
        if (plain)
            frame->pixels = EncodeSprRuns(plain, w, h);
        else
            frame->pixels.assign(coded, coded + codedLength);
    } else {
        if (coded && !plain) {
            if (!DecodeSprRuns(coded, codedLength, w, h, raw))
                return nullptr;
            plain = raw.data();
        }
        std::vector<uint8_t> half = HalveSprPixels(plain, w, h, halveX, halveY);
        // Must round as HalveSprPixels does, or the stored size would not match the pixels. A side
        // that becomes 0 leaves an empty frame in the list, so later frames keep their index.
        const int hw = halveX ? w / 2 : w;
        const int hh = halveY ? h / 2 : h;
        frame->pixels = EncodeSprRuns(half.data(), hw, hh);
        frame->width = static_cast<int16_t>(hw);
        frame->height = static_cast<int16_t>(hh);
        frame->halvedX = halveX ? 1 : 0;
        frame->halvedY = halveY ? 1 : 0;
    }
    return frame;
}

// One 32-bit frame as a texture of the seams (halved when the sprite reduction asks); null when
// its bytes do not hold one or no texture can be made. pixels: scratch.
std::unique_ptr<SprFrame> ReadColourFrame(CFileReader& reader, const SpriteResourceSeams& links,
                                          bool halveX, bool halveY, std::vector<uint32_t>& pixels) {
    const uint16_t w = reader.U16();
    const uint16_t h = reader.U16();
    if (reader.Failed() || w > kMaxSide || h > kMaxSide)
        return nullptr;
    const size_t count = size_t(w) * size_t(h);
    // Dividing what remains, rather than multiplying count, keeps the test free of overflow.
    if (reader.Remaining() / 4 < count)
        return nullptr;
    pixels.assign(count, 0);
    // Stored bottom row first, each pixel alpha, blue, green, red.
    const uint8_t* p = reader.Here();
    for (size_t row = 0; row < h; ++row) {
        uint32_t* dst = pixels.data() + (size_t(h) - 1 - row) * w;
        // The bytes FF 10 20 30 become 0xFF302010, with alpha on top and blue lowest.
        for (size_t x = 0; x < w; ++x, p += 4)
            dst[x] = uint32_t{p[0]} << 24 | uint32_t{p[3]} << 16 | uint32_t{p[2]} << 8 | p[1];
    }
    reader.Skip(count * 4);
    auto frame = std::make_unique<SprFrame>();
    const int tw = halveX ? w / 2 : w;
    const int th = halveY ? h / 2 : h;
    // The texture has the reduced size, but updateTexture gets the full w x h pixels; unlike
    // palette frames, nothing is halved here. Any failure exit added after this point must delete
    // the texture, as the frame will not.
    frame->texture = links.createTexture(tw, th, 1);
    if (!frame->texture)
        return nullptr;
    links.updateTexture(frame->texture, w, h, pixels.data(), false);
    frame->width = static_cast<int16_t>(tw);
    frame->height = static_cast<int16_t>(th);
    frame->halvedX = halveX ? 1 : 0;
    frame->halvedY = halveY ? 1 : 0;
    return frame;
}

} // namespace

bool CSprRes::LoadFromBuffer(const char* path, const uint8_t* data, size_t size) {
    Reset();
    CFileReader header(data, size);
    char magic[2] = {};
    header.Bytes(magic, 2);
    const uint16_t version = header.U16();
    const uint16_t paletteFrames = header.U16();
    if (header.Failed() || magic[0] != 'S' || magic[1] != 'P') {
        ReportFileError("Illegal File Format");
        ReportFileError(path ? path : "");
        return false;
    }
    if (version > kHighestVersion)
        return ReportedFailure("Unsupported Version. Content may be corrupted");

    const SpriteResourceSeams& links = GetSpriteResourceSeams();
    // For failures once loading has begun: Reset frees the textures of frames already read and
    // announces their serials.
    auto refuse = [this] {
        Reset();
        return false;
    };
    // The frames end where the palette at the end of the file begins.
    size_t frameBytes = size;
    if (version >= kVersionWithPalette) {
        // The size test comes first, as it keeps the subtraction from wrapping and the palette
        // from overlapping the 6 header bytes.
        if (size < 6 + SprPalette::kFileBytes ||
            !ConvertSprPalette(data + size - SprPalette::kFileBytes, m_palette))
            return refuse();
        m_hasPalette = true;
        frameBytes = size - SprPalette::kFileBytes;
    }
    // A second reader that ends before the palette, so a damaged frame cannot take palette bytes
    // as pixels.
    CFileReader reader(data, frameBytes);
    reader.Skip(6);
    uint16_t colourFrames = 0;
    if (version >= kVersionWithColourFrames)
        colourFrames = reader.U16();
    if (reader.Failed())
        return refuse();
    // Checked only when there are 32-bit frames, so palette-only sprites load without texture
    // functions. deleteTexture is required too, because Reset needs it to free what was made.
    if (colourFrames > 0 && (!links.createTexture || !links.updateTexture || !links.deleteTexture))
        return refuse();
    m_paletteFrameCount = paletteFrames;

    const bool halveX = g_spriteReduce1 != 0;
    const bool halveY = g_spriteReduce2 != 0;
    // One block of serials covers both lists, palette frames first. With 3 palette and 2 colour
    // frames starting at 100, they get 100 to 104, which lets NotifyRelease announce them as one
    // range.
    uint64_t serial = NextSpriteSerials(uint64_t(paletteFrames) + colourFrames);
    std::vector<uint8_t> raw;
    for (uint32_t i = 0; i < paletteFrames; ++i) {
        std::unique_ptr<SprFrame> frame = ReadPaletteFrame(reader, version, halveX, halveY, raw);
        if (!frame)
            return refuse();
        frame->serial = serial++;
        m_frames[0].push_back(std::move(frame));
    }
    std::vector<uint32_t> pixels;
    for (uint32_t i = 0; i < colourFrames; ++i) {
        std::unique_ptr<SprFrame> frame = ReadColourFrame(reader, links, halveX, halveY, pixels);
        if (!frame)
            return refuse();
        frame->serial = serial++;
        m_frames[1].push_back(std::move(frame));
    }
    return true;
}

const SprFrame* CSprRes::GetFrame(int type, int index) const {
    if (type < 0 || type > 1 || index < 0 || size_t(index) >= m_frames[type].size())
        return nullptr;
    // The sprite keeps ownership; the pointer is good until Reset or the next load.
    return m_frames[type][size_t(index)].get();
}

void CSprRes::NotifyRelease() {
    uint64_t first = UINT64_MAX, last = 0;
    for (const auto& list : m_frames)
        for (const auto& frame : list) {
            first = frame->serial < first ? frame->serial : first;
            last = frame->serial > last ? frame->serial : last;
        }
    // With no frames, first stays at its maximum and last at 0, so nothing is announced.
    if (first <= last)
        NotifySpriteRelease(first, last);
    if (m_hasPalette && m_palette.serial)
        NotifySpriteRelease(m_palette.serial, m_palette.serial);
}

void CSprRes::Reset() {
    // Must come first: the serials are read from the frames, which are cleared below.
    NotifyRelease();
    const SpriteResourceSeams& links = GetSpriteResourceSeams();
    for (auto& list : m_frames) {
        for (auto& frame : list)
            if (frame->texture && links.deleteTexture)
                links.deleteTexture(frame->texture);
        list.clear();
    }
    m_hasPalette = false;
    m_palette.serial = 0;
    m_paletteFrameCount = 0;
}

void RegisterSpriteResources() {
    // Both extensions are in the manager's built-in type table, so SetPrototype finds them.
    // Calling this again replaces the prototypes and leaves loaded resources alone.
    CResMgr& mgr = GetResMgr();
    mgr.SetPrototype("spr", std::make_unique<CSprRes>());
    mgr.SetPrototype("pal", std::make_unique<CPaletteRes>());
}
