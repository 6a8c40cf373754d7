/*
 * Loads the Korean service's font files for this process and reduces the font layer's results to a
 * few numbers. StartEmbeddedFonts creates the loader, copies the configured reference into it and
 * hands each file name to LoadEmbeddedFontFile, which checks the name and the file before LoadFont
 * checks the reference and reads the bytes. The configuration must therefore be set before the
 * start, and so must the handler if the default exit is not wanted.
 */
#include "text/embedded_font.h"

#include "common/client_locale.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "common/file_names.h"
#include "common/format.h"
#include "platform/code_page_convert.h"
#include "platform/text/private_fonts.h"
#include "text/language_env.h"

CEmbedFont* g_embedFont = nullptr;
uint32_t g_embeddedFontRef = 0;

namespace {

EmbedFontConfig g_config;

void DefaultMissingHandler(const std::string& text) {
    std::string utf8;
    code_page_convert::ToUtf8(949, text, utf8);
    std::fprintf(stderr, "%s\n", utf8.c_str());
    std::exit(0);
}

std::function<void(const std::string&)> g_missingHandler = DefaultMissingHandler;

int MapServiceResult(int32_t result) {
    // Every negative result becomes -2, the number LoadFont also gives for a file it cannot open.
    if (result < 0)
        return -2;
    switch (result) {
    case private_fonts::kOk:
        return 1;
    case 0x10E:
    case private_fonts::kFontAlreadyExists:
        return 2;
    case private_fonts::kAddFontFailed:
        return -5;
    case private_fonts::kFontDataUnreadable:
        return -4;
    case private_fonts::kNotPermitted:
    case 0x11C:
        return -3;
    default:
        return -1;
    }
}

} // namespace

void SetEmbedFontConfig(const EmbedFontConfig& config) {
    g_config = config;
}

const EmbedFontConfig& GetEmbedFontConfig() {
    return g_config;
}

void SetEmbedFontMissingHandler(std::function<void(const std::string& text)> handler) {
    // An empty function brings the default back, since calling an empty std::function would throw.
    g_missingHandler = handler ? std::move(handler) : DefaultMissingHandler;
}

void CreateEmbedFont() {
    delete g_embedFont;
    g_embedFont = new CEmbedFont();
    // The face loading is our own and always there.
    g_embedFont->m_serviceLoaded = true;
}

void SetEmbedFontReference(const char* text) {
    if (!g_embedFont || !text)
        return;
    // A longer text is cut to 255 bytes, and LoadFont compares the cut form with the accepted
    // addresses.
    std::snprintf(g_embedFont->m_reference, sizeof(g_embedFont->m_reference), "%s", text);
}

// A plain pointer, not an owner of static life: the session's destruction at exit deletes the
// loader, and the order of the two statics' ends would otherwise be left to chance.
void DestroyEmbedFont() {
    delete g_embedFont;
    g_embedFont = nullptr;
}

int CEmbedFont::LoadFont(uint32_t& handle, const char* fileName, const char* path) {
    handle = 0;
    if (!m_serviceLoaded)
        return -2;
    bool allowed = false;
    // With an empty list nothing matches, so no font is loaded.
    for (const std::string& address : g_config.allowedReferences) {
        if (address == m_reference)
            allowed = true;
    }
    if (!allowed)
        return -3;
    // The path only says where to read; the font is registered under fileName either way.
    std::ifstream in(path ? path : fileName, std::ios::binary);
    if (!in)
        return -2;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    std::string reference;
    code_page_convert::ToUtf8(LangCodePage(), m_reference, reference);
    return MapServiceResult(private_fonts::LoadEmbeddedFont(bytes, fileName, reference, handle));
}

int LoadEmbeddedFontFile(uint32_t& handle, const char* fileName) {
    // Face names are configuration values: a name that would reach outside "System/Font" (a
    // separator, "..", a drive letter) is never opened.
    if (!fileName || !IsPlainFileName(fileName)) {
        handle = 0;
        return -2;
    }
    std::error_code error;
    const std::string path =
        (std::filesystem::current_path(error) / "System" / "Font" / fileName).string();
    // An installed handler may return, in which case the result is 0 and the handle is left as it
    // was.
    if (!std::filesystem::exists(path, error)) {
        g_missingHandler(FormatString(CodePageLiteral("%s 파일 없음!", 949), path.c_str()));
        return 0;
    }
    if (!g_embedFont)
        return 0;
    return g_embedFont->LoadFont(handle, fileName, path.c_str());
}

void StartEmbeddedFonts() {
    if (g_serviceType != kServiceKorea)
        return;
    CreateEmbedFont();
    SetEmbedFontReference(g_config.reference.c_str());
    for (const std::string& name : g_config.fileNames) {
        // All files share one handle variable, so a later load replaces the handle of an earlier
        // one.
        LoadEmbeddedFontFile(g_embeddedFontRef, name.c_str());
    }
}
