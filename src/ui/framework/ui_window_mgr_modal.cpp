// The window manager's modal loop: a box on top runs the current mode's frames until it answers,
// the program quits or the box goes with its mode.

#include <cstdio>
#include <string>

#include "app/app_globals.h"
#include "app/mode.h"
#include "app/mode_mgr.h"
#include "ui/framework/frame_wnd.h"
#include "ui/framework/ui_window_mgr.h"

int UIWindowMgr::ShowModalBox(UIFrameWnd* box) {
    m_lastMessageBox = box;
    AddWindow(box);
    ReleaseCapture();
    if (m_focusEdit)
        m_focusEdit->OnKillFocus();
    m_focusEdit = nullptr;
    m_modalBox = box;
    const int result = RunModal(box);
    m_modalBox = nullptr;
    FocusFirstEdit();
    return result;
}

int UIWindowMgr::RunModal(UIFrameWnd* box) {
    m_modalResult = 0;
    int result = 0;
    while (m_modalResult == 0) {
        CMode* mode = g_modeMgr.GetCurMode();
        if (g_isQuitting || !mode) {
            result = 138;
            break;
        }
        mode->OnUpdate();
        if (!HasWindow(box)) {
            result = 139; // the box went with its mode
            break;
        }
    }
    if (result == 0)
        result = m_modalResult;
    if (HasWindow(box))
        RemoveWindow(box);
    return result;
}

std::string IntToString(int value, int digits) {
    if (digits == 0)
        return std::to_string(value);
    char text[16];
    std::snprintf(text, sizeof text, "%010d", value);
    const std::string s = text;
    if (int(s.size()) > digits && digits > 0)
        return s.substr(s.size() - size_t(digits));
    return s;
}
