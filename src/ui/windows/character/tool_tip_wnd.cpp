/*
 * Builds a small window with a list of two fixed rows and two buttons, and takes itself out of the
 * window manager when either button's command arrives.
 */
#include "ui/windows/character/tool_tip_wnd.h"

#include <algorithm>
#include <new>

#include "app/window_messages.h"
#include "ui/controls/list_box.h"
#include "ui/framework/control_ids.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/windows/account/window_parts.h"

namespace {} // namespace

void UIToolTipWnd::OnCreate(int w, int h) {
    m_list = new (std::nothrow) UIListBox();
    if (m_list) {
        // The lower bounds keep the list at least 20 by 30 pixels however small the window is.
        m_list->CreateAt(12, 22, std::max(w - 24, 20), std::max(h - 60, 30), 0);
        // The list shares the id of the OK button, so a command carrying it closes the window too.
        m_list->m_id = kOk;
        m_list->ClearItems();
        m_list->AddItem("__________");
        m_list->AddItem("**********");
        AddChild(m_list);
    }
    MakeStateButton(this, "유저인터페이스\\btn_ok", w - 91, h - 24, kOk);
    MakeStateButton(this, "유저인터페이스\\btn_cancel", w - 46, h - 24, kCancel);
}

void UIToolTipWnd::OnDraw() {
    DrawSysBox(0, 0, m_w, m_h);
}

intptr_t UIToolTipWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                               intptr_t d) {
    if (message == kWndMsgCommand) {
        if (a == kOk || a == kCancel)
            g_windowMgr.RemoveWindow(this);
        // Other commands end here and do not reach the base class.
        return 0;
    }
    return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}
