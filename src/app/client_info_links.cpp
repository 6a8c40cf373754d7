#include "app/client_info_links.h"

#include <cstdio>

// Least bodies: until the subsystems behind these calls are connected, nothing here claims to
// have done work it did not do.

void CClientInfoLinks::ShowMessageBox(const char* caption, const char* text, bool) {
    std::fprintf(stderr, "[%s] %s\n", caption ? caption : "", text ? text : "");
}

void CClientInfoLinks::FlipToGdiSurface() {}

bool CClientInfoLinks::ReadFile(const char*, bool, std::vector<char>& out) {
    out.clear();
    return false;
}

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

void CClientInfoLinks::MakeLower(std::string&) {}

std::string CClientInfoLinks::UiFolder() {
    return "유저인터페이스\\";
}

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
