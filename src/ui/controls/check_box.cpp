/*
 * Draws the option controls and carries their clicks to the parent as message 6. The check box
 * flips its own state first and reports the new value. The radio button changes nothing on a
 * click: it shows a new state only when message 13 brings one, so the parent decides which button
 * of a group is on.
 */
#include "ui/controls/check_box.h"

#include "app/replay_status.h"
#include "files/bitmap_res.h"
#include "platform/win32_defs.h"
#include "ui/controls/control_support.h"

UICheckBox::UICheckBox() {
    m_id = 167;
}
UICheckBox::~UICheckBox() = default;

void UICheckBox::SetBitmaps(const char* checked, const char* unchecked) {
    m_checkedName = checked ? checked : "";
    m_uncheckedName = unchecked ? unchecked : "";
    if (CBitmapRes* picture = GetSizingBitmap(m_checkedName)) {
        m_w = picture->m_width;
        m_h = picture->m_height;
    }
    GetSizingBitmap(m_uncheckedName);
}

void UICheckBox::SetBitmapsAndLabel(const char* checked, const char* unchecked, const char* label) {
    m_checkedName = checked ? checked : "";
    m_uncheckedName = unchecked ? unchecked : "";
    GetSizingBitmap(m_checkedName);
    GetSizingBitmap(m_uncheckedName);
    m_label = label ? label : "";
}

void UICheckBox::SetCheck(int state) {
    if (m_disabled)
        return;
    // Set before the parent is told, so a handler that reads m_state already sees the new value.
    m_state = state;
    Invalidate();
    if (UIWindow* root = GetRoot())
        root->Invalidate();
    if (m_parent)
        m_parent->SendMsg(this, 6, m_id, m_state, 0, 0);
}

void UICheckBox::SetCheckNoNotify(int state) {
    m_state = state;
    UIWindow::Invalidate();
}

void UICheckBox::SetHidden(int flag) {
    m_hidden = flag ? 1 : 0;
    m_show = flag ? 0 : 1;
    Invalidate();
}

void UICheckBox::OnDraw() {
    if (m_checkedName.empty() || m_uncheckedName.empty())
        return;
    if (m_disabled) {
        ClearDC(0xFFFF00FFu);
        return;
    }
    if (m_hidden)
        return;
    CBitmapRes* picture = GetUIBitmap(m_state == 0 ? m_uncheckedName : m_checkedName);
    // The picture is centred in height: 12 pixels in a box of 20 start at y 4. A state other than
    // 0 or 1 draws the label alone.
    if (m_state == 0 || m_state == 1)
        DrawBitmap(0, picture ? (m_h - int(picture->m_height)) / 2 : 0, picture, false);
    if (!m_label.empty())
        TextOutA(11, 0, m_label.c_str(), 0, 0, 12, 0);
}

void UICheckBox::OnLBtnDown(int, int) {
    if (m_disabled || g_isReplayPlayback)
        return;
    // Swaps 0 and 1, so m_state must hold one of the two before a click: 2 would turn into -1.
    m_state = 1 - m_state;
    SetCheck(m_state);
}

void UICheckBox::OnMouseHover(int x, int y) {
    if (m_disabled)
        return;
    OnMouseMove(x, y);
    ShowTooltipAt(this, m_toolTip, 0, -20);
}

void UICheckBox::OnSetCursor(int, int) {
    if (!m_disabled)
        SetModeCursor(2);
}

UIRadioBtn::UIRadioBtn() {
    m_id = 169;
}
UIRadioBtn::~UIRadioBtn() = default;

void UIRadioBtn::OnDraw() {
    ClearDC(0xFFFF00FFu);
    const char* name = m_state == 0         ? "유저인터페이스\\radiobtn_off.bmp"
                       : m_alternateOn != 0 ? "유저인터페이스\\radiobtn_on1.bmp"
                                            : "유저인터페이스\\radiobtn_on.bmp";
    DrawBitmap(0, 0, GetUIBitmap(UIPathText(name)), false);
    TextOutA(13, 0, m_label.c_str(), 0, 0, 12, m_enabled ? RGB(0, 0, 0) : RGB(181, 181, 181));
}

void UIRadioBtn::OnLBtnDown(int, int) {
    if (m_parent && m_enabled)
        m_parent->SendMsg(this, 6, m_id, 0, 0, 0);
}

intptr_t UIRadioBtn::SendMsg(UIWindow*, int message, intptr_t a, intptr_t, intptr_t, intptr_t) {
    // Other messages end here with 0 and do not reach UIWindow.
    if (message == 13) {
        m_state = int(a);
        Invalidate();
    }
    return 0;
}
