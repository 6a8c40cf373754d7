#pragma once
// What the account windows share: bitmap buttons with a picture per state named after one stem,
// and the read-only text viewer their messages are shown in.

class UIBitmapButton;
class UITextViewer;
class UIWindow;

// A button with the pictures stem + ".bmp", + "_a.bmp" (hover) and + "_b.bmp" (pressed), sized
// to the largest of them, placed at (x, y) of the parent with the code as its control id. The
// stem is a UTF-8 path such as "유저인터페이스\\btn_ok". Null when it cannot be made.
UIBitmapButton* MakeStateButton(UIWindow* parent, const char* utf8Stem, int x, int y, int code);

// An opaque viewer over the skin's colour chip (2, 2), added to the parent. Null when it cannot
// be made.
UITextViewer* MakeTextViewer(UIWindow* parent, int x, int y, int w, int h);
// The text becomes the viewer's only content, in rows of 38 bytes.
void ShowViewerText(UITextViewer* viewer, const char* text);

// The title of the account windows' message boxes, "메시지", in the archives' code page.
const char* MessageTitle();
