#pragma once

#include <string>
#include <vector>

#include "platform/win32_defs.h"

// The calls that the client information and ErrorMsg make into subsystems that live elsewhere.
// The bodies here are the least ones: nothing is done and nothing is claimed. The start-up
// installs the program's seams (startup/client_info_seams.h); tests install a fake to watch what
// is asked for.
enum class LanguageObjectKind { Base, TraditionalChinese, Thai, Arabic };

class CClientInfoSeams {
public:
    virtual ~CClientInfoSeams() = default;

    // The main window, owner of the start-up and loader error boxes; null before it exists.
    virtual HWND MainWindow();
    // Lets a message box be seen over a full-screen display.
    virtual void FlipToGdiSurface();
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
    // Makes the language object of that kind current (created on first use) and hands the
    // service type, code page and text mark just chosen to the text services.
    virtual void UseLanguageObject(LanguageObjectKind kind);
};

CClientInfoSeams& ClientInfoSeams();
// Replaces the seams; null puts the least bodies back.
void SetClientInfoSeams(CClientInfoSeams* seams);
