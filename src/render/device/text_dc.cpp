/*
 * Draws and measures byte text in pieces: each piece is converted from its charset's code page
 * into one shared UTF-32 buffer, then passed to the font for the current kind, height, weight and
 * charset. DrawText and GetTextExtent walk the pieces through the same splitter, so their widths
 * agree. The buffer holds only the last conversion, so it has to be used before the next one. A
 * context without a device handle can still measure, but draws nothing. SetFont also settles the
 * charset in which a text starts, so it comes before drawing or measuring.
 */
#include "render/device/text_dc.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "common/client_locale.h"
#include "common/code_page.h"
#include "common/hex.h"
#include "platform/code_page_convert.h"
#include "render/device/dc_bitmap.h"
#include "render/device/font_mgr.h"
#include "text/language.h"
#include "text/language_env.h"

std::u32string g_wideTextBuffer;

namespace {

constexpr std::array<uint8_t, 256> MakeHexFlags() {
    std::array<uint8_t, 256> flags{};
    for (int c = 0; c < 256; ++c)
        flags[size_t(c)] = HexDigit(char(c)) >= 0;
    return flags;
}

constexpr uint16_t kTurkish = 0x1F;

// Both bytes after '|' must already be known to be hexadecimal digits. "|CC" gives 16 * 12 + 12 =
// 204.
int CodeCharset(const char* code) {
    return 16 * HexDigit(code[1]) + HexDigit(code[2]);
}

// One part of a text between charset codes, and its charset.
struct Part {
    // Points into the caller's text and is bounded by length, not by a terminator.
    const char* text;
    size_t length;
    int charset;
};

// "ab|CCcd" of length 7 has its code at 2: "ab" is visited in the starting charset, then text
// moves on by 2 + 3 and "cd" is visited in charset 204. Parts can be empty, as when a text begins
// or ends with a code, so visitors have to cope with length 0.
template <typename Visit>
void ForEachPart(const char* text, size_t length, int charset, Visit visit) {
    if (!g_langTextMark) {
        visit(Part{text, length, charset});
        return;
    }
    for (;;) {
        const size_t code = FindCharsetCode(text, length);
        visit(Part{text, code, charset});
        if (code >= length)
            return;
        charset = CodeCharset(text + code);
        text += code + 3;
        length -= code + 3;
    }
}

} // namespace

const std::array<uint8_t, 256> g_hexDigitFlags = MakeHexFlags();

// The search stops at a terminator, but "none" is reported as the full length passed in, not the
// terminated one. Callers therefore test the result against their own length.
size_t FindCharsetCode(const char* text, size_t length) {
    if (!g_langTextMark || !text)
        return length;
    const size_t n = strnlen(text, length);
    const std::string_view view(text, n);
    const int codePage = g_codePage ? g_codePage : LangCodePage();
    // Whole characters only: a trail byte may have the value of '|'.
    for (size_t i = 0; i + 2 < n; i = code_page::CharNext(codePage, view, i)) {
        // The loop's bound keeps both digit positions inside the text, so a '|' with fewer than
        // two bytes after it is plain text.
        if (text[i] == '|' && g_hexDigitFlags[uint8_t(text[i + 1])] &&
            g_hexDigitFlags[uint8_t(text[i + 2])])
            return i;
    }
    return length;
}

// A null cdc, or one that gives no handle, leaves m_hdc null: measuring still works and drawing
// returns early.
CTextDC::CTextDC(CDC* cdc) : m_cdc(cdc) {
    DCHandle* hdc = nullptr;
    if (cdc && cdc->GetDC(hdc) && hdc) {
        m_hdc = hdc;
        m_oldFont = hdc->font;
        hdc->transparent = true;
    }
}

CTextDC::~CTextDC() {
    if (m_cdc && m_hdc) {
        // The font goes back while the handle is still held, before ReleaseDC gives it up.
        m_hdc->font = static_cast<text::TextFont*>(m_oldFont);
        m_cdc->ReleaseDC(m_hdc);
    }
}

// Kind 0 asks for the language's own font and may raise the height; any other kind is taken as it
// is. With language 1, outside the Indonesian and Russian services and without a Turkish user,
// height 12 becomes kind 1 at height 15. Languages without a case keep kind 0 and the height
// given.
void CTextDC::SetFont(int kind, int height, bool bold) {
    if (kind == 0) {
        switch (g_languageType) {
        case 1:
            if (g_serviceType == kServiceIndonesia) {
                kind = 8;
                height += 2;
            } else {
                height += 3;
                CLanguage* language = LangCurrent();
                if (g_serviceType == kServiceRussia)
                    kind = 9;
                else if (language && language->GetUserLangId() == kTurkish)
                    kind = 6;
                else
                    kind = 1;
            }
            break;
        case 2:
        case 3:
        case 4:
            kind = g_languageType;
            break;
        case 5:
            kind = 5;
            height += 3;
            break;
        case 6:
            kind = 7;
            height += (g_serviceType == kServiceBrazil || g_serviceType == kServiceFrance) ? 1 : 3;
            break;
        case 7:
            kind = 10;
            height += 3;
            break;
        case 11:
            kind = 11;
            height += 3;
            break;
        default:
            break;
        }
    }
    m_kind = kind;
    m_height = height;
    m_bold = bold ? 1 : 0;
    // Taken from the kind the switch settled on, so this has to follow it.
    m_charset = (g_languageType == 0 && kind > 19) ? g_fontCharsets[0] : FontKindCharset(kind);
}

void CTextDC::SetTextColor(COLORREF colour) {
    if (m_hdc)
        m_hdc->textColor = colour;
}

namespace {

// The buffer is cleared before the early return, so an empty text cannot leave the previous text
// in it.
bool ConvertToWide(const char* text, size_t length, int charset) {
    g_wideTextBuffer.clear();
    if (!text || length == 0)
        return false;
    g_wideTextBuffer.reserve(length);
    return code_page_convert::ToUtf32(CharsetToCodePage(charset), std::string_view(text, length),
                                      g_wideTextBuffer);
}

} // namespace

void DrawTextBytes(const text::Canvas& canvas, text::TextFont* font, int x, int y, const char* text,
                   size_t length, int charset, uint32_t pixel) {
    if (font && ConvertToWide(text, length, charset))
        font->Draw(canvas, x, y, g_wideTextBuffer, pixel);
}

// The checks run left to right, so top and bottom are not touched when there is no font or the
// text does not convert.
bool TextBytesRows(text::TextFont* font, int y, const char* text, size_t length, int charset,
                   int& top, int& bottom) {
    return font && ConvertToWide(text, length, charset) &&
           font->InkRows(y, g_wideTextBuffer, top, bottom);
}

bool CTextDC::Convert(const char* text, size_t length, int charset) {
    return ConvertToWide(text, length, charset);
}

void CTextDC::DrawWide(int x, int y, const char* text, size_t length, int charset) {
    if (!m_hdc)
        return;
    // A recording context converts the text only if the record is carried out.
    const bool recorded = m_cdc && m_cdc->RecordsDrawing();
    if (recorded ? (!text || length == 0) : !Convert(text, length, charset))
        return;
    text::TextFont* font = g_fontMgr.GetFont(m_kind, m_height, charset, m_bold != 0);
    if (!font)
        return;
    m_hdc->font = font;
    // The colour is resolved now, so a later SetTextColor does not change text already recorded.
    const uint32_t pixel = m_hdc->toPixel ? m_hdc->toPixel(m_hdc->textColor) : m_hdc->textColor;
    // The recorded branch must not use g_wideTextBuffer: nothing was converted for it, and the
    // buffer may hold another text.
    if (recorded)
        m_cdc->RecordText(x, y, font, text, length, charset, pixel);
    else
        font->Draw(m_hdc->canvas, x, y, g_wideTextBuffer, pixel);
}

void CTextDC::MeasureWide(const char* text, size_t length, SIZE& size, int charset) {
    size = SIZE{};
    text::TextFont* font = g_fontMgr.GetFont(m_kind, m_height, charset, m_bold != 0);
    if (!font)
        return;
    if (m_hdc)
        m_hdc->font = font;
    // An empty or unconvertible text has no width but still the height of a line.
    if (!Convert(text, length, charset)) {
        size.cy = font->CellHeight();
        return;
    }
    const text::TextExtent extent = font->Measure(g_wideTextBuffer);
    size.cx = extent.width;
    size.cy = extent.height;
}

// Honours the first code only; later codes are drawn as characters. With "ab" 14 wide, "ab|CCcd"
// at x = 10 puts "cd" at 24 in charset 204.
void CTextDC::DrawSegment(int x, int y, const char* text, size_t length) {
    const size_t code = FindCharsetCode(text, length);
    DrawWide(x, y, text, code, m_charset);
    if (code >= length)
        return;
    SIZE first;
    MeasureWide(text, code, first, m_charset);
    DrawWide(x + first.cx, y, text + code + 3, length - code - 3, CodeCharset(text + code));
}

void CTextDC::DrawText(int x, int y, const char* text, size_t length) {
    if (!text)
        return;
    int pen = x;
    // Codes change the charset of the parts only, never m_charset, so the next call starts from
    // the context's charset again.
    ForEachPart(text, length, m_charset, [&](const Part& part) {
        if (part.length == 0)
            return;
        DrawWide(pen, y, part.text, part.length, part.charset);
        SIZE size;
        MeasureWide(part.text, part.length, size, part.charset);
        pen += size.cx;
    });
}

void CTextDC::GetTextExtent(const char* text, size_t length, SIZE& size) {
    size = SIZE{};
    if (!text)
        return;
    // Widths add up and the tallest part gives the height. Empty parts are measured too, so an
    // empty text has a line's height.
    ForEachPart(text, length, m_charset, [&](const Part& part) {
        SIZE partSize;
        MeasureWide(part.text, part.length, partSize, part.charset);
        size.cx += partSize.cx;
        size.cy = std::max(size.cy, partSize.cy);
    });
}

void CTextDC::TextOutBytes(int x, int y, const char* text, size_t length) {
    DrawWide(x, y, text, length, m_charset);
}
