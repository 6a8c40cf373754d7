#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A font face opened by FreeType from bytes in memory; the face keeps its bytes.
class FontFace {
public:
    // Null when FreeType does not take the bytes as a font.
    static std::unique_ptr<FontFace> FromMemory(std::vector<uint8_t> bytes);
    // An installed font file; index picks the face of a collection. Null when it does not open.
    static std::unique_ptr<FontFace> FromFile(const std::string& path, int index);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const std::string& GetFamilyName() const { return m_familyName; }
    bool IsBold() const { return m_bold; }
    long GetGlyphCount() const;
    bool HasGlyph(char32_t codePoint) const;

    // The FreeType face (FT_Face) for the text drawing layer.
    void* GetNativeFace() const;

private:
    FontFace() = default;
    void ReadNames();
    struct Native;
    std::unique_ptr<Native> m_native;
    std::vector<uint8_t> m_bytes;
    std::string m_familyName;
    bool m_bold = false;
};
