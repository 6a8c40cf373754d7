// The window manager's message boxes: the error box, the countdown box and the e-mail address
// box, each run modally until it answers.

#include <new>

#include "app/window_messages.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/windows/account/email_address_wnd.h"
#include "ui/windows/account/ui_message_box.h"

// One modal box runs at a time. While one is running, this returns 139 at once and opens nothing;
// with passToRunningBox set, the running box is first sent the new text, which it may ignore.
int UIWindowMgr::ErrorMsg(const char* text, int buttonKind, int flag, int passToRunningBox,
                          int timeoutMs, const char* title) {
    if (m_modalBox) {
        if (passToRunningBox)
            m_modalBox->SendMsg(nullptr, kWndMsgReplaceText, reinterpret_cast<intptr_t>(text), 0, 0,
                                0);
        return 139;
    }
    auto* box = new (std::nothrow) UIMessageBox();
    if (!box)
        return 139;
    box->Init(text, buttonKind, flag, timeoutMs, title);
    return ShowModalBox(box);
}

int UIWindowMgr::ErrorMsgAutoreturn(const char* text, int timeoutMs) {
    // Unlike ErrorMsg, this has no way to hand its text to the running box.
    if (m_modalBox)
        return 139;
    auto* box = new (std::nothrow) UIMessageBoxAutoreturn();
    if (!box)
        return 139;
    box->Init(text, timeoutMs);
    return ShowModalBox(box);
}

int UIWindowMgr::EmailAddressBox() {
    if (m_modalBox)
        return 139;
    auto* box = new (std::nothrow) UIEmailAddressWnd();
    if (!box)
        return 139;
    box->Create(280, 48);
    box->Move(CentreScreenX(185), CentreScreenY(180));
    AddWindow(box);
    ReleaseCapture();
    // Set before the modal loop so that a box requested while it runs is turned away by the checks
    // above, and cleared afterwards, or no later box could open.
    m_modalBox = box;
    const int result = RunModal(box);
    m_modalBox = nullptr;
    FocusFirstEdit();
    return result;
}
