#pragma once
// Bitmap buttons of the account windows, made at the size of their largest picture.

#include <initializer_list>
#include <string>

class UIBitmapButton;
class UIWindow;

// pictures are full UI paths in the archives' code page: normal, hover, pressed, disabled.
UIBitmapButton* AddPictureButton(UIWindow* parent, std::initializer_list<std::string> pictures,
                                 int id, int x, int y);
// "유저인터페이스\" + base + ".bmp", "_a.bmp" and "_b.bmp".
UIBitmapButton* AddUIButton(UIWindow* parent, const char* base, int id, int x, int y);
