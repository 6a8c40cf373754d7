#pragma once
// The deletion-key box: the account's e-mail address (or, for service type 0, the date of
// birth), typed behind stars and handed to the login mode. The window manager runs it modally.

#include "ui/framework/frame_wnd.h"

class UIEditCtrl;

class UIEmailAddressWnd : public UIFrameWnd {
public:
    UIEmailAddressWnd();
    // The typed key does not outlive the box.
    ~UIEmailAddressWnd() override;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    UIEditCtrl* m_keyEdit = nullptr;
};
