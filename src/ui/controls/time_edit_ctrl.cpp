/*
 * Shows minutes and seconds in two edits, with the unit letters drawn beside them. Setup sizes the
 * control and makes the edits through OnCreate. An edit reports to SendMsg, which limits its
 * number and writes it back.
 */
#include "ui/controls/time_edit_ctrl.h"

#include <cstdlib>
#include <new>
#include <string>

#include "ui/controls/edit_ctrl.h"
#include "ui/framework/control_ids.h"

namespace {

UIEditCtrlVarId* MakeField(UIWindow& owner, int x) {
    auto* edit = new (std::nothrow) UIEditCtrlVarId();
    if (!edit)
        return nullptr;
    edit->Create(20, 18);
    edit->Move(x, 0);
    edit->SetBackColor(232, 232, 232);
    edit->SetFrameColor(192, 192, 192);
    edit->m_borderless = 0;
    edit->SetLimit(2);
    edit->SetText("0");
    // Both edits share this id, so SendMsg tells them apart by the sender pointer.
    edit->m_id = kOk;
    owner.AddChild(edit);
    return edit;
}

} // namespace

UIShowAndEditTimeCtrl::~UIShowAndEditTimeCtrl() = default;

void UIShowAndEditTimeCtrl::Setup() {
    UIWindow::Resize(70, 18);
    OnCreate(70, 18);
    OnSize(70, 18);
}

void UIShowAndEditTimeCtrl::OnCreate(int, int) {
    m_minuteEdit = MakeField(*this, 0);
    m_secondEdit = MakeField(*this, 38);
}

// Without its edit, before Setup or after a failed allocation, the number is still stored.
void UIShowAndEditTimeCtrl::SetMinutes(int n) {
    m_minutes = n;
    if (m_minuteEdit)
        m_minuteEdit->SetText(std::to_string(n).c_str());
}

void UIShowAndEditTimeCtrl::SetSeconds(int n) {
    m_seconds = n;
    if (m_secondEdit)
        m_secondEdit->SetText(std::to_string(n).c_str());
}

void UIShowAndEditTimeCtrl::OnDraw() {
    ClearDC(0xFFFF00FFu);
    TextOutA(22, 3, "m", 0, 0, 12, 0);
    TextOutA(60, 3, "s", 0, 0, 12, 0);
}

intptr_t UIShowAndEditTimeCtrl::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t,
                                        intptr_t, intptr_t) {
    if (message != 6 || a != kOk || !sender)
        return 0;
    auto* edit = sender == m_minuteEdit   ? m_minuteEdit
                 : sender == m_secondEdit ? m_secondEdit
                                          : nullptr;
    if (!edit)
        return 0;
    // Text that is not a number reads as 0. A value of 75 becomes 60, while 60 itself stays.
    int value = std::atoi(edit->GetText());
    if (value > 60)
        value = 60;
    edit->SetText(std::to_string(value).c_str());
    return 0;
}
