/*
 * Asks the player for a number and sends it to the current mode under the request code its opener
 * chose. OpenCountBox creates the box first and fills it through SendMsg afterwards, because the
 * caption and number messages do nothing while their controls are null. Any command closes the
 * box, but only OK sends the number before that.
 */
#include "ui/windows/account/cnt_wnd.h"

#include <cstdlib>
#include <new>
#include <string>

#include "app/mode.h"
#include "app/mode_mgr.h"
#include "app/window_messages.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/static_text.h"
#include "ui/framework/control_ids.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/windows/account/window_parts.h"

namespace {} // namespace

void UICntWnd::OnCreate(int w, int h) {
    m_numberEdit = new (std::nothrow) UIEditCtrl();
    if (m_numberEdit) {
        m_numberEdit->Create(80, 16);
        m_numberEdit->Move(15, 22);
        // Six typed characters make at most 999999, so the atoi in SendMsg stays within an int.
        m_numberEdit->SetLimit(6);
        m_numberEdit->SetBackColor(232, 232, 232);
        AddChild(m_numberEdit);
        g_windowMgr.SetFocusEdit(m_numberEdit);
        m_numberEdit->SelectAll();
    }
    m_caption = new (std::nothrow) UIStaticText();
    if (m_caption) {
        m_caption->Create(w - 30, 15);
        m_caption->Move(15, 6);
        AddChild(m_caption);
    }
    MakeStateButton(this, "유저인터페이스\\btn_ok", w - 55, h - 32, kOk);
    m_confirmCode = kOk;
}

void UICntWnd::OnDraw() {
    DrawSysBox(0, 0, m_w, m_h);
}

intptr_t UICntWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                           intptr_t d) {
    switch (message) {
    case kWndMsgSetRequest:
        m_request = int(a);
        return 0;
    case kWndMsgSetNumber:
        if (m_numberEdit) {
            m_numberEdit->SetText(std::to_string(a).c_str());
            // Selected again after the new text, so that typing replaces it: with 1 preset, typing
            // 25 gives 25 and not 125.
            m_numberEdit->SelectAll();
        }
        return 0;
    case kWndMsgSetText:
        if (m_caption && a)
            m_caption->SetText(reinterpret_cast<const char*>(a), 0);
        return 0;
    case kWndMsgCommand:
        // An empty field reaches the mode as 0, since atoi finds no digits. The text is read
        // before RemoveWindow, as it belongs to a control of this box.
        if (a == kOk && m_numberEdit)
            if (CMode* mode = g_modeMgr.GetCurMode())
                mode->SendMsg(m_request, std::atoi(m_numberEdit->GetText()), 0, 0, 0);
        g_windowMgr.RemoveWindow(this);
        return 0;
    case kWndMsgConfirm:
    case kWndMsgCancel:
        return SendMsg(this, kWndMsgCommand, message == 0 ? m_confirmCode : m_cancelCode, 0, 0, 0);
    default:
        return UIWindow::SendMsg(sender, message, a, b, c, d);
    }
}

UICntWnd* OpenCountBox(int request, const char* caption) {
    auto* box = new (std::nothrow) UICntWnd();
    if (!box)
        return nullptr;
    box->Create(182, 46);
    // x keeps a 640-wide layout centred, while y scales with the height: 1024 x 768 gives 200 +
    // 192 = 392 and 200 * 768 / 480 = 320.
    box->Move(200 + (g_windowMgr.m_width - 640) / 2, 200 * g_windowMgr.m_height / 480);
    g_windowMgr.AddWindow(box);
    box->SendMsg(nullptr, kWndMsgSetRequest, request, 0, 0, 0);
    box->SendMsg(nullptr, kWndMsgSetText, reinterpret_cast<intptr_t>(caption), 0, 0, 0);
    box->SendMsg(nullptr, kWndMsgSetNumber, 1, 0, 0, 0);
    return box;
}
