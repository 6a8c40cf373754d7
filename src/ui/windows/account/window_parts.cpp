/*
 * Builds the controls that the account windows share and fills their text viewers. Each maker adds
 * the control to its parent and returns the pointer for later changes; when allocation fails it
 * returns null and the parent simply lacks that control, so callers must test before use.
 */
#include "ui/windows/account/window_parts.h"

#include <cstdint>
#include <new>
#include <string>

#include "app/window_messages.h"
#include "platform/code_page_convert.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/control_support.h"
#include "ui/controls/text_viewer.h"
#include "ui/framework/skin_mgr.h"

UIBitmapButton* MakeStateButton(UIWindow* parent, const char* utf8Stem, int x, int y, int code) {
    auto* button = new (std::nothrow) UIBitmapButton();
    if (!button)
        return nullptr;
    const std::string stem = UIPathText(utf8Stem);
    button->SetBitmapName((stem + ".bmp").c_str(), 0);
    button->SetBitmapName((stem + "_a.bmp").c_str(), 1);
    button->SetBitmapName((stem + "_b.bmp").c_str(), 2);
    // The pictures must be set first, because the button takes its size from the widest and
    // tallest of them.
    button->Create(button->m_widest, button->m_tallest);
    button->Move(x, y);
    button->m_id = code;
    parent->AddChild(button);
    return button;
}

UITextViewer* MakeTextViewer(UIWindow* parent, int x, int y, int w, int h) {
    auto* viewer = new (std::nothrow) UITextViewer();
    if (!viewer)
        return nullptr;
    viewer->CreateAt(x, y, w, h, 0);
    uint8_t r = 0, g = 0, b = 0;
    ColorChipRGB(2, 2, r, g, b);
    viewer->m_backRgbViewer[0] = r;
    viewer->m_backRgbViewer[1] = g;
    viewer->m_backRgbViewer[2] = b;
    parent->AddChild(viewer);
    return viewer;
}

void ShowViewerText(UITextViewer* viewer, const char* text) {
    if (!viewer)
        return;
    // Clearing first makes the text replace the old rows instead of following them; a null text
    // leaves the viewer empty.
    viewer->ClearItems();
    viewer->SendMsg(nullptr, kWndMsgSetText, reinterpret_cast<intptr_t>(text ? text : ""), 38, 0,
                    0);
}

const char* MessageTitle() {
    return CodePageLiteral("메시지", 949);
}
