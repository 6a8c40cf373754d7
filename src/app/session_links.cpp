#include "app/session_links.h"

int CAppSessionLinks::GetOptionValue(const char*, int defaultValue) {
    return defaultValue;
}

bool CAppSessionLinks::MouseExclusive() {
    return true;
}

bool CAppSessionLinks::FullScreen() {
    return false;
}

int CAppSessionLinks::ScreenWidth() {
    return 640;
}

int CAppSessionLinks::ScreenHeight() {
    return 480;
}

void CAppSessionLinks::SetScreenSize(int, int) {}

int CAppSessionLinks::MusicVolume() {
    return 100;
}

bool CAppSessionLinks::BattleModeWithoutChat() {
    return false;
}

unsigned CAppSessionLinks::AccountId() {
    return 0;
}

std::string CAppSessionLinks::ServerName() {
    return std::string();
}

namespace {
// Null until the session is made, so that no start-up order can see a link half made.
CAppSessionLinks* g_links = nullptr;
} // namespace

CAppSessionLinks& SessionLinks() {
    // Never destroyed: what ends at exit may still ask.
    static CAppSessionLinks& least = *new CAppSessionLinks();
    return g_links ? *g_links : least;
}

void SetSessionLinks(CAppSessionLinks* links) {
    g_links = links;
}
