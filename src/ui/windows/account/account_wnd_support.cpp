/*
 * Gives the account windows their shared helpers: buttons, message boxes, character records and a
 * held picture. The boxes go through the window manager and the records come from the current
 * mode, so neither is stored here. HeldUIBitmap alone keeps state, one reference from its first
 * load to its destructor.
 */
#include "ui/windows/account/account_wnd_support.h"

#include <new>
#include <string>

#include "app/login_requests.h"
#include "app/mode.h"
#include "app/mode_mgr.h"
#include "files/bitmap_res.h"
#include "platform/code_page_convert.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/control_support.h"
#include "ui/framework/frame_wnd.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/windows/account/window_parts.h"

UIBitmapButton* MakeAccountButton(UIWindow* parent, const char* base, int x, int y, int code,
                                  bool threeStates) {
    const std::string utf8Stem = std::string("유저인터페이스\\") + base;
    // With three states a null parent gives no button; the one-picture button is made even then,
    // and the caller is left holding it.
    if (threeStates)
        return parent ? MakeStateButton(parent, utf8Stem.c_str(), x, y, code) : nullptr;
    auto* button = new (std::nothrow) UIBitmapButton();
    if (!button)
        return nullptr;
    const std::string picture = UIPathText((utf8Stem + ".bmp").c_str());
    for (int state = 0; state < 3; ++state)
        button->SetBitmapName(picture.c_str(), state);
    button->Create(button->m_widest, button->m_tallest);
    button->Move(x, y);
    button->m_id = code;
    if (parent)
        parent->AddChild(button);
    return button;
}

int AccountBox(const char* text, int kind, int defaultYes) {
    return g_windowMgr.ErrorMsg(text, kind, defaultYes, 0, 0, MessageTitle());
}

CHARACTER_INFO* CharacterOfSlot(int slot) {
    CMode* mode = g_modeMgr.GetCurMode();
    if (!mode || slot < 0)
        return nullptr;
    // The mode answers with the record's address as an integer, so changes made through the
    // pointer reach the mode's own record.
    return reinterpret_cast<CHARACTER_INFO*>(mode->SendMsg(kLoginReqCharOfSlot, slot, 0, 0, 0));
}

HeldUIBitmap::~HeldUIBitmap() {
    if (m_bitmap)
        m_bitmap->Release();
}

CBitmapRes* HeldUIBitmap::Get(const char* utf8) {
    if (!m_loaded) {
        m_bitmap = LoadUIBitmap(utf8);
        if (m_bitmap)
            m_bitmap->AddRef();
        // Set after a failed load too, so a missing picture is not looked up again at each redraw.
        // Later calls ignore their path.
        m_loaded = true;
    }
    return m_bitmap;
}
