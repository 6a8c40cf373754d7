#include "ui/controls/edit_ctrl.h"

#include <algorithm>

#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"

UIEditCtrl::UIEditCtrl() = default;
UIEditCtrl::~UIEditCtrl() = default;

bool UIEditCtrl::CanGetFocus() {
    return !m_disabled;
}

int UIEditCtrl::GetWndType() {
    return 2;
}

void UIEditCtrl::OnDraw() {
    ClearDC(0xFFFFFFFFu);
    if (m_hideText) {
        const std::string stars(m_text.size(), '*');
        TextOutA(2, 2, stars.c_str(), 0, 0, 12, 0);
    } else {
        TextOutA(2, 2, m_text.c_str(), 0, 0, 12, 0);
    }
}

void UIEditCtrl::OnLBtnDown(int, int) {
    if (CanGetFocus())
        g_windowMgr.SetFocusEdit(this);
}

void UIEditCtrl::SetText(const char* text) {
    m_text = text ? text : "";
    if (m_text.size() > size_t(std::max(m_maxChars, 0)))
        m_text.resize(size_t(m_maxChars));
    Invalidate();
}
