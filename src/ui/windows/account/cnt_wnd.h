#pragma once
// A number box: the typed number goes to the current mode as the request it was given.

#include "ui/framework/frame_wnd.h"

class UIEditCtrl;
class UIStaticText;

class UICntWnd : public UIFrameWnd {
public:
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    int m_request = 0;
    UIEditCtrl* m_numberEdit = nullptr;
    UIStaticText* m_caption = nullptr;
};

// Makes a number box 182 x 46 at its usual place for a request, with a caption text and 1.
UICntWnd* OpenCountBox(int request, const char* caption);
