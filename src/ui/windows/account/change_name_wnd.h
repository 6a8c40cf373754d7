#pragma once
// The rename window of the character select screen: a name field checked like the make
// window's, a confirmation, and the rename request to the character server.

#include <cstdint>

#include "session/character_info.h"
#include "ui/framework/frame_wnd.h"

class UIBitmapButton;
class UIBitmapEditCtrl;

class UIChangeNameWnd : public UIFrameWnd {
public:
    UIChangeNameWnd();
    ~UIChangeNameWnd() override;

    void OnCreate(int w, int h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    UIBitmapButton* m_okButton = nullptr;
    UIBitmapButton* m_cancelButton = nullptr;
    UIBitmapEditCtrl* m_nameEdit = nullptr;
    CHARACTER_INFO* m_character = nullptr;
    CHARACTER_INFO m_newRecord;

private:
    void Confirm();
};
