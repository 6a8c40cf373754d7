#pragma once
// The font cache: each font is made once for a (font kind, height, charset, bold) combination
// and kept until exit. Kinds 0 to 11 pick a face and charset from the tables below; kinds 20 to
// 28 are the embedded faces of the Korean service.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/text/text_font.h"

inline constexpr int kFontKindCount = 12;
inline constexpr int kFirstEmbeddedFontKind = 20;
inline constexpr int kLastEmbeddedFontKind = 28;

// Face names in UTF-8: the text layer takes them in that form.
extern const char* const g_fontFaces[kFontKindCount];
extern const char* const g_fontFallbackFaces[kFontKindCount];
extern const int g_fontCharsets[kFontKindCount];

// The charset of a kind; kinds outside the tables take kind 0's.
int FontKindCharset(int kind);
// The family an embedded kind (20 to 28) was registered under; empty when it has none.
std::string EmbeddedFontFace(int kind);

class CFontMgr {
public:
    // Never null while any face is installed; the font stays valid until exit.
    text::TextFont* GetFont(int kind, int height, int charset, bool bold);
    // The kind's face when installed for the charset, else its fallback when that is, else ""
    // (the charset then picks the face).
    static std::string ChooseFace(int kind, int charset);

    struct Entry {
        int kind = 0;
        int height = 0;
        int charset = 0;
        uint8_t bold = 0;
        std::unique_ptr<text::TextFont> font;
    };
    std::vector<Entry> m_fonts; // sorted by kind, height, charset
};

extern CFontMgr g_fontMgr;
