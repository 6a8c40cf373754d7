#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The Korean service's decorative faces: ".eot" files in "System/Font" under the current folder,
// registered for this process under their file names so that the font manager finds them.
struct EmbedFontConfig {
    // The face files, in loading order (the service ships nine). Operator settings: empty by
    // default, so that a client without them starts.
    std::vector<std::string> fileNames;
    // The address the fonts are bound to, and the addresses this client accepts as that.
    std::string reference;
    std::vector<std::string> allowedReferences;
};

void SetEmbedFontConfig(const EmbedFontConfig& config);
const EmbedFontConfig& GetEmbedFontConfig();

class CEmbedFont {
public:
    virtual ~CEmbedFont() = default;

    // 1 on success, 2 when the font is already present, negative otherwise: -2 no service or
    // the file cannot be opened, -3 a reference that is not allowed, -4 and -5 font data the
    // service refused, -1 anything else (a compressed font among them).
    int LoadFont(uint32_t& handle, const char* fileName, const char* path);

    bool m_serviceLoaded = false;
    int32_t m_unused = 0;
    char m_reference[256] = {};
};

extern CEmbedFont* g_embedFont;
extern uint32_t g_embeddedFontRef;

void CreateEmbedFont();
void SetEmbedFontReference(const char* text);
void DestroyEmbedFont();

// Loads one face from "System/Font/<fileName>" under the current folder. A missing file goes to
// the missing-file handler with the text "%s 파일 없음!" (code page 949), which ends the program;
// the result is then 0. A name that is not a plain file name (a separator, "..") is not opened
// and gives -2.
int LoadEmbeddedFontFile(uint32_t& handle, const char* fileName);

// The handler for a missing face file: the start-up shows the text in an error box and ends the
// program (exit code 0). Until it installs one, the text goes to stderr before the exit.
void SetEmbedFontMissingHandler(std::function<void(const std::string& text)> handler);

// The start-up step: on service type 0, creates the loader, sets the reference and loads every
// configured face; other services do nothing. Load results are not reported.
void StartEmbeddedFonts();
