#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class FontFace;

// Fonts and text output in the place of GDI's: a font made from a face name, a height, a weight
// and a character set draws wide (UTF-32) text without anti-aliasing into a pixel buffer and
// measures it, right-to-left text in display order. Characters its face lacks are drawn with a
// face of their script, so that text never goes missing while any installed face has them.
namespace text {

// Pixel rows top-down, pitch in bytes; 4 or 2 bytes a pixel.
struct Canvas {
    void* pixels = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;
    int bytesPerPixel = 4;
};

struct TextExtent {
    int width = 0;
    int height = 0;
};

struct FontRequest {
    std::string faceName; // UTF-8; empty lets the character set pick the face
    // Above 0 the cell height, below 0 the character height (the em), as GDI reads them.
    int height = 0;
    int weight = 400; // 700 is bold
    int charset = 0;  // a GDI character set
};

class TextFont {
public:
    // Null only when no installed or registered face can be had at all.
    static std::unique_ptr<TextFont> Create(const FontRequest& request);
    ~TextFont();
    TextFont(const TextFont&) = delete;
    TextFont& operator=(const TextFont&) = delete;

    // Draws with the top-left of the text cell at (x, y), writing pixel (in the canvas's own
    // format) where the glyphs have ink, clipped to the canvas.
    void Draw(const Canvas& canvas, int x, int y, std::u32string_view text, uint32_t pixel);
    // The rows [top, bottom) that Draw at row y could write, unclipped; false for none.
    bool InkRows(int y, std::u32string_view text, int& top, int& bottom);
    // Width as the sum of the advances Draw steps by; height the cell height.
    TextExtent Measure(std::u32string_view text);

    int CellHeight() const { return m_cellHeight; }
    // The family of the face that draws the font's own characters; tests check what was found.
    const std::string& FamilyName() const;

private:
    struct Glyph {
        int left = 0;
        int top = 0;
        int width = 0;
        int rows = 0;
        int advance = 0;
        std::vector<uint8_t> ink; // width x rows, 1 where the glyph has ink
    };
    struct Sized;

    TextFont() = default;
    Sized* SizeFor(const FontFace* face);
    const Glyph& GlyphFor(char32_t character);
    void Render(Sized& sized, unsigned glyphIndex, Glyph& out);
    // The characters in the order and forms they are drawn in.
    std::u32string_view ToVisual(std::u32string_view text);

    FontRequest m_request;
    bool m_bold = false;
    int m_cellHeight = 0;
    int m_ascent = 0;
    std::vector<std::unique_ptr<Sized>> m_sized; // [0] is the font's own face
    std::vector<const FontFace*> m_fallbacks;
    bool m_fallbacksKnown = false;
    std::unordered_map<char32_t, Glyph> m_glyphs;
    // The glyphs of the basic plane in pages of 256, made as their first glyph is, found
    // without a hash look-up (the map's entries do not move).
    static constexpr size_t kGlyphPage = 256;
    std::unique_ptr<const Glyph*[]> m_glyphPages[0x10000 / kGlyphPage];
    std::u32string m_visual;
};

// True when a face of that name can be had and covers the character set (GDI's enumeration of
// the faces installed for a set). Charset 1 (DEFAULT_CHARSET) matches any set.
bool IsFaceAvailable(const std::string& faceUtf8, int charset);

} // namespace text
