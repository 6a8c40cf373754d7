#include "app/client_info_seams.h"

#include "app/app_globals.h"

// The main window is this layer's own; every other subsystem is reached only through the
// program's seams.
HWND CClientInfoSeams::MainWindow() {
    return g_hMainWnd;
}

void CClientInfoSeams::FlipToGdiSurface() {}

bool CClientInfoSeams::LoadTokenTable(const char*, std::vector<std::string>& tokens) {
    tokens.clear();
    return false;
}

bool CClientInfoSeams::ResourceExists(const char*) {
    return false;
}

bool CClientInfoSeams::AddPak(const char*) {
    return false;
}

void CClientInfoSeams::SetReadFolder() {}

void CClientInfoSeams::AddWeatherRow(const std::string&, const std::string&) {}

void CClientInfoSeams::SetHomePage(const std::string&) {}

void CClientInfoSeams::UseLanguageObject(LanguageObjectKind) {}

namespace {
CClientInfoSeams* g_seams = nullptr;
} // namespace

CClientInfoSeams& ClientInfoSeams() {
    // Never destroyed: an error box at exit may still ask.
    static CClientInfoSeams& least = *new CClientInfoSeams();
    return g_seams ? *g_seams : least;
}

void SetClientInfoSeams(CClientInfoSeams* seams) {
    g_seams = seams;
}
