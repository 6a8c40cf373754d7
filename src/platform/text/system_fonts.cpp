/*
 * Turns a family name or a character into an opened face by asking fontconfig and remembering the
 * answer. Both public functions lock the registry, look in their own cache, and on a miss build a
 * pattern for Match, which opens the winning file through OpenFile. The helpers take the registry
 * as a parameter and expect its mutex to be held already; locking it again inside them would
 * deadlock. Failures are remembered as null too, so a font installed later is not noticed for a
 * question already asked.
 */
#include "platform/text/system_fonts.h"

#include <fontconfig/fontconfig.h>
#include <strings.h>

#include <map>
#include <memory>
#include <mutex>
#include <utility>

#include "platform/text/font_face.h"

namespace text {
namespace {

struct Registry {
    std::mutex mutex;
    FcConfig* config = nullptr;
    // byFile owns the faces; the other two maps hold plain pointers to them, so an entry must not
    // be erased from it.
    std::map<std::pair<std::string, int>, std::unique_ptr<FontFace>> byFile;
    std::map<std::pair<std::string, bool>, FontFace*> byFamily;
    std::map<std::pair<char32_t, bool>, FontFace*> byChar;
};

// Never destroyed: fonts held by other static objects (the font cache) use the faces until
// the very end of the process.
Registry& TheRegistry() {
    static Registry* registry = new Registry;
    return *registry;
}

FcConfig* Config(Registry& registry) {
    if (!registry.config)
        registry.config = FcInitLoadConfigAndFonts();
    return registry.config;
}

// Different families or characters may lead to the same file, and this gives them one shared face.
FontFace* OpenFile(Registry& registry, const std::string& file, int index) {
    auto key = std::make_pair(file, index);
    auto found = registry.byFile.find(key);
    if (found != registry.byFile.end())
        return found->second.get();
    std::unique_ptr<FontFace> face = FontFace::FromFile(file, index);
    FontFace* raw = face.get();
    registry.byFile.emplace(key, std::move(face));
    return raw;
}

// A pattern can list several family names, for example one per language, so each value is tried.
bool PatternHasFamily(FcPattern* pattern, const std::string& family) {
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(pattern, FC_FAMILY, i, &name) == FcResultMatch; ++i)
        if (strcasecmp(reinterpret_cast<const char*>(name), family.c_str()) == 0)
            return true;
    return false;
}

// The best match of a pattern, opened; with family set, only a face of that family counts.
FontFace* Match(Registry& registry, FcPattern* pattern, bool bold, const std::string* family) {
    FcConfig* config = Config(registry);
    if (!config)
        return nullptr;
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_OUTLINE, FcTrue);
    // Substitution and defaults have to run before FcFontMatch, which expects a completed pattern.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    FontFace* face = nullptr;
    // fontconfig answers with its nearest font even when the family is not installed, so the name
    // is checked on the result.
    if (match && (!family || PatternHasFamily(match, *family))) {
        FcChar8* file = nullptr;
        int index = 0;
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
            FcPatternGetInteger(match, FC_INDEX, 0, &index);
            face = OpenFile(registry, reinterpret_cast<const char*>(file), index);
        }
    }
    // file points into match, so the pattern is destroyed only after OpenFile has used the path.
    if (match)
        FcPatternDestroy(match);
    return face;
}

} // namespace

FontFace* FindInstalledFamily(const std::string& family, bool bold) {
    if (family.empty())
        return nullptr;
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    auto key = std::make_pair(family, bold);
    auto found = registry.byFamily.find(key);
    if (found != registry.byFamily.end())
        return found->second;
    FcPattern* pattern = FcPatternCreate();
    FontFace* face = nullptr;
    if (pattern) {
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
        face = Match(registry, pattern, bold, &family);
        FcPatternDestroy(pattern);
    }
    registry.byFamily.emplace(key, face);
    return face;
}

FontFace* FindFaceForChar(char32_t character, bool bold) {
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    auto key = std::make_pair(character, bold);
    auto found = registry.byChar.find(key);
    if (found != registry.byChar.end())
        return found->second;
    FontFace* face = nullptr;
    FcPattern* pattern = FcPatternCreate();
    FcCharSet* set = FcCharSetCreate();
    if (pattern && set && FcCharSetAddChar(set, character)) {
        FcPatternAddCharSet(pattern, FC_CHARSET, set);
        face = Match(registry, pattern, bold, nullptr);
        // The character set only weighs in the match, so the winner may still lack the glyph.
        if (face && !face->HasGlyph(character))
            face = nullptr;
    }
    if (set)
        FcCharSetDestroy(set);
    if (pattern)
        FcPatternDestroy(pattern);
    registry.byChar.emplace(key, face);
    return face;
}

} // namespace text
