#include "app/window_seams.h"

bool CAppWindowSeams::ProcessKeyboard(int, LPARAM, int) {
    return false;
}

bool CAppWindowSeams::ProcessBattleKey(int, LPARAM) {
    return false;
}

bool CAppWindowSeams::KeyToEdit() {
    return false;
}

bool CAppWindowSeams::IsChatEditFocused() {
    return false;
}

void CAppWindowSeams::ClearChatEdit() {}

bool CAppWindowSeams::HasFocusEdit() {
    return false;
}

intptr_t CAppWindowSeams::SendToFocusEdit(int, intptr_t, intptr_t) {
    return 0;
}

void CAppWindowSeams::MakeWindow(int) {}

void CAppWindowSeams::SendToNewWindow(int, int, intptr_t, intptr_t) {}

void CAppWindowSeams::RedrawWindow(int) {}

void CAppWindowSeams::DeleteWindow(int) {}

void CAppWindowSeams::SendToWindows(int, intptr_t, intptr_t) {}

bool CAppWindowSeams::HasModalBox() {
    return false;
}

void CAppWindowSeams::RemoveAllWindows() {}

void CAppWindowSeams::RemoveAllWindowsButChat() {}

std::string CAppWindowSeams::HomePage() {
    return std::string();
}

UITransBalloonText* CAppWindowSeams::ShowTooltip(UITransBalloonText* tooltip, const char*, int, int,
                                                 uint32_t) {
    return tooltip;
}

void CAppWindowSeams::RemoveTooltip(UITransBalloonText*) {}

namespace {
// Null until the window manager is made, so that no start-up order can see a seam half made.
CAppWindowSeams* g_seams = nullptr;
} // namespace

CAppWindowSeams& WindowSeams() {
    // Never destroyed: a window or mode ending at exit may still ask.
    static CAppWindowSeams& least = *new CAppWindowSeams();
    return g_seams ? *g_seams : least;
}

void SetWindowSeams(CAppWindowSeams* seams) {
    g_seams = seams;
}
