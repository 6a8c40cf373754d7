#include "ui/windows/account/account_wnd_support.h"

#include <new>
#include <string>

#include "app/mode.h"
#include "app/mode_mgr.h"
#include "platform/code_page_convert.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/control_support.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"

UIBitmapButton* MakeAccountButton(UIWindow* parent, const char* base, int x, int y, int code,
                                  bool threeStates) {
    auto* button = new (std::nothrow) UIBitmapButton();
    if (!button)
        return nullptr;
    const std::string stem = UIPathText("유저인터페이스\\") + base;
    button->SetBitmapName((stem + ".bmp").c_str(), 0);
    button->SetBitmapName((stem + (threeStates ? "_a.bmp" : ".bmp")).c_str(), 1);
    button->SetBitmapName((stem + (threeStates ? "_b.bmp" : ".bmp")).c_str(), 2);
    button->Create(button->m_widest, button->m_tallest);
    button->Move(x, y);
    button->m_id = code;
    if (parent)
        parent->AddChild(button);
    return button;
}

int AccountBox(const char* text, int kind, int defaultYes) {
    return g_windowMgr.ErrorMsg(text, kind, defaultYes, 0, 0, CodePageLiteral("메시지", 949));
}

CHARACTER_INFO* CharacterOfSlot(int slot) {
    CMode* mode = g_modeMgr.GetCurMode();
    if (!mode || slot < 0)
        return nullptr;
    return reinterpret_cast<CHARACTER_INFO*>(mode->SendMsg(8, slot, 0, 0, 0));
}
