/*
 * Shows a waiting message and passes a Cancel click to the current mode as a failed wait; the box
 * does not close itself, so that is left to the mode. The Cancel button stays covered by the text
 * viewer until a message moves it to the bottom edge.
 */
#include "ui/windows/account/wait_wnd.h"

#include "app/login_requests.h"
#include "app/mode.h"
#include "app/mode_mgr.h"
#include "text/msg_string.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/text_viewer.h"
#include "ui/framework/control_ids.h"
#include "ui/windows/account/window_parts.h"

namespace {

constexpr int kShowCancelMsg = 88;

} // namespace

UIWaitWnd::UIWaitWnd() = default;
UIWaitWnd::~UIWaitWnd() = default;

void UIWaitWnd::OnCreate(int w, int h) {
    // The button is made first so that the viewer covers it until it is moved below.
    m_cancelButton = MakeStateButton(this, "유저인터페이스\\btn_cancel", 0, 50, kCancel);
    if (m_cancelButton)
        m_cancelButton->Move((w - m_cancelButton->m_w) / 2, 50);
    m_viewer = MakeTextViewer(this, 10, 22, w - 20, h - 55);
    // This text stands until SetMsg replaces it.
    ShowViewerText(m_viewer, GetMsgStr(121));
}

void UIWaitWnd::SetMsg(const char* text) {
    ShowViewerText(m_viewer, text);
}

void UIWaitWnd::OnDraw() {
    DrawBitmap(0, 0, LoadUIBitmap("유저인터페이스\\win_msgbox.bmp"), false);
}

intptr_t UIWaitWnd::SendMsg(UIWindow*, int message, intptr_t a, intptr_t, intptr_t, intptr_t) {
    if (message == 6 && a == kCancel) {
        if (CMode* mode = g_modeMgr.GetCurMode())
            mode->SendMsg(kLoginReqWaitFailed, 0, 0, 0, 0);
    } else if (message == kShowCancelMsg && m_cancelButton) {
        // The viewer ends 33 above the bottom, so the button clears it here: in a box 120 high, a
        // button 20 high goes to 95 while the viewer ends at 87.
        m_cancelButton->Move((m_w - m_cancelButton->m_w) / 2, m_h - m_cancelButton->m_h - 5);
        Invalidate();
    }
    return 0;
}
