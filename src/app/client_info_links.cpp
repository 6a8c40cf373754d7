#include "app/client_info_links.h"

// Least bodies: until the subsystems behind these calls are connected, nothing here claims to
// have done work it did not do.

HWND CClientInfoLinks::MainWindow() {
    return nullptr;
}

void CClientInfoLinks::FlipToGdiSurface() {}

bool CClientInfoLinks::LoadTokenTable(const char*, std::vector<std::string>& tokens) {
    tokens.clear();
    return false;
}

bool CClientInfoLinks::ResourceExists(const char*) {
    return false;
}

bool CClientInfoLinks::AddPak(const char*) {
    return false;
}

void CClientInfoLinks::SetReadFolder() {}

void CClientInfoLinks::AddWeatherRow(const std::string&, const std::string&) {}

void CClientInfoLinks::SetHomePage(const std::string&) {}

void CClientInfoLinks::UseLanguageObject(LanguageObjectKind) {}

namespace {
CClientInfoLinks g_leastLinks;
CClientInfoLinks* g_links = &g_leastLinks;
} // namespace

CClientInfoLinks& ClientInfoLinks() {
    return *g_links;
}

void SetClientInfoLinks(CClientInfoLinks* links) {
    g_links = links ? links : &g_leastLinks;
}
