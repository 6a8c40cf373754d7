#pragma once
// Web pages open in the user's own browser (web addresses only). The game hosts no page in a
// window of its own, so no window is the browser's and the full-screen focus rule keeps
// minimising the game when it loses the focus.

#include "platform/win32_defs.h"

bool IsWebBrowserWindow(HWND window);
void OpenWebPage(const char* url);
