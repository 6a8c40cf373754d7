#pragma once
// An edit control that hands the mouse wheel to its window (the price fields of the vending
// shop set-up scroll their list).

#include "ui/controls/edit_ctrl.h"

class UIEditCtrlWheel : public UIEditCtrl {
public:
    void OnWheel(int delta) override {
        if (m_parent)
            m_parent->OnWheel(delta);
    }
};
