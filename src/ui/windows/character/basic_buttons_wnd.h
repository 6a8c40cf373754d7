#pragma once
// The row of menu buttons under the basic panel that open and close the main windows, and the
// small frame that toggles one other window.

#include <cstdint>
#include <string>

#include "ui/framework/frame_wnd.h"

class UIBitmapButton;

class UIButtonsOfBasicWnd : public UIFrameWnd {
public:
    static constexpr int kMenuButtons = 8;

    void OnCreate(int w, int h) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;
    // The manager's drawing pass asks for the boxes behind the buttons.
    bool GetTransBoxInfo2(void* record) override;
    void DrawTransBox() override;

    void LayoutButtons();
    void DrawButtonBoxes();
    // False while a replay plays and does not let the control open its window.
    static bool IsAllowedInReplay(int control);

    UIBitmapButton* m_menuButtons[kMenuButtons] = {};
    UIBitmapButton* m_bookingButton = nullptr;
    UIBitmapButton* m_recordButton = nullptr;
    UIBitmapButton* m_battleButton = nullptr;
    UIBitmapButton* m_naviButton = nullptr;
    uint32_t m_backColor = 0x90FFFFFF;

    // The steps of the control table that do more than toggle a window.
    static void OpenGuild();
    static void OpenBattleground();
    static void OpenRecording();
    static void OpenNavigation();
};

class UIMiniBtnWnd : public UIFrameWnd {
public:
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;

    // Kept only when both pictures exist.
    void SetBitmaps(const char* shown, const char* hidden);
    void Toggle();

    std::string m_shownBitmap;
    std::string m_hiddenBitmap;
    int m_targetWndId = -1;
};
