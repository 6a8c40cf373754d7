#pragma once
// The e-mail address entry box, run modally by the window manager.

#include "ui/framework/frame_wnd.h"

class UIEditCtrl;

class UIEmailAddressWnd : public UIFrameWnd {
public:
    UIEmailAddressWnd();
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    UIEditCtrl* m_edit = nullptr;
};
