#pragma once
// The editor of the automatic reply that the client whispers back while the reply is on.

#include "ui/framework/frame_wnd.h"

class UIEditCtrl;

class UIAutoMessageWnd : public UIFrameWnd {
public:
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    UIEditCtrl* m_textEdit = nullptr;
};
