#pragma once

#include <string>

class FontFace;

// Installed font faces found through fontconfig, opened once and kept until the process ends.
namespace text {

// The face of an installed family (its name compared without regard to ASCII case), in its
// bold style when bold is asked and there is one; null when the family is not installed.
FontFace* FindInstalledFamily(const std::string& family, bool bold);

// An installed face with a glyph for the character, or null when none has one.
FontFace* FindFaceForChar(char32_t character, bool bold);

} // namespace text
