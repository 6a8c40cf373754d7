#include "app/window_links.h"

bool CAppWindowLinks::ProcessKeyboard(int, LPARAM, int) {
    return false;
}

bool CAppWindowLinks::ProcessBattleKey(int, LPARAM) {
    return false;
}

bool CAppWindowLinks::KeyToEdit() {
    return false;
}

bool CAppWindowLinks::IsChatEditFocused() {
    return false;
}

void CAppWindowLinks::ClearChatEdit() {}

bool CAppWindowLinks::HasFocusEdit() {
    return false;
}

intptr_t CAppWindowLinks::SendToFocusEdit(int, intptr_t, intptr_t) {
    return 0;
}

void CAppWindowLinks::MakeWindow(int) {}

void CAppWindowLinks::SendToNewWindow(int, int, intptr_t, intptr_t) {}

void CAppWindowLinks::RedrawWindow(int) {}

void CAppWindowLinks::DeleteWindow(int) {}

void CAppWindowLinks::SendToWindows(int, intptr_t, intptr_t) {}

bool CAppWindowLinks::HasModalBox() {
    return false;
}

void CAppWindowLinks::RemoveAllWindows() {}

std::string CAppWindowLinks::HomePage() {
    return std::string();
}

UITransBalloonText* CAppWindowLinks::ShowTooltip(UITransBalloonText* tooltip, const char*, int, int,
                                                 uint32_t) {
    return tooltip;
}

void CAppWindowLinks::RemoveTooltip(UITransBalloonText*) {}

namespace {
// Null until the window manager is made, so that no start-up order can see a link half made.
CAppWindowLinks* g_links = nullptr;
} // namespace

CAppWindowLinks& WindowLinks() {
    // Never destroyed: a window or mode ending at exit may still ask.
    static CAppWindowLinks& least = *new CAppWindowLinks();
    return g_links ? *g_links : least;
}

void SetWindowLinks(CAppWindowLinks* links) {
    g_links = links;
}
