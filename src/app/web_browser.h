#pragma once
// The in-game web browser window. It is not built yet: no window is one, and a page asked for
// opens nowhere.

#include "platform/win32_defs.h"

bool IsWebBrowserWindow(HWND window);
void OpenWebPage(const char* url);
