/*
 * Makes a font for a request and draws or measures UTF-32 text with one-bit glyph bitmaps. Create
 * settles on a face, sizes it and works out the cell; that face has to be the first in m_sized,
 * since GlyphFor and FamilyName read it from there. Draw, InkRows and Measure share one path:
 * ToVisual orders the text, then GlyphFor hands out each glyph, rendering it on first use and
 * keeping it with the font. A character the own face lacks goes to a fallback face sized to the
 * same cell.
 */
#include "platform/text/text_font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <fribidi.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/text/face_map.h"
#include "platform/text/font_face.h"
#include "platform/text/private_fonts.h"
#include "platform/text/system_fonts.h"

namespace text {

// A FreeType size object for one face this font uses. Faces are shared between fonts, so each font
// keeps its own size and activates it before loading a glyph. The face must outlive this object,
// because FT_Done_Size takes the size off the face's list.
struct TextFont::Sized {
    const FontFace* face = nullptr;
    FT_Size size = nullptr;
    bool embolden = false;
    ~Sized() {
        if (size)
            FT_Done_Size(size);
    }
};

namespace {

constexpr int kDefaultCellHeight = 16;
constexpr int kMaxHeight = 1024;
constexpr int kDefaultCharset = 1;

FT_Face Native(const FontFace* face) {
    return static_cast<FT_Face>(face->GetNativeFace());
}

// The ascent and descent in font units that GDI takes for the cell: the OS/2 table's Windows
// values, else the horizontal header's.
void CellMetrics(FT_Face face, double& ascent, double& descent) {
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    // FreeType marks a missing OS/2 table with version 0xFFFF.
    if (os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
        ascent = os2->usWinAscent;
        descent = os2->usWinDescent;
    } else {
        ascent = face->ascender;
        descent = -face->descender;
    }
    // Callers divide by ascent + descent, so a sum of zero or less is replaced by shares of the
    // em: 1000 units give 800 and 200.
    if (ascent + descent <= 0) {
        ascent = face->units_per_EM * 0.8;
        descent = face->units_per_EM * 0.2;
    }
}

// The face a name asks for: a face this process registered, the first stand-in of the table
// that covers the character set (else the first one installed), or an installed family of that
// very name.
const FontFace* ResolveFace(const std::string& faceUtf8, int charset, bool bold) {
    if (faceUtf8.empty())
        return nullptr;
    if (const FontFace* own = private_fonts::Find(faceUtf8))
        return own;
    const FontFace* first = nullptr;
    for (const std::string& family : StandInFamilies(faceUtf8)) {
        const FontFace* face = FindInstalledFamily(family, bold);
        if (!face)
            continue;
        if (charset == kDefaultCharset || face->HasGlyph(CharsetSample(charset)))
            return face;
        if (!first)
            first = face;
    }
    if (first)
        return first;
    return FindInstalledFamily(faceUtf8, bold);
}

FontFace* FirstInstalled(const std::vector<std::string>& families, bool bold) {
    for (const std::string& family : families)
        if (FontFace* face = FindInstalledFamily(family, bold))
            return face;
    return nullptr;
}

// The vector test in AnyRightToLeft repeats these ranges, so the two must change together.
bool IsRightToLeft(char32_t c) {
    return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) ||
           (c >= 0xFE70 && c <= 0xFEFF);
}

// Every text drawn or measured is asked this, and hardly any is: four characters a step.
bool AnyRightToLeft(std::u32string_view text) {
    size_t i = 0;
    bool any = false;
#if defined(__SSE2__)
    // first <= c <= last as (c - first) < (last - first + 1) unsigned: both sides moved by
    // 2^31 for the signed compare.
    const __m128i bias = _mm_set1_epi32(INT32_MIN);
    const auto in = [bias](__m128i c, uint32_t first, uint32_t last) {
        const __m128i offset =
            _mm_xor_si128(_mm_sub_epi32(c, _mm_set1_epi32(int32_t(first))), bias);
        // For the range from 0x0590 to 0x08FF the limit is 0x370. U+0591 gives offset 1 and
        // passes; 'A' (0x41) wraps to 0xFFFFFAB1 and fails.
        return _mm_cmplt_epi32(offset, _mm_set1_epi32(int32_t((last - first + 1) ^ 0x80000000u)));
    };
    __m128i hit = _mm_setzero_si128();
    for (; i + 4 <= text.size(); i += 4) {
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
        hit = _mm_or_si128(hit,
                           _mm_or_si128(_mm_or_si128(in(c, 0x0590, 0x08FF), in(c, 0xFB1D, 0xFDFF)),
                                        in(c, 0xFE70, 0xFEFF)));
    }
    any = _mm_movemask_epi8(hit) != 0;
#endif
    for (; i < text.size() && !any; ++i)
        any = IsRightToLeft(text[i]);
    return any;
}

} // namespace

// Returns either the caller's own view or a view of m_visual, which the next call with
// right-to-left text overwrites. Text beyond FriBidi's int index range, or text it fails on, comes
// back in its given order.
std::u32string_view TextFont::ToVisual(std::u32string_view text) {
    if (!AnyRightToLeft(text) || text.size() > 0x7FFFFFFF)
        return text;
    // As the system's text output does: right-to-left runs in display order, Arabic letters in
    // their joined forms, in a left-to-right line.
    std::vector<FriBidiChar> logical(text.begin(), text.end());
    // One element more than the text, for the terminator fribidi_log2vis writes; the copy into
    // m_visual leaves it out.
    std::vector<FriBidiChar> visual(text.size() + 1, 0);
    FriBidiParType direction = FRIBIDI_PAR_LTR;
    if (!fribidi_log2vis(logical.data(), FriBidiStrIndex(logical.size()), &direction, visual.data(),
                         nullptr, nullptr, nullptr))
        return text;
    m_visual.assign(visual.begin(), visual.begin() + std::ptrdiff_t(text.size()));
    return m_visual;
}

std::unique_ptr<TextFont> TextFont::Create(const FontRequest& request) {
    std::unique_ptr<TextFont> font(new TextFont());
    font->m_request = request;
    // Beyond any screen; keeps the glyph bitmaps bounded.
    font->m_request.height = std::clamp(request.height, -kMaxHeight, kMaxHeight);
    font->m_bold = request.weight >= 600;
    // The search widens step by step: the named face, the families for the character set, the
    // general fallbacks, then whatever fontconfig finds for the set's sample character and finally
    // for 'A'.
    const FontFace* face = ResolveFace(request.faceName, request.charset, font->m_bold);
    if (!face)
        face = FirstInstalled(ScriptFamilies(request.charset), font->m_bold);
    if (!face)
        face = FirstInstalled(FallbackFamilies(), font->m_bold);
    if (!face)
        face = FindFaceForChar(CharsetSample(request.charset), font->m_bold);
    if (!face)
        face = FindFaceForChar(U'A', font->m_bold);
    if (!face)
        return nullptr;
    Sized* own = font->SizeFor(face);
    if (!own)
        return nullptr;

    double ascent = 0, descent = 0;
    CellMetrics(Native(face), ascent, descent);
    const double units = Native(face)->units_per_EM ? Native(face)->units_per_EM : 1000;
    const int height = font->m_request.height;
    // With ascent 1900, descent 500 and 2048 units, height -16 is the em: the ascent 14.8 rounds
    // to 15 and the cell 18.75 to 19. Height 16 is the cell itself, and the ascent 12.7 rounds to
    // 13.
    if (height < 0) {
        double em = -height;
        font->m_ascent = int(std::lround(ascent * em / units));
        font->m_cellHeight = int(std::lround((ascent + descent) * em / units));
    } else {
        int cell = height > 0 ? height : kDefaultCellHeight;
        font->m_cellHeight = cell;
        font->m_ascent = int(std::lround(ascent * cell / (ascent + descent)));
    }
    return font;
}

TextFont::~TextFont() = default;

const std::string& TextFont::FamilyName() const {
    return m_sized.front()->face->GetFamilyName();
}

// Gives this font's size for a face, made on the first request. On failure nothing is added to
// m_sized, and the local Sized releases the FreeType size it holds.
TextFont::Sized* TextFont::SizeFor(const FontFace* face) {
    for (auto& sized : m_sized)
        if (sized->face == face)
            return sized.get();
    FT_Face native = Native(face);
    auto sized = std::make_unique<Sized>();
    sized->face = face;
    // Bold is synthesised just for a face that is not bold itself, or its strokes would be
    // thickened twice.
    sized->embolden = m_bold && !face->IsBold();
    if (FT_New_Size(native, &sized->size) != 0) {
        sized->size = nullptr;
        return nullptr;
    }
    // FT_Set_Char_Size and FT_Select_Size act on the face's active size, and FT_New_Size does not
    // make the new one active.
    FT_Activate_Size(sized->size);
    if (FT_IS_SCALABLE(native)) {
        double ascent = 0, descent = 0;
        CellMetrics(native, ascent, descent);
        const double units = native->units_per_EM ? native->units_per_EM : 1000;
        // Every face of the font is sized to the same cell, so that a character from a
        // fallback face stands as tall as the font's own.
        double em = m_request.height < 0
                        ? -m_request.height
                        : (m_request.height > 0 ? m_request.height : kDefaultCellHeight) * units /
                              (ascent + descent);
        // At 72 dpi a point is a pixel, so em is in pixels, passed in steps of 1/64. For a cell of
        // 16 with ascent 1900, descent 500 and 2048 units, em is 13.65 and 874 is passed.
        if (FT_Set_Char_Size(native, 0, FT_F26Dot6(std::lround(em * 64.0)), 72, 72) != 0)
            return nullptr;
    } else if (native->num_fixed_sizes > 0) {
        FT_Select_Size(native, 0);
    } else {
        return nullptr;
    }
    m_sized.push_back(std::move(sized));
    return m_sized.back().get();
}

void TextFont::Render(Sized& sized, unsigned glyphIndex, Glyph& out) {
    FT_Face native = Native(sized.face);
    FT_Activate_Size(sized.size);
    // The stand-in faces' own hinting drops thin strokes at the small sizes the windows use
    // ("]" loses its arms, "☞" keeps two bars of its hand); the auto-hinter keeps every stroke.
    if (FT_Load_Glyph(native, glyphIndex, FT_LOAD_TARGET_MONO | FT_LOAD_FORCE_AUTOHINT) != 0)
        return;
    FT_GlyphSlot slot = native->glyph;
    if (sized.embolden)
        FT_GlyphSlot_Embolden(slot);
    // Read after emboldening, which can widen the advance. Adding 32 rounds to the nearest whole
    // pixel: 600 (9.375) gives 9, 608 (9.5) gives 10.
    out.advance = int((slot->advance.x + 32) >> 6);
    // On failure here the glyph keeps its advance but has no ink; a failed load above leaves both
    // at zero.
    if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) != 0)
        return;
    const FT_Bitmap& bitmap = slot->bitmap;
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    out.width = int(bitmap.width);
    out.rows = int(bitmap.rows);
    out.ink.assign(size_t(out.width) * size_t(out.rows), 0);
    const int pitch = bitmap.pitch < 0 ? -bitmap.pitch : bitmap.pitch;
    for (int j = 0; j < out.rows; ++j) {
        // Ink is stored top row first. A negative pitch is read as a buffer that starts with the
        // bottom row, so of 3 rows j = 0 reads the third in memory.
        const unsigned char* row =
            bitmap.buffer + size_t(bitmap.pitch < 0 ? out.rows - 1 - j : j) * size_t(pitch);
        for (int i = 0; i < out.width; ++i) {
            bool ink = false;
            // Mono bitmaps pack eight pixels a byte, leftmost in the high bit: i = 10 is bit 5 of
            // byte 1.
            if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO)
                ink = (row[i >> 3] >> (7 - (i & 7))) & 1;
            else if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY)
                ink = row[i] >= 128;
            out.ink[size_t(j) * size_t(out.width) + size_t(i)] = ink ? 1 : 0;
        }
    }
}

const TextFont::Glyph& TextFont::GlyphFor(char32_t character) {
    const bool paged = character < 0x10000;
    std::unique_ptr<const Glyph*[]>* page = paged ? &m_glyphPages[character / kGlyphPage] : nullptr;
    if (paged && *page && (*page)[character % kGlyphPage])
        return *(*page)[character % kGlyphPage];
    auto found = m_glyphs.find(character);
    if (found != m_glyphs.end())
        return found->second;
    // Entered in the caches before it is filled, so a glyph that fails to render stays there as an
    // empty one and is not tried again.
    Glyph& glyph = m_glyphs[character];
    if (paged) {
        if (!*page)
            *page = std::make_unique<const Glyph*[]>(kGlyphPage);
        (*page)[character % kGlyphPage] = &glyph;
    }
    Sized* own = m_sized.front().get();
    const FontFace* face = nullptr;
    if (own->face->HasGlyph(character)) {
        face = own->face;
    } else {
        // Looked up at the first character the own face lacks, then kept. The script's family goes
        // first and may come again among the general ones, which costs one more glyph test.
        if (!m_fallbacksKnown) {
            m_fallbacksKnown = true;
            std::vector<std::string> families = ScriptFamilies(m_request.charset);
            for (const std::string& family : FallbackFamilies())
                families.push_back(family);
            for (const std::string& family : families)
                if (FontFace* candidate = FindInstalledFamily(family, m_bold))
                    m_fallbacks.push_back(candidate);
        }
        for (const FontFace* candidate : m_fallbacks)
            if (candidate->HasGlyph(character)) {
                face = candidate;
                break;
            }
        if (!face)
            face = FindFaceForChar(character, m_bold);
    }
    Sized* sized = face ? SizeFor(face) : nullptr;
    if (sized)
        Render(*sized, FT_Get_Char_Index(Native(face), character), glyph);
    else
        Render(*own, 0, glyph); // the face's box for a character nothing has
    return glyph;
}

void TextFont::Draw(const Canvas& canvas, int x, int y, std::u32string_view text, uint32_t pixel) {
    if (!canvas.pixels || (canvas.bytesPerPixel != 4 && canvas.bytesPerPixel != 2))
        return;
    auto* base = static_cast<uint8_t*>(canvas.pixels);
    text = ToVisual(text);
    int pen = x;
    const int baseline = y + m_ascent;
    for (char32_t character : text) {
        const Glyph& glyph = GlyphFor(character);
        const int left = pen + glyph.left, top = baseline - glyph.top;
        for (int j = 0; j < glyph.rows; ++j) {
            // Clipping is per row and per pixel, while pen moves on by the full advance, so a
            // glyph off the canvas still takes its space.
            const int py = top + j;
            if (py < 0 || py >= canvas.height)
                continue;
            uint8_t* row = base + size_t(py) * size_t(canvas.pitch);
            const uint8_t* ink = glyph.ink.data() + size_t(j) * size_t(glyph.width);
            for (int i = 0; i < glyph.width; ++i) {
                const int px = left + i;
                if (!ink[i] || px < 0 || px >= canvas.width)
                    continue;
                if (canvas.bytesPerPixel == 4) {
                    uint32_t value = pixel;
                    std::memcpy(row + size_t(px) * 4, &value, 4);
                } else {
                    // The low 16 bits are the pixel: 0x1234F800 writes 0xF800.
                    uint16_t value = uint16_t(pixel);
                    std::memcpy(row + size_t(px) * 2, &value, 2);
                }
            }
        }
        pen += glyph.advance;
    }
}

bool TextFont::InkRows(int y, std::u32string_view text, int& top, int& bottom) {
    const int baseline = y + m_ascent;
    bool any = false;
    for (char32_t character : ToVisual(text)) {
        const Glyph& glyph = GlyphFor(character);
        if (glyph.rows <= 0)
            continue;
        // With y 10 and ascent 13 the baseline is 23; a glyph with top 12 and 12 rows covers rows
        // 11 to 22, so to is 23.
        const int from = baseline - glyph.top, to = from + glyph.rows;
        // The first glyph with rows overwrites the caller's values, which may be unset; without
        // one they stay untouched.
        top = any ? std::min(top, from) : from;
        bottom = any ? std::max(bottom, to) : to;
        any = true;
    }
    return any;
}

// Goes through ToVisual as well, because joined forms can have other advances than the letters
// given. Empty text has width 0 but still the cell height.
TextExtent TextFont::Measure(std::u32string_view text) {
    TextExtent extent;
    for (char32_t character : ToVisual(text))
        extent.width += GlyphFor(character).advance;
    extent.height = m_cellHeight;
    return extent;
}

bool IsFaceAvailable(const std::string& faceUtf8, int charset) {
    const FontFace* face = ResolveFace(faceUtf8, charset, false);
    return face && (charset == kDefaultCharset || face->HasGlyph(CharsetSample(charset)));
}

} // namespace text
