/*
 * Lets the player edit one line of text held in the session. OnCreate copies the session's string
 * into the edit box, and the OK command writes it back, prints a chat line and closes the window.
 * Typing alone leaves the session unchanged until then.
 */
#include "ui/windows/social/auto_message_wnd.h"

#include <new>
#include <string>

#include "app/window_messages.h"
#include "app/window_mgr_messages.h"
#include "session/game_session.h"
#include "text/msg_string.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/framework/control_ids.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/account/window_parts.h"

namespace {

constexpr uint32_t kSavedColour = 0x64FFFF;

} // namespace

void UIAutoMessageWnd::OnCreate(int w, int h) {
    m_textEdit = new (std::nothrow) UIEditCtrl();
    if (m_textEdit) {
        m_textEdit->Create(w - 77, 16);
        m_textEdit->Move(15, 22);
        m_textEdit->SetLimit(100);
        m_textEdit->SetBackColor(232, 232, 232);
        m_textEdit->SetText(g_session.m_autoMsgText.c_str());
        AddChild(m_textEdit);
        g_windowMgr.SetFocusEdit(m_textEdit);
        // With the whole text selected, the first character typed replaces the old message.
        m_textEdit->SelectAll();
    }
    MakeStateButton(this, "유저인터페이스\\btn_ok", w - 55, h - 32, kOk);
    m_confirmCode = kOk;
}

void UIAutoMessageWnd::OnDraw() {
    DrawSysBox(0, 0, m_w, m_h);
    TextOutA(15, 6, GetMsgStr(944), 0, 0, 12, 0x000000);
}

intptr_t UIAutoMessageWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b,
                                   intptr_t c, intptr_t d) {
    if (message == kWndMsgCommand && a == kOk) {
        // Read before the window is deleted below, since the text is fetched from its edit box.
        g_session.m_autoMsgText = m_textEdit ? m_textEdit->GetText() : "";
        g_windowMgr.SendMsg(kWndMgrChatLine, reinterpret_cast<intptr_t>(GetMsgStr(942)),
                            kSavedColour, 0, 0);
        g_windowMgr.FocusFirstEdit();
        // Deletion comes last and the return follows at once, so no member is used afterwards.
        g_windowMgr.DeleteWindow(kAutoMessageWnd);
        return 0;
    }
    return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}
