/*
 * Takes a key in a starred field and passes it to the current mode. SendMsg leaves the pressed
 * code in g_windowMgr.m_modalResult, and for OK it also hands over the text and wipes the field.
 * Nothing here closes the window.
 */
#include "ui/windows/account/email_address_wnd.h"

#include <new>

#include "app/login_requests.h"
#include "app/mode.h"
#include "app/mode_mgr.h"
#include "common/client_locale.h"
#include "text/msg_string.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/framework/control_ids.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/windows/account/login_wnd.h"
#include "ui/windows/account/window_parts.h"

namespace {

constexpr int kKeyLimit = 49;

int SendModeRequest(int request, intptr_t a) {
    CMode* mode = g_modeMgr.GetCurMode();
    return mode ? int(mode->SendMsg(request, a, 0, 0, 0)) : 0;
}

} // namespace

UIEmailAddressWnd::UIEmailAddressWnd() = default;

// After any answer but OK the text is still in the field, so it is wiped here too; after OK this
// second wipe finds it empty.
UIEmailAddressWnd::~UIEmailAddressWnd() {
    WipeEditText(m_keyEdit);
}

void UIEmailAddressWnd::OnCreate(int w, int h) {
    SendModeRequest(kLoginReqDeleteKey, 0);
    m_keyEdit = new (std::nothrow) UIEditCtrl();
    if (m_keyEdit) {
        // 15 + (w - 77) ends the field at w - 62, 7 pixels left of the OK button at w - 55.
        m_keyEdit->Create(w - 77, 16);
        m_keyEdit->Move(15, 22);
        m_keyEdit->SetLimit(kKeyLimit);
        m_keyEdit->SetBackColor(232, 232, 232);
        m_keyEdit->m_passwordChar = '*';
        m_keyEdit->SetText("");
        AddChild(m_keyEdit);
        g_windowMgr.SetFocusEdit(m_keyEdit);
        m_keyEdit->SelectAll();
    }
    MakeStateButton(this, "유저인터페이스\\btn_ok", w - 55, h - 28, kOk);
    m_confirmCode = kOk;
}

void UIEmailAddressWnd::OnDraw() {
    DrawSysBox(0, 0, 0, 0);
    TextOutA(15, 6, GetMsgStr(g_serviceType == kServiceKorea ? 1815 : 299), 0, 0, 12, 0);
}

intptr_t UIEmailAddressWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b,
                                    intptr_t c, intptr_t d) {
    if (message != 6)
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    g_windowMgr.m_modalResult = int(a);
    if (a == kOk && m_keyEdit) {
        // The text must be handed over before the wipe, or the mode would get an empty string.
        SendModeRequest(kLoginReqSetDeleteKey, reinterpret_cast<intptr_t>(m_keyEdit->GetText()));
        WipeEditText(m_keyEdit);
    }
    return 0;
}
