#pragma once
// The please-wait box of the login road: a message while a server answer is awaited, and a
// Cancel button that gives the connection up once the login mode brings it into view.

#include <cstdint>

#include "ui/framework/frame_wnd.h"

class UIBitmapButton;
class UITextViewer;

class UIWaitWnd : public UIFrameWnd {
public:
    UIWaitWnd();
    ~UIWaitWnd() override;

    void OnCreate(int w, int h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;
    void SetMsg(const char* text);

    UITextViewer* m_viewer = nullptr;
    UIBitmapButton* m_cancelButton = nullptr;
};
