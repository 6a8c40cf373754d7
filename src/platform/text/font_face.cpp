/*
 * Opens a font with FreeType, from bytes or from a file, and answers questions about its family
 * name, weight, glyph count and coverage. Both factories work in the same order, library, face,
 * then names, and return an object only when the library and the face opened. The accessors
 * therefore use the FreeType face without a null check.
 */
#include "platform/text/font_face.h"

#include <ft2build.h>
#include FT_FREETYPE_H

struct FontFace::Native {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~Native() {
        // The face goes before its library: FT_Done_FreeType releases the library's faces too, so
        // the other order would free the face twice.
        if (face)
            FT_Done_Face(face);
        if (library)
            FT_Done_FreeType(library);
    }
};

std::unique_ptr<FontFace> FontFace::FromMemory(std::vector<uint8_t> bytes) {
    if (bytes.empty())
        return nullptr;
    std::unique_ptr<FontFace> font(new FontFace());
    // FreeType reads the buffer in place, so the bytes must sit in the member before the face is
    // opened.
    font->m_bytes = std::move(bytes);
    font->m_native = std::make_unique<Native>();
    // A library per face: faces are independent and may live on different threads.
    if (FT_Init_FreeType(&font->m_native->library) != 0)
        return nullptr;
    if (FT_New_Memory_Face(font->m_native->library, font->m_bytes.data(),
                           static_cast<FT_Long>(font->m_bytes.size()), 0,
                           &font->m_native->face) != 0) {
        font->m_native->face = nullptr;
        return nullptr;
    }
    font->ReadNames();
    return font;
}

// A negative index is refused because FreeType takes it as a request to count the faces, not to
// open one.
std::unique_ptr<FontFace> FontFace::FromFile(const std::string& path, int index) {
    if (path.empty() || index < 0)
        return nullptr;
    std::unique_ptr<FontFace> font(new FontFace());
    font->m_native = std::make_unique<Native>();
    if (FT_Init_FreeType(&font->m_native->library) != 0)
        return nullptr;
    if (FT_New_Face(font->m_native->library, path.c_str(), index, &font->m_native->face) != 0) {
        font->m_native->face = nullptr;
        return nullptr;
    }
    font->ReadNames();
    return font;
}

void FontFace::ReadNames() {
    FT_Face face = m_native->face;
    if (face->family_name)
        m_familyName = face->family_name;
    m_bold = (face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
}

FontFace::~FontFace() = default;

long FontFace::GetGlyphCount() const {
    return m_native->face->num_glyphs;
}

bool FontFace::HasGlyph(char32_t codePoint) const {
    return FT_Get_Char_Index(m_native->face, codePoint) != 0;
}

void* FontFace::GetNativeFace() const {
    return m_native->face;
}
