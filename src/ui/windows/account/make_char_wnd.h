#pragma once
// The character make window: a name, one of 23 hair styles and 8 hair colours on two bars, a
// preview turned by two buttons; OK checks the name and hands the record to the login mode.

#include "session/character_info.h"
#include "ui/framework/frame_wnd.h"
#include "ui/windows/account/account_wnd_support.h"
#include "ui/windows/account/char_preview.h"

class UIBitmapButton;
class UIBitmapEditCtrl;
class UIScrollBar;

class UIMakeCharWnd : public UIFrameWnd {
public:
    static constexpr int kHairStyles = 23;
    static constexpr int kHairColors = 8;

    UIMakeCharWnd();
    ~UIMakeCharWnd() override;

    void OnCreate(int w, int h) override;
    void ReleaseHook() override {}
    void OnProcess() override {}
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    UIBitmapEditCtrl* m_nameEdit = nullptr;
    CHARACTER_INFO m_newChar;
    CharPreview m_preview;
    UIBitmapButton* m_rotateLeftButton = nullptr;
    UIBitmapButton* m_rotateRightButton = nullptr;
    UIScrollBar* m_hairStyleBar = nullptr;
    UIScrollBar* m_hairColorBar = nullptr;
    int m_hairStyleIndex = 0;
    int m_hairColorIndex = 0;

private:
    HeldUIBitmap m_background;
    void CheckNameAndMake();
    int MoveHairStyle(int to);
    int MoveHairColor(int to);
    void RebuildHead();
};
