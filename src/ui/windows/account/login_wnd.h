#pragma once
// The account name and password window of the login screen. It remembers the account name in
// the settings when "save" is ticked, opens the sign-up page and replays the intro movie.

#include <cstdint>

#include "ui/framework/frame_wnd.h"

class UIBitmapButton;
class UIEditCtrl;

class UILoginWnd : public UIFrameWnd {
public:
    UILoginWnd();
    ~UILoginWnd() override;

    void StoreInfo() override;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    UIEditCtrl* m_idEdit = nullptr;
    UIEditCtrl* m_passwordEdit = nullptr;
    UIBitmapButton* m_cancelButton = nullptr;
    int m_saveId = 0;

private:
    void Connect();
    void LoadSettings();
    void SaveSettings();
    void WipePassword();
};

// Empties an edit control and overwrites the bytes it held, in the input buffer too.
void WipeEditText(UIEditCtrl* edit);
