#pragma once
// Small window set-ups shared by the window tests.

#include "ui/controls/edit_ctrl.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"

// Gives the window an edit control with the focus and takes the mouse capture for it, as a
// window does in the middle of its own press.
inline void HoldFocusAndCapture(UIWindow& window) {
    auto* edit = new UIEditCtrl();
    edit->Create(10, 10);
    window.AddChild(edit);
    g_windowMgr.SetFocusEdit(edit);
    g_windowMgr.SetCapture(&window);
}
