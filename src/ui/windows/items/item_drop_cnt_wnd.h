#pragma once
// The prompt that asks how many pieces of the dragged stack to move, and hands the number to the
// window the item goes to (or, for the ground, to the game mode). Its count mode, kept in the
// window's state integer, says where the item goes and what limits the number.

#include "ui/framework/frame_wnd.h"

class UIEditCtrl;
class UIStaticText;

class UIItemDropCntWnd : public UIFrameWnd {
public:
    UIItemDropCntWnd();
    ~UIItemDropCntWnd() override;

    void SetShow(int flag) override;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    // Moves value pieces as the count mode says, ends the drag and hides the prompt.
    void Confirm(int value, int mode);

    UIEditCtrl* m_countEdit = nullptr;
    UIStaticText* m_nameText = nullptr;

private:
    void ResetFromDrag();
};
