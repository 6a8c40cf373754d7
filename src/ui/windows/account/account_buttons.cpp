/*
 * Makes bitmap buttons from lists of pictures and hangs them on a parent, which must not be null.
 * AddUIButton builds three picture paths and leaves the rest to AddPictureButton.
 */
#include "ui/windows/account/account_buttons.h"

#include <new>

#include "ui/controls/bitmap_button.h"
#include "ui/controls/control_support.h"

UIBitmapButton* AddPictureButton(UIWindow* parent, std::initializer_list<std::string> pictures,
                                 int id, int x, int y) {
    auto* button = new (std::nothrow) UIBitmapButton();
    if (!button)
        return nullptr;
    int kind = 0;
    // The place in the list is the picture's state number. The pictures are set before Create,
    // which takes its size from them.
    for (const std::string& picture : pictures)
        button->SetBitmapName(picture.c_str(), kind++);
    button->Create(button->m_widest, button->m_tallest);
    button->Move(x, y);
    button->m_id = id;
    parent->AddChild(button);
    return button;
}

UIBitmapButton* AddUIButton(UIWindow* parent, const char* base, int id, int x, int y) {
    // Only the folder goes through UIPathText; base is appended byte for byte.
    const std::string stem = UIPathText("유저인터페이스\\") + base;
    return AddPictureButton(parent, {stem + ".bmp", stem + "_a.bmp", stem + "_b.bmp"}, id, x, y);
}
