#pragma once
// The in-game web browser window. It is not built yet: no window is one. A page asked for opens
// in the user's own browser (web addresses only).

#include "platform/win32_defs.h"

bool IsWebBrowserWindow(HWND window);
void OpenWebPage(const char* url);
