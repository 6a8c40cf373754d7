#include "app/session_seams.h"

int CAppSessionSeams::GetOptionValue(const char*, int defaultValue) {
    return defaultValue;
}

bool CAppSessionSeams::MouseExclusive() {
    return true;
}

bool CAppSessionSeams::FullScreen() {
    return false;
}

int CAppSessionSeams::ScreenWidth() {
    return 640;
}

int CAppSessionSeams::ScreenHeight() {
    return 480;
}

void CAppSessionSeams::SetScreenSize(int, int) {}

int CAppSessionSeams::MusicVolume() {
    return 100;
}

bool CAppSessionSeams::BattleModeWithoutChat() {
    return false;
}

unsigned CAppSessionSeams::AccountId() {
    return 0;
}

std::string CAppSessionSeams::ServerName() {
    return std::string();
}

namespace {
// Null until the session is made, so that no start-up order can see a seam half made.
CAppSessionSeams* g_seams = nullptr;
} // namespace

CAppSessionSeams& SessionSeams() {
    // Never destroyed: what ends at exit may still ask.
    static CAppSessionSeams& least = *new CAppSessionSeams();
    return g_seams ? *g_seams : least;
}

void SetSessionSeams(CAppSessionSeams* seams) {
    g_seams = seams;
}
