#pragma once
// Pictures as controls: a plain picture, and a picture that reports clicks as a slot choice.
// State 1 hides the picture.

#include <string>

#include "ui/framework/ui_window.h"

class UIStaticBitmap : public UIWindow {
public:
    UIStaticBitmap();
    ~UIStaticBitmap() override;

    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnMouseMove(int x, int y) override;
    void OnLBtnUp(int x, int y) override;

    // Takes the picture's size (the surface stays); a picture that does not load keeps it.
    void SetBitmapName(const char* name);

    std::string m_bitmapName;
};

class UISlotBitmap : public UIStaticBitmap {
public:
    explicit UISlotBitmap(int slot);

    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    int m_slot = 0;
};
