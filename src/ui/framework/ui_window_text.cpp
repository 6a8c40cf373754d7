// The drawing, text and measuring operations of windows over their own surfaces.

#include <algorithm>
#include <cstring>

#include "common/hex.h"
#include "files/bitmap_res.h"
#include "render/device/dc_bitmap.h"
#include "render/device/font_mgr.h"
#include "render/device/text_dc.h"
#include "ui/framework/ui_window.h"
#include "ui/framework/window_text.h"

namespace {

// Seven bytes, a length that the uses below pass as a literal 7.
constexpr char kBlackCode[] = "^000000";

// A len of 0 means "up to the terminator", and null text counts as empty. Another len is taken as
// given, so the text need not be terminated there.
size_t Length(const char* text, size_t len) {
    return len ? len : (text ? std::strlen(text) : 0);
}

// Here a len of 0 means empty and gives a zero size, so callers pass theirs through Length first.
SIZE Measure(const char* text, size_t len, int kind, int height, bool bold) {
    SIZE size{};
    if (!text || len == 0)
        return size;
    CTextDC dc(nullptr);
    dc.SetFont(kind, height, bold);
    dc.GetTextExtent(text, len, size);
    return size;
}

int BlackCodeWidth() {
    return Measure(kBlackCode, 7, 0, 12, false).cx;
}

// The segments between colour codes, each with the colour in force.
template <class Fn>
void ForEachColorSegment(const char* text, size_t len, uint32_t& colour, Fn&& fn) {
    // colour belongs to the caller and keeps the last code's value afterwards. "^FF0000Hi^000000!"
    // calls fn with "Hi" in red, then "!" in black.
    const char* end = text + len;
    const char* p = text;
    while (p < end) {
        const char* s = IsColorCodeAt(p, end) ? UIWindow::ParseColorCode(p, colour) : p;
        const char* r = UIWindow::FindColorCode(s, end);
        // Two codes in a row leave no text between them, so fn is not called and the later colour
        // holds.
        if (r > s)
            fn(s, size_t(r - s), colour);
        // Keeps the loop moving: if neither a code nor text was consumed, it steps over one
        // character.
        if (r == p)
            r = TextNextChar(r, end);
        p = r;
    }
}

} // namespace

// ---- filling and frames ----

void UIWindow::ClearDC(uint32_t colour) {
    if (m_dc)
        m_dc->Fill(nullptr, colour);
}

void UIWindow::ClearDCRect(const RECT& rect, uint32_t colour) {
    if (m_dc)
        m_dc->Fill(&rect, colour);
}

void UIWindow::DrawBox(int x, int y, int w, int h, uint32_t colour) {
    if (!m_dc)
        return;
    // Clips to the window without shifting the box: x = -3 with w = 10 gives left 0 and right 7. A
    // box wholly outside ends up empty and is dropped below.
    RECT rect{std::max(x, 0), std::max(y, 0), std::min(x + w, m_w), std::min(y + h, m_h)};
    if (rect.right <= rect.left || rect.bottom <= rect.top)
        return;
    m_dc->Fill(&rect, colour);
}

// Each side is clipped on its own by DrawBox, so a frame partly outside the window loses the sides
// that lie outside.
void UIWindow::DrawFrame(int x, int y, int w, int h, uint32_t colour) {
    DrawBox(x, y, w, 1, colour);
    DrawBox(x, y, 1, h, colour);
    DrawBox(x + w - 1, y, 1, h, colour);
    DrawBox(x, y + h - 1, w, 1, colour);
}

void UIWindow::DrawRoundFrame(int x, int y, int w, int h, uint32_t colour) {
    // The sides stop three pixels short of the corners, and three single pixels bend around each
    // corner. At a width of 10 the top strip is 4 long; at 6 or less it is empty and DrawBox skips
    // it.
    const int pieces[][4] = {
        {x + 3, y, w - 6, 1},         {x + 3, y + h - 1, w - 6, 1}, {x, y + 3, 1, h - 6},
        {x + w - 1, y + 3, 1, h - 6}, {x + 1, y + 1, 2, 1},         {x + 1, y + h - 2, 2, 1},
        {x + w - 3, y + 1, 2, 1},     {x + w - 3, y + h - 2, 2, 1}, {x + 1, y + 2, 1, 1},
        {x + 1, y + h - 3, 1, 1},     {x + w - 2, y + 2, 1, 1},     {x + w - 2, y + h - 3, 1, 1},
    };
    for (const auto& p : pieces)
        DrawBox(p[0], p[1], p[2], p[3], colour);
}

void UIWindow::FillRoundBox(int x, int y, int w, int h, uint32_t colour) {
    // Leaves the outer ring of pixels to the frame, which does not paint the outermost corner
    // pixels, so those keep what was there before.
    DrawBox(x + 1, y + 1, w - 2, h - 2, colour);
    DrawRoundFrame(x, y, w, h, colour);
}

void UIWindow::DrawBitmap(int x, int y, CBitmapRes* bitmap, bool useKey) {
    if (!m_dc || !bitmap || bitmap->m_pixels.empty())
        return;
    m_dc->CopyBitmap(x, y, *bitmap, false, useKey);
}

void UIWindow::DrawGrayBitmap(int kind, int x, int y, CBitmapRes* bitmap, bool useKey,
                              bool rebuild) {
    if (!m_dc || !bitmap)
        return;
    // The tinted copy is kept in the bitmap and shared by its users, and kind matters only when it
    // is made. To change the kind of an already tinted bitmap, rebuild must be true.
    if (rebuild)
        bitmap->FreeTinted();
    if (bitmap->m_tinted.empty())
        bitmap->MakeTinted(kind);
    // Still empty means no tinted copy could be made, and nothing is drawn.
    if (bitmap->m_tinted.empty())
        return;
    m_dc->CopyBitmap(x, y, *bitmap, true, useKey);
}

// ---- text output ----

void UIWindow::TextOutA(int x, int y, const char* text, size_t len, int kind, int height,
                        uint32_t colour) {
    len = Length(text, len);
    if (!m_dc || len == 0)
        return;
    CTextDC dc(m_dc.get());
    dc.SetFont(kind, height, false);
    dc.SetTextColor(colour);
    dc.DrawText(x, y, text, len);
}

void UIWindow::TextOutRight(int x, int y, const char* text, size_t len, int kind, int height,
                            uint32_t colour) {
    if (!text)
        return;
    // x is the right edge: a text 40 wide at x = 100 starts at 60.
    const int width = GetTextWidth(text, 0, kind, height, false);
    TextOutA(x - width, y, text, len, kind, height, colour);
}

void UIWindow::TextOutWithShadow(int x, int y, const char* text, size_t len, uint32_t colour,
                                 uint32_t shadow, int kind, int height) {
    // The shadow has to go first, so that the text covers it where they overlap.
    TextOutA(x + 1, y + 1, text, len, kind, height, shadow);
    TextOutA(x, y, text, len, kind, height, colour);
}

void UIWindow::TextOutWithOutline(int x, int y, const char* text, size_t len, uint32_t colour,
                                  uint32_t outline, int kind, int height, bool bold) {
    len = Length(text, len);
    if (!m_dc || len == 0)
        return;
    CTextDC dc(m_dc.get());
    dc.SetFont(kind, height, bold);
    dc.SetTextColor(outline);
    // Four copies, each one pixel off, form the outline. The text itself comes last, or they would
    // paint over it.
    const int around[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (const auto& d : around)
        dc.DrawText(x + d[0], y + d[1], text, len);
    dc.SetTextColor(colour);
    dc.DrawText(x, y, text, len);
}

void UIWindow::TextOutBold(int x, int y, const char* text, uint32_t colour, uint32_t second,
                           size_t len, int kind, int height) {
    TextOutA(x, y, text, len, kind, height, colour);
    // The second pass lies one pixel to the left and wins where the two overlap; with equal
    // colours the strokes look one pixel thicker.
    TextOutA(x - 1, y, text, len, kind, height, second);
}

void UIWindow::TextOutOutlinedShifted(int x, int y, const char* text, size_t len, uint32_t colour,
                                      uint32_t outline, int kind, int height, bool bold) {
    TextOutWithOutline(x + height, y, text, len, colour, outline, kind, height, bold);
}

void UIWindow::TextOutColorCoded(int x, int y, const char* text, size_t len, uint32_t& colour,
                                 int kind, int height) {
    len = Length(text, len);
    if (!m_dc || len == 0)
        return;
    // A charset code stands at one place in the text, but the segments are drawn separately, so
    // those after it would lose it. It is therefore put in front of each later segment.
    const std::string code = CharsetCodeOf(text, len);
    const char* codeAt = code.empty() ? nullptr : text + FindCharsetCode(text, len);
    ForEachColorSegment(text, len, colour, [&](const char* s, size_t n, uint32_t c) {
        std::string segment(s, n);
        // A segment that starts at the code already contains it, hence > and not >=.
        if (codeAt && s > codeAt)
            segment.insert(0, code);
        TextOutA(x, y, segment.c_str(), segment.size(), kind, height, c);
        // x is captured by reference, so each segment starts where the one before it ended.
        x += GetTextWidth(s, n, kind, height, false);
    });
}

void UIWindow::TextOutColorCodedOutlined(int x, int y, const char* text, size_t len,
                                         uint32_t& colour, uint32_t outline, int kind, int height,
                                         bool bold) {
    len = Length(text, len);
    if (!m_dc || len == 0)
        return;
    ForEachColorSegment(text, len, colour, [&](const char* s, size_t n, uint32_t c) {
        TextOutWithOutline(x, y, s, n, c, outline, kind, height, bold);
        // The width must be taken with the same bold setting as the drawing, or the segments would
        // drift apart.
        x += GetTextWidth(s, n, kind, height, bold);
    });
}

void UIWindow::TextOutColorCodedRTL(int x, int y, const char* text, size_t len, uint32_t& colour,
                                    int kind, int height) {
    len = Length(text, len);
    if (!m_dc || len == 0)
        return;
    // x is the right edge and the segments run leftwards in text order: widths 30 and 20 at x =
    // 200 start at 170 and 150.
    int widthSoFar = 0;
    ForEachColorSegment(text, len, colour, [&](const char* s, size_t n, uint32_t c) {
        widthSoFar += GetTextWidth(s, n, kind, height, false);
        TextOutA(x - widthSoFar, y, s, n, kind, height, c);
    });
}

void UIWindow::TextOutVertical(int x, int y, const char* text, size_t len, int kind, int height,
                               uint32_t colour) {
    len = Length(text, len);
    if (!m_dc || len == 0)
        return;
    const char* end = text + len;
    const size_t code = FindCharsetCode(text, len);
    // Steps past the three bytes of the charset code and whatever precedes it, so they take no row
    // in the column.
    const char* start = code + 3 <= len ? text + code + 3 : text;
    // The widest character has to be known before the first is drawn, hence two passes. With a
    // widest of 12, a character 6 wide is drawn at x + 3.
    int widest = 0;
    for (const char* p = start; p < end;) {
        const char* n = TextNextChar(p, end);
        widest = std::max(widest, GetTextWidth(p, size_t(n - p), kind, height, false));
        p = n;
    }
    for (const char* p = start; p < end;) {
        const char* n = TextNextChar(p, end);
        const SIZE size = Measure(p, size_t(n - p), kind, height, false);
        TextOutA(x + (widest - size.cx) / 2, y, p, size_t(n - p), kind, height, colour);
        // Each character moves the column down by its own measured height, not by the height
        // argument.
        y += size.cy;
        p = n;
    }
}

// ---- measuring ----

int UIWindow::GetTextWidth(const char* text, size_t len, int kind, int height, bool bold) {
    return Measure(text, Length(text, len), kind, height, bold).cx;
}

int UIWindow::GetTextHeight(const char* text, size_t len, int kind, int height, bool bold) {
    return Measure(text, Length(text, len), kind, height, bold).cy;
}

SIZE UIWindow::GetTextSize(const char* text, size_t len, int kind, int height, bool bold) {
    return Measure(text, Length(text, len), kind, height, bold);
}

int UIWindow::GetVerticalTextHeight(const char* text, size_t len, int kind, int height, bool bold) {
    len = Length(text, len);
    // Covers null text as well, before it is used to form pointers.
    if (len == 0)
        return 0;
    const char* end = text + len;
    const size_t code = FindCharsetCode(text, len);
    int sum = 0;
    // The same walk as in TextOutVertical, so with bold off the sum is the height its column takes
    // up. A change to one needs the same change in the other.
    for (const char* p = code + 3 <= len ? text + code + 3 : text; p < end;) {
        const char* n = TextNextChar(p, end);
        sum += Measure(p, size_t(n - p), kind, height, bold).cy;
        p = n;
    }
    return sum;
}

int UIWindow::GetColorCodedTextWidth(const char* text, size_t len, int kind, int height,
                                     bool bold) {
    len = Length(text, len);
    const int width = GetTextWidth(text, len, kind, height, bold);
    if (len == 0)
        return 0;
    const char* code = FindColorCode(text, text + len);
    // Without a code, or when the first code is ^000000, the full width is returned, with the
    // codes counted as text.
    if (code == text + len || std::memcmp(code, kBlackCode, 7) == 0)
        return width;
    // A fixed correction for two codes, measured in the font of BlackCodeWidth whatever kind and
    // height are; the codes are not counted. With a width of 150 and a code width of 42 it gives
    // 150 - 84 + 6 = 72.
    return width - 2 * BlackCodeWidth() + 6;
}

// ---- colour codes, tags and lines ----

const char* UIWindow::ParseColorCode(const char* text, uint32_t& colour) {
    // Without a leading '^' the same pointer comes back and colour is untouched. The digits are
    // not checked here, so ForEachColorSegment asks IsColorCodeAt first.
    if (!text || *text != '^')
        return text;
    uint32_t rgb = 0;
    const char* p = text + 1;
    // Always six rounds, even if the text ends sooner, so a short code is filled up with zeros on
    // the right: "^FF" reads as FF0000.
    for (int i = 0; i < 6; ++i) {
        const char c = *p;
        // A stray character counts as 0.
        rgb = rgb << 4 | uint32_t(std::max(HexDigit(c), 0));
        if (c) // never past the terminator
            ++p;
    }
    // The code is written RRGGBB, but the colour value holds red in its lowest byte, so red and
    // blue change places: ^FF8000 becomes 0x0080FF.
    colour = (rgb >> 16 & 0xFF) | (rgb & 0xFF00) | (rgb & 0xFF) << 16;
    return p;
}

const char* UIWindow::FindColorCode(const char* begin, const char* end) {
    // Moves by whole characters, so a '^' that is the second byte of a double-byte character is
    // not taken for a code. With no code found the result is end, never null.
    for (const char* p = begin; p < end; p = TextNextChar(p, end))
        if (IsColorCodeAt(p, end))
            return p;
    return end;
}

std::string UIWindow::StripColorCode(const char* text) {
    std::string out;
    StripColorCodeInto(text, out);
    return out;
}

void UIWindow::StripColorCodeInto(const char* text, std::string& out) {
    // Cleared before text is read, so text must not point into out.
    out.clear();
    if (!text)
        return;
    // The walk needs a colour to write to; its value is not used.
    uint32_t colour = 0;
    ForEachColorSegment(text, std::strlen(text), colour,
                        [&](const char* s, size_t n, uint32_t) { out.append(s, n); });
}

std::string UIWindow::RemoveInfoTags(const char* text) {
    std::string out;
    if (!text)
        return out;
    // Drops the tags together with what they enclose: "a<INFO>b</INFO>c" becomes "ac".
    const char* p = text;
    for (;;) {
        const char* open = std::strstr(p, "<INFO>");
        if (!open)
            break;
        // The 6 is the length of the opening tag, and the 7 below that of the closing one; both
        // must change if the tags do.
        const char* close = std::strstr(open + 6, "</INFO>");
        if (!close)
            break; // an unclosed block stays as it is
        out.append(p, open);
        p = close + 7;
    }
    // Adds the text after the last closed block, which is the whole text when there was none.
    out += p;
    return out;
}

std::string UIWindow::StripUrlTags(const char* text) {
    return RemoveTagPairs(text, "<URL>", "</URL>");
}

std::string UIWindow::StripNaviTags(const char* text) {
    return RemoveTagPairs(text, "<NAVI>", "</NAVI>");
}

const char* UIWindow::EllipsizeText(const char* text, int maxWidth, int kind, int height,
                                    bool bold) {
    // Shared by all calls, so a shortened result lasts only until the next text is shortened; a
    // caller that needs it longer must copy it. A text that fits comes back as the caller's own
    // pointer.
    static std::string s_result;
    if (!text)
        return text;
    const size_t len = std::strlen(text);
    if (GetTextWidth(text, len, kind, height, bold) <= maxWidth)
        return text;
    const int dots = GetTextWidth("...", 3, kind, height, bold);
    const char* end = text + len;
    size_t fit = 0;
    for (const char* p = text; p < end;) {
        const char* n = TextNextChar(p, end);
        // Measures the whole prefix together with the dots: with maxWidth 50 and dots 9 wide, the
        // prefix may take up to 41. Stepping by characters keeps a double-byte one from being cut
        // in half.
        if (GetTextWidth(text, size_t(n - text), kind, height, bold) + dots > maxWidth)
            break;
        fit = size_t(n - text);
        p = n;
    }
    // If not even one character fits beside the dots, the text is returned uncut, so the result
    // can be wider than maxWidth.
    if (fit == 0)
        return text;
    s_result.assign(text, fit);
    s_result += "...";
    return s_result.c_str();
}

namespace {

// What a split measures (the whole text, a colour code, each character alone), all in the
// split's font, set once; a single-byte character is measured once and then looked up, from
// split to split while the font stays: a line of chat would otherwise set the font and convert
// a character for every one of its bytes, and a chat box splits its lines again as it drops its
// older half. A byte's width is its font's alone (the font is one charset's), and a font lives
// until exit, so that its address names it.
class SplitWidths {
public:
    SplitWidths() : m_bytes(BytesOfThisThread()) {
        m_dc.SetFont(0, 12, false);
        // Asks for the font by what the DC holds after SetFont, charset included, so a change of
        // charset leads to another font and an emptied table.
        const text::TextFont* font =
            g_fontMgr.GetFont(m_dc.m_kind, m_dc.m_height, m_dc.m_charset, m_dc.m_bold != 0);
        if (m_bytes.font != font) {
            // m_bytes is a reference, so this empties the thread's table itself. Only one font's
            // widths are kept at a time.
            m_bytes = ByteWidths{};
            m_bytes.font = font;
        }
    }
    int Of(const char* p, size_t n) {
        // Longer pieces, such as double-byte characters or the whole text, are measured anew each
        // time.
        if (n != 1)
            return Measure(p, n);
        // The cast keeps bytes from 0x80 up from becoming a negative index where char is signed.
        const uint8_t byte = uint8_t(*p);
        if (!m_bytes.known[byte]) {
            m_bytes.width[byte] = Measure(p, 1);
            m_bytes.known[byte] = true;
        }
        return m_bytes.width[byte];
    }

private:
    struct ByteWidths {
        const text::TextFont* font = nullptr;
        int width[256] = {};
        bool known[256] = {};
    };
    static ByteWidths& BytesOfThisThread() {
        // One table per thread, so filling it needs no lock.
        static thread_local ByteWidths bytes;
        return bytes;
    }
    int Measure(const char* p, size_t n) {
        SIZE size{};
        m_dc.GetTextExtent(p, n, size);
        return size.cx;
    }
    ByteWidths& m_bytes;
    CTextDC m_dc{nullptr};
};

// The width-bounded splitter; colourCodes: codes take no width; keepBreak: the CR LF stays in
// its line and a flag per line tells whether a break ended it.
void SplitByWidth(const char* text, std::vector<std::string>& lines, std::vector<bool>* breaks,
                  int maxWidth, bool colourCodes) {
    // Lines are appended; what the caller's vector already holds stays.
    if (!text)
        return;
    const size_t len = std::strlen(text);
    SplitWidths widths;
    // A text without width, such as an empty one, adds no line at all.
    if (widths.Of(text, len) < 1)
        return;
    const char* end = text + len;
    const int codeWidth = colourCodes ? widths.Of(kBlackCode, 7) : 0;
    const char* start = text;
    while (start < end) {
        int width = 0;
        const char* p = start;
        const char* lineEnd = end;
        const char* next = end;
        bool hardBreak = false;
        while (p < end) {
            const char* n = TextNextChar(p, end);
            // A CR ends the line and takes a directly following LF with it; an LF alone is an
            // ordinary character. "a\r\nb" gives "a" and "b", or "a\r\n" and "b" with flags true
            // and false when breaks is set.
            if (n - p == 1 && *p == '\r') {
                const char* afterLf = n < end && *n == '\n' ? n + 1 : n;
                lineEnd = breaks ? afterLf : p;
                next = afterLf;
                hardBreak = true;
                break;
            }
            width += widths.Of(p, size_t(n - p));
            // Takes off the whole code's width in advance at its '^', and its seven characters add
            // it back one by one. With 6 per character the width falls by 36 and is level again
            // after the last digit. So a line does not break inside a code, as long as the digits
            // are as wide as 0.
            if (colourCodes && *p == '^' && IsColorCodeAt(p, end))
                width -= codeWidth;
            // The character that overflows starts the next line: at 6 per character and maxWidth
            // 20, three fit and the fourth moves on. p > start lets one character through even if
            // it is too wide by itself, so no line stays empty.
            if (width > maxWidth && p > start) {
                lineEnd = next = p;
                break;
            }
            p = n;
        }
        std::string line(start, lineEnd);
        // Keeps a blank line as a line of one space: "a\r\n\r\nb" gives "a", " " and "b". With
        // breaks set the line holds its CR and is not empty.
        if (hardBreak && line.empty())
            line = " ";
        if (!line.empty() || next > start) {
            lines.push_back(std::move(line));
            // One flag per added line, so both vectors grow together and share their indices if
            // they started out equal in size.
            if (breaks)
                breaks->push_back(hardBreak);
        }
        // The step by one character makes sure that the loop ends even if next did not advance.
        start = next > start ? next : TextNextChar(start, end);
    }
}

} // namespace

void UIWindow::SplitTextByWidth(const char* text, std::vector<std::string>& lines, int maxWidth) {
    // The codes take no width but stay in the lines, and a colour in force at a break is not
    // repeated at the start of the next line.
    SplitByWidth(text, lines, nullptr, maxWidth, true);
}

void UIWindow::SplitTextByWidthEx(const char* text, std::vector<std::string>& lines,
                                  std::vector<bool>& hardBreaks, int maxWidth) {
    // Here colour codes count as visible text and use up width like other characters.
    SplitByWidth(text, lines, &hardBreaks, maxWidth, false);
}
