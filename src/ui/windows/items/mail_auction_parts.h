#pragma once
// What the mail and auction windows share: their requests to the current mode, buttons whose
// hover and pressed pictures are one "_a" picture, text buttons, hiding a control off the window
// and a red chat line.

#include <cstdint>

class UIBitmapButton;
class UITextButton;
class UIWindow;

// A request to the current mode; 0 without a mode.
intptr_t MailModeMsg(int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0);

// stem + ".bmp" normal, stem + "_a.bmp" hover and pressed; the stem is a UTF-8 path under the UI
// folder.
UIBitmapButton* MakeHoverButton(UIWindow* parent, const char* utf8Stem, int x, int y, int id);
UITextButton* MakeLinkButton(UIWindow* parent, const char* text, uint32_t colour, uint32_t hover,
                             int id);

// Controls a page does not use stand off the window.
void HideControl(UIWindow* control, int x = -100, int y = -100);
void PlaceControl(UIWindow* control, int x, int y);

void PrintMailLine(const char* text, uint32_t colour);
