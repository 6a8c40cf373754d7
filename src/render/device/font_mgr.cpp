/*
 * Makes fonts on demand and keeps them for reuse. GetFont looks for an exact match first; on a
 * miss it picks a face, from the embedded files or from the two face tables, creates the font and
 * stores it.
 */
#include "render/device/font_mgr.h"

#include <algorithm>

#include "text/embedded_font.h"

CFontMgr g_fontMgr;

// The three tables share one index, the font kind, so their rows must stay in step.
const char* const g_fontFaces[kFontKindCount] = {
    "굴림",  "Arial",   "ＭＳ Ｐゴシック", "宋体",  "細明體", "Tahoma",
    "Arial", "Verdana", "Verdana",         "Arial", "Arial",  "Tahoma",
};
const char* const g_fontFallbackFaces[kFontKindCount] = {
    "Gulim", "Arial",   "MS Gothic", "SimSun", "MingLiU", "Tahoma",
    "Arial", "Verdana", "Verdana",   "Arial",  "Arial",   "Tahoma",
};
const int g_fontCharsets[kFontKindCount] = {129, 0, 128, 134, 136, 222, 162, 0, 0, 204, 163, 178};

namespace {

constexpr int kDefaultCharset = 1;
constexpr int kEmbeddedCharHeight = 13;

// Unknown kinds fall back to row 0.
int TableRow(int kind) {
    return kind >= 0 && kind < kFontKindCount ? kind : 0;
}

} // namespace

int FontKindCharset(int kind) {
    return g_fontCharsets[TableRow(kind)];
}

// Empty when the kind is not an embedded one or the configuration lists too few files.
std::string EmbeddedFontFace(int kind) {
    const std::vector<std::string>& files = GetEmbedFontConfig().fileNames;
    const size_t slot = size_t(kind - kFirstEmbeddedFontKind);
    if (kind < kFirstEmbeddedFontKind || kind > kLastEmbeddedFontKind || slot >= files.size())
        return {};
    return files[slot];
}

// The fallback is tried when the first name is not available for the charset; an empty name means
// neither was.
std::string CFontMgr::ChooseFace(int kind, int charset) {
    const int row = TableRow(kind);
    if (text::IsFaceAvailable(g_fontFaces[row], charset))
        return g_fontFaces[row];
    if (text::IsFaceAvailable(g_fontFallbackFaces[row], charset))
        return g_fontFallbackFaces[row];
    return {};
}

text::TextFont* CFontMgr::GetFont(int kind, int height, int charset, bool bold) {
    const uint8_t boldByte = bold ? 1 : 0;
    for (const Entry& entry : m_fonts)
        if (entry.kind == kind && entry.height == height && entry.charset == charset &&
            entry.bold == boldByte)
            return entry.font.get();

    text::FontRequest request;
    if (kind >= kFirstEmbeddedFontKind && kind <= kLastEmbeddedFontKind) {
        // The decorative faces have one size and weight whatever is asked.
        request.faceName = EmbeddedFontFace(kind);
        request.height = -kEmbeddedCharHeight;
        request.weight = 400;
        request.charset = kDefaultCharset;
    } else {
        request.faceName = ChooseFace(kind, charset);
        request.height = height;
        request.weight = bold ? 700 : 400;
        request.charset = charset;
    }
    std::unique_ptr<text::TextFont> font = text::TextFont::Create(request);
    // A failure is not stored, so the next request tries again.
    if (!font)
        return nullptr;
    // The entry owns the font through a pointer, so the address returned stays good while the
    // vector grows and the sort moves entries about.
    text::TextFont* made = font.get();
    m_fonts.push_back(Entry{kind, height, charset, boldByte, std::move(font)});
    std::stable_sort(m_fonts.begin(), m_fonts.end(), [](const Entry& a, const Entry& b) {
        if (a.kind != b.kind)
            return a.kind < b.kind;
        if (a.height != b.height)
            return a.height < b.height;
        return a.charset < b.charset;
    });
    return made;
}
