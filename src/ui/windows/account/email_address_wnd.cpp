#include "ui/windows/account/email_address_wnd.h"

#include "ui/controls/edit_ctrl.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"

UIEmailAddressWnd::UIEmailAddressWnd() {
    m_confirmCode = 138;
    m_cancelCode = 139;
}

void UIEmailAddressWnd::OnCreate(int w, int) {
    m_edit = new UIEditCtrl();
    m_edit->Create(w - 20, 18);
    m_edit->Move(10, 20);
    AddChild(m_edit);
}

void UIEmailAddressWnd::OnDraw() {
    ClearDC(0xFFFFFFFFu);
    DrawSysBox(0, 0, 0, 0);
}

intptr_t UIEmailAddressWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b,
                                    intptr_t c, intptr_t d) {
    if (message == 6 && (a == 138 || a == 139)) {
        if (g_windowMgr.m_modalResult == 0)
            g_windowMgr.m_modalResult = int(a);
        return 0;
    }
    return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}
