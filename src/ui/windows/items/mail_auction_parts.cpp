/*
 * Builds the buttons the mail and auction pages are made of and passes their requests on to the
 * current mode. The factories give each new control to the parent with AddChild and return the
 * same pointer, which is null when allocation fails, so callers test it before use. Link buttons
 * start at (-100, -100) and wait there until a page's layout moves them.
 */
#include "ui/windows/items/mail_auction_parts.h"

#include <new>
#include <string>

#include "app/mode.h"
#include "app/mode_mgr.h"
#include "app/window_mgr_messages.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/control_support.h"
#include "ui/controls/text_button.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"

intptr_t MailModeMsg(int message, intptr_t a, intptr_t b, intptr_t c) {
    CMode* mode = g_modeMgr.GetCurMode();
    return mode ? mode->SendMsg(message, a, b, c, 0) : 0;
}

UIBitmapButton* MakeHoverButton(UIWindow* parent, const char* utf8Stem, int x, int y, int id) {
    auto* button = new (std::nothrow) UIBitmapButton();
    if (!button)
        return nullptr;
    const std::string stem = UIPathText(utf8Stem);
    button->SetBitmapName((stem + ".bmp").c_str(), 0);
    button->SetBitmapName((stem + "_a.bmp").c_str(), 1);
    button->SetBitmapName((stem + "_a.bmp").c_str(), 2);
    // Create takes the extents of the pictures, so it has to follow the SetBitmapName calls.
    button->Create(button->m_widest, button->m_tallest);
    button->Move(x, y);
    button->m_id = id;
    parent->AddChild(button);
    return button;
}

UITextButton* MakeLinkButton(UIWindow* parent, const char* text, uint32_t colour, uint32_t hover,
                             int id) {
    auto* button = new (std::nothrow) UITextButton();
    if (!button)
        return nullptr;
    button->SetText(text, colour, 0, 12, 0, 0);
    button->m_hoverColour = hover;
    // The size is taken from the text, so SetText comes first.
    button->FitToText();
    button->m_id = id;
    button->Move(-100, -100);
    parent->AddChild(button);
    return button;
}

void HideControl(UIWindow* control, int x, int y) {
    if (control)
        control->Move(x, y);
}

void PlaceControl(UIWindow* control, int x, int y) {
    if (control)
        control->Move(x, y);
}

void PrintMailLine(const char* text, uint32_t colour) {
    g_windowMgr.SendMsg(kWndMgrChatLine, reinterpret_cast<intptr_t>(text), intptr_t(colour), 0, 0);
}
