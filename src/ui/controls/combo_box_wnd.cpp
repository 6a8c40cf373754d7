#include "ui/controls/combo_box_wnd.h"

#include <new>

#include "app/window_messages.h"
#include "ui/controls/combo_box.h"

UIComboBoxWnd::~UIComboBoxWnd() = default;

void UIComboBoxWnd::OnCreate(int w, int h) {
    m_list = new (std::nothrow) UIComboBox();
    if (!m_list)
        return;
    m_list->CreateAt(0, 0, w, h, 1);
    AddChild(m_list);
}

void UIComboBoxWnd::Resize(int w, int h) {
    UIWindow::Resize(w, h);
    if (m_list) {
        m_list->Resize(w, h);
        m_list->UpdateScrollBar();
    }
    Invalidate();
}

void UIComboBoxWnd::OnDraw() {
    ClearDC(0xFFFF00FFu);
}

intptr_t UIComboBoxWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                intptr_t d) {
    // The list's choice goes to the control that opened the drop-down; the rest (add a row,
    // select a row) is the list's.
    if (message == kWndMsgListSelected && m_owner)
        return m_owner->SendMsg(this, kWndMsgListSelected, a, b, c, d);
    return m_list ? m_list->SendMsg(sender, message, a, b, c, d) : 0;
}
