#pragma once
// The small list window: a list box of two rows with OK and Cancel, either of which closes it.

#include "ui/framework/frame_wnd.h"

class UIListBox;

class UIToolTipWnd : public UIFrameWnd {
public:
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    UIListBox* m_list = nullptr;
};
