#pragma once

#include <string>
#include <vector>

// The calls that the client information, ErrorMsg and the script host make into subsystems
// that live elsewhere. The program installs nothing here and gets the least bodies of
// client_info_links.cpp; tests install a fake to watch what is asked for.
enum class LanguageObjectKind { Base, TraditionalChinese, Thai, Arabic };

class CClientInfoLinks {
public:
    virtual ~CClientInfoLinks() = default;

    // Shows a message box. ownedByMainWindow: the start-up/loader boxes of ErrorMsg; script
    // errors and traces have no owner.
    virtual void ShowMessageBox(const char* caption, const char* text, bool ownedByMainWindow);
    // Lets a message box be seen over a full-screen display.
    virtual void FlipToGdiSurface();
    // Whole-file read through the file layer (archives or disk); addDataPrefix puts the name
    // under the data folder. False when the file is missing.
    virtual bool ReadFile(const char* name, bool addDataPrefix, std::vector<char>& out);
    // The '#'-separated tokens of a text table read through the file layer; false when the
    // file does not exist.
    virtual bool LoadTokenTable(const char* name, std::vector<std::string>& tokens);
    // The resource manager finds the resource or its file.
    virtual bool ResourceExists(const char* name);
    // Registers one more archive; it is searched before those registered earlier.
    virtual bool AddPak(const char* fileName);
    // Loose files are tried before the archives.
    virtual void SetReadFolder();
    virtual void AddWeatherRow(const std::string& map, const std::string& weather);
    // The window manager's home page, opened when the main window is destroyed.
    virtual void SetHomePage(const std::string& page);
    // Makes the language object of that kind current (created on first use).
    virtual void UseLanguageObject(LanguageObjectKind kind);
    // Lower-cases the ASCII letters, stepping over double-byte characters.
    virtual void MakeLower(std::string& text);
    // The UI folder "유저인터페이스\" in the active code page.
    virtual std::string UiFolder();
};

CClientInfoLinks& ClientInfoLinks();
// Replaces the links (tests); null restores the least bodies.
void SetClientInfoLinks(CClientInfoLinks* links);
