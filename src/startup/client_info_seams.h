#pragma once

#include "app/client_info_seams.h"

// The program's seams of the client information: the main window, the device, the text table
// reader, the resource and file managers, the weather table, the window manager's home page and
// the language objects. Test fakes start from it.
class CProgramClientInfoSeams : public CClientInfoSeams {
public:
    HWND MainWindow() override;
    void FlipToGdiSurface() override;
    bool LoadTokenTable(const char* name, std::vector<std::string>& tokens) override;
    bool ResourceExists(const char* name) override;
    bool AddPak(const char* fileName) override;
    void SetReadFolder() override;
    void AddWeatherRow(const std::string& map, const std::string& weather) override;
    void SetHomePage(const std::string& page) override;
    void UseLanguageObject(LanguageObjectKind kind) override;
};

// Points the client information at the program's seams; removing puts the least bodies back.
void InstallClientInfoSeams();
void RemoveClientInfoSeams();
