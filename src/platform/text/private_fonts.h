#pragma once

#include <cstdint>
#include <string>
#include <vector>

class FontFace;

// Fonts this process registered for itself, by the name they are asked for under, and the
// embedded-font loading that fills it. Results use the numbers the embedded-font service of the
// original platform reported, so that callers map them the same way.
namespace private_fonts {

constexpr int32_t kOk = 0;
constexpr int32_t kAddFontFailed = 0x100;      // the payload is not a font FreeType takes
constexpr int32_t kFontDataUnreadable = 0x102; // not a container, or cut short
constexpr int32_t kCannotExpand = 0x106;       // a compressed payload this reader cannot unpack
constexpr int32_t kFontAlreadyExists = 0x10F;
constexpr int32_t kNotPermitted = 0x11A; // the reference is not one the font is bound to

// Unwraps an ".eot" container and registers its font under name. When the container names web
// addresses, referenceUtf8 must begin with one of them. handle receives a number for the
// registered font (0 on failure).
int32_t LoadEmbeddedFont(const std::vector<uint8_t>& eotBytes, const std::string& name,
                         const std::string& referenceUtf8, uint32_t& handle);

// Registers a plain font file's bytes under name.
int32_t RegisterFont(std::vector<uint8_t> fontBytes, const std::string& name, uint32_t& handle);

// The face registered under name, or null. The face lives until the process ends.
const FontFace* Find(const std::string& name);

} // namespace private_fonts
